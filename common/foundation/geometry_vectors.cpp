// Directions of vectors and the small vector operations.
#include <cmath>

#include "foundation/geometry.h"
#include "foundation/geometry_detail.h"

using namespace geometry_detail;

namespace {

bool AllBelow(const MPoint3& v, double tolerance) {
    return std::fabs(v.x) < tolerance && std::fabs(v.y) < tolerance && std::fabs(v.z) < tolerance;
}

// Short vectors in the x-y plane are lengthened before normalising so that
// their direction survives the division.
MPoint3 UnitDirection(MPoint3 v) {
    if (std::fabs(v.x) < 0.001 && std::fabs(v.y) < 0.001 && std::fabs(v.z) < 1e-8) v *= 1000.0f;
    v.normalize();
    return v;
}

}  // namespace

int IsSameDirect(MPoint3 u, MPoint3 v) {
    // A zero vector normalises to NaN, which is never within tolerance.
    return AllBelow(UnitDirection(u) - UnitDirection(v), 1e-4) ? 1 : 0;
}

int IsParall(const double u[3], const double v[3]) { return IsParall(Point(u), Point(v)); }

int IsParall(MPoint3 u, MPoint3 v) {
    const MPoint3 zero(0.0, 0.0, 0.0);
    // Without this exit a zero vector would normalise to NaN, fail both tests below and come out
    // as not parallel.
    if (u.equal(zero) || v.equal(zero)) return 1;
    u.normalize();
    v.normalize();
    // Opposite vectors cancel in the sum and equal ones in the difference, so either sense counts
    // as parallel.
    return AllBelow(Plus(u, v), 1e-8) || AllBelow(u - v, 1e-8) ? 1 : 0;
}

int JudgeVertical(double u[3], double v[3]) {
    // The caller's arrays are overwritten with the unit vectors. One shorter than 1e-6 stays as it
    // is, so a zero vector yields a dot product of 0 and is judged vertical to any finite vector.
    Compute_Normalized_Vector(u);
    Compute_Normalized_Vector(v);
    const float dot = static_cast<float>(ComputeMulCrossNormalVector(u, v));
    // For unit vectors the dot product is the cosine of the angle, so 1e-4 allows about 0.006
    // degrees either side of 90.
    return std::fabs(dot) < 1e-4 ? 1 : 0;
}

void ComputeCrossNormalVector(const double u[3], const double v[3], double out[3]) {
    Store(Point(u).cross(Point(v)), out);
}

void ComputeCrossNormalVector(MPoint3 u, MPoint3 v, MPoint3& out) { out = u.cross(v); }

// Despite the name this is the dot product, and JudgeVertical relies on it as such.
double ComputeMulCrossNormalVector(MPoint3 u, MPoint3 v) { return u.dot(v); }

double ComputeMulCrossNormalVector(const double u[3], const double v[3]) {
    return Point(u).dot(Point(v));
}

// The vector points from b to a.
void ComputeTwoPointVector(MPoint3 a, MPoint3 b, double out[3]) { Store(a - b, out); }

void Compute_Normalized_Vector(double v[3]) {
    MPoint3 p = Point(v);
    // Short vectors are left unscaled rather than divided by almost zero. The cutoff here is 1e-6
    // but 1e-13 in the MPoint3 overload, so a vector of length 1e-8 is normalised only by the
    // latter.
    if (p.length() < 1e-6) return;
    p.normalize();
    Store(p, v);
}

void Compute_Normalized_Vector(MPoint3& v) {
    if (v.length() < 1e-13) return;
    v.normalize();
}

double Compute_Vector_Length(const MPoint3& v) { return v.length(); }

void Compute_Cross_Product(const MPoint3& u, const MPoint3& v, MPoint3& out) { out = u.cross(v); }
