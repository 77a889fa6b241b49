/*
 * Finds the natural coordinates of global points in an element and evaluates the shape functions
 * there. A brick is handed to CoordGlobToLocaTran, while a quadrilateral is inverted in closed
 * form: its bilinear map is formed, one case is chosen for the element, and each result is checked
 * by mapping it forward again. InterpolateAtElementPoint puts the shape values of both located
 * points into one matrix. The corner sign tables are shared by the inverse and forward paths, so
 * both rely on the same node order.
 */
#include "kernel/element_location.h"

#include <cmath>

#include "kernel/fatal_error.h"
#include "kernel/natural_coordinates.h"

namespace tirn {

namespace {

// Corner signs, once round the face zeta = -1 and then round zeta = 1; the quadrilateral uses the
// first four. They make each shape function 1 at its own corner and 0 at the others.
constexpr double kCornerXi[8] = {-1, 1, 1, -1, -1, 1, 1, -1};
constexpr double kCornerEta[8] = {-1, -1, 1, 1, -1, -1, 1, 1};
constexpr double kCornerZeta[8] = {-1, -1, -1, -1, 1, 1, 1, 1};

// Serves as an absolute bound on map coefficients and discriminants, but is scaled by the element
// size in MapsBack.
constexpr double kSmall = 1e-6;

double QuadShape(int k, const NaturalPoint& p)
{
    return (1.0 + p.xi * kCornerXi[k]) * (1.0 + p.eta * kCornerEta[k]) / 4.0;
}

double BrickShape(int k, const NaturalPoint& p)
{
    return (1.0 + p.xi * kCornerXi[k]) * (1.0 + p.eta * kCornerEta[k]) * (1.0 + p.zeta * kCornerZeta[k]) / 8.0;
}

// x = c0 + c1 xi + c2 eta + c3 xi eta, and y alike with d.
struct BilinearMap {
    double c[4];
    double d[4];
};

BilinearMap MapOf(const NodeRows& x)
{
    // For corner x values 0, 2, 2, 0 this gives c = 1, 1, 0, 0, so x = 1 + xi.
    BilinearMap m{};
    const double* rows[2] = {x[0].data(), x[1].data()};
    for (int r = 0; r < 2; ++r) {
        const double* v = rows[r];
        double* out = r == 0 ? m.c : m.d;
        out[0] = (v[0] + v[1] + v[2] + v[3]) / 4.0;
        out[1] = (-v[0] + v[1] + v[2] - v[3]) / 4.0;
        out[2] = (-v[0] - v[1] + v[2] + v[3]) / 4.0;
        out[3] = (v[0] - v[1] + v[2] - v[3]) / 4.0;
    }
    return m;
}

// The case of the closed-form inverse; it depends on the element only.
enum class InverseCase { XiFromX, EtaFromX, XiFromY, EtaFromY, Quadratic };

// The first two cases have x depending on one natural coordinate alone, the next two have y doing
// so. The order matters because the Y cases are tried only when x has a mixed term. A
// parallelogram with both c1 and c2 nonzero falls to Quadratic, where the leading coefficient
// vanishes.
InverseCase CaseOf(const BilinearMap& m)
{
    const double* c = m.c;
    const double* d = m.d;
    if (std::fabs(c[3]) < kSmall && std::fabs(c[2]) < kSmall)
        return InverseCase::XiFromX;
    if (std::fabs(c[3]) < kSmall && std::fabs(c[1]) < kSmall)
        return InverseCase::EtaFromX;
    if (std::fabs(c[3]) >= kSmall && std::fabs(d[3]) < kSmall && std::fabs(d[2]) < kSmall)
        return InverseCase::XiFromY;
    if (std::fabs(c[3]) >= kSmall && std::fabs(d[3]) < kSmall && std::fabs(d[1]) < kSmall)
        return InverseCase::EtaFromY;
    return InverseCase::Quadratic;
}

NaturalPoint InvertBilinear(const BilinearMap& m, InverseCase inverseCase, double X, double Y)
{
    const double* c = m.c;
    const double* d = m.d;
    NaturalPoint p;
    switch (inverseCase) {
    case InverseCase::XiFromX:
        p.xi = (X - c[0]) / c[1];
        // With one coordinate known, the other equation is linear in the remaining one.
        p.eta = (Y - d[0] - p.xi * d[1]) / (p.xi * d[3] + d[2]);
        break;
    case InverseCase::EtaFromX:
        p.eta = (X - c[0]) / c[2];
        p.xi = (Y - d[0] - p.eta * d[2]) / (p.eta * d[3] + d[1]);
        break;
    case InverseCase::XiFromY:
        p.xi = (Y - d[0]) / d[1];
        p.eta = (X - c[0] - p.xi * c[1]) / (p.xi * c[3] + c[2]);
        break;
    case InverseCase::EtaFromY:
        p.eta = (Y - d[0]) / d[2];
        p.xi = (X - c[0] - p.eta * c[2]) / (p.eta * c[3] + c[1]);
        break;
    case InverseCase::Quadratic: {
        // Eliminating xi from the two map equations leaves a eta^2 + b eta + k = 0. For x = xi +
        // eta and y = eta - xi, a = 0, b = 2 and k = -(X + Y), so eta = (X + Y) / 2.
        const double a = d[2] * c[3] - d[3] * c[2];
        const double b = X * d[3] - d[3] * c[0] + d[2] * c[1] - d[1] * c[2] - Y * c[3] + d[0] * c[3];
        const double k = X * d[1] - d[1] * c[0] - Y * c[1] + d[0] * c[1];
        p.eta = QuadraticRootInRange(a, b, k);
        // Takes xi from the y equation unless its divisor vanishes, then from the x equation.
        if (std::fabs(p.eta * d[3] + d[1]) > kSmall)
            p.xi = (Y - d[0] - p.eta * d[2]) / (p.eta * d[3] + d[1]);
        else
            p.xi = (X - c[0] - p.eta * c[2]) / (p.eta * c[3] + c[1]);
        // A small divisor can throw xi far outside the element; the x equation is then tried
        // instead, and MapsBack decides whether the result stands.
        if (std::fabs(p.xi) > 1.05)
            p.xi = (X - c[0] - p.eta * c[2]) / (p.eta * c[3] + c[1]);
        break;
    }
    }
    return p;
}

// The closed form has cases that divide by vanishing coefficients or pick no
// root in range; a point is accepted only when it maps back onto the given one.
bool MapsBack(const NodeRows& x, const NaturalPoint& p, double X, double Y)
{
    // Divisions by zero in the inverse surface here as infinities or NaN and are refused before
    // the range test.
    if (!std::isfinite(p.xi) || !std::isfinite(p.eta))
        return false;
    if (std::fabs(p.xi) > 1.0 + kSmall || std::fabs(p.eta) > 1.0 + kSmall)
        return false;
    // The largest distance from corner 0 makes the tolerance relative: a 2 by 2 square gives 2.83,
    // hence about 2.8e-6.
    double size = 0.0;
    for (int k = 0; k < 4; ++k)
        size = std::fmax(size, std::hypot(x[0][k] - x[0][0], x[1][k] - x[1][0]));
    const Point3 back = NaturalToGlobalPoint(x, p, 2);
    return std::hypot(back[0] - X, back[1] - Y) <= kSmall * size;
}

BrickCorners BrickCornersOf(const NodeRows& x)
{
    BrickCorners corners{};
    for (int d = 0; d < 3; ++d)
        for (int k = 0; k < 8; ++k)
            corners[d][k] = x[d][k];
    return corners;
}

}  // namespace

double QuadraticRootInRange(double a, double b, double c)
{
    // Practically linear. If b is zero too, the quotient is not finite, which MapsBack rejects for
    // the quadrilateral.
    if (std::fabs(a) < kSmall)
        return -c / b;
    const double D = b * b - 4.0 * a * c;
    if (D > kSmall) {
        const double s = std::sqrt(D);
        // The root with +s wins when both are in range. For t^2 - 3t + 1.25, s is 2, so 2.5 is
        // refused and 0.5 returned.
        const double r1 = (-b + s) / (2.0 * a);
        if (r1 > -1.000001 && r1 < 1.000001)
            return r1;
        const double r2 = (-b - s) / (2.0 * a);
        if (r2 > -1.000001 && r2 < 1.000001)
            return r2;
        // This 0 is no root, so a caller has to verify the result as MapsBack does.
        return 0.0;
    }
    // A discriminant within 1e-6 of zero counts as a double root, so rounding slightly below zero
    // does not end the run.
    if (D > -kSmall)
        return -b / (2.0 * a);
    throw FatalError("delte < 0.0");
}

bool LocatePointsInElement(const std::vector<Node>& nodes, const std::vector<CElement>& elements, NaturalPoint& first,
                           NaturalPoint& second, int elementIndex, int dimension, const Point3& point1,
                           const Point3& point2)
{
    NodeRows x{};
    if (dimension == 3) {
        // All eight positions: a degenerate brick repeats its nodes there.
        GatherElementNodeCoords(x, elementIndex, nodes, elements, 8);
        const BrickCorners corners = BrickCornersOf(x);
        // If the first point is not found, the second is not searched for.
        return CoordGlobToLocaTran(corners, point1[0], point1[1], point1[2], first) == NaturalSearch::Found &&
               CoordGlobToLocaTran(corners, point2[0], point2[1], point2[2], second) == NaturalSearch::Found;
    }
    if (dimension != 2)
        return false;
    GatherElementNodeCoords(x, elementIndex, nodes, elements, 4);
    const BilinearMap map = MapOf(x);
    const InverseCase inverseCase = CaseOf(map);
    const NaturalPoint a = InvertBilinear(map, inverseCase, point1[0], point1[1]);
    const NaturalPoint b = InvertBilinear(map, inverseCase, point2[0], point2[1]);
    // Only xi and eta are copied; zeta keeps whatever the caller had in it.
    first.xi = a.xi;
    first.eta = a.eta;
    second.xi = b.xi;
    second.eta = b.eta;
    return MapsBack(x, a, point1[0], point1[1]) && MapsBack(x, b, point2[0], point2[1]);
}

bool InterpolateAtElementPoint(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                               int elementIndex, PointInterpolationMatrix& matrix, int dimension, const Point3& point1,
                               const Point3& point2)
{
    // Cleared before the search, so a failed location returns a zero matrix rather than old
    // values.
    for (auto& row : matrix)
        row.fill(0.0);
    NaturalPoint points[2];
    if (!LocatePointsInElement(nodes, elements, points[0], points[1], elementIndex, dimension, point1, point2))
        return false;
    for (int p = 0; p < 2; ++p) {
        if (dimension == 2) {
            for (int k = 0; k < 4; ++k) {
                const double N = QuadShape(k, points[p]);
                // Point 1 and node 2 fill rows 2 and 3 at columns 4 and 5.
                matrix[2 * p][2 * k] = N;
                matrix[2 * p + 1][2 * k + 1] = N;
            }
        } else {
            for (int k = 0; k < 8; ++k) {
                const double N = BrickShape(k, points[p]);
                // Point 1, node 2 and direction 1 fill row 4, column 7.
                for (int i = 0; i < 3; ++i)
                    matrix[3 * p + i][3 * k + i] = N;
            }
        }
    }
    return true;
}

Point3 NaturalToGlobalPoint(const NodeRows& x, const NaturalPoint& point, int dimension)
{
    // In two dimensions z stays 0, and any dimension other than 2 or 3 returns the origin.
    Point3 result{};
    if (dimension == 3) {
        for (int k = 0; k < 8; ++k) {
            const double N = BrickShape(k, point);
            for (int d = 0; d < 3; ++d)
                result[d] += N * x[d][k];
        }
    } else if (dimension == 2) {
        for (int k = 0; k < 4; ++k) {
            const double N = QuadShape(k, point);
            for (int d = 0; d < 2; ++d)
                result[d] += N * x[d][k];
        }
    }
    for (double& value : result)
        if (std::fabs(value) < 1e-16)
            value = 0.0;
    return result;
}

void GatherElementNodeCoords(NodeRows& coordinates, int elementIndex, const std::vector<Node>& nodes,
                             const std::vector<CElement>& elements, int nodeCount)
{
    // The count is the caller's and not m_nodeCount, which can be smaller for a degenerate shape
    // although the shape functions still need all eight positions. Columns from nodeCount on are
    // left unchanged.
    const CElement& element = elements[elementIndex];
    for (int k = 0; k < nodeCount; ++k)
        for (int d = 0; d < 3; ++d)
            coordinates[d][k] = nodes[element.m_nodeIds[k]].m_coord[d];
}

}  // namespace tirn
