#include "procedures/nodal_extrapolation.h"

#include <algorithm>

#include "kernel/dense_algebra.h"
#include "kernel/kernel.h"
#include "kernel/kinematics.h"

namespace tirn {

namespace {

enum class Scalar { EquivStrain, TensileStrain };

struct Extrapolation {
    Scalar scalar;
    bool withStrain;
};

// The inverse of the matrix whose row g holds the shape values at Gauss point
// g. It depends on the natural coordinates only, so one serves every element.
SquareMatrix InverseShapeMatrix(const CCAKernal& kernel, int nodesPerElement, int dimension)
{
    SquareMatrix M(nodesPerElement);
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
    return scalar == Scalar::EquivStrain ? element.m_equivStrain[g] : element.m_tensileStrain[g];
}

// Values at Gauss point 0, unextrapolated (degenerate bricks).
PositionValues FirstGaussPointValues(const CElement& element, const Extrapolation& kind, int components)
{
    PositionValues values;
    for (int c = 0; c < components; ++c) {
        values.stress[c] = element.m_stress[c][0];
        values.strain[c] = element.m_strain[c][0];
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
            values.stress[c] += weight * element.m_stress[c][g];
            values.strain[c] += weight * element.m_strain[c][g];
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

void AddToNode(CCAKernal& kernel, int node, const PositionValues& values, const Extrapolation& kind,
               int components, NodalStressRows& rows, std::vector<double>& scalars)
{
    for (int c = 0; c < components; ++c)
        rows[node][c] += values.stress[c];
    scalars[node] += values.scalar;
    if (kind.withStrain) {
        for (int c = 0; c < components; ++c)
            kernel.m_nodes[node].m_nodalStrain[c] += values.strain[c];
    }
}

void Extrapolate(CCAKernal& kernel, int nodesPerElement, int dimension, NodalStressRows& rows,
                 std::vector<double>& scalars, const Extrapolation& kind)
{
    const int components = kernel.m_storedStressCount;
    const int gaussPoints = std::min(kernel.m_gaussPointCount, nodesPerElement);
    const SquareMatrix inverse = InverseShapeMatrix(kernel, nodesPerElement, dimension);
    for (CElement& element : kernel.m_elements) {
        if (dimension == 2)
            std::fill_n(element.m_elementForce.begin(), 2 * nodesPerElement, 0.0);
        if (element.m_removed == 1)
            continue;
        const auto& ids = element.m_nodeIds;
        const bool degenerate = IsDegenerateBrick(element, dimension);
        // Every distinct node of the element once: a node that stands at two
        // positions (a triangle written as a quadrilateral) takes the mean of
        // its positions, so the element counts once in the node's mean.
        for (int j = 0; j < nodesPerElement; ++j) {
            if (std::find(ids.begin(), ids.begin() + j, ids[j]) != ids.begin() + j)
                continue;
            PositionValues values;
            if (degenerate) {
                values = FirstGaussPointValues(element, kind, components);
            } else {
                int positions = 0;
                for (int k = j; k < nodesPerElement; ++k) {
                    if (ids[k] != ids[j])
                        continue;
                    values.Add(ExtrapolatedValues(element, kind, components, inverse, k, gaussPoints));
                    ++positions;
                }
                values.Scale(1.0 / positions);
            }
            AddToNode(kernel, ids[j], values, kind, components, rows, scalars);
        }
    }

    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        const auto active = std::count_if(node.m_elementIds.begin(), node.m_elementIds.end(),
                                          [&](int e) { return kernel.m_elements[e].m_removed != 1; });
        if (active == 0)
            continue;
        const double factor = 1.0 / static_cast<double>(active);
        for (int c = 0; c < components; ++c)
            rows[n][c] *= factor;
        scalars[n] *= factor;
        if (kind.withStrain) {
            for (int c = 0; c < components; ++c)
                node.m_nodalStrain[c] *= factor;
        }
    }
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
