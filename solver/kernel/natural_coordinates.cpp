/*
 * Finds the natural coordinates of a point in an eight-corner brick by Newton iteration on the
 * trilinear map. CoordGlobToLocaTran normalises the element, then looks for the point among the
 * corners, which needs no iteration. Otherwise it tests the faces and edges, since a point on one
 * of them gets start points that already hold the known coordinates. A solve that breaks down,
 * diverges or ends outside the element begins again from the next start point until the sequence
 * runs out.
 */
#include "kernel/natural_coordinates.h"

#include <algorithm>
#include <cmath>

namespace tirn {

namespace {

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;

// Natural corners of the brick by node position.
constexpr double kCorner[3][8] = {{-1, 1, 1, -1, -1, 1, 1, -1}, {-1, -1, 1, 1, -1, -1, 1, 1}, {-1, -1, -1, -1, 1, 1, 1, 1}};

// Faces by their corner positions in order.
constexpr int kFaceCorners[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

// The search runs on coordinates relative to the element's centre and size,
// so its tolerances mean the same for any length unit and any distance of
// the element from the origin.
constexpr double kTolerance = 1e-13;
// How far outside [-1, 1] a point still counts as in the element: the
// rounding of a point computed on a face or edge.
constexpr double kRangeLimit = 1.0 + 1e-9;
// Shared by all start points of one search, not granted to each.
constexpr int kIterationLimit = 1000;

// Each count covers the corner directions at factors 1 and 0.5 and one more at 0.25: 8 + 8 + 1
// inside, 4 + 4 + 1 on a face, 2 + 2 + 1 on an edge.
constexpr int kInsideStarts = 17;
constexpr int kFaceStarts = 9;
constexpr int kEdgeStarts = 5;

Vector3 Subtract(const Vector3& a, const Vector3& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vector3& a, const Vector3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Norm(const Vector3& a)
{
    return std::sqrt(Dot(a, a));
}

Vector3 Corner(const BrickCorners& c, int k)
{
    return {c[0][k], c[1][k], c[2][k]};
}

// The corners and the point moved to the element's centre and divided by its size.
struct NormalisedProblem {
    BrickCorners corners{};
    Vector3 point{};
};

// Shifts by the mean of the corners and divides by the largest distance from it to a corner.
// Natural coordinates are unaffected, as the point is moved alike. A cube from 0 to 10 has size
// 8.66, so its corners land at plus or minus 0.577.
NormalisedProblem Normalise(const BrickCorners& corners, const Vector3& point)
{
    Vector3 centre{};
    for (int d = 0; d < 3; ++d) {
        for (int k = 0; k < 8; ++k)
            centre[d] += corners[d][k];
        centre[d] /= 8.0;
    }
    double size = 0.0;
    for (int k = 0; k < 8; ++k)
        size = std::max(size, Norm(Subtract(Corner(corners, k), centre)));
    if (!(size > 0.0))
        size = 1.0;
    NormalisedProblem p;
    for (int d = 0; d < 3; ++d) {
        for (int k = 0; k < 8; ++k)
            p.corners[d][k] = (corners[d][k] - centre[d]) / size;
        p.point[d] = (point[d] - centre[d]) / size;
    }
    return p;
}

bool PointInPlanarQuad(const Vector3 (&P)[4], const Vector3& X)
{
    const Vector3 e1 = Subtract(P[1], P[0]);
    const Vector3 e2 = Subtract(P[2], P[0]);
    const Vector3 e3 = Subtract(P[3], P[0]);
    // The triple product is zero for a point in the plane of the first three corners; the area
    // test below reacts only weakly to a small offset from it.
    if (!(std::fabs(Dot(Subtract(X, P[0]), Cross(e1, e2))) < kTolerance))
        return false;
    // The four triangles from X to the sides fill the quad when X is inside and cover more when it
    // is outside. A square of side 2 has area 4: its centre gives 1 + 1 + 1 + 1, a point 1 beyond
    // the middle of a side 1 + 3 + 1 + 1.
    const double area = 0.5 * Norm(Cross(e1, e2)) + 0.5 * Norm(Cross(e2, e3));
    double sum = 0.0;
    for (int j = 0; j < 4; ++j)
        sum += 0.5 * Norm(Cross(Subtract(P[j], X), Subtract(P[(j + 1) % 4], X)));
    return std::fabs(area - sum) < kTolerance;
}

// A zero triangle only shows that X is on the line through a side, so TestFace calls this after
// finding X in the face.
int PointOnQuadEdge(const Vector3 (&P)[4], const Vector3& X)
{
    for (int j = 0; j < 4; ++j)
        if (0.5 * Norm(Cross(Subtract(P[j], X), Subtract(P[(j + 1) % 4], X))) < kTolerance)
            return j;
    return -1;
}

// The state of the face test of face f; 0 when the point is not on it.
BoundaryLocation TestFace(const BrickCorners& corners, int face, const Vector3& X)
{
    Vector3 P[4];
    for (int j = 0; j < 4; ++j)
        P[j] = Corner(corners, kFaceCorners[face][j]);
    BoundaryLocation location;
    if (!PointInPlanarQuad(P, X))
        return location;
    location.face = face;
    location.edge = PointOnQuadEdge(P, X);
    location.state = location.edge >= 0 ? 2 : 1;
    return location;
}

// The natural coordinates fixed on a face (one) or an edge (two), and the
// index of the coordinate that is fixed (face) or free (edge).
struct BoundaryCoordinates {
    Vector3 values{};
    int index = 0;
};

BoundaryCoordinates BoundaryNaturalCoords(const BoundaryLocation& location)
{
    BoundaryCoordinates result;
    const int* face = kFaceCorners[location.face];
    if (location.state == 1) {
        // The coordinate that all four corners share is the fixed one: face 3 has corners 1, 2, 6
        // and 5, all at xi = 1, which gives values {1, 0, 0} and index 0.
        for (int c = 0; c < 3; ++c) {
            const double value = kCorner[c][face[0]];
            bool constant = true;
            for (int j = 1; j < 4; ++j)
                constant = constant && kCorner[c][face[j]] == value;
            if (constant) {
                result.values[c] = value;
                result.index = c;
            }
        }
    } else {
        const int a = face[location.edge];
        const int b = face[(location.edge + 1) % 4];
        // The edge from corner 0 to 1 keeps eta and zeta at -1 and leaves xi free, so index is 0
        // and xi stays 0, the middle.
        for (int c = 0; c < 3; ++c) {
            if (kCorner[c][a] == kCorner[c][b])
                result.values[c] = kCorner[c][a];
            else
                result.index = c;
        }
    }
    return result;
}

NaturalPoint FromVector(const Vector3& v)
{
    return {v[0], v[1], v[2]};
}

// Start point `number` of the sequence for the point's place on the boundary.
Vector3 BoundaryStartPoint(const BoundaryCoordinates& fixed, int state, int number)
{
    Vector3 point = fixed.values;
    const int f = fixed.index;
    if (state == 1) {
        // Integer division: the factor halves after each full round of corners, so numbers 0 to 3
        // use 1, 4 to 7 use 0.5 and 8 uses 0.25.
        const double factor = std::pow(0.5, number / 4);
        point[(f + 1) % 3] = factor * kCorner[0][number % 4];
        point[(f + 2) % 3] = factor * kCorner[1][number % 4];
    } else if (state == 2) {
        point[f] = std::pow(0.5, number / 2) * kCorner[0][number % 2];
    } else {
        const double factor = std::pow(0.5, number / 8);
        for (int c = 0; c < 3; ++c)
            point[c] = factor * kCorner[c][number % 8];
    }
    return point;
}

// u(xi, eta, zeta) = a0 + a1 xi + a2 eta + a3 zeta + a4 xi eta + a5 xi zeta
//                    + a6 eta zeta + a7 xi eta zeta, one row per direction.
using TrilinearCoefficients = std::array<std::array<double, 8>, 3>;

TrilinearCoefficients Coefficients(const BrickCorners& corners)
{
    TrilinearCoefficients a{};
    for (int d = 0; d < 3; ++d) {
        for (int k = 0; k < 8; ++k) {
            const double x = kCorner[0][k], y = kCorner[1][k], z = kCorner[2][k];
            const double sign[8] = {1, x, y, z, x * y, x * z, y * z, x * y * z};
            for (int t = 0; t < 8; ++t)
                a[d][t] += sign[t] * corners[d][k] / 8.0;
        }
    }
    return a;
}

bool WithinRange(const Vector3& p)
{
    return std::fabs(p[0]) < kRangeLimit && std::fabs(p[1]) < kRangeLimit && std::fabs(p[2]) < kRangeLimit;
}

}  // namespace

// Where a degenerate shape repeats a corner, the first matching position is returned. `point` is
// written only on a match.
int Judge_PointOnElemNode(const BrickCorners& corners, double X, double Y, double Z, NaturalPoint& point)
{
    for (int k = 0; k < 8; ++k) {
        if (std::fabs(corners[0][k] - X) < kTolerance && std::fabs(corners[1][k] - Y) < kTolerance &&
            std::fabs(corners[2][k] - Z) < kTolerance) {
            point = {kCorner[0][k], kCorner[1][k], kCorner[2][k]};
            return k;
        }
    }
    return -1;
}

BoundaryLocation LocatePointOnBrickBoundary(const BrickCorners& corners, double X, double Y, double Z)
{
    const Vector3 point{X, Y, Z};
    // Faces 0 and 1 end the search at once; among faces 2 to 5 the last match stays, so a point on
    // the edge shared by faces 2 and 3 is reported on face 3.
    for (int face = 0; face < 2; ++face) {
        const BoundaryLocation location = TestFace(corners, face, point);
        if (location.state != -1)
            return location;
    }
    BoundaryLocation found;
    for (int face = 2; face < 6; ++face) {
        const BoundaryLocation location = TestFace(corners, face, point);
        if (location.state != -1)
            found = location;
    }
    return found;
}

// Gaussian elimination with the largest entry of J as pivot. `delta` is written only on success;
// the tolerance for a singular system is absolute and so relies on the normalised element.
bool Solve3x3(const Matrix3& J, const Vector3& r, Vector3& delta)
{
    int w = 0;
    int c = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (std::fabs(J[i][j]) > std::fabs(J[w][c])) {
                w = i;
                c = j;
            }
        }
    }
    // Rows and unknowns are rotated to bring the pivot first: with the pivot at J[1][2] the
    // unknowns run 2, 0, 1, and the last lines store the results under their own indexes.
    const int rows[3] = {w, (w + 1) % 3, (w + 2) % 3};
    const int unknowns[3] = {c, (c + 1) % 3, (c + 2) % 3};
    double M[3][3];
    double b[3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            M[i][j] = J[rows[i]][unknowns[j]];
        b[i] = r[rows[i]];
    }
    const double pivot = M[0][0];
    if (std::fabs(pivot) < kTolerance)
        return false;
    for (int i = 1; i < 3; ++i) {
        if (std::fabs(M[i][0]) < kTolerance)
            continue;
        const double factor = M[i][0] / pivot;
        for (int j = 0; j < 3; ++j)
            M[i][j] -= factor * M[0][j];
        b[i] -= factor * b[0];
    }
    // What is left is h s + l t = F and o s + q t = G, solved directly where h or o is near zero.
    const double h = M[1][1], l = M[1][2], o = M[2][1], q = M[2][2], F = b[1], G = b[2];
    double s = 0.0;
    double t = 0.0;
    if (std::fabs(h) < kTolerance) {
        if (std::fabs(l) < kTolerance || std::fabs(o) < kTolerance)
            return false;
        t = F / l;
        s = (G - t * q) / o;
    } else if (std::fabs(o) < kTolerance) {
        if (std::fabs(q) < kTolerance)
            return false;
        t = G / q;
        s = (F - t * l) / h;
    } else {
        const double det = o * l - q * h;
        if (std::fabs(det) < kTolerance)
            return false;
        t = (o * F - G * h) / det;
        s = (F - t * l) / h;
    }
    delta[unknowns[0]] = (b[0] - s * M[0][1] - t * M[0][2]) / pivot;
    delta[unknowns[1]] = s;
    delta[unknowns[2]] = t;
    return true;
}

NaturalSearch CoordGlobToLocaTran(const BrickCorners& original, double X, double Y, double Z, NaturalPoint& result)
{
    const NormalisedProblem problem = Normalise(original, {X, Y, Z});
    const BrickCorners& corners = problem.corners;
    const Vector3& target = problem.point;

    // At a repeated corner of a degenerate shape the Jacobian is singular, so corners are answered
    // here without a solve.
    if (Judge_PointOnElemNode(corners, target[0], target[1], target[2], result) >= 0)
        return NaturalSearch::Found;

    const TrilinearCoefficients a = Coefficients(corners);
    const BoundaryLocation location = LocatePointOnBrickBoundary(corners, target[0], target[1], target[2]);
    BoundaryCoordinates fixed;
    int starts = kInsideStarts;
    if (location.state != -1) {
        fixed = BoundaryNaturalCoords(location);
        starts = location.state == 1 ? kFaceStarts : kEdgeStarts;
    }
    // The first point: the middle of the face, of the edge or of the element.
    Vector3 p = fixed.values;

    int nextStart = 0;
    int sinceStart = 0;
    double third = 0.0, second = 0.0, last = 0.0;
    for (int iteration = 0; iteration < kIterationLimit; ++iteration) {
        // The values fall from third to last, so the divergence test cannot fire until real
        // residuals have replaced them.
        if (sinceStart == 0) {
            third = 1e35;
            second = 1e34;
            last = 1e33;
        }
        const double xi = p[0], eta = p[1], zeta = p[2];
        Matrix3 J{};
        Vector3 residual{};
        for (int d = 0; d < 3; ++d) {
            const auto& c = a[d];
            J[d] = {c[1] + c[4] * eta + c[5] * zeta + c[7] * eta * zeta,
                    c[2] + c[4] * xi + c[6] * zeta + c[7] * xi * zeta,
                    c[3] + c[5] * xi + c[6] * eta + c[7] * xi * eta};
            residual[d] = c[0] + c[1] * xi + c[2] * eta + c[3] * zeta + c[4] * xi * eta + c[5] * xi * zeta +
                          c[6] * eta * zeta + c[7] * xi * eta * zeta - target[d];
        }
        const double rho = Norm(residual);
        bool solved = true;
        // Below the tolerance p stays as it is, so the result is the point whose residual was
        // measured.
        if (rho > kTolerance) {
            Vector3 delta{};
            solved = Solve3x3(J, {-residual[0], -residual[1], -residual[2]}, delta);
            if (solved)
                for (int d = 0; d < 3; ++d)
                    p[d] += delta[d];
        }
        ++sinceStart;

        // One rise of the residual is tolerated; divergence means a rise now and another two
        // iterations before, as in 0.1, 0.3, 0.2, 0.4.
        bool restart = false;
        if (rho < kTolerance) {
            // The trilinear map can have another solution outside the element, so convergence
            // alone is not enough.
            if (WithinRange(p)) {
                result = FromVector(p);
                return NaturalSearch::Found;
            }
            restart = true;
        } else if (!solved || (rho > last && second != 0.0 && second > third)) {
            restart = true;
        } else {
            third = second;
            second = last;
            last = rho;
        }
        if (restart) {
            // Every start of the sequence is tried, the last one included.
            if (nextStart >= starts)
                return NaturalSearch::NotConverged;
            p = BoundaryStartPoint(fixed, location.state, nextStart++);
            sinceStart = 0;
        }
    }
    return NaturalSearch::NotConverged;
}

}  // namespace tirn
