#pragma once
// Widening a box by a node's coordinates (a missing one reads 0, as in
// CCell::GetCellPoint), read in place: model builds widen the table's box
// and every element's box by every node of every element.
#include "foundation/box3.h"
#include "mesh/cell.h"

inline void WidenByNode(Box3& box, const CCell& cell) {
    const std::span<const double> values = cell.GetCellDatas();
    const std::size_t count = values.size();
    box.expand(count > 0 ? values[0] : 0.0, count > 1 ? values[1] : 0.0, count > 2 ? values[2] : 0.0);
}
