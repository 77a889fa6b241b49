#pragma once
// Analysis mode 9, the coupled thermo-hydro-mechanical mode: the nodal
// temperature and pore pressure advance in time steps of a quarter day up to
// the end time of loadparameter.txt (days), each step running the solves that
// the coupling selector (load parameter 10) chooses, in the order hydraulic,
// heat, mechanical:
//   0 heat; 1 hydraulic; 2 mechanical; 3 hydraulic and heat; 4 heat and
//   mechanical; 5 hydraulic and mechanical; 6 all three; any other none.
// The scalar solves have one unknown per node; the start is 25 degrees and the
// pore pressure of the initial water content (THM values 9 and 15) on the
// retention curve; nodes on the line y = -0.01 are drained (pore pressure 0).
#include "procedures/analysis_outcome.h"

namespace tirn {

class CCAKernal;

// After every step writes data/head<n>.txt (Tecplot-style nodal temperature,
// pore pressure, porosity, relative humidity, displacement, strain and
// stress) and appends the time in days to data/timestep.txt. THM values that
// give no initial state (porosity outside (0, 1], water content above the
// porosity, a retention exponent not above 1, a scale not positive) or a water
// bulk modulus that is not positive with the hydraulic solve end the run with
// a message. A mechanical step that ends unconverged gives NotConverged; the
// run goes on.
AnalysisOutcome RunThmcSteps(CCAKernal& kernel);

// The hydraulic solve of one time step of length dt (days): the pore pressure
// from the storage, conduction, vapour diffusion and the couplings to the
// temperature change and to the last mechanical solve.
void SolveFlowStep(CCAKernal& kernel, double dt);

}  // namespace tirn
