#pragma once
// Element stiffness and consistent mass matrices, unknowns node by node
// (row i * U + c is unknown c of element node i).
#include "kernel/dense_matrix.h"
#include "kernel/elasticity.h"
#include "kernel/kinematics.h"

namespace tirn {

class CCAKernal;

// stiffness = sum over the Gauss points of B^T D B times the point's weight.
// Zeroes the matrix first. Callers pass the kernel's m_problemType.
void BuildElementStiffness(const CCAKernal& kernel, int elementIndex, int problemType, SquareMatrix& stiffness);
// The same with the elasticity matrix D given.
void IntegrateElementStiffness(const CCAKernal& kernel, int elementIndex, int problemType, const ElasticityMatrix& D,
                               SquareMatrix& stiffness);

// Adds sum over the Gauss points of N^T N times density times the point's
// weight (the caller zeroes the matrix).
void BuildElementMass(const CCAKernal& kernel, int elementIndex, int problemType, SquareMatrix& mass);

// DB = D * B over the strain rows, for the first columnCount columns.
void MultiplyDB(const StrainDisplacementMatrix& B, StrainDisplacementMatrix& DB, const ElasticityMatrix& D,
                int columnCount, int strainRows);

}  // namespace tirn
