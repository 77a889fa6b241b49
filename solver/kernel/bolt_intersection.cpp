/*
 * Finds the chord that a straight bolt cuts out of each element. One BoltMeshIntersector per bolt
 * takes the elements in index order, intersects the bolt with their edges or faces, merges
 * coinciding crossings and records a pair of them. A single crossing means that the bolt either
 * touches the element or ends inside it; in the second case the search is repeated with a
 * lengthened bolt. Crossings of the bolt as given are kept by edge or face, so that a neighbour
 * tested later reuses the same point.
 */
#include "kernel/bolt_intersection.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <optional>

namespace tirn {

namespace {

// Absolute and applied to each coordinate, so its effect depends on the length unit of the mesh.
constexpr double kSamePoint = 1e-6;
// Used both for components of unit vectors and for plain coordinate differences, such as the test
// for a vertical segment.
constexpr double kUnitTolerance = 1e-8;
// How far a point may lie outside a triangle, in its barycentric coordinates,
// and still count as in it: the rounding of a crossing on a shared edge.
constexpr double kBarycentricSlack = 1e-10;
// The least extension of a bolt holding an end inside an element, in length
// units; larger elements extend it further.
constexpr double kLeastExtension = 1000.0;

Point3 Sub(const Point3& a, const Point3& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double Dot(const Point3& a, const Point3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Length(const Point3& a)
{
    return std::sqrt(Dot(a, a));
}

Point3 Cross(const Point3& a, const Point3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A zero vector gives 0/0, hence NaN components; PointOnSegment and VectorsParallel exclude
// near-zero vectors before they call this.
Point3 Unit(const Point3& a)
{
    const double length = Length(a);
    return {a[0] / length, a[1] / length, a[2] / length};
}

bool SamePoint(const Point3& a, const Point3& b)
{
    return std::fabs(a[0] - b[0]) < kSamePoint && std::fabs(a[1] - b[1]) < kSamePoint &&
           std::fabs(a[2] - b[2]) < kSamePoint;
}

bool IsZero(const Point3& a)
{
    return std::fabs(a[0]) < kSamePoint && std::fabs(a[1]) < kSamePoint && std::fabs(a[2]) < kSamePoint;
}

// Seen from a point between Q and R the two ends lie in opposite directions, so the dot product of
// the unit vectors is -1. For Q = 0 and R = 3 on the x axis, X = 1 gives -1 + 1 = 0 and passes,
// while X = 4 gives 1 + 1 = 2 and fails.
bool PointOnSegment(const Point3& X, const Point3& Q, const Point3& R)
{
    if (SamePoint(X, Q) || SamePoint(X, R))
        return true;
    return Dot(Unit(Sub(Q, X)), Unit(Sub(R, X))) + 1.0 < kUnitTolerance;
}

// A near-zero vector counts as parallel to everything, so a segment without length yields no
// crossing instead of NaN.
bool VectorsParallel(const Point3& a, const Point3& b)
{
    if (IsZero(a) || IsZero(b))
        return true;
    const Point3 u = Unit(a);
    const Point3 v = Unit(b);
    bool same = true;
    bool opposite = true;
    for (int d = 0; d < 3; ++d) {
        same = same && std::fabs(u[d] - v[d]) < kUnitTolerance;
        opposite = opposite && std::fabs(u[d] + v[d]) < kUnitTolerance;
    }
    return same || opposite;
}

// Solves X - P0 = u (P1 - P0) + v (P2 - P0) through dot products. X must already lie in the
// triangle's plane, since an offset along the normal goes unnoticed. For corners (0,0,0), (1,0,0),
// (0,1,0) and X = (0.25, 0.5, 0), m = -1, u = 0.25 and v = 0.5, so X is inside.
bool PointInTriangle(const Point3& P0, const Point3& P1, const Point3& P2, const Point3& X)
{
    const Point3 e0 = Sub(P2, P0);
    const Point3 e1 = Sub(P1, P0);
    const Point3 w = Sub(X, P0);
    const double d00 = Dot(e0, e0), d01 = Dot(e0, e1), d11 = Dot(e1, e1), d0 = Dot(w, e0), d1 = Dot(w, e1);
    const double m = d01 * d01 - d00 * d11;
    const double u = (d0 * d01 - d1 * d00) / m;
    // Written as a negated range so that the NaN of a triangle without area is rejected too.
    if (!(u >= -kBarycentricSlack && u <= 1.0 + kBarycentricSlack))
        return false;
    const double v = (d1 * d01 - d0 * d11) / m;
    return v >= -kBarycentricSlack && u + v <= 1.0 + kBarycentricSlack;
}

// Intersects the two infinite lines first and checks the segments afterwards. The z values are
// cleared because the comparisons look at all three coordinates.
std::optional<Point3> IntersectSegments2D(Point3 A, Point3 B, Point3 P, Point3 Q)
{
    A[2] = B[2] = P[2] = Q[2] = 0.0;
    if (VectorsParallel(Sub(A, B), Sub(P, Q)))
        return std::nullopt;
    // Slope and intercept of the line PQ. For a vertical PQ they are not finite, and the branch
    // that takes x from P works without them.
    const double e = (P[1] - Q[1]) / (P[0] - Q[0]);
    const double l = Q[1] - Q[0] * e;
    Point3 X{};
    if (std::fabs(A[0] - B[0]) < kUnitTolerance) {
        X = {A[0], l + A[0] * e, 0.0};
    } else {
        const double d = (A[1] - B[1]) / (A[0] - B[0]);
        if (std::fabs(P[0] - Q[0]) < kUnitTolerance) {
            X = {P[0], B[1] + (P[0] - B[0]) * d, 0.0};
        } else {
            // Equates the two line equations: (0,0)-(2,2) has d = 1, (0,2)-(2,0) has e = -1 and l
            // = 2, so x = (2 - 2 - 2) / (-2) = 1 and y = 1.
            X[0] = (B[1] - B[0] * d - l) / (e - d);
            X[1] = X[0] * e + l;
        }
    }
    if (PointOnSegment(X, P, Q) && PointOnSegment(X, A, B))
        return X;
    return std::nullopt;
}

// Cuts the bolt line with the plane of the first three corners, then tests the point against the
// face and the segment. A face with four corners is split along the diagonal P[0]-P[2], so its
// corners must be listed in order around it.
std::optional<Point3> IntersectSegmentFace(const Point3& A, const Point3& B, const Point3* P, int cornerCount)
{
    const Point3 normal = Cross(Sub(P[0], P[1]), Sub(P[0], P[2]));
    if (Length(normal) == 0.0)
        return std::nullopt;
    const Point3 n = Unit(normal);
    const Point3 AB = Sub(B, A);
    const double v = Dot(n, AB);
    // A bolt parallel to the face, even one lying in it, has no single crossing here; its
    // crossings come from the adjoining faces.
    if (v == 0.0)
        return std::nullopt;
    // t is the fraction of the way from A to B and may fall outside 0..1; PointOnSegment rejects
    // that below. From z = 0 to z = 4 with a face at z = 1, t = 0.25.
    const double t = Dot(n, Sub(P[0], A)) / v;
    const Point3 X{A[0] + t * AB[0], A[1] + t * AB[1], A[2] + t * AB[2]};
    const bool inFace = PointInTriangle(P[0], P[1], P[2], X) ||
                        (cornerCount == 4 && PointInTriangle(P[2], P[3], P[0], X));
    if (inFace && PointOnSegment(X, B, A))
        return X;
    return std::nullopt;
}

// An edge or face of an element by its node positions.
struct Boundary {
    int positions[4];
    int count;
};

constexpr Boundary kTriangleEdges[] = {{{0, 1}, 2}, {{1, 2}, 2}, {{2, 0}, 2}};
constexpr Boundary kQuadEdges[] = {{{0, 1}, 2}, {{1, 2}, 2}, {{2, 3}, 2}, {{3, 0}, 2}};
// A tetrahedron is stored with node 2 repeated at position 3, so its fourth corner sits at
// position 4.
constexpr Boundary kTetraFaces[] = {{{0, 2, 1}, 3}, {{1, 2, 4}, 3}, {{1, 4, 0}, 3}, {{0, 4, 2}, 3}};
constexpr Boundary kHexaFaces[] = {{{0, 3, 2, 1}, 4}, {{0, 1, 5, 4}, 4}, {{1, 2, 6, 5}, 4},
                                   {{6, 2, 3, 7}, 4}, {{0, 4, 7, 3}, 4}, {{4, 5, 6, 7}, 4}};

// An edge or face by its sorted node indices, padded; neighbours share it.
using BoundaryKey = std::array<int, 4>;

// Direction, slope and stored crossings belong to a single bolt, so each bolt needs its own
// object. The node and element vectors are held by reference and must outlive it.
class BoltMeshIntersector {
public:
    BoltMeshIntersector(const std::vector<Node>& nodes, const std::vector<CElement>& elements, int nodesPerElement,
                        const Point3& first, const Point3& second, bool twoDimensional)
        : m_nodes(nodes), m_elements(elements), m_nodesPerElement(nodesPerElement), m_twoDimensional(twoDimensional),
          m_direction(Sub(second, first))
    {
        if (twoDimensional) {
            const double dx = second[0] - first[0];
            // The arctangent drops the sense of the bolt: (0,0) to (1,1) and (1,1) to (0,0) both
            // give pi/4. A vertical bolt gets pi/2 without the division.
            m_slope = std::fabs(dx) < kUnitTolerance ? 2.0 * std::atan(1.0) : std::atan((second[1] - first[1]) / dx);
        }
    }

    // Expects the same two ends as the constructor, because the stored crossings are valid for
    // that bolt alone.
    void TestElement(int index, const Point3& first, const Point3& second)
    {
        m_retry = false;
        // Crossings at a node count once: a bolt through a node crosses all
        // the edges or faces that meet there at one point.
        const auto crossings = DistinctCrossings(FindCrossings(index, first, second));
        // No crossing means that the bolt misses the element or lies wholly inside it, and nothing
        // is recorded; two or more already give the chord. Only a single one needs a closer look.
        if (crossings.size() != 1) {
            RecordFirstPair(index, crossings);
            return;
        }
        if (EndOnBoundary(index, crossings[0], first, second))
            return;
        // A bolt end lies inside: the piece is the whole chord of the bolt
        // line through the element.
        m_retry = true;
        const Point3 u = Unit(m_direction);
        // Ten diameters carry the lengthened ends well outside the element: a diameter of 150
        // gives 1500, one of 2 gives the minimum of 1000.
        const double reach = std::max(kLeastExtension, 10.0 * Diameter(index));
        const Point3 before{first[0] - reach * u[0], first[1] - reach * u[1], first[2] - reach * u[2]};
        const Point3 after{second[0] + reach * u[0], second[1] + reach * u[1], second[2] + reach * u[2]};
        RecordFirstPair(index, DistinctCrossings(FindCrossings(index, before, after)));
    }

    // Moves the list out, so it is to be called once, after the last element.
    std::vector<CrossedElementRecord> TakeRecords() { return std::move(m_records); }

private:
    struct Crossing {
        int boundary;  // in test order
        Point3 point;
    };

    // The element's edges or faces, with repeated nodes dropped from the corners.
    std::vector<Boundary> Boundaries(int index) const
    {
        const auto& ids = m_elements[index].m_nodeIds;
        std::vector<Boundary> list;
        if (m_twoDimensional) {
            if (ids[3] == ids[2])
                list.assign(std::begin(kTriangleEdges), std::end(kTriangleEdges));
            else
                list.assign(std::begin(kQuadEdges), std::end(kQuadEdges));
            return list;
        }
        // Other elements with repeated nodes, such as wedges, use the hexahedron table and lose
        // their duplicate corners below.
        if (ids[3] == ids[2] && ids[5] == ids[4])
            list.assign(std::begin(kTetraFaces), std::end(kTetraFaces));
        else
            list.assign(std::begin(kHexaFaces), std::end(kHexaFaces));
        for (Boundary& face : list) {
            // With only ids[3] == ids[2], the face {0, 3, 2, 1} shrinks to the three corners {0,
            // 3, 1}.
            Boundary distinct{{}, 0};
            for (int j = 0; j < face.count; ++j) {
                bool repeated = false;
                for (int i = 0; i < distinct.count; ++i)
                    repeated = repeated || ids[distinct.positions[i]] == ids[face.positions[j]];
                if (!repeated)
                    distinct.positions[distinct.count++] = face.positions[j];
            }
            face = distinct;
        }
        return list;
    }

    // Sorting removes the order in which an element lists its corners: an edge between nodes 7 and
    // 3 gives {3, 7, INT_MAX, INT_MAX} from either side.
    BoundaryKey KeyOf(int index, const Boundary& boundary) const
    {
        BoundaryKey key;
        key.fill(INT_MAX);
        for (int j = 0; j < boundary.count; ++j)
            key[j] = m_elements[index].m_nodeIds[boundary.positions[j]];
        std::sort(key.begin(), key.end());
        return key;
    }

    Point3 Coord(int index, int position) const { return m_nodes[m_elements[index].m_nodeIds[position]].m_coord; }

    std::vector<Crossing> FindCrossings(int index, const Point3& first, const Point3& second)
    {
        std::vector<Crossing> crossings;
        const auto boundaries = Boundaries(index);
        // b counts skipped faces as well, so that EndOnBoundary can find the same face again in a
        // fresh list.
        for (int b = 0; b < static_cast<int>(boundaries.size()); ++b) {
            const Boundary& boundary = boundaries[b];
            // Such a face has collapsed to an edge and spans no plane.
            if (!m_twoDimensional && boundary.count < 3)
                continue;
            const BoundaryKey key = KeyOf(index, boundary);
            // Reusing the stored point makes the pieces of neighbouring elements meet exactly,
            // also during the second pass.
            if (auto cached = m_crossingMap.find(key); cached != m_crossingMap.end()) {
                crossings.push_back({b, cached->second});
                continue;
            }
            Point3 corners[4];
            for (int j = 0; j < boundary.count; ++j)
                corners[j] = Coord(index, boundary.positions[j]);
            const auto point = m_twoDimensional ? IntersectSegments2D(corners[0], corners[1], first, second)
                                                : IntersectSegmentFace(first, second, corners, boundary.count);
            if (!point)
                continue;
            // Crossings of the lengthened bolt may lie beyond its real ends; stored, they would
            // make neighbours look crossed that the bolt never reaches.
            if (!m_retry)
                m_crossingMap.emplace(key, *point);
            crossings.push_back({b, *point});
        }
        return crossings;
    }

    // Keeps the first crossing of each group in test order, so the kept boundary is the first one
    // that was hit there.
    static std::vector<Crossing> DistinctCrossings(const std::vector<Crossing>& crossings)
    {
        std::vector<Crossing> distinct;
        for (const Crossing& crossing : crossings) {
            const bool seen = std::any_of(distinct.begin(), distinct.end(),
                                          [&](const Crossing& c) { return SamePoint(c.point, crossing.point); });
            if (!seen)
                distinct.push_back(crossing);
        }
        return distinct;
    }

    // The first two distinct crossings, the earlier one along the bolt first.
    void RecordFirstPair(int index, const std::vector<Crossing>& crossings)
    {
        if (crossings.size() < 2)
            return;
        Point3 first = crossings[0].point;
        Point3 second = crossings[1].point;
        // A negative product means that the pair runs against the bolt, so it is swapped to follow
        // the bolt from its first end.
        if (Dot(m_direction, Sub(second, first)) < 0.0)
            std::swap(first, second);
        m_records.push_back({index + 1, Length(Sub(second, first)), m_slope, first, second});
    }

    // A single crossing at a bolt end on the boundary: the element is only touched.
    bool EndOnBoundary(int index, const Crossing& crossing, const Point3& first, const Point3& second) const
    {
        if (m_twoDimensional)
            return SamePoint(crossing.point, first) || SamePoint(crossing.point, second);
        const Boundary boundary = Boundaries(index)[crossing.boundary];
        const Point3 P0 = Coord(index, boundary.positions[0]);
        const Point3 n = Unit(Cross(Sub(P0, Coord(index, boundary.positions[1])),
                                    Sub(P0, Coord(index, boundary.positions[2]))));
        // Testing the unbounded plane is enough: a bolt that crosses it does so once, so an end in
        // the plane is the crossing itself.
        auto inPlane = [&](const Point3& X) { return std::fabs(Dot(n, X) - Dot(n, P0)) < kUnitTolerance; };
        return inPlane(first) || inPlane(second);
    }

    // Repeated nodes only add zero distances and cannot change the maximum.
    double Diameter(int index) const
    {
        double largest = 0.0;
        for (int i = 0; i < m_nodesPerElement; ++i)
            for (int j = i + 1; j < m_nodesPerElement; ++j)
                largest = std::max(largest, Length(Sub(Coord(index, i), Coord(index, j))));
        return largest;
    }

    const std::vector<Node>& m_nodes;
    const std::vector<CElement>& m_elements;
    int m_nodesPerElement;
    bool m_twoDimensional;
    Point3 m_direction;
    double m_slope = 0.0;
    // True during the pass with the lengthened bolt, when FindCrossings reads m_crossingMap but
    // adds nothing to it.
    bool m_retry = false;
    std::vector<CrossedElementRecord> m_records;
    std::map<BoundaryKey, Point3> m_crossingMap;
};

}  // namespace

std::vector<CrossedElementRecord> IntersectBoltWithMesh(const std::vector<Node>& nodes,
                                                        const std::vector<CElement>& elements, int /*nodeCount*/,
                                                        int elementCount, int nodesPerElement,
                                                        const Point3& firstEnd, const Point3& secondEnd,
                                                        bool twoDimensional)
{
    BoltMeshIntersector intersector(nodes, elements, nodesPerElement, firstEnd, secondEnd, twoDimensional);
    for (int i = 0; i < elementCount; ++i)
        intersector.TestElement(i, firstEnd, secondEnd);
    return intersector.TakeRecords();
}

}  // namespace tirn
