#include <gtest/gtest.h>

#include <cmath>

#include "kernel/elasticity.h"
#include "kernel/fatal_error.h"
#include "kernel/kernel.h"
#include "kernel/model_input.h"

namespace tirn {
namespace {

void ExpectMatricesNear(const ElasticityMatrix& actual, const ElasticityMatrix& expected, int size, double tolerance)
{
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j)
            EXPECT_NEAR(actual[i][j], expected[i][j], tolerance) << "entry " << i << "," << j;
}

TEST(IsotropicElasticity, EntriesByProblemType)
{
    ElasticityMatrix D;
    BuildElasticityMatrix(D, 1, 1.0, 0.0);
    ElasticityMatrix expected{};
    expected[0][0] = expected[1][1] = 1.0;
    expected[2][2] = 0.5;
    ExpectMatricesNear(D, expected, 6, 0.0);

    BuildElasticityMatrix(D, 4, 2.5, 0.25);
    EXPECT_DOUBLE_EQ(D[0][1], 1.0);  // lambda
    EXPECT_DOUBLE_EQ(D[0][0], 3.0);
    EXPECT_DOUBLE_EQ(D[3][3], 1.0);

    // Plane strain is the in-plane block of the three-dimensional matrix.
    ElasticityMatrix strain;
    BuildElasticityMatrix(strain, 2, 2.5, 0.25);
    EXPECT_DOUBLE_EQ(strain[0][0], D[0][0]);
    EXPECT_DOUBLE_EQ(strain[0][1], D[0][1]);
    EXPECT_DOUBLE_EQ(strain[2][2], D[3][3]);

    // The axisymmetric hoop row and column repeat the normal entries.
    ElasticityMatrix axisymmetric;
    BuildElasticityMatrix(axisymmetric, 3, 2.5, 0.25);
    EXPECT_DOUBLE_EQ(axisymmetric[3][3], strain[0][0]);
    EXPECT_DOUBLE_EQ(axisymmetric[0][3], strain[0][1]);
    EXPECT_DOUBLE_EQ(axisymmetric[3][1], strain[0][1]);
}

// With isotropic parameters (E' = E, nu' = nu, G' = G) the transversely
// isotropic matrix is the isotropic one, at any orientation: the shear
// entries are the shear moduli, as B uses engineering shear strains.
TEST(TransverselyIsotropicElasticity, IsotropicParametersGiveTheIsotropicMatrix)
{
    const double E = 3.0e9;
    const double nu = 0.2;
    const double G = E / (2.0 * (1.0 + nu));
    ElasticityMatrix isotropic;
    BuildElasticityMatrix(isotropic, 4, E, nu);
    ElasticityMatrix planeStress;
    BuildElasticityMatrix(planeStress, 1, E, nu);
    for (const auto& [theta1, theta2] : {std::pair{0.0, 0.0}, std::pair{37.0, -20.0}, std::pair{90.0, 45.0}}) {
        ElasticityMatrix D;
        BuildTransverseIsotropicMatrix3D(D, E, E, nu, nu, G, theta1, theta2);
        ExpectMatricesNear(D, isotropic, 6, 1e-6 * E);
        ElasticityMatrix D2{};
        BuildTransverseIsotropicMatrix2D(D2, E, E, nu, nu, G, theta1);
        ExpectMatricesNear(D2, planeStress, 3, 1e-6 * E);
    }
}

TEST(TransverselyIsotropicElasticity, AxisOfSymmetryIsZAtZeroAngles)
{
    const double E = 10.0, E2 = 4.0, nu = 0.25, nu2 = 0.2, G2 = 1.5;
    ElasticityMatrix D;
    BuildTransverseIsotropicMatrix3D(D, E, E2, nu, nu2, G2, 0.0, 0.0);
    const double n = E / E2;
    const double H = 1.0 - nu - 2.0 * n * nu2 * nu2;
    EXPECT_NEAR(D[2][2], (1.0 - nu) * E2 / H, 1e-12);
    EXPECT_NEAR(D[0][0], (1.0 - n * nu2 * nu2) * E / ((1.0 + nu) * H), 1e-12);
    EXPECT_NEAR(D[0][2], E * nu2 / H, 1e-12);
    EXPECT_NEAR(D[3][3], E / (2.0 * (1.0 + nu)), 1e-12);
    EXPECT_NEAR(D[4][4], G2, 1e-12);
    EXPECT_NEAR(D[5][5], G2, 1e-12);
}

TEST(TransverselyIsotropicElasticity, InadmissibleParametersEndTheRun)
{
    ElasticityMatrix D;
    // 1 - nu - 2 (E / E') nu'^2 negative, and exactly zero.
    for (const auto& [nu, nu2] : {std::pair{0.3, 0.6}, std::pair{0.5, 0.5}}) {
        try {
            BuildTransverseIsotropicMatrix3D(D, 1.0, 1.0, nu, nu2, 0.4, 0.0, 0.0);
            ADD_FAILURE() << "accepted nu " << nu << ", nu' " << nu2;
        } catch (const FatalError& error) {
            EXPECT_STREQ(error.what(), "横观各向同性参数设置错误！");
        }
    }
}

// A flag-3 material takes its five further values from after its regular
// values, also in the creep modes whose materials carry 27 values.
TEST(TransverselyIsotropicElasticity, ElementUsesTheValuesAfterTheRegularOnes)
{
    CCAKernal kernel;
    SetKernelConstants(kernel);
    SetModelDimensions(kernel, 4, 2);
    kernel.m_materialValueCount = 27;
    CMaterial material;
    material.m_flag = kTransverselyIsotropicMaterial;
    material.m_values.assign(32, 0.0);
    material.m_values[0] = 10.0;
    material.m_values[1] = 0.25;
    for (int v = 20; v < 27; ++v)
        material.m_values[v] = 99.0;  // creep values, not elasticity
    const double extra[] = {4.0, 0.2, 1.5, 30.0, 10.0};
    std::copy(extra, extra + 5, material.m_values.begin() + 27);
    kernel.m_materials = {material};
    kernel.m_elements.resize(1);
    kernel.m_elements[0].m_values.assign(material.m_values.begin(), material.m_values.begin() + 27);

    ElasticityMatrix D;
    BuildElementElasticity(kernel, 0, D);
    ElasticityMatrix expected;
    BuildTransverseIsotropicMatrix3D(expected, 10.0, 4.0, 0.25, 0.2, 1.5, 30.0, 10.0);
    ExpectMatricesNear(D, expected, 6, 0.0);
}

}  // namespace
}  // namespace tirn
