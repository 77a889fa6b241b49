#pragma once
// The solver's model file modelinfo.txt: a header with the node and element
// counts, the node lines (x, y, z in fields 2 to 4) and the element lines
// (node ids from field 3 on). It is checked whole before anything is built
// from it, so that a damaged file costs no data set already loaded.
#include <optional>
#include <string>
#include <vector>

#include "foundation/mpoint3.h"

class CFileObject;

struct CModelInfo {
    std::vector<MPoint3> nodes;                // node k + 1 at index k
    std::vector<std::vector<int>> elements;    // element k + 1's node ids
};

// Nothing when the counts are not positive or exceed what the text can
// hold, a line has too few fields, an element names a node outside 1..n, or
// the text ends before every announced line was read.
std::optional<CModelInfo> ParseModelInfo(const std::string& text);

// The nodes and elements into the (empty) data set; material 1 for every
// element; then the data set's model is built.
void FillDataSet(const CModelInfo& model, CFileObject& file);
