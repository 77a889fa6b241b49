// Points on lines and planes, and crossings of lines, segments and planes.
#include <cmath>

#include "foundation/geometry.h"
#include "foundation/geometry_detail.h"

using namespace geometry_detail;

bool IsPointOnLine(const double p[3], const double a[3], const double b[3]) {
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    // k is the axis along which the line extends most, which keeps the division for t well
    // conditioned. For a = (0,0,0), b = (4,2,0) and p = (2,1,0), k = 0 and t = 0.5, and the point
    // at t matches p on all axes. t is not limited to 0..1, so points beyond a or b also count as
    // on the line.
    int k = 0;
    for (int axis = 1; axis < 3; ++axis) {
        if (std::fabs(d[axis]) > std::fabs(d[k])) k = axis;
    }
    // With a = b the parameter is not finite and no axis passes the test.
    const double t = (p[k] - a[k]) / d[k];
    for (int axis = 0; axis < 3; ++axis) {
        // The negated comparison is deliberate in effect: a NaN fails "< 1e-5" and so returns
        // false, whereas "> = 1e-5" would let it through.
        if (!(std::fabs(p[axis] - (a[axis] + t * d[axis])) < 1e-5)) return false;
    }
    return true;
}

bool IsPointOnLine(MPoint3 p, MPoint3 a, MPoint3 b) {
    double pp[3], aa[3], bb[3];
    Store(p, pp);
    Store(a, aa);
    Store(b, bb);
    return IsPointOnLine(pp, aa, bb);
}

bool ArePointsOnOneLine(const std::vector<MPoint3>& points) {
    if (points.size() < 3) return true;
    // The line runs from the first point to the one farthest from it.
    const MPoint3 origin = points.front();
    MPoint3 direction;
    double reach = 0.0;
    for (const MPoint3& p : points) {
        const double distance = (p - origin).length();
        if (distance > reach) {
            reach = distance;
            direction = p - origin;
        }
    }
    // |(p - origin) x direction| is the distance from the line times |direction| = reach.
    for (const MPoint3& p : points) {
        // Both sides carry a factor of reach, so a point may stray by 1e-9 of the reach: with a
        // reach of 1000, by 1e-6.
        if ((p - origin).cross(direction).length() > 1e-9 * reach * reach) return false;
    }
    return true;
}

int IsPointOnLineSegment(MPoint3 p, MPoint3 a, MPoint3 b) {
    // The ends are settled first because the vector from p to a coinciding end has no direction to
    // normalise.
    if (p.equal(a) || p.equal(b)) return 1;
    MPoint3 toA = a - p, toB = b - p;
    toA.normalize();
    toB.normalize();
    // Seen from a point between the ends, a and b lie in opposite directions and the dot product
    // is -1; beyond an end it is +1. The limit allows the two directions to be about 1.4e-4
    // radians short of opposite.
    return toA.dot(toB) + 1 < 1e-8 ? 1 : 0;
}

bool IsPointOnFace(const double p[3], const double n[3], const double q[3], double tolerance) {
    return IsPointOnFace(Point(p), Point(n), Point(q), tolerance);
}

bool IsPointOnFace(MPoint3 p, MPoint3 n, MPoint3 q, double tolerance) {
    // n is not normalised, so the tolerance applies to the distance times the length of n: with n
    // = (0,0,2), a point 0.01 off the plane counts as 0.02.
    return std::fabs(n.dot(p) - n.dot(q)) < tolerance;
}

int ComputeTwoLineIntPt_2D(MPoint3 a1, MPoint3 a2, MPoint3 b1, MPoint3 b2, MPoint3& x) {
    const MPoint3 da(a1.x - a2.x, a1.y - a2.y, 0.0), db(b1.x - b2.x, b1.y - b2.y, 0.0);
    // A line whose two points coincide in x and y gives a zero vector, which IsParall treats as
    // parallel to everything, so it ends here too and x stays untouched.
    if (IsParall(da, db)) return 0;
    if (std::fabs(da.x) < 1e-4) {  // first line vertical
        x.x = a1.x;
        x.y = b2.y + (db.y / db.x) * (a1.x - b2.x);
    } else if (std::fabs(db.x) < 1e-4) {  // second line vertical
        x.x = b1.x;
        x.y = a2.y + (da.y / da.x) * (b1.x - a2.x);
    } else {
        // Both lines are written as y = k·x + c and equated. For (0,0)-(2,2) and (0,2)-(2,0), ka =
        // 1, kb = -1 and cb = 2, so x = -2/-2 = 1 and y = 1. Steep lines were taken out above
        // because their slope would divide by almost zero.
        const double ka = da.y / da.x, kb = db.y / db.x;
        const double cb = b2.y - kb * b2.x;
        x.x = (a2.y - ka * a2.x - cb) / (kb - ka);
        x.y = kb * x.x + cb;
    }
    x.z = 0.0;
    return 1;
}

int ComputeTwoXDIntPt_2D(MPoint3 a1, MPoint3 a2, MPoint3 b1, MPoint3 b2, MPoint3& x) {
    // x already holds the crossing of the unbounded lines when the segment test below fails, so a
    // result of 0 does not mean that x is unchanged.
    if (!ComputeTwoLineIntPt_2D(a1, a2, b1, b2, x)) return 0;
    return IsPointOnLineSegment(x, b1, b2) && IsPointOnLineSegment(x, a1, a2) ? 1 : 0;
}

int ComputePoint_Plane(MPoint3 p, MPoint3 v, double a, double b, double c, double d, MPoint3& x) {
    const MPoint3 normal(a, b, c);
    const double along = normal.dot(v);
    if (std::fabs(along) <= 1e-6) return 0;
    // The plane is a·x + b·y + c·z + d = 0, and its normal need not be a unit vector because its
    // length cancels in the quotient. From p = (0,0,5) along v = (0,0,-1) to the plane z = 2 (d =
    // -2), t = -(3)/-1 = 3. A negative t is accepted, so the crossing may lie behind p.
    const double t = RoundToFloat(-(d + normal.dot(p)) / along);
    x = Plus(p, Times(v, t));
    return 1;
}

int IsLineAndFaceInsertPtOnPolyGon(const double p1[3], const double p2[3], const MPoint3* polygon,
                                   int count, double x[3]) {
    if (polygon == nullptr || count <= 2) return 0;
    double v1[3], v2[3], n[3];
    Store(polygon[0] - polygon[1], v1);
    Store(polygon[0] - polygon[2], v2);
    // With unit sides the length of n is the sine of the angle between them, so the 1e-6 test
    // below detects nearly collinear first corners regardless of the polygon's size. Only corners
    // 0, 1 and 2 define the plane.
    Compute_Normalized_Vector(v1);
    Compute_Normalized_Vector(v2);
    ComputeCrossNormalVector(v1, v2, n);
    const MPoint3 normal = Point(n);
    if (std::fabs(n[0]) < 1e-6 && std::fabs(n[1]) < 1e-6 && std::fabs(n[2]) < 1e-6) return 0;
    const MPoint3 start = Point(p1), end = Point(p2);
    if (std::fabs((start - end).dot(normal)) < 1e-4) return 0;  // parallel to the plane

    const double planeConstant = -normal.dot(polygon[0]);
    const double g1 = normal.dot(start) + planeConstant;
    const double g2 = normal.dot(end) + planeConstant;
    // Both ends cannot be on the plane here: g1 - g2 is the product tested above, which is at
    // least 1e-4 in size.
    const bool startOnPlane = std::fabs(g1) < 1e-7, endOnPlane = std::fabs(g2) < 1e-7;

    double meeting[3];
    if (startOnPlane && !endOnPlane) {
        Store(start, meeting);
    } else if (!startOnPlane && endOnPlane) {
        Store(end, meeting);
    } else {
        if ((g1 < 0 && g2 < 0) || (g1 > 0 && g2 > 0)) return 0;  // does not reach the plane
        double planePoint[3], foot1[3], foot2[3];
        Store(polygon[0], planePoint);
        // The call serves for the crossing it stores in meeting; the angle only tells whether
        // there is one to use.
        if (AngleOfLineToFace(p1, p2, n, planePoint, meeting, foot1, foot2) <= 0) return 0;
    }
    if (!IsInsidePolygon(polygon, count, n, meeting)) return 0;
    // x is written only on success, so callers keep their old value when the result is 0.
    for (int axis = 0; axis < 3; ++axis) x[axis] = meeting[axis];
    return 1;
}
