#pragma once
// Free geometry functions on double[3] and MPoint3 (the HPoint overloads are
// in geometry_hpoint.h). A line is given by two of its points and is
// unbounded unless the name says segment; a plane ("face") by a normal n and
// a point q on it, n not necessarily of unit length. Angles named AngleOf...
// are in degrees with pi taken as 3.1415926; Compute_Vector_Angle and
// AngleOfVectors are in radians. Tolerances are absolute and differ from
// function to function on purpose: the mesh queries, the outline cutting and
// the pickers depend on each of them.
#include <vector>

#include "foundation/mpoint3.h"

// ---- Distances ----

double DistanceOfPointToPoint(const double a[3], const double b[3]);
double DistanceOfPointToPoint(MPoint3 a, MPoint3 b);
double ComPuteTwoPointDistance(MPoint3 a, MPoint3 b);

// Distance of p to the line through a and b; foot receives the foot of the
// perpendicular (not clamped to the segment).
double DistanceOfPointToLine(const double p[3], const double a[3], const double b[3], double foot[3]);
double DistanceOfPointToLine(MPoint3 p, MPoint3 a, MPoint3 b, MPoint3& foot);

// Shortest distance between the lines p1p2 and q1q2 (not parallel).
double MinDistanceOfLineToLine(const double p1[3], const double p2[3], const double q1[3],
                               const double q2[3]);

// Distance of p to the plane (n, q); foot receives the projection of p. The
// MPoint3 form rounds each coordinate of foot to single precision.
double DistanceOfPointToFace(const double p[3], const double n[3], const double q[3], double foot[3]);
double DistanceOfPointToFace(MPoint3 p, MPoint3 n, MPoint3 q, MPoint3& foot);

// Distance between two parallel lines: that of p1 to the line q1q2 (p2 is not used).
double DistanceOfLines(const double p1[3], const double p2[3], const double q1[3], const double q2[3],
                       double foot[3]);
// Distance of a line parallel to a plane: that of p1 (p2 is not used).
double DistanceOfLineToFace(const double p1[3], const double p2[3], const double n[3], const double q[3]);
// Distance between two parallel planes, whichever way their normals point.
double DistanceOfFaces(const double n1[3], const double q1[3], const double n2[3], const double q2[3]);

// 1 above zero, -1 below, 0 for zero (and NaN).
int sign(double x);

// ---- Angles ----

// Angle at b between a - b and c - b; the cosine is clamped to [-1, 1].
double AngleOfPoints(const double a[3], const double b[3], const double c[3]);
// Angle at a between p - a and b - a, not clamped.
double AngleOfPointToLine(const double p[3], const double a[3], const double b[3]);
// Angle between p2 - p1 and q2 - q1, not clamped. x receives the point
// p1 + u·(p1 - p2) where the first line crosses the second, u solved in the
// x-y plane, else x-z, else y-z (determinants below 1e-12 count as zero);
// for parallel lines x = p1. The MPoint3 form rounds x to single precision.
double AngleOfLines(const double p1[3], const double p2[3], const double q1[3], const double q2[3],
                    double x[3]);
double AngleOfLines(MPoint3 p1, MPoint3 p2, MPoint3 q1, MPoint3 q2, MPoint3& x);
// Angle between the normals n1 and n2, not clamped (q1, q2 are not used).
double AngleOfFaces(const double n1[3], const double q1[3], const double n2[3], const double q2[3]);
// Angle between the line p1p2 and its projection onto the plane (n, q); x
// receives the point where the line meets the plane, f1 and f2 the
// projections used (for a line perpendicular to the plane f2 is that of a
// point beside p2, so that the angle is 90).
double AngleOfLineToFace(const double p1[3], const double p2[3], const double n[3], const double q[3],
                         double x[3], double f1[3], double f2[3]);
double AngleOfLineToFace(MPoint3 p1, MPoint3 p2, MPoint3 n, MPoint3 q, MPoint3& x, MPoint3& f1,
                         MPoint3& f2);
// Radians, not clamped; 0 when either length is <= 0.
double AngleOfVectors(MPoint3 u, MPoint3 v);
// Radians, not clamped; 0 when either length is below 1e-7.
double Compute_Vector_Angle(const MPoint3& u, const MPoint3& v);

// ---- Directions ----

// 1 when the unit vectors differ by less than 1e-4 per axis. A vector with
// |x|, |y| < 0.001 and |z| < 1e-8 is scaled by 1000 first; a zero vector has
// no direction and gives 0.
int IsSameDirect(MPoint3 u, MPoint3 v);
// 1 when the vectors are parallel or antiparallel within 1e-8 per axis of
// their unit vectors; a zero vector is parallel to every vector.
int IsParall(const double u[3], const double v[3]);
int IsParall(MPoint3 u, MPoint3 v);
// Normalises u and v in place; 1 when |u·v| (single precision) < 1e-4.
int JudgeVertical(double u[3], double v[3]);

// ---- On-tests and intersections ----

// p on the line through a and b within 1e-5 per axis; false when a = b.
bool IsPointOnLine(const double p[3], const double a[3], const double b[3]);
bool IsPointOnLine(MPoint3 p, MPoint3 a, MPoint3 b);
// Whether no three of the points span a plane: all coincide or all lie on
// one line within 1e-9 of their spread (relative, so that the rounding of
// typed decimals on a line counts as on it); true for fewer than three.
bool ArePointsOnOneLine(const std::vector<MPoint3>& points);
// 1 when p equals a or b (1e-8 per axis) or lies strictly between them.
int IsPointOnLineSegment(MPoint3 p, MPoint3 a, MPoint3 b);
// |n·p - n·q| < tolerance; the distance is not divided by |n|.
bool IsPointOnFace(const double p[3], const double n[3], const double q[3], double tolerance);
bool IsPointOnFace(MPoint3 p, MPoint3 n, MPoint3 q, double tolerance);
// Crossing of the lines a1a2 and b1b2 in the x-y plane: 0 when parallel,
// else 1 with x set (z = 0).
int ComputeTwoLineIntPt_2D(MPoint3 a1, MPoint3 a2, MPoint3 b1, MPoint3 b2, MPoint3& x);
// Crossing of the segments: 1 only when it lies on both; x is written
// whenever the lines cross.
int ComputeTwoXDIntPt_2D(MPoint3 a1, MPoint3 a2, MPoint3 b1, MPoint3 b2, MPoint3& x);
// Crossing of the line p + t·v with the plane a·x + b·y + c·z + d = 0
// (t rounded to single precision); 0 when the line is parallel (1e-6).
int ComputePoint_Plane(MPoint3 p, MPoint3 v, double a, double b, double c, double d, MPoint3& x);
// 1 when the segment p1p2 meets the plane polygon inside it, with x set to
// the meeting point; x is left alone otherwise.
int IsLineAndFaceInsertPtOnPolyGon(const double p1[3], const double p2[3], const MPoint3* polygon,
                                   int count, double x[3]);

// ---- Vector operations ----

void ComputeCrossNormalVector(const double u[3], const double v[3], double out[3]);  // u × v
void ComputeCrossNormalVector(MPoint3 u, MPoint3 v, MPoint3& out);
double ComputeMulCrossNormalVector(MPoint3 u, MPoint3 v);  // u · v
double ComputeMulCrossNormalVector(const double u[3], const double v[3]);
void ComputeTwoPointVector(MPoint3 a, MPoint3 b, double out[3]);  // a - b
// Unit length in place; unchanged below 1e-6 (double[3]) or 1e-13 (MPoint3).
void Compute_Normalized_Vector(double v[3]);
void Compute_Normalized_Vector(MPoint3& v);
double Compute_Vector_Length(const MPoint3& v);
void Compute_Cross_Product(const MPoint3& u, const MPoint3& v, MPoint3& out);

// ---- Polygons (convex, corners in order; q as three doubles) ----

// 1 with index of the first corner within 1e-7 of q on every axis.
int IsVectorPoint(const MPoint3* polygon, int count, const double q[3], int& index);
// 1 when q lies on an edge (or at a corner) in the x-y plane, with i and j
// the corner indexes of that edge; otherwise 0 and i, j at the closing edge.
int IsOnPolygonEdges_2D(const MPoint3* polygon, int count, const double q[3], int& i, int& j);
// 1 when q lies inside or on the boundary in the x-y plane. onEdge is set
// when q is found at a corner or on an edge, and never cleared.
int IsInsidePolygon_2D(const MPoint3* polygon, int count, const double q[3], bool& onEdge);
// 1 when q lies inside or on the boundary of the polygon in its plane of
// normal n, reduced to the coordinate plane of the normal's largest
// component (x-y on a tie with z, else x-z on a tie of x and y).
int IsInsidePolygon(const MPoint3* polygon, int count, const double n[3], const double q[3]);
