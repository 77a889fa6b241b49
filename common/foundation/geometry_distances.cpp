// Distances between points, lines and planes.
#include <cmath>

#include "foundation/geometry.h"
#include "foundation/geometry_detail.h"

using namespace geometry_detail;

namespace {

MPoint3 FootOnLine(const MPoint3& p, const MPoint3& a, const MPoint3& b) {
    // u is how far along a -> b the foot lies, as a fraction of the segment, and it is not
    // clamped, so the foot may fall beyond either end. With a = (0,0,0), b = (2,0,0) and p =
    // (3,4,0), u = 6/4 = 1.5 and the foot is (3,0,0). a and b must differ, because d·d is the
    // divisor.
    const MPoint3 d = b - a;
    const double u = (p - a).dot(d) / d.dot(d);
    return Plus(a, Times(d, u));
}

}  // namespace

double DistanceOfPointToPoint(const double a[3], const double b[3]) {
    return DistanceOfPointToPoint(Point(a), Point(b));
}

double DistanceOfPointToPoint(MPoint3 a, MPoint3 b) { return (a - b).length(); }

double ComPuteTwoPointDistance(MPoint3 a, MPoint3 b) { return (a - b).length(); }

double DistanceOfPointToLine(const double p[3], const double a[3], const double b[3], double foot[3]) {
    MPoint3 result;
    const double distance = DistanceOfPointToLine(Point(p), Point(a), Point(b), result);
    Store(result, foot);
    return distance;
}

double DistanceOfPointToLine(MPoint3 p, MPoint3 a, MPoint3 b, MPoint3& foot) {
    foot = FootOnLine(p, a, b);
    return DistanceOfPointToPoint(p, foot);
}

double MinDistanceOfLineToLine(const double p1[3], const double p2[3], const double q1[3],
                               const double q2[3]) {
    // The cross product is square to both lines, so the plane through q1 with this normal contains
    // the second line and runs parallel to the first. The distance of p1 from that plane is
    // therefore the gap between the lines. They must not be parallel, or the normal has no length
    // to divide by.
    const MPoint3 n = (Point(p2) - Point(p1)).cross(Point(q2) - Point(q1));
    double normal[3], foot[3];
    Store(n, normal);
    return DistanceOfPointToFace(p1, normal, q1, foot);
}

double DistanceOfPointToFace(const double p[3], const double n[3], const double q[3], double foot[3]) {
    const MPoint3 normal = Point(n);
    double offset = 0.0;
    Store(ProjectOntoPlane(Point(p), normal, Point(q), offset), foot);
    // The offset still carries the length of n, which need not be a unit vector. With n = (0,0,2)
    // and p three above the plane, the offset is 6 and 6/2 gives 3.
    return std::fabs(offset) / normal.length();
}

double DistanceOfPointToFace(MPoint3 p, MPoint3 n, MPoint3 q, MPoint3& foot) {
    double offset = 0.0;
    // Only the foot is rounded to single precision; the distance comes from the unrounded offset.
    foot = RoundToFloat(ProjectOntoPlane(p, n, q, offset));
    return std::fabs(offset) / n.length();
}

// The second point of the first line is ignored: the result is the distance of p1 from the other
// line, which holds for the whole line only when the two are parallel.
double DistanceOfLines(const double p1[3], const double[3], const double q1[3], const double q2[3],
                       double foot[3]) {
    return DistanceOfPointToLine(p1, q1, q2, foot);
}

double DistanceOfLineToFace(const double p1[3], const double[3], const double n[3], const double q[3]) {
    double foot[3];
    return DistanceOfPointToFace(p1, n, q, foot);
}

double DistanceOfFaces(const double n1[3], const double q1[3], const double n2[3], const double q2[3]) {
    // k becomes the axis where n1 is largest, so the sign comparison below does not hang on a
    // component near zero. For parallel planes n2 is largest there too. With n1 = (0,0,1) through
    // z = 2 and n2 = (0,0,-2) through z = 5, d1 = -2 and d2 = 5; the signs differ, so |d1 + d2| =
    // 3.
    int k = 0;
    for (int axis = 1; axis < 3; ++axis) {
        if (std::fabs(n1[axis]) > std::fabs(n1[k])) k = axis;
    }
    const MPoint3 normal1 = Point(n1), normal2 = Point(n2);
    const double d1 = -normal1.dot(Point(q1)) / normal1.length();
    const double d2 = -normal2.dot(Point(q2)) / normal2.length();
    // Normals pointing opposite ways give plane constants of opposite sense.
    return sign(n1[k]) == sign(n2[k]) ? std::fabs(d1 - d2) : std::fabs(d1 + d2);
}

int sign(double x) {
    if (x > 0) return 1;
    if (x < 0) return -1;
    return 0;
}
