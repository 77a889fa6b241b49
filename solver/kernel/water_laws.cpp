/*
 * Evaluates the water, vapour and retention laws as functions of their arguments alone, and
 * combines them with material data into diagonal tensors. The scalar laws build on each other:
 * unit weight, heat capacity, humidity and both vapour diffusivities go through WaterDensity. The
 * three tensor functions branch on the variant first, where heat only copies material values. They
 * write the first m_dofPerNode diagonal entries and leave the rest of K as it was, so that count
 * may not exceed 3.
 */
#include "kernel/water_laws.h"

#include <cmath>

#include "kernel/kernel.h"

namespace tirn {

namespace {

const std::vector<double>& MaterialThmValues(const CCAKernal& kernel, const CElement& element)
{
    return kernel.m_materials[element.m_materialIndex].m_thmValues;
}

// Heat variant of the vapour laws: the heat conductivities of the material.
void WriteHeatConductivities(const CCAKernal& kernel, const CElement& element, Tensor3& K)
{
    const auto& thm = MaterialThmValues(kernel, element);
    for (int i = 0; i < kernel.m_dofPerNode; ++i)
        K[i][i] = thm[i];
}

void WriteDiagonal(const CCAKernal& kernel, Tensor3& K, double value)
{
    for (int i = 0; i < kernel.m_dofPerNode; ++i)
        K[i][i] = value;
}

}  // namespace

double WaterDensity(double p, double T)
{
    return 1000.0 / (std::exp((100000.0 - p) * 4.65e-10) * std::exp(T * 4e-4));
}

double WaterUnitWeight(double p, double T)
{
    return 9.8 * WaterDensity(p, T);
}

double WaterViscosity(double T)
{
    // At 20 degrees the bracket is 0.157 * 84.993^2 - 91.296 = 1042.8, which gives about 1.0e-3 Pa
    // s.
    return 1.0 / (0.157 * (T + 64.993) * (T + 64.993) - 91.296) + 4.2844e-5;
}

Retention VanGenuchtenRetention(double head, double n, double delta, double a)
{
    if (head >= 0.0)
        return {};
    // Needs n > 1, so that m is positive and Se falls as suction grows. With a = 1, n = 2 and head
    // = -1, m is 0.5 and Se = 2^-0.5 = 0.707; a delta of 3 then gives a permeability of 0.354.
    const double m = 1.0 - 1.0 / n;
    const double Se = std::pow(1.0 + std::pow(std::fabs(head / a), n), -m);
    return {Se, std::pow(Se, delta)};
}

double InverseVanGenuchten(double saturation, double a, double n)
{
    const double m = 1.0 - 1.0 / n;
    // Undoes VanGenuchtenRetention: with a = 1 and n = 2, saturation 0.7071 gives 0.7071^-2 - 1 =
    // 1 and so head -1. Saturation 1 gives head 0, and saturation 0 runs to minus infinity.
    return -a * std::pow(std::pow(saturation, -1.0 / m) - 1.0, 1.0 / n);
}

double VanGenuchtenSlope(double head, double a, double n)
{
    if (head >= 0.0)
        return 0.0;
    const double X = std::fabs(head / a);
    const double m = 1.0 - 1.0 / n;
    return -(m * n / a) * std::pow(X, n - 1.0) * std::pow(1.0 + std::pow(X, n), -m - 1.0);
}

double RelativeHumidity(double p, double T)
{
    // Zero pressure gives 1 and suction less: -1e7 Pa at 20 degrees gives an exponent near -0.075
    // and a humidity near 0.93.
    return std::exp(p / (WaterDensity(p, T) * kVapourGasConstant * (T + kZeroCelsius)));
}

double SaturatedVapourFactor(double T)
{
    return std::exp(19.81 - 4976.0 / (T + kZeroCelsius));
}

double VapourDensity(double p, double T)
{
    return RelativeHumidity(p, T) * 0.001 * SaturatedVapourFactor(T);
}

double VolumetricHeatCapacity(double T, double S, double cs, double cw, double phi, double rhoS, double p)
{
    return cw * phi * S * WaterDensity(p, T) + (1.0 - phi) * cs * rhoS;
}

double InterpolateBySaturation(double S, double saturated, double dry)
{
    return dry + S * (saturated - dry);
}

void BuildConductivityTensor(const CCAKernal& kernel, const CElement& element, int variant, Tensor3& K, double T)
{
    if (variant == kHeatVariant) {
        WriteHeatConductivities(kernel, element, K);
        return;
    }
    const auto& thm = MaterialThmValues(kernel, element);
    const double perViscosity = kSecondsPerDay / WaterViscosity(T);
    for (int i = 0; i < kernel.m_dofPerNode; ++i)
        K[i][i] = thm[21 + i] * perViscosity;
}

void IsothermalVapourDiffusivity(const CCAKernal& kernel, const CElement& element, int variant, Tensor3& K,
                                 double p, double T, double S, double D, double tau)
{
    if (variant == kHeatVariant) {
        WriteHeatConductivities(kernel, element, K);
        return;
    }
    double value = 0.0;
    if (p < 0.0) {
        const double rhoW = WaterDensity(p, T);
        value = (1.0 - S) * tau * element.m_thmValue15 * D * VapourDensity(p, T) /
                (rhoW * rhoW * kVapourGasConstant * (T + kZeroCelsius));
    }
    WriteDiagonal(kernel, K, value);
}

void ThermalVapourDiffusivity(const CCAKernal& kernel, const CElement& element, int variant, Tensor3& K, double p,
                              double T, double S, double D, double tau)
{
    if (variant == kHeatVariant) {
        WriteHeatConductivities(kernel, element, K);
        return;
    }
    double value = 0.0;
    if (p < 0.0) {
        const double rhoW = WaterDensity(p, T);
        const double TK = T + kZeroCelsius;
        const double h = RelativeHumidity(p, T);
        const double factor = SaturatedVapourFactor(T);
        // Product rule on h * 0.001 * factor, with rhoW held constant: 4.976 is 0.001 * 4976 from
        // the exponent of the factor, and the second term comes from h. Since p is negative here,
        // that term adds to the first.
        const double dVapourdT =
            h * 4.976 * factor / (TK * TK) - 0.001 * factor * h * p / (rhoW * kVapourGasConstant * TK * TK);
        value = (1.0 - S) * tau * element.m_thmValue15 * D * dVapourdT / rhoW;
    }
    WriteDiagonal(kernel, K, value);
}

}  // namespace tirn
