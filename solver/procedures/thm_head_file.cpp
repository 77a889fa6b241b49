/*
 * Writes one text file per time step with the nodal results followed by the element connectivity.
 * Node rows follow the order of m_nodes, because the connectivity refers to nodes by their
 * position. The driver calls it after updating the previous values and the porosity, so the rows
 * show the end of the step.
 */
#include "procedures/thm_head_file.h"

#include <string>

#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "kernel/water_laws.h"
#include "platform/system/numbers.h"
#include "procedures/result_text.h"

namespace tirn {

namespace {

// Plain mean over the adjoining elements, not weighted by size: 0.40 and 0.42 give 0.41. A node
// without elements gives 0 instead of a division by zero.
double MeanNodePorosity(const CCAKernal& kernel, const Node& node)
{
    if (node.m_elementIds.empty())
        return 0.0;
    double sum = 0.0;
    for (int e : node.m_elementIds)
        sum += kernel.m_elements[e].m_thmValue15;
    return sum / static_cast<double>(node.m_elementIds.size());
}

}  // namespace

void WriteHeadFile(CCAKernal& kernel, int step, double time)
{
    std::string text = "VARIABLES = \"X\", \"Y\",\"thermal\",\"P_p\",\"porosity\",\"RH\",\"Disp_x\","
                       "\"Disp_y\",\"ex\",\"ey\",\"sx\",\"sy\"\n";
    const char* shape = kernel.m_dofPerNode == 3 ? "BRICK" : "QUADRILATERAL";
    // The cast drops fractions of an hour, but quarter-day steps are whole hours: 0.25 days gives
    // 6.
    text += plat::sys::Format("TITLE=Time:%dhours,ZONE N=%d, E=%d, F=FEPOINT, ET=%s\n\n", static_cast<int>(time * 24.0),
                              kernel.m_nodeCount, kernel.m_elementCount, shape);
    for (const Node& node : kernel.m_nodes) {
        // The order must match the VARIABLES line. Scaling is for output only: a pressure of
        // -500000 is written as -0.5, a displacement of 0.002 as 2.
        const double values[12] = {node.m_coord[0],
                                   node.m_coord[1],
                                   node.m_prevTemperature,
                                   node.m_prevPorePressure / 1000000.0,
                                   MeanNodePorosity(kernel, node),
                                   100.0 * RelativeHumidity(node.m_porePressure, node.m_temperature),
                                   node.m_displacement[0] * 1000.0,
                                   node.m_displacement[1] * 1000.0,
                                   node.m_nodalStrain[0],
                                   node.m_nodalStrain[1],
                                   node.m_nodalOutput[0] / 1000000.0,
                                   node.m_nodalOutput[1] / 1000000.0};
        for (int k = 0; k < 12; ++k) {
            if (k > 0)
                text += ' ';
            AppendExp(text, values[k]);
        }
        text += "\n";
    }
    for (const CElement& element : kernel.m_elements) {
        for (int j = 0; j < kernel.m_nodesPerElement; ++j) {
            // Node numbers count from 1 in the file, from 0 in memory.
            AppendInt(text, element.m_nodeIds[j] + 1);
            text += ' ';
        }
        text += "\n";
    }
    // Steps count from 0, so head0.txt holds the state after the first step, not the start.
    WriteResultFile(kernel.m_dataDir / ("head" + std::to_string(step) + ".txt"), text);
}

}  // namespace tirn
