// The kernel side of the coupled thermo-hydro-mechanical mode: the laws of
// the pore water, and the thermal and swelling eigen-stresses.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/sparse_system.h"
#include "kernel/stress_update.h"
#include "kernel/thermal_coupling.h"
#include "kernel/water_laws.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;
using testing::RebuildAllStiffness;

// Where the law is known, values are compared with its exponential. The remaining checks fix the
// direction of change: warming thins the water and lowers its viscosity, pressure makes it denser.
TEST(WaterLaws, DensityAndViscosity)
{
    // At 1e5 Pa and 0 degrees both exponents are zero, so the density is exactly 1000 and an exact
    // comparison holds.
    EXPECT_EQ(WaterDensity(100000.0, 0.0), 1000.0);
    // Thermal expansion 4e-4 per degree, compressibility 4.65e-10 per Pa.
    EXPECT_NEAR(WaterDensity(100000.0, 20.0), 1000.0 * std::exp(-0.008), 1e-9);
    // The pressure argument is absolute and counts from 1e5 Pa: 1e7 above that gives the exponent
    // 0.00465, a density of about 1004.66.
    EXPECT_NEAR(WaterDensity(1e7 + 1e5, 0.0), 1000.0 * std::exp(1e7 * 4.65e-10), 1e-9);
    EXPECT_LT(WaterDensity(100000.0, 60.0), WaterDensity(100000.0, 20.0));
    EXPECT_GT(WaterDensity(1e7, 20.0), WaterDensity(1e5, 20.0));
    EXPECT_DOUBLE_EQ(WaterUnitWeight(1e5, 10.0), 9.8 * WaterDensity(1e5, 10.0));
    EXPECT_NEAR(WaterViscosity(20.0), 1.0e-3, 0.03e-3);
    EXPECT_LT(WaterViscosity(60.0), WaterViscosity(20.0));
}

TEST(WaterLaws, RetentionCurveItsInverseAndSlope)
{
    // With n = 1.6 the dependent exponent m is 0.375.
    const double a = 50.0, n = 1.6, delta = 3.0, m = 1.0 - 1.0 / n;
    for (double head : {0.0, 2.0}) {
        const Retention saturated = VanGenuchtenRetention(head, n, delta, a);
        EXPECT_EQ(saturated.saturation, 1.0);
        EXPECT_EQ(saturated.relativePermeability, 1.0);
        EXPECT_EQ(VanGenuchtenSlope(head, a, n), 0.0);
    }
    // At a head of -a the scaled suction is 1 whatever n is, so the saturation is 2^-0.375, about
    // 0.771. The relative permeability is that saturation to the power delta, about 0.459.
    const Retention atScale = VanGenuchtenRetention(-a, n, delta, a);
    EXPECT_NEAR(atScale.saturation, std::pow(2.0, -m), 1e-15);
    EXPECT_NEAR(atScale.relativePermeability, std::pow(2.0, -m * delta), 1e-15);
    // The heads run from almost saturated to very dry. At -0.1 the saturation is only about 2e-5
    // below 1, where the inverse loses the most digits, yet it must still return the head to a
    // relative 1e-9.
    for (double head : {-0.1, -10.0, -50.0, -3000.0}) {
        const double S = VanGenuchtenRetention(head, n, delta, a).saturation;
        EXPECT_NEAR(InverseVanGenuchten(S, a, n), head, 1e-9 * std::fabs(head)) << head;
        // The slope is the derivative of the saturation by the suction head -x.
        const double h = 1e-6 * std::fabs(head);
        // The step is a millionth of the head, so both samples stay at negative heads. The leading
        // minus turns the derivative by head into one by suction.
        const double bySuction = -(VanGenuchtenRetention(head + h, n, delta, a).saturation -
                                   VanGenuchtenRetention(head - h, n, delta, a).saturation) /
                                 (2.0 * h);
        EXPECT_LT(VanGenuchtenSlope(head, a, n), 0.0);
        EXPECT_NEAR(VanGenuchtenSlope(head, a, n), bySuction, 1e-6 * std::fabs(bySuction)) << head;
    }
}

TEST(WaterLaws, VapourHeatCapacityAndInterpolation)
{
    EXPECT_DOUBLE_EQ(RelativeHumidity(0.0, 20.0), 1.0);
    EXPECT_LT(RelativeHumidity(-1e7, 20.0), 1.0);
    // At zero pressure the humidity factor is 1, which leaves the saturated vapour density, about
    // 0.017 at 20 degrees.
    EXPECT_NEAR(VapourDensity(0.0, 20.0), 0.001 * std::exp(19.81 - 4976.0 / 293.15), 1e-18);
    const double cw = 4200.0, cs = 800.0, phi = 0.4, rhoS = 2700.0;
    // At saturation 1 the sum is just water and solid: about 1.67e6 plus 1.296e6. The solid's heat
    // capacity comes before the water's in the argument list, an easy pair to swap.
    EXPECT_NEAR(VolumetricHeatCapacity(20.0, 1.0, cs, cw, phi, rhoS, 1e5),
                cw * phi * WaterDensity(1e5, 20.0) + (1.0 - phi) * cs * rhoS, 1e-6);
    // The saturation weights the first value and its complement the second: 0.25 * 2 + 0.75 * 1 =
    // 1.25. The opposite weighting would give 1.75.
    EXPECT_DOUBLE_EQ(InterpolateBySaturation(0.25, 2.0, 1.0), 1.25);
}

// One element (or a 2 x 1 mesh) with a material of 24 THM values.
struct CoupledMesh {
    CCAKernal kernel;

    explicit CoupledMesh(testing::MeshMaterial material, int nx = 1)
    {
        // The mesh has to be built first, because the lines below write into its material 0 and
        // its elements.
        BuildStructuredMesh(kernel, nx, 1, 1, material);
        auto& thm = kernel.m_materials[0].m_thmValues;
        thm.assign(24, 0.0);
        thm[0] = 1.5;
        thm[1] = 2.5;
        thm[5] = 1e-5;  // thermal expansion
        thm[13] = 10.0;  // van Genuchten scale, MPa
        thm[14] = 1.5;
        thm[16] = 3.0;
        thm[19] = 2e6;  // swelling coefficient
        thm[21] = thm[22] = thm[23] = 1e-19;
        for (CElement& element : kernel.m_elements) {
            element.m_thmValues = thm;
            // This is the porosity 0.4 that enters the expected vapour diffusivities.
            element.m_thmValue15 = 0.4;
        }
    }
};

TEST(WaterLaws, TensorsWriteTheirDiagonal)
{
    CoupledMesh mesh({.problemType = 2});
    const CCAKernal& k = mesh.kernel;
    const CElement& element = k.m_elements[0];
    Tensor3 K{};
    BuildConductivityTensor(k, element, kHeatVariant, K, 20.0);
    EXPECT_EQ(K[0][0], 1.5);
    EXPECT_EQ(K[1][1], 2.5);
    EXPECT_EQ(K[2][2], 0.0);
    // Clearing the tensor keeps the heat conductivities out of the hydraulic check.
    K = {};
    BuildConductivityTensor(k, element, kHydraulicVariant, K, 20.0);
    // The permeability is divided by the viscosity and multiplied by the seconds of a day, so the
    // conductivity is per day, not per second.
    EXPECT_DOUBLE_EQ(K[0][0], 1e-19 * kSecondsPerDay / WaterViscosity(20.0));
    EXPECT_EQ(K[0][1], 0.0);
    // No vapour diffusion in saturated states.
    for (const auto& [p, S] : {std::pair{0.0, 0.7}, std::pair{1e5, 1.0}, std::pair{-1e6, 1.0}}) {
        // Either condition alone stops the diffusion: zero pressure at saturation 0.7, or
        // saturation 1 under suction.
        Tensor3 D{};
        IsothermalVapourDiffusivity(k, element, kHydraulicVariant, D, p, 20.0, S, 2.0, 0.6);
        ThermalVapourDiffusivity(k, element, kHydraulicVariant, D, p, 20.0, S, 2.0, 0.6);
        EXPECT_EQ(D[0][0], 0.0) << p;
    }
    // Suction 1 MPa at 20 degrees, S 0.7, D 2, tortuosity 0.6, porosity 0.4:
    // (1 - S) tau phi D rho_v / (rho_w^2 R T) and (1 - S) tau phi D (d rho_v / dT) / rho_w.
    const double p = -1e6, TK = 293.15, R = 461.5, rhoW = WaterDensity(p, 20.0);
    // The relative humidity at this suction is about 0.993, so leaving it out would far exceed the
    // tolerance of 1e-9.
    const double h = std::exp(p / (rhoW * R * TK)), saturatedFactor = std::exp(19.81 - 4976.0 / TK);
    // The product is 0.144, where 0.3 is the air-filled share 1 - S.
    const double front = 0.3 * 0.6 * 0.4 * 2.0;
    Tensor3 D{};
    IsothermalVapourDiffusivity(k, element, kHydraulicVariant, D, p, 20.0, 0.7, 2.0, 0.6);
    const double isothermal = front * h * 0.001 * saturatedFactor / (rhoW * rhoW * R * TK);
    EXPECT_NEAR(D[0][0], isothermal, 1e-9 * isothermal);
    EXPECT_NEAR(D[1][1], isothermal, 1e-9 * isothermal);
    // D still holds the isothermal result here, so the function has to assign its diagonal. Adding
    // to the leftover, about 1.8e-14, would miss the expected value of about 1.4e-7 by more than
    // its relative 1e-9.
    ThermalVapourDiffusivity(k, element, kHydraulicVariant, D, p, 20.0, 0.7, 2.0, 0.6);
    // The factor 4.976 is 0.001 * 4976, from differentiating the saturated density by temperature.
    // The second term comes from the temperature in the humidity exponent, with the water density
    // held constant; as p is negative, it adds to the first.
    const double thermal = front * (h * 4.976 * saturatedFactor / (TK * TK * rhoW) -
                                    0.001 * saturatedFactor * h * p / (rhoW * rhoW * R * TK * TK));
    EXPECT_NEAR(D[1][1], thermal, 1e-9 * thermal);
}

// Each direction has its own intrinsic permeability (THM values 21, 22, 23).
TEST(WaterLaws, HydraulicConductivityPerDirection)
{
    for (int problemType : {2, 4}) {
        CoupledMesh mesh({.problemType = problemType});
        auto& thm = mesh.kernel.m_materials[0].m_thmValues;
        // Three different values show up a direction that reads its neighbour's permeability.
        thm[21] = 1e-19;
        thm[22] = 3e-19;
        thm[23] = 5e-19;
        Tensor3 K{};
        BuildConductivityTensor(mesh.kernel, mesh.kernel.m_elements[0], kHydraulicVariant, K, 20.0);
        const double perPermeability = kSecondsPerDay / WaterViscosity(20.0);
        EXPECT_DOUBLE_EQ(K[0][0], 1e-19 * perPermeability);
        EXPECT_DOUBLE_EQ(K[1][1], 3e-19 * perPermeability);
        // In the plane type 2 the third diagonal entry must stay zero although value 23 is set.
        EXPECT_DOUBLE_EQ(K[2][2], problemType == 4 ? 5e-19 * perPermeability : 0.0);
    }
}

TEST(CouplingStresses, ThermalStress)
{
    double stress[6];
    // The result is 1000 * 1e-5 * 10 = 0.1 on the three normal components and zero on the three
    // shears.
    ComputeThermalStress(3000.0, 0.0, 1e-5, 10.0, 3, 6, stress);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(stress[k], k < 3 ? 1000.0 * 1e-5 * 10.0 : 0.0, 1e-15) << k;  // K = E / 3 for nu 0
    ComputeThermalStress(3000.0, 0.25, 1e-5, 0.0, 2, 3, stress);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(stress[k], 0.0);
    // The plane layout has two normal components and then the shear, so the third entry is zero.
    // The normal stress is 1000 / 1.5, about 666.7.
    ComputeThermalStress(1000.0, 0.25, 1.0, 1.0, 2, 3, stress);
    EXPECT_NEAR(stress[0], 1000.0 / (3.0 * (1.0 - 0.5)), 1e-9);  // E / (3 (1 - 2 nu))
    EXPECT_EQ(stress[2], 0.0);
}

TEST(CouplingStresses, SwellingOnlyFromAChangeOfSaturationUnderSuction)
{
    CoupledMesh mesh({.problemType = 2});
    CCAKernal& k = mesh.kernel;
    double stress[3];
    // The pressure passed is the one after the change: -2e6 with a change of 1e6 means that the
    // suction fell from 3e6 to 2e6, which is wetting.
    auto swelling = [&](double p, double change) {
        for (Node& node : k.m_nodes) {
            node.m_porePressure = p;
            node.m_porePressureChange = change;
            node.m_temperature = 25.0;
        }
        // The result goes to the outer array, so checks on its other entries have to come before
        // the next call of the lambda.
        ComputeSwellingStress(k, 0, stress);
        return stress[0];
    };
    EXPECT_EQ(swelling(-2e6, 0.0), 0.0);
    EXPECT_EQ(swelling(1e4, 5e6), 0.0);  // saturated now
    const double wetting = swelling(-2e6, 1e6);
    EXPECT_GT(wetting, 0.0);
    EXPECT_EQ(stress[1], wetting);
    EXPECT_EQ(stress[2], 0.0);
    EXPECT_LT(swelling(-2e6, -1e6), 0.0);  // drying
}

TEST(CouplingStresses, ElementNodeMeanCountsARepeatedNodeOnce)
{
    CoupledMesh mesh({.problemType = 2});
    CCAKernal& k = mesh.kernel;
    for (int n = 0; n < 4; ++n)
        k.m_nodes[n].m_temperature = n;
    CElement& element = k.m_elements[0];
    EXPECT_DOUBLE_EQ(ElementNodeMean(k, element, &Node::m_temperature), 1.5);
    element.m_nodeIds[3] = element.m_nodeIds[2];  // a triangle of nodes 0, 1 and 3
    // Counting node 3 twice would give 7 / 4 = 1.75.
    EXPECT_DOUBLE_EQ(ElementNodeMean(k, element, &Node::m_temperature), 4.0 / 3.0);
}

// Uniform eigen-stresses on a body held only against rigid motion: the forces
// strain it freely, so no stress remains, whatever the plane thickness. The
// swelling forces therefore take the full point weight of the stiffness, as
// the thermal ones do: with the Jacobian determinant alone, the body of
// thickness 0.5 would keep half its swelling stress.
TEST(CouplingStresses, AFreeBodyExpandsWithoutStress)
{
    for (const bool thermal : {true, false}) {
        for (const double thickness : {0.0, 0.5}) {
            CoupledMesh mesh({.problemType = 1, .E = 1000.0, .nu = 0.2, .thickness = thickness}, 2);
            CCAKernal& k = mesh.kernel;
            for (Node& node : k.m_nodes) {
                node.m_porePressure = -2e6;
                node.m_porePressureChange = 1e6;
            }
            std::vector<ElementDofVector> forces(k.m_elementCount);
            if (thermal)
                UpdateElementStressCoupledAlt(k, forces, std::vector<double>(k.m_elementCount, 30.0));
            else
                UpdateElementStressCoupled(k, forces);
            // The element update leaves the eigen-stress in the state with its sign reversed.
            const double eigen = -k.m_elements[0].m_state->m_stress[0][0];
            // The tolerances below scale with this value. A zero would make the later checks
            // meaningless, so the test stops here.
            ASSERT_GT(std::fabs(eigen), 0.0);

            double sum[2] = {};
            // The element forces are added up node by node, so the loads have to start from zero.
            for (Node& node : k.m_nodes)
                node.m_load = {};
            for (const CElement& element : k.m_elements)
                for (int i = 0; i < 8; ++i) {
                    // The eight entries are x and y for each of four nodes: entry 5 is y of the
                    // element's node 2. The pointer difference gives the element's index.
                    k.m_nodes[element.m_nodeIds[i / 2]].m_load[i % 2] += forces[&element - &k.m_elements[0]][i];
                    sum[i % 2] += forces[&element - &k.m_elements[0]][i];
                }
            // The forces must balance by themselves, or the supports would carry a reaction and
            // strain the body.
            EXPECT_NEAR(sum[0], 0.0, 1e-9 * std::fabs(eigen));
            EXPECT_NEAR(sum[1], 0.0, 1e-9 * std::fabs(eigen));

            // Nodes 0 and 2 are the ends of the lower edge. Three fixed freedoms stop both
            // translations and the rotation, while node 2 can still slide along x as the body
            // expands.
            k.m_nodes[0].m_fixed = {1, 1, 0};
            k.m_nodes[2].m_fixed = {0, 1, 0};
            RebuildAllStiffness(k);
            AssembleAndSolve(k.m_nodes, k.m_elements, 4, 2, 0, k.m_sstFile);
            for (Node& node : k.m_nodes)
                node.m_displacement = node.m_solution;
            // The stress of the solved strain is added to the reversed eigen-stress already in the
            // state, so a free expansion brings the sum to zero.
            UpdateElementStress(k, 1, 4, 2, 3, 3, false);
            for (const CElement& element : k.m_elements)
                for (int g = 0; g < 4; ++g)
                    for (int c = 0; c < 3; ++c)
                        EXPECT_NEAR(element.m_state->m_stress[c][g], 0.0, 1e-6 * std::fabs(eigen))
                            << thermal << " " << thickness << " " << c;
        }
    }
}

}  // namespace
}  // namespace tirn
