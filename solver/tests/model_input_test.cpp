/*
 * Drives the reading of a model from workspace folders and checks what lands in the kernel or
 * which FatalError ends the run. A typical test copies a fixture, overwrites or renames input
 * files, then reads it through Read, or through ReadError when a message is expected.
 * LoadParameters and MaterialValues build the long numeric rows with a few entries left open.
 * Element classification, the choice of the run prefix and the reset of an element's step state
 * are called directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "kernel/fatal_error.h"
#include "kernel/model_input.h"
#include "kernel/run_prefix.h"
#include "workspace_copy.h"

namespace tirn {
namespace {

using testing::ReadText;
using testing::WorkspaceCopy;

std::unique_ptr<CCAKernal> Read(const WorkspaceCopy& workspace)
{
    auto kernel = std::make_unique<CCAKernal>();
    ReadModelInput(*kernel, workspace.Prefix());
    return kernel;
}

// The message of the FatalError the reading ends with ("" when it succeeds).
std::string ReadError(const WorkspaceCopy& workspace, FatalError::Pause* pause = nullptr)
{
    // Other exception types are not caught here, so an empty result does mean that the reading
    // succeeded.
    try {
        Read(workspace);
    } catch (const FatalError& error) {
        // Written on failure alone, so the caller has to give the variable a known start value.
        if (pause)
            *pause = error.GetPause();
        return error.what();
    }
    return {};
}

// A load-parameter line with the given AnalysisMode and any further values.
std::string LoadParameters(int mode, const std::string& further = "")
{
    // 36 values precede the further ones: the mode is the 24th, the output interval the 29th and
    // the initial stresses the last six. What a mode adds starts at position 37.
    return "-1e-6 -1e-4 1 0 1 500 320 1000 3 10 0.023 0.1383 0.8 0 0 0 0 0 0 0.002 0.004 0 0 " +
           std::to_string(mode) + " 0 0 1 1 1 0 -1 -2 -3 -4 -5 -6 " + further;
}

// A material row's values: problem type, homogeneity index m, Gauss order.
std::string MaterialValues(int problemType, int valueCount = 20, int m = 3, int gaussOrder = 2)
{
    // Counted from 0, the problem type is entry 12, m entry 13 and the Gauss order entry 16; a
    // value inserted before them would shift all three.
    std::string values = "1000 0.25 0 2000 1e6 0 30 1e5 1e5 1e4 25 0 " + std::to_string(problemType) + " " +
                         std::to_string(m) + " 0 3 " + std::to_string(gaussOrder) + " 1 0.002 0.004";
    // Entries from 20 on are 100 plus their index, so the value tells which column was read: entry
    // 26 is 126.
    for (int v = 20; v < valueCount; ++v)
        values += " " + std::to_string(100 + v);
    return values;
}

TEST(ModelInput, ReadsTheTwoDimensionalFixture)
{
    WorkspaceCopy workspace("one_quad_plane_strain");
    const auto kernel = Read(workspace);
    EXPECT_EQ(kernel->m_problemType, 2);
    EXPECT_EQ(kernel->m_dimension, 2);
    EXPECT_EQ(kernel->m_dofPerNode, 2);
    EXPECT_EQ(kernel->m_nodesPerElement, 4);
    EXPECT_EQ(kernel->m_elementDofCount, 8);
    EXPECT_EQ(kernel->m_stressComponentCount, 3);
    // Three in-plane components are worked with, but four are stored, the out-of-plane stress
    // being the fourth.
    EXPECT_EQ(kernel->m_storedStressCount, 4);
    EXPECT_EQ(kernel->m_gaussPointCount, 4);
    EXPECT_EQ(kernel->m_nodeCount, 4);
    EXPECT_EQ(kernel->m_elementCount, 1);
    EXPECT_EQ(kernel->m_materials[0].m_values.size(), 20u);
    EXPECT_EQ(kernel->m_materials[0].m_thmValues.size(), 6u);
    EXPECT_EQ(kernel->m_materials[0].m_thmValues[4], 900.0);
    // Ids count from 1 in the files and from 0 in memory, so 2 stands for node 3.
    EXPECT_EQ(kernel->m_elements[0].m_nodeIds[2], 2);
    EXPECT_EQ(kernel->m_elements[0].m_nodeCount, 4);
    EXPECT_EQ(kernel->m_nodes[2].m_coord, (std::array<double, 3>{1, 1, 0}));
    EXPECT_EQ(kernel->m_maxIterations, 500.0);
    EXPECT_EQ(kernel->m_secondFactorStep, 10);
    EXPECT_EQ(kernel->m_outputInterval, 1);
    EXPECT_DOUBLE_EQ(kernel->m_degToRad, kernel->m_pi / 180.0);
    EXPECT_EQ(kernel->m_splitElementNodes[9999][7], -1);

    // The kernel still holds the log open; without the close, part of the text might not be on
    // disk yet.
    kernel->m_sstFile.Close();
    EXPECT_EQ(ReadText(workspace.Data("SSt.txt")),
              "    ***** Morvane V1.0*****  \r\n\r\n----Model Information----\r\n"
              "TOTAL NODES: 4    TOTAL ELEMENTS: 1\r\n\r\n");
    EXPECT_EQ(ReadText(workspace.Data("modelinfo.txt")), "4 1 50 100\r\n");
}

TEST(ModelInput, ReadsTheThreeDimensionalFixtureWithBolts)
{
    WorkspaceCopy workspace("unit_brick");
    const auto kernel = Read(workspace);
    EXPECT_EQ(kernel->m_dimension, 3);
    EXPECT_EQ(kernel->m_dofPerNode, 3);
    EXPECT_EQ(kernel->m_elementDofCount, 24);
    EXPECT_EQ(kernel->m_gaussPointCount, 8);
    EXPECT_EQ(kernel->m_storedStressCount, 6);
    // bolt.txt on disk is read as Bolt.txt.
    ASSERT_EQ(kernel->m_boltCount, 1);
    EXPECT_EQ(kernel->m_boltMaterials[0].m_values, (std::vector<double>{2e11, 0.01}));
    // Bolt material ids are one-based in the file as well. The ends are two points in a row, so
    // entry 5 is the z of the second.
    EXPECT_EQ(kernel->m_bolts[0].m_materialIndex, 0);
    EXPECT_EQ(kernel->m_bolts[0].m_ends[5], 1.0);
}

TEST(ModelInput, FileNamesAreMatchedWithoutRegardToCase)
{
    // Two file names and the folder name change in case, so the lookup has to ignore case at both
    // levels.
    WorkspaceCopy workspace("one_quad_plane_strain");
    std::filesystem::rename(workspace.Input("Nodes.txt"), workspace.Input("NODES.TXT"));
    std::filesystem::rename(workspace.Input("loadparameter.txt"), workspace.Input("LoadParameter.txt"));
    std::filesystem::rename(workspace.Folder() / "input", workspace.Folder() / "Input");
    EXPECT_EQ(Read(workspace)->m_nodeCount, 4);
}

TEST(ModelInput, CreepModeReadsItsFurtherValues)
{
    WorkspaceCopy workspace("one_quad_plane_strain");
    // Mode 7 appends nine values and takes 27 per material instead of 20, so both files have to
    // change together.
    workspace.WriteInput("loadparameter.txt", LoadParameters(7, "0.5 100 0.01 1.2 50 1e-3 0.9 8 9"));
    workspace.WriteInput("Materials.txt", "1\n1 1 " + MaterialValues(2, 27) + "\n");
    const auto kernel = Read(workspace);
    EXPECT_EQ(kernel->m_materialValueCount, 27);
    EXPECT_EQ(kernel->m_materials[0].m_values[26], 126.0);
    EXPECT_EQ(kernel->m_creepTheta, 0.5);
    EXPECT_EQ(kernel->m_creepLoadFactor, 0.9);
    EXPECT_EQ(kernel->m_creepExtra9, 9.0);
    EXPECT_EQ(kernel->m_initialStress[5], -6.0);
}

TEST(ModelInput, CoupledModeReadsTimesAndTwentyFourThmValues)
{
    WorkspaceCopy workspace("one_quad_plane_strain");
    workspace.WriteInput("loadparameter.txt", LoadParameters(9, "2 365 1 2"));
    std::string thm = "1 1";
    // Each value equals its position counted from 0, so the 15.0 checked below shows which column
    // was taken.
    for (int v = 0; v < 24; ++v)
        thm += " " + std::to_string(v);
    workspace.WriteInput("THM_Material.txt", thm + "\n");
    const auto kernel = Read(workspace);
    EXPECT_EQ(kernel->m_thmcListCount, 2);
    EXPECT_EQ(kernel->m_thmcEndTime, 365.0);
    EXPECT_EQ(kernel->m_thmValueCount, 24);
    EXPECT_EQ(kernel->m_elements[0].m_thmValue15, 15.0);

    // In the coupled mode a missing file ends the run; the zeros that other modes fall back on are
    // not accepted.
    std::filesystem::remove(workspace.Input("THM_Material.txt"));
    EXPECT_EQ(ReadError(workspace),
              "Cannot open the input file " + workspace.Input("THM_Material.txt").string() + "\n");
}

TEST(ModelInput, ThmMaterialsMayBeMissingOutsideTheCoupledMode)
{
    WorkspaceCopy workspace("one_quad_plane_strain");
    std::filesystem::remove(workspace.Input("THM_Material.txt"));
    EXPECT_EQ(Read(workspace)->m_materials[0].m_thmValues, std::vector<double>(6, 0.0));
}

// The material files as the graphical side writes them (its golden files)
// reach the solver intact, the second material included.
TEST(ModelInput, ReadsMaterialFilesAsTheGraphicalSideWritesThem)
{
    // The path leaves the solver's own test data, so moving either folder breaks this test.
    const std::filesystem::path written = std::filesystem::path(TEST_DATA_DIR) / "../../../common/setup/tests/data";
    WorkspaceCopy workspace("unit_brick");
    workspace.WriteInput("Materials.txt", ReadText(written / "Materials_two.txt"));
    workspace.WriteInput("THM_Material.txt", ReadText(written / "THM_Material_two.txt"));
    const auto kernel = Read(workspace);
    ASSERT_EQ(kernel->m_materialCount, 2);
    EXPECT_EQ(kernel->m_materials[0].m_thmValues, (std::vector<double>{3.1, 3.1, 3.1, 775, 2.1, 7e-6}));
    EXPECT_EQ(kernel->m_materials[1].m_thmValues, (std::vector<double>{1.5, 2.5, 3.5, 900, 2.4, 1.2e-5}));
    EXPECT_EQ(kernel->m_materials[1].m_flag, 1);
    EXPECT_EQ(kernel->m_materials[1].m_values[0], 3e9);

    // A row broken before its last value is refused, not continued on the next line.
    workspace.WriteInput("THM_Material.txt", "1 2 3.1 3.1 3.1 3.1 775 2.1\n7e-6\n");
    EXPECT_NE(ReadError(workspace).find("on one line"), std::string::npos);
}

TEST(ModelInput, TransverselyIsotropicMaterialReadsFiveFurtherValues)
{
    WorkspaceCopy workspace("one_quad_plane_strain");
    // The second field of a row is the material flag: 3 calls for 25 values where 1 takes 20, so
    // rows of different length share one file.
    workspace.WriteInput("Materials.txt",
                         "2\n1 1 " + MaterialValues(2) + "\n2 3 " + MaterialValues(2) + " 500 0.2 150 30 0\n");
    workspace.WriteInput("THM_Material.txt", "1 1 1 2 3 3 4 5 6\n2 1 1 2 3 3 4 5 6\n");
    const auto kernel = Read(workspace);
    const auto& values = kernel->m_materials[1].m_values;
    ASSERT_EQ(values.size(), 25u);
    EXPECT_EQ(values[20], 500.0);
    EXPECT_EQ(values[24], 0.0);
    EXPECT_EQ(kernel->m_materials[1].m_flag, 3);
}

// Every distinct node of every element is in that node's element list exactly once.
TEST(ClassifyElementShapes, ShapesAndNodeLists)
{
    struct Case {
        int dofPerNode;
        std::array<int, 8> ids;
        int nodeCount;
    };
    // Repeated ids collapse corners. The expected count is not the number of distinct nodes: the
    // pyramid has five but gets 4, the wedge six but gets 7. A loop over the first m_nodeCount ids
    // would miss the pyramid's apex and meet node 2 of the wedge twice.
    const Case cases[] = {
        {2, {0, 1, 2, 3}, 4},
        {2, {0, 1, 2, 2}, 3},                  // triangle
        {3, {0, 1, 2, 3, 4, 5, 6, 7}, 8},
        {3, {0, 1, 2, 2, 4, 4, 4, 4}, 4},      // tetrahedron
        {3, {0, 1, 2, 3, 4, 4, 4, 4}, 4},      // pyramid: node 3 is listed too
        {3, {0, 1, 2, 2, 4, 4, 6, 6}, 5},      // node 6 is listed too
        {3, {0, 1, 2, 2, 4, 5, 6, 6}, 7},      // wedge
    };
    for (const Case& c : cases) {
        std::vector<Node> nodes(8);
        // Two elements with the same ids make the expected list {0, 1}. Node 4 appears four times
        // in the tetrahedron and still may add each element just once.
        std::vector<CElement> elements(2);
        elements[0].m_nodeIds = c.ids;
        elements[1].m_nodeIds = c.ids;
        EXPECT_EQ(ClassifyElementShapes(nodes, elements, c.dofPerNode), -1);
        EXPECT_EQ(elements[0].m_nodeCount, c.nodeCount);
        const int perElement = c.dofPerNode == 2 ? 4 : 8;
        for (int n = 0; n < 8; ++n) {
            const bool inElement = std::find(c.ids.begin(), c.ids.begin() + perElement, n) !=
                                   c.ids.begin() + perElement;
            const std::vector<int> expected = inElement ? std::vector<int>{0, 1} : std::vector<int>{};
            EXPECT_EQ(nodes[n].m_elementIds, expected) << "node " << n << " of shape " << c.nodeCount;
        }
    }
}

TEST(ModelInput, DegenerateFixtureListsThePyramidAtAllItsNodes)
{
    WorkspaceCopy workspace("bricks_tet_pyramid");
    const auto kernel = Read(workspace);
    EXPECT_EQ(kernel->m_elements[1].m_nodeCount, 4);
    EXPECT_EQ(kernel->m_elements[2].m_nodeCount, 4);
    EXPECT_EQ(kernel->m_nodes[7].m_elementIds, (std::vector<int>{0, 1}));  // position 3 of the pyramid
    EXPECT_EQ(kernel->m_nodes[8].m_elementIds, (std::vector<int>{1}));     // the apex, once
    EXPECT_EQ(kernel->m_nodes[5].m_elementIds, (std::vector<int>{0, 1, 2}));  // in all three
}

// One input file to overwrite in a good workspace, and the error that this must cause.
struct BadInput {
    const char* file;
    std::string text;
    std::string message;  // after "<path>, line "
};

TEST(ModelInput, BadFilesEndTheRunNamingFileAndLine)
{
    const BadInput cases[] = {
        {"elements.txt", "1\n1 1 1 2 3 9\n", "2: a node id 9 is out of range 1 to 4"},
        {"elements.txt", "1\n1 2 1 2 3 4\n", "2: a material id 2 is out of range 1 to 1"},
        {"elements.txt", "1\n1 1 1 2 3 0\n", "2: a node id 0 is out of range 1 to 4"},
        {"elements.txt", "3\n1 1 1 2 3 4\n", "1: the element count 3 announces more entries than the file holds"},
        {"elements.txt", "-1\n", "1: the element count -1 is negative"},
        {"Nodes.txt", "4\n1 0 0 0\n2 1 0 0\n3 1 x 0\n4 0 1 0\n",
         "4: expected a node coordinate (a number), found \"x\""},
        {"Nodes.txt", "4\n1 0 0 0\n2 1 0 0\n3 1 inf 0\n4 0 1 0\n",
         "4: expected a node coordinate (a finite number), found \"inf\""},
        {"Nodes.txt", "5\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 2 2 0\n",
         "6: node 5 belongs to no element; every node must belong to one"},
        {"Materials.txt", "0\n", "1: the model needs at least one material"},
        {"Materials.txt", "1\n1 1 abc\n",
         "2: field 3: expected a number of the entries that the material count announces, found \"abc\""},
        {"Materials.txt", "1\n1 1 " + MaterialValues(7) + "\n",
         "2: the problem type 7 is not 1 (plane stress), 2 (plane strain), 3 (axisymmetric) or 4 "
         "(three-dimensional)"},
        {"Materials.txt", "1\n1 2 " + MaterialValues(2, 20, 0) + "\n",
         "2: the homogeneity index of a heterogeneous material must be positive"},
        {"bolt.txt", "1 1\n1 2e11 0.01\n1 2 0 0 0 0 0 1\n", "3: a bolt material id 2 is out of range 1 to 1"},
        {"loadparameter.txt", "1 2 3", "1: the file ends where load parameter 4 was expected"},
        {"loadparameter.txt",
         "-1e-6 -1e-4 1 0 1 500 320 1000 3 10 0.023 0.1383 0.8 0 0 0 0 0 0 0.002 0.004 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0",
         "1: the output interval (load parameter 29) must be at least 1"},
    };
    for (const BadInput& c : cases) {
        WorkspaceCopy workspace("one_quad_plane_strain");
        workspace.WriteInput(c.file, c.text);
        const std::string expected =
            c.message.empty() ? "" : workspace.Input(c.file).string() + ", line " + c.message + "\n";
        EXPECT_EQ(ReadError(workspace), expected) << c.file << ": " << c.text;
    }
}

TEST(ModelInput, GaussOrdersOtherThanOneAndTwoAreRejected)
{
    for (int order : {0, 3}) {
        WorkspaceCopy workspace("one_quad_plane_strain");
        workspace.WriteInput("Materials.txt", "1\n1 1 " + MaterialValues(2, 20, 3, order) + "\n");
        EXPECT_NE(ReadError(workspace).find("line 2: the Gauss order " + std::to_string(order) +
                                            " is not supported; it must be 1 or 2"),
                  std::string::npos)
            << order;
    }
}

TEST(ModelInput, NodeListsAreLimitedTo400Elements)
{
    // 401 triangles around node 1.
    WorkspaceCopy workspace("one_quad_plane_strain");
    // Element e joins node 1 with nodes e + 1 and e + 2, the last one repeated to form a triangle,
    // so element 401 needs node 403. The outer nodes lie in at most two elements each, which
    // leaves node 1 to pass the limit. They can share one position because the rejection rests on
    // connectivity.
    std::string nodes = "403\n1 0 0 0\n";
    for (int n = 2; n <= 403; ++n)
        nodes += std::to_string(n) + " 1 0 0\n";
    std::string elements = "401\n";
    for (int e = 1; e <= 401; ++e) {
        elements += std::to_string(e) + " 1 1 " + std::to_string(e + 1) + " " + std::to_string(e + 2) + " " +
                    std::to_string(e + 2) + "\n";
    }
    workspace.WriteInput("Nodes.txt", nodes);
    workspace.WriteInput("elements.txt", elements);
    EXPECT_EQ(ReadError(workspace), workspace.Input("elements.txt").string() +
                                        ", line 402: a node of element 401 would belong to more than 400 elements\n");
}

TEST(ModelInput, MoreThanTenMillionElements)
{
    WorkspaceCopy workspace("one_quad_plane_strain");
    // The announced count alone triggers the error; no element rows follow it.
    workspace.WriteInput("elements.txt", "10000001\n");
    FatalError::Pause pause = FatalError::Pause::None;
    // Unlike the errors in a file's content, this message names no path or line, and it goes with
    // a wait for a key.
    EXPECT_EQ(ReadError(workspace, &pause), "元胞单元数超过10000000，请联系开发者解决！\n\n\n按任意键退出......");
    EXPECT_EQ(pause, FatalError::Pause::Key);
    // The run log exists by then, still empty.
    EXPECT_EQ(ReadText(workspace.Data("SSt.txt")), "");

    // Exactly ten million passes the limit and reaches the next check, which misses the rows.
    workspace.WriteInput("elements.txt", "10000000\n");
    EXPECT_NE(ReadError(workspace).find("announces more entries"), std::string::npos);
}

TEST(RunPrefix, ArgumentOrTaskFileWithOrWithoutTrailingSeparator)
{
    WorkspaceCopy folder("one_quad_plane_strain");
    const std::string workspace = folder.Folder().string();
    const std::string spaced = workspace + "/my ws";
    std::filesystem::create_directory(spaced);

    // A single argument is the workspace itself, and a separator is added if it lacks one.
    for (const std::string& given : {workspace, workspace + "/"}) {
        const char* one[] = {"solver", given.c_str()};
        EXPECT_EQ(DetermineRunPrefix(2, one, folder.Folder()), workspace + "/") << given;
    }

    // Two arguments do not name a workspace, so task.txt is looked for. This has to run before the
    // file is written below.
    const char* two[] = {"solver", "a/", "b/"};
    try {
        DetermineRunPrefix(3, two, folder.Folder());
        ADD_FAILURE() << "no task.txt, yet a prefix";
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("task.txt"), std::string::npos);
    }
    const char* none[] = {"solver"};
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before the call. The space in the folder name has to survive, while the carriage return
    // and the second line are dropped.
    std::ofstream(folder.Folder() / "task.txt") << spaced << "/\r\nsecond line\r\n";
    EXPECT_EQ(DetermineRunPrefix(1, none, folder.Folder()), spaced + "/");
    EXPECT_EQ(DetermineRunPrefix(3, two, folder.Folder()), spaced + "/");
    std::ofstream(folder.Folder() / "task.txt") << spaced << "\r\n";
    EXPECT_EQ(DetermineRunPrefix(1, none, folder.Folder()), spaced + "/");

    // An empty first line is an error even though the second names a good folder.
    std::ofstream(folder.Folder() / "task.txt") << "\r\n" << workspace << "/\r\n";
    EXPECT_THROW(DetermineRunPrefix(1, none, folder.Folder()), FatalError);
}

// A workspace that is missing, not a folder or not readable: one line naming
// it, then the usage.
TEST(RunPrefix, WorkspaceThatCannotBeReadIsNamedWithTheUsage)
{
    WorkspaceCopy folder("one_quad_plane_strain");
    const std::string missing = folder.Folder().string() + "/absent";
    const std::string file = folder.Input("Nodes.txt").string();
    // The empty string still counts as a given argument and is refused like the others.
    for (const std::string& given : {missing, missing + "/", file, std::string()}) {
        const char* one[] = {"solver", given.c_str()};
        try {
            DetermineRunPrefix(2, one, folder.Folder());
            ADD_FAILURE() << "accepted " << given;
        } catch (const FatalError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 tests for a prefix, which leaves the rest of the
            // usage text free to change. The argument is quoted as given, with its trailing
            // separator.
            EXPECT_EQ(message.rfind("Cannot read the workspace folder \"" + given + "\"\nUsage: ParallelTIRN_64bit ", 0),
                      0u)
                << message;
        }
    }
}

TEST(RunPrefix, TooLongForThePlatform)
{
    WorkspaceCopy workspace("one_quad_plane_strain");
    CCAKernal kernel;
    // Common file systems allow 255 characters in a name. ReadModelInput is called directly, since
    // DetermineRunPrefix would already refuse a folder that does not exist.
    const std::string longName(300, 'w');
    try {
        ReadModelInput(kernel, workspace.Prefix() + longName + "/");
        ADD_FAILURE() << "a 300-character name was accepted";
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("is too long for this system"), std::string::npos);
    }
}

TEST(ElementRecord, ResetStepStateKeepsTheStrain)
{
    CElement element;
    // The last index is the Gauss point: 3 is the last of the four that the reset covers, and 7
    // lies outside them.
    element.m_state->m_stress[5][3] = element.m_state->m_strain[2][3] = element.m_state->m_equivStrain[3] = 1.0;
    element.m_state->m_elementForce[3] = element.m_referenceStrain = element.m_state->m_stress[0][7] = 1.0;
    element.ResetStepState(4);
    EXPECT_EQ(element.m_state->m_stress[5][3], 0.0);
    EXPECT_EQ(element.m_state->m_equivStrain[3], 0.0);
    EXPECT_EQ(element.m_state->m_elementForce[3], 0.0);
    EXPECT_EQ(element.m_referenceStrain, 0.0);
    EXPECT_EQ(element.m_state->m_strain[2][3], 1.0);
    EXPECT_EQ(element.m_state->m_stress[0][7], 1.0);  // beyond the Gauss points of the model
}

}  // namespace
}  // namespace tirn
