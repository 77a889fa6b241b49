#pragma once
// Turning a pen's path into what the coverage mask fills.
#include <span>
#include <vector>

#include "platform/imaging/paint_types.h"

namespace plat::img::detail {

// The dashes of a path (a closed path returns to its first point), each an
// open polyline; the whole path as one piece when `dashes` is empty or has
// no positive length.
std::vector<std::vector<PointF>> SplitIntoDashes(std::span<const PointF> path, bool closed, std::span<const double> dashes);

// The outline pieces of a wide open polyline: a quadrilateral per segment
// (flat ends) and a round join at every inner point.
std::vector<std::vector<PointF>> StrokePieces(std::span<const PointF> polyline, double width);

// An ellipse as a closed polygon with enough corners to look round.
std::vector<PointF> EllipsePolygon(PointF centre, double radiusX, double radiusY);

}  // namespace plat::img::detail
