/*
 * Turns corner coordinates into kit geometry: a box becomes a shell of eight points, and a
 * rectangle becomes a polygon or polyline inside a segment opened and closed around it.
 */
#include "platform/scene/utility.h"

#include <algorithm>

#include "platform/scene/kit.h"

namespace plat::scene {

Key InsertBox(const Point& corner, const Point& oppositeCorner) {
    // The two corners may come in any order. Sorting them per axis keeps the winding of the faces
    // below correct.
    const Point lo{std::min(corner.x, oppositeCorner.x), std::min(corner.y, oppositeCorner.y),
                   std::min(corner.z, oppositeCorner.z)};
    const Point hi{std::max(corner.x, oppositeCorner.x), std::max(corner.y, oppositeCorner.y),
                   std::max(corner.z, oppositeCorner.z)};
    const Point points[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                             {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    // Each face counter-clockwise seen from outside.
    const int faces[30] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4, 4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
    return Insert_Shell(8, points, 30, faces);
}

Key InsertRectangle(std::string_view segment, double x0, double y0, double x1, double y1, double z, bool fill) {
    // Leaves before Close_Segment, which must pair with a successful open.
    if (Open_Segment(segment) == kNoKey) return kNoKey;
    const float fz = static_cast<float>(z);
    // The fifth corner repeats the first to close the polyline; the polygon is given just four.
    const Point corners[5] = {{static_cast<float>(x0), static_cast<float>(y0), fz},
                              {static_cast<float>(x1), static_cast<float>(y0), fz},
                              {static_cast<float>(x1), static_cast<float>(y1), fz},
                              {static_cast<float>(x0), static_cast<float>(y1), fz},
                              {static_cast<float>(x0), static_cast<float>(y0), fz}};
    const Key key = fill ? Insert_Polygon(4, corners) : Insert_Polyline(5, corners);
    Close_Segment();
    return key;
}

}  // namespace plat::scene
