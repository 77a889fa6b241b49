/*
 * Does vector arithmetic in doubles and compares points axis by axis through two helpers that
 * share one tolerance.
 */
#include "foundation/mpoint3.h"

#include <cmath>

namespace {
constexpr double kPointTolerance = 1e-8;
}

void MPoint3::set(double newX, double newY, double newZ) {
    x = newX;
    y = newY;
    z = newZ;
}

double MPoint3::dot(MPoint3 v) const { return x * v.x + y * v.y + z * v.z; }

MPoint3 MPoint3::cross(MPoint3 v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

MPoint3 MPoint3::operator-(const MPoint3& v) const { return {x - v.x, y - v.y, z - v.z}; }

MPoint3 MPoint3::operator*(const float& f) const {
    // The products are computed in double, but the factor keeps float precision: 0.1f scales by
    // about 0.100000001.
    const double factor = f;
    return {x * factor, y * factor, z * factor};
}

const MPoint3& MPoint3::operator*=(const float& f) {
    *this = *this * f;
    return *this;
}

double MPoint3::length() const { return std::sqrt(x * x + y * y + z * z); }

double MPoint3::toLength(const MPoint3& p) const { return (p - *this).length(); }

void MPoint3::normalize() {
    // Taken before any component changes, since dividing x first would alter the length used for y
    // and z.
    const double len = length();
    x /= len;
    y /= len;
    z /= len;
}

bool MPoint3::equal(const MPoint3& p) const {
    return equalTo(x, p.x) && equalTo(y, p.y) && equalTo(z, p.z);
}

// A later axis decides only when the earlier ones tie: (1, 5, 0) comes before (1 + 1e-9, 6, 0),
// because x counts as equal and 5 < 6.
bool MPoint3::operator<(const MPoint3& p) const {
    if (lessThan(x, p.x)) return true;
    if (!equalTo(x, p.x)) return false;
    if (lessThan(y, p.y)) return true;
    if (!equalTo(y, p.y)) return false;
    return lessThan(z, p.z);
}

bool MPoint3::lessThan(double a, double b) const {
    return a - b < 0 && std::fabs(a - b) > kPointTolerance;
}

bool MPoint3::equalTo(double a, double b) const { return std::fabs(a - b) < kPointTolerance; }
