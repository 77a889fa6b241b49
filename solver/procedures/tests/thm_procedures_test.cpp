// The element matrices of the heat and hydraulic solves of the coupled mode,
// on a square element of the coupled-mode fixture.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/fatal_error.h"
#include "kernel/model_input.h"
#include "procedures/thm_element_matrices.h"
#include "program_run.h"

namespace tirn {
namespace {

using testing::TestWorkspace;

// Element 0 of the fixture: a 0.5 x 0.5 square, nodes counter-clockwise from
// the lower left, of material `material` (0, or a copy of it as material 1).
struct SquareElement {
    TestWorkspace workspace{"thm_block_2d"};
    std::unique_ptr<CCAKernal> kernel = workspace.Read();
    CElement& element = kernel->m_elements[0];
    const double area = 0.25;

    explicit SquareElement(int material, double porePressure = 1e5, double temperature = 20.0)
    {
        kernel->m_materials.push_back(kernel->m_materials[0]);
        element.m_materialIndex = material;
        for (Node& node : kernel->m_nodes) {
            node.m_prevPorePressure = porePressure;
            node.m_prevTemperature = node.m_temperature = temperature;
        }
    }

    const std::vector<double>& Thm() const { return kernel->m_materials[element.m_materialIndex].m_thmValues; }
};

// The bilinear square's matrices: Laplacian and consistent mass.
double Laplacian(int i, int j)
{
    if (i == j)
        return 2.0 / 3.0;
    return (i + j) % 2 == 1 ? -1.0 / 6.0 : -1.0 / 3.0;
}

double Mass(int i, int j, double area)
{
    if (i == j)
        return 4.0 * area / 36.0;
    return ((i + j) % 2 == 1 ? 2.0 : 1.0) * area / 36.0;
}

TEST(ThmElementMatrices, SaturatedConductionIsTheLaplacianWithoutVapour)
{
    SquareElement square(1);
    BuildConductionMatrices(*square.kernel, 0, kHydraulicVariant);
    const double k = square.Thm()[21] * kSecondsPerDay / WaterViscosity(20.0);
    const ThmElementMatrices& m = *square.element.m_thm;
    for (int i = 0; i < 4; ++i) {
        double rowSum = 0.0;
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(m.m_thmMatrix[i][j], k * Laplacian(i, j), 1e-12 * k) << i << " " << j;
            EXPECT_EQ(m.m_thmMatrix[i][j], m.m_thmMatrix[j][i]);
            EXPECT_EQ(m.m_thermalVapourMatrix[i][j], 0.0);
            EXPECT_EQ(m.m_isothermalVapourMatrix[i][j], 0.0);
            rowSum += m.m_thmMatrix[i][j];
        }
        EXPECT_NEAR(rowSum, 0.0, 1e-12 * k);
    }
    // Coupling [i][j U + c] = S N_j dN_i/dx_c: the derivatives sum to zero over i.
    for (int j = 0; j < 8; ++j) {
        double columnSum = 0.0;
        for (int i = 0; i < 4; ++i)
            columnSum += m.m_couplingMatrix[i][j];
        EXPECT_NEAR(columnSum, 0.0, 1e-12);
    }
    EXPECT_NEAR(m.m_couplingMatrix[0][0], -0.5 / 6.0, 1e-12);  // S = 1: the integral of N_0 dN_0/dx is -h / 6
}

TEST(ThmElementMatrices, UnsaturatedConductionHasVapourDiffusion)
{
    SquareElement square(1, -5e6);
    BuildConductionMatrices(*square.kernel, 0, kHydraulicVariant);
    const ThmElementMatrices& m = *square.element.m_thm;
    EXPECT_GT(m.m_thermalVapourMatrix[0][0], 0.0);
    EXPECT_GT(m.m_isothermalVapourMatrix[0][0], 0.0);
    EXPECT_NEAR(m.m_isothermalVapourMatrix[0][1] / m.m_isothermalVapourMatrix[0][0], -0.25, 1e-12);
    EXPECT_LT(m.m_couplingMatrix[0][0], 0.0);
}

TEST(ThmElementMatrices, MaterialZeroConductivityTurnsAboutZ)
{
    // Equal principal conductivities: the 34 degree turn changes nothing.
    SquareElement square(0);
    auto& thm = square.kernel->m_materials[0].m_thmValues;
    thm[1] = thm[2] = 1.2;
    BuildConductionMatrices(*square.kernel, 0, kHeatVariant);
    const ThmElementMatrices& m = *square.element.m_thm;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(m.m_thmMatrix[i][j], 1.2 * kSecondsPerDay * Laplacian(i, j), 1e-9) << i << " " << j;

    Tensor3 K{};
    K[0][0] = 1.0;
    K[1][1] = 3.0;
    RotateConductivityTensor(*square.kernel, 90.0, K, K, 2);
    EXPECT_NEAR(K[0][0], 3.0, 1e-12);
    EXPECT_NEAR(K[1][1], 1.0, 1e-12);
    EXPECT_NEAR(K[0][1], 0.0, 1e-12);
    RotateConductivityTensor(*square.kernel, 34.0, K, K, 2);
    EXPECT_NEAR(K[0][0] + K[1][1], 4.0, 1e-12);
    EXPECT_NEAR(K[0][0] * K[1][1] - K[0][1] * K[1][0], 3.0, 1e-12);
    EXPECT_NEAR(K[0][1], K[1][0], 1e-12);
}

TEST(ThmElementMatrices, CapacityMatricesAreConsistent)
{
    SquareElement square(1);
    const auto& thm = square.Thm();
    SmallMatrix8 heat{};
    BuildCapacityMatrix(*square.kernel, 0, heat, kHeatVariant);
    const double c = VolumetricHeatCapacity(20.0, 1.0, thm[3], thm[4], thm[15],
                                            square.kernel->m_materials[1].m_values[3], 1e5);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(heat[i][j], c * Mass(i, j, square.area), 1e-9 * c) << i << " " << j;

    // Saturated water outside material 0 stores nothing; material 0 stores by
    // the compressibility of solid and water.
    SmallMatrix8 storage{};
    BuildCapacityMatrix(*square.kernel, 0, storage, kHydraulicVariant);
    EXPECT_EQ(storage[0][0], 0.0);
    SquareElement zero(0);
    BuildCapacityMatrix(*zero.kernel, 0, storage, kHydraulicVariant);
    const auto& mechanics = zero.kernel->m_materials[0].m_values;
    const double phi = zero.element.m_thmValue15;
    const double compressibility = (1.0 - phi) / (mechanics[0] / 3.0 / (1.0 - 2.0 * mechanics[1])) +
                                   phi / zero.kernel->m_waterBulkModulus;
    EXPECT_NEAR(storage[0][2], compressibility * Mass(0, 2, zero.area), 1e-9 * storage[0][2]);

    // Saturated: the temperature storage is the thermal expansion alone.
    SmallMatrix8 thermal{};
    BuildThermalCouplingMatrix(*square.kernel, 0, thermal, kHydraulicVariant);
    const auto& own = square.element.m_thmValues;
    const double expansion = -((1.0 - square.element.m_thmValue15) * own[5] + square.element.m_thmValue15 * own[10]);
    EXPECT_NEAR(thermal[1][2], expansion * Mass(1, 2, square.area), 1e-9 * std::fabs(expansion));
}

// With Gauss order 1 the one point at the centre (every N = 1/4) carries the
// whole area: every entry is c A / 16, and the total is c A as with two points.
TEST(ThmElementMatrices, OnePointRuleKeepsTheTotalCapacity)
{
    SquareElement square(1);
    SetModelDimensions(*square.kernel, square.kernel->m_problemType, 1);
    const auto& thm = square.Thm();
    SmallMatrix8 heat{};
    BuildCapacityMatrix(*square.kernel, 0, heat, kHeatVariant);
    const double c = VolumetricHeatCapacity(20.0, 1.0, thm[3], thm[4], thm[15],
                                            square.kernel->m_materials[1].m_values[3], 1e5);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(heat[i][j], c * square.area / 16.0, 1e-9 * c) << i << " " << j;
}

TEST(ThmElementMatrices, UnknownVariantsEndTheRun)
{
    SquareElement square(1);
    SmallMatrix8 matrix{};
    for (int variant : {2, -1}) {
        EXPECT_THROW(BuildConductionMatrices(*square.kernel, 0, variant), FatalError);
        EXPECT_THROW(BuildCapacityMatrix(*square.kernel, 0, matrix, variant), FatalError);
    }
    try {
        BuildThermalCouplingMatrix(*square.kernel, 0, matrix, kHeatVariant);
        ADD_FAILURE() << "no failure";
    } catch (const FatalError& error) {
        EXPECT_STREQ(error.what(), "T_or_p not right.\n");
    }
}

}  // namespace
}  // namespace tirn
