#include "kernel/face_orientation.h"

#include <cmath>
#include <initializer_list>

namespace tirn {

namespace {

// The twelve triangles that tile the six faces of the brick, each turned
// so that its normal points out of the brick.
constexpr int kFaceTriangles[12][3] = {{0, 1, 5}, {5, 4, 0}, {1, 2, 6}, {6, 5, 1}, {2, 3, 7}, {7, 6, 2},
                                       {3, 0, 4}, {4, 7, 3}, {0, 2, 1}, {2, 0, 3}, {4, 5, 6}, {6, 7, 4}};

// The volume sums of a point inside agree with the element's volume up to
// rounding, which grows with the volume itself.
constexpr double kRelativeVolumeTolerance = 1e-9;

Point3 Coord(const std::vector<Node>& nodes, const std::array<int, kMaxElementNodes>& ids, int position)
{
    return nodes[ids[position]].m_coord;
}

// Six times the volume of the tetrahedron with apex p over the nodes at
// positions a, b, c; positive when the triangle turns its normal away from p.
double SignedTetraVolume6(const std::vector<Node>& nodes, const std::array<int, kMaxElementNodes>& ids,
                          const Point3& p, int a, int b, int c)
{
    const Point3 A = Coord(nodes, ids, a);
    const Point3 B = Coord(nodes, ids, b);
    const Point3 C = Coord(nodes, ids, c);
    const double u[3] = {A[0] - p[0], A[1] - p[1], A[2] - p[2]};
    const double v[3] = {B[0] - p[0], B[1] - p[1], B[2] - p[2]};
    const double w[3] = {C[0] - p[0], C[1] - p[1], C[2] - p[2]};
    return u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
           u[2] * (v[0] * w[1] - v[1] * w[0]);
}

// The sum of the tetrahedra with apex p over the tiling of the boundary.
double BoundaryVolumeSum(const std::vector<Node>& nodes, const std::array<int, kMaxElementNodes>& ids,
                         const Point3& p)
{
    double sum = 0.0;
    for (const auto& t : kFaceTriangles)
        sum += TetraVolume(nodes, ids, p, t[0], t[1], t[2]);
    return sum;
}

// The volume the tiling encloses. Signed, the tetrahedra over the outward
// triangles add up to it from any apex; unsigned, as BoundaryVolumeSum adds
// them, only from a point inside. Seen from a node, a warped face's far
// triangle may turn its back, so the unsigned sum from a node overstates it.
double EnclosedVolume(const std::vector<Node>& nodes, const std::array<int, kMaxElementNodes>& ids)
{
    const Point3 apex = Coord(nodes, ids, 0);
    double sum = 0.0;
    for (const auto& t : kFaceTriangles)
        sum += SignedTetraVolume6(nodes, ids, apex, t[0], t[1], t[2]);
    return std::fabs(sum) / 6.0;
}

Point3 MeanOf(const std::vector<Node>& nodes, const std::array<int, kMaxElementNodes>& ids,
              std::initializer_list<int> positions)
{
    Point3 mean{};
    for (int k : positions)
        for (int d = 0; d < 3; ++d)
            mean[d] += nodes[ids[k]].m_coord[d];
    for (double& value : mean)
        value /= static_cast<double>(positions.size());
    return mean;
}

void Orient(const std::vector<Node>& nodes, const std::vector<CElement>& elements, int elementIndex, Point3& n,
            const Point3& faceCentre, const Point3& elementCentre)
{
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    double distance = 0.0;
    for (int d = 0; d < 3; ++d)
        distance += (elementCentre[d] - faceCentre[d]) * (elementCentre[d] - faceCentre[d]);
    const double factor = std::sqrt(distance) / length;
    const Point3 test{faceCentre[0] + factor * n[0], faceCentre[1] + factor * n[1], faceCentre[2] + factor * n[2]};
    if (PointInBrick(nodes, elements, elementIndex, test))
        return;
    for (double& component : n)
        component = -component;
}

}  // namespace

double TetraVolume(const std::vector<Node>& nodes, const std::array<int, kMaxElementNodes>& ids, const Point3& p,
                   int a, int b, int c)
{
    return std::fabs(SignedTetraVolume6(nodes, ids, p, a, b, c)) / 6.0;
}

bool PointInBrick(const std::vector<Node>& nodes, const std::vector<CElement>& elements, int elementIndex,
                  const Point3& point)
{
    const auto& ids = elements[elementIndex].m_nodeIds;
    const double volume = EnclosedVolume(nodes, ids);
    const double sum = BoundaryVolumeSum(nodes, ids, point);
    return std::fabs(sum - volume) <= kRelativeVolumeTolerance * volume;
}

void OrientQuadFaceNormal(const std::vector<Node>& nodes, const std::vector<CElement>& elements, int elementIndex,
                          Point3& normal, const Point3& faceCentre)
{
    const auto& ids = elements[elementIndex].m_nodeIds;
    Orient(nodes, elements, elementIndex, normal, faceCentre, MeanOf(nodes, ids, {0, 1, 2, 3, 4, 5, 6, 7}));
}

void OrientTriangleFaceNormal(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                              int elementIndex, Point3& normal, const Point3& faceCentre)
{
    const auto& ids = elements[elementIndex].m_nodeIds;
    Orient(nodes, elements, elementIndex, normal, faceCentre, MeanOf(nodes, ids, {0, 1, 2, 4}));
}

}  // namespace tirn
