/*
 * Integrates the element matrices of the heat and pore-pressure solves over the Gauss points. Each
 * builder hands a callback to ForEachGaussPoint, which supplies shape functions, global
 * derivatives and the integration factor. The callback interpolates pressure and temperature from
 * the nodes, derives the water state with WaterAt, and adds its coefficient through AddDiffusion
 * or AddMass. The builders only add, so the caller clears the matrices before each build.
 */
#include "procedures/thm_element_matrices.h"

#include <cmath>
#include <memory>

#include "kernel/fatal_error.h"
#include "kernel/integration_weight.h"
#include "kernel/kernel.h"
#include "kernel/kinematics.h"

namespace tirn {

namespace {

[[noreturn]] void FailUnknownVariant()
{
    throw FatalError("T_or_p not right.\n");
}

// The state of the pore water at a Gauss point.
struct PointWater {
    // Pore pressure; T is in degrees Celsius, and kZeroCelsius is added where a formula needs the
    // absolute temperature.
    double p = 0.0;
    double T = 0.0;
    double density = 0.0;
    double unitWeight = 0.0;
    double scale = 0.0;  // the van Genuchten scale as a head
    Retention retention;
};

// Density comes first, since the unit weight and both heads depend on it. With a density of 1000
// the unit weight is 9800, and a scale value of 0.98 becomes a head of 100. Pressure and scale are
// divided by the same unit weight, so the retention law compares like with like.
PointWater WaterAt(const std::vector<double>& thm, double p, double T)
{
    PointWater water;
    water.p = p;
    water.T = T;
    water.density = WaterDensity(p, T);
    water.unitWeight = 9.8 * water.density;
    water.scale = thm[13] * 1000000.0 / water.unitWeight;
    water.retention = VanGenuchtenRetention(p / water.unitWeight, thm[14], thm[16], water.scale);
    return water;
}

// Calls f(N, dN/dx, det J times the rule's weight) at every Gauss point of
// the element.
template <class PointFunction>
void ForEachGaussPoint(const CCAKernal& kernel, const CElement& element, PointFunction f)
{
    const int n = kernel.m_nodesPerElement;
    const int U = kernel.m_dofPerNode;
    // These arrays are reused for each point and passed on by reference, so a callback must not
    // keep them after it returns.
    NodeRows coordinates{}, naturalDerivatives{}, globalDerivatives{};
    ShapeValues N{};
    StrainDisplacementMatrix B{};
    GaussPointCoordinates pointCoordinates{};
    GatherNodeCoordinateRows(kernel, element, n, coordinates);
    for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
        const NaturalPoint point = GaussPointOfOrder(kernel.m_gaussOrder, g, U, kernel.m_gaussAbscissa);
        // Fills N and the natural derivatives that the next call needs to form the Jacobian and
        // the global derivatives.
        ShapeFunctions(naturalDerivatives, point.xi, point.eta, point.zeta, n, N);
        const double detJ = ComputeJacobianAndB(B, naturalDerivatives, coordinates, globalDerivatives, n, U,
                                                kernel.m_problemType, pointCoordinates, g, N);
        // The callbacks call this argument detJ, but it already contains the rule's weight, so
        // they must not apply the weight again.
        f(N, globalDerivatives, detJ * GaussRuleWeight(kernel));
    }
}

// The member pointer selects the nodal field. Four nodes with N = 0.25 each and values 25, 25, 29
// and 29 give 27.
double Interpolate(const CCAKernal& kernel, const CElement& element, const ShapeValues& N, double Node::*field)
{
    double value = 0.0;
    for (int i = 0; i < kernel.m_nodesPerElement; ++i)
        value += N[i] * (kernel.m_nodes[element.m_nodeIds[i]].*field);
    return value;
}

const std::vector<double>& MaterialThm(const CCAKernal& kernel, const CElement& element)
{
    return kernel.m_materials[element.m_materialIndex].m_thmValues;
}

// m[i][j] += factor * sum over c, d of dN_i/dx_c K[c][d] dN_j/dx_d.
void AddDiffusion(SmallMatrix8& m, const Tensor3& K, const NodeRows& dNdx, int n, int U, double factor)
{
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int c = 0; c < U; ++c)
                for (int d = 0; d < U; ++d)
                    sum += K[c][d] * dNdx[d][i] * dNdx[c][j];
            m[i][j] += sum * factor;
        }
    }
}

// Adds the full, not the lumped, matrix. As the shape functions sum to 1, row i gains N[i] *
// factor in total.
void AddMass(SmallMatrix8& m, const ShapeValues& N, int n, double factor)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m[i][j] += N[i] * N[j] * factor;
}

// Writes only the diagonal at first; off-diagonal entries stay as the caller passed them. For
// material 0 the values interpolated by saturation are then replaced, so its conductivity does not
// vary with the water content.
void SetHeatConductivity(const CCAKernal& kernel, const CElement& element, const PointWater& water, Tensor3& K)
{
    const auto& thm = MaterialThm(kernel, element);
    // Converts from per second to per day to match the time step in days: 2 becomes 172800.
    const double conductivity = InterpolateBySaturation(water.retention.saturation, thm[2], thm[1]) * kSecondsPerDay;
    for (int i = 0; i < 3; ++i)
        K[i][i] = conductivity;
    if (element.m_materialIndex != 0)
        return;
    const auto& zero = kernel.m_materials[0].m_thmValues;
    if (kernel.m_dofPerNode == 3) {
        // In three dimensions z is the vertical axis and nothing is turned; in two dimensions y is
        // vertical and the tensor is rotated.
        K[0][0] = K[1][1] = zero[2] * kSecondsPerDay;
        K[2][2] = zero[1] * kSecondsPerDay;
    } else {
        K[0][0] = zero[2] * kSecondsPerDay;
        K[1][1] = zero[1] * kSecondsPerDay;
        RotateConductivityTensor(kernel, kMaterialZeroConductivityAngle, K, K, 2);
    }
}

}  // namespace

void BuildConductionMatrices(CCAKernal& kernel, int elementIndex, int variant)
{
    if (variant != kHeatVariant && variant != kHydraulicVariant)
        FailUnknownVariant();
    CElement& element = kernel.m_elements[elementIndex];
    // The function is also callable for an element that ForUpdatedElements has not yet visited.
    if (!element.m_thm)
        element.m_thm = std::make_unique<ThmElementMatrices>();
    ThmElementMatrices& matrices = *element.m_thm;
    const auto& thm = MaterialThm(kernel, element);
    const int n = kernel.m_nodesPerElement;
    const int U = kernel.m_dofPerNode;
    ForEachGaussPoint(kernel, element, [&](const ShapeValues& N, const NodeRows& dNdx, double detJ) {
        // Previous values make the coefficients independent of the unknowns, which keeps the solve
        // linear.
        const PointWater water = WaterAt(thm, Interpolate(kernel, element, N, &Node::m_prevPorePressure),
                                         Interpolate(kernel, element, N, &Node::m_prevTemperature));
        const double S = water.retention.saturation;
        Tensor3 K{};
        BuildConductivityTensor(kernel, element, variant, K, water.T);
        if (variant == kHeatVariant) {
            SetHeatConductivity(kernel, element, water, K);
        } else {
            // The temperature factor is 1 at 0 degrees, leaving THM value 17 per day, and grows
            // with warming. Only the thermal part is also multiplied by THM value 11.
            const double diffusivity =
                std::pow((water.T + kZeroCelsius) / kZeroCelsius, 1.8) * thm[17] * kSecondsPerDay;
            Tensor3 thermalVapour{}, isothermalVapour{};
            ThermalVapourDiffusivity(kernel, element, variant, thermalVapour, water.p, water.T, S,
                                     diffusivity * thm[11], thm[18]);
            IsothermalVapourDiffusivity(kernel, element, variant, isothermalVapour, water.p, water.T, S,
                                        diffusivity, thm[18]);
            // Scales only the diagonal, so it must precede the rotation, which fills the
            // off-diagonal entries.
            for (int i = 0; i < U; ++i)
                K[i][i] *= water.retention.relativePermeability;
            if (U == 2 && element.m_materialIndex == 0)
                RotateConductivityTensor(kernel, kMaterialZeroConductivityAngle, K, K, 2);
            AddDiffusion(matrices.m_thermalVapourMatrix, thermalVapour, dNdx, n, U, detJ);
            AddDiffusion(matrices.m_isothermalVapourMatrix, isothermalVapour, dNdx, n, U, detJ);
        }
        AddDiffusion(matrices.m_thmMatrix, K, dNdx, n, U, detJ);
        // Column j * U + c is displacement component c of node j: with U = 3, node 2 and component
        // 1 share column 7.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                for (int c = 0; c < U; ++c)
                    matrices.m_couplingMatrix[i][j * U + c] += S * N[j] * dNdx[c][i] * detJ;
    });
}

void BuildCapacityMatrix(const CCAKernal& kernel, int elementIndex, SmallMatrix8& matrix, int variant)
{
    if (variant != kHeatVariant && variant != kHydraulicVariant)
        FailUnknownVariant();
    const CElement& element = kernel.m_elements[elementIndex];
    const CMaterial& material = kernel.m_materials[element.m_materialIndex];
    const auto& thm = material.m_thmValues;
    ForEachGaussPoint(kernel, element, [&](const ShapeValues& N, const NodeRows&, double detJ) {
        // During a step's solves m_temperature still equals the previous temperature, because the
        // heat solve stores its result only at the end.
        const PointWater water = WaterAt(thm, Interpolate(kernel, element, N, &Node::m_prevPorePressure),
                                         Interpolate(kernel, element, N, &Node::m_temperature));
        const double S = water.retention.saturation;
        double c = 0.0;
        if (variant == kHeatVariant) {
            // Uses the material's start porosity, whereas the hydraulic branch takes the element's
            // current one, which UpdatePorosity changes.
            c = VolumetricHeatCapacity(water.T, S, thm[3], thm[4], thm[15], material.m_values[3], water.p);
        } else {
            const double phi = element.m_thmValue15;
            const double vapour = VapourDensity(water.p, water.T);
            const double slope = VanGenuchtenSlope(water.p / water.unitWeight, water.scale, thm[14]);
            // The first term is vapour held in the unsaturated pores and vanishes at S = 1; the
            // second follows the slope of the retention curve.
            c = (1.0 - S) * phi * vapour /
                    (water.density * water.density * kVapourGasConstant * (water.T + kZeroCelsius)) -
                (water.density - vapour) * phi * slope / (water.density * water.unitWeight);
            if (element.m_materialIndex == 0) {
                const auto& zero = kernel.m_materials[0].m_values;
                // The elastic relation K = E / (3 (1 - 2 nu)): values 30 and 0.25 give 30 / 3 /
                // 0.5 = 20.
                const double solidBulkModulus = zero[0] / 3.0 / (1.0 - 2.0 * zero[1]);
                c += (1.0 - phi) / solidBulkModulus + phi * S / kernel.m_waterBulkModulus;
            }
        }
        AddMass(matrix, N, kernel.m_nodesPerElement, c * detJ);
    });
}

void BuildThermalCouplingMatrix(const CCAKernal& kernel, int elementIndex, SmallMatrix8& matrix, int variant)
{
    if (variant != kHydraulicVariant)
        FailUnknownVariant();
    const CElement& element = kernel.m_elements[elementIndex];
    const auto& thm = MaterialThm(kernel, element);
    const double phi = element.m_thmValue15;
    const double solidExpansion = element.m_thmValues[5];
    const double waterExpansion = element.m_thmValues[10];
    ForEachGaussPoint(kernel, element, [&](const ShapeValues& N, const NodeRows&, double detJ) {
        const PointWater water = WaterAt(thm, Interpolate(kernel, element, N, &Node::m_prevPorePressure),
                                         Interpolate(kernel, element, N, &Node::m_temperature));
        const double S = water.retention.saturation;
        const double TK = water.T + kZeroCelsius;
        const double h = RelativeHumidity(water.p, water.T);
        const double factor = SaturatedVapourFactor(water.T);
        const double vapourStorage = (4.976 * factor * h / (TK * TK) -
                                      0.001 * factor * h * water.p / (TK * TK * water.density * kVapourGasConstant)) *
                                     (1.0 - S) * phi / water.density;
        // Expansion is weighted by volume share: with phi = 0.4 and S = 0.5, solid counts 0.6 and
        // water 0.2. AddFlowLoads subtracts this matrix times the temperature change, so where
        // expansion outweighs vapour storage, warming raises the flow load.
        const double c = vapourStorage - ((1.0 - phi) * solidExpansion + S * phi * waterExpansion);
        AddMass(matrix, N, kernel.m_nodesPerElement, c * detJ);
    });
}

// Turning diag(2, 1) by 34 degrees gives about 1.687 and 1.313 on the diagonal and 0.464 beside
// it; the trace stays 3.
void RotateConductivityTensor(const CCAKernal& kernel, double angle, const Tensor3& in, Tensor3& out, int size)
{
    const double radians = angle * kernel.m_pi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const Tensor3 R{{{c, -s, 0.0}, {s, c, 0.0}, {0.0, 0.0, 1.0}}};
    Tensor3 RK{};
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j)
            for (int k = 0; k < size; ++k)
                RK[i][j] += R[i][k] * in[k][j];
    // Starting from a copy keeps the entries beyond `size` unchanged. Writing `out` only at the
    // end lets it be the same tensor as `in`.
    Tensor3 result = in;
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            double sum = 0.0;
            for (int k = 0; k < size; ++k)
                sum += RK[i][k] * R[j][k];
            result[i][j] = sum;
        }
    }
    out = result;
}

}  // namespace tirn
