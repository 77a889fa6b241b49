/*
 * Divides a rectangle or an upright box into equal cells close to a wished edge length, and
 * numbers the nodes and elements. RectangleGrid and BoxGrid check the input and fill a Grid with
 * origin, extents, cell counts and steps; the Grid's methods work from those alone. Counts are
 * capped or saturated, so a tiny edge gives a huge count that a caller can compare with a limit.
 */
#include "shapes/structured_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/number_entry.h"

namespace structured_grid {

namespace {

constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
// Far above any table, still safe to add one to and multiply by saturation.
constexpr float kCountCap = 1e15f;

// Expects factors of 0 or more. Dividing first finds the overflow before it happens: 3e9 * 3e9
// still fits, 4e9 * 4e9 gives kHuge.
std::int64_t SaturatingProduct(std::initializer_list<std::int64_t> factors) {
    std::int64_t product = 1;
    for (std::int64_t factor : factors) {
        if (factor != 0 && product > kHuge / factor) return kHuge;
        product *= factor;
    }
    return product;
}

HPoint Moved(HPoint p, int axis, float by) {
    float* coordinates[3] = {&p.x, &p.y, &p.z};
    *coordinates[axis] += by;
    return p;
}

}  // namespace

// Rounds up, so cells are no longer than the edge beyond the slack: 10 by 3 is 3.33 and gives 4. A
// quotient less than kCellCountSlack above a whole number counts as that number, so a rounding
// error adds no extra cell.
std::int64_t CellCount(float side, float edge) {
    const float q = side / edge;
    // Written as a negation so that NaN is caught with infinity and huge values, before a cast
    // that would be undefined for them.
    if (!(q < kCountCap)) return static_cast<std::int64_t>(kCountCap);
    const auto t = static_cast<std::int64_t>(q);
    if (std::fabs(q - static_cast<float>(t)) < kCellCountSlack) return t;
    return static_cast<std::int64_t>(q + 1);
}

// Text that is no positive number becomes 0, which both grid builders refuse.
float ParseEdgeLength(const std::string& text) {
    return static_cast<float>(plat::ui::ParseNumberEntry(text, plat::ui::NumberRange::Positive()).value_or(0.0));
}

std::int64_t Grid::NodeCount() const {
    // A flat grid has one layer of nodes: 4 by 3 cells have 5 * 4 = 20 nodes.
    return SaturatingProduct({cells[0] + 1, cells[1] + 1, solid ? cells[2] + 1 : 1});
}

std::int64_t Grid::ElementCount() const { return SaturatingProduct({cells[0], cells[1], solid ? cells[2] : 1}); }

// Multiplies from the origin instead of adding step to step, so rounding errors do not pile up.
HPoint Grid::NodeAt(std::int64_t i, std::int64_t j, std::int64_t k) const {
    return {origin.x + static_cast<float>(i) * step[0], origin.y + static_cast<float>(j) * step[1],
            solid ? origin.z + static_cast<float>(k) * step[2] : origin.z};
}

// Ids start at 1 and run along x, then y, then z. With 4 by 3 cells, node (1, 2, 0) is 2 * 5 + 1 +
// 1 = 12, and the one above it 32.
std::int64_t Grid::NodeId(std::int64_t i, std::int64_t j, std::int64_t k) const {
    return k * (cells[0] + 1) * (cells[1] + 1) + j * (cells[0] + 1) + i + 1;
}

// Goes round the lower face, then repeats it one node layer up. With 4 by 3 cells the first solid
// element is 1, 2, 7, 6, 21, 22, 27, 26.
std::vector<std::int64_t> Grid::ElementNodes(std::int64_t i, std::int64_t j, std::int64_t k) const {
    std::vector<std::int64_t> nodes = {NodeId(i, j, k), NodeId(i + 1, j, k), NodeId(i + 1, j + 1, k),
                                       NodeId(i, j + 1, k)};
    if (solid) {
        for (std::size_t n = 0; n < 4; ++n) nodes.push_back(nodes[n] + (cells[0] + 1) * (cells[1] + 1));
    }
    return nodes;
}

std::int64_t Grid::PreviewLineCount() const {
    // Counts are capped far below the int64 range, so these sums cannot overflow.
    if (!solid) return cells[0] + cells[1] + 2;
    // Six families of line pairs, two per axis, each with one step more than the axis has cells:
    // 4, 3 and 2 cells give 4 * 12 = 48 lines.
    return 4 * (cells[0] + cells[1] + cells[2] + 3);
}

std::vector<std::pair<HPoint, HPoint>> Grid::PreviewLines() const {
    std::vector<std::pair<HPoint, HPoint>> lines;
    // Too many lines give an empty preview; testing first also keeps the reserve below small.
    if (PreviewLineCount() > kMaxPreviewLines) return lines;
    lines.reserve(static_cast<std::size_t>(PreviewLineCount()));
    // A pair of lines repeated at every grid step along the axis.
    const auto family = [&](int axis, HPoint a1, HPoint b1, HPoint a2, HPoint b2) {
        // Includes the last step, which draws the far border.
        for (std::int64_t t = 0; t <= cells[axis]; ++t) {
            const float by = static_cast<float>(t) * step[axis];
            lines.emplace_back(Moved(a1, axis, by), Moved(b1, axis, by));
            if (solid) lines.emplace_back(Moved(a2, axis, by), Moved(b2, axis, by));
        }
    };
    if (!solid) {
        const HPoint p0 = origin, p1 = Moved(origin, 0, extent[0]), p3 = Moved(origin, 1, extent[1]);
        family(0, p0, p3, {}, {});
        family(1, p0, p1, {}, {});
        return lines;
    }
    const std::array<HPoint, 8> c =
        GetBoxCorners(origin, {origin.x + extent[0], origin.y + extent[1], origin.z + extent[2]});
    // Two calls cover one pair of opposite faces, first those across y, then x, then z. Each
    // starting line lies on the low side of the axis it is moved along.
    family(0, c[0], c[4], c[3], c[7]);
    family(2, c[0], c[1], c[3], c[2]);
    family(1, c[1], c[5], c[0], c[4]);
    family(2, c[0], c[3], c[1], c[2]);
    family(1, c[0], c[1], c[4], c[5]);
    family(0, c[7], c[4], c[3], c[0]);
    return lines;
}

// Points 0 and 2 are opposite corners, and point 0 has to be the one with the lowest x and y,
// because the steps are positive.
std::optional<Grid> RectangleGrid(const std::array<HPoint, 4>& polygon, float edge) {
    Grid grid;
    grid.origin = polygon[0];
    grid.extent[0] = std::fabs(polygon[2].x - polygon[0].x);
    grid.extent[1] = std::fabs(polygon[2].y - polygon[0].y);
    // The edge must be shorter than the shortest side; the negated test also refuses NaN.
    if (!(edge > 0 && edge < std::min(grid.extent[0], grid.extent[1]))) return std::nullopt;
    for (int axis = 0; axis < 2; ++axis) {
        grid.cells[axis] = CellCount(grid.extent[axis], edge);
        // Fits the cells to the side exactly: side 10 with edge 3 becomes 4 cells of 2.5.
        grid.step[axis] = grid.extent[axis] / static_cast<float>(grid.cells[axis]);
    }
    // An edge only just shorter than the side can still round to a single cell.
    if (grid.cells[0] < 2) return std::nullopt;
    return grid;
}

// The corners may come in any order, since the origin is taken from the sorted box.
std::optional<Grid> BoxGrid(HPoint a, HPoint b, float edge) {
    Grid grid;
    grid.solid = true;
    grid.origin = GetBoxCorners(a, b)[0];
    grid.extent[0] = std::fabs(b.x - a.x);
    grid.extent[1] = std::fabs(b.y - a.y);
    grid.extent[2] = std::fabs(b.z - a.z);
    if (!(edge > 0 && edge < std::min({grid.extent[0], grid.extent[1], grid.extent[2]}))) return std::nullopt;
    for (int axis = 0; axis < 3; ++axis) {
        grid.cells[axis] = CellCount(grid.extent[axis], edge);
        grid.step[axis] = grid.extent[axis] / static_cast<float>(grid.cells[axis]);
    }
    if (grid.cells[0] < 2) return std::nullopt;
    return grid;
}

// Corners 0 to 3 go round the low z face and 4 to 7 lie above them in the same order; PreviewLines
// relies on these positions.
std::array<HPoint, 8> GetBoxCorners(HPoint a, HPoint b) {
    const HPoint lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    const HPoint hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    return {HPoint{lo.x, lo.y, lo.z}, HPoint{hi.x, lo.y, lo.z}, HPoint{hi.x, hi.y, lo.z}, HPoint{lo.x, hi.y, lo.z},
            HPoint{lo.x, lo.y, hi.z}, HPoint{hi.x, lo.y, hi.z}, HPoint{hi.x, hi.y, hi.z}, HPoint{lo.x, hi.y, hi.z}};
}

}  // namespace structured_grid
