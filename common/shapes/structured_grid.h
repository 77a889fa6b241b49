#pragma once
// The structured grid that fills a rectangle or box outline: cells per axis
// from one element edge length, the node and element numbering, and the
// grid lines of its preview. Counts are 64-bit: a tiny edge length asks for
// more cells than any table holds, which the caller refuses before building.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/geometry_hpoint.h"

namespace structured_grid {

// A quotient this close above a whole number counts as that number.
inline constexpr float kCellCountSlack = 1e-5f;
// Above this many preview lines the preview stays empty.
inline constexpr std::int64_t kMaxPreviewLines = 10'000;

// Cells of at most `edge` along a side of length `side`: the smallest whole
// number not below side / edge, within the slack. Both lengths positive.
std::int64_t CellCount(float side, float edge);

// The edit's text as an edge length by the number-entry rule; a text that
// is no positive number reads 0, which makes no grid.
float ParseEdgeLength(const std::string& text);

struct Grid {
    HPoint origin{0, 0, 0};       // lowest corner
    float extent[3] = {0, 0, 0};  // W, H (2D) or W, D, H (3D)
    std::int64_t cells[3] = {0, 0, 0};
    float step[3] = {0, 0, 0};
    bool solid = false;  // hexahedra over three axes, else quadrilaterals in x-y

    std::int64_t NodeCount() const;
    std::int64_t ElementCount() const;
    // Node (i, j, k) at origin + (i dx, j dy, k dz), ids from 1 with x fastest.
    HPoint NodeAt(std::int64_t i, std::int64_t j, std::int64_t k) const;
    std::int64_t NodeId(std::int64_t i, std::int64_t j, std::int64_t k) const;
    // Node ids of the element in cell (i, j, k): counter-clockwise from +z,
    // the bottom face first for a hexahedron.
    std::vector<std::int64_t> ElementNodes(std::int64_t i, std::int64_t j, std::int64_t k) const;
    // Number of lines the preview draws.
    std::int64_t PreviewLineCount() const;
    std::vector<std::pair<HPoint, HPoint>> PreviewLines() const;
};

// The grid of the rectangle p0 (lower left) .. p2 (upper right), or nothing
// unless 0 < edge < min(W, H) and there are at least two cells across x.
std::optional<Grid> RectangleGrid(const std::array<HPoint, 4>& polygon, float edge);
// The grid of the box between corners a and b (in any order), or nothing
// unless 0 < edge < min(W, D, H) and there are at least two cells across x.
std::optional<Grid> BoxGrid(HPoint a, HPoint b, float edge);
// The eight corners: the bottom face counter-clockwise from the lowest
// corner, then the top face likewise.
std::array<HPoint, 8> GetBoxCorners(HPoint a, HPoint b);

}  // namespace structured_grid
