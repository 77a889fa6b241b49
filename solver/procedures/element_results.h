#pragma once
// The per-element result files: Gauss-point stress rows, element-contour files
// (.econ, full, short and split), Gauss-point stress blocks with neighbours,
// failure-degree rows and equivalent-strain rows. Each appends the content of
// one file to a text; the caller names and writes the files.
#include <string>
#include <vector>

namespace tirn {

class CCAKernal;
class ResultFileWriter;

// Field output kind 3: per element its index, then per Gauss point the index
// directly followed by the stored stress components ("%15e").
void AppendGaussPointStressRows(const CCAKernal& kernel, std::string& text);

// Element output kind 1: header, one row per element that is not removed
// (material, nodes, element means), one row of coordinates per node; drained
// into `file` row by row when one is given.
void AppendElementContour(const CCAKernal& kernel, std::string& text, ResultFileWriter* file = nullptr);

// Element output kind 5: the short element-contour file, every element
// (removed ones as "null" rows), "end", then the node displacements.
void AppendShortElementContour(const CCAKernal& kernel, std::string& text);

// Element output kind -1: the split element-contour file and, when an element
// was split, its 30 frames (frames[j] for frame file j; empty otherwise). Stores
// every element's mean failure degree, fills the split tables and marks
// collapsed elements.
struct SplitContourFiles {
    std::string main;
    std::vector<std::string> frames;
};
SplitContourFiles MakeSplitElementContour(CCAKernal& kernel);

// Element output kind 2: Gauss-point stresses of every element with plastic
// strain, followed by those of its neighbours.
void AppendGaussPointStressBlocks(const CCAKernal& kernel, std::string& text);

// Element output kind 3: the clamped failure degree of every Gauss point.
void AppendFailureDegreeRows(const CCAKernal& kernel, std::string& text);

// Element output kinds 4 and 10: the Gauss-point equivalent strains, elements
// numbered from 1 as in elements.txt; a removed element gets a NULL row.
enum class EqstnForm {
    WithEndMarker,  // kind 4: rows of elements with a non-zero value, "end" last
    NonZeroSum,     // kind 10: rows of elements whose values do not sum to 0
};
void AppendEquivalentStrainRows(const CCAKernal& kernel, EqstnForm form, std::string& text);

// The elements sharing a node with element e, never e itself, each once, in
// the order of the node lists of e's node positions; at most 32.
std::vector<int> ListElementNeighbours(const CCAKernal& kernel, int e);

}  // namespace tirn
