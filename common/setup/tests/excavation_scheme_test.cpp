// The excavation scheme and Exca_support.txt, the file the solver's
// excavation reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "display/ui_setting.h"
#include "setup/tirn_load_ctrol_data.h"
#include "testsupport/scratch_folder.h"

namespace {

// Binary mode keeps each "\r\n" as it stands in the file, so the tests can compare line ends too.
// A file that can't be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExcavationScheme : public ::testing::Test {
protected:
    // The settings come from a file in the scratch folder, not from the user's own. The destructor
    // lifts the override in its body, before scratch_ is destroyed.
    ExcavationScheme() { OverrideUISettingPath(scratch_.path() / "UISetting.ini"); }
    ~ExcavationScheme() override { OverrideUISettingPath(std::nullopt); }

    // Two groups: 3 steps of material 2 advancing along X from -10 in 5 m
    // slices; then 2 steps of material 3 along Y from 0 in 2.5 m slices
    // together with all of material 4.
    static void FillExample(CTirnLoadCtrolData& scheme) {
        CtrolDataKW first;
        first.m_dStepCount = 3;
        // The arguments follow the order of a row in the file: material, direction (1 for X, 2 for
        // Y, 0 for the whole material), start and slice length.
        first.AppendRow(2, 1, -10.0, 5.0);
        CtrolDataKW second;
        second.m_dStepCount = 2;
        second.AppendRow(3, 2, 0.0, 2.5);
        second.AppendRow(4, 0, 0.0, 0.0);
        scheme.AppendKWData(&first);
        scheme.AppendKWData(&second);
    }

    testsupport::ScratchFolder scratch_;
};

TEST_F(ExcavationScheme, FileAndEditTexts) {
    CTirnLoadCtrolData scheme;
    EXPECT_EQ(scheme.GetKWBuffer(), "0\n\n");
    FillExample(scheme);
    // With no total set, the first number is the count of groups, here 2. Each group then has a
    // line with its number and step count, its rows and an empty line.
    EXPECT_EQ(scheme.GetKWBuffer(), "2\n\n1\t3\n2\t1\t-10\t5\n\n2\t2\n3\t2\t0\t2.5\n4\t0\t0\t0\n\n");
    // The text for editing starts with the sum of the steps instead, 3 + 2 = 5, and ends its lines
    // with "\r\n".
    EXPECT_EQ(scheme.GetKWBufferToEdit(), "5\r\n\r\n1\t3\r\n2\t1\t-10\t5\r\n\r\n2\t2\r\n3\t2\t0\t2.5\r\n4\t0\t0\t0\r\n\r\n");
    // A positive total replaces the group count and loses its fraction: 7.9 is written as 7.
    scheme.m_dTotalSteps = 7.9;
    EXPECT_EQ(scheme.GetKWBuffer().substr(0, 3), "7\n\n");
    // A negative total counts as not set, so the 2 groups are written again.
    scheme.m_dTotalSteps = -0.5;
    EXPECT_EQ(scheme.GetKWBuffer().substr(0, 3), "2\n\n");

    // The folder "input" doesn't exist yet, so the writer has to create it. The file has the
    // content of GetKWBuffer, but with "\r\n" line ends.
    ASSERT_TRUE(scheme.WriteKWTxt(scratch_.path() / "input"));
    EXPECT_EQ(ReadAll(scratch_.path() / "input" / "Exca_support.txt"),
              "2\r\n\r\n1\t3\r\n2\t1\t-10\t5\r\n\r\n2\t2\r\n3\t2\t0\t2.5\r\n4\t0\t0\t0\r\n\r\n");
}

TEST_F(ExcavationScheme, FileReadBackAppendsTheSameGroups) {
    CTirnLoadCtrolData written;
    FillExample(written);
    // A group without rows is written as its count line alone and has to come back as a group, not
    // vanish.
    CtrolDataKW empty;
    written.AppendKWData(&empty);
    ASSERT_TRUE(written.WriteKWTxt(scratch_.path()));

    CTirnLoadCtrolData read;
    // The scheme that reads already holds two groups, which shows that reading appends: 2 + 3 = 5,
    // with the groups of the file at indexes 2 to 4.
    FillExample(read);
    read.ReadKWText(scratch_.path() / "Exca_support.txt");
    ASSERT_EQ(read.GetKWDataCount(), 5);
    // No total was set in the written scheme, so the file carries its group count, 3, and reading
    // takes that over as the total.
    EXPECT_EQ(read.m_dTotalSteps, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(read.GetKWDataByIndex(i + 2)->Compare(written.GetKWDataByIndex(i))) << i;
    EXPECT_EQ(read.GetKWDataByIndex(4)->GetRowCount(), 0);
    EXPECT_EQ(read.GetKWDataByIndex(3)->m_vecStepLength, (std::vector<double>{2.5, 0.0}));

    // A file that can't be found leaves the groups as they were.
    read.ReadKWText(scratch_.path() / "missing.txt");
    EXPECT_EQ(read.GetKWDataCount(), 5);
}

TEST_F(ExcavationScheme, LineRules) {
    // Fields are split at tabs, and an empty field ends the line: "3\t\t5" gives only 3, and a
    // leading tab gives nothing. A field of blanks or letters is read as 0.
    const std::vector<std::pair<std::string, std::vector<double>>> cases{
        {"3\t\t5", {3}}, {"\t1\t2", {}}, {"", {}}, {"   ", {0}}, {"1\t2\t0.1\tx", {1, 2, 0.1, 0}}, {"4512345.67", {4512345.67}}};
    for (const auto& [line, expected] : cases) {
        std::vector<double> values;
        CTirnLoadCtrolData::ParseData(line, values);
        EXPECT_EQ(values, expected) << line;
    }
    CTirnLoadCtrolData scheme;
    // The number of values decides what a line is. The four values before the total are passed
    // over, 4 is the total, "1\t2" opens a group and "1\t1\t0\t1" is its row. The lines with five
    // and with three values add nothing, which leaves one group with one row.
    scheme.AppendKWText(ParseKWText("9\t9\t9\t9\n4\n1\t2\n1\t1\t0\t1\n1\t2\t3\t4\t5\n1\t2\t3"));
    EXPECT_EQ(scheme.m_dTotalSteps, 4);
    ASSERT_EQ(scheme.GetKWDataCount(), 1);
    EXPECT_EQ(scheme.GetKWDataByIndex(0)->GetRowCount(), 1);
}

// Lines of blanks of any kind between the total and the groups are skipped,
// not read as a total of 0 steps.
TEST_F(ExcavationScheme, BlankLinesOfAnyWhitespaceAreSkipped) {
    // ParseData reads a line of spaces as a 0, so ParseKWText has to drop such lines itself. The
    // blank line is put after the total, after the group's line and after its row.
    for (const std::string blank : {"\r\t", "\t", " ", " \t \r", "\v\f", "\t\t"}) {
        const KWTextContent content = ParseKWText("5\n" + blank + "\n1\t2\n" + blank + "\n1\t1\t0\t1\n" + blank + "\n");
        EXPECT_EQ(content.totalSteps, std::optional<double>(5)) << testing::PrintToString(blank);
        ASSERT_EQ(content.groups.size(), 1u) << testing::PrintToString(blank);
        EXPECT_EQ(content.groups[0].GetRowCount(), 1) << testing::PrintToString(blank);
    }
}

// A start of 4512345.67 comes back from the file as it went in, and a
// change the file carries is a change to Compare.
TEST_F(ExcavationScheme, StartsKeepTheirDigitsAndChangesCount) {
    CTirnLoadCtrolData written;
    CtrolDataKW group;
    group.m_dStepCount = 2;
    // A stream's default of six digits would turn this start into 4.51235e+06, so the writer needs
    // more digits than that.
    group.AppendRow(1, 1, 4512345.67, 1.2);
    written.AppendKWData(&group);
    ASSERT_TRUE(written.WriteKWTxt(scratch_.path()));
    CTirnLoadCtrolData read;
    read.ReadKWText(scratch_.path() / "Exca_support.txt");
    ASSERT_EQ(read.GetKWDataCount(), 1);
    EXPECT_EQ(read.GetKWDataByIndex(0)->m_vecStart, std::vector<double>{4512345.67});

    // A difference of 1e-7 is taken as none, while 1e-6 already counts. The start ending in .17
    // has the same whole part as the original, so comparing whole numbers would miss it.
    const struct {
        double start;
        bool same;
    } cases[] = {{4512345.67, true}, {4512345.6700001, true}, {4512345.17, false}, {4512345.670001, false}};
    for (const auto& c : cases) {
        CtrolDataKW changed = group;
        changed.m_vecStart[0] = c.start;
        EXPECT_EQ(group.Compare(&changed), c.same) << c.start;
    }
    CtrolDataKW longer = group;
    // 1.2 and 1.7 also share their whole part, so the slice length must be compared with its
    // fraction.
    longer.m_vecStepLength[0] = 1.7;
    EXPECT_FALSE(group.Compare(&longer));
}

TEST_F(ExcavationScheme, GroupEditing) {
    CTirnLoadCtrolData scheme;
    FillExample(scheme);
    EXPECT_EQ(scheme.GetKWDataZSCount(0), 0);
    EXPECT_EQ(scheme.GetKWDataZSCount(1), 2);
    EXPECT_EQ(scheme.GetKWDataZSCount(2), 0);
    // The last row of the group is doubled: materials 3, 4 become 3, 4, 4. The result is 1 when a
    // row was added, and 0 below for group 5, which doesn't exist.
    EXPECT_EQ(scheme.CopyKwLastGroupDateByIndex(1), 1);
    EXPECT_EQ(scheme.GetKWDataByIndex(1)->m_vecMaterial, (std::vector<double>{3, 4, 4}));
    // The first argument is the group and the second the row, both counted from 0. Removing row 0
    // leaves 4, 4, so row 2 is past the end in the next call and gives 0.
    EXPECT_EQ(scheme.DeleteKwGroupDateByIndex(1, 0), 1);
    EXPECT_EQ(scheme.GetKWDataByIndex(1)->m_vecMaterial, (std::vector<double>{4, 4}));
    EXPECT_EQ(scheme.DeleteKwGroupDateByIndex(1, 2), 0);
    EXPECT_EQ(scheme.CopyKwLastGroupDateByIndex(5), 0);
    scheme.ModifyKWDataByIndex(0, scheme.GetKWDataByIndex(1));
    EXPECT_TRUE(scheme.GetKWDataByIndex(0)->Compare(scheme.GetKWDataByIndex(1)));
    scheme.DeleteKWDataByIndex(0);
    // An index past the end is ignored, so of the two groups only the one deleted before is gone.
    scheme.DeleteKWDataByIndex(7);
    EXPECT_EQ(scheme.GetKWDataCount(), 1);
    scheme.Clear();
    EXPECT_EQ(scheme.GetKWDataCount(), 0);

    // A row outside the group, on either side, deletes nothing.
    CtrolDataKW group;
    group.AppendRow(1, 1, 0, 1);
    group.AppendRow(2, 1, 0, 1);
    // These are the nearest rows outside a group of two, whose valid rows are 0 and 1.
    for (const int row : {-1, 2}) {
        group.Delete(row);
        EXPECT_EQ(group.m_vecMaterial, (std::vector<double>{1, 2})) << row;
    }
    group.Delete(1);
    EXPECT_EQ(group.m_vecMaterial, std::vector<double>{1});
}

// The solver's own fixtures of the file are what this writer produces, byte for byte.
TEST_F(ExcavationScheme, WriterMatchesTheSolversFixtures) {
    const std::filesystem::path solverData = std::filesystem::path(TEST_DATA_DIR) / "../../../../solver/procedures/tests/data";
    CTirnLoadCtrolData staged;  // total 2: one group of two steps, material 2 along Y from 1 in -1 m slices
    staged.m_dTotalSteps = 2;
    CtrolDataKW group;
    group.m_dStepCount = 2;
    group.AppendRow(2, 2, 1, -1);
    staged.AppendKWData(&group);
    CTirnLoadCtrolData example;
    FillExample(example);
    CTirnLoadCtrolData withEmptyGroup;  // the example with a group of two steps and no rows between its groups
    CtrolDataKW empty;
    // The group has a step count but no rows, so only its count line stands between the two full
    // groups.
    empty.m_dStepCount = 2;
    withEmptyGroup.AppendKWData(example.GetKWDataByIndex(0));
    withEmptyGroup.AppendKWData(&empty);
    withEmptyGroup.AppendKWData(example.GetKWDataByIndex(1));
    const std::vector<std::pair<std::filesystem::path, const CTirnLoadCtrolData*>> cases{
        {solverData / "excavation_2d" / "input" / "Exca_support.txt", &staged},
        {solverData / "excavation_scheme" / "Exca_support.txt", &example},
        {solverData / "excavation_scheme" / "empty_group" / "Exca_support.txt", &withEmptyGroup},
    };
    // The first fixture must exist, so a wrong path fails here instead of letting the loop below
    // skip every case.
    ASSERT_TRUE(std::filesystem::exists(cases[0].first));
    for (const auto& [fixture, scheme] : cases) {
        if (!std::filesystem::exists(fixture)) continue;  // a fixture of the solver not in this tree
        // Each output goes to a folder named after the fixture's own (input, excavation_scheme,
        // empty_group), so no case overwrites another's file.
        const std::filesystem::path folder = scratch_.path() / fixture.parent_path().filename();
        ASSERT_TRUE(scheme->WriteKWTxt(folder));
        EXPECT_EQ(ReadAll(folder / "Exca_support.txt"), ReadAll(fixture)) << fixture;
    }
}

TEST_F(ExcavationScheme, StressesFromTheSettingsFile) {
    // The stresses are read when a scheme is constructed, so the settings must be written before
    // that.
    SetUISettingString("DlgLoadCtrol2", "SXX", "-1e6");
    SetUISettingString("DlgLoadCtrol2", "SYZ_1", "-2.5");
    SetUISettingString("DlgLoadCtrol2", "SYZ_2", "7");
    const CTirnLoadCtrolData scheme;
    EXPECT_EQ(scheme.m_dSxx, -1e6);
    // No value was stored for this stress, so it is 0.
    EXPECT_EQ(scheme.m_dSyy, 0.0);
    // The key SYZ_1 fills m_dSzx and the key SYZ_2 fills m_dSyz; the names of keys and fields
    // don't match one to one.
    EXPECT_EQ(scheme.m_dSzx, -2.5);
    EXPECT_EQ(scheme.m_dSyz, 7.0);
    EXPECT_EQ(scheme.m_nStressMode, 1);
}

}  // namespace
