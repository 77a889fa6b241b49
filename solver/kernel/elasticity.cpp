/*
 * Builds the stress-strain matrix D, either from closed isotropic formulas or by rotating a
 * transversely isotropic matrix into the global axes. BuildElementElasticity chooses between the
 * two by the material flag. The rotated path starts from a local matrix with axis 3 as the axis of
 * symmetry, applies T C T^T, and for two unknowns per node condenses the result to plane stress.
 */
#include "kernel/elasticity.h"

#include <cmath>

#include "kernel/fatal_error.h"
#include "kernel/kernel.h"

namespace tirn {

namespace {

using Matrix6 = ElasticityMatrix;
using Axis = std::array<double, 3>;

// Only nine decimals, so the cosine of 90 degrees comes out near 3e-10 and rotated matrices keep
// tiny coupling terms.
constexpr double kAnglePi = 3.141592653;

double Radians(double degrees)
{
    return degrees * kAnglePi / 180.0;
}

// Local matrix with the axis of symmetry as axis 3 (engineering shear strains).
Matrix6 LocalTransverseIsotropicMatrix(double E, double E2, double nu, double nu2, double G2)
{
    // With E = E2 and nu = nu2 = 0.25, n is 1 and H is 1 - 0.25 - 0.125 = 0.625. C[0][0] and
    // C[2][2] are then both 1.2 E, the isotropic value. The negated test below also stops a NaN.
    const double n = E / E2;
    const double H = 1.0 - nu - 2.0 * n * nu2 * nu2;
    // H = 0 would divide by zero below; it is as inadmissible as H < 0.
    if (!(H > 0.0))
        throw FatalError("横观各向同性参数设置错误！");
    Matrix6 C{};
    C[0][0] = C[1][1] = (1.0 - n * nu2 * nu2) * E / ((1.0 + nu) * H);
    C[0][1] = C[1][0] = (n * nu2 * nu2 + nu) * E / ((1.0 + nu) * H);
    C[0][2] = C[2][0] = C[1][2] = C[2][1] = E * nu2 / H;
    C[2][2] = (1.0 - nu) * E2 / H;
    // Shear 3 lies in the plane of isotropy and follows from E and nu; shears 4 and 5 involve axis
    // 3 and need the independent G2.
    C[3][3] = E / (2.0 * (1.0 + nu));
    C[4][4] = C[5][5] = G2;
    return C;
}

// Transformation of the stress vector between the axes e[0..2] and x, y, z.
Matrix6 Transformation(const std::array<Axis, 3>& e)
{
    // As used by Rotated, e[k] is global axis k resolved on the local axes, and T turns local
    // stresses into global ones. The third entries of the three rows together give the axis of
    // symmetry in x, y, z.
    Matrix6 T{};
    for (int k = 0; k < 3; ++k) {
        const auto& [l, m, n] = e[k];
        T[k] = {l * l, m * m, n * n, 2.0 * l * m, 2.0 * m * n, 2.0 * n * l};
    }
    // The order xy, yz, zx fixes the meaning of indices 3, 4 and 5 and must agree with the local
    // matrix.
    const int pairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    for (int s = 0; s < 3; ++s) {
        const auto& [l, m, n] = e[pairs[s][0]];
        const auto& [l2, m2, n2] = e[pairs[s][1]];
        T[3 + s] = {l * l2, m * m2, n * n2, l * m2 + m * l2, m * n2 + n * m2, n * l2 + l * n2};
    }
    return T;
}

Matrix6 MultiplyMatrices(const Matrix6& A, const Matrix6& B)
{
    Matrix6 C{};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            for (int k = 0; k < 6; ++k)
                C[i][j] += A[i][k] * B[k][j];
    return C;
}

Matrix6 Transposed(const Matrix6& A)
{
    Matrix6 T{};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            T[i][j] = A[j][i];
    return T;
}

Matrix6 Rotated(const Matrix6& C, const std::array<Axis, 3>& axes)
{
    const Matrix6 T = Transformation(axes);
    // Stress transforms with T, so by equal work the engineering strains transform with its
    // transpose; this holds only for orthonormal axes.
    return MultiplyMatrices(MultiplyMatrices(T, C), Transposed(T));
}

}  // namespace

void BuildElasticityMatrix(ElasticityMatrix& D, int problemType, double E, double nu)
{
    // The cases below set only nonzero entries and rely on this clearing.
    D = {};
    switch (problemType) {
    case 1: {
        const double d = E / (1.0 - nu * nu);
        D[0][0] = D[1][1] = d;
        D[0][1] = D[1][0] = d * nu;
        D[2][2] = d * (1.0 - nu) / 2.0;
        break;
    }
    case 2:
    case 3: {
        // nu must stay below 0.5, where 1 - 2 nu vanishes. For nu = 0.25, d is 1.2 E, the
        // off-diagonal 0.4 E and the shear term 0.4 E.
        const double d = (1.0 - nu) * E / ((1.0 + nu) * (1.0 - 2.0 * nu));
        const double offDiagonal = d * nu / (1.0 - nu);
        D[0][0] = D[1][1] = d;
        D[0][1] = D[1][0] = offDiagonal;
        D[2][2] = d * (1.0 - 2.0 * nu) / (2.0 * (1.0 - nu));
        if (problemType == 3) {
            // The hoop direction sits at index 3, after the shear at 2, whereas in three
            // dimensions index 3 is a shear.
            D[3][3] = d;
            D[0][3] = D[3][0] = D[1][3] = D[3][1] = offDiagonal;
        }
        break;
    }
    default: {
        const double lambda = E * nu / ((1.0 + nu) * (1.0 - 2.0 * nu));
        // Equals (1 - nu) E / ((1 + nu)(1 - 2 nu)): for nu = 0.25, 1.6 E - 0.4 E = 1.2 E.
        const double normal = E / ((1.0 + nu) * (1.0 - 2.0 * nu)) - lambda;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                D[i][j] = i == j ? normal : lambda;
        D[3][3] = D[4][4] = D[5][5] = E / (2.0 * (1.0 + nu));
        break;
    }
    }
}

void BuildTransverseIsotropicMatrix3D(ElasticityMatrix& D, double E, double E2, double nu, double nu2, double G2,
                                      double theta1, double theta2)
{
    const Matrix6 C = LocalTransverseIsotropicMatrix(E, E2, nu, nu2, G2);
    const double t1 = Radians(theta1);
    const double t2 = Radians(theta2);
    // With both angles 0 the axis of symmetry is z; theta1 tilts it away from z and theta2 turns
    // the tilted axis about z.
    const std::array<Axis, 3> axes = {Axis{-std::sin(t2), std::cos(t1) * std::cos(t2), -std::sin(t1) * std::cos(t2)},
                                      Axis{-std::cos(t2), -std::cos(t1) * std::sin(t2), std::sin(t1) * std::sin(t2)},
                                      Axis{0.0, std::sin(t1), std::cos(t1)}};
    D = Rotated(C, axes);
}

void BuildTransverseIsotropicMatrix2D(ElasticityMatrix& D, double E, double E2, double nu, double nu2, double G2,
                                      double theta1)
{
    const Matrix6 C = LocalTransverseIsotropicMatrix(E, E2, nu, nu2, G2);
    const double t = Radians(theta1);
    // The axis of symmetry stays in the x-y plane: it is y at angle 0 and (-sin t, cos t) in
    // general.
    const std::array<Axis, 3> axes = {Axis{std::cos(t), 0.0, -std::sin(t)}, Axis{std::sin(t), 0.0, std::cos(t)},
                                      Axis{0.0, -1.0, 0.0}};
    // Setting the z stress to zero gives the z strain in terms of the others. In the isotropic
    // case with nu = 0.25 the first entry becomes 1.2 E - 0.4 E * 0.4 E / 1.2 E = 1.067 E, which
    // is E / (1 - nu * nu).
    const Matrix6 R = Rotated(C, axes);
    // Plane stress: the z component (index 2) is eliminated.
    const int kept[3] = {0, 1, 3};
    for (int p = 0; p < 3; ++p)
        for (int q = 0; q < 3; ++q)
            D[p][q] = R[kept[p]][kept[q]] - R[kept[p]][2] * R[2][kept[q]] / R[2][2];
}

void BuildElementElasticity(const CCAKernal& kernel, int elementIndex, ElasticityMatrix& D)
{
    const CElement& element = kernel.m_elements[elementIndex];
    const CMaterial& material = kernel.m_materials[element.m_materialIndex];
    if (material.m_flag != kTransverselyIsotropicMaterial) {
        BuildElasticityMatrix(D, kernel.m_problemType, element.m_values[0], element.m_values[1]);
        return;
    }
    // The five values follow the material's regular values, whatever their number.
    const double* extra = material.m_values.data() + kernel.m_materialValueCount;
    // E and nu come from the material here, so changes to the element's own m_values do not reach
    // this branch.
    const double E = material.m_values[0];
    const double nu = material.m_values[1];
    D = {};
    if (kernel.m_dofPerNode == 2)
        BuildTransverseIsotropicMatrix2D(D, E, extra[0], nu, extra[1], extra[2], extra[3]);
    else
        BuildTransverseIsotropicMatrix3D(D, E, extra[0], nu, extra[1], extra[2], extra[3], extra[4]);
}

}  // namespace tirn
