/*
 * Finds stored points equal to a query without comparing against all of them. Insert files an
 * index under the hashed cell of its point, and FindFirstEqual looks through nearby cells and
 * compares real coordinates.
 */
#include "cutting/node_grid.h"

#include <cmath>
#include <limits>

#include "cutting/outline_geometry.h"

namespace {
constexpr double kCellWidth = 1e-7;
}

std::int64_t NodeGrid::CellOf(double coordinate) {
    // Far beyond any model, and for non-finite input, every point shares a
    // cell; the comparison below still decides.
    const double cell = std::floor(coordinate / kCellWidth);
    constexpr double limit = 4e18;
    // The negated test also catches NaN, for which each comparison is false. The limit leaves room
    // in 64 bits for the neighbour steps of one.
    if (!(cell > -limit)) return static_cast<std::int64_t>(-limit);
    if (!(cell < limit)) return static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(cell);
}

std::uint64_t NodeGrid::KeyOf(std::int64_t i, std::int64_t j) {
    const auto ui = static_cast<std::uint64_t>(i);
    const auto uj = static_cast<std::uint64_t>(j);
    // Unsigned arithmetic wraps without harm. Two cells may share a key, which only adds
    // candidates for SamePoint2D to reject.
    return ui * 0x9E3779B97F4A7C15ULL ^ (uj + 0x7F4A7C159E3779B9ULL + (ui << 6) + (ui >> 2));
}

void NodeGrid::Insert(const MPoint3& point, int index) {
    if (index >= static_cast<int>(m_points.size())) m_points.resize(static_cast<std::size_t>(index) + 1);
    m_points[static_cast<std::size_t>(index)] = point;
    m_cells[KeyOf(CellOf(point.x), CellOf(point.y))].push_back(index);
}

int NodeGrid::FindFirstEqual(const MPoint3& point) const {
    const std::int64_t ci = CellOf(point.x), cj = CellOf(point.y);
    int best = -1;
    // Equal points can straddle a cell border: 0.99e-7 falls in cell 0 and 1.01e-7 in cell 1.
    for (std::int64_t di = -1; di <= 1; ++di) {
        for (std::int64_t dj = -1; dj <= 1; ++dj) {
            const auto found = m_cells.find(KeyOf(ci + di, cj + dj));
            if (found == m_cells.end()) continue;
            for (int index : found->second) {
                if ((best == -1 || index < best) && SamePoint2D(m_points[static_cast<std::size_t>(index)], point))
                    best = index;
            }
        }
    }
    return best;
}
