#pragma once
// Helpers that build common shapes from the calls of kit.h.
#include <string_view>

#include "platform/scene/types.h"

namespace plat::scene {

// An axis-aligned box between two corners as a shell of 8 points and 6
// outward-facing quadrilaterals, in the open segment.
Key InsertBox(const Point& corner, const Point& oppositeCorner);

// The rectangle (x0, y0)-(x1, y1) at height z in the segment of the path: a
// polygon when `fill`, else a closed polyline of 5 points.
Key InsertRectangle(std::string_view segment, double x0, double y0, double x1, double y1, double z, bool fill);

}  // namespace plat::scene
