/*
 * Decides from corner coordinates alone whether a triangle or quadrilateral lies wholly inside or
 * wholly away from a rectangle, circle or horseshoe. Each test reads the corners through
 * ReadPlainCorners, builds their bounding box and compares it, or the corners, with the outline.
 * Whatever cannot be read or comes too near the outline is Unknown, so a definite answer must be
 * given only where no contact is possible.
 */
#include "cutting/quick_standing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cutting/horseshoe_outline.h"
#include "cutting/outline_geometry.h"
#include "files/file_object.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"

namespace {

// The corners of a triangle or quadrilateral whose node ids are distinct
// and whose nodes all exist; false otherwise.
bool ReadPlainCorners(const CElement& element, std::array<MPoint3, 4>& corners, int& count) {
    // On false, count and some corners may already be filled, so callers must not use them.
    const std::vector<int>& ids = element.GetOrigCellIds();
    count = static_cast<int>(ids.size());
    if (count != 3 && count != 4) return false;
    const CFileObject* owner = element.getOwerFile();
    const CCellTable* cells = owner ? owner->GetCellTable() : nullptr;
    if (cells == nullptr) return false;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < i; ++j)
            if (ids[static_cast<std::size_t>(i)] == ids[static_cast<std::size_t>(j)]) return false;
        const CCell* cell = cells->GetCellById(ids[static_cast<std::size_t>(i)]);
        if (cell == nullptr) return false;
        // Two coordinates are enough; z is set to zero because the tests work in the plane.
        const std::span<const double> values = cell->GetCellDatas();
        if (values.size() < 2) return false;
        corners[static_cast<std::size_t>(i)] = MPoint3(values[0], values[1], 0.0);
    }
    return true;
}

}  // namespace

QuickStanding QuickStandingByRectangle(const CElement& element, const MPoint3& c1, const MPoint3& c2) {
    std::array<MPoint3, 4> corners;
    int count = 0;
    if (!ReadPlainCorners(element, corners, count)) return QuickStanding::Unknown;
    const double t = kSamePointTolerance;
    const double x0 = std::min(c1.x, c2.x), x1 = std::max(c1.x, c2.x);
    const double y0 = std::min(c1.y, c2.y), y1 = std::max(c1.y, c2.y);
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, corners[static_cast<std::size_t>(i)].x);
        maxX = std::max(maxX, corners[static_cast<std::size_t>(i)].x);
        minY = std::min(minY, corners[static_cast<std::size_t>(i)].y);
        maxY = std::max(maxY, corners[static_cast<std::size_t>(i)].y);
    }
    // Boxes apart by more than the tolerance: nothing of the rectangle
    // touches the element.
    if (maxX <= x0 - t || minX >= x1 + t || maxY <= y0 - t || minY >= y1 + t) return QuickStanding::Outside;
    // Both boxes are parallel to the axes, so the element's box lies inside exactly when all its
    // corners do. With a rectangle from 0 to 10, an element spanning 2 to 5 is Inside and one
    // spanning 9 to 11 is Unknown.
    if (minX >= x0 + t && maxX <= x1 - t && minY >= y0 + t && maxY <= y1 - t) return QuickStanding::Inside;
    return QuickStanding::Unknown;
}

QuickStanding QuickStandingByCircle(const CElement& element, const MPoint3& centre, double radius) {
    std::array<MPoint3, 4> corners;
    int count = 0;
    if (!ReadPlainCorners(element, corners, count)) return QuickStanding::Unknown;
    const double t = kSamePointTolerance;
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    bool allInside = true;
    for (int i = 0; i < count; ++i) {
        const MPoint3& p = corners[static_cast<std::size_t>(i)];
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        // The height of the centre counts as it does in CircleOutline::Side, so both judge a
        // corner by the same distance.
        const double d = std::sqrt((p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y) + centre.z * centre.z);
        allInside = allInside && d < radius - t;
    }
    // The convex disc holds every edge of corners clearly inside it.
    if (allInside) return QuickStanding::Inside;
    // Gap between the centre and the box along x, zero when the centre is within its span. For a
    // box from 3 to 5 and a centre at 1 it is max(2, 0, -4) = 2.
    const double dx = std::max({minX - centre.x, 0.0, centre.x - maxX});
    const double dy = std::max({minY - centre.y, 0.0, centre.y - maxY});
    // The element lies in its box, so if the box's nearest point is beyond the circle, so is the
    // element. A box that reaches the circle proves nothing, as the element may still miss it.
    if (std::sqrt(dx * dx + dy * dy + centre.z * centre.z) > radius + t) return QuickStanding::Outside;
    return QuickStanding::Unknown;
}

QuickStanding QuickStandingByHorseshoe(const CElement& element, const HorseshoeOutline& outline) {
    std::array<MPoint3, 4> corners;
    int count = 0;
    if (!ReadPlainCorners(element, corners, count)) return QuickStanding::Unknown;
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    // Starting false for an outline that is not convex rules out Inside, since an edge between two
    // inner corners could leave the region. Outside can still be answered.
    bool allInside = outline.IsConvex();
    for (int i = 0; i < count; ++i) {
        const MPoint3& p = corners[static_cast<std::size_t>(i)];
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (outline.ClearOfBox(minX, minY, maxX, maxY)) return QuickStanding::Outside;
    // A convex region holds every edge of corners strictly inside it.
    for (int i = 0; i < count && allInside; ++i) allInside = outline.Side(corners[static_cast<std::size_t>(i)]) < 0;
    return allInside ? QuickStanding::Inside : QuickStanding::Unknown;
}
