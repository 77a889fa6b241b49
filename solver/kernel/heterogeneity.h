#pragma once
// Every element's own copy of its material's values, Weibull-scattered for
// heterogeneous materials, and its (zero) stiffness matrix.
#include <vector>

#include "kernel/element.h"
#include "kernel/material.h"

namespace tirn {

class CCAKernal;

void ApplyMaterialsToElements(CCAKernal& kernel);

// Copies the first materialValueCount mechanical and thmValueCount THM values
// of each element's material into the element. A heterogeneous material
// (flag 2) scales E, the cohesions and the tensile strengths (entries 0, 4, 7,
// 8, 9) and, for its THM copy (m_flagCopy 2), THM entries 0 to 5 by Weibull
// factors drawn per element in index order from a generator seeded with
// entry 14, homogeneity index entry 13. The element matrices are allocated
// where they are built.
void AssignHeterogeneity(std::vector<CElement>& elements, const std::vector<CMaterial>& materials,
                         int materialValueCount, int thmValueCount);

}  // namespace tirn
