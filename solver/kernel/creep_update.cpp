/*
 * Advances the creep solution by one time step after a global solve. UpdateCreepElement makes two
 * passes over the elements this process updates: the first brings stresses and creep rates up to
 * date with the old time step and collects the step each point allows, the second turns the new
 * rates and the new step into element forces, which are then gathered into the node loads. The
 * passes cannot be merged, because the new step is known only after the last point of every
 * process. SumEquivalentStrain belongs after that update, as it multiplies the stored rates by the
 * step just chosen.
 */
#include "kernel/creep_update.h"

#include <algorithm>
#include <cmath>

#include "kernel/creep_law.h"
#include "kernel/element_share.h"
#include "kernel/failure_criteria.h"
#include "kernel/gauss_point_loop.h"
#include "kernel/kernel.h"

namespace tirn {

namespace {

bool TwoDimensional(const CCAKernal& kernel)
{
    return kernel.m_dofPerNode == 2;
}

// The creep strain of the current time step at point g.
std::array<double, 6> CreepIncrement(const CCAKernal& kernel, const CElement& element, int g)
{
    // The result depends on when it is asked for: in the first pass it is the creep of the step
    // just solved, and once the rates and m_timeStep are replaced it is the creep of the step to
    // come. Entries beyond m_storedStressCount stay zero.
    std::array<double, 6> increment{};
    for (int i = 0; i < kernel.m_storedStressCount; ++i)
        increment[i] = element.m_state->m_strain[i][g] * kernel.m_timeStep;
    return increment;
}

void CreepElasticity(const CCAKernal& kernel, const CElement& element, int g, ElasticityMatrix& D)
{
    D = {};
    BuildElasticityMatrix(D, kernel.m_problemType, element.m_values[0], element.m_values[1]);
    // With a theta of 0 the point keeps its plain elastic matrix. Otherwise the matrix follows the
    // current state of the point and m_timeStep, so the two passes may get different ones for the
    // same point.
    if (kernel.m_creepTheta > 0.0)
        ModifyElasticityForCreep(kernel, element, g, D);
}

// The strain rows of a displacement gradient G[i][j] = d u_i / d x_j.
void GradientStrain(const double G[3][3], bool twoDimensional, double* strain)
{
    if (twoDimensional) {
        strain[0] = G[0][0];
        strain[1] = G[1][1];
        // Shear is the full sum of both gradient terms, not half of it; CreepEquivalentStrain
        // counts on that when it weights squared shear by 1 and squared normal strain by 2.
        strain[2] = G[0][1] + G[1][0];
        strain[3] = 0.0;
        return;
    }
    strain[0] = G[0][0];
    strain[1] = G[1][1];
    strain[2] = G[2][2];
    strain[3] = G[0][1] + G[1][0];
    strain[4] = G[1][2] + G[2][1];
    strain[5] = G[0][2] + G[2][0];
}

// First pass at one point: stress, accumulated creep strain, new creep rate;
// returns the time step this point allows (infinite when it does not creep).
double UpdatePoint(CCAKernal& kernel, int e, GaussPointLoop& loop, int g)
{
    CElement& element = kernel.m_elements[e];
    const int n = kernel.m_storedStressCount;
    const bool planar = TwoDimensional(kernel);
    ElasticityMatrix D;
    CreepElasticity(kernel, element, g, D);
    loop.Evaluate(g);
    double strain[6] = {};
    UpdateCreepPointStress(kernel, e, loop.GlobalDerivatives(), D, g, strain);
    // Has to run before ComputeCreepRate overwrites the rates, so that the accumulated strain
    // grows by the same creep that was just deducted from the stress increment.
    const double creepStep = CreepEquivalentStrain(CreepIncrement(kernel, element, g).data(), planar);
    if (element.m_removed == 1)
        for (int i = 0; i < n; ++i)
            element.m_state->m_stress[i][g] = 0.0;
    element.m_state->m_strain[n][g] += creepStep;
    element.m_state->m_equivStrain[g] = element.m_state->m_strain[n][g];

    double stress[6] = {};
    for (int i = 0; i < n; ++i)
        stress[i] = element.m_state->m_stress[i][g];
    StressInvariants inv;
    const double effective = ComputeEffectiveStress(kernel, inv, kernel.m_failureCriterion, element.m_values, stress);
    double a[6] = {};
    ComputeFlowVector(kernel, a, inv, kernel.m_failureCriterion, n, element.m_values);
    double F = 0.0;
    double threshold = 0.0;
    ComputeCreepRate(kernel, a, n, g, element, effective, F, threshold);
    // Here `a` is still the unscaled flow vector, not a rate, so no time step can be derived from
    // it. The infinite value drops out of the caller's minimum.
    if (F < threshold)
        return HUGE_VAL;
    // `a` now holds the creep rate, so the quotient is a time: a limit of 0.1, a total strain of
    // 0.002 and a rate of 0.0001 allow a step of 0.1 * 0.002 / 0.0001 = 2.
    return kernel.m_creepStepLimit * CreepEquivalentStrain(strain, planar) / CreepEquivalentStrain(a, planar);
}

// Second pass at one element: its nodal forces from the creep stress of the
// new time step less its current stress.
void AccumulateElementForce(CCAKernal& kernel, CElement& element)
{
    const int n = kernel.m_storedStressCount;
    const int dofCount = kernel.m_nodesPerElement * kernel.m_dofPerNode;
    GaussPointLoop loop(kernel, element, kernel.m_problemType);
    for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
        const double weight = loop.Evaluate(g);
        ElasticityMatrix D;
        CreepElasticity(kernel, element, g, D);
        const auto creep = CreepIncrement(kernel, element, g);
        double difference[6] = {};
        for (int i = 0; i < n; ++i) {
            double q = 0.0;
            for (int k = 0; k < n; ++k)
                q += D[i][k] * creep[k];
            if (element.m_removed == 1) {
                q = 0.0;
                element.m_state->m_stress[i][g] = 0.0;
            }
            // The creep term is the pseudo-load and the stress term the residual. For a removed
            // element both are zero, so it adds no force.
            difference[i] = q - element.m_state->m_stress[i][g];
        }
        const auto& B = loop.B();
        for (int j = 0; j < dofCount; ++j) {
            double sum = 0.0;
            for (int i = 0; i < n; ++i)
                sum += B[i][j] * difference[i];
            element.m_state->m_elementForce[j] += sum * weight;
        }
    }
}

// The elements another process updates hold no force here (or no state at
// all), so each process sums its own before the processes add up.
void AssembleRightHandSide(CCAKernal& kernel, const std::vector<DofVector>& baseLoads)
{
    const int U = kernel.m_dofPerNode;
    for (int p = 0; p < kernel.m_nodeCount; ++p) {
        Node& node = kernel.m_nodes[p];
        node.m_load = {};
        for (int e : node.m_elementIds) {
            const CElement& element = kernel.m_elements[e];
            if (!element.m_state)
                continue;
            // The node's place v in the element locates its forces: place 2 with 3 unknowns per
            // node starts at entry 6.
            for (int v = 0; v < kernel.m_nodesPerElement; ++v) {
                if (element.m_nodeIds[v] != p)
                    continue;
                for (int c = 0; c < U; ++c)
                    node.m_load[c] += element.m_state->m_elementForce[v * U + c];
            }
        }
    }
    SumOverProcesses(kernel, &Node::m_load);
    // The base loads join after the sum over the processes; added earlier, they would be counted
    // once per process.
    for (int p = 0; p < kernel.m_nodeCount; ++p)
        for (int c = 0; c < U; ++c)
            kernel.m_nodes[p].m_load[c] += baseLoads[p][c];
}

}  // namespace

double CreepEquivalentStrain(const double* v, bool twoDimensional)
{
    // The factors make a volume-preserving uniaxial strain return its axial value: 0.002, -0.001,
    // -0.001 gives sqrt(2 * 6e-6 / 3) = 0.002. In two dimensions index 2 is the shear and index 3
    // the zz strain.
    if (twoDimensional)
        return std::sqrt((2.0 * (v[0] * v[0] + v[1] * v[1] + v[3] * v[3]) + v[2] * v[2]) / 3.0);
    return std::sqrt((2.0 * (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) + v[3] * v[3] + v[4] * v[4] + v[5] * v[5]) /
                     3.0);
}

void UpdateCreepElement(CCAKernal& kernel, int iteration, const std::vector<DofVector>& baseLoads)
{
    // Clears every element that has state, not just the share of this process, because the second
    // pass adds to the forces and the assembly reads them all.
    for (CElement& element : kernel.m_elements)
        if (element.m_state)
            element.m_state->m_elementForce.fill(0.0);
    // The growth factor caps the step even when no point creeps: growth 1.5 after a step of 2
    // gives at most 3, and a point that allows 2.4 lowers it to 2.4.
    double nextStep = kernel.m_timeStepGrowth * kernel.m_timeStep;
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        const int e = UpdatedElement(kernel, i);
        GaussPointLoop loop(kernel, kernel.m_elements[e], kernel.m_problemType);
        for (int g = 0; g < kernel.m_gaussPointCount; ++g)
            nextStep = std::min(nextStep, UpdatePoint(kernel, e, loop, g));
    }
    nextStep = SmallestOverProcesses(kernel, nextStep);
    // Assigned only after the first pass, whose points still need the old step for their creep
    // increments; the second pass needs the new one.
    kernel.m_timeStep = iteration == 0 ? kernel.m_initialTimeStep : nextStep;
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i)
        AccumulateElementForce(kernel, kernel.m_elements[UpdatedElement(kernel, i)]);
    AssembleRightHandSide(kernel, baseLoads);
}

void UpdateCreepPointStress(CCAKernal& kernel, int e, const NodeRows& globalDerivatives, const ElasticityMatrix& D,
                            int g, double* totalStrain)
{
    CElement& element = kernel.m_elements[e];
    const int U = kernel.m_dofPerNode;
    const int n = kernel.m_storedStressCount;
    double G[3][3] = {};
    double dG[3][3] = {};
    for (int k = 0; k < kernel.m_nodesPerElement; ++k) {
        const Node& node = kernel.m_nodes[element.m_nodeIds[k]];
        for (int i = 0; i < U; ++i) {
            for (int j = 0; j < U; ++j) {
                // m_displacement gives the total strain, used for the step limit; m_solution gives
                // the strain increment that drives the stress.
                G[i][j] += globalDerivatives[j][k] * node.m_displacement[i];
                dG[i][j] += globalDerivatives[j][k] * node.m_solution[i];
            }
        }
    }
    const bool planar = U == 2;
    double increment[6] = {};
    GradientStrain(G, planar, totalStrain);
    GradientStrain(dG, planar, increment);
    // Only the part of the increment that is not creep produces stress. The loop stops before row
    // n, which holds the accumulated strain and not a rate.
    for (int i = 0; i < n; ++i)
        increment[i] -= element.m_state->m_strain[i][g] * kernel.m_timeStep;
    double stressIncrement[6] = {};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k)
            stressIncrement[i] += D[i][k] * increment[k];
    if (kernel.m_problemType == 2)
        stressIncrement[3] = element.m_values[1] * (stressIncrement[0] + stressIncrement[1]);
    for (int i = 0; i < n; ++i)
        element.m_state->m_stress[i][g] += stressIncrement[i];
}

int SumEquivalentStrain(CCAKernal& kernel, int iteration, double tolerance)
{
    const bool planar = TwoDimensional(kernel);
    double sum = 0.0;
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        const CElement& element = kernel.m_elements[UpdatedElement(kernel, i)];
        for (int g = 0; g < kernel.m_gaussPointCount; ++g)
            sum += CreepEquivalentStrain(CreepIncrement(kernel, element, g).data(), planar);
    }
    SumOverProcesses(kernel, &sum, 1);
    if (iteration == 0)
        kernel.m_creepReferenceSum = sum;
    // A reference of 0.04 and a sum of 0.001 give 2.5 per cent. A zero reference, where nothing
    // crept at iteration 0, gives 0 and so counts as converged for any tolerance that is not
    // negative.
    const double ratio = kernel.m_creepReferenceSum != 0.0 ? sum * 100.0 / kernel.m_creepReferenceSum : 0.0;
    kernel.m_convergenceRatio = ratio;
    return ratio > tolerance ? 1 : 0;
}

}  // namespace tirn
