// Every result writer, byte for byte, on the tiny fixtures with a state set by
// hand. The golden files were checked against the layouts the readers of the
// graphical side expect; MORVANE_UPDATE_GOLDEN=1 rewrites them after a
// deliberate change of a format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>

#include "procedures/model_info.h"
#include "procedures/step_results.h"
#include "procedures/tough_steps.h"
#include "test_workspace.h"

namespace tirn {
namespace {

using testing::ReadText;
using testing::TestWorkspace;

// Displacements, stresses and strain measures that differ at every node,
// element and Gauss point; element 2 removed in two dimensions.
void SetResultState(CCAKernal& kernel)
{
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        const auto& x = node.m_coord;
        // The last term in x adds the node's index, so two nodes that share x and y still get
        // different rows. Index 3 at (1, 2) gets 1e-3 + 4e-4 + 3e-5 = 1.43e-3 in x and -1e-3 +
        // 1e-4 = -9e-4 in y.
        node.m_displacement = {1e-3 * x[0] + 2e-4 * x[1] + 1e-5 * n, -5e-4 * x[1] + 1e-4 * x[0], 3e-4 * x[2]};
    }
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        CElement& element = kernel.m_elements[e];
        for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
            // Component, Gauss point and element each move the stress by a step of their own (1e5,
            // 1e4, 3e3), so a writer that mixes up two indices changes the digits. Component 1 at
            // point 2 of element 1 gets -2e5 + 2e4 - 3e3 = -183000.
            for (int c = 0; c < kStressRows; ++c)
                element.m_state->m_stress[c][g] = -1e5 * (1 + c) + 1e4 * g - 3e3 * e;
            // Unlike the stresses, the strains repeat from element to element: component 2 at
            // point 1 is 3e-4 + 1e-5 = 3.1e-4 in each.
            for (int c = 0; c < kStrainRows; ++c)
                element.m_state->m_strain[c][g] = 1e-4 * (c + 1) + 1e-5 * g;
            element.m_state->m_effectiveStress[g] = 1e5 + g;
        }
        element.m_referenceStrain = 0.002;
    }
    kernel.m_elements[0].m_state->m_equivStrain[1] = 5e-4;
    kernel.m_elements[0].m_state->m_equivStrain[2] = 1e-3;
    kernel.m_elements.back().m_state->m_tensileStrain[0] = 2e-4;
    kernel.m_elements.back().m_state->m_equivStrain[3] = 4e-3;
    // Index 1 needs a second element. tri_quad_2d has three; unit_brick has a single one and must
    // not come here.
    if (kernel.m_dofPerNode == 2)
        kernel.m_elements[1].m_removed = 1;
    // The loop writes by index and does not grow the container, so the caller must size it to
    // m_elementCount first.
    for (int e = 0; e < kernel.m_elementCount; ++e)
        kernel.m_elementOutputValues[e] = {1.0 + e, 2.0 + e, 3.0 + e, 4.0 + e, 5.0 + e, 6.0 + e};
    kernel.m_splitThreshold = 0.6;
}

std::set<std::string> DataFiles(const TestWorkspace& workspace)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(workspace.Folder() / "data"))
        names.insert(entry.path().filename().string());
    return names;
}

// Compares the files the call wrote with the golden folder of the case.
void ExpectGolden(const TestWorkspace& workspace, const std::set<std::string>& before, const std::string& name)
{
    const auto golden = std::filesystem::path(TEST_DATA_DIR) / "golden" / name;
    // A file counts as written only when its name is absent from `before`; one overwritten in
    // place goes unnoticed, so `before` must be taken ahead of the writer.
    std::set<std::string> written;
    for (const std::string& file : DataFiles(workspace)) {
        if (!before.count(file))
            written.insert(file);
    }
    // Being set is enough, even to 0. The folder is emptied first so that files no longer written
    // do not linger as expected ones; the checks below then compare the fresh copies with their
    // sources.
    if (std::getenv("MORVANE_UPDATE_GOLDEN")) {
        std::filesystem::remove_all(golden);
        std::filesystem::create_directories(golden);
        for (const std::string& file : written)
            std::filesystem::copy_file(workspace.Data(file), golden / file);
    }
    std::set<std::string> expected;
    // A missing golden folder makes the iterator throw, which fails the test, so a new case needs
    // one update run first.
    for (const auto& entry : std::filesystem::directory_iterator(golden))
        expected.insert(entry.path().filename().string());
    EXPECT_EQ(written, expected) << name;
    for (const std::string& file : written) {
        // A name without a golden file has already failed the set comparison, so only pairs that
        // exist are read.
        if (expected.count(file)) {
            EXPECT_EQ(ReadText(workspace.Data(file)), ReadText(golden / file)) << name << ": " << file;
        }
    }
}

struct WriterCase {
    const char* name;
    const char* fixture;
    int dispKind;
    int fieldKind;
    int elementKind;
};

// The log names a case by its golden folder rather than by its bytes.
void PrintTo(const WriterCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResultFiles : public ::testing::TestWithParam<WriterCase> {};

TEST_P(ResultFiles, MatchTheGoldenFiles)
{
    const WriterCase& c = GetParam();
    TestWorkspace workspace(c.fixture);
    auto kernel = workspace.Read();
    kernel->m_elementOutputValues.assign(kernel->m_elementCount, {});
    SetResultState(*kernel);
    const auto before = DataFiles(workspace);
    // Interval 1 makes step 3 and iteration 0 both due, so the kinds alone decide what is written,
    // under names such as Disp_React3.txt.
    WriteStepResults(*kernel, c.dispKind, c.fieldKind, c.elementKind, 1, 3, 0);
    ExpectGolden(workspace, before, c.name);
}

// Each row sets exactly one of the three kinds and leaves the others 0, so a difference points to
// one kind of output. The name is also the golden folder.
const WriterCase kWriterCases[] = {
    {"2d_displacement", "tri_quad_2d", 1, 0, 0},
    {"2d_field_node_stress", "tri_quad_2d", 0, 1, 0},
    {"2d_field_element_means", "tri_quad_2d", 0, -2, 0},
    {"2d_field_coupled", "tri_quad_2d", 0, -3, 0},
    {"2d_field_deformed", "tri_quad_2d", 0, -4, 0},
    {"2d_field_contour", "tri_quad_2d", 0, 2, 0},
    {"2d_field_gauss_points", "tri_quad_2d", 0, 3, 0},
    {"2d_element_split", "tri_quad_2d", 0, 0, -1},
    {"2d_element_contour", "tri_quad_2d", 0, 0, 1},
    {"2d_element_stress_blocks", "tri_quad_2d", 0, 0, 2},
    {"2d_element_failure_degree", "tri_quad_2d", 0, 0, 3},
    {"2d_element_eqstn_end", "tri_quad_2d", 0, 0, 4},
    {"2d_element_short_contour", "tri_quad_2d", 0, 0, 5},
    {"2d_element_eqstn", "tri_quad_2d", 0, 0, 10},
    {"3d_displacement", "bricks_tet_pyramid", 1, 0, 0},
    {"3d_field_node_stress", "bricks_tet_pyramid", 0, 1, 0},
    {"3d_field_element_means", "bricks_tet_pyramid", 0, -2, 0},
    {"3d_field_coupled", "bricks_tet_pyramid", 0, -3, 0},
    {"3d_field_deformed", "bricks_tet_pyramid", 0, -4, 0},
    {"3d_field_contour", "bricks_tet_pyramid", 0, 2, 0},
    {"3d_element_split", "bricks_tet_pyramid", 0, 0, -1},
    {"3d_element_contour", "bricks_tet_pyramid", 0, 0, 1},
    {"3d_element_stress_blocks", "bricks_tet_pyramid", 0, 0, 2},
    {"3d_element_short_contour", "bricks_tet_pyramid", 0, 0, 5},
    {"3d_bolt_section", "unit_brick", 0, 1, 0},
};

// GoogleTest takes only letters, digits and underscores in these names and wants them unique,
// which binds the first column of the table.
INSTANTIATE_TEST_SUITE_P(Writers, ResultFiles, ::testing::ValuesIn(kWriterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultFiles, ModelInfoAndModelState)
{
    for (const char* fixture : {"tri_quad_2d", "bricks_tet_pyramid"}) {
        TestWorkspace workspace(fixture);
        auto kernel = workspace.Read();
        kernel->m_elementOutputValues.assign(kernel->m_elementCount, {});
        SetResultState(*kernel);
        // With the old copy gone, modelinfo.txt is missing from `before` and counts as written by
        // the call below; remove does nothing if there is none.
        std::filesystem::remove(workspace.Data("modelinfo.txt"));
        const auto before = DataFiles(workspace);
        WriteMeshModelInfo(*kernel);
        WriteModelState(*kernel, workspace.Data("modelsave.txt"), 0);
        ExpectGolden(workspace, before, std::string("model_files_") + fixture);
    }
}

TEST(ResultFiles, NamesCarryNegativeStepNumbersAndOnlyDueFilesAreWritten)
{
    TestWorkspace workspace("tri_quad_2d");
    auto kernel = workspace.Read();
    WriteStepResults(*kernel, 1, 0, 1, 1, -2, 0);
    EXPECT_TRUE(std::filesystem::exists(workspace.Data("Disp_React-2.txt")));
    EXPECT_TRUE(std::filesystem::exists(workspace.Data("Elem_contour-2-0.econ")));

    // Interval 2, step 1, iteration 2: the displacement file (i due), no
    // element contour (n not due), no Tecplot file (both must be due).
    WriteStepResults(*kernel, 1, 1, 1, 2, 1, 2);
    EXPECT_TRUE(std::filesystem::exists(workspace.Data("Disp_React1.txt")));
    // The two absences prove something only because no earlier call in this workspace wrote files
    // of step 1.
    EXPECT_FALSE(std::filesystem::exists(workspace.Data("Elem_contour1-2.econ")));
    EXPECT_FALSE(std::filesystem::exists(workspace.Data("stress_strain1-2.3dtirn")));

    // An interval below 1 makes every call due.
    WriteStepResults(*kernel, 0, 1, 0, 0, 5, 7);
    EXPECT_TRUE(std::filesystem::exists(workspace.Data("stress_strain5-7.3dtirn")));
}

}  // namespace
}  // namespace tirn
