#include "procedures/nodal_extrapolation.h"

#include <algorithm>

#include "kernel/dense_algebra.h"
#include "kernel/kernel.h"
#include "kernel/kinematics.h"
#include "kernel/worker_pool.h"

namespace tirn {

namespace {

enum class Scalar { EquivStrain, TensileStrain };

struct Extrapolation {
    Scalar scalar;
    bool withStrain;
};

// The inverse of the matrix whose row g holds the shape values at Gauss point
// g. It depends on the natural coordinates only, so one serves every element.
// The one point of Gauss order 1 holds the element's values everywhere: every
// node position takes them whole.
SquareMatrix InverseShapeMatrix(const CCAKernal& kernel, int nodesPerElement, int dimension)
{
    SquareMatrix M(nodesPerElement);
    if (kernel.m_gaussPointCount == 1) {
        for (int j = 0; j < nodesPerElement; ++j)
            M[j][0] = 1.0;
        return M;
    }
    NodeRows derivatives{};
    ShapeValues shape{};
    for (int g = 0; g < kernel.m_gaussPointCount && g < nodesPerElement; ++g) {
        const NaturalPoint point = GaussPoint(g, dimension, kernel.m_gaussAbscissa);
        ShapeFunctions(derivatives, point.xi, point.eta, point.zeta, nodesPerElement, shape);
        for (int j = 0; j < nodesPerElement; ++j)
            M[g][j] = shape[j];
    }
    SquareMatrix copy;
    InvertMatrix(M, copy);
    return M;
}

// The element's values at one node position: per component, the scalar and
// the strains.
struct PositionValues {
    std::array<double, 6> stress{};
    double scalar = 0.0;
    std::array<double, 6> strain{};

    void Add(const PositionValues& other)
    {
        for (int c = 0; c < 6; ++c) {
            stress[c] += other.stress[c];
            strain[c] += other.strain[c];
        }
        scalar += other.scalar;
    }
    void Scale(double factor)
    {
        for (int c = 0; c < 6; ++c) {
            stress[c] *= factor;
            strain[c] *= factor;
        }
        scalar *= factor;
    }
};

double ScalarAt(const CElement& element, Scalar scalar, int g)
{
    return scalar == Scalar::EquivStrain ? element.m_state->m_equivStrain[g] : element.m_state->m_tensileStrain[g];
}

// Values at Gauss point 0, unextrapolated (degenerate bricks).
PositionValues FirstGaussPointValues(const CElement& element, const Extrapolation& kind, int components)
{
    PositionValues values;
    for (int c = 0; c < components; ++c) {
        values.stress[c] = element.m_state->m_stress[c][0];
        values.strain[c] = element.m_state->m_strain[c][0];
    }
    values.scalar = ScalarAt(element, kind.scalar, 0);
    if (kind.scalar == Scalar::TensileStrain)
        values.scalar = std::max(values.scalar, 0.0);
    return values;
}

PositionValues ExtrapolatedValues(const CElement& element, const Extrapolation& kind, int components,
                                  const SquareMatrix& inverse, int position, int gaussPoints)
{
    PositionValues values;
    for (int g = 0; g < gaussPoints; ++g) {
        const double weight = inverse[position][g];
        for (int c = 0; c < components; ++c) {
            values.stress[c] += weight * element.m_state->m_stress[c][g];
            values.strain[c] += weight * element.m_state->m_strain[c][g];
        }
        const double contribution = weight * ScalarAt(element, kind.scalar, g);
        values.scalar += kind.scalar == Scalar::TensileStrain ? std::max(contribution, 0.0) : contribution;
    }
    return values;
}

bool IsDegenerateBrick(const CElement& element, int dimension)
{
    return dimension != 2 && (element.m_nodeCount == 4 || element.m_nodeCount == 5 || element.m_nodeCount == 7);
}

// The element's values at `node`: extrapolated to each position at which the
// element lists it, averaged over those positions (a triangle written as a
// quadrilateral lists a node twice), so the element counts once in the node's mean.
PositionValues ValuesAtNode(const CElement& element, int node, const Extrapolation& kind, int components,
                            const SquareMatrix& inverse, int nodesPerElement, int gaussPoints, int dimension)
{
    if (IsDegenerateBrick(element, dimension))
        return FirstGaussPointValues(element, kind, components);
    PositionValues values;
    int positions = 0;
    for (int k = 0; k < nodesPerElement; ++k) {
        if (element.m_nodeIds[k] != node)
            continue;
        values.Add(ExtrapolatedValues(element, kind, components, inverse, k, gaussPoints));
        ++positions;
    }
    values.Scale(1.0 / positions);
    return values;
}

void Extrapolate(CCAKernal& kernel, int nodesPerElement, int dimension, NodalStressRows& rows,
                 std::vector<double>& scalars, const Extrapolation& kind)
{
    const int components = kernel.m_storedStressCount;
    const int gaussPoints = std::min(kernel.m_gaussPointCount, nodesPerElement);
    const SquareMatrix inverse = InverseShapeMatrix(kernel, nodesPerElement, dimension);
    if (dimension == 2) {
        for (CElement& element : kernel.m_elements)
            std::fill_n(element.m_state->m_elementForce.begin(), 2 * nodesPerElement, 0.0);
    }

    // Each node gathers from its elements in element order: the sums are
    // those of a loop over the elements, whatever thread takes the node.
    Workers().ForEach(kernel.m_nodeCount, [&](std::size_t n) {
        Node& node = kernel.m_nodes[n];
        int active = 0;
        for (const int e : node.m_elementIds) {
            const CElement& element = kernel.m_elements[e];
            if (element.m_removed == 1)
                continue;
            ++active;
            const PositionValues values = ValuesAtNode(element, static_cast<int>(n), kind, components, inverse,
                                                       nodesPerElement, gaussPoints, dimension);
            for (int c = 0; c < components; ++c)
                rows[n][c] += values.stress[c];
            scalars[n] += values.scalar;
            if (kind.withStrain) {
                for (int c = 0; c < components; ++c)
                    node.m_nodalStrain[c] += values.strain[c];
            }
        }
        if (active == 0)
            return;
        const double factor = 1.0 / static_cast<double>(active);
        for (int c = 0; c < components; ++c)
            rows[n][c] *= factor;
        scalars[n] *= factor;
        if (kind.withStrain) {
            for (int c = 0; c < components; ++c)
                node.m_nodalStrain[c] *= factor;
        }
    });
}

}  // namespace

void ExtrapolateNodalStress(CCAKernal& kernel, int nodesPerElement, int dimension, NodalStressRows& rows,
                            std::vector<double>& scalars)
{
    Extrapolate(kernel, nodesPerElement, dimension, rows, scalars, {Scalar::EquivStrain, false});
}

void ExtrapolateNodalStressTensile(CCAKernal& kernel, int nodesPerElement, int dimension, NodalStressRows& rows,
                                   std::vector<double>& scalars)
{
    Extrapolate(kernel, nodesPerElement, dimension, rows, scalars, {Scalar::TensileStrain, false});
}

void ExtrapolateNodalStressStrain(CCAKernal& kernel, int nodesPerElement, int dimension, NodalStressRows& rows,
                                  std::vector<double>& scalars)
{
    Extrapolate(kernel, nodesPerElement, dimension, rows, scalars, {Scalar::EquivStrain, true});
}

}  // namespace tirn
