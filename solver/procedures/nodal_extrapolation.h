#pragma once
// Gauss-point values of the elements turned into node values: extrapolated to
// each element's nodes through the inverse of the shape-function matrix at the
// Gauss points, then averaged over the elements of each node that are not
// removed. Outputs are owned and cleared to zero by the caller.
#include <array>
#include <vector>

namespace tirn {

class CCAKernal;

// One row of m_storedStressCount stress components per node.
using NodalStressRows = std::vector<std::array<double, 6>>;

// Stresses, with the equivalent plastic strain as the scalar.
void ExtrapolateNodalStress(CCAKernal& kernel, int nodesPerElement, int dimension, NodalStressRows& rows,
                            std::vector<double>& scalars);
// Stresses, with the tensile plastic strain as the scalar; every single
// weighted contribution of it is cut at 0 from below.
void ExtrapolateNodalStressTensile(CCAKernal& kernel, int nodesPerElement, int dimension, NodalStressRows& rows,
                                   std::vector<double>& scalars);
// As ExtrapolateNodalStress, and the strains into every node's m_nodalStrain.
void ExtrapolateNodalStressStrain(CCAKernal& kernel, int nodesPerElement, int dimension, NodalStressRows& rows,
                                  std::vector<double>& scalars);

}  // namespace tirn
