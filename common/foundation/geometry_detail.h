#pragma once
// Internals shared by the geometry functions of this folder; not for callers.
#include "foundation/mpoint3.h"

namespace geometry_detail {

inline MPoint3 Point(const double v[3]) { return {v[0], v[1], v[2]}; }

inline void Store(const MPoint3& p, double out[3]) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

inline double Coord(const MPoint3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

inline MPoint3 Plus(const MPoint3& a, const MPoint3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// MPoint3::operator* narrows its factor to float; this keeps double precision.
inline MPoint3 Times(const MPoint3& a, double f) { return {a.x * f, a.y * f, a.z * f}; }

inline double RoundToFloat(double v) { return static_cast<float>(v); }

inline MPoint3 RoundToFloat(const MPoint3& p) {
    return {RoundToFloat(p.x), RoundToFloat(p.y), RoundToFloat(p.z)};
}

// Projection p - (s / n·n)·n of p onto the plane (n, q), with the signed
// offset s = n·p - n·q.
inline MPoint3 ProjectOntoPlane(const MPoint3& p, const MPoint3& n, const MPoint3& q, double& offset) {
    offset = n.dot(p) - n.dot(q);
    return p - Times(n, offset / n.dot(n));
}

// The system converts with this value of pi, so angles near 90 come out as
// 90.0000015 rather than 90; callers compare against such values.
inline double ToDegrees(double radians) { return radians * 180.0 / 3.1415926; }

// Angle between p2 - p1 and q2 - q1 in degrees, with the crossing of the
// two lines in full double precision (see AngleOfLines).
double AngleAndCrossing(const MPoint3& p1, const MPoint3& p2, const MPoint3& q1, const MPoint3& q2,
                        MPoint3& x);

// Arithmetic of one overload family of AngleOfLineToFace: the double[3] form
// keeps everything in double; the MPoint3 form rounds the feet and the
// crossing to single precision; the HPoint form also measures in single
// precision.
enum class Precision { Double, RoundedOutputs, Single };
double LineToFaceAngle(const MPoint3& p1, const MPoint3& p2, const MPoint3& n, const MPoint3& q,
                       MPoint3& x, MPoint3& f1, MPoint3& f2, Precision precision);

}  // namespace geometry_detail
