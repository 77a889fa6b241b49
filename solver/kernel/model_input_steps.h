#pragma once
// The stages of ReadModelInput, one file each.
#include <vector>

#include "kernel/input_file.h"

namespace tirn {

class CCAKernal;

// loadparameter.txt, with the further values of the creep and coupled modes.
void ReadLoadParameters(CCAKernal& kernel);

// Materials.txt and THM_Material.txt (which may be missing outside the coupled
// mode: its values are then 0), then the model dimension from the first material.
void ReadMaterials(CCAKernal& kernel, InputFile& materials, InputFile* thmMaterials);

// Where each element and node row began, for messages about them.
struct MeshRowLines {
    std::vector<int> elements;
    std::vector<int> nodes;
};

// The counts of elements.txt and Nodes.txt; creates the records.
void ReadMeshCounts(CCAKernal& kernel, InputFile& elements, InputFile& nodes);
// The element and node rows.
MeshRowLines ReadMeshRows(CCAKernal& kernel, InputFile& elements, InputFile& nodes);
// Element shapes and node element lists, with the checks on them.
void BuildNodeElementLists(CCAKernal& kernel, const MeshRowLines& lines);

// Bolt.txt.
void ReadBolts(CCAKernal& kernel);

}  // namespace tirn
