/*
 * Turns the bolts of one group into extra stiffness of the elements they cross. InstallBolts
 * intersects each bolt with the mesh, StoreBoltPiece keeps the resulting pieces on the elements,
 * and AddBarStiffness adds the stored pieces to the element matrices. The pieces stay on the
 * elements between calls, so a later call adds those of earlier groups again.
 */
#include "kernel/bolt_installation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kernel/element_location.h"
#include "kernel/element_share.h"
#include "kernel/fatal_error.h"
#include "kernel/kernel.h"

namespace tirn {

namespace {

constexpr double kBoltPi = 3.1415926535898;

// The bar's direction on the unknowns of its two ends: the bar stiffness is
// k g g^T (two dimensions (c, s, -c, -s), three (d, -d) with d the unit axis).
std::array<double, 6> BarDirection(const BoltPiece& piece, int dimension)
{
    // The slope comes from an arctangent and may point against the walk from start to end. That
    // does no harm: flipping the sign of g leaves g g^T unchanged.
    if (dimension == 2) {
        const double c = std::cos(piece.m_slope);
        const double s = std::sin(piece.m_slope);
        return {c, s, -c, -s, 0.0, 0.0};
    }
    std::array<double, 6> g{};
    for (int d = 0; d < 3; ++d) {
        // The length is not zero for pieces from IntersectBoltWithMesh, whose two points differ by
        // at least 1e-6 in some coordinate.
        g[d] = (piece.m_end[d] - piece.m_start[d]) / piece.m_length;
        g[d + 3] = -g[d];
    }
    return g;
}

// Adds k h h^T, with k = E A / L of a round bar: values[0] acts as the modulus and values[1] as
// the radius. For 2e11, 0.02 and a length of 2, k = pi * 0.0004 * 2e11 / 2, about 1.257e8.
void AddBarStiffness(CCAKernal& kernel, int elementIndex, const BoltPiece& piece)
{
    const int dimension = kernel.m_dofPerNode;
    PointInterpolationMatrix N{};
    if (!InterpolateAtElementPoint(kernel.m_nodes, kernel.m_elements, elementIndex, N, dimension, piece.m_start,
                                   piece.m_end))
        return;  // StoreBoltPiece keeps no such piece
    const auto& values = kernel.m_boltMaterials[piece.m_materialIndex].m_values;
    const double radius = values[1];
    const double k = kBoltPi * radius * radius * values[0] / piece.m_length;
    const auto g = BarDirection(piece, dimension);
    // N^T K_b N = k (N^T g)(N^T g)^T.
    const int dofCount = kernel.m_elementDofCount;
    // The bar direction carried over to the element's unknowns; the first `dimension` rows of N
    // belong to the start of the piece, the next ones to its end.
    std::array<double, kMaxElementDof> h{};
    for (int j = 0; j < dofCount; ++j)
        for (int r = 0; r < 2 * dimension; ++r)
            h[j] += N[r][j] * g[r];
    // The sum below indexes the full element order, so a matrix that was never sized must stop the
    // run here.
    SquareMatrix& K = kernel.m_elements[elementIndex].m_stiffness;
    if (K.Order() < dofCount)
        throw FatalError("The element matrices are not built for the rock bolts\n");
    for (int i = 0; i < dofCount; ++i)
        for (int j = 0; j < dofCount; ++j)
            K[i][j] += k * h[i] * h[j];
}

}  // namespace

bool StoreBoltPiece(CCAKernal& kernel, const CrossedElementRecord& record, int boltIndex)
{
    const int elementIndex = record.m_elementNumber - 1;
    // N is not used afterwards; the call only tests that both ends can be placed, so that
    // AddBarStiffness can repeat it later.
    PointInterpolationMatrix N{};
    if (!InterpolateAtElementPoint(kernel.m_nodes, kernel.m_elements, elementIndex, N, kernel.m_dofPerNode,
                                   record.m_first, record.m_second))
        return false;
    BoltPiece piece;
    piece.m_boltIndex = boltIndex;
    piece.m_materialIndex = kernel.m_bolts[boltIndex].m_materialIndex;
    piece.m_start = record.m_first;
    piece.m_end = record.m_second;
    piece.m_length = record.m_length;
    piece.m_slope = record.m_slope;
    auto& pieces = kernel.m_elements[elementIndex].m_boltPieces;
    // At most one piece per bolt and element: storing the same bolt again must not double its bar.
    const auto same = std::find_if(pieces.begin(), pieces.end(),
                                   [boltIndex](const BoltPiece& p) { return p.m_boltIndex == boltIndex; });
    if (same != pieces.end())
        *same = piece;
    else
        pieces.push_back(piece);
    return true;
}

void InstallBolts(CCAKernal& kernel, int stepIndex)
{
    const bool twoDimensional = kernel.m_dofPerNode == 2;
    for (int b = 0; b < kernel.m_boltCount; ++b) {
        const CRock_Bolt& bolt = kernel.m_bolts[b];
        // The material index doubles as the group number: step 0 installs the bolts whose material
        // id in the file is 1.
        if (bolt.m_materialIndex != stepIndex)
            continue;
        const Point3 first{bolt.m_ends[0], bolt.m_ends[1], bolt.m_ends[2]};
        const Point3 second{bolt.m_ends[3], bolt.m_ends[4], bolt.m_ends[5]};
        const auto records = IntersectBoltWithMesh(kernel.m_nodes, kernel.m_elements, kernel.m_nodeCount,
                                                   kernel.m_elementCount, kernel.m_nodesPerElement, first, second,
                                                   twoDimensional);
        for (const CrossedElementRecord& record : records) {
            if (!StoreBoltPiece(kernel, record, b)) {
                kernel.m_sstFile.WriteAndPrint("Warning: the piece of bolt " + std::to_string(b + 1) +
                                               " in element " + std::to_string(record.m_elementNumber) +
                                               " is skipped: its ends cannot be placed in the element\n");
            }
        }
    }
    // Into the matrices of the elements this process updates (element_share.h).
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        const int e = UpdatedElement(kernel, i);
        for (const BoltPiece& piece : kernel.m_elements[e].m_boltPieces)
            AddBarStiffness(kernel, e, piece);
    }
}

}  // namespace tirn
