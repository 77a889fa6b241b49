#pragma once
// Implicit Newmark time integration of the dynamic modes with Rayleigh
// damping C = alpha M + betaR K. Each time step starts from a predictor; every
// iteration solves the effective stiffness K + M / (beta dt^2) + gamma / (beta dt) C
// for the out-of-balance load, and the corrector turns the displacement into
// accelerations and velocities. Node vectors hold U unknowns (the kernel's
// m_dofPerNode); element vectors are node-major.
#include <vector>

#include "kernel/node.h"

namespace tirn {

class CCAKernal;

// m_predictorDispFactor (0.5 - beta) dt^2, m_predictorVelFactor (1 - gamma) dt,
// m_correctorVelFactor gamma dt, m_accelerationFactor 1 / (beta dt^2),
// m_velocityFactor gamma / (beta dt).
void SetNewmarkConstants(CCAKernal& kernel);

// Every element's m_mass, consistent (BuildElementMass).
void BuildDynamicMassMatrices(CCAKernal& kernel);

// Copies every element's m_mass into its m_stiffness, so that the next
// AssembleAndSolve solves with the mass matrix, and rebuilds the nodes'
// m_diagonalBlock from it.
void LoadMassAsSystemMatrix(CCAKernal& kernel);

// The acceleration change of a load change: solves M a = the nodes' m_load
// (boundary conditions of DN.txt read in mode 0) into m_loadAcceleration, which
// the next predictor adds. Leaves m_solution and m_displacement zero.
void SolveLoadAcceleration(CCAKernal& kernel);

// At iteration 0 only, per node and unknown with a* = m_nodeAcceleration +
// m_loadAcceleration: the predicted displacement u~ and velocity v~ replace
// m_stepDisplacement and m_stepVelocity. m_displacement and m_nodeVelocity become
// u~ and v~, or with m_predictorMode 2 the previous step's values; then
// m_nodeAcceleration = (m_displacement - u~) / (beta dt^2) and m_loadAcceleration = 0.
void PredictNewmarkStep(CCAKernal& kernel, int iteration);

// Every element's m_stiffness (the plain stiffness K) becomes the effective
// stiffness (1 + betaR gamma / (beta dt)) K + (alpha gamma / (beta dt) + 1 / (beta dt^2)) M.
void FormEffectiveStiffness(CCAKernal& kernel);

// The nodes' m_inertiaForce: the sums of m_mass times each element's nodal
// accelerations.
void AssembleInertiaForces(CCAKernal& kernel);

// The nodes' m_dampingForce: the sums of (betaR K + alpha M) times each
// element's nodal velocities. K is the plain stiffness: call it while
// m_stiffness holds K, before FormEffectiveStiffness.
void AssembleDampingForces(CCAKernal& kernel);

// The convergence measure of a Newmark iteration with the corrector. m_load
// already holds the out-of-balance load. Per node and unknown: fixed ones get
// zero acceleration and velocity, free ones m_nodeAcceleration = (m_displacement -
// u~) / (beta dt^2) and m_nodeVelocity = v~ + gamma dt m_nodeAcceleration. Sets
// m_residualNorm = 100 |m_load| / |externalLoad| over the free unknowns and
// m_convergenceRatio = 100 |m_solution| / |m_displacement| (percent), which it
// returns; notConverged is 1 when the ratio exceeds the tolerance.
double MeasureConvergenceNewmark(CCAKernal& kernel, int& notConverged, double tolerance,
                                 const std::vector<DofVector>& externalLoad);

}  // namespace tirn
