#pragma once
// The nodal result file of a time step of the coupled mode, data/head<n>.txt:
// a Tecplot-style point zone of the mesh with, per node, x, y, temperature,
// pore pressure (MPa), porosity, relative humidity (percent), displacements
// (mm), strains and stresses (MPa) in x and y, then the element rows.
namespace tirn {

class CCAKernal;

// `time` is the time at the end of the step in days; the title shows it in
// whole hours.
void WriteHeadFile(CCAKernal& kernel, int step, double time);

}  // namespace tirn
