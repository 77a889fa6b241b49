#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "kernel/equivalent_forces.h"
#include "kernel/stress_update.h"
#include "kernel/worker_pool.h"
#include "procedures/element_results.h"
#include "procedures/load_displacement_record.h"
#include "procedures/mechanical_step.h"
#include "procedures/nodal_extrapolation.h"
#include "procedures/result_text.h"
#include "procedures/tecplot_zone.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

// Everything the threaded element loops write, in one row of numbers.
std::vector<double> RunElementLoops(int threadCount)
{
    SetWorkerCount(threadCount);
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 7, 6, 5, {.problemType = 4, .E = 30000.0, .nu = 0.2}, 0.3);
    // A triangle-like brick with a repeated node, so positions that share a node count.
    kernel.m_elements[3].m_nodeIds[2] = kernel.m_elements[3].m_nodeIds[1];
    for (CElement& element : kernel.m_elements) {
        element.m_values[4] = 2.0;  // a low cohesion and tensile strength: many points yield
        element.m_values[5] = 10.0;
        element.m_values[6] = 30.0;
        element.m_values[8] = 1.0;
    }
    kernel.m_elements[11].m_removed = 1;
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < 3; ++d)
            node.m_solution[d] = node.m_displacement[d] = 1e-3 * std::sin(0.7 * n + d);
    }
    RebuildElementStiffness(kernel);
    UpdateElementStress(kernel, 4, 8, 3, 6, 1, true);
    NodalStressRows rows(kernel.m_nodeCount);
    std::vector<double> scalars(kernel.m_nodeCount);
    ExtrapolateNodalStressStrain(kernel, 8, 3, rows, scalars);
    std::vector<DofVector> stored(kernel.m_nodeCount);
    AssembleStoredStressForces(kernel, 4, 8, 3, 6, stored);

    double yielded = 0.0;
    for (const CElement& element : kernel.m_elements)
        yielded += element.m_state->m_equivStrain[0] + element.m_state->m_tensileStrain[0];
    EXPECT_GT(yielded, 0.0);

    std::vector<double> all;
    auto add = [&all](const auto& values) { all.insert(all.end(), std::begin(values), std::end(values)); };
    for (const CElement& element : kernel.m_elements) {
        for (int i = 0; i < element.m_stiffness.Order(); ++i)
            all.insert(all.end(), element.m_stiffness[i], element.m_stiffness[i] + element.m_stiffness.Order());
        for (const auto& row : element.m_state->m_strain)
            add(row);
        add(element.m_state->m_equivStrain);
        add(element.m_state->m_tensileStrain);
        add(element.m_state->m_effectiveStress);
        add(element.m_state->m_elementForce);
    }
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        add(rows[n]);
        add(kernel.m_nodes[n].m_nodalStrain);
        add(stored[n]);
    }
    add(scalars);
    return all;
}

// Each element's (and node's) result is computed as on one thread, whatever
// thread takes it: the results are the same bits for any thread count.
TEST(ThreadedElementLoops, GiveTheBitsOfOneThread)
{
    const std::vector<double> serial = RunElementLoops(1);
    for (const int threads : {3, 8}) {
        const std::vector<double> threaded = RunElementLoops(threads);
        ASSERT_EQ(threaded.size(), serial.size());
        EXPECT_EQ(std::memcmp(threaded.data(), serial.data(), serial.size() * sizeof(double)), 0) << threads;
    }
    SetWorkerCount(DefaultThreadCount());
}

// The texts of the large result files, and the load-displacement means,
// after the element loops on `threadCount` threads: a mesh of more nodes
// than a wave of row blocks on three threads.
std::string ResultTexts(int threadCount)
{
    SetWorkerCount(threadCount);
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 20, 19, 18, {.problemType = 4, .E = 30000.0, .nu = 0.2}, 0.3);
    for (CElement& element : kernel.m_elements) {
        element.m_values[4] = 2.0;
        element.m_values[8] = 1.0;
    }
    kernel.m_elements[11].m_removed = 1;
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        for (int d = 0; d < 3; ++d)
            kernel.m_nodes[n].m_displacement[d] = 1e-3 * std::sin(0.7 * n + d);
    }
    UpdateElementStress(kernel, 4, 8, 3, 6, 1, true);
    std::string text;
    WriteTecplotZone(kernel, kTecplotNodeStress, 4, text);
    WriteTecplotZone(kernel, kTecplotDisplacement, 4, text);
    AppendElementContour(kernel, text);
    for (const double mean : AverageGaussPointStrainStress(kernel))
        AppendExp(text, mean);
    return text;
}

TEST(ThreadedElementLoops, WriteTheResultTextsOfOneThread)
{
    const std::string serial = ResultTexts(1);
    EXPECT_GT(serial.size(), 1000000u);
    for (const int threads : {3, 8})
        EXPECT_TRUE(ResultTexts(threads) == serial) << threads << " threads";
    SetWorkerCount(DefaultThreadCount());
}

// A failure inside a threaded loop ends it with the failure of the lowest
// element, as the loop on one thread would.
TEST(ThreadedElementLoops, ReportTheFirstFailingElement)
{
    SetWorkerCount(6);
    std::vector<int> done(1000);
    try {
        Workers().ForEach(done.size(), [&done](std::size_t i) {
            if (i == 517 || i == 930 || i == 700)
                throw std::runtime_error(std::to_string(i));
            done[i] = 1;
        });
        ADD_FAILURE() << "no failure reported";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "517");
    }
    for (int i = 0; i < 517; ++i)
        ASSERT_EQ(done[i], 1) << i;
    SetWorkerCount(DefaultThreadCount());
}

}  // namespace
}  // namespace tirn
