#pragma once
// The node-based result files: nodal displacements (the Disp_React file), the
// two-dimensional stress-contour file, and the Tecplot-style FEPOINT zone that
// the graphical side reads as a .3dtirn result (node rows of coordinates,
// displacements, extrapolated stresses, strain measures, energy and failure
// degree; element rows; the bolt section).
#include <string>

namespace tirn {

class CCAKernal;
class ResultFileWriter;

enum TecplotKind {
    kTecplotNodeStress = -1,    // stresses with the node number column
    kTecplotElementMeans = -2,  // stresses from the element output values
    kTecplotCoupled = -3,       // stresses, strains, pore pressure and temperature
    kTecplotDeformed = -4,      // stresses, failed nodes moved in 3D
    kTecplotDisplacement = 2,   // the Disp_React file
    kTecplotContour2D = 3,      // the stress_strain_ep file
};

// Appends the content of a file of `kind` to `text`, drained into `file`
// row by row when one is given; any other kind appends nothing. The Tecplot kinds update the nodes' strain energy, energy release
// and m_nodalOutput, and store bolt pieces into the elements they cross.
void WriteTecplotZone(CCAKernal& kernel, int kind, int problemType, std::string& text,
                      ResultFileWriter* file = nullptr);

}  // namespace tirn
