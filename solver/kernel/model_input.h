#pragma once
// Reading of the workspace's input folder into the kernel.
#include <string>
#include <vector>

#include "kernel/element.h"
#include "kernel/node.h"

namespace tirn {

class CCAKernal;

// Reads loadparameter.txt, Materials.txt, THM_Material.txt, elements.txt,
// Nodes.txt and Bolt.txt of prefix + "input/" and checks the load files
// (CheckLoadInputs), opens the run log
// prefix + "data/SSt.txt" (kept open in m_sstFile), writes modelinfo.txt and
// builds every node's element list. A bad file ends the run with a FatalError
// that names the file and line.
void ReadModelInput(CCAKernal& kernel, const std::string& prefix);

// Sets each element's m_nodeCount from its repeated node ids (3 triangle;
// 4 tetrahedron or pyramid; 5 and 7 other degenerate bricks) and enters every
// distinct node of every element, in element order, in that node's
// m_elementIds. Returns the index of the first element that would give a node
// more than kMaxElementsPerNode elements (the lists are then incomplete), or -1.
int ClassifyElementShapes(std::vector<Node>& nodes, std::vector<CElement>& elements, int dofPerNode);

// The fixed values of every run: pi, degrees to radians, the Gauss abscissa,
// the inactive fourth ramp channel, the bolt material value count.
void SetKernelConstants(CCAKernal& kernel);

// Dimension, unknowns per node, nodes per element, stress components and Gauss
// points of a model of the problem type (4 three-dimensional, else two-dimensional).
void SetModelDimensions(CCAKernal& kernel, int problemType, int gaussOrder);

}  // namespace tirn
