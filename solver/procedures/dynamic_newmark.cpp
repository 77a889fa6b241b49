/*
 * Supplies the matrix and vector work of the implicit Newmark scheme: its constants, the element
 * mass, the predictor, the effective stiffness, the inertia and damping forces and the corrector.
 * SetNewmarkConstants and BuildDynamicMassMatrices come before the rest. Within a step the
 * predictor moves the step arrays ahead, and MeasureConvergenceNewmark derives acceleration and
 * velocity from the distance between the solved displacement and that prediction.
 */
#include "procedures/dynamic_newmark.h"

#include <cmath>

#include "kernel/boundary_conditions.h"
#include "kernel/dynamic_stiffness.h"
#include "kernel/element_matrices.h"
#include "kernel/element_scatter.h"
#include "kernel/element_share.h"
#include "kernel/kernel.h"
#include "kernel/sparse_system.h"

namespace tirn {

namespace {

// Element force = (stiffnessFactor K + massFactor M) times the element's
// gathered nodal vector, summed into the nodes' `nodeForce`. Each element's
// force is computed as the sum reaches it, so no element keeps one.
void AssembleMatrixForces(CCAKernal& kernel, double stiffnessFactor, double massFactor,
                          const std::vector<DofVector>& nodeVector, std::vector<DofVector>& nodeForce)
{
    const int U = kernel.m_dofPerNode;
    const int dofCount = kernel.m_elementDofCount;
    nodeForce.assign(kernel.m_nodeCount, DofVector{});
    ElementDofVector vector{};
    ElementDofVector force{};
    // Returns a reference to one shared buffer, so a result has to be used before the next element
    // is asked for.
    const auto forceOf = [&](int e) -> const ElementDofVector& {
        const CElement& element = kernel.m_elements[e];
        for (int j = 0; j < kernel.m_nodesPerElement; ++j)
            for (int d = 0; d < U; ++d)
                vector[j * U + d] = nodeVector[element.m_nodeIds[j]][d];
        for (int i = 0; i < dofCount; ++i) {
            double sum = 0.0;
            for (int j = 0; j < dofCount; ++j) {
                double entry = massFactor * element.m_mass[i][j];
                // A zero factor leaves the stiffness unread, so inertia forces can be formed after
                // it has become the effective one.
                if (stiffnessFactor != 0.0)
                    entry += stiffnessFactor * element.m_stiffness[i][j];
                sum += entry * vector[j];
            }
            force[i] = sum;
        }
        return force;
    };
    ScatterElementVectors(kernel, forceOf, nodeForce);
    SumOverProcesses(kernel, nodeForce);
}

}  // namespace

// The time step and beta are divisors and must not be zero. For a step of 0.1, beta 0.25 and gamma
// 0.5 the five values are 0.0025, 0.05, 0.05, 400 and 20.
void SetNewmarkConstants(CCAKernal& k)
{
    const double dt = k.m_dynamicTimeStep;
    k.m_predictorDispFactor = (0.5 - k.m_newmarkBeta) * dt * dt;
    k.m_predictorVelFactor = (1.0 - k.m_newmarkGamma) * dt;
    k.m_correctorVelFactor = k.m_newmarkGamma * dt;
    k.m_accelerationFactor = 1.0 / (k.m_newmarkBeta * dt * dt);
    k.m_velocityFactor = k.m_newmarkGamma / (k.m_newmarkBeta * dt);
}

void BuildDynamicMassMatrices(CCAKernal& kernel)
{
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        const int e = UpdatedElement(kernel, i);
        CElement& element = kernel.m_elements[e];
        element.m_mass = SquareMatrix(kernel.m_elementDofCount);
        BuildElementMass(kernel, e, kernel.m_problemType, element.m_mass);
    }
}

void LoadMassAsSystemMatrix(CCAKernal& kernel)
{
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        CElement& element = kernel.m_elements[UpdatedElement(kernel, i)];
        element.m_stiffness = element.m_mass;
    }
    AccumulateNodeBlocks(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, kernel.m_dofPerNode);
}

// Finds the acceleration caused by the newly added load by solving with the mass matrix in place
// of the stiffness. The element stiffness is lost in the process and has to be rebuilt before its
// next use.
void SolveLoadAcceleration(CCAKernal& kernel)
{
    LoadMassAsSystemMatrix(kernel);
    ReadBoundaryConditions(kernel, 0, 0.0);
    for (Node& node : kernel.m_nodes) {
        node.m_solution = {};
        node.m_displacement = {};
    }
    AssembleAndSolve(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, kernel.m_dofPerNode, 0,
                     kernel.m_sstFile);
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        kernel.m_loadAcceleration[n] = node.m_solution;
        node.m_solution = {};
        node.m_displacement = {};
    }
}

// Advances the step arrays from the end of the last step to the prediction. It acts on iteration 0
// only, since a second pass would advance them twice.
void PredictNewmarkStep(CCAKernal& k, int iteration)
{
    if (iteration != 0)
        return;
    const bool restart = k.m_predictorMode == 2;
    for (int n = 0; n < k.m_nodeCount; ++n) {
        Node& node = k.m_nodes[n];
        DofVector& displacement = k.m_stepDisplacement[n];
        DofVector& velocity = k.m_stepVelocity[n];
        for (int d = 0; d < k.m_dofPerNode; ++d) {
            const double acceleration = k.m_nodeAcceleration[n][d] + k.m_loadAcceleration[n][d];
            if (restart) {
                node.m_displacement[d] = displacement[d];
                k.m_nodeVelocity[n][d] = velocity[d];
            }
            // With displacement 1, velocity 2, acceleration 4, a step of 0.1, beta 0.25 and gamma
            // 0.5, the prediction is 1 + 0.2 + 0.01 = 1.21 and the velocity 2.2. Mode 2 leaves the
            // node at 1, so its acceleration below becomes (1 - 1.21) * 400 = -84; in other modes
            // the node moves to 1.21 and it becomes 0.
            displacement[d] += k.m_dynamicTimeStep * velocity[d] + k.m_predictorDispFactor * acceleration;
            velocity[d] += k.m_predictorVelFactor * acceleration;
            if (!restart) {
                node.m_displacement[d] = displacement[d];
                k.m_nodeVelocity[n][d] = velocity[d];
            }
            // Used up here, so a step without a load change does not add it again.
            k.m_loadAcceleration[n][d] = 0.0;
            k.m_nodeAcceleration[n][d] = (node.m_displacement[d] - displacement[d]) * k.m_accelerationFactor;
        }
    }
}

// Folds damping and inertia into the stiffness, so one static-style solve yields the displacement
// increment. A second call without a rebuild would scale the stiffness twice. With a velocity
// factor of 20, an acceleration factor of 400, Rayleigh beta 0.001 and alpha 0.1, the result is
// 1.02 K + 402 M.
void FormEffectiveStiffness(CCAKernal& k)
{
    const double stiffnessFactor = 1.0 + k.m_rayleighBeta * k.m_velocityFactor;
    const double massFactor = k.m_rayleighAlpha * k.m_velocityFactor + k.m_accelerationFactor;
    const int dofCount = k.m_elementDofCount;
    for (std::size_t e = 0; e < UpdatedElementCount(k); ++e) {
        CElement& element = k.m_elements[UpdatedElement(k, e)];
        for (int i = 0; i < dofCount; ++i)
            for (int j = 0; j < dofCount; ++j)
                element.m_stiffness[i][j] =
                    stiffnessFactor * element.m_stiffness[i][j] + massFactor * element.m_mass[i][j];
    }
}

void AssembleInertiaForces(CCAKernal& kernel)
{
    AssembleMatrixForces(kernel, 0.0, 1.0, kernel.m_nodeAcceleration, kernel.m_inertiaForce);
}

void AssembleDampingForces(CCAKernal& kernel)
{
    AssembleMatrixForces(kernel, kernel.m_rayleighBeta, kernel.m_rayleighAlpha, kernel.m_nodeVelocity,
                         kernel.m_dampingForce);
}

// Corrects acceleration and velocity and measures convergence in one pass. The residual norm is
// stored for information; only the size of the last displacement increment relative to the total
// displacement, in percent, decides.
double MeasureConvergenceNewmark(CCAKernal& k, int& notConverged, double tolerance,
                                 const std::vector<DofVector>& externalLoad)
{
    notConverged = 0;
    double residual = 0.0, external = 0.0, increment = 0.0, reference = 0.0;
    for (int n = 0; n < k.m_nodeCount; ++n) {
        Node& node = k.m_nodes[n];
        for (int d = 0; d < k.m_dofPerNode; ++d) {
            if (node.m_fixed[d] == 1) {
                k.m_nodeAcceleration[n][d] = 0.0;
                k.m_nodeVelocity[n][d] = 0.0;
            } else {
                residual += node.m_load[d] * node.m_load[d];
                external += externalLoad[n][d] * externalLoad[n][d];
                // Continuing the predictor's example, a solved displacement of 1.25 gives (1.25 -
                // 1.21) * 400 = 16, and the velocity becomes 16 * 0.05 + 2.2 = 3.
                k.m_nodeAcceleration[n][d] = (node.m_displacement[d] - k.m_stepDisplacement[n][d]) * k.m_accelerationFactor;
                k.m_nodeVelocity[n][d] = k.m_nodeAcceleration[n][d] * k.m_correctorVelFactor + k.m_stepVelocity[n][d];
            }
            increment += node.m_solution[d] * node.m_solution[d];
            reference += node.m_displacement[d] * node.m_displacement[d];
        }
    }
    k.m_residualNorm = 100.0 * std::sqrt(residual) / (external == 0.0 ? 1e-20 : std::sqrt(external));
    // A negligible increment counts as none, so a model at rest converges with ratio 0; the
    // substitute reference below prevents a division by zero.
    if (std::fabs(increment) < 1e-17)
        increment = 0.0;
    if (reference == 0.0)
        reference = 1e-10;
    // Squared sums of 0.0004 and 4 give 100 * sqrt(0.0001) = 1, that is 1 percent.
    const double ratio = 100.0 * std::sqrt(increment / reference);
    k.m_convergenceRatio = ratio;
    if (ratio > tolerance)
        notConverged = 1;
    return ratio;
}

}  // namespace tirn
