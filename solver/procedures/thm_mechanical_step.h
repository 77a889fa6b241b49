#pragma once
// One mechanical load step of the coupled thermo-hydro-mechanical mode: the
// mechanics brought up to date with the current temperatures and pore
// pressures through thermal and swelling eigen-stresses, solved elastically by
// the iterations of the static loop.
namespace tirn {

class CCAKernal;

// Step `step` (the driver's time step, 0 for the first): surface loads of
// SFELI.lis (patterns 111, 222, 333 take minus load parameters 17, 18, 19; 444
// takes 0) enter the load in step 0 only, always the applied load of the
// convergence measure; the eigen-stresses of the temperature change of the
// time step and of the saturation change and their nodal forces; the boundary
// conditions of DN.txt (mode 0); elastic iterations up to m_maxIterations. The
// element means of temperature and pore pressure are left in every element.
// Writes the step's results with step number `step` and iteration 0, appends
// the row of the step to Disp_Load.txt (whose header the driver writes) and
// rewrites stepno.txt with step + 1. Returns false when the step ended at its
// iteration limit unconverged.
bool RunThmcMechanicalStep(CCAKernal& kernel, int step);

}  // namespace tirn
