#pragma once
// The eigen-stresses through which the mechanics of the coupled
// thermo-hydro-mechanical mode feels temperature and pore water: a thermal
// stress K alpha dT (K the bulk modulus) and a swelling stress c dS from the
// change of saturation of the pore water. Each update subtracts its
// eigen-stress from every Gauss point's stress and adds the balancing nodal
// forces, the integral of B^T sigma*, to a per-element force vector.
#include <vector>

#include "kernel/element.h"
#include "kernel/node.h"

namespace tirn {

class CCAKernal;

// Thermal stresses of all elements, element e with the temperature change
// temperatureChanges[e] and its own values 0 (E), 1 (nu) and THM value 5
// (thermal expansion coefficient).
void UpdateElementStressCoupledAlt(CCAKernal& kernel, std::vector<ElementDofVector>& forces,
                                   const std::vector<double>& temperatureChanges);
// Swelling stresses of all elements (ComputeSwellingStress).
void UpdateElementStressCoupled(CCAKernal& kernel, std::vector<ElementDofVector>& forces);

// The first dofPerNode of componentCount components (the normal ones) are
// K alpha dT with K = E nu / ((1 + nu)(1 - 2 nu)) + (2/3) E / (2 (1 + nu)); the shears are 0.
void ComputeThermalStress(double E, double nu, double alpha, double temperatureChange, int dofPerNode,
                          int componentCount, double* stress);

// The normal components c dS, shears 0: c is THM value 19 of the element's
// material and dS the change of the retention saturation (THM values 13, 14,
// 16) between the element means of the previous state (pore pressure
// m_porePressure - m_porePressureChange, temperature m_temperature -
// m_temperatureChange) and the current one; dS is 0 when the current mean pore
// pressure is positive (saturated water brings no swelling).
void ComputeSwellingStress(const CCAKernal& kernel, int elementIndex, double* stress);

// The mean of a node field over the element's distinct nodes (a node repeated
// by a degenerate shape counts once).
double ElementNodeMean(const CCAKernal& kernel, const CElement& element, double Node::*field);

}  // namespace tirn
