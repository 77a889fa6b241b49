#pragma once
// Vector and matrix helpers with the kit's names. Matrices are row-major
// with row vectors (p' = p * M); angles are in degrees; rotations are
// right-handed (a positive angle about z turns x towards y).
#include <span>

#include "platform/scene/types.h"

namespace plat::scene {

// False (and `out` zero) for a vector of length 0.
bool Compute_Normalized_Vector(const Vector& in, Vector& out);
void Compute_Cross_Product(const Vector& a, const Vector& b, Vector& out);
double Compute_Dot_Product(const Vector& a, const Vector& b);
double Compute_Vector_Length(const Vector& v);
// The angle between two vectors in degrees, 0 to 180; 0 when one is zero.
double Compute_Vector_Angle(const Vector& a, const Vector& b);

void Compute_Identity_Matrix(Matrix& out);
void Compute_Translation_Matrix(float x, float y, float z, Matrix& out);
void Compute_Scale_Matrix(float x, float y, float z, Matrix& out);
// Turns about x by `x` degrees, then about y by `y`, then about z by `z`.
void Compute_Rotation_Matrix(float x, float y, float z, Matrix& out);
// The same rotation about the point (cx, cy, cz).
void Compute_Offcenter_Rotation(float x, float y, float z, float cx, float cy, float cz, Matrix& out);
// a * b: first `a`, then `b`.
void Compute_Matrix_Product(const Matrix& a, const Matrix& b, Matrix& out);
// False for a singular matrix.
bool Compute_Matrix_Inverse(const Matrix& m, Matrix& out);
// Carries points through a matrix (with the perspective division when the
// matrix has one). `in` and `out` may be the same.
void Compute_Transformed_Points(std::span<const Point> in, const Matrix& m, std::span<Point> out);
Point TransformPoint(const Point& p, const Matrix& m);
// The box around the eight corners of `box` carried through `m`.
Box TransformBox(const Box& box, const Matrix& m);

}  // namespace plat::scene
