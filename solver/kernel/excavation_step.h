#pragma once
// One step of the excavation scheme applied to the mesh: the elements in the
// step's boxes are excavated (flagged removed, their stiffness gone) or, for
// a support step, given the support's values.
#include "kernel/excavation_scheme.h"

namespace tirn {

class CCAKernal;

// Step -1 expands the kernel's Exca_support.txt into exca_scheme.txt of the
// data folder (and warns on the run log when the scheme holds fewer than
// stepLimit steps) and keeps its blocks in the kernel. Step k >= 0 applies
// the block of step k + 1; a step beyond the scheme changes nothing.
void ReadExcavationStep(CCAKernal& kernel, int step, int stepLimit);

// An element lies in a box when its centre (the mean of its node slots, a
// repeated node counted once per slot) lies strictly inside it. Excavation
// sets m_removed and a Young's modulus of 1e-7; support clears m_removed and
// sets the modulus, cohesion and tensile strength.
void ApplyExcavationBlock(CCAKernal& kernel, const ExcavationBlock& block);

// The modulus an excavated element keeps, so that it stays in the assembly.
inline constexpr double kExcavatedModulus = 1e-7;

}  // namespace tirn
