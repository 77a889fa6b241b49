/*
 * Does the vector, matrix and box arithmetic of the scene, without any state. Matrices are 16
 * floats stored row by row, and points are row vectors multiplied from the left. Translation
 * therefore sits in elements 12 to 14, and in a product of a and b it is a that acts first. Matrix
 * sums are formed in double and narrowed to float at the end.
 */
#include "platform/scene/maths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat::scene {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

bool Compute_Normalized_Vector(const Vector& in, Vector& out) {
    const double length = Compute_Vector_Length(in);
    // A zero vector has no direction, so the result is zero and the return value lets the caller
    // notice it.
    if (length == 0) {
        out = {0, 0, 0};
        return false;
    }
    out = {static_cast<float>(in.x / length), static_cast<float>(in.y / length), static_cast<float>(in.z / length)};
    return true;
}

// The result is complete before it is assigned, so out may be a or b. The order is right-handed:
// (1,0,0) with (0,1,0) gives (0,0,1).
void Compute_Cross_Product(const Vector& a, const Vector& b, Vector& out) {
    out = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Compute_Dot_Product(const Vector& a, const Vector& b) {
    // Widened before multiplying, because squaring a float such as 1e30 would overflow in float
    // but fits in double.
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

double Compute_Vector_Length(const Vector& v) { return std::sqrt(Compute_Dot_Product(v, v)); }

// The angle is in degrees from 0 to 180. It is 0 if either vector has no length.
double Compute_Vector_Angle(const Vector& a, const Vector& b) {
    const double lengths = Compute_Vector_Length(a) * Compute_Vector_Length(b);
    if (lengths == 0) return 0;
    // Rounding can push the quotient of parallel vectors slightly above 1, where acos would return
    // NaN.
    const double cosine = std::clamp(Compute_Dot_Product(a, b) / lengths, -1.0, 1.0);
    return std::acos(cosine) / kRadiansPerDegree;
}

void Compute_Identity_Matrix(Matrix& out) { out = kIdentityMatrix; }

void Compute_Translation_Matrix(float x, float y, float z, Matrix& out) {
    out = kIdentityMatrix;
    out[12] = x;
    out[13] = y;
    out[14] = z;
}

void Compute_Scale_Matrix(float x, float y, float z, Matrix& out) {
    out = kIdentityMatrix;
    out[0] = x;
    out[5] = y;
    out[10] = z;
}

// Turns about x first, then y, then z, with angles in degrees. For 90 about z the lambda sets
// element 1 to 1 and element 4 to -1, so (1,0,0) goes to (0,1,0).
void Compute_Rotation_Matrix(float x, float y, float z, Matrix& out) {
    const auto rotation = [](double degrees, int axis) {
        const float c = static_cast<float>(std::cos(degrees * kRadiansPerDegree));
        const float s = static_cast<float>(std::sin(degrees * kRadiansPerDegree));
        Matrix m = kIdentityMatrix;
        // The two axes that turn, in right-handed order (y->z about x, z->x about y, x->y about z).
        const int p = (axis + 1) % 3;
        const int q = (axis + 2) % 3;
        m[p * 4 + p] = c;
        m[p * 4 + q] = s;
        m[q * 4 + p] = -s;
        m[q * 4 + q] = c;
        return m;
    };
    Matrix xy;
    Compute_Matrix_Product(rotation(x, 0), rotation(y, 1), xy);
    Compute_Matrix_Product(xy, rotation(z, 2), out);
}

// Moves the centre to the origin, rotates, and moves back. With 90 about z and centre (1,0,0), the
// point (2,0,0) becomes (1,0,0), then (0,1,0), then (1,1,0).
void Compute_Offcenter_Rotation(float x, float y, float z, float cx, float cy, float cz, Matrix& out) {
    Matrix toOrigin, rotate, back, step;
    Compute_Translation_Matrix(-cx, -cy, -cz, toOrigin);
    Compute_Rotation_Matrix(x, y, z, rotate);
    Compute_Translation_Matrix(cx, cy, cz, back);
    Compute_Matrix_Product(toOrigin, rotate, step);
    Compute_Matrix_Product(step, back, out);
}

void Compute_Matrix_Product(const Matrix& a, const Matrix& b, Matrix& out) {
    // Built in a local so that out may be the same matrix as a or b, which
    // NetResolver::ModellingMatrix relies on.
    Matrix product{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += static_cast<double>(a[row * 4 + k]) * b[k * 4 + column];
            product[row * 4 + column] = static_cast<float>(sum);
        }
    }
    out = product;
}

bool Compute_Matrix_Inverse(const Matrix& m, Matrix& out) {
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double a[4][8];
    // The left half holds the matrix and the right half the identity. Row steps that turn the left
    // half into the identity turn the right half into the inverse.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[r * 4 + c];
            a[r][c + 4] = r == c ? 1 : 0;
        }
    }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        }
        // Even the largest entry left in this column is practically zero, so the matrix counts as
        // singular. This return comes before out is written.
        if (std::fabs(a[pivot][c]) < 1e-12) return false;
        std::swap(a[c], a[pivot]);
        // Copied first, because the loop below also divides the pivot element itself.
        const double scale = a[c][c];
        for (double& v : a[c]) v /= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            const double factor = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= factor * a[c][k];
        }
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) out[r * 4 + c] = static_cast<float>(a[r][c + 4]);
    }
    return true;
}

Point TransformPoint(const Point& p, const Matrix& m) {
    const auto column = [&](int c) {
        return static_cast<double>(p.x) * m[c] + static_cast<double>(p.y) * m[4 + c] +
               static_cast<double>(p.z) * m[8 + c] + m[12 + c];
    };
    const double w = column(3);
    // A w of 0 would divide by zero, so the coordinates are then left undivided. For matrices
    // without perspective w is 1.
    const double divisor = (w != 0 && w != 1) ? w : 1;
    return {static_cast<float>(column(0) / divisor), static_cast<float>(column(1) / divisor),
            static_cast<float>(column(2) / divisor)};
}

// Handles as many points as the shorter span holds. Converting an array in place works, since each
// point is read before its slot is written.
void Compute_Transformed_Points(std::span<const Point> in, const Matrix& m, std::span<Point> out) {
    const std::size_t count = std::min(in.size(), out.size());
    for (std::size_t i = 0; i < count; ++i) out[i] = TransformPoint(in[i], m);
}

Box TransformBox(const Box& box, const Matrix& m) {
    Box result;
    // An empty box stays empty. Its corners aren't real points and would produce a box with
    // contents.
    if (box.IsEmpty()) return result;
    // The three bits of corner choose max or min for x, y and z: 5 is binary 101 and takes max x,
    // min y, max z. All eight are needed because after a rotation any of them may be the
    // outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Point p{(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                      (corner & 4) ? box.max.z : box.min.z};
        result.Add(TransformPoint(p, m));
    }
    return result;
}

}  // namespace plat::scene
