#pragma once
// The geometry functions on the scene kit's point of three floats. Unless
// noted they widen to double, compute as the double[3] forms do and narrow
// the out-points to float.
#include "foundation/geometry.h"
#include "platform/scene/types.h"

using HPoint = plat::scene::Point;

// Computed in single precision throughout.
double DistanceOfPointToPoint(HPoint a, HPoint b);
// Sum of squares in single precision, square root in double.
double ComPuteTwoPointDistance(HPoint a, HPoint b);
double DistanceOfPointToLine(HPoint p, HPoint a, HPoint b, HPoint& foot);
double DistanceOfPointToFace(HPoint p, HPoint n, HPoint q, HPoint& foot);
double DistanceOfLines(HPoint p1, HPoint p2, HPoint q1, HPoint q2, HPoint& foot);
double DistanceOfLineToFace(HPoint p1, HPoint p2, HPoint n, HPoint q, HPoint& foot);
double DistanceOfFaces(HPoint n1, HPoint q1, HPoint n2, HPoint q2);
double AngleOfLines(HPoint p1, HPoint p2, HPoint q1, HPoint q2, HPoint& x);
// Feet compared, and the point beside p2 formed, in single precision.
double AngleOfLineToFace(HPoint p1, HPoint p2, HPoint n, HPoint q, HPoint& x, HPoint& f1, HPoint& f2);
// As the MPoint3 forms, with the kit's normalisation: a zero vector has no
// direction (IsSameDirect 0) and is parallel to every vector (IsParall 1);
// IsParall's tolerance is 1e-6.
int IsSameDirect(HPoint u, HPoint v);
int IsParall(HPoint u, HPoint v);
bool IsPointOnLine(HPoint p, HPoint a, HPoint b);
