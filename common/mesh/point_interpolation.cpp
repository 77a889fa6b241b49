/*
 * Interpolates every variable of a data set at a point in an element and appends the result as one
 * text row. Both entry points lead to Interpolate, which gathers the corners with their values and
 * then follows the owner file's mode: in 3D the line is cut with the faces and the values blended
 * between two crossings, in 2D the point is interpolated in the element itself. Each Values list
 * runs parallel to the owner's variable list, coordinates included; only AppendLine leaves those
 * out. The output is touched last, after all checks have passed.
 */
#include "mesh/point_interpolation.h"

#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "foundation/geometry.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"

namespace {

using Values = std::vector<double>;

struct Crossing {
    MPoint3 point;
    Values values;
};

// Positions index the element's corners, not node ids. A triangle's fourth position is filler, and
// the count keeps it from being read.
struct FaceTable {
    std::array<int, 4> positions;
    int count;
};

// The corners go round each face in order: QuadValues relies on corners 1 and 3 being the
// neighbours of corner 0.
constexpr FaceTable kHexahedronFaces[] = {{{0, 3, 2, 1}, 4}, {{0, 1, 5, 4}, 4}, {{1, 2, 6, 5}, 4},
                                          {{6, 2, 3, 7}, 4}, {{0, 4, 7, 3}, 4}, {{4, 5, 6, 7}, 4}};
constexpr FaceTable kTetrahedronFaces[] = {{{0, 2, 1, 0}, 3}, {{1, 2, 3, 0}, 3}, {{1, 3, 0, 0}, 3}, {{0, 3, 2, 0}, 3}};

MPoint3 Plus(const MPoint3& a, const MPoint3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
MPoint3 Scaled(const MPoint3& a, double f) { return {a.x * f, a.y * f, a.z * f}; }

// The element's corners with every variable's value at each of them.
struct Corners {
    std::vector<MPoint3> points;
    std::vector<Values> values;
};

std::optional<Corners> ResolveCorners(const CElement& element, const CContourDatas& variables) {
    const CFileObject* owner = element.getOwerFile();
    const CCellTable* cells = owner ? owner->GetCellTable() : nullptr;
    if (cells == nullptr) return std::nullopt;
    std::vector<int> ids;
    element.GetCellIds(ids);
    Corners corners;
    for (int id : ids) {
        const CCell* cell = cells->GetCellById(id);
        // One missing node fails the whole element, since skipping it would shift the positions
        // that the face tables refer to.
        if (cell == nullptr) return std::nullopt;
        corners.points.push_back(cell->GetCellPoint());
        Values values;
        for (const auto& variable : variables.GetContourDatas()) values.push_back(cell->GetData(variable->GetIndex()));
        corners.values.push_back(std::move(values));
    }
    return corners;
}

// A ratio of 0 gives a and 1 gives b; it is not clamped, so a ratio outside that range
// extrapolates. Both lists must have the same length.
Values Blend(const Values& a, const Values& b, double r) {
    Values out(a.size());
    for (std::size_t k = 0; k < a.size(); ++k) out[k] = a[k] + r * (b[k] - a[k]);
    return out;
}

// Bilinear in the distances from the edges C0C3 and C0C1.
Values QuadValues(const MPoint3* c, const Values* v, const MPoint3& p) {
    MPoint3 foot;
    // Foot only receives an output that is not used here. In a rectangle with C1 at (4,0) and C3
    // at (0,2) from C0, the point (1,1) has s = 1/4 and t = 1/2; corner values 0, 4, 14, 10 blend
    // to 1 and 11, then to 6.
    const double s = DistanceOfPointToLine(p, c[0], c[3], foot) / DistanceOfPointToPoint(c[0], c[1]);
    const double t = DistanceOfPointToLine(p, c[0], c[1], foot) / DistanceOfPointToPoint(c[0], c[3]);
    return Blend(Blend(v[0], v[1], s), Blend(v[3], v[2], s), t);
}

// Along the edge C1C2 to the foot F of the line C0P, then from F to C0.
Values TriangleValues(const MPoint3* c, const Values* v, const MPoint3& p) {
    const double c0[3] = {c[0].x, c[0].y, c[0].z}, pp[3] = {p.x, p.y, p.z};
    const double c1[3] = {c[1].x, c[1].y, c[1].z}, c2[3] = {c[2].x, c[2].y, c[2].z};
    double f[3];
    // Called for the foot it writes to f; the angle is not used. A point on C0 would leave the
    // line C0P without a direction, so the callers look for corner hits first.
    AngleOfLines(c0, pp, c1, c2, f);
    const MPoint3 foot(f[0], f[1], f[2]);
    const Values atFoot = Blend(v[1], v[2], DistanceOfPointToPoint(c[1], foot) / DistanceOfPointToPoint(c[1], c[2]));
    // The ratio is 0 at the foot and 1 at C0, so the value runs from the edge's blend to the
    // corner's own.
    return Blend(atFoot, v[0], DistanceOfPointToPoint(p, foot) / DistanceOfPointToPoint(c[0], foot));
}

bool AllFinite(const Values& values) {
    for (double value : values) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

void AppendLine(const MPoint3& point, const CContourDatas& variables, const Values& values, std::string& out) {
    std::string line = plat::sys::Format("%.16lf %.16lf %.16lf", point.x, point.y, point.z);
    std::size_t k = 0;
    for (const auto& variable : variables.GetContourDatas()) {
        if (!IsCoordinateVariable(variable->GetName())) line += plat::sys::Format(" %.16lf", values[k]);
        // Advances for coordinate variables too, because the values hold them as well; otherwise
        // later columns would show the wrong variable.
        ++k;
    }
    out += line;
}

// Adds the record of the line's crossing with one face, unless the face is
// parallel to the line, the crossing lies outside it, or a record at that
// point is held already.
void CrossFace(const Corners& element, const FaceTable& face, bool unitNormal, const MPoint3& start,
               const MPoint3& direction, std::vector<Crossing>& crossings) {
    MPoint3 c[4];
    Values v[4];
    for (int i = 0; i < face.count; ++i) {
        c[i] = element.points[static_cast<std::size_t>(face.positions[static_cast<std::size_t>(i)])];
        v[i] = element.values[static_cast<std::size_t>(face.positions[static_cast<std::size_t>(i)])];
    }
    MPoint3 n = (c[1] - c[0]).cross(c[1] - c[2]);
    if (unitNormal) Compute_Normalized_Vector(n);
    // Puts C1 on the plane n·x + d = 0. It has to follow the normalizing, since d scales with the
    // normal.
    const double d = -n.dot(c[1]);
    MPoint3 p;
    if (ComputePoint_Plane(start, direction, n.x, n.y, n.z, d, p) == 0) return;
    // A line through an edge or corner meets several faces at one point. Holding that point once
    // lets Values3D count distinct crossings.
    for (const Crossing& held : crossings) {
        if (std::fabs(held.point.x - p.x) < 1e-13 && std::fabs(held.point.y - p.y) < 1e-13 &&
            std::fabs(held.point.z - p.z) < 1e-13) {
            return;
        }
    }
    const double q[3] = {p.x, p.y, p.z};
    const double normal[3] = {n.x, n.y, n.z};
    int corner = 0;
    if (IsVectorPoint(c, 3, q, corner)) {
        // At a corner its values are taken as they are, without the divisions of the
        // interpolation.
        crossings.push_back({p, v[corner]});
    } else if (IsInsidePolygon(c, face.count, normal, q)) {
        crossings.push_back({p, face.count == 4 ? QuadValues(c, v, p) : TriangleValues(c, v, p)});
    }
}

std::optional<Values> Values3D(const Corners& corners, const MPoint3& start, const MPoint3& direction,
                               const MPoint3& point) {
    std::span<const FaceTable> faces;
    if (corners.points.size() == 8) faces = kHexahedronFaces;
    else if (corners.points.size() == 4) faces = kTetrahedronFaces;
    else return std::nullopt;
    std::vector<Crossing> crossings;
    for (const FaceTable& face : faces) CrossFace(corners, face, faces.size() == 6, start, direction, crossings);
    // A single crossing means the line only touches the element, so that point's values stand for
    // the probe point.
    if (crossings.size() == 1) return crossings[0].values;
    if (crossings.size() != 2) return std::nullopt;
    const double span = DistanceOfPointToPoint(crossings[0].point, crossings[1].point);
    // With crossings 4 apart and the point 1 from the first, r is 0.25. Distances carry no sign,
    // so the point has to lie between the crossings.
    const double r = DistanceOfPointToPoint(point, crossings[0].point) / span;
    return Blend(crossings[0].values, crossings[1].values, r);
}

std::optional<Values> Values2D(const Corners& corners, const MPoint3& point) {
    const int count = static_cast<int>(corners.points.size());
    if (count != 3 && count != 4) return std::nullopt;
    const MPoint3* c = corners.points.data();
    const Values* v = corners.values.data();
    const double q[3] = {point.x, point.y, point.z};
    int corner = 0, i = 0, j = 0;
    if (IsVectorPoint(c, 3, q, corner)) return v[corner];
    // On an edge only its two end nodes, i and j, count, weighted by the distance from i.
    if (IsOnPolygonEdges_2D(c, count, q, i, j)) {
        return Blend(v[i], v[j], DistanceOfPointToPoint(point, c[i]) / DistanceOfPointToPoint(c[i], c[j]));
    }
    return count == 4 ? QuadValues(c, v, point) : TriangleValues(c, v, point);
}

bool Interpolate(const CElement& element, const MPoint3& start, const MPoint3& direction, const MPoint3& point,
                 std::string& out) {
    const CFileObject* owner = element.getOwerFile();
    const CContourDatas* variables = owner ? owner->GetContourDatas() : nullptr;
    if (variables == nullptr || variables->GetContourDataSize() == 0) return false;
    const std::optional<Corners> corners = ResolveCorners(element, *variables);
    if (!corners) return false;
    // The file's mode decides, not the element: four corners are a tetrahedron in 3D and a
    // quadrilateral in 2D, and a triangle in a 3D file gives no value.
    const std::optional<Values> values =
        owner->Is3DMode() ? Values3D(*corners, start, direction, point) : Values2D(*corners, point);
    // A degenerate element divides by zero lengths: that is no value either.
    if (!values || !AllFinite(*values)) return false;
    AppendLine(point, *variables, *values, out);
    return true;
}

}  // namespace

bool IsCoordinateVariable(const std::string& name) {
    return plat::sys::EqualsNoCase(name, "X") || plat::sys::EqualsNoCase(name, "Y") || plat::sys::EqualsNoCase(name, "Z");
}

bool GetPointBLValue(const CElement& element, const MPoint3& point, const MPoint3& direction, std::string& out) {
    return Interpolate(element, Plus(point, Scaled(direction, -100.0)), direction, point, out);
}

bool GetLinePointBLValue(const CElement& element, const MPoint3& lineStart, const MPoint3& direction,
                         const MPoint3& point, std::string& out) {
    return Interpolate(element, lineStart, direction, point, out);
}
