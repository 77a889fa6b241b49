#pragma once
// modelinfo.txt of the data folder: the mesh from which the result playback
// builds its model. A header "nodes elements 50 100", one line "id x y z" per
// node, one line "id material n1 ... n8" (n1 ... n4 in two dimensions) per
// element; all ids 1-based.
namespace tirn {

class CCAKernal;

void WriteMeshModelInfo(CCAKernal& kernel);

}  // namespace tirn
