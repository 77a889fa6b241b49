#pragma once
// A point or vector of three doubles, passed by value all over the library.

class MPoint3 {
public:
    // Zero rather than indeterminate: nothing may depend on what an unset
    // point holds, and reading garbage would only hide a missing assignment.
    MPoint3() = default;
    MPoint3(double x, double y, double z) : x(x), y(y), z(z) {}

    void set(double x, double y, double z);

    double dot(MPoint3 v) const;
    MPoint3 cross(MPoint3 v) const;

    MPoint3 operator-(const MPoint3& v) const;
    MPoint3 operator*(const float& f) const;
    const MPoint3& operator*=(const float& f);

    double length() const;
    // Distance from this point to p.
    double toLength(const MPoint3& p) const;
    // No guard: a zero vector becomes non-finite, which callers such as the
    // same-direction test rely on to answer "no".
    void normalize();

    // Within 1e-8 on every axis.
    bool equal(const MPoint3& p) const;
    // Lexicographic on x, y, z with the same 1e-8 tolerance, so points that
    // are equal() are equivalent keys of an ordered map.
    bool operator<(const MPoint3& p) const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

protected:
    bool lessThan(double a, double b) const;
    bool equalTo(double a, double b) const;
};
