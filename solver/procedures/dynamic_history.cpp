/*
 * Appends one line of time histories for the monitored nodes to each of four open files and sets
 * the kernel's time to the end of the step. One pass over the sorted nodes builds the four lines
 * together, so a node's group has the same position in each file.
 */
#include "procedures/dynamic_history.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "procedures/result_text.h"

namespace tirn {

namespace {

constexpr int kColumnWidth = 15;

void AppendGroup(std::string& line, double time, const double* values, int count)
{
    AppendExp(line, time, kColumnWidth);
    for (int k = 0; k < count; ++k)
        AppendExp(line, values[k], kColumnWidth);
}

}  // namespace

void WriteDynamicHistories(CCAKernal& kernel, int step)
{
    // Set before the interval test, so steps that write nothing also replace the time summed up
    // step by step with this product.
    kernel.m_time = (step + 1) * kernel.m_dynamicTimeStep;
    // With an interval of 5, steps 4 and 9 write a line. An interval below 1 returns before the
    // modulo could divide by zero.
    if (kernel.m_historyInterval < 1 || (step + 1) % kernel.m_historyInterval != 0)
        return;
    // Groups follow the node indices, not the order of requestDD.txt.
    std::vector<int> nodes;
    for (int index : kernel.m_monitoredNodes) {
        if (index >= 0 && index < kernel.m_nodeCount)
            nodes.push_back(index);
    }
    std::sort(nodes.begin(), nodes.end());

    const int U = kernel.m_dofPerNode;
    std::string displacement, velocity, acceleration, stress;
    for (int n : nodes) {
        const Node& node = kernel.m_nodes[n];
        AppendGroup(displacement, kernel.m_time, node.m_displacement.data(), U);
        AppendGroup(velocity, kernel.m_time, kernel.m_nodeVelocity[n].data(), U);
        AppendGroup(acceleration, kernel.m_time, kernel.m_nodeAcceleration[n].data(), U);
        AppendGroup(stress, kernel.m_time, node.m_nodalOutput.data(), U + 3);
    }
    kernel.m_dispHistoryFile->Append(displacement + "\n");
    kernel.m_velocityHistoryFile->Append(velocity + "\n");
    kernel.m_accelerationHistoryFile->Append(acceleration + "\n");
    kernel.m_stressHistoryFile->Append(stress + "\n");
}

}  // namespace tirn
