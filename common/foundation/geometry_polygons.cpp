// Point-in-polygon and point-on-edge tests for convex polygons.
#include <cmath>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/geometry_detail.h"

using namespace geometry_detail;

namespace {

enum class EdgeRelation { Left, Right, OnEdge, AtCorner };

// Where q lies relative to the edge a -> b of a polygon flattened to z = 0.
// A point in line with the edge is on it when it is no farther from either
// end than the edge is long (distances compared in single precision, q's own
// z included), at a corner when it is within 1e-13 of an end, else "left".
EdgeRelation RelateToEdge(const MPoint3& a, const MPoint3& b, const MPoint3& q,
                          double collinearTolerance) {
    const double c = (q.y - a.y) * (b.x - a.x) - (q.x - a.x) * (b.y - a.y);
    if (std::fabs(c) <= collinearTolerance) {
        const float toA = static_cast<float>(ComPuteTwoPointDistance(q, a));
        const float toB = static_cast<float>(ComPuteTwoPointDistance(q, b));
        const float edge = static_cast<float>(ComPuteTwoPointDistance(a, b));
        if (toA <= edge && toB <= edge) return EdgeRelation::OnEdge;
        if (toA <= 1e-13 || toB <= 1e-13) return EdgeRelation::AtCorner;
        return EdgeRelation::Left;
    }
    return c < -1e-12 ? EdgeRelation::Right : EdgeRelation::Left;
}

enum class Location { Outside, Inside, OnEdge, AtCorner };

// Walks the edges in order (the last closing to corner 0). Stops at the
// first edge that q lies on or at a corner of, or whose side differs from
// that of the first edge.
Location Locate(const std::vector<MPoint3>& corners, const MPoint3& q, double collinearTolerance) {
    const std::size_t count = corners.size();
    EdgeRelation firstSide = EdgeRelation::Left;
    for (std::size_t i = 0; i < count; ++i) {
        const EdgeRelation relation =
            RelateToEdge(corners[i], corners[(i + 1) % count], q, collinearTolerance);
        if (relation == EdgeRelation::OnEdge) return Location::OnEdge;
        if (relation == EdgeRelation::AtCorner) return Location::AtCorner;
        if (i == 0) {
            firstSide = relation;
        } else if (relation != firstSide) {
            return Location::Outside;
        }
    }
    return Location::Inside;
}

std::vector<MPoint3> FlattenXY(const MPoint3* polygon, int count) {
    std::vector<MPoint3> corners;
    corners.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) corners.emplace_back(polygon[i].x, polygon[i].y, 0.0);
    return corners;
}

bool IsPolygon(const MPoint3* polygon, int count) { return polygon != nullptr && count > 2; }

}  // namespace

int IsVectorPoint(const MPoint3* polygon, int count, const double q[3], int& index) {
    if (polygon == nullptr) return 0;
    for (int i = 0; i < count; ++i) {
        if (std::fabs(polygon[i].x - q[0]) < 1e-7 && std::fabs(polygon[i].y - q[1]) < 1e-7 &&
            std::fabs(polygon[i].z - q[2]) < 1e-7) {
            index = i;
            return 1;
        }
    }
    return 0;
}

int IsOnPolygonEdges_2D(const MPoint3* polygon, int count, const double q[3], int& i, int& j) {
    if (!IsPolygon(polygon, count)) return 0;
    const std::vector<MPoint3> corners = FlattenXY(polygon, count);
    const MPoint3 point = Point(q);
    for (int edge = 0; edge < count; ++edge) {
        i = edge;
        j = edge + 1 < count ? edge + 1 : 0;
        const EdgeRelation relation = RelateToEdge(corners[i], corners[j], point, 1e-10);
        if (relation == EdgeRelation::OnEdge || relation == EdgeRelation::AtCorner) return 1;
    }
    return 0;
}

int IsInsidePolygon_2D(const MPoint3* polygon, int count, const double q[3], bool& onEdge) {
    if (!IsPolygon(polygon, count)) return 0;
    int corner = 0;
    if (IsVectorPoint(polygon, count, q, corner)) {
        onEdge = true;
        return 1;
    }
    switch (Locate(FlattenXY(polygon, count), Point(q), 1e-7)) {
        case Location::OnEdge:
            onEdge = true;
            return 1;
        case Location::AtCorner:
        case Location::Inside:
            return 1;
        case Location::Outside:
            break;
    }
    return 0;
}

int IsInsidePolygon(const MPoint3* polygon, int count, const double n[3], const double q[3]) {
    if (!IsPolygon(polygon, count)) return 0;
    // Reduce to the coordinate plane the normal picks; q keeps its z only
    // when the polygon already lies across the x-y plane.
    const double zAxis[3] = {0, 0, 1}, yAxis[3] = {0, 1, 0}, xAxis[3] = {1, 0, 0};
    std::vector<MPoint3> corners;
    MPoint3 point = Point(q);
    auto flatten = [&](auto toPlane) {
        for (int i = 0; i < count; ++i) corners.push_back(toPlane(polygon[i]));
        point = toPlane(point);
    };
    if (IsParall(n, zAxis)) {
        corners = FlattenXY(polygon, count);
    } else if (IsParall(n, yAxis)) {
        flatten([](const MPoint3& p) { return MPoint3(p.x, p.z, 0.0); });
    } else if (IsParall(n, xAxis)) {
        flatten([](const MPoint3& p) { return MPoint3(p.y, p.z, 0.0); });
    } else if (std::fabs(n[2]) >= std::fabs(n[0]) && std::fabs(n[2]) >= std::fabs(n[1])) {
        corners = FlattenXY(polygon, count);
    } else if (std::fabs(n[1]) >= std::fabs(n[0])) {
        // A steep plane is judged on the coordinate plane it leans least
        // against; on x-y a wall would shrink to a line.
        flatten([](const MPoint3& p) { return MPoint3(p.x, p.z, 0.0); });
    } else {
        flatten([](const MPoint3& p) { return MPoint3(p.y, p.z, 0.0); });
    }
    return Locate(corners, point, 1e-10) == Location::Outside ? 0 : 1;
}
