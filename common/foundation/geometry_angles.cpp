// Angles between points, lines, planes and vectors.
#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"
#include "foundation/geometry_detail.h"

using namespace geometry_detail;

namespace {

// Measures angles as the arc cosine of a normalised dot product, and finds where lines cross along
// the way. The array and MPoint3 overloads are thin wrappers that convert their arguments and
// choose the rounding. Line-to-plane angles first project the line onto the plane, then go through
// the same line-to-line routine as the rest. Results are in degrees except in the last two
// functions, which return radians and test for short vectors before dividing by their lengths.
double CosineOf(const MPoint3& u, const MPoint3& v) { return u.dot(v) / (u.length() * v.length()); }

double DegreesBetween(const MPoint3& u, const MPoint3& v) { return ToDegrees(std::acos(CosineOf(u, v))); }

// u of p1 + u·(p1 - p2) on the line through q1, q2, solved in the plane of
// the two axes; false when the determinant is below 1e-12.
bool SolveCrossing(const MPoint3& e, const MPoint3& g, const MPoint3& w, int i, int j, double& u) {
    const double determinant = Coord(e, i) * Coord(g, j) - Coord(e, j) * Coord(g, i);
    // The determinant scales with the lengths of both lines, so the limit is not a pure angle
    // test. u is left untouched on failure.
    if (std::fabs(determinant) < 1e-12) return false;
    // Cramer's rule for u·e - v·g = w. With p1 = (0,0,0), p2 = (1,0,0), q1 = (2,-1,0) and q2 =
    // (2,1,0) the determinant is 2 and u = -2, which puts the crossing at (2,0,0).
    u = (Coord(w, i) * Coord(g, j) - Coord(w, j) * Coord(g, i)) / determinant;
    return true;
}

}  // namespace

namespace geometry_detail {

double AngleAndCrossing(const MPoint3& p1, const MPoint3& p2, const MPoint3& q1, const MPoint3& q2,
                        MPoint3& x) {
    const MPoint3 e = p1 - p2, g = q1 - q2, w = q1 - p1;
    double u = 0.0;
    // The first plane with a usable determinant wins. For skew lines the result lies on the first
    // line and agrees with the second only on the two axes used.
    if (!SolveCrossing(e, g, w, 0, 1, u) && !SolveCrossing(e, g, w, 0, 2, u) &&
        !SolveCrossing(e, g, w, 1, 2, u)) {
        u = 0.0;  // parallel: the crossing degenerates to p1
    }
    x = Plus(p1, Times(e, u));
    // Directions run from first to second point, so swapping p1 and p2 turns 30 degrees into 150.
    return DegreesBetween(p2 - p1, q2 - q1);
}

double LineToFaceAngle(const MPoint3& p1, const MPoint3& p2, const MPoint3& n, const MPoint3& q,
                       MPoint3& x, MPoint3& f1, MPoint3& f2, Precision precision) {
    const bool single = precision == Precision::Single;
    auto project = [&](const MPoint3& p) {
        double offset = 0.0;
        const MPoint3 foot = ProjectOntoPlane(p, n, q, offset);
        // Both rounding modes round the feet here, before the angle is taken, so the angle
        // reflects the rounding too.
        return precision == Precision::Double ? foot : RoundToFloat(foot);
    };
    auto coincide = [&](double a, double b) {
        const double difference = single ? double(float(a) - float(b)) : a - b;
        return std::fabs(difference) < 1e-6;
    };
    f1 = project(p1);
    f2 = project(p2);
    // Without this branch the projected direction would have no length and the cosine would be
    // 0/0.
    if (coincide(f1.x, f2.x) && coincide(f1.y, f2.y) && coincide(f1.z, f2.z)) {
        // A line perpendicular to the plane projects to a point: project a
        // point beside p2 instead, so the angle comes out as 90.
        const MPoint3 d = p1 - p2;
        if (single) {
            const float dx = float(d.x), dy = float(d.y), dz = float(d.z);
            const float s = static_cast<float>(0.3 * std::sqrt(dx * dx + dy * dy + dz * dz));
            f2 = project({float(p2.x) + s, float(p2.y) + s, float(p2.z) + s});
        } else {
            // For (0,0,5) to (0,0,1) over z = 0, s is 1.2 and f2 becomes (1.2,1.2,0), at right
            // angles to the line.
            const double s = 0.3 * d.length();
            f2 = project(Plus(p2, MPoint3(s, s, s)));
        }
    }
    // The projection lies in the plane, so its crossing with the line is where the line meets the
    // plane; a line parallel to the plane yields p1.
    const double angle = AngleAndCrossing(p1, p2, f1, f2, x);
    if (precision != Precision::Double) x = RoundToFloat(x);
    return angle;
}

}  // namespace geometry_detail

double AngleOfPoints(const double a[3], const double b[3], const double c[3]) {
    const double cosine = CosineOf(Point(a) - Point(b), Point(c) - Point(b));
    // Rounding can push the cosine of collinear points just past 1, where acos returns NaN.
    return ToDegrees(std::acos(std::clamp(cosine, -1.0, 1.0)));
}

double AngleOfPointToLine(const double p[3], const double a[3], const double b[3]) {
    return DegreesBetween(Point(p) - Point(a), Point(b) - Point(a));
}

double AngleOfLines(const double p1[3], const double p2[3], const double q1[3], const double q2[3],
                    double x[3]) {
    MPoint3 crossing;
    const double angle = AngleAndCrossing(Point(p1), Point(p2), Point(q1), Point(q2), crossing);
    Store(crossing, x);
    return angle;
}

double AngleOfLines(MPoint3 p1, MPoint3 p2, MPoint3 q1, MPoint3 q2, MPoint3& x) {
    const double angle = AngleAndCrossing(p1, p2, q1, q2, x);
    x = RoundToFloat(x);
    return angle;
}

// The normals may have any nonzero length. Opposite normals give 180, not 0, even for parallel
// planes.
double AngleOfFaces(const double n1[3], const double[3], const double n2[3], const double[3]) {
    return DegreesBetween(Point(n1), Point(n2));
}

double AngleOfLineToFace(const double p1[3], const double p2[3], const double n[3], const double q[3],
                         double x[3], double f1[3], double f2[3]) {
    MPoint3 crossing, foot1, foot2;
    const double angle = LineToFaceAngle(Point(p1), Point(p2), Point(n), Point(q), crossing, foot1,
                                         foot2, Precision::Double);
    Store(crossing, x);
    Store(foot1, f1);
    Store(foot2, f2);
    return angle;
}

double AngleOfLineToFace(MPoint3 p1, MPoint3 p2, MPoint3 n, MPoint3 q, MPoint3& x, MPoint3& f1,
                         MPoint3& f2) {
    return LineToFaceAngle(p1, p2, n, q, x, f1, f2, Precision::RoundedOutputs);
}

double AngleOfVectors(MPoint3 u, MPoint3 v) {
    if (u.length() <= 0 || v.length() <= 0) return 0.0;
    return std::acos(CosineOf(u, v));
}

double Compute_Vector_Angle(const MPoint3& u, const MPoint3& v) {
    // A vector of length 1e-8 gives 0 here, while AngleOfVectors still measures it.
    if (u.length() < 1e-7 || v.length() < 1e-7) return 0.0;
    return std::acos(CosineOf(u, v));
}
