/*
 * Sets up the stresses and nodal loads an excavation run starts from, and strips excavated
 * elements and the nodes left without material of their state. BuildInitialState picks the set-up
 * by m_analysisMode: Gauss-point stresses are written first, and the loads are then formed from
 * them, from a pressure file or from the element densities. Loads end up in accumulatedLoad or in
 * releaseVector, and the latter is also added to each node's m_nodalForce. The two release
 * functions work directly on the elements and nodes and can be repeated, since they only reset
 * values.
 */
#include "procedures/initial_stress_release.h"

#include <algorithm>
#include <cmath>

#include "kernel/element_location.h"
#include "kernel/equivalent_forces.h"
#include "kernel/excavation_step.h"
#include "kernel/gauss_point_loop.h"
#include "kernel/kernel.h"
#include "kernel/surface_loads.h"

namespace tirn {

namespace {

// Overwrites all six stored components whatever the dimension, so no older value survives in a
// component the current problem type does not use.
void SetGaussPointStresses(CCAKernal& kernel, const std::array<double, 6>& stress)
{
    for (CElement& element : kernel.m_elements)
        for (int g = 0; g < kernel.m_gaussPointCount; ++g)
            for (int c = 0; c < 6; ++c)
                element.m_state->m_stress[c][g] = stress[c];
}

void PlaceInSituStress(CCAKernal& kernel, std::vector<DofVector>& accumulatedLoad)
{
    SetGaussPointStresses(kernel, kernel.m_initialStress);
    AssembleInitialStressForces(kernel, kernel.m_problemType, kernel.m_nodesPerElement, kernel.m_dofPerNode,
                                kernel.m_stressComponentCount, accumulatedLoad);
}

// Adds the whole vector, not just its latest contribution: a second call with the same vector
// would count its forces twice.
void AddToNodalForces(CCAKernal& kernel, const std::vector<DofVector>& forces)
{
    for (int n = 0; n < kernel.m_nodeCount; ++n)
        for (int d = 0; d < kernel.m_dofPerNode; ++d)
            kernel.m_nodes[n].m_nodalForce[d] += forces[n][d];
}

// The stress of mode 4 at a Gauss point at `position`.
void SetDepthStress(const CCAKernal& kernel, CElement& element, int g, const Point3& position)
{
    const auto& intercept = kernel.m_rampTargets;  // load parameters 14 to 16
    const auto& gradient = kernel.m_rampIncrements;  // load parameters 17 to 19
    if (kernel.m_dofPerNode == 2) {
        for (int c = 0; c < kernel.m_storedStressCount; ++c)
            element.m_state->m_stress[c][g] = 0.0;
        const double density = element.m_values[3];
        // Only sigma_y varies with height. With y = -10, density 2000, gradient 9.8 and intercept
        // 0 it becomes -196000.
        element.m_state->m_stress[1][g] = position[1] * density * gradient[1] + intercept[1];
        // The out-of-plane stress follows from zero out-of-plane strain, nu (sx + sy), so it has
        // to come after sigma_y is set. With sx = 0, sy = -196000 and nu = 0.25 it is -49000.
        if (kernel.m_problemType == 2)
            element.m_state->m_stress[3][g] =
                element.m_values[1] * (element.m_state->m_stress[0][g] + element.m_state->m_stress[1][g]);
        return;
    }
    for (int c = 0; c < kernel.m_stressComponentCount; ++c)
        element.m_state->m_stress[c][g] = 0.0;
    // In three dimensions the gradients multiply z alone; the density does not enter, unlike in
    // two dimensions.
    for (int c = 0; c < 3; ++c)
        element.m_state->m_stress[c][g] = position[2] * gradient[c] + intercept[c];
}

void PlaceDepthStressLoads(CCAKernal& kernel, std::vector<DofVector>& releaseVector)
{
    const int dimension = kernel.m_dofPerNode;
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        NodeRows coordinates{};
        GatherElementNodeCoords(coordinates, e, kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement);
        for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
            const NaturalPoint point = GaussPointOfOrder(kernel.m_gaussOrder, g, dimension, kernel.m_gaussAbscissa);
            SetDepthStress(kernel, kernel.m_elements[e], g, NaturalToGlobalPoint(coordinates, point, dimension));
        }
    }
    // Runs only after the loop above has given every Gauss point its stress, because the forces
    // are formed from the stored stresses.
    AssembleStoredStressForces(kernel, kernel.m_problemType, kernel.m_nodesPerElement, dimension,
                               kernel.m_stressComponentCount, releaseVector);
    AddToNodalForces(kernel, releaseVector);
}

void PlaceSurfacePressures(CCAKernal& kernel, std::vector<DofVector>& accumulatedLoad)
{
    SetGaussPointStresses(kernel, {});
    const auto& s = kernel.m_initialStress;
    // The initial stresses count compression negative, so the minus sign turns a stress of -5 into
    // a pressure of 5. The call has to precede the loop below, which carries m_loadIncrement into
    // both totals.
    ReadSurfaceLoads(kernel, kernel.m_inputDir / "SFELI.lis", {-s[0], -s[1], -s[2], 0.0}, true);
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < kernel.m_dofPerNode; ++d) {
            node.m_load[d] += node.m_loadIncrement[d];
            accumulatedLoad[n][d] += node.m_loadIncrement[d];
        }
    }
}

}  // namespace

void AssembleGravityForces(CCAKernal& kernel, double thetaDegrees, double acceleration,
                           std::vector<DofVector>& output)
{
    const double theta = thetaDegrees * kernel.m_degToRad;
    const int dimension = kernel.m_dofPerNode;
    for (const CElement& element : kernel.m_elements) {
        const double density = element.m_values[3];
        // Weightless elements contribute nothing, so their integration is skipped.
        if (density == 0.0)
            continue;
        const double weight = density * acceleration;
        const DofVector load = dimension == 2
                                   ? DofVector{weight * std::sin(theta), -weight * std::cos(theta), 0.0}
                                   : DofVector{0.0, weight * std::cos(theta), weight * std::sin(theta)};
        GaussPointLoop loop(kernel, element, kernel.m_problemType);
        for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
            const double w = loop.Evaluate(g);
            const ShapeValues& N = loop.Shape();
            // Shares the body force among the nodes by their shape functions. These sum to 1 at
            // each point, so the nodal forces add up to the element's full weight.
            for (int j = 0; j < kernel.m_nodesPerElement; ++j)
                for (int c = 0; c < dimension; ++c)
                    output[element.m_nodeIds[j]][c] += N[j] * load[c] * w;
        }
    }
}

void BuildInitialState(CCAKernal& kernel, std::vector<DofVector>& accumulatedLoad,
                       std::vector<DofVector>& releaseVector)
{
    switch (kernel.m_analysisMode) {
    case 1:
        PlaceInSituStress(kernel, accumulatedLoad);
        break;
    case 2:
        PlaceSurfacePressures(kernel, accumulatedLoad);
        break;
    case 3:
        PlaceInSituStress(kernel, accumulatedLoad);
        // The weight acts on -y in two dimensions and on -z in three.
        if (kernel.m_dofPerNode == 2)
            AssembleGravityForces(kernel, 0.0, 9.8, releaseVector);
        else
            AssembleGravityForces(kernel, 90.0, -9.8, releaseVector);
        // releaseVector is expected to hold only the gravity forces here. For density 2000 the
        // load per unit volume is -19600 on y in two dimensions; in three, the angle of 90 with
        // the negative acceleration puts -19600 on z and about 0 on y.
        AddToNodalForces(kernel, releaseVector);
        break;
    case 4:
        PlaceDepthStressLoads(kernel, releaseVector);
        break;
    default:
        break;
    }
}

void ReleaseRemovedElements(CCAKernal& kernel)
{
    for (CElement& element : kernel.m_elements) {
        if (element.m_removed != 1)
            continue;
        element.m_values[0] = kExcavatedModulus;
        element.ResetStepState(kernel.m_gaussPointCount);
    }
}

void ReleaseIsolatedNodes(CCAKernal& kernel)
{
    for (Node& node : kernel.m_nodes) {
        // all_of is true for an empty list, so a node without elements is cleared too. One element
        // still in place is enough to keep the node's values.
        const bool surrounded = std::all_of(node.m_elementIds.begin(), node.m_elementIds.end(),
                                            [&kernel](int e) { return kernel.m_elements[e].m_removed == 1; });
        if (!surrounded)
            continue;
        node.m_solution = {};
        node.m_displacement = {};
    }
}

}  // namespace tirn
