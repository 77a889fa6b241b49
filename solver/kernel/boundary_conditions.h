#pragma once
// The nodal boundary data of the workspace: prescribed displacements (DN.txt)
// and nodal forces (FN.txt). Each file: a count, then entries
// "node-id label value" with labels UX/UY/UZ or FX/FY/FZ; other labels are skipped.
#include "kernel/input_file.h"

namespace tirn {

class CCAKernal;

// DN.txt opened; when it cannot be, a FatalError naming it.
InputFile OpenBoundaryConditions(const CCAKernal& kernel);

// DN.txt and FN.txt read as the readers below read them, changing nothing:
// the same FatalError for a file they would refuse.
void CheckBoundaryConditions(const CCAKernal& kernel);
void CheckNodalForces(const CCAKernal& kernel);

// Reads DN.txt into m_fixed and m_prescribed. Mode 0: a value of 0 fixes the
// unknown, any other value releases it. Mode 1: every entry fixes its unknown,
// at 0 for a value of 0 and at +increment / -increment for a positive /
// negative value. Later entries override earlier ones.
void ReadBoundaryConditions(CCAKernal& kernel, int mode, double increment);

// Reads FN.txt into m_nodalForce (zeroing m_load, m_nodalForce and
// m_displacement of every node first); FZ is skipped in two dimensions.
void ReadNodalForces(CCAKernal& kernel);

}  // namespace tirn
