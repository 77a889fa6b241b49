#pragma once
// An index of points on a grid of cells 1e-7 wide, answering which stored
// point comes first among those equal to a query (within 1e-7 in x and in y,
// strictly): the query's cell and its eight neighbours hold every candidate.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/mpoint3.h"

class NodeGrid {
public:
    void Insert(const MPoint3& point, int index);
    // The smallest index whose point equals the query; -1 when none.
    int FindFirstEqual(const MPoint3& point) const;
    void Clear() { m_cells.clear(); m_points.clear(); }

private:
    static std::int64_t CellOf(double coordinate);
    static std::uint64_t KeyOf(std::int64_t i, std::int64_t j);

    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
    std::vector<MPoint3> m_points;  // by index
};
