// The excavation scheme: Exca_support.txt exactly as the graphical side's
// writer lays it out, its expansion into exca_scheme.txt (a golden file,
// rewritten with MORVANE_UPDATE_GOLDEN=1 after a deliberate change), the
// support form, the row limit, malformed files, and one step applied to the
// mesh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "kernel/excavation_step.h"
#include "kernel/fatal_error.h"
#include "test_workspace.h"

namespace tirn {
namespace {

using testing::ReadText;
using testing::TestWorkspace;

const std::filesystem::path kSchemeData = std::filesystem::path(TEST_DATA_DIR) / "excavation_scheme";

// A temporary folder holding the files a test writes.
class SchemeFolder {
public:
    SchemeFolder() : m_workspace("column_2d") {}
    std::filesystem::path Write(const std::string& name, const std::string& text) const
    {
        const auto path = m_workspace.Folder() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path Folder() const { return m_workspace.Folder(); }

private:
    TestWorkspace m_workspace;
};

// The message of the FatalError that `action` throws, or "" when none.
template <typename Action>
std::string FatalMessage(Action action)
{
    try {
        action();
    } catch (const FatalError& error) {
        return error.what();
    }
    return "";
}

// The writer's example: total step count 0 (so the header is the group
// count 2), a group of 3 steps with the row (2, 1, -10, 5) and a group of 2
// steps with the rows (3, 2, 0, 2.5) and (4, 0, 0, 0); tabs, CR LF, an empty
// line after the header and after every group.
TEST(ExcavationScheme, WriterLayoutExpandsIntoTheGoldenScheme)
{
    const SchemeFolder folder;
    const auto golden = kSchemeData / "exca_scheme.txt";
    EXPECT_EQ(ExpandExcavationScheme(folder.Folder(), kSchemeData / "Exca_support.txt").size(), 5u);
    if (std::getenv("MORVANE_UPDATE_GOLDEN"))
        std::filesystem::copy_file(folder.Folder() / "exca_scheme.txt", golden,
                                   std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(ReadText(folder.Folder() / "exca_scheme.txt"), ReadText(golden));
}

// The same scheme with a group of two steps but no rows between the two, as
// the graphical side's writer lays it out (its test writes this fixture byte
// for byte): the empty group stands for no steps, so the expansion is the
// same five blocks, numbered 1 to 5.
TEST(ExcavationScheme, AGroupWithoutRowsGivesNoSteps)
{
    const SchemeFolder folder;
    EXPECT_EQ(ExpandExcavationScheme(folder.Folder(), kSchemeData / "empty_group" / "Exca_support.txt").size(), 5u);
    EXPECT_EQ(ReadText(folder.Folder() / "exca_scheme.txt"), ReadText(kSchemeData / "exca_scheme.txt"));
}

TEST(ExcavationScheme, TheFirstNumberIsNotTakenAsTheGroupCount)
{
    // The writer puts the total step count first whenever it is set; the
    // groups that follow are read to the end of the file all the same, with
    // LF or CR LF line ends.
    const std::string groups = "\r\n1\t3\r\n2\t1\t-10\t5\r\n\r\n2\t2\r\n3\t2\t0\t2.5\r\n4\t0\t0\t0\r\n\r\n";
    std::string lf = "7\n" + groups;
    std::erase(lf, '\r');
    for (const std::string& text : {"5\r\n" + groups, "1\r\n" + groups, "0\r\n" + groups, lf}) {
        const SchemeFolder folder;
        EXPECT_EQ(ExpandExcavationScheme(folder.Folder(), folder.Write("Exca_support.txt", text)).size(), 5u);
        EXPECT_EQ(ReadText(folder.Folder() / "exca_scheme.txt"), ReadText(kSchemeData / "exca_scheme.txt"));
    }
}

TEST(ExcavationScheme, BoxesOfEveryDirectionCodeAdvanceStepByStep)
{
    constexpr double W = kWholeRange;
    struct Case {
        ExcavationRow row;
        ExcavationBox first, second;
    } const cases[] = {
        {{2, 1, 0.0, 5.0}, {0, 5, -W, W, -W, W}, {5, 10, -W, W, -W, W}},
        {{2, 1, 10.0, -5.0}, {5, 10, -W, W, -W, W}, {0, 5, -W, W, -W, W}},
        {{1, 2, -1.0, 2.0}, {-W, W, -1, 1, -W, W}, {-W, W, 1, 3, -W, W}},
        {{1, 3, 0.0, 1.0}, {-W, W, -W, W, 0, 1}, {-W, W, -W, W, 1, 2}},
        {{1, 0, 3.0, 4.0}, {-W, W, -W, W, -W, W}, {-W, W, -W, W, -W, W}},
        {{1, 12, 0.0, 1.0, 5.0, -2.0}, {0, 1, 3, 5, -W, W}, {1, 2, 1, 3, -W, W}},
        {{1, 13, 0.0, 1.0, 5.0, 2.0}, {0, 1, -W, W, 5, 7}, {1, 2, -W, W, 7, 9}},
        {{1, 23, 0.0, 1.0, 5.0, 2.0}, {-W, W, 0, 1, 5, 7}, {-W, W, 1, 2, 7, 9}},
    };
    for (const Case& c : cases) {
        ExcavationGroup group;
        group.stepCount = 2;
        group.rows = {c.row};
        const auto blocks = ExpandExcavationGroups({group});
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(blocks[0].rows[0].box, c.first) << "code " << c.row.code;
        EXPECT_EQ(blocks[1].rows[0].box, c.second) << "code " << c.row.code;
        EXPECT_EQ(blocks[1].stepNumber, 2);
        EXPECT_EQ(blocks[1].rows[0].material, c.row.material);
    }
}

TEST(ExcavationScheme, SupportGroupsCarryTheirValuesForEveryCodeAndStep)
{
    // Support form: row count -1, one row (a two-axis code reads both of its
    // intervals), then modulus, cohesion and tensile strength. A group
    // without rows (row count 0 or below -1) and a group with a negative step
    // count stand for no steps, so the steps after them keep their numbers.
    const SchemeFolder folder;
    const auto input = folder.Write("Exca_support.txt",
                                    "3\n-1 2\n3 12 0 1 5 -2 2e4 3.5 0.25\n"
                                    "-1 1\n1 2 0 1 9 8 7\n"
                                    "0 3\n"
                                    "-3 2\n"
                                    "1 -4\n1 1 0 1\n"
                                    "1 1\n2 1 0 1\n");
    ASSERT_EQ(ExpandExcavationScheme(folder.Folder(), input).size(), 4u);
    const auto blocks = ReadExcavationSchemeFile(folder.Folder() / "exca_scheme.txt");
    ASSERT_EQ(blocks.size(), 4u);
    for (int b = 0; b < 2; ++b) {
        EXPECT_TRUE(blocks[b].support);
        EXPECT_EQ(blocks[b].supportValues, (SupportValues{2e4, 3.5, 0.25})) << b;
        ASSERT_EQ(blocks[b].rows.size(), 1u);
        EXPECT_EQ(blocks[b].rows[0].material, 3);
    }
    EXPECT_EQ(blocks[1].rows[0].box, (ExcavationBox{1, 2, 1, 3, -kWholeRange, kWholeRange}));
    EXPECT_EQ(blocks[2].supportValues, (SupportValues{9, 8, 7}));
    EXPECT_FALSE(blocks[3].support);
    EXPECT_EQ(blocks[3].stepNumber, 4);
    ASSERT_EQ(blocks[3].rows.size(), 1u);
    EXPECT_EQ(blocks[3].rows[0].material, 2);
    const std::string text = ReadText(folder.Folder() / "exca_scheme.txt");
    EXPECT_EQ(text.substr(0, 12), "    1   -1\r\n");
    EXPECT_NE(text.find("    4    1\r\n"), std::string::npos);
    EXPECT_EQ(text.find("    0\r\n"), std::string::npos) << "no block without rows";
}

// The run applies the blocks as the scheme file holds them, its figures
// rounded to seven digits as written, whether or not the file is written.
TEST(ExcavationScheme, TheExpandedBlocksCarryTheFiguresOfTheWrittenFile)
{
    const SchemeFolder folder;
    const auto input = folder.Write("Exca_support.txt", "1\n1 1\n2 1 0.123456789 1\n");
    const auto blocks = ExpandExcavationScheme(folder.Folder(), input);
    const auto read = ReadExcavationSchemeFile(folder.Folder() / "exca_scheme.txt");
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(blocks[0].rows[0].box, read[0].rows[0].box);
    EXPECT_EQ(blocks[0].rows[0].box[0], 0.1234568);
}

std::string GroupOfRows(int rows)
{
    std::string text = "1\r\n\r\n" + std::to_string(rows) + "\t1\r\n";
    for (int r = 0; r < rows; ++r)
        text += "1\t1\t" + std::to_string(r) + "\t1\r\n";
    return text + "\r\n";
}

TEST(ExcavationScheme, OneRowLimitForGroupsAndStepBlocks)
{
    const SchemeFolder folder;
    const auto largest = folder.Write("largest.txt", GroupOfRows(kMaxExcavationRows));
    ASSERT_EQ(ExpandExcavationScheme(folder.Folder(), largest).size(), 1u);
    const auto blocks = ReadExcavationSchemeFile(folder.Folder() / "exca_scheme.txt");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].rows.size(), static_cast<std::size_t>(kMaxExcavationRows));

    const auto tooLarge = folder.Write("too_large.txt", GroupOfRows(kMaxExcavationRows + 1));
    EXPECT_NE(FatalMessage([&] { ExpandExcavationScheme(folder.Folder(), tooLarge); })
                  .find("line 3: Excavation group larger than 1000!"),
              std::string::npos);
    const auto block = folder.Write("block.txt", "    1 1001\n");
    EXPECT_NE(FatalMessage([&] { ReadExcavationSchemeFile(block); }).find("Mat_num is larger than 1000"),
              std::string::npos);
}

// Found by fuzzing: a step count of 99920009 expanded into as many blocks.
TEST(ExcavationScheme, HugeStepCountsEndTheRunInsteadOfExhaustingMemory)
{
    const SchemeFolder folder;
    const auto oneGroup = folder.Write("one_group.txt", "1\r\n\r\n1\t99920009\r\n1\t1\t0\t1\r\n");
    EXPECT_NE(FatalMessage([&] { ExpandExcavationScheme(folder.Folder(), oneGroup); }).find("line 3: the step count"),
              std::string::npos);

    // Within the step limit, but 1000 rows in each of 100000 steps.
    const auto rowsTimesSteps = folder.Write("rows_times_steps.txt", GroupOfRows(kMaxExcavationRows));
    std::string text = ReadText(rowsTimesSteps);
    text.replace(text.find("1000\t1"), 6, "1000\t" + std::to_string(kMaxExcavationSteps));
    const auto large = folder.Write("large.txt", text);
    EXPECT_NE(FatalMessage([&] { ExpandExcavationScheme(folder.Folder(), large); }).find("expands into more than"),
              std::string::npos);
}

TEST(ExcavationScheme, MalformedFilesEndTheRunNamingTheLine)
{
    struct Case {
        const char* text;
        const char* message;
    } const cases[] = {
        {"1\n\n1 1\n2 4 0 1\n", "line 4: the direction code 4 is not 0, 1, 2, 3, 12, 13 or 23"},
        {"1\n\n1 1\n2 1 x 1\n", "line 4: expected a start coordinate"},
        {"1\n\n2 1\n2 1 0 1\n", "the file ends where a material number was expected"},
        {"1\n\n-1 1\n2 12 0 1 0 1 5\n", "the file ends where a support value was expected"},
        {"", "the file ends where the step count of the scheme was expected"},
    };
    for (const Case& c : cases) {
        const SchemeFolder folder;
        const auto input = folder.Write("Exca_support.txt", c.text);
        const std::string message = FatalMessage([&] { ExpandExcavationScheme(folder.Folder(), input); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << " -> " << message;
        EXPECT_EQ(message.rfind(input.string(), 0), 0u) << message;
    }
    const SchemeFolder folder;
    EXPECT_NE(FatalMessage([&] { ExpandExcavationScheme(folder.Folder(), folder.Folder() / "missing.txt"); })
                  .find("Cannot open the input file"),
              std::string::npos);
}

// excavation_2d: 6 x 6 unit quadrilaterals over [-3, 3] x [-3, 3], the
// central 2 x 2 of material 2; its scheme excavates material 2 above y = 0,
// then below.
TEST(ReadExcavationStep, AppliesTheBlockOfTheStepToTheElementsInsideItsBoxes)
{
    TestWorkspace workspace("excavation_2d");
    auto kernel = workspace.Read();
    CCAKernal& k = *kernel;
    ReadExcavationStep(k, -1, 2);
    for (const CElement& element : k.m_elements)
        EXPECT_EQ(element.m_removed, 0);
    const auto removedCentres = [&k] {
        std::vector<std::pair<double, double>> centres;
        for (const CElement& element : k.m_elements) {
            if (element.m_removed != 1)
                continue;
            EXPECT_EQ(element.m_values[0], kExcavatedModulus);
            const Point3& a = k.m_nodes[element.m_nodeIds[0]].m_coord;
            centres.emplace_back(a[0] + 0.5, a[1] + 0.5);
        }
        return centres;
    };
    ReadExcavationStep(k, 0, 2);
    EXPECT_EQ(removedCentres(), (std::vector<std::pair<double, double>>{{-0.5, 0.5}, {0.5, 0.5}}));
    ReadExcavationStep(k, 1, 2);
    EXPECT_EQ(removedCentres().size(), 4u);
}

TEST(ReadExcavationStep, BoxFacesOtherMaterialsAndStepsBeyondTheScheme)
{
    TestWorkspace workspace("excavation_2d");
    // Step 1, material 1 in x (0, 1): of the elements centred at x = 0.5 the
    // two of material 2 stay. Step 2, x (2.5, 3.5): the centres at 2.5 lie on
    // the box face and stay. Steps 3 to 5 are beyond the scheme.
    workspace.WriteInput("Exca_support.txt", "5\r\n\r\n1\t1\r\n1\t1\t0\t1\r\n\r\n1\t1\r\n1\t1\t2.5\t1\r\n\r\n");
    auto kernel = workspace.Read();
    CCAKernal& k = *kernel;
    const auto removed = [&k] {
        std::vector<std::pair<double, double>> centres;
        for (const CElement& element : k.m_elements) {
            if (element.m_removed == 1) {
                const Point3& a = k.m_nodes[element.m_nodeIds[0]].m_coord;
                centres.emplace_back(a[0] + 0.5, a[1] + 0.5);
            }
        }
        return centres;
    };
    const std::vector<std::pair<double, double>> firstStep = {{0.5, -2.5}, {0.5, -1.5}, {0.5, 1.5}, {0.5, 2.5}};
    ReadExcavationStep(k, -1, 5);
    ReadExcavationStep(k, 0, 5);
    EXPECT_EQ(removed(), firstStep);
    for (int step = 1; step < 5; ++step) {
        ReadExcavationStep(k, step, 5);
        EXPECT_EQ(removed(), firstStep) << step;
    }
    k.m_sstFile.Close();
    EXPECT_NE(ReadText(workspace.Data("SSt.txt"))
                  .find("Warning: the excavation scheme holds 2 steps, fewer than the 5 excavation steps of the run"),
              std::string::npos);
}

TEST(ReadExcavationStep, SupportRestoresElementsWithItsValues)
{
    TestWorkspace workspace("excavation_2d");
    workspace.WriteInput("Exca_support.txt", "2\n1 1\n2 0 0 0\n-1 1\n2 2 0 5 40000 9 3\n");
    auto kernel = workspace.Read();
    CCAKernal& k = *kernel;
    ReadExcavationStep(k, -1, 2);
    ReadExcavationStep(k, 0, 2);
    ReadExcavationStep(k, 1, 2);
    for (const CElement& element : k.m_elements) {
        if (element.m_materialIndex != 1)
            continue;
        const bool upper = k.m_nodes[element.m_nodeIds[0]].m_coord[1] >= 0.0;
        EXPECT_EQ(element.m_removed, upper ? 0 : 1);
        EXPECT_EQ(element.m_values[0], upper ? 40000.0 : kExcavatedModulus);
        if (upper) {
            EXPECT_EQ(element.m_values[4], 9.0);
            EXPECT_EQ(element.m_values[8], 3.0);
        }
    }
}

}  // namespace
}  // namespace tirn
