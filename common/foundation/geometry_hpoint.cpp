// The HPoint overloads of the geometry functions.
#include "foundation/geometry_hpoint.h"

#include <cmath>

#include "foundation/geometry_detail.h"
#include "platform/scene/maths.h"

using namespace geometry_detail;

namespace {

MPoint3 Wide(const HPoint& p) { return {p.x, p.y, p.z}; }

HPoint Narrow(const MPoint3& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

void StoreWide(const HPoint& p, double out[3]) { Store(Wide(p), out); }

float SquaredLength(const HPoint& d) { return d.x * d.x + d.y * d.y + d.z * d.z; }

bool AllBelow(const HPoint& v, double tolerance) {
    return std::fabs(v.x) < tolerance && std::fabs(v.y) < tolerance && std::fabs(v.z) < tolerance;
}

}  // namespace

double DistanceOfPointToPoint(HPoint a, HPoint b) { return std::sqrt(SquaredLength(a - b)); }

double ComPuteTwoPointDistance(HPoint a, HPoint b) {
    // The cast selects the double overload of std::sqrt. Without it the root would be taken in
    // float, as in DistanceOfPointToPoint above, and the last digits would change.
    return std::sqrt(static_cast<double>(SquaredLength(a - b)));
}

double DistanceOfPointToLine(HPoint p, HPoint a, HPoint b, HPoint& foot) {
    MPoint3 wideFoot;
    // The distance is measured to the foot before narrowing, so it can differ slightly from one
    // recomputed with the returned foot.
    const double distance = DistanceOfPointToLine(Wide(p), Wide(a), Wide(b), wideFoot);
    foot = Narrow(wideFoot);
    return distance;
}

double DistanceOfPointToFace(HPoint p, HPoint n, HPoint q, HPoint& foot) {
    const MPoint3 normal = Wide(n);
    double offset = 0.0;
    foot = Narrow(ProjectOntoPlane(Wide(p), normal, Wide(q), offset));
    return std::fabs(offset) / normal.length();
}

// The second point of the first line plays no part; the caller has to know that the lines are
// parallel.
double DistanceOfLines(HPoint p1, HPoint, HPoint q1, HPoint q2, HPoint& foot) {
    return DistanceOfPointToLine(p1, q1, q2, foot);
}

// Only p1 is measured, so the result stands for the whole line only when that line is parallel to
// the plane.
double DistanceOfLineToFace(HPoint p1, HPoint, HPoint n, HPoint q, HPoint& foot) {
    return DistanceOfPointToFace(p1, n, q, foot);
}

double DistanceOfFaces(HPoint n1, HPoint q1, HPoint n2, HPoint q2) {
    double a[3], b[3], c[3], d[3];
    StoreWide(n1, a);
    StoreWide(q1, b);
    StoreWide(n2, c);
    StoreWide(q2, d);
    return DistanceOfFaces(a, b, c, d);
}

double AngleOfLines(HPoint p1, HPoint p2, HPoint q1, HPoint q2, HPoint& x) {
    MPoint3 crossing;
    const double angle = AngleAndCrossing(Wide(p1), Wide(p2), Wide(q1), Wide(q2), crossing);
    x = Narrow(crossing);
    return angle;
}

double AngleOfLineToFace(HPoint p1, HPoint p2, HPoint n, HPoint q, HPoint& x, HPoint& f1, HPoint& f2) {
    MPoint3 crossing, foot1, foot2;
    // Precision::Single makes the shared routine measure in single precision, so the choice
    // affects the angle as well and not just the out-points narrowed below.
    const double angle = LineToFaceAngle(Wide(p1), Wide(p2), Wide(n), Wide(q), crossing, foot1, foot2,
                                         Precision::Single);
    x = Narrow(crossing);
    f1 = Narrow(foot1);
    f2 = Narrow(foot2);
    return angle;
}

int IsSameDirect(HPoint u, HPoint v) {
    auto direction = [](HPoint w, HPoint& unit) {
        // w is a copy, so the caller's vector stays as it is. Scaling keeps the direction:
        // (0.0005, 0, 0) becomes (0.5, 0, 0) before the kit normalises it. A vector with a z of
        // 1e-8 or more is left unscaled.
        if (std::fabs(w.x) < 0.001 && std::fabs(w.y) < 0.001 && std::fabs(w.z) < 1e-8) w = w * 1000.0f;
        return plat::scene::Compute_Normalized_Vector(w, unit);
    };
    HPoint unitU, unitV;
    if (!direction(u, unitU) || !direction(v, unitV)) return 0;
    // Opposite vectors fail here, since their unit vectors differ by twice a component; IsParall
    // is the test that accepts both senses.
    return AllBelow(unitU - unitV, 1e-4) ? 1 : 0;
}

int IsParall(HPoint u, HPoint v) {
    HPoint unitU, unitV;
    if (!plat::scene::Compute_Normalized_Vector(u, unitU) || !plat::scene::Compute_Normalized_Vector(v, unitV)) {
        return 1;
    }
    // A sum near zero means opposite directions, a difference near zero the same one. The
    // tolerance is wider than the 1e-8 of the MPoint3 form because floats just below 1 are already
    // about 6e-8 apart.
    return AllBelow(unitU + unitV, 1e-6) || AllBelow(unitU - unitV, 1e-6) ? 1 : 0;
}

bool IsPointOnLine(HPoint p, HPoint a, HPoint b) {
    double pp[3], aa[3], bb[3];
    StoreWide(p, pp);
    StoreWide(a, aa);
    StoreWide(b, bb);
    // Widening a float to double is exact, so the double[3] form tests precisely the points given.
    return IsPointOnLine(pp, aa, bb);
}
