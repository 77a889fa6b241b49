#pragma once
// Fills an empty data set with the nodes and elements of a structured grid:
// quadrilaterals of a rectangle, hexahedra of a box, all of material 1 (a
// default material replacing any material 1 there was). Long fills report
// their progress and may be stopped; a stopped fill leaves the data set
// empty again.
#include <functional>

#include "shapes/structured_grid.h"

class CFileObject;

inline constexpr const char* kTooManyCellsMessage = "单元数量过多，请增大单元边长!";

enum class StructuredMeshResult {
    Built,
    NoTables,     // the data set lacks a node, element or material table
    HasElements,  // only an empty data set is meshed
    TooMany,      // more nodes or elements than the tables hold
    Stopped,      // the progress callback asked to stop
};

// Called with 0..100 now and then; false stops the fill.
using MeshProgress = std::function<bool(int percent)>;

// Whether the data set holds any element.
bool HasMesh(const CFileObject& file);
// Empties the node and element tables, to mesh the data set anew.
void ClearMesh(CFileObject& file);

StructuredMeshResult BuildStructuredMesh(CFileObject& file, const structured_grid::Grid& grid,
                                         const MeshProgress& progress = {});
