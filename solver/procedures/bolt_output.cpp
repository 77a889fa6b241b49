/*
 * Builds the bolt part of the result text by cutting each installed bolt against the mesh anew on
 * each call. WriteBoltSection writes a head row for the bolt and then one row per crossed piece,
 * with end displacements interpolated from the nodes as they stand at that moment. The kernel is
 * not only read: each piece is also stored into it while its row is written.
 */
#include "procedures/bolt_output.h"

#include "kernel/bolt_installation.h"
#include "kernel/bolt_intersection.h"
#include "kernel/element_location.h"
#include "kernel/kernel.h"
#include "procedures/result_text.h"

namespace tirn {

namespace {

// Displacements of the piece's two ends, interpolated from the element's nodes
// (u_A, v_A[, w_A], u_B, v_B[, w_B]); zeros when an end cannot be placed.
std::array<double, 6> PieceEndDisplacements(const CCAKernal& kernel, int elementIndex, const Point3& first,
                                            const Point3& second)
{
    const int dimension = kernel.m_dofPerNode;
    PointInterpolationMatrix N{};
    std::array<double, 6> result{};
    if (!InterpolateAtElementPoint(kernel.m_nodes, kernel.m_elements, elementIndex, N, dimension, first, second))
        return result;
    const CElement& element = kernel.m_elements[elementIndex];
    // The first `dimension` rows of N belong to the first end and the next ones to the second;
    // node j's unknown c sits in column j * dimension + c, so in 2D the second component of node 3
    // is column 7.
    for (int row = 0; row < 2 * dimension; ++row) {
        for (int j = 0; j < kernel.m_nodesPerElement; ++j) {
            const DofVector& u = kernel.m_nodes[element.m_nodeIds[j]].m_displacement;
            for (int c = 0; c < dimension; ++c)
                result[row] += N[row][j * dimension + c] * u[c];
        }
    }
    return result;
}

// Falls back to 0 for an index outside the bolt materials or a material with fewer than two
// values, so the head row keeps its column.
double BoltRadius(const CCAKernal& kernel, int materialIndex)
{
    if (materialIndex < 0 || materialIndex >= static_cast<int>(kernel.m_boltMaterials.size()))
        return 0.0;
    const auto& values = kernel.m_boltMaterials[materialIndex].m_values;
    return values.size() > 1 ? values[1] : 0.0;
}

// Puts blanks between the values but none after the last, so callers add the next separator or
// line end themselves; `first` false continues a row already begun.
void AppendValues(std::string& text, std::initializer_list<double> values, bool first)
{
    for (double value : values) {
        if (!first)
            text += ' ';
        first = false;
        AppendExp(text, value);
    }
}

}  // namespace

void WriteBoltSection(CCAKernal& kernel, std::string& text)
{
    if (kernel.m_boltCount == 0)
        return;
    const bool twoDimensional = kernel.m_dofPerNode == 2;
    text += "bolt\n";
    text += twoDimensional ? "VARIABLES = intPt1X, intPt1Y, intPt1Z, intPt2X, intPt2Y, intPt2Z, boltDispX1, "
                             "boltDispY1, boltDispX2, boltDispY2\n"
                           : "VARIABLES = intPt1X, intPt1Y, intPt1Z, intPt2X, intPt2Y, intPt2Z, boltDispX1, "
                             "boltDispY1, boltDispZ1, boltDispX2, boltDispY2, boltDispZ2\n";
    for (int b = 0; b < kernel.m_boltCount; ++b) {
        const CRock_Bolt& bolt = kernel.m_bolts[b];
        // Material indices start at 0, so a current step of 1 lets groups 0 and 1 through.
        if (bolt.m_materialIndex > kernel.m_currentBoltStep)
            continue;
        const Point3 firstEnd = {bolt.m_ends[0], bolt.m_ends[1], bolt.m_ends[2]};
        const Point3 secondEnd = {bolt.m_ends[3], bolt.m_ends[4], bolt.m_ends[5]};
        const auto records =
            IntersectBoltWithMesh(kernel.m_nodes, kernel.m_elements, kernel.m_nodeCount, kernel.m_elementCount,
                                  kernel.m_nodesPerElement, firstEnd, secondEnd, twoDimensional);
        AppendValues(text, {firstEnd[0], firstEnd[1], firstEnd[2], secondEnd[0], secondEnd[1], secondEnd[2]}, true);
        text += ' ';
        // The count tells a reader how many piece rows follow; a bolt that meets no element still
        // gets its row, with 0.
        AppendInt(text, static_cast<int>(records.size()));
        text += ' ';
        // The group is the bolt's kind as the bolt file numbers it (from 1), so
        // the result's bolts fall in the groups the user read them in.
        AppendInt(text, bolt.m_materialIndex + 1);
        text += ' ';
        AppendExp(text, BoltRadius(kernel, bolt.m_materialIndex));
        text += "\n";
        for (const CrossedElementRecord& record : records) {
            StoreBoltPiece(kernel, record, b);
            const Point3& p = record.m_first;
            const Point3& q = record.m_second;
            // Records number the elements from 1, the element array from 0.
            const auto u = PieceEndDisplacements(kernel, record.m_elementNumber - 1, p, q);
            AppendValues(text, {p[0], p[1], p[2], q[0], q[1], q[2]}, true);
            if (twoDimensional)
                AppendValues(text, {u[0], u[1], u[2], u[3]}, false);
            else
                AppendValues(text, {u[0], u[1], u[2], u[3], u[4], u[5]}, false);
            text += "\n";
        }
    }
}

}  // namespace tirn
