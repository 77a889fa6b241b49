#pragma once
// Closed-form laws of the pore water in a partly saturated rock or buffer,
// used by the coupled thermo-hydro-mechanical mode: density and viscosity of
// liquid water, the van Genuchten retention curve with a power-law relative
// permeability, water vapour in the pores, the heat capacity of the mixture
// and the conductivity tensors. Units: pressure p in Pa (negative = suction),
// temperature T in degrees Celsius, heads in metres, time in days where a law
// carries the factor 3600 * 24.
#include <array>

namespace tirn {

class CCAKernal;
class CElement;

using Tensor3 = std::array<std::array<double, 3>, 3>;

// Seconds per day: conductivities and diffusivities are per-day values.
inline constexpr double kSecondsPerDay = 3600.0 * 24.0;
// Gas constant of water vapour, J/(kg K).
inline constexpr double kVapourGasConstant = 461.5;
inline constexpr double kZeroCelsius = 273.15;

// Thermal and hydraulic variants of the tensor laws and element matrices.
inline constexpr int kHeatVariant = 0;
inline constexpr int kHydraulicVariant = 1;

// rho_w(p, T) = 1000 / (exp((100000 - p) * 4.65e-10) * exp(T * 4e-4)), kg/m3:
// 1000 at the reference state of 100000 Pa and 0 degrees.
double WaterDensity(double p, double T);
// 9.8 rho_w, N/m3.
double WaterUnitWeight(double p, double T);
// mu(T) = 1 / (0.157 (T + 64.993)^2 - 91.296) + 4.2844e-5, Pa s.
double WaterViscosity(double T);

struct Retention {
    double saturation = 1.0;
    double relativePermeability = 1.0;
};

// Head x >= 0: saturated (1, 1). Otherwise, with m = 1 - 1/n,
// Se = (1 + |x/a|^n)^-m, saturation Se and relative permeability Se^delta.
Retention VanGenuchtenRetention(double head, double n, double delta, double a);
// The head x < 0 whose saturation is S: -a (S^(-1/m) - 1)^(1/n).
double InverseVanGenuchten(double saturation, double a, double n);
// 0 for x >= 0; otherwise -(m n / a) X^(n-1) (1 + X^n)^(-m-1), X = |x/a|: the
// derivative of the saturation with respect to the suction head -x, negated.
double VanGenuchtenSlope(double head, double a, double n);

// h = exp(p / (rho_w 461.5 T_K)) (Kelvin's law).
double RelativeHumidity(double p, double T);
// exp(19.81 - 4976 / T_K); the saturated vapour density is 0.001 times it.
double SaturatedVapourFactor(double T);
// h * 0.001 * exp(19.81 - 4976 / T_K), kg/m3.
double VapourDensity(double p, double T);

// cw phi S rho_w(p, T) + (1 - phi) cs rho_s, J/(m3 K) in the units of the
// inputs: the vapour in the pores takes no heat.
double VolumetricHeatCapacity(double T, double saturation, double solidHeat, double waterHeat, double porosity,
                              double solidDensity, double p);
// dry + S (saturated - dry).
double InterpolateBySaturation(double saturation, double saturated, double dry);

// The first U diagonal entries of K (the caller clears it): heat variant THM
// value i of the element's material; any other variant the hydraulic
// conductivity THM value 21 + i (intrinsic permeability) * 3600 * 24 / mu(T).
void BuildConductivityTensor(const CCAKernal& kernel, const CElement& element, int variant, Tensor3& K, double T);
// Isothermal vapour diffusivity Dpv = (1 - S) tau phi D rho_v / (rho_w^2 461.5 T_K)
// for p < 0, else 0 (phi the element's porosity m_thmValue15), on the first U
// diagonal entries; the heat variant writes THM values 0 .. U-1 of the element's material.
void IsothermalVapourDiffusivity(const CCAKernal& kernel, const CElement& element, int variant, Tensor3& K,
                                 double p, double T, double saturation, double diffusivity, double tortuosity);
// Thermal vapour diffusivity (1 - S) tau phi D (d rho_v / dT) / rho_w for p < 0,
// else 0; the variants write as for the isothermal law.
void ThermalVapourDiffusivity(const CCAKernal& kernel, const CElement& element, int variant, Tensor3& K, double p,
                              double T, double saturation, double diffusivity, double tortuosity);

}  // namespace tirn
