// Curve tables: the columns' running ranges and default axes, the lookup by
// name, and the reader of curve table files with its blank-only tokeniser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "output/curve_data.h"
#include "output/curve_table_reader.h"
#include "platform/system/encoding.h"

namespace {

// A column without values starts with its range inverted, minimum at +2^63 and maximum at -2^63,
// so the first ordinary value added becomes both ends.
constexpr double kTwoTo63 = 9223372036854775808.0;

// Ten different values, so a column's colour tells which entry it was given and a wrap back to the
// start shows.
const CCurveTableReader::ColorTable kColors = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19};

std::vector<std::string> Names(const CCurveObject& table)
{
    std::vector<std::string> names;
    for (const CCurveData* column : table.GetDatas()) names.push_back(column->GetName());
    return names;
}

// The reader is built on the table, so table_ must stay declared before reader_. The process id in
// the file name keeps test processes that run at the same time off each other's file.
class CurveTableFile : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& bytes)
    {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the path is returned. Binary mode keeps "\r\n" as written, and a second call
        // replaces the first content.
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_;
    }
    void TearDown() override { std::filesystem::remove(path_); }

    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
        ("curve_table_" + std::to_string(::getpid()) + ".txt");
    CCurveObject table_;
    CCurveTableReader reader_{table_, kColors};
};

TEST(CurveData, RangeAndDefaultAxis)
{
    CCurveData column(0, "ey");
    EXPECT_EQ(column.GetMinValue(), kTwoTo63);
    EXPECT_EQ(column.GetMaxValue(), -kTwoTo63);
    for (double v : {3.0, -1.0, 7.0}) column.AddData(v);
    // Set to something other than 0 so that the reset by InitCoord shows below.
    column.SetOriginCoord(4);
    column.InitCoord();
    EXPECT_EQ(column.GetMinCoord(), -1);
    EXPECT_EQ(column.GetMaxCoord(), 7);
    // A fifth of the range: (7 - (-1)) / 5 = 1.6.
    EXPECT_DOUBLE_EQ(column.GetGapValue(), 1.6);
    EXPECT_EQ(column.GetOriginCoord(), 0);
    EXPECT_EQ(column.GetDatas(), (std::vector<double>{3, -1, 7}));
    EXPECT_TRUE(column.HasDrawableAxis());
}

TEST(CurveData, ColumnsWithoutARangeHaveNoDrawableAxis)
{
    CCurveData empty(0, "a");
    empty.InitCoord();
    // InitCoord takes over the inverted start range, so the step, a fifth of maximum minus
    // minimum, comes out negative.
    EXPECT_EQ(empty.GetMinCoord(), kTwoTo63);
    EXPECT_LT(empty.GetGapValue(), 0);
    EXPECT_FALSE(empty.HasDrawableAxis());

    CCurveData constant(1, "b");
    constant.AddData(2);
    constant.AddData(2);
    constant.InitCoord();
    EXPECT_EQ(constant.GetGapValue(), 0);
    EXPECT_FALSE(constant.HasDrawableAxis());
}

TEST(CurveData, SecondOriginSetterEndsTheDefaultForGood)
{
    CCurveData column(0, "Sy");
    EXPECT_TRUE(column.IsDefaultSecondCoord());
    column.SetSecondOriginCoordX(5);
    EXPECT_FALSE(column.IsDefaultSecondCoord());
    column.InitCoord();
    // InitCoord puts the second origins back to 0 but leaves the flag cleared by the setter.
    EXPECT_EQ(column.GetSecondOriginCoordX(), 0);
    EXPECT_EQ(column.GetSecondOriginCoordY(), 0);
    EXPECT_FALSE(column.IsDefaultSecondCoord());
}

TEST(CurveObject, FindDataIgnoresCaseAndTakesTheFirst)
{
    CCurveObject table;
    table.Add(new CCurveData(0, "ey"));
    table.Add(new CCurveData(1, "EY"));
    table.Add(new CCurveData(2, "应力"));
    // Both "ey" and "EY" match; the earlier column wins even over the exact spelling.
    EXPECT_EQ(table.FindData("EY"), table.GetDatas()[0]);
    EXPECT_EQ(table.FindData("应力"), table.GetDatas()[2]);
    EXPECT_EQ(table.FindData("Sy"), nullptr);
    table.Clear();
    EXPECT_TRUE(table.GetDatas().empty());
}

// A run of blanks cuts once and a blank at the end adds no token, while a semicolon at the end
// adds an empty one. Blanks around a semicolon token are dropped. Text without any token still
// gives one empty token.
TEST(CurveSplitString, BlankAndSemicolonSeparators)
{
    struct Case {
        std::string text, separator;
        std::vector<std::string> tokens;
    } cases[] = {
        {"Steps ex  Sx   ey ", " ", {"Steps", "ex", "Sx", "ey"}},
        {"1\t2 3", " ", {"1\t2", "3"}},
        {"   ", " ", {""}},
        {"", " ", {""}},
        {"ex;Sx", ";", {"ex", "Sx"}},
        {"ex; Sx;", ";", {"ex", "Sx", ""}},
        // Two separators in a row end the cutting: the rest is one token.
        {"ex;;Sx;ey", ";", {"ex", ";Sx;ey"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> tokens;
        CCurveTableReader::SplitString(tokens, c.text, c.separator);
        EXPECT_EQ(tokens, c.tokens) << '"' << c.text << '"';
    }
}

TEST_F(CurveTableFile, ReadsHeaderRowsAndDefaultAxes)
{
    // The empty first line is skipped, so the header is the first line with text; the empty line
    // between the rows adds no values.
    reader_.ReadTxtTable(Write("\r\nSteps  ex Sx ey Sy  \r\n1 0.5 2\r\n\r\n2 1.5 4 7 9\r\n3\t4 1\r\n   \r\n"));
    ASSERT_EQ(Names(table_), (std::vector<std::string>{"Steps", "ex", "Sx", "ey", "Sy"}));
    const auto& columns = table_.GetDatas();
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(columns[k]->GetId(), k);
        EXPECT_EQ(columns[k]->GetColor(), kColors[k]);
    }
    // A tab is no separator: "3\t4" reads as 3; a line of blanks adds 0 to
    // column 0; a short row fills the first columns only.
    EXPECT_EQ(columns[0]->GetDatas(), (std::vector<double>{1, 2, 3, 0}));
    // The last 1 comes from "3\t4 1": its first token takes in the 4, so the 1 is the second
    // token.
    EXPECT_EQ(columns[1]->GetDatas(), (std::vector<double>{0.5, 1.5, 1}));
    // Only the row "2 1.5 4 7 9" is long enough to reach the fifth column.
    EXPECT_EQ(columns[4]->GetDatas(), (std::vector<double>{9}));
    EXPECT_EQ(columns[0]->GetMaxCoord(), 3);
    // The 0 from the line of blanks counts as the minimum: (3 - 0) / 5 = 0.6.
    EXPECT_DOUBLE_EQ(columns[0]->GetGapValue(), 0.6);
    EXPECT_EQ(table_.FindData("EY"), columns[3]);
}

TEST_F(CurveTableFile, ExtraTokensOfALongRowAreIgnored)
{
    reader_.ReadTxtTable(Write("a b\n1 2 3 4\n"));
    ASSERT_EQ(table_.GetDatas().size(), 2u);
    EXPECT_EQ(table_.GetDatas()[1]->GetDatas(), (std::vector<double>{2}));
}

TEST_F(CurveTableFile, ColourTableWrapsAfterTenColumns)
{
    reader_.ReadTxtTable(Write("c0 c1 c2 c3 c4 c5 c6 c7 c8 c9 c10 c11\n"));
    ASSERT_EQ(table_.GetDatas().size(), 12u);
    // Column 10 takes entry 10 % 10 = 0, column 11 entry 1.
    EXPECT_EQ(table_.GetDatas()[10]->GetColor(), kColors[0]);
    EXPECT_EQ(table_.GetDatas()[11]->GetColor(), kColors[1]);
    // A header without rows still makes its columns, with no values in them.
    EXPECT_TRUE(table_.GetDatas()[0]->GetDatas().empty());
}

TEST_F(CurveTableFile, NamesAreReadAsGbk)
{
    reader_.ReadTxtTable(Write(plat::sys::Utf8ToGbk("位移 荷载\n1 2\n")));
    EXPECT_EQ(Names(table_), (std::vector<std::string>{"位移", "荷载"}));
}

TEST_F(CurveTableFile, UnreadableFileKeepsTheColumnsAndResetsTheirAxes)
{
    reader_.ReadTxtTable(Write("a b\n1 2\n3 5\n"));
    // A maximum that no value has, so that the return to 5 proves the axis was worked out again.
    table_.GetDatas()[1]->SetMaxCoord(100);
    // The parent of this path is a regular file, so opening it must fail.
    reader_.ReadTxtTable(path_ / "missing.txt");
    // This file opens but has no header line; the old columns survive that as well.
    reader_.ReadTxtTable(Write("\n\n"));
    ASSERT_EQ(Names(table_), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(table_.GetDatas()[1]->GetMaxCoord(), 5);

    // Once a header is read, the new columns replace the old ones instead of joining them.
    reader_.ReadTxtTable(Write("x y z\n"));
    EXPECT_EQ(Names(table_), (std::vector<std::string>{"x", "y", "z"}));
}

TEST(CurveTableSolverFile, DispLoadOfTheSolverHasTwelveColumns)
{
    CCurveObject table;
    CCurveTableReader reader(table, kColors);
    reader.ReadTxtTable(std::filesystem::path(TEST_DATA_DIR) / "Disp_Load.txt");
    ASSERT_EQ(Names(table), (std::vector<std::string>{"Steps", "ex", "Sx", "ey", "Sy", "ez", "Sz", "AE", "dx",
                                                    "fx", "dy", "fy"}));
    for (const CCurveData* column : table.GetDatas()) EXPECT_EQ(column->GetDatas().size(), 4u) << column->GetName();
    const CCurveData* sy = table.FindData("Sy");
    // The axis ends at the column's largest value, which stands in its third row.
    EXPECT_EQ(sy->GetMaxCoord(), 5);
    EXPECT_EQ(sy->GetDatas()[2], 5);
    EXPECT_EQ(table.FindData("AE")->GetDatas()[3], 9);
    EXPECT_EQ(table.FindData("fy")->GetMinCoord(), -100);
}

}  // namespace
