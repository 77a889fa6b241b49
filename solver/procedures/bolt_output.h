#pragma once
// The bolt section of the Tecplot-style result file: per installed bolt its
// ends, and per element it crosses the piece with the displacements of the
// piece's two ends.
#include <string>

namespace tirn {

class CCAKernal;

// Appends the section when the model has bolts (nothing otherwise). Bolts of
// the groups up to m_currentBoltStep count as installed; their pieces are
// stored into the elements they cross, as the installation stores them.
void WriteBoltSection(CCAKernal& kernel, std::string& text);

}  // namespace tirn
