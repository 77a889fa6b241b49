/*
 * Writes one text row per load step with the specimen's mean strains and stresses, the damaged
 * Gauss points and the response of the driven nodes. WriteDispLoadHeader has to run first, since
 * it creates the file that AppendDispLoad extends, and both must keep the same column order. The
 * averages and the damage count are gathered over this process's share of the elements and then
 * summed over the processes. The driven-node columns are taken from the nodes directly, without
 * such a sum.
 */
#include "procedures/load_displacement_record.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/elasticity.h"
#include "kernel/element_share.h"
#include "kernel/equivalent_forces.h"
#include "kernel/gauss_point_loop.h"
#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "kernel/worker_pool.h"
#include "procedures/result_text.h"

namespace tirn {

namespace {

constexpr const char* kFileName = "Disp_Load.txt";

// Per direction: the mean displacement and the total force of the unknowns
// driven by a prescribed displacement; each mean over its own direction's count.
std::array<double, 6> DrivenNodeColumns(const CCAKernal& kernel)
{
    std::array<double, 3> displacement{}, force{};
    std::array<int, 3> count{};
    for (const Node& node : kernel.m_nodes) {
        for (int d = 0; d < kernel.m_dofPerNode; ++d) {
            // Free directions and those held at exactly zero are both passed over, so fixed
            // supports do not enter the mean or the force.
            if (node.m_prescribed[d] == 0.0)
                continue;
            displacement[d] += node.m_displacement[d];
            force[d] += node.m_load[d];
            ++count[d];
        }
    }
    std::array<double, 6> columns{};
    for (int d = 0; d < kernel.m_dofPerNode; ++d) {
        if (count[d] == 0)
            continue;
        // Displacement is averaged but force is summed: two nodes moved by 0.1 and 0.3 under loads
        // of 5 and 7 give 0.2 and 12. A direction without driven nodes keeps its zeros, which
        // avoids a division by zero.
        columns[2 * d] = displacement[d] / count[d];
        columns[2 * d + 1] = force[d];
    }
    return columns;
}

}  // namespace

void WriteDispLoadHeader(CCAKernal& kernel)
{
    std::string text = "Steps ex Sx ey Sy ez Sz AE";
    // The driven columns depend on the dimension, so a row has 12 columns in two dimensions and 14
    // in three.
    text += kernel.m_dofPerNode == 2 ? " dx fx dy fy" : " dx fx dy fy dz fz";
    text += "\n0 ";
    for (int k = 0; k < 6; ++k) {
        AppendExp(text, 0.0);
        text += ' ';
    }
    text += "0 ";
    for (int k = 0; k < 2 * kernel.m_dofPerNode; ++k) {
        AppendExp(text, 0.0);
        text += ' ';
    }
    text += "\n";
    WriteResultFile(kernel.m_dataDir / kFileName, text);
}

void AppendDispLoad(CCAKernal& kernel, int step)
{
    const std::array<double, 6> means = AverageGaussPointStrainStress(kernel);
    std::string row;
    AppendInt(row, step + 1);
    row += ' ';
    for (double mean : means) {
        // The sign is turned so that compression, negative in the stored stresses, is written as
        // positive. The driven-node columns below keep their sign.
        AppendExp(row, -mean);
        row += ' ';
    }
    // Two blanks precede the damage count and the first driven column, so a reader has to split at
    // runs of blanks.
    row += ' ';
    AppendInt(row, CountDamagedGaussPoints(kernel));
    row += ' ';
    const std::array<double, 6> driven = DrivenNodeColumns(kernel);
    for (int k = 0; k < 2 * kernel.m_dofPerNode; ++k) {
        row += ' ';
        AppendExp(row, driven[k]);
    }
    row += "\n";
    WriteResultFile(kernel.m_dataDir / kFileName, row, FileMode::Append);
}

// The strains are computed on the workers a block of elements at a time and
// summed here in element order, as on one thread.
std::array<double, 6> AverageGaussPointStrainStress(const CCAKernal& kernel)
{
    constexpr std::size_t kBlock = 16384;
    std::array<double, 6> sums{};
    int count = 0;
    const int dimension = kernel.m_dofPerNode;
    const int gaussPoints = kernel.m_gaussPointCount;
    const std::size_t elementCount = UpdatedElementCount(kernel);
    std::vector<double> strains(kBlock * gaussPoints * 3);
    // Held as char because the workers write neighbouring entries at once; the packed bits of a
    // vector of bool would make them share bytes.
    std::vector<char> counted(kBlock);
    // Working in blocks bounds the strain buffer to 16384 elements however large the mesh is.
    for (std::size_t first = 0; first < elementCount; first += kBlock) {
        const std::size_t block = std::min(kBlock, elementCount - first);
        Workers().ForEach(block, [&](std::size_t i) {
            const int e = UpdatedElement(kernel, first + i);
            const CElement& element = kernel.m_elements[e];
            counted[i] = !(dimension == 2 && element.m_materialIndex != 0);
            if (!counted[i])
                return;
            ElasticityMatrix D{};
            BuildElasticityMatrix(D, kernel.m_problemType, element.m_values[0], element.m_values[1]);
            GaussPointLoop loop(kernel, element, kernel.m_problemType);
            for (int g = 0; g < gaussPoints; ++g) {
                loop.Evaluate(g);
                double strain[6] = {};
                double stress[6] = {};
                ComputeStrainStress(kernel, e, loop.GlobalDerivatives(), D, dimension, kernel.m_nodesPerElement,
                                    strain, stress, kernel.m_stressComponentCount, kernel.m_problemType,
                                    loop.Shape(), loop.PointCoordinates(), g);
                // Each Gauss point has its own three slots, so the workers need no lock: with 4
                // points per element, point 1 of element 2 starts at (2 * 4 + 1) * 3 = 27. Only
                // the strain is kept; the stress computed here is dropped in favour of the stored
                // one.
                std::copy_n(strain, 3, &strains[(i * gaussPoints + g) * 3]);
            }
        });
        // Adding in a fixed order keeps the rounding of the sums independent of how the workers
        // were scheduled.
        for (std::size_t i = 0; i < block; ++i) {
            if (!counted[i])
                continue;
            const CElement& element = kernel.m_elements[UpdatedElement(kernel, first + i)];
            for (int g = 0; g < gaussPoints; ++g) {
                for (int c = 0; c < 3; ++c) {
                    sums[2 * c] += strains[(i * gaussPoints + g) * 3 + c];
                    sums[2 * c + 1] += element.m_state->m_stress[c][g];
                }
                ++count;
            }
        }
    }
    // The sums and the count of every process.
    std::array<double, 7> total{};
    std::copy(sums.begin(), sums.end(), total.begin());
    total.back() = count;
    SumOverProcesses(kernel, total.data(), total.size());
    // The division comes after the sum over processes, so each Gauss point weighs the same
    // whichever process holds it. When no point was counted, the sums stay zero.
    if (total.back() > 0.0)
        std::transform(total.begin(), total.end() - 1, sums.begin(), [&total](double sum) { return sum / total.back(); });
    return sums;
}

// A point with both kinds of plastic strain counts once. Unlike the means, the count takes in
// every material in two dimensions as well. It is kept as a double because SumOverProcesses works
// on doubles.
int CountDamagedGaussPoints(const CCAKernal& kernel)
{
    double count = 0.0;
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        const CElement& element = kernel.m_elements[UpdatedElement(kernel, i)];
        for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
            if (element.m_state->m_equivStrain[g] > 0.0 || element.m_state->m_tensileStrain[g] > 0.0)
                ++count;
        }
    }
    SumOverProcesses(kernel, &count, 1);
    return static_cast<int>(count);
}

}  // namespace tirn
