#pragma once
// Element matrices of the heat and the pore-pressure (hydraulic) solves of the
// coupled thermo-hydro-mechanical mode: scalar transient problems with one
// unknown per node on the mechanical mesh, integrated over the quadrilateral
// or brick with the model's Gauss rule and weighted by det J and the rule's
// weight alone. Matrices
// are nodes x nodes (rows of 8); the coupling matrix is nodes x element
// unknowns (rows of 24). THM values are those of the element's material unless
// said otherwise.
#include "kernel/element.h"
#include "kernel/water_laws.h"

namespace tirn {

class CCAKernal;

// The angle by which the conductivity of material 0 is turned about z in two
// dimensions, degrees.
inline constexpr double kMaterialZeroConductivityAngle = 34.0;

// Adds into the element's matrices (allocating them when missing), with p and
// T at the point from the nodes' m_prevPorePressure and m_prevTemperature and
// the retention saturation S:
// - heat variant: the conduction matrix of the conductivity interpolated by S
//   between THM values 1 (dry) and 2 (saturated), per day; material 0 has the
//   principal conductivities 2 (horizontal) and 1 (vertical), turned by 34
//   degrees in two dimensions;
// - hydraulic variant: the conduction matrix of the hydraulic conductivity
//   times the relative permeability (material 0 turned by 34 degrees in two
//   dimensions) and the thermal and isothermal vapour diffusion matrices;
// - both: the coupling matrix [i][j U + c] += S N_j dN_i/dx_c.
// Any other variant ends the run ("T_or_p not right.").
void BuildConductionMatrices(CCAKernal& kernel, int elementIndex, int variant);

// Adds c N_i N_j into `matrix` (the caller clears it), with T from the nodes'
// m_temperature: heat variant c = the volumetric heat capacity (THM values 3,
// 4, 15 and the material's density, mechanical value 3); hydraulic variant
// c = the water storage of vapour and retention at the element's porosity,
// for material 0 also the compressibility of solid and water.
void BuildCapacityMatrix(const CCAKernal& kernel, int elementIndex, SmallMatrix8& matrix, int variant);

// Hydraulic variant only: adds c_T N_i N_j, the water storage that a
// temperature change causes (vapour storage less the thermal expansion of
// solid and water, the element's own THM values 5 and 10).
void BuildThermalCouplingMatrix(const CCAKernal& kernel, int elementIndex, SmallMatrix8& matrix, int variant);

// out = R in R^T over the first `size` rows and columns, R the rotation about
// z by `angle` degrees; in and out may be the same tensor.
void RotateConductivityTensor(const CCAKernal& kernel, double angle, const Tensor3& in, Tensor3& out, int size);

}  // namespace tirn
