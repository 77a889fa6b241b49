/*
 * Turns the state held at the Gauss points into the text of the per-element result files. Stresses
 * are reduced to principal values and a clamped failure degree for each Gauss point, averaged over
 * the element by ComputeElementMeans, and written as rows whose columns must stay in step with the
 * header above them. The split contour is the path that also changes the kernel: it stores failure
 * degrees, fills the split tables with private node copies, moves those copies from frame to frame
 * and finally marks collapsed elements. Its main file must therefore be built before its frames,
 * and the marking must come last.
 */
#include "procedures/element_results.h"

#include <algorithm>
#include <cmath>

#include "kernel/kernel.h"
#include "kernel/principal_stresses.h"
#include "kernel/result_file.h"
#include "platform/system/numbers.h"
#include "procedures/failure_degree.h"
#include "procedures/result_text.h"

namespace tirn {

namespace {

// Room for a regular mesh: a quadrilateral there touches 8 others and a brick 26, both below this
// limit.
constexpr int kMaxNeighbours = 32;
constexpr int kSplitFrameCount = 30;

// Every other problem type takes the two-dimensional layout, so this choice fixes the order of the
// stress components, the contour columns and the vertical axis.
bool IsThreeDimensional(const CCAKernal& kernel)
{
    return kernel.m_problemType == 4;
}

// The stored components of Gauss point g in their order.
std::array<double, 6> GaussPointStress(const CCAKernal& kernel, const CElement& element, int g)
{
    // Zero-filled, so components beyond m_storedStressCount read as 0. The count must not exceed
    // 6.
    std::array<double, 6> s{};
    for (int c = 0; c < kernel.m_storedStressCount; ++c)
        s[c] = element.m_state->m_stress[c][g];
    return s;
}

// Principal stresses s1 >= s2 >= s3 of Gauss point g; in two dimensions of
// (sx, sy, sz, txy, 0, 0).
std::array<double, 3> GaussPointPrincipal(const CCAKernal& kernel, const CElement& element, int g)
{
    const auto s = GaussPointStress(kernel, element, g);
    // Two-dimensional states are stored as sx, sy, txy, sz, while PrincipalStresses expects the
    // normal stresses first, hence the swap of components 2 and 3.
    const std::array<double, 6> full =
        IsThreeDimensional(kernel) ? s : std::array<double, 6>{s[0], s[1], s[3], s[2], 0.0, 0.0};
    std::array<double, 3> principal{};
    PrincipalStresses(full.data(), principal.data());
    return principal;
}

// Entries 4, 6 and 8 of m_values go in as cohesion, friction angle in degrees and tensile
// strength. The reference strain is the divisor of the equivalent strain. The raw degree may be
// negative or unbounded; the clamp brings it into 0 to 2, so one extreme Gauss point cannot swamp
// an element mean.
double GaussPointFailureDegree(const CCAKernal& kernel, const CElement& element, int g)
{
    const auto s = GaussPointStress(kernel, element, g);
    const auto& v = element.m_values;
    const double degree =
        IsThreeDimensional(kernel)
            ? EvaluateFailureDegree3D(kernel, kernel.m_failureCriterion, s.data(), v[4], v[6], v[8],
                                      element.m_referenceStrain, element.m_state->m_equivStrain[g])
            : EvaluateFailureDegree2D(kernel, kernel.m_failureCriterion, s.data(), v[4], v[6], v[8],
                                      element.m_referenceStrain, element.m_state->m_equivStrain[g]);
    return ClampFailureDegree(degree);
}

// Averages for one element: displacement over its nodes, everything else over its Gauss points. In
// two dimensions the third displacement stays 0.
struct ElementMeans {
    std::array<double, 3> principal{};
    double failureDegree = 0.0;
    double equivStrain = 0.0;
    double tensileStrain = 0.0;
    std::array<double, 3> displacement{};
};

// Averages values already reduced for each Gauss point, which differs from reducing the averaged
// stress. Two points with failure degrees 0.4 and 1.2 give 0.8, and the principal means are means
// of sorted values, so s1 >= s2 >= s3 still holds.
ElementMeans ComputeElementMeans(const CCAKernal& kernel, const CElement& element)
{
    ElementMeans m;
    const int points = kernel.m_gaussPointCount;
    for (int g = 0; g < points; ++g) {
        const auto principal = GaussPointPrincipal(kernel, element, g);
        for (int c = 0; c < 3; ++c)
            m.principal[c] += principal[c];
        m.failureDegree += GaussPointFailureDegree(kernel, element, g);
        m.equivStrain += element.m_state->m_equivStrain[g];
        m.tensileStrain += element.m_state->m_tensileStrain[g];
    }
    // Without Gauss points the sums stay 0 instead of becoming 0/0.
    if (points > 0) {
        for (double& value : m.principal)
            value /= points;
        m.failureDegree /= points;
        m.equivStrain /= points;
        m.tensileStrain /= points;
    }
    for (int j = 0; j < kernel.m_nodesPerElement; ++j) {
        const DofVector& u = kernel.m_nodes[element.m_nodeIds[j]].m_displacement;
        for (int c = 0; c < kernel.m_dofPerNode; ++c)
            m.displacement[c] += u[c];
    }
    // Needs at least one node per element; unlike the Gauss-point means, this division has no
    // guard.
    for (double& value : m.displacement)
        value /= kernel.m_nodesPerElement;
    return m;
}

// The values of an element-contour row, each preceded by a blank.
void AppendContourValues(const CCAKernal& kernel, const CElement& element, const ElementMeans& m,
                         std::string& text)
{
    // The order must match the variable list of AppendContourHeader: 9 values in two dimensions
    // with 2 unknowns per node, 11 in three dimensions with s2 and 3 unknowns.
    std::vector<double> values = {element.m_values[0], element.m_values[4], m.principal[0]};
    if (IsThreeDimensional(kernel))
        values.push_back(m.principal[1]);
    values.insert(values.end(), {m.principal[2], m.failureDegree, m.equivStrain, m.tensileStrain});
    for (int c = 0; c < kernel.m_dofPerNode; ++c)
        values.push_back(m.displacement[c]);
    for (std::size_t k = 0; k < values.size(); ++k) {
        // No blank before the first value, because AppendElementHead, or the node list of a split
        // element, has already ended with one.
        if (k > 0)
            text += ' ';
        AppendExp(text, values[k]);
    }
    text += "\n";
}

// Both counts must equal the rows that follow: `elements` element rows first, then `nodes`
// coordinate rows. Callers therefore need the counts before the header is placed.
void AppendContourHeader(const CCAKernal& kernel, int nodes, int elements, std::string& text)
{
    if (IsThreeDimensional(kernel)) {
        text += "variable=Youngs, Cohesion, s1, s2, s3, RFD, epstn, epttn, dispx, dispy, dispz\n";
        text += plat::sys::Format("ZONE N=%d, E=%d, F=FEPOINT, ET=BRICK\n", nodes, elements);
    } else {
        text += "variable=Youngs, Cohesion, s1, s3, RFD, epstn, epttn, dispx, dispy\n";
        text += plat::sys::Format("ZONE N=%d, E=%d, F=FEPOINT, ET=QUADRILATERAL\n", nodes, elements);
    }
}

// Material and node indices start at 0 in the kernel and at 1 in the file, where a node number
// refers to the position of its coordinate row.
void AppendElementHead(const CCAKernal& kernel, const CElement& element, std::string& text)
{
    AppendInt(text, element.m_materialIndex + 1);
    text += ' ';
    for (int j = 0; j < kernel.m_nodesPerElement; ++j) {
        AppendInt(text, element.m_nodeIds[j] + 1);
        text += ' ';
    }
}

void AppendCoordinateRow(const double* values, int count, std::string& text)
{
    for (int c = 0; c < count; ++c) {
        AppendExp(text, values[c]);
        text += ' ';
    }
    text += "\n";
}

// Writes as many coordinates as a node has unknowns. Nodes of removed elements are written too,
// since leaving one out would shift the numbers that the element rows refer to.
void AppendModelNodeRows(const CCAKernal& kernel, std::string& text, ResultFileWriter* file = nullptr)
{
    AppendRows(file, text, kernel.m_nodes.size(), [&kernel](std::size_t n, std::string& rows) {
        AppendCoordinateRow(kernel.m_nodes[n].m_coord.data(), kernel.m_dofPerNode, rows);
    });
}

double MeanEquivStrain(const CCAKernal& kernel, const CElement& element)
{
    double sum = 0.0;
    for (int g = 0; g < kernel.m_gaussPointCount; ++g)
        sum += element.m_state->m_equivStrain[g];
    return kernel.m_gaussPointCount > 0 ? sum / kernel.m_gaussPointCount : 0.0;
}

// Frame j lowers the node copies near the centre of the opening, so the frames
// show the split elements falling.
void MoveCopyForFrame(std::array<double, 3>& coord, int frame, bool threeDimensional)
{
    // The vertical axis is z in three dimensions and y in two; r is the distance from the origin
    // in the plane of x and that axis.
    const int vertical = threeDimensional ? 2 : 1;
    const double r = std::sqrt(coord[0] * coord[0] + coord[vertical] * coord[vertical]);
    // Drops add up, because the coordinates persist between frames. In frames 0 to 3 copies above
    // the centre and within 9.5 sink; later ones sink within 6.1 on either side of it. A copy at x
    // = 0 and height 5.0 reaches 3.0 after frame 3, then sinks 19 more times and rests at -6.5,
    // where r is no longer below 6.1.
    const bool drops = frame < 4 ? (r < 9.5 && coord[vertical] > 0.0) : r < 6.1;
    if (drops)
        coord[vertical] -= 0.5;
}

// One split element-contour file; frame -1 is the main file, which copies the
// coordinates of the node copies, the frames move them instead.
std::string SplitContourText(CCAKernal& kernel, int frame, bool& anySplit)
{
    const int perElement = kernel.m_nodesPerElement;
    const int dof = kernel.m_dofPerNode;
    // Rows are gathered first, since the header needs the numbers of node copies and element rows,
    // known only after the loop.
    std::string rows;
    int copies = 0, splitElements = 0, elementRows = 0;
    for (CElement& element : kernel.m_elements) {
        if (element.m_removed != 0 || element.m_collapsed != 0)
            continue;
        const ElementMeans m = ComputeElementMeans(kernel, element);
        element.m_failureDegree = m.failureDegree;
        // Both tables have kSplitTableRows rows, one per split element and one per node copy. An
        // element whose copies would not all fit is written as an ordinary one, so nothing is
        // stored past the end.
        const bool fits = splitElements < kSplitTableRows && copies + perElement <= kSplitTableRows;
        if (m.failureDegree > kernel.m_splitThreshold && fits) {
            // A split element carries -1 in place of its material number and gets its own copy of
            // each node, so it shares none with its neighbours and can move away from them.
            rows += "-1 ";
            for (int p = 0; p < perElement; ++p) {
                const Node& node = kernel.m_nodes[element.m_nodeIds[p]];
                kernel.m_splitElementNodes[splitElements][p] = copies;
                for (int c = 0; c < dof; ++c) {
                    // Only the main file sets the coordinates; resetting them in a frame would
                    // undo the drops of the earlier frames.
                    if (frame < 0)
                        kernel.m_splitNodeCoord[copies][c] = node.m_coord[c];
                    kernel.m_splitNodeDisp[copies][c] = node.m_displacement[c];
                }
                // Copies are numbered after the model nodes: with 100 nodes and quadrilaterals,
                // the first split element gets 101 to 104 and the second 105 to 108. The
                // coordinate rows below follow the same order.
                AppendInt(rows, kernel.m_nodeCount + copies + 1);
                rows += ' ';
                ++copies;
            }
            ++splitElements;
        } else {
            AppendElementHead(kernel, element, rows);
        }
        AppendContourValues(kernel, element, m, rows);
        ++elementRows;
    }
    AppendModelNodeRows(kernel, rows);
    for (int k = 0; k < copies; ++k) {
        // Entry k means the same node copy in every frame, because nothing that decides which
        // elements split changes between the main file and the last frame.
        if (frame >= 0)
            MoveCopyForFrame(kernel.m_splitNodeCoord[k], frame, IsThreeDimensional(kernel));
        AppendCoordinateRow(kernel.m_splitNodeCoord[k].data(), dof, rows);
    }
    anySplit = splitElements > 0;
    std::string text;
    AppendContourHeader(kernel, kernel.m_nodeCount + copies, elementRows, text);
    return text + rows;
}

// Marks elements above the split threshold whose mean node height is positive, that is, above the
// origin. The size of the split tables plays no part, so an element that found no room there is
// marked as well. Later split contours leave marked elements out.
void MarkCollapsedElements(CCAKernal& kernel)
{
    const int vertical = IsThreeDimensional(kernel) ? 2 : 1;
    for (CElement& element : kernel.m_elements) {
        if (element.m_removed != 0 || element.m_collapsed != 0)
            continue;
        if (!(ComputeElementMeans(kernel, element).failureDegree > kernel.m_splitThreshold))
            continue;
        double height = 0.0;
        for (int p = 0; p < kernel.m_nodesPerElement; ++p)
            height += kernel.m_nodes[element.m_nodeIds[p]].m_coord[vertical];
        if (height / kernel.m_nodesPerElement > 0.0)
            element.m_collapsed = 1;
    }
}

}  // namespace

void AppendGaussPointStressRows(const CCAKernal& kernel, std::string& text)
{
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        const CElement& element = kernel.m_elements[e];
        AppendInt(text, e);
        text += "\n";
        for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
            AppendInt(text, g);
            for (int c = 0; c < kernel.m_storedStressCount; ++c)
                AppendExp(text, element.m_state->m_stress[c][g], 15);
            text += "\n";
        }
    }
}

void AppendElementContour(const CCAKernal& kernel, std::string& text, ResultFileWriter* file)
{
    // Counted beforehand because the header precedes the rows; the test must remain the same as
    // the one that skips rows below.
    const int active = static_cast<int>(std::count_if(kernel.m_elements.begin(), kernel.m_elements.end(),
                                                      [](const CElement& element) { return element.m_removed == 0; }));
    AppendContourHeader(kernel, kernel.m_nodeCount, active, text);
    AppendRows(file, text, kernel.m_elements.size(), [&kernel](std::size_t e, std::string& rows) {
        const CElement& element = kernel.m_elements[e];
        if (element.m_removed != 0)
            return;
        AppendElementHead(kernel, element, rows);
        AppendContourValues(kernel, element, ComputeElementMeans(kernel, element), rows);
    });
    AppendModelNodeRows(kernel, text, file);
}

void AppendShortElementContour(const CCAKernal& kernel, std::string& text)
{
    text += "variable=E,C,s1,s3,RFD,dispx,dispy\n";
    AppendRows(nullptr, text, kernel.m_elements.size(), [&kernel](std::size_t e, std::string& rows) {
        const CElement& element = kernel.m_elements[e];
        if (element.m_removed != 0) {
            // Seven placeholders, one per column, keep the row position equal to the element
            // index.
            rows += "null null null null null null null\n";
            return;
        }
        const ElementMeans m = ComputeElementMeans(kernel, element);
        const double values[7] = {element.m_values[0], element.m_values[4], m.principal[0], m.principal[2],
                                  m.failureDegree,     m.displacement[0],   m.displacement[1]};
        for (int k = 0; k < 7; ++k) {
            if (k > 0)
                rows += ' ';
            AppendExp(rows, values[k]);
        }
        rows += "\n";
    });
    text += "end\n";
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        AppendInt(text, n);
        text += ' ';
        AppendCoordinateRow(kernel.m_nodes[n].m_displacement.data(), kernel.m_dofPerNode, text);
    }
}

// The order of calls matters: the main file fills the coordinates that the frames then move, and
// marking before the frames would drop the split elements from them.
SplitContourFiles MakeSplitElementContour(CCAKernal& kernel)
{
    SplitContourFiles files;
    bool anySplit = false;
    files.main = SplitContourText(kernel, -1, anySplit);
    if (!anySplit)
        return files;
    for (int j = 0; j < kSplitFrameCount; ++j) {
        bool ignored = false;
        files.frames.push_back(SplitContourText(kernel, j, ignored));
    }
    MarkCollapsedElements(kernel);
    return files;
}

// An element qualifies by its mean equivalent strain, so one strained Gauss point is enough.
// Neighbours are written whatever their own strain, and one next to several qualifying elements
// appears again in each block.
void AppendGaussPointStressBlocks(const CCAKernal& kernel, std::string& text)
{
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        const CElement& element = kernel.m_elements[e];
        if (!(MeanEquivStrain(kernel, element) > 0.0))
            continue;
        AppendInt(text, e, 5);
        text += "\n";
        for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
            AppendInt(text, g, 5);
            for (int c = 0; c < kernel.m_storedStressCount; ++c)
                AppendExp(text, element.m_state->m_stress[c][g], 15);
            const auto& stress = element.m_state->m_stress;
            const double c0 = stress[0][g], c1 = stress[1][g], c2 = stress[2][g];
            // Principal stresses in the plane from Mohr's circle, with component 2 as the shear.
            // For 4, -2 and shear 4 the centre is 1 and the radius sqrt(9 + 16) = 5, giving 6 and
            // -4.
            const double centre = (c0 + c1) / 2.0;
            const double radius = std::sqrt(((c0 - c1) / 2.0) * ((c0 - c1) / 2.0) + c2 * c2);
            AppendExp(text, centre + radius, 15);
            AppendExp(text, centre - radius, 15);
            text += "\n";
        }
        for (int neighbour : ListElementNeighbours(kernel, e)) {
            text += "neighbour: ";
            AppendInt(text, neighbour, 5);
            text += "\n";
            const CElement& other = kernel.m_elements[neighbour];
            for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
                AppendInt(text, g);
                text += ' ';
                for (int c = 0; c < kernel.m_storedStressCount; ++c) {
                    AppendExp(text, other.m_state->m_stress[c][g]);
                    text += ' ';
                }
                text += "\n";
            }
        }
    }
}

// Removed elements get a row like the others, so row and element index agree.
void AppendFailureDegreeRows(const CCAKernal& kernel, std::string& text)
{
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        AppendInt(text, e);
        text += ' ';
        for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
            AppendExp(text, GaussPointFailureDegree(kernel, kernel.m_elements[e], g));
            text += ' ';
        }
        text += "\n";
    }
}

void AppendEquivalentStrainRows(const CCAKernal& kernel, EqstnForm form, std::string& text)
{
    const int points = kernel.m_gaussPointCount;
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        const CElement& element = kernel.m_elements[e];
        const int id = e + 1;
        const auto values = element.m_state->m_equivStrain.begin();
        bool written = false;
        // This form tests each value, so strains of opposite sign cannot cancel out, and it does
        // not look at m_removed: a removed element with a non-zero value gets its value row and
        // then the NULL row under the same number.
        if (form == EqstnForm::WithEndMarker) {
            written = std::any_of(values, values + points, [](double v) { return v != 0.0; });
        } else if (element.m_removed != 1) {
            double sum = 0.0;
            for (int g = 0; g < points; ++g)
                sum += element.m_state->m_equivStrain[g];
            // The tolerance treats a sum left over from rounding as zero.
            written = std::fabs(sum) > 1e-15;
        }
        if (written) {
            AppendInt(text, id);
            text += ' ';
            for (int g = 0; g < points; ++g) {
                AppendExp(text, element.m_state->m_equivStrain[g]);
                text += ' ';
            }
            text += "\n";
        }
        if (element.m_removed == 1) {
            AppendInt(text, id);
            text += " NULL\n";
        }
    }
    if (form == EqstnForm::WithEndMarker)
        text += "end";
}

std::vector<int> ListElementNeighbours(const CCAKernal& kernel, int e)
{
    std::vector<int> neighbours;
    const CElement& element = kernel.m_elements[e];
    for (int p = 0; p < kernel.m_nodesPerElement; ++p) {
        // Elements sharing an edge or a face turn up once for each shared node, so the list is
        // searched before adding. It stays short enough for a linear search.
        for (int other : kernel.m_nodes[element.m_nodeIds[p]].m_elementIds) {
            if (other == e || std::find(neighbours.begin(), neighbours.end(), other) != neighbours.end())
                continue;
            if (static_cast<int>(neighbours.size()) == kMaxNeighbours)
                return neighbours;
            neighbours.push_back(other);
        }
    }
    return neighbours;
}

}  // namespace tirn
