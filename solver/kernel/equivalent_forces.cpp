/*
 * Turns Gauss-point stresses into nodal forces, and nodal displacements into strains and stresses.
 * Forces are assembled in two passes over the workers: each element first fills its own
 * m_elementForce, then each node collects its share from the elements in its m_elementIds. A task
 * writes only to its own element or node, so the sums need no locks, but the second pass may start
 * only when the first has finished. The stress source is passed in as a function, and the two
 * strain functions differ only in the node field they read.
 */
#include "kernel/equivalent_forces.h"

#include "kernel/gauss_point_loop.h"
#include "kernel/kernel.h"
#include "kernel/worker_pool.h"

namespace tirn {

namespace {

// The stress S of element e at Gauss point g.
using StressAtPoint = std::array<double, 6> (*)(CCAKernal& kernel, CElement& element, int g, int componentCount);

std::array<double, 6> InitialStress(CCAKernal& kernel, CElement&, int, int)
{
    return kernel.m_initialStress;
}

// Reading uses up the stored value: a second call for the same point returns zeros. The rows
// cleared are counted by m_storedStressCount, not componentCount, so rows that did not enter the
// result are emptied as well.
std::array<double, 6> TakeStoredStress(CCAKernal& kernel, CElement& element, int g, int componentCount)
{
    std::array<double, 6> stress{};
    for (int c = 0; c < componentCount; ++c)
        stress[c] = element.m_state->m_stress[c][g];
    for (int c = 0; c < kernel.m_storedStressCount; ++c)
        element.m_state->m_stress[c][g] = 0.0;
    return stress;
}

void ComputeElementForces(CCAKernal& kernel, int problemType, int nodesPerElement, int U, int componentCount,
                          StressAtPoint stressAt)
{
    const int dofCount = nodesPerElement * U;
    Workers().ForEach(kernel.m_elementCount, [&](std::size_t e) {
        CElement& element = kernel.m_elements[e];
        // The point contributions are summed into this vector, so it starts at zero. Only the
        // first dofCount entries are cleared and later read.
        std::fill(element.m_state->m_elementForce.begin(), element.m_state->m_elementForce.begin() + dofCount, 0.0);
        GaussPointLoop loop(kernel, element, problemType);
        for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
            const double weight = loop.Evaluate(g);
            const auto stress = stressAt(kernel, element, g, componentCount);
            loop.AddNodalForces(stress.data(), componentCount, dofCount, weight, element.m_state->m_elementForce);
        }
    });
}

void AddToNodes(CCAKernal& kernel, int nodesPerElement, int U, std::vector<DofVector>& output,
                bool alsoLoadIncrement)
{
    Workers().ForEach(kernel.m_nodeCount, [&](std::size_t nodeIndex) {
        const int p = static_cast<int>(nodeIndex);
        Node& node = kernel.m_nodes[p];
        for (int e : node.m_elementIds) {
            const CElement& element = kernel.m_elements[e];
            // All positions are scanned without stopping at the first match, so a degenerate
            // element that lists the node twice contributes both entries. In return, m_elementIds
            // must name each element once, or its force would be counted again. For v = 2, U = 2
            // and c = 1 the entry read is 5.
            for (int v = 0; v < nodesPerElement; ++v) {
                if (element.m_nodeIds[v] != p)
                    continue;
                for (int c = 0; c < U; ++c) {
                    const double force = element.m_state->m_elementForce[v * U + c];
                    output[p][c] += force;
                    if (alsoLoadIncrement)
                        node.m_loadIncrement[c] += force;
                }
            }
        }
    });
}

void StrainAndStress(const CCAKernal& kernel, int elementIndex, DofVector Node::*displacement,
                     const NodeRows& dNdx, const ElasticityMatrix& D, int d, int nodeCount, double* strain,
                     double* stress, int n, int problemType, const ShapeValues& N,
                     const GaussPointCoordinates& gp, int gaussIndex)
{
    const CElement& element = kernel.m_elements[elementIndex];
    double G[3][3] = {};
    // G[i][r] is the derivative of displacement component i along axis r, summed over the
    // element's nodes.
    for (int i = 0; i < d; ++i)
        for (int r = 0; r < d; ++r)
            for (int j = 0; j < nodeCount; ++j)
                G[i][r] += (kernel.m_nodes[element.m_nodeIds[j]].*displacement)[i] * dNdx[r][j];

    if (d == 2) {
        strain[0] = G[0][0];
        strain[1] = G[1][1];
        // The shear is the full sum without a factor of one half: a displacement of 0.002 y along
        // x gives G[0][1] = 0.002 and a shear of 0.002. D has to be built for this convention.
        strain[2] = G[1][0] + G[0][1];
        strain[3] = 0.0;
    } else {
        // Shears follow the normal strains in the order xy, yz, zx, and the rows of D must use the
        // same order.
        strain[0] = G[0][0];
        strain[1] = G[1][1];
        strain[2] = G[2][2];
        strain[3] = G[1][0] + G[0][1];
        strain[4] = G[2][1] + G[1][2];
        strain[5] = G[2][0] + G[0][2];
    }
    // The hoop strain is the radial displacement over the radius: 0.01 at radius 2 gives 0.005. It
    // adds to the zero set above. N and gaussIndex must belong to the same point, and the radius
    // must not be 0.
    if (problemType == 3) {
        const double radius = gp[0][gaussIndex];
        for (int j = 0; j < nodeCount; ++j)
            strain[3] += (kernel.m_nodes[element.m_nodeIds[j]].*displacement)[0] * N[j] / radius;
    }
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int k = 0; k < n; ++k)
            sum += D[i][k] * strain[k];
        stress[i] = sum;
    }
    // This comes after the product so that it replaces whatever D gave for entry 3. In plane
    // strain with a ratio of 0.3, stresses of 10 and 20 give 9. In three dimensions entry 3 is the
    // xy shear, so problem types 1 and 2 must go with d == 2.
    if (problemType == 1)
        stress[3] = 0.0;
    else if (problemType == 2)
        stress[3] = element.m_values[1] * (stress[0] + stress[1]);
}

}  // namespace

void AssembleInitialStressForces(CCAKernal& kernel, int problemType, int nodesPerElement, int U, int componentCount,
                                 std::vector<DofVector>& output)
{
    ComputeElementForces(kernel, problemType, nodesPerElement, U, componentCount, InitialStress);
    AddToNodes(kernel, nodesPerElement, U, output, true);
}

void AssembleStoredStressForces(CCAKernal& kernel, int problemType, int nodesPerElement, int U, int componentCount,
                                std::vector<DofVector>& output)
{
    ComputeElementForces(kernel, problemType, nodesPerElement, U, componentCount, TakeStoredStress);
    AddToNodes(kernel, nodesPerElement, U, output, false);
}

void ComputeStrainStress(const CCAKernal& kernel, int elementIndex, const NodeRows& dNdx, const ElasticityMatrix& D,
                         int dimension, int nodeCount, double* strain, double* stress, int componentCount,
                         int problemType, const ShapeValues& shape, const GaussPointCoordinates& gp, int gaussIndex)
{
    StrainAndStress(kernel, elementIndex, &Node::m_displacement, dNdx, D, dimension, nodeCount, strain, stress,
                    componentCount, problemType, shape, gp, gaussIndex);
}

void ComputeStrainStressIncrement(const CCAKernal& kernel, int elementIndex, const NodeRows& dNdx,
                                  const ElasticityMatrix& D, int dimension, int nodeCount, double* strain,
                                  double* stress, int componentCount, int problemType, const ShapeValues& shape,
                                  const GaussPointCoordinates& gp, int gaussIndex)
{
    StrainAndStress(kernel, elementIndex, &Node::m_solution, dNdx, D, dimension, nodeCount, strain, stress,
                    componentCount, problemType, shape, gp, gaussIndex);
}

}  // namespace tirn
