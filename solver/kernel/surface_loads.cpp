/*
 * Turns a list of loaded faces into nodal force increments. The list is read, the increments of
 * all nodes are cleared, and each face of an element still present then adds its share, so nodes
 * common to several faces collect the sum. Edges are integrated along their length, triangles
 * split their load evenly over the corners, and quadrilaterals are integrated with the shape
 * functions of their eight-node brick.
 */
#include "kernel/surface_loads.h"

#include <cmath>
#include <string>

#include "kernel/face_list.h"
#include "kernel/face_orientation.h"
#include "kernel/fatal_error.h"
#include "kernel/integration_weight.h"
#include "kernel/kernel.h"
#include "kernel/natural_coordinates.h"
#include "platform/system/folders.h"

namespace tirn {

namespace {

struct LinePoint {
    double coordinate;
    double weight;
};

// Order 1 gives the midpoint rule, any other order the two-point rule. A linearly varying pressure
// times a linear shape function is quadratic, which two points integrate exactly and one does not.
// The weights sum to 2, the length of the interval from -1 to 1.
std::vector<LinePoint> LineGaussPoints(int order)
{
    if (order == 1)
        return {{0.0, 2.0}};
    return {{-0.577350269189626, 1.0}, {0.577350269189626, 1.0}};
}

// The comparisons are exact, and the else-if chain replaces each pressure at most once: if
// values[0] is 222, a 111 becomes 222 and stays so. Tractions are left as read.
void SubstitutePatterns(FaceLoadRecord& face, const std::array<double, 4>& values, bool threeDimensional)
{
    for (double& p : face.pressure) {
        if (p == 111.0)
            p = values[0];
        else if (p == 222.0)
            p = values[1];
        else if (p == 333.0)
            p = threeDimensional ? values[2] : values[3];
        else if (p == 444.0 && threeDimensional)
            p = values[3];
    }
}

Point3 Sub(const Point3& a, const Point3& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point3 Cross(const Point3& a, const Point3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Length(const Point3& a)
{
    return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

// Pressure p along the left-hand normal of the edge from its second node (B)
// to its first (A), traction q along that direction.
void ApplyEdgeLoad(CCAKernal& kernel, const FaceLoadRecord& face)
{
    const CElement& element = kernel.m_elements[face.elementIndex];
    Node& A = kernel.m_nodes[face.nodeIndices[0]];
    Node& B = kernel.m_nodes[face.nodeIndices[1]];
    // Half the edge vector is the Jacobian of a coordinate running from -1 at B to 1 at A, so no
    // separate edge length is needed below.
    const double tx = (A.m_coord[0] - B.m_coord[0]) / 2.0;
    const double ty = (A.m_coord[1] - B.m_coord[1]) / 2.0;
    for (const LinePoint& point : LineGaussPoints(kernel.m_gaussOrder)) {
        const double NB = (1.0 - point.coordinate) / 2.0;
        const double NA = (1.0 + point.coordinate) / 2.0;
        const double p = NB * face.pressure[1] + NA * face.pressure[0];
        const double q = NB * face.traction[1] + NA * face.traction[0];
        // The plane thickness and, axisymmetric, 2 pi r: the same weight as
        // the stiffness, so the load acts on the same body.
        const double radius = NB * B.m_coord[0] + NA * A.m_coord[0];
        const double weight = GaussPointWeight(kernel, element, kernel.m_problemType, point.weight, radius);
        for (const auto& [node, N] : {std::pair<Node*, double>{&B, NB}, std::pair<Node*, double>{&A, NA}}) {
            // For A = (2, 0) and B = (0, 0), tx is 1 and ty is 0: a pressure of 3 pushes towards
            // +y and a traction towards +x. Before thickness or radius enters, the weights sum to
            // 2 and the total force is 6, pressure times edge length.
            node->m_loadIncrement[0] += N * weight * (q * tx - p * ty);
            node->m_loadIncrement[1] += N * weight * (p * tx + q * ty);
        }
    }
}

// The normal comes in by value, so turning it leaves the caller's vector alone. Only its direction
// matters here; callers take the area from the cross product themselves.
Point3 UnitInwardNormal(CCAKernal& kernel, const FaceLoadRecord& face, Point3 normal, const Point3& centre)
{
    if (face.cornerCount == 3)
        OrientTriangleFaceNormal(kernel.m_nodes, kernel.m_elements, face.elementIndex, normal, centre);
    else
        OrientQuadFaceNormal(kernel.m_nodes, kernel.m_elements, face.elementIndex, normal, centre);
    const double length = Length(normal);
    // Written as a negated comparison so that a length that is not a number is rejected too; a
    // plain "less than" test would let it through.
    if (!(length >= 1e-13))
        throw FatalError("Vect is equal to 0.0 in Vect_Unitization\n", FatalError::Pause::Key);
    return {normal[0] / length, normal[1] / length, normal[2] / length};
}

void ApplyTriangleLoad(CCAKernal& kernel, const FaceLoadRecord& face, const Point3 (&P)[4])
{
    const Point3 normal = Cross(Sub(P[1], P[0]), Sub(P[2], P[0]));
    const double area = Length(normal) / 2.0;
    Point3 centre{};
    for (int d = 0; d < 3; ++d)
        centre[d] = (P[0][d] + P[1][d] + P[2][d]) / 3.0;
    const Point3 n = UnitInwardNormal(kernel, face, normal, centre);
    // With pressure 6 and area 0.5 each corner receives a force of 1 along n. Only the first
    // corner's pressure counts.
    for (int j = 0; j < 3; ++j)
        for (int d = 0; d < 3; ++d)
            kernel.m_nodes[face.nodeIndices[j]].m_loadIncrement[d] += face.pressure[0] * n[d] * area / 3.0;
}

void WarnUnplacedCorner(CCAKernal& kernel, const FaceLoadRecord& face, int corner)
{
    // Indices are zero-based inside the program and printed from one.
    kernel.m_sstFile.WriteAndPrint("Warning: the surface load on element " + std::to_string(face.elementIndex + 1) +
                                   " is skipped: its node " + std::to_string(face.nodeIndices[corner] + 1) +
                                   " cannot be placed in the element\n");
}

void ApplyQuadLoad(CCAKernal& kernel, const FaceLoadRecord& face, const Point3 (&P)[4])
{
    const Point3 normal = Cross(Sub(P[1], P[0]), Sub(P[2], P[0]));
    // The areas of the two triangles on either side of the diagonal P[0]-P[2]; a unit square gives
    // 0.5 + 0.5. The normal comes from the first triangle alone, so those three corners must not
    // lie on one line.
    const double area = Length(normal) / 2.0 + Length(Cross(Sub(P[3], P[0]), Sub(P[2], P[0]))) / 2.0;
    Point3 centre{};
    for (int d = 0; d < 3; ++d)
        centre[d] = (P[0][d] + P[1][d] + P[2][d] + P[3][d]) / 4.0;
    const Point3 n = UnitInwardNormal(kernel, face, normal, centre);

    const CElement& element = kernel.m_elements[face.elementIndex];
    BrickCorners corners{};
    for (int k = 0; k < 8; ++k)
        for (int d = 0; d < 3; ++d)
            corners[d][k] = kernel.m_nodes[element.m_nodeIds[k]].m_coord[d];
    std::array<std::array<double, 3>, 4> natural{};
    for (int j = 0; j < 4; ++j) {
        NaturalPoint point;
        // All corners are placed before any load is added, so a failure skips the whole face and
        // never leaves it partly loaded.
        if (CoordGlobToLocaTran(corners, P[j][0], P[j][1], P[j][2], point) != NaturalSearch::Found) {
            WarnUnplacedCorner(kernel, face, j);
            return;
        }
        natural[j] = {point.xi, point.eta, point.zeta};
    }
    // The natural coordinate that all four corners share names the face.
    int fixed = -1;
    // The equality is exact, so the shared coordinate must come out identical at all four corners.
    // Corners (1,-1,-1), (1,1,-1), (1,1,1) and (1,-1,1) give fixed = 0. If more than one
    // coordinate is shared, the last wins.
    for (int c = 0; c < 3; ++c)
        if (natural[0][c] == natural[1][c] && natural[0][c] == natural[2][c] && natural[0][c] == natural[3][c])
            fixed = c;
    if (fixed < 0)
        throw FatalError("SurfaceLoad3--error\n");

    const auto points = LineGaussPoints(kernel.m_gaussOrder);
    NodeRows derivatives{};
    ShapeValues N{};
    for (const LinePoint& a : points) {
        for (const LinePoint& b : points) {
            double at[3];
            // The two free coordinates follow the fixed one cyclically: with fixed = 1, a runs
            // along coordinate 2 and b along coordinate 0.
            at[fixed] = natural[0][fixed];
            at[(fixed + 1) % 3] = a.coordinate;
            at[(fixed + 2) % 3] = b.coordinate;
            ShapeFunctions(derivatives, at[0], at[1], at[2], 8, N);
            // The weights sum to 4 over the reference square, so area / 4 stands in for a
            // pointwise Jacobian. Pressure 2 on area 3 gives 1.5 at each of four points, or 6 at a
            // single one: the same total.
            const double factor = face.pressure[0] * a.weight * b.weight * area * 0.25;
            for (int i = 0; i < 8; ++i)
                for (int d = 0; d < 3; ++d)
                    kernel.m_nodes[element.m_nodeIds[i]].m_loadIncrement[d] += factor * N[i] * n[d];
        }
    }
}

void ApplyFaceLoad(CCAKernal& kernel, const FaceLoadRecord& face)
{
    Point3 P[4];
    // Four indices are read even for a triangle, so the fourth must also be a valid node index.
    for (int j = 0; j < 4; ++j)
        P[j] = kernel.m_nodes[face.nodeIndices[j]].m_coord;
    if (face.cornerCount == 3)
        ApplyTriangleLoad(kernel, face, P);
    else
        ApplyQuadLoad(kernel, face, P);
}

}  // namespace

void ReadSurfaceLoads(CCAKernal& kernel, const std::filesystem::path& path, const std::array<double, 4>& patternValues,
                      bool substitute)
{
    const bool threeDimensional = kernel.m_dofPerNode != 2;
    const std::filesystem::path file = plat::sys::ResolveFileNoCase(path.parent_path(), path.filename().string());
    auto faces = ReadFaceList(file, threeDimensional ? 3 : 2, kernel.m_elementCount, kernel.m_nodeCount);
    // Cleared even when the list turns out empty, because the load functions below only add.
    for (Node& node : kernel.m_nodes)
        node.m_loadIncrement = {};
    for (FaceLoadRecord& face : faces) {
        if (kernel.m_elements[face.elementIndex].m_removed == 1)
            continue;
        // Changes only the records just read, so a later call finds the pattern numbers in the
        // file again and can apply other values.
        if (substitute)
            SubstitutePatterns(face, patternValues, threeDimensional);
        if (threeDimensional)
            ApplyFaceLoad(kernel, face);
        else
            ApplyEdgeLoad(kernel, face);
    }
}

}  // namespace tirn
