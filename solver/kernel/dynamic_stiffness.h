#pragma once
// The element stiffness of the dynamic modes: isotropic elasticity from each
// element's own E and nu (a transversely isotropic material is not used), and
// every node's sum of the diagonal blocks its elements hold at it.
#include <vector>

#include "kernel/dense_matrix.h"
#include "kernel/element.h"
#include "kernel/node.h"

namespace tirn {

class CCAKernal;

// Every element's m_stiffness by BuildPlainElementStiffness, then AccumulateNodeBlocks.
void BuildDynamicStiffness(CCAKernal& kernel);

// Sum over the Gauss points of B^T D B times the point's weight
// (GaussPointWeight: the same weight as the loads and the internal forces, so
// a plane model of any thickness and an axisymmetric one stay in balance),
// with D isotropic from element values 0 (E) and 1 (nu). Zeroes the matrix first.
void BuildPlainElementStiffness(const CCAKernal& kernel, int elementIndex, SquareMatrix& stiffness);

// Every node's m_diagonalBlock = the sum of the U x U diagonal blocks that the
// m_stiffness of its elements hold at it (a degenerate element adds each
// position of the node). Elements without their matrix here (another process
// builds it) add nothing.
void AccumulateNodeBlocks(std::vector<Node>& nodes, const std::vector<CElement>& elements, int nodesPerElement,
                          int dofPerNode);

}  // namespace tirn
