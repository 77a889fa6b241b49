// Geometric tests of one element against points, segments, cylinders, arcs,
// plane quadrilaterals and boxes.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "foundation/geometry.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/node_box.h"

namespace {

// Corners are positions in the element's distinct node list, not node ids; for a triangle the
// fourth is filler that is not read.
struct TestFace {
    int corners[4];
    int count;
};

// Faces of the point-in and line tests, each an ordered polygon.
constexpr TestFace kHexahedronTestFaces[] = {{{0, 3, 2, 1}, 4}, {{0, 1, 5, 4}, 4}, {{1, 2, 6, 5}, 4},
                                             {{6, 2, 3, 7}, 4}, {{0, 4, 7, 3}, 4}, {{4, 5, 6, 7}, 4}};
// Like the hexahedron's, these faces all wind the same way round the solid.
// IsPointInsideElement_3D needs that: one reversed face would flip its sign there and put inner
// points outside.
constexpr TestFace kTetrahedronTestFaces[] = {{{0, 2, 1}, 3}, {{1, 2, 3}, 3}, {{1, 3, 0}, 3}, {{0, 3, 2}, 3}};

// Any count but 8 or 4 gives an empty span, on which the 3D point and line tests answer 0.
std::span<const TestFace> TestFacesOf(int distinctNodes) {
    if (distinctNodes == 8) return kHexahedronTestFaces;
    if (distinctNodes == 4) return kTetrahedronTestFaces;
    return {};
}

double Distance(const MPoint3& a, const MPoint3& b) { return (a - b).length(); }

}  // namespace

// Solves point - corners[0] = u*e1 + v*e2 from dot products; inside means u >= 0, v >= 0 and u + v
// <= 1. The part of the offset square to the plane drops out, so a point off the plane is judged
// by its foot on it.
bool CElement::IsInsideTriangle(const MPoint3* corners, const MPoint3& point) const {
    for (int i = 0; i < 3; ++i) {
        if (point.equal(corners[i])) return true;
    }
    const MPoint3 e1 = corners[1] - corners[0], e2 = corners[2] - corners[0], w = point - corners[0];
    const double d11 = e1.dot(e1), d12 = e1.dot(e2), d22 = e2.dot(e2), w1 = w.dot(e1), w2 = w.dot(e2);
    const double den = d12 * d12 - d11 * d22;
    // A triangle without area holds only its corners.
    if (den == 0.0) return false;
    // A point on an edge belongs to both elements beside it; rounding must
    // not put it outside both.
    constexpr double kOnEdge = 1e-9;
    // For corners (0,0), (4,0), (0,4) and the point (1,1), den = -256 and u = v = 0.25: inside.
    // The point (3,2) gives u = 0.75 and v = 0.5, whose sum 1.25 puts it outside.
    const double u = (d12 * w2 - d22 * w1) / den;
    if (u < -kOnEdge || u > 1 + kOnEdge) return false;
    const double v = (d12 * w1 - d11 * w2) / den;
    return !(v < -kOnEdge || u + v > 1 + kOnEdge);
}

// Cut along the diagonal from corner 0 to corner 2, into 0 1 2 and 0 2 3. The corners must
// therefore run round the quadrilateral in order.
bool CElement::IsInsideQuad(const MPoint3* corners, const MPoint3& point) const {
    const MPoint3 second[3] = {corners[0], corners[2], corners[3]};
    return IsInsideTriangle(corners, point) || IsInsideTriangle(second, point);
}

double CElement::GetTetrahedronVolume(MPoint3 a, MPoint3 b, MPoint3 c, MPoint3 d) const {
    return std::fabs((b - a).cross(c - a).dot(d - a)) / 6.0;
}

int CElement::IsPointInsideElement(const MPoint3& point) const {
    if (m_owner == nullptr) return 0;
    return OwnerIs3D() ? IsPointInsideElement_3D(point) : IsPointInsideElement_2D(point);
}

int CElement::IsPointInsideElement_2D(const MPoint3& point) const {
    if (m_owner->GetCellTable() == nullptr) return 0;
    const DistinctNodeIds d = Distinct();
    MPoint3 corners[4];
    for (int i = 0; i < d.count && i < 4; ++i) corners[i] = NodePoint(d.ids[static_cast<std::size_t>(i)]);
    if (d.count == 4) return IsInsideQuad(corners, point) ? 1 : 0;
    if (d.count == 3) return IsInsideTriangle(corners, point) ? 1 : 0;
    return 0;
}

int CElement::IsPointInsideElement_3D(const MPoint3& point) const {
    if (m_owner->GetCellTable() == nullptr) return 0;
    const DistinctNodeIds d = Distinct();
    const std::span<const TestFace> faces = TestFacesOf(d.count);
    if (faces.empty()) return 0;
    // Inside means on the same side of every face plane. Which sign that is depends on whether the
    // node numbering is mirrored, so either will do. A side of 0 suits both, which takes in points
    // on the surface.
    bool allNonNegative = true, allNonPositive = true;
    for (const TestFace& face : faces) {
        const MPoint3 f0 = NodePoint(d.ids[static_cast<std::size_t>(face.corners[0])]);
        const MPoint3 f1 = NodePoint(d.ids[static_cast<std::size_t>(face.corners[1])]);
        const MPoint3 f2 = NodePoint(d.ids[static_cast<std::size_t>(face.corners[2])]);
        const MPoint3 n = (f1 - f0).cross(f1 - f2);
        const double side = n.dot(point) - n.dot(f1);
        allNonNegative = allNonNegative && side >= 0;
        allNonPositive = allNonPositive && side <= 0;
    }
    return allNonNegative || allNonPositive ? 1 : 0;
}

// Meeting points are appended to points, and crossings remembers edges or faces by key. Passing
// one map through a run of elements keeps a known edge or face from being added twice, but it
// holds for one line only: the keys do not carry p1 and p2.
int CElement::IsCrossElementByLine(const MPoint3& p1, const MPoint3& p2, std::vector<MPoint3>& points,
                                   std::map<std::string, int>& crossings) const {
    if (m_owner == nullptr) return 0;
    return OwnerIs3D() ? IsCrossElementByLine_3D(p1, p2, points, crossings)
                       : IsCrossElementByLine_2D(p1, p2, points, crossings);
}

int CElement::IsCrossElementByLine_2D(const MPoint3& p1, const MPoint3& p2, std::vector<MPoint3>& points,
                                      std::map<std::string, int>& crossings) const {
    if (m_owner->GetCellTable() == nullptr) return 0;
    const DistinctNodeIds d = Distinct();
    if (d.count != 3 && d.count != 4) return 0;
    int crossed = 0;
    for (int i = 0; i < d.count; ++i) {
        const int a = d.ids[static_cast<std::size_t>(i)];
        const int b = d.ids[static_cast<std::size_t>((i + 1) % d.count)];
        std::vector<int> edge{a, b};
        // |= does not stop at the first hit, so the points of the remaining edges are collected
        // too.
        crossed |= ComputeCrosseElement_2D(edge, NodePoint(a), NodePoint(b), p1, p2, points, crossings);
    }
    return crossed;
}

// Only hits are stored, so a key that is present means crossed, whatever its value; a missed edge
// is computed again when asked for again.
int CElement::ComputeCrosseElement_2D(std::vector<int>& edge, MPoint3 start, MPoint3 end, MPoint3 p1, MPoint3 p2,
                                      std::vector<MPoint3>& points, std::map<std::string, int>& crossings) const {
    std::vector<int> ids = edge;
    const std::string key = CComFunction::GetNameFromOrderData(ids);
    if (crossings.count(key) != 0) return 1;
    MPoint3 meeting;
    if (ComputeTwoXDIntPt_2D(start, end, p1, p2, meeting) != 1) return 0;
    meeting.z = 0;
    points.push_back(meeting);
    crossings[key] = 1;
    return 1;
}

int CElement::IsCrossElementByLine_3D(const MPoint3& p1, const MPoint3& p2, std::vector<MPoint3>& points,
                                      std::map<std::string, int>& crossings) const {
    if (m_owner->GetCellTable() == nullptr) return 0;
    const DistinctNodeIds d = Distinct();
    const std::span<const TestFace> faces = TestFacesOf(d.count);
    double a[3] = {p1.x, p1.y, p1.z}, b[3] = {p2.x, p2.y, p2.z};
    int crossed = 0;
    for (const TestFace& face : faces) {
        std::vector<int> ids;
        MPoint3 corners[4];
        for (int i = 0; i < face.count; ++i) {
            ids.push_back(d.ids[static_cast<std::size_t>(face.corners[i])]);
            corners[i] = NodePoint(ids.back());
        }
        crossed |= ComputeCrosseElement_3D(ids, corners, face.count, a, b, points, crossings);
    }
    return crossed;
}

// Unlike the 2D version this stores misses too, as 0, so a known face is answered either way
// without a second polygon test.
int CElement::ComputeCrosseElement_3D(std::vector<int>& face, MPoint3* corners, int count, double* p1, double* p2,
                                      std::vector<MPoint3>& points, std::map<std::string, int>& crossings) const {
    std::vector<int> ids = face;
    const std::string key = CComFunction::GetNameFromOrderData(ids);
    if (const auto known = crossings.find(key); known != crossings.end()) return known->second == 1 ? 1 : 0;
    double meeting[3] = {0, 0, 0};
    if (IsLineAndFaceInsertPtOnPolyGon(p1, p2, corners, count, meeting) == 1) {
        points.emplace_back(meeting[0], meeting[1], meeting[2]);
        crossings[key] = 1;
        return 1;
    }
    crossings[key] = 0;
    return 0;
}

// Ids the cell table does not hold are left out, so positions here need not match the distinct
// node list. No owner or no cell table gives an empty list, which the callers turn into 0.
std::vector<MPoint3> CElement::ResolvedNodePoints() const {
    std::vector<MPoint3> points;
    const CCellTable* cells = m_owner ? m_owner->GetCellTable() : nullptr;
    if (cells == nullptr) return points;
    const DistinctNodeIds d = Distinct();
    for (int i = 0; i < d.count; ++i) {
        if (const CCell* cell = cells->GetCellById(d.ids[static_cast<std::size_t>(i)])) points.push_back(cell->GetCellPoint());
    }
    return points;
}

int CElement::IsCrossElementByCylinder(const MPoint3& p1, const MPoint3& p2, const double& radius) const {
    if (radius <= 0) return 0;
    const double axisLength = Distance(p2, p1);
    for (const MPoint3& node : ResolvedNodePoints()) {
        MPoint3 foot;
        const double distance = DistanceOfPointToLine(node, p1, p2, foot);
        // The foot lies between the axis ends when its distances to them add up to the axis
        // length. On an axis from (0,0,0) to (10,0,0), node (4,1,0) has 4 + 6 = 10 and passes;
        // (12,1,0) has 12 + 2 = 14 and fails.
        if (distance <= radius && std::fabs(axisLength - (Distance(foot, p1) + Distance(foot, p2))) < 1e-7) return 1;
    }
    return 0;
}

// Looks for a node in the part of the disc that the chord cuts off on the side direction points
// to. The points come by value because a 2D data set flattens them first.
int CElement::IsCrossElementByArc(MPoint3 centre, MPoint3 direction, double radius, MPoint3 chordStart,
                                  MPoint3 chordEnd) const {
    if (m_owner == nullptr) return 0;
    if (!OwnerIs3D()) centre.z = chordStart.z = chordEnd.z = 0;
    const double chordLength = Distance(chordEnd, chordStart);
    for (const MPoint3& node : ResolvedNodePoints()) {
        if (Distance(node, centre) > radius) continue;
        MPoint3 foot;
        // A node on the chord leaves node - foot near zero, with no direction to compare, so it is
        // accepted before that test.
        if (DistanceOfPointToLine(node, chordStart, chordEnd, foot) < 1e-7) return 1;
        const bool footOnChord = std::fabs(Distance(foot, chordStart) + Distance(foot, chordEnd) - chordLength) < 1e-7;
        if (footOnChord && IsSameDirect(node - foot, direction)) return 1;
    }
    return 0;
}

// Narrows down in steps: nodes on both sides of the plane, a node whose foot falls in the
// quadrilateral, then a segment between two nodes that meets it. Only the first four corners bound
// the area.
int CElement::IsCrossElementByPlane_new(const std::vector<MPoint3>& polygon) const {
    if (polygon.size() < 4 || m_owner == nullptr) return 0;
    const MPoint3 u = polygon[0] - polygon[1], w = polygon[2] - polygon[1];
    if (IsParall(u, w)) return 0;
    const MPoint3 n = u.cross(w);
    const std::vector<MPoint3> nodes = ResolvedNodePoints();
    bool positive = false, negative = false;
    for (const MPoint3& node : nodes) {
        (n.dot(node) - n.dot(polygon[0]) > 0 ? positive : negative) = true;
    }
    if (!positive || !negative) return 0;
    const bool footInside = std::any_of(nodes.begin(), nodes.end(), [&](const MPoint3& node) {
        MPoint3 foot;
        DistanceOfPointToFace(node, n, polygon[0], foot);
        return IsInsideQuad(polygon.data(), foot);
    });
    if (!footInside) return 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (std::size_t j = i + 1; j < nodes.size(); ++j) {
            MPoint3 meeting, f1, f2;
            const double angle = AngleOfLineToFace(nodes[i], nodes[j], n, polygon[0], meeting, f1, f2);
            // Vectors to a meeting point between the two nodes run opposite ways; the same way
            // means the segment stops short of the plane. Every pair is tried, so diagonals count
            // as well as edges.
            if (angle > 0 && !IsSameDirect(meeting - nodes[i], meeting - nodes[j]) &&
                IsInsideQuad(polygon.data(), meeting)) {
                return 1;
            }
        }
    }
    return 0;
}

int CElement::IsCrossElementByPlane(const std::vector<MPoint3>& polygon) const {
    if (polygon.size() < 4 || m_owner == nullptr) return 0;
    const MPoint3 u = polygon[0] - polygon[1], w = polygon[2] - polygon[1];
    if (IsParall(u, w)) return 0;
    MPoint3 n;
    Compute_Cross_Product(u, w, n);
    const std::vector<MPoint3> nodes = ResolvedNodePoints();
    if (nodes.empty()) return 0;
    std::vector<double> distances;
    std::vector<MPoint3> feet;
    for (const MPoint3& node : nodes) {
        MPoint3 foot;
        double distance = DistanceOfPointToFace(node, n, polygon[0], foot);
        // The two sides of the plane get opposite signs.
        if (Compute_Vector_Angle(n, foot - node) > std::numbers::pi / 2) distance = -distance;
        distances.push_back(distance);
        feet.push_back(foot);
    }
    const auto [least, greatest] = std::minmax_element(distances.begin(), distances.end());
    // A distance within 1e-7 of zero counts as touching. Distances from 2 to 5 are rejected, as
    // the plane misses the element; 1e-8 to 5 and -1 to 5 go on to the feet.
    if ((*least > 0 || *greatest < 0) && std::fabs(*least) >= 1e-7 && std::fabs(*greatest) >= 1e-7) return 0;
    return std::any_of(feet.begin(), feet.end(), [&](const MPoint3& foot) { return IsInsideQuad(polygon.data(), foot); })
               ? 1
               : 0;
}

// Read straight from the nodes, without a list of their points: searches
// ask this of many elements in a row.
Box3 CElement::GetBox() const {
    // Taken for every element when a data set is built: no list of points.
    Box3 box;
    const CCellTable* cells = m_owner ? m_owner->GetCellTable() : nullptr;
    if (cells == nullptr) return box;
    const DistinctNodeIds d = Distinct();
    for (int i = 0; i < d.count; ++i) {
        if (const CCell* cell = cells->GetCellById(d.ids[static_cast<std::size_t>(i)])) WidenByNode(box, *cell);
    }
    return box;
}

bool CElement::IsOwerCell(int id) const { return std::find(m_nodeIds.begin(), m_nodeIds.end(), id) != m_nodeIds.end(); }

// Tests the corners of the element's box, not overlap: an element box from 0 to 10 around a box
// from 4 to 6 has no corner in it and gives false.
bool CElement::IsBelongBox(Box3 box) const {
    const Box3 own = GetBox();
    const MPoint3 &lo = own.m_min, &hi = own.m_max;
    const MPoint3 corners[8] = {{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {hi.x, lo.y, lo.z},
                                {hi.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}};
    return std::any_of(std::begin(corners), std::end(corners), [&](const MPoint3& corner) { return box.IsInBox(corner); });
}

double CElement::getMemory() const {
    return 8.0 + 8.0 * static_cast<double>(GetElementDatas().size()) + 4.0 * Distinct().count +
           4.0 * static_cast<double>(GetVisibleFaceIndexs().size());
}
