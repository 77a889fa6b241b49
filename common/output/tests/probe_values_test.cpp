// The value files of the probes on small 2D and 3D fixtures whose field is
// linear, so every row's value must equal the field at the row's point.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "files/tests/drawing_fixture.h"
#include "mesh/element.h"
#include "output/probe_values.h"
#include "platform/system/text_file.h"
#include "testsupport/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Each axis has its own factor, so swapped coordinates show up in the value: (0.25, 0.5, 0.75)
// gives 0.5 + 1.5 + 3.75 + 1 = 6.75, while (0.5, 0.25, 0.75) gives 6.5.
double Field(const MPoint3& p) { return 2 * p.x + 3 * p.y + 5 * p.z + 1; }

// Reading stops at the first token that is no number, so a damaged row comes back short and the
// callers' size checks catch it. Trailing blanks do no harm.
std::vector<double> Numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> numbers;
    for (double value; in >> value;) numbers.push_back(value);
    return numbers;
}

std::vector<std::string> Lines(const fs::path& file) {
    auto lines = plat::sys::ReadLines(file);
    // A failed read is recorded without stopping the test. The caller then gets an empty list, so
    // it must assert the size before it indexes a line.
    EXPECT_TRUE(lines) << file;
    return lines ? *lines : std::vector<std::string>{};
}

class ProbeValues : public drawing_test::DrawingFixture {
protected:
    // The tests count data sets from the first one they add, as in "p_1" and "p_3", so the
    // document has to start without any.
    ProbeValues() { document_.ClearFile(); }

    // A data set: a row of n unit squares (2D) or an n x 2 x 2 brick (3D),
    // with the field "T" and a variable "x" that rows leave out.
    void AddDataSet(const std::string& name, int n, bool threeD = false, bool extra = false) {
        // file_, cells_ and elements_ follow the newest data set. After two calls they refer to
        // the second one only.
        file_ = document_.AppendFileObjToList(document_.BuildFile(name));
        file_->SetModeType(threeD ? TIRN_MODE_3D : TIRN_MODE_2D);
        cells_ = file_->GetCellTable();
        elements_ = file_->GetElementTable();
        cells_->SetCellSize(kSlots);
        elements_->SetElementSize(kSlots);
        if (threeD) AddBrick(n, 2, 2);
        else AddPlate(n);
        AddNodeVariable("x", [](const CCell& c) { return c.GetData(0); });
        AddNodeVariable("T", [](const CCell& c) { return Field(c.GetCellPoint()); });
        // The constant "S" puts a fifth number in each row, which ExpectFieldRow would reject.
        if (extra) AddNodeVariable("S", [](const CCell&) { return 7.0; });
        Complete();
    }
    // Without cells and elements the data set gives no output, yet it still takes a position in
    // the document's list.
    void AddEmptyDataSet(const std::string& name) { document_.AppendFileObjToList(document_.BuildFile(name)); }

    // The count is of divisions, not points: 10 divisions give 11 rows. The caller keeps ownership
    // and passes raw pointers on, so the result must stay alive during the output call.
    static std::unique_ptr<OutPutBLLineData> Line(MPoint3 start, MPoint3 end, int count) {
        auto line = std::make_unique<OutPutBLLineData>();
        line->start = start;
        line->end = end;
        line->divisionCount = count;
        return line;
    }
    static std::unique_ptr<OutPutBLPointData> Point(MPoint3 at) {
        auto point = std::make_unique<OutPutBLPointData>();
        point->point = at;
        return point;
    }

    // Rows are "x y z T"; T must be the field at (x, y, z).
    static void ExpectFieldRow(const std::string& row, const MPoint3& at) {
        const std::vector<double> n = Numbers(row);
        // A fatal failure leaves only this helper, before the indexing below; the calling test
        // goes on with its next row.
        ASSERT_EQ(n.size(), 4u) << row;
        EXPECT_NEAR(n[0], at.x, 1e-9);
        EXPECT_NEAR(n[1], at.y, 1e-9);
        EXPECT_NEAR(n[2], at.z, 1e-9);
        EXPECT_NEAR(n[3], Field(at), 1e-9) << row;
    }

    testsupport::ScratchFolder folder_;
};

TEST_F(ProbeValues, LineAcrossAPlateWritesTheFieldAtItsElevenPoints) {
    AddDataSet("a.3dtirn", 10);
    // The line runs through the middle of the squares, and its ten divisions over length 10 put
    // the points at x = 0, 1, ..., 10.
    const auto line = Line({0, 0.5, 0}, {10, 0.5, 0}, 10);
    const fs::path path = folder_.path() / "line.txt";
    const ProbeOutputResult result = OutPutBLLineValues(document_, {line.get()}, path);
    ASSERT_EQ(result.written, std::vector<fs::path>{path});
    EXPECT_FALSE(result.failed);

    const std::vector<std::string> lines = Lines(path);
    // One header, one empty line, eleven rows and one closing empty line make 14.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "X Y Z T ");
    EXPECT_EQ(lines[1], "");
    // At y = 0.5 the field is 2k + 2.5, so it climbs from 2.5 at the first point to 22.5 at the
    // last.
    for (int k = 0; k <= 10; ++k) ExpectFieldRow(lines[2 + k], {static_cast<double>(k), 0.5, 0});
    EXPECT_EQ(lines[13], "");
    // Lines drops the line ends and Numbers drops the formatting, so the CR LF and the sixteen
    // decimals can only be checked on the raw bytes.
    const std::string bytes = *plat::sys::ReadWholeFile(path);
    EXPECT_NE(bytes.find("X Y Z T \r\n"), std::string::npos);
    EXPECT_NE(bytes.find("0.5000000000000000 0.0000000000000000 "), std::string::npos);
}

TEST_F(ProbeValues, PointsInABrickFollowTheField) {
    AddDataSet("brick.3dtirn", 3, true);
    // Rows 0 and 1 coincide: the ray takes (1, 0, 0) instead of no direction.
    const auto p0 = Point({0.25, 0.5, 0.75});
    const auto p1 = Point({0.25, 0.5, 0.75});
    const auto p2 = Point({2.5, 1.25, 1.5});
    const auto outside = Point({9, 9, 9});
    const fs::path path = folder_.path() / "points.txt";
    OutPutBLPointValues(document_, {p0.get(), p1.get(), p2.get(), outside.get()}, path);
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 4u);  // the point outside gives no row
    // Point files separate their columns with tabs, line files with blanks. Here the rows follow
    // the header directly, with no empty line between.
    EXPECT_EQ(lines[0], "X\tY\tZ\tT\t");
    ExpectFieldRow(lines[1], p0->point);
    ExpectFieldRow(lines[2], p1->point);
    ExpectFieldRow(lines[3], p2->point);
}

TEST_F(ProbeValues, RayDirectionOfThePoints) {
    const auto a = Point({0, 0, 0});
    const auto b = Point({0, 3, 4});
    const auto c = Point({0, 0, 0});
    struct Case {
        std::vector<const OutPutBLPointData*> points;
        MPoint3 direction;
    };
    // No point or a single one gives the x axis. From a to b the offset (0, 3, 4) has length 5,
    // hence (0, 0.6, 0.8). In the last case the first two points coincide, and the distant third
    // one does not change the fallback.
    const Case cases[] = {
        {{}, {1, 0, 0}}, {{a.get()}, {1, 0, 0}}, {{a.get(), b.get()}, {0, 0.6, 0.8}}, {{a.get(), c.get(), b.get()}, {1, 0, 0}}};
    for (const Case& k : cases) {
        const MPoint3 d = ProbePointDirection(k.points);
        EXPECT_DOUBLE_EQ(d.x, k.direction.x);
        EXPECT_DOUBLE_EQ(d.y, k.direction.y);
        EXPECT_DOUBLE_EQ(d.z, k.direction.z);
    }
}

TEST_F(ProbeValues, FilesPerDataSetAreNamedByPositionForPointsAndByIdForLines) {
    AddDataSet("a.3dtirn", 4);
    // The empty data set holds position 2, so the point files are numbered 1 and 3 with a gap
    // between them.
    AddEmptyDataSet("empty.3dtirn");
    AddDataSet("c.3dtirn", 4);
    const auto point = Point({1.5, 0.5, 0});
    const auto line = Line({0, 0.25, 0}, {4, 0.25, 0}, 4);

    const ProbeOutputResult points = OutPutBLPointValuesByFile(document_, {point.get()}, folder_.path() / "p.txt");
    EXPECT_EQ(points.written, (std::vector<fs::path>{folder_.path() / "p_1.txt", folder_.path() / "p_3.txt"}));
    for (const fs::path& file : points.written) {
        const std::vector<std::string> lines = Lines(file);
        ASSERT_EQ(lines.size(), 2u);
        ExpectFieldRow(lines[1], point->point);
    }
    // The path passed in only supplies the folder, stem and extension of the numbered files;
    // nothing is written under the plain name.
    EXPECT_FALSE(fs::exists(folder_.path() / "p.txt"));

    std::vector<fs::path> byId;
    // The expected names take their ids from the document instead of assuming values. They are
    // gathered in list order because the comparison with the written files depends on order.
    for (const CFileObject* file : document_.GetFileList()) {
        if (file->GetElementTable()->GetElementSize() > 0) {
            byId.push_back(folder_.path() / ("l_" + std::to_string(file->GetFileID()) + ".txt"));
        }
    }
    const ProbeOutputResult lines = OutPutBLLineValuesByFile(document_, {line.get()}, folder_.path() / "l.txt");
    EXPECT_EQ(lines.written, byId);
    const std::vector<std::string> rows = Lines(byId.front());
    ASSERT_EQ(rows.size(), 8u);  // header, two empty lines, five rows
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(rows[2], "");
    for (int k = 0; k <= 4; ++k) ExpectFieldRow(rows[3 + k], {static_cast<double>(k), 0.25, 0});
}

// The header comes from the data set's variables, so it is written even when there is no probe to
// give a row.
TEST_F(ProbeValues, EmptyProbeListsWriteTheHeaderOnly) {
    AddDataSet("a.3dtirn", 2);
    OutPutBLPointValues(document_, {}, folder_.path() / "p.txt");
    EXPECT_EQ(Lines(folder_.path() / "p.txt"), std::vector<std::string>{"X\tY\tZ\tT\t"});
    OutPutBLLineValues(document_, {}, folder_.path() / "l.txt");
    EXPECT_EQ(Lines(folder_.path() / "l.txt"), std::vector<std::string>{"X Y Z T "});
    const ProbeOutputResult selected = OutPutBLSelectedLineValues(document_, {}, folder_.path() / "s.txt");
    // The selected-lines output differs from the other two: without a line there is no block, and
    // no file is created at all.
    EXPECT_EQ(selected.blocks, 0);
    EXPECT_FALSE(fs::exists(folder_.path() / "s.txt"));
}

TEST_F(ProbeValues, ADataSetWithOtherVariablesGetsItsOwnHeader) {
    AddDataSet("a.3dtirn", 2);
    AddDataSet("b.3dtirn", 2, false, true);
    const auto point = Point({0.5, 0.5, 0});
    const fs::path path = folder_.path() / "p.txt";
    OutPutBLPointValues(document_, {point.get()}, path);
    const std::vector<std::string> lines = Lines(path);
    // Two headers with one row each: the second data set's extra variable calls for a header of
    // its own in the middle of the file.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "X\tY\tZ\tT\t");
    ExpectFieldRow(lines[1], point->point);
    EXPECT_EQ(lines[2], "X\tY\tZ\tT\tS\t");
    EXPECT_EQ(Numbers(lines[3]).size(), 5u);
}

TEST_F(ProbeValues, SelectedLinesOverTwoDataSetsKeepAllFourBlocks) {
    AddDataSet("a.3dtirn", 4);
    AddDataSet("b.3dtirn", 4);
    const auto first = Line({0, 0.5, 0}, {4, 0.5, 0}, 2);
    const auto second = Line({1, 0, 0}, {1, 1, 0}, 1);
    const fs::path path = folder_.path() / "s.txt";
    const ProbeOutputResult result = OutPutBLSelectedLineValues(document_, {first.get(), second.get()}, path);
    EXPECT_EQ(result.blocks, 4);
    const std::vector<std::string> lines = Lines(path);
    // Per block the header and its rows: 3 rows for the first line, 2 for the second.
    ASSERT_EQ(lines.size(), 2u * (1 + 3) + 2u * (1 + 2));
    // The blocks run through both lines for one data set before the next begins. Headers therefore
    // stand at 0 and 4 for the first data set and at 7 and 11 for the second, with no empty lines
    // between blocks.
    EXPECT_EQ(lines[0], "X Y Z T ");
    ExpectFieldRow(lines[3], {4, 0.5, 0});
    EXPECT_EQ(lines[4], "X Y Z T ");
    ExpectFieldRow(lines[6], {1, 1, 0});
    EXPECT_EQ(lines[7], "X Y Z T ");
    EXPECT_EQ(lines[11], "X Y Z T ");
}

TEST_F(ProbeValues, AFileThatCannotBeMadeIsNamed) {
    AddDataSet("a.3dtirn", 2);
    const auto point = Point({0.5, 0.5, 0});
    // The folder "missing" is never created, so the file cannot be opened.
    const fs::path path = folder_.path() / "missing" / "p.txt";
    const ProbeOutputResult result = OutPutBLPointValues(document_, {point.get()}, path);
    EXPECT_TRUE(result.written.empty());
    EXPECT_EQ(result.failed, path);
    const auto line = Line({0, 0.5, 0}, {1, 0.5, 0}, 1);
    EXPECT_EQ(OutPutBLSelectedLineValues(document_, {line.get()}, path).blocks, 0);
}

TEST_F(ProbeValues, ElementSearchFindsTheFirstElementInIdOrder) {
    AddDataSet("brick.3dtirn", 12, true);  // 48 elements
    // On the face shared by elements 1 and 2 the first one answers.
    CProbeElementFinder finder(*elements_);
    // The point lies on the plane x = 1, where both neighbours contain it, so the answer depends
    // on the search order.
    const CElement* shared = finder.Find({1, 0.5, 0.5});
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetElementID(), 1);
    EXPECT_EQ(finder.Find({13, 0.5, 0.5}), nullptr);
    // The hierarchy answers as a linear search in id order does.
    for (double x = -0.5; x <= 12.5; x += 0.5) {
        // Half steps are exact in binary, so the grid hits shared faces as well as interiors. The
        // x values -0.5 and 12.5 lie outside the brick, where both searches must give null.
        for (double y : {0.0, 0.5, 1.0, 2.0}) {
            const MPoint3 p(x, y, 1.25);
            const CElement* linear = nullptr;
            // Ids start at 1, and the loop ends at the first hit, which makes the lowest id the
            // reference answer.
            for (int id = 1; id <= elements_->GetElementSize() && linear == nullptr; ++id) {
                const CElement* e = elements_->GetElementById(id);
                if (e != nullptr && e->IsPointInsideElement(p)) linear = e;
            }
            EXPECT_EQ(finder.Find(p), linear) << x << " " << y;
        }
    }
}

}  // namespace
