/*
 * Holds the calculations on single geometries: the circle through three points, edits of point
 * lists, and boxes in the geometry's own coordinates. LocalBounds applies one rule per data type.
 * Arcs and cylinders may get a box larger than their shape, while markers, texts and images count
 * only with their position.
 */
#include "platform/scene/geometry.h"

#include <cmath>

#include "platform/scene/maths.h"
#include "text.h"

namespace plat::scene {
namespace {

// Indexed by the value of GeometryType, so the order here must follow that enumeration.
constexpr std::string_view kTypeNames[kGeometryTypeCount] = {
    "line", "polyline", "polygon", "circle", "circular arc", "ellipse", "cylinder",
    "sphere", "marker", "text", "shell", "mesh", "image",
};

Box PointsBox(std::span<const Point> points) {
    Box box;
    for (const Point& p : points) box.Add(p);
    return box;
}

// Box of the circle of radius r about c in the plane with unit normal n.
Box CircleBox(const Point& c, float r, const Vector& n) {
    // A circle reaches r * sqrt(1 - n^2) along an axis, where n is the normal's component on it.
    // Radius 2 with normal (0,0,1) gives 2, 2 and 0. The max keeps a component rounded to just
    // above 1 from producing a NaN.
    const auto extent = [&](float component) { return r * std::sqrt(std::max(0.0f, 1 - component * component)); };
    const Point e{extent(n.x), extent(n.y), extent(n.z)};
    Box box;
    box.Add(c - e);
    box.Add(c + e);
    return box;
}

}  // namespace

std::string_view GeometryTypeName(GeometryType type) { return kTypeNames[static_cast<int>(type)]; }

// Relies on the alternatives of the variant standing in the same order as the GeometryType values.
GeometryType TypeOf(const GeometryData& data) { return static_cast<GeometryType>(data.index()); }

std::optional<CircleData> CircleThrough(const Point& a, const Point& b, const Point& c) {
    const Vector ab = b - a;
    const Vector ac = c - a;
    Vector normal;
    Compute_Cross_Product(ab, ac, normal);
    const double normalLength2 = Compute_Dot_Product(normal, normal);
    // The cross product vanishes when the points coincide or lie on one line. No circle is defined
    // then, and the division below would have a zero divisor.
    if (normalLength2 <= 1e-20) return std::nullopt;
    // Centre = a + (|ac|^2 (n x ab) + |ab|^2 (ac x n)) / (2 |n|^2).
    Vector nxab, acxn;
    Compute_Cross_Product(normal, ab, nxab);
    Compute_Cross_Product(ac, normal, acxn);
    const double ab2 = Compute_Dot_Product(ab, ab);
    const double ac2 = Compute_Dot_Product(ac, ac);
    // For a=(0,0,0), b=(2,0,0), c=(0,2,0): n=(0,0,4), n x ab=(0,8,0), ac x n=(8,0,0), and both
    // squared lengths are 4. That gives (4*8)/(2*16)=1 for x and y, so the centre is (1,1,0).
    const auto f = [&](float p, float q) { return static_cast<float>((ac2 * p + ab2 * q) / (2 * normalLength2)); };
    CircleData circle;
    circle.centre = a + Vector{f(nxab.x, acxn.x), f(nxab.y, acxn.y), f(nxab.z, acxn.z)};
    circle.radius = static_cast<float>(Compute_Vector_Length(a - circle.centre));
    Compute_Normalized_Vector(normal, circle.normal);
    return circle;
}

std::optional<std::string> CanonicalCaps(std::string_view caps) {
    const std::string canonical = text::CanonicalName(caps);
    for (const char* word : {"both", "first", "second", "none"}) {
        if (canonical == word) return std::string(word);
    }
    return std::nullopt;
}

Status EditPointList(std::vector<Point>& points, int offset, int deleteCount, std::span<const Point> inserted) {
    // An offset equal to the size is allowed and appends. The subtraction is reached only once the
    // offset is known to fit, so it cannot wrap below zero.
    if (offset < 0 || deleteCount < 0 || static_cast<std::size_t>(offset) > points.size() ||
        static_cast<std::size_t>(deleteCount) > points.size() - static_cast<std::size_t>(offset)) {
        return Status::Error("points " + std::to_string(offset) + " to " + std::to_string(offset + deleteCount) +
                             " out of 0 to " + std::to_string(points.size()));
    }
    // Offset 1 and deleteCount 2 with X inserted turn A B C D into A X D. `inserted` must not
    // point into the same vector, since erasing shifts its elements.
    points.erase(points.begin() + offset, points.begin() + offset + deleteCount);
    points.insert(points.begin() + offset, inserted.begin(), inserted.end());
    return Status::Ok();
}

Box LocalBounds(const GeometryData& data) {
    struct Visitor {
        Box operator()(const LineData& d) const { return PointsBox(std::array{d.start, d.end}); }
        Box operator()(const PolylineData& d) const { return PointsBox(d.points); }
        Box operator()(const PolygonData& d) const { return PointsBox(d.points); }
        Box operator()(const CircleData& d) const { return CircleBox(d.centre, d.radius, d.normal); }
        Box operator()(const CircularArcData& d) const {
            // The box covers the full circle, not just the arc's part of it. Points on one line
            // have no circle and are boxed directly.
            if (const auto circle = CircleThrough(d.start, d.middle, d.end)) {
                return CircleBox(circle->centre, circle->radius, circle->normal);
            }
            return PointsBox(std::array{d.start, d.middle, d.end});
        }
        Box operator()(const EllipseData& d) const {
            const Vector a = d.major - d.centre;
            const Vector b = d.minor - d.centre;
            // Major and minor are points on the ellipse, so the axes are taken from the centre.
            // The reach along a coordinate is the root of the sum of both squared components: axes
            // (3,0,0) and (0,2,0) give 3, 2 and 0.
            const Point e{std::hypot(a.x, b.x), std::hypot(a.y, b.y), std::hypot(a.z, b.z)};
            return PointsBox(std::array{d.centre - e, d.centre + e});
        }
        Box operator()(const CylinderData& d) const {
            // Boxes a sphere around both ends, which covers the cylinder in whatever direction it
            // points. From x=0 to x=10 with radius 1 the box runs from -1 to 11.
            const Point r{d.radius, d.radius, d.radius};
            return PointsBox(std::array{d.first - r, d.first + r, d.second - r, d.second + r});
        }
        Box operator()(const SphereData& d) const {
            const Point r{d.radius, d.radius, d.radius};
            return PointsBox(std::array{d.centre - r, d.centre + r});
        }
        Box operator()(const MarkerData& d) const { return PointsBox(std::array{d.position}); }
        Box operator()(const TextData& d) const { return PointsBox(std::array{d.position}); }
        Box operator()(const Shell& d) const { return d.Bounds(); }
        Box operator()(const MeshData& d) const { return PointsBox(d.points); }
        Box operator()(const Image& d) const { return PointsBox(std::array{d.Position()}); }
    };
    return std::visit(Visitor{}, data);
}

}  // namespace plat::scene
