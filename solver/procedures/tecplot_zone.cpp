/*
 * Turns the solved state of a mesh into result text: plain displacement rows, a two-dimensional
 * contour listing, or a zone of node rows, element rows and bolts. For a zone, nodal stresses and
 * strain measures are first prepared for the whole mesh, either extrapolated or averaged from
 * elements. Each node row then combines them with the mean material values of the elements around
 * the node. Writing a zone row also changes its node: the strain energy and the accumulated
 * release stay in the node for the next write, so how often and when zones are written affects
 * later output.
 */
#include "procedures/tecplot_zone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/kernel.h"
#include "kernel/principal_stresses.h"
#include "kernel/result_file.h"
#include "platform/system/numbers.h"
#include "procedures/bolt_output.h"
#include "procedures/failure_degree.h"
#include "procedures/nodal_extrapolation.h"
#include "procedures/result_text.h"

namespace tirn {

namespace {

// Averages the first gaussPoints entries of the row: 1, 2, 3 and 6 with a count of 4 give 3. A
// count of zero gives 0 instead of a division by zero.
double MeanOverGaussPoints(const GaussRow& row, int gaussPoints)
{
    double sum = 0.0;
    for (int g = 0; g < gaussPoints; ++g)
        sum += row[g];
    return gaussPoints > 0 ? sum / gaussPoints : 0.0;
}

// The headers announce this count, and the loops that write element rows skip on the same
// m_removed test. Both conditions must change together, or the announced count no longer matches
// the rows that follow.
int ActiveElementCount(const CCAKernal& kernel)
{
    return static_cast<int>(std::count_if(kernel.m_elements.begin(), kernel.m_elements.end(),
                                          [](const CElement& element) { return element.m_removed == 0; }));
}

// Values separated by one blank, ending the row.
void AppendRow(std::string& text, const std::vector<double>& values)
{
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k > 0)
            text += ' ';
        AppendExp(text, values[k]);
    }
    text += "\n";
}

// Nodes are numbered from 0 here, unlike the contour and zone files, which number from 1.
void WriteDisplacementRows(const CCAKernal& kernel, std::string& text, ResultFileWriter* file)
{
    AppendRows(file, text, kernel.m_nodeCount, [&kernel](std::size_t n, std::string& rows) {
        const DofVector& d = kernel.m_nodes[n].m_displacement;
        AppendInt(rows, static_cast<int>(n));
        rows += ' ';
        AppendExp(rows, d[0]);
        if (kernel.m_dofPerNode == 2) {
            // "% e": a blank stands in for the sign of a non-negative value.
            rows += d[1] >= 0.0 ? "  " : " ";
            AppendExp(rows, d[1]);
        } else {
            rows += ' ';
            AppendExp(rows, d[1]);
            rows += ' ';
            AppendExp(rows, d[2]);
        }
        rows += "\n";
    });
}

// A mesh without exactly two degrees of freedom per node leaves text untouched, header included.
void WriteContour2D(const CCAKernal& kernel, std::string& text)
{
    if (kernel.m_dofPerNode != 2)
        return;
    const double k = kernel.m_deformationScale;
    text += "CONTOUR=\"ELEMENT\"\n";
    text += plat::sys::Format("N=\"%d\", E=\"%d\", ET=\"QUADRILATERAL\"\n", kernel.m_nodeCount,
                              ActiveElementCount(kernel));
    text += "NODE_VARIABLES=\"X\"  \"Y\" \"Disp_X\"  \"Disp_Y\"  \"NodeNum\"\n";
    text += "ELEM_VARIABLES=\"Node1\"\t\"Node2\"\t\"Node3\"\t\"Node4\"\t\"Eqstn\"  \"Streng\" \"Fail_Label\" "
            "\"EleNum\" \"EleType\"\n";
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        const Node& node = kernel.m_nodes[n];
        // The node is drawn at its scaled deformed position: with a scale of 100, a coordinate of
        // 2 and a displacement of 0.001 give 2.1. The displacement columns themselves stay
        // unscaled.
        AppendExp(text, node.m_coord[0] + k * node.m_displacement[0], 15);
        AppendExp(text, node.m_coord[1] + k * node.m_displacement[1], 15);
        AppendExp(text, node.m_displacement[0], 15);
        AppendExp(text, node.m_displacement[1], 15);
        text += ' ';
        AppendInt(text, n + 1, 10);
        text += "\n";
    }
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        const CElement& element = kernel.m_elements[e];
        if (element.m_removed != 0)
            continue;
        for (int j = 0; j < 4; ++j)
            AppendInt(text, element.m_nodeIds[j] + 1, 10);
        AppendExp(text, MeanOverGaussPoints(element.m_state->m_equivStrain, kernel.m_gaussPointCount), 15);
        // The Streng column takes m_values[4], the same entry that ElementMeansAt averages as
        // cohesion.
        AppendExp(text, element.m_values[4], 15);
        AppendInt(text, 0, 3);
        // The number is the position in the full element list, so skipped elements leave gaps:
        // with the second of three removed, the rows carry 1 and 3.
        AppendInt(text, e + 1, 10);
        AppendInt(text, element.m_materialIndex + 1, 3);
        text += "\n";
    }
}

// Nodal stresses and strain measures of a Tecplot file.
struct NodalFields {
    // The order of the components depends on the dimension: Sx, Sy, Sxy, Sz in 2D, but Sx, Sy, Sz,
    // Sxy, Syz, Szx in 3D. Index 2 is therefore a shear stress in one and a normal stress in the
    // other.
    NodalStressRows stress;
    std::vector<double> equivStrain;    // Epstn
    std::vector<double> tensileStrain;  // Epttn
};

NodalFields ExtrapolatedFields(CCAKernal& kernel, int kind)
{
    const int n = kernel.m_nodeCount;
    NodalFields fields{NodalStressRows(n), std::vector<double>(n), std::vector<double>(n)};
    // Takes the stresses of the tensile pass, which are dropped on return, so that fields.stress
    // keeps those of the first extrapolation.
    NodalStressRows tensileRows(n);
    const int perElement = kernel.m_nodesPerElement;
    const int dimension = kernel.m_dofPerNode;
    // The coupled rows in 2D print m_nodalStrain, so it is zeroed before the extrapolation and
    // nothing from an earlier write remains in it.
    if (kind == kTecplotCoupled) {
        for (Node& node : kernel.m_nodes)
            node.m_nodalStrain = {};
        ExtrapolateNodalStressStrain(kernel, perElement, dimension, fields.stress, fields.equivStrain);
    } else {
        ExtrapolateNodalStress(kernel, perElement, dimension, fields.stress, fields.equivStrain);
    }
    ExtrapolateNodalStressTensile(kernel, perElement, dimension, tensileRows, fields.tensileStrain);
    return fields;
}

// Kind -2: the stored element output values and the element means of the
// strain measures, averaged over each node's elements.
NodalFields ElementMeanFields(const CCAKernal& kernel)
{
    const int n = kernel.m_nodeCount;
    NodalFields fields{NodalStressRows(n), std::vector<double>(n), std::vector<double>(n)};
    // With fewer stored output rows than elements, the nodal stresses stay 0 rather than being
    // read past the end of the list.
    const bool haveOutputValues = static_cast<int>(kernel.m_elementOutputValues.size()) >= kernel.m_elementCount;
    for (int i = 0; i < n; ++i) {
        const auto& list = kernel.m_nodes[i].m_elementIds;
        if (list.empty())
            continue;
        int active = 0;
        for (int e : list) {
            const CElement& element = kernel.m_elements[e];
            // Stresses are summed before the removal test and divided by the full list size, while
            // the strains count active elements only. For two active elements and a removed one,
            // stresses 3, 6 and 0 give 3, and strains 0.01 and 0.03 give 0.02.
            for (int c = 0; c < kernel.m_storedStressCount && haveOutputValues; ++c)
                fields.stress[i][c] += kernel.m_elementOutputValues[e][c];
            if (element.m_removed != 0)
                continue;
            fields.equivStrain[i] += MeanOverGaussPoints(element.m_state->m_equivStrain, kernel.m_gaussPointCount);
            fields.tensileStrain[i] += MeanOverGaussPoints(element.m_state->m_tensileStrain, kernel.m_gaussPointCount);
            ++active;
        }
        for (int c = 0; c < kernel.m_storedStressCount; ++c)
            fields.stress[i][c] /= static_cast<double>(list.size());
        // A node whose elements are all removed keeps zero strains; dividing 0 by 0 would put a
        // NaN in its row.
        if (active > 0) {
            fields.equivStrain[i] /= active;
            fields.tensileStrain[i] /= active;
        }
    }
    return fields;
}

// Means of element values over all elements of a node, removed ones included.
struct NodeMeans {
    double youngs = 0.0, poisson = 0.0, cohesion = 0.0, friction = 0.0, tension = 0.0;
    double referenceStrain = 0.0, porePressure = 0.0, temperature = 0.0, sg = 0.0, cp = 0.0;
};

NodeMeans ElementMeansAt(const CCAKernal& kernel, const Node& node)
{
    NodeMeans m;
    // A node without elements returns zeros, which also avoids dividing by a zero count. Its zero
    // modulus then makes StrainEnergy return 0.
    if (node.m_elementIds.empty())
        return m;
    for (int e : node.m_elementIds) {
        const CElement& element = kernel.m_elements[e];
        m.youngs += element.m_values[0];
        m.poisson += element.m_values[1];
        m.cohesion += element.m_values[4];
        m.friction += element.m_values[6];
        m.tension += element.m_values[8];
        m.referenceStrain += element.m_referenceStrain;
        m.porePressure += element.m_porePressure;
        m.temperature += element.m_temperature;
        m.sg += element.m_sgValue;
        m.cp += element.m_cpValue;
    }
    const double count = static_cast<double>(node.m_elementIds.size());
    // A field added to NodeMeans needs an entry here as well as in the sum above, or it would
    // leave as a sum instead of a mean.
    for (double* value : {&m.youngs, &m.poisson, &m.cohesion, &m.friction, &m.tension, &m.referenceStrain,
                          &m.porePressure, &m.temperature, &m.sg, &m.cp})
        *value /= count;
    return m;
}

// Labels a node by which strain measures are positive: 0 for neither, 1 for epttn alone, 2 for
// both, 3 for epstn alone. For example, 0.002 and 0 give 3.
int YieldType(double epstn, double epttn)
{
    if (epstn <= 0.0)
        return epttn > 0.0 ? 1 : 0;
    return epttn > 0.0 ? 2 : 3;
}

// Strain energy density of the principal stresses a, b, c.
double StrainEnergy(double a, double b, double c, double youngs, double poisson)
{
    // The negated comparison also catches a NaN modulus. Moduli of 1 or less give 0, which keeps
    // the divisor below away from zero.
    if (!(youngs > 1.0))
        return 0.0;
    // With a and b at 10, c at 0, a modulus of 1000 and a Poisson ratio of 0.25, this is (200 -
    // 50) / 2000 = 0.075.
    return (a * a + b * b + c * c - 2.0 * poisson * (a * b + b * c + c * a)) / (2.0 * youngs);
}

// The names must match the values of WriteNodeRow2D and WriteNodeRow3D in number and order, since
// a reader assigns columns by position. A column added to a row needs its name here, in each
// variant that prints it.
std::string VariablesLine(int kind, bool twoDimensional)
{
    if (kind == kTecplotCoupled) {
        return twoDimensional ? "VARIABLES = X, Y , Z, Disp-x , Disp-y, Disp, SG , CP, sx, sy, Epstn, Epttn, ex, ey, "
                                "cohesion, RFD, pressure, temperature\n"
                              : "VARIABLES = X, Y , Z, Disp-x , Disp-y, Disp-z, Disp, SG, CP, Sx, Sy, Sz, Epstn, "
                                "Epttn,YieldType, Energy, LERR, RFD, pressure, temperature\n";
    }
    if (twoDimensional) {
        return "VARIABLES = X, Y , Z, Disp-x , Disp-y, Disp, Sx , Sy, Sxy , Sz, s1, s3, Epstn, Epttn, Energy, LERR, "
               "cohesion, RFD, Nodenum111, Youngs\n";
    }
    // Differs from the line below in one name: NodeNum stands where the other 3D kinds have
    // YieldType, matching the choice of integerColumn in WriteNodeRow3D.
    if (kind == kTecplotNodeStress) {
        return "VARIABLES = X, Y , Z, Disp-x , Disp-y, Disp-z, Disp, Sx, Sy, Sz, Sxy, Syz, Szx, S1, S2, S3, Epstn, "
               "Epttn, NodeNum, Energy, LERR, RFD, Cohesion, E\n";
    }
    return "VARIABLES = X, Y , Z, Disp-x , Disp-y, Disp-z, Disp, Sx, Sy, Sz, Sxy, Syz, Szx, S1, S2, S3, Epstn, "
           "Epttn,YieldType, Energy, LERR, RFD, Cohesion, E\n";
}

void WriteNodeRow2D(CCAKernal& kernel, int kind, int problemType, int index, const NodalFields& fields,
                    std::string& text)
{
    Node& node = kernel.m_nodes[index];
    const NodeMeans m = ElementMeansAt(kernel, node);
    const auto& S = fields.stress[index];
    const double epstn = fields.equivStrain[index];
    const double epttn = fields.tensileStrain[index];
    const DofVector& d = node.m_displacement;
    const double magnitude = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    // Principal stresses in the plane from Mohr's circle: Sx 10, Sy 4 and Sxy 4 give a centre of 7
    // and a radius of 5, hence s1 = 12 and s3 = 2.
    const double centre = (S[0] + S[1]) / 2.0;
    const double radius = std::sqrt(((S[0] - S[1]) / 2.0) * ((S[0] - S[1]) / 2.0) + S[2] * S[2]);
    const double s1 = centre + radius, s3 = centre - radius;
    // Under plane strain (problem type 2) the out-of-plane stress follows from the Poisson ratio:
    // 0.25 with s1 = 12 and s3 = 2 gives 3.5. The other types use 0 in the energy, whatever S[3]
    // holds.
    const double outOfPlane = problemType == 2 ? m.poisson * (s1 + s3) : 0.0;
    const double energy = StrainEnergy(s1, s3, outOfPlane, m.youngs, m.poisson);
    // A drop since the last zone write counts as release, but only where the node has equivalent
    // strain. Going from 0.05 to 0.03 adds -0.02, printed as 0.02. The comparison must come before
    // the new energy is stored, or no drop would ever show.
    if (energy < node.m_strainEnergy && epstn != 0.0)
        node.m_energyRelease += energy - node.m_strainEnergy;
    node.m_strainEnergy = energy;
    const double release = std::fabs(node.m_energyRelease);

    // The criterion gets its own copy because its out-of-plane stress is replaced for problem
    // types 1 and 2, while the Sz column still prints S[3] unchanged.
    std::array<double, 4> criterionStress = {S[0], S[1], S[2], S[3]};
    if (problemType == 1)
        criterionStress[3] = 0.0;
    else if (problemType == 2)
        criterionStress[3] = m.poisson * (S[0] + S[1]);
    const double rfd = ClampFailureDegree(EvaluateNodalFailureDegree2D(
        kernel, kernel.m_failureCriterion, criterionStress.data(), m.cohesion, m.friction, m.tension,
        {m.referenceStrain, m.referenceStrain}, {epstn, epttn}));

    const double k = kernel.m_deformationScale;
    const double x = node.m_coord[0], y = node.m_coord[1], z = node.m_coord[2];
    // Coupled rows keep the undeformed coordinates and set just the first two entries of
    // m_nodalOutput; the rest hold what they had before.
    if (kind == kTecplotCoupled) {
        node.m_nodalOutput[0] = S[0];
        node.m_nodalOutput[1] = S[1];
        AppendRow(text, {x, y, z, d[0], d[1], magnitude, m.sg, m.cp, S[0], S[1], epstn, epttn,
                         node.m_nodalStrain[0], node.m_nodalStrain[1], m.cohesion, rfd, m.porePressure,
                         m.temperature});
        return;
    }
    // Element means leave m_nodalOutput as it was. For the other kinds the sixth entry is carried
    // over, since 2D has five values to store.
    if (kind != kTecplotElementMeans)
        node.m_nodalOutput = {S[0], S[1], S[2], s1, s3, node.m_nodalOutput[5]};
    // The constant 0.0 fills the Nodenum111 column and keeps Youngs in its place.
    AppendRow(text, {x + k * d[0], y + k * d[1], z, d[0], d[1], magnitude, S[0], S[1], S[2], S[3], s1, s3, epstn,
                     epttn, energy, release, m.cohesion, rfd, 0.0, m.youngs});
}

// The values of a row with one integer column: `before` as "%e", the integer,
// then `after`.
void AppendRowWithInteger(std::string& text, const std::vector<double>& before, int integer,
                          const std::vector<double>& after)
{
    // The integer is passed apart from the doubles because AppendExp would print it in exponent
    // form. Blanks follow the values before it and precede those after it, so the row ends without
    // one.
    for (double value : before) {
        AppendExp(text, value);
        text += ' ';
    }
    AppendInt(text, integer);
    for (double value : after) {
        text += ' ';
        AppendExp(text, value);
    }
    text += "\n";
}

void WriteNodeRow3D(CCAKernal& kernel, int kind, int index, NodalFields& fields, std::string& text)
{
    Node& node = kernel.m_nodes[index];
    const NodeMeans m = ElementMeansAt(kernel, node);
    const auto& S = fields.stress[index];
    double& epstn = fields.equivStrain[index];
    // Extrapolating from Gauss points can undershoot zero. Since epstn is a reference, the clamp
    // also changes the stored field, and it comes before the release test so that a negative value
    // does not count as strain there.
    if (epstn < 0.0)
        epstn = 0.0;
    const double epttn = fields.tensileStrain[index];
    const DofVector& d = node.m_displacement;
    const double magnitude = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    double principal[3];
    PrincipalStresses(S.data(), principal);
    const double energy = StrainEnergy(principal[0], principal[1], principal[2], m.youngs, m.poisson);
    if (energy < node.m_strainEnergy && epstn != 0.0)
        node.m_energyRelease += energy - node.m_strainEnergy;
    node.m_strainEnergy = energy;
    const double release = std::fabs(node.m_energyRelease);
    // The 3D criterion divides by the kernel's softening strain, the same for all nodes, where the
    // 2D row passes the mean reference strain of the node's elements.
    const double divisor = kernel.m_softeningStrain1;
    const double rfd = ClampFailureDegree(EvaluateNodalFailureDegree3D(kernel, kernel.m_failureCriterion, S.data(),
                                                                       m.cohesion, m.friction, m.tension,
                                                                       {divisor, divisor}, {epstn, epttn}));
    const int yield = YieldType(epstn, epttn);
    double x = node.m_coord[0];
    const double y = node.m_coord[1], z = node.m_coord[2];
    if (kind == kTecplotCoupled) {
        AppendRowWithInteger(text, {x, y, z, d[0], d[1], d[2], magnitude, m.sg, m.cp, S[0], S[1], S[2], epstn, epttn},
                             yield, {energy, release, rfd, m.porePressure, m.temperature});
        return;
    }
    if (kind == kTecplotDeformed) {
        node.m_nodalOutput = {S[0], S[1], S[2], principal[0], principal[1], principal[2]};
        // Only nodes with a failure degree above 1.5 are moved, and only in x: a scale of 100 and
        // a displacement of 0.002 shift x by 0.2.
        if (rfd > 1.5)
            x += kernel.m_deformationScale * d[0];
    } else if (kind == kTecplotNodeStress) {
        node.m_nodalOutput = {S[0], S[1], S[2], principal[0], principal[1], principal[2]};
    }
    const int integerColumn = kind == kTecplotNodeStress ? index + 1 : yield;
    AppendRowWithInteger(text,
                         {x, y, z, d[0], d[1], d[2], magnitude, S[0], S[1], S[2], S[3], S[4], S[5], principal[0],
                          principal[1], principal[2], epstn, epttn},
                         integerColumn, {energy, release, rfd, m.cohesion, m.youngs});
}

void WriteTecplotFile(CCAKernal& kernel, int kind, int problemType, std::string& text, ResultFileWriter* file)
{
    // The fields are complete before the first row is written, because a node's values draw on all
    // the elements around it.
    NodalFields fields = kind == kTecplotElementMeans ? ElementMeanFields(kernel) : ExtrapolatedFields(kernel, kind);
    const bool twoDimensional = kernel.m_dofPerNode == 2;
    text += VariablesLine(kind, twoDimensional);
    text += plat::sys::Format(twoDimensional ? "ZONE N=%d, E=%d, F=FEPOINT, ET=QUADRILATERAL\n"
                                             : "ZONE N=%d, E=%d, F=FEPOINT, ET=BRICK\n",
                              kernel.m_nodeCount, ActiveElementCount(kernel));
    // Every node gets a row, even one without active elements: the element rows below refer to
    // nodes by position, and a skipped node would shift all later references.
    AppendRows(file, text, kernel.m_nodeCount, [&](std::size_t n, std::string& rows) {
        if (twoDimensional)
            WriteNodeRow2D(kernel, kind, problemType, static_cast<int>(n), fields, rows);
        else
            WriteNodeRow3D(kernel, kind, static_cast<int>(n), fields, rows);
    });
    AppendRows(file, text, kernel.m_elements.size(), [&kernel](std::size_t e, std::string& rows) {
        const CElement& element = kernel.m_elements[e];
        // Returning before anything is appended leaves no blank line for a removed element, so the
        // rows agree with E in the zone header.
        if (element.m_removed != 0)
            return;
        for (int j = 0; j < kernel.m_nodesPerElement; ++j) {
            AppendInt(rows, element.m_nodeIds[j] + 1);
            rows += ' ';
        }
        rows += "\n";
    });
    // The bolt section gets no file, so its text is still in text on return, and a caller that
    // passed a file must write that remainder itself.
    WriteBoltSection(kernel, text);
}

}  // namespace

// problemType affects only the 2D zone rows; the displacement and contour files ignore it.
void WriteTecplotZone(CCAKernal& kernel, int kind, int problemType, std::string& text, ResultFileWriter* file)
{
    switch (kind) {
    case kTecplotDisplacement:
        WriteDisplacementRows(kernel, text, file);
        break;
    case kTecplotContour2D:
        // The contour takes no file either: its whole content stays in text for the caller to
        // write.
        WriteContour2D(kernel, text);
        break;
    case kTecplotNodeStress:
    case kTecplotElementMeans:
    case kTecplotCoupled:
    case kTecplotDeformed:
        WriteTecplotFile(kernel, kind, problemType, text, file);
        break;
    default:
        break;
    }
}

}  // namespace tirn
