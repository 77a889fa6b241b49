// Solved rock bolts: the rows of a result file's bolt zone, the fitting of
// pieces to the bolt span, and the drawing coloured by the current variable.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "mesh/tests/mesh_fixture.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"
#include "setup/anchor_table.h"

namespace scene = plat::scene;

namespace {

// Rows of text go into a bolt table and come out as lines, pieces and a drawing, and the tests
// check each stage. A header row opens a bolt line, and the result rows after it hang their pieces
// on that line, so the reading order decides ownership. The names of the data set's contour
// columns tell which value of a point is which. Build then draws the lines below the data set's
// segment, and the scene keys held by the table and its lines have to be forgotten when that
// drawing goes.
class AnchorResults : public mesh_test::MeshFixture {
protected:
    AnchorResults() {
        // The reset comes before the segment is made, because a reset afterwards would take the
        // new segment away and leave the data set with a dead key.
        scene::ResetDefaultDatabase();
        file_->SetKey(scene::Create_Segment("/FileObj_1"));
        // The values of result rows are found under these names, so the columns must exist before
        // a value is asked for by name.
        for (const char* name : {"Disp-x", "Disp-y", "Disp-z"}) file_->GetContourDatas()->CreateContourData(name);
    }
    // This is the data set's own table, used where the drawing matters. Tests of reading alone
    // make a separate table for each row.
    CAnchorTable& Table() { return *file_->GetAnchorTable(); }

    // A point keeps its coordinates as its first three data, with the result values following from
    // index 3.
    static MPoint3 At(const CCell& point) { return MPoint3(point.GetData(0), point.GetData(1), point.GetData(2)); }
};

TEST_F(AnchorResults, HeaderRows) {
    struct Case {
        const char* row;
        int count;
        int lines;
        int group;
        double radius;
        bool refused = false;
    };
    // A row holds six coordinates, then the piece count, the group and the radius. A fractional
    // count is cut, so 2.9 gives 2. In the row with the tab, "0\t0" is one item, so everything
    // moves one place left: the count is read from the 2, and with eight items group and radius
    // fall back to 1 and 0.1.
    const Case cases[] = {
        {"0 0 0 10 0 0 3 2 0.2", 3, 1, 2, 0.2},
        {"0 0 0 10 0 0 2.9 5 0.3", 2, 1, 5, 0.3},
        {"0 0 0 10 0 0 4", 4, 1, 1, 0.1},       // 7 numbers: group 1, radius 0.1
        {"0 0 0 10 0 0", 0, 0, 0, 0},           // too short: no line
        {"0 0 0 10 0 0 -3 2 0.2", 0, 1, 2, 0.2},  // a negative count is 0
        {"0\t0 0 10 0 0 3 2 0.2", 2, 1, 1, 0.1},  // a tab is no separator: 8 numbers
        // A group number beyond int refuses the row (BoltLineProblem says why); its edges are taken.
        {"0 0 0 10 0 0 3 2147483647 0.2", 3, 1, 2147483647, 0.2},
        {"0 0 0 10 0 0 3 -2147483648 0.2", 3, 1, std::numeric_limits<int>::min(), 0.2},
        {"0 0 0 10 0 0 3 2147483648 0.2", 0, 0, 0, 0, true},
        {"0 0 0 10 0 0 3 -2147483649 0.2", 0, 0, 0, 0, true},
        {"0 0 0 10 0 0 3 1e999 0.2", 0, 0, 0, 0, true},
        {"0 0 0 10 0 0 3 nan 0.2", 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        // A new table for each row keeps the line at index 0 and its name at number 1, whatever
        // the rows before it did.
        CAnchorTable table(file_);
        EXPECT_EQ(table.ReadBoltLine(c.row), c.count) << c.row;
        // A result of 0 can mean a short row, a negative count or a refused group, so the return
        // value alone can't tell them apart. Only the refused group is reported as a problem.
        EXPECT_EQ(CAnchorTable::BoltLineProblem(c.row).has_value(), c.refused) << c.row;
        // This has to stop the test on a mismatch, because index 0 is read below.
        ASSERT_EQ(static_cast<int>(table.GetLines().size()), c.lines) << c.row;
        if (c.lines == 0) continue;
        EXPECT_EQ(table.GetLines()[0]->group, c.group) << c.row;
        EXPECT_DOUBLE_EQ(table.GetLines()[0]->radius, c.radius) << c.row;
        EXPECT_EQ(table.GetLines()[0]->name, "锚杆1");
    }
    CAnchorTable table(file_);
    // Five lines are added to one table, the last without a group number of its own.
    for (const char* row : {"0 0 0 1 0 0 0 5 0.1", "0 0 0 1 0 0 0 2 0.1", "0 0 0 1 0 0 0 5 0.1", "0 0 0 1 0 0 0 7 0.1",
                            "0 0 0 1 0 0 0"}) {
        table.ReadBoltLine(row);
    }
    // Groups are listed once each in the order first read, not sorted: 5, 2, 5, 7 gives 5, 2, 7.
    // The last line has only seven numbers and takes the default group 1, which doesn't enter the
    // list.
    EXPECT_EQ(table.GetGroupNumbers(), (std::vector<int>{5, 2, 7}));
    EXPECT_EQ(table.GetLines()[2]->name, "锚杆3");
}

TEST_F(AnchorResults, ResultRows) {
    struct Case {
        const char* row;
        std::size_t pieces;
        std::vector<double> second;  // values of the second point
    };
    // After the six coordinates come the values of the first end, then those of the second. Ten
    // numbers mean two values an end, so the second end starts at the ninth number, 0.3. From
    // eleven on it is three an end, so it starts at the tenth, 0.4, and with eleven numbers only
    // 0.4 and 0.5 are left for it.
    const Case cases[] = {
        {"1 0 0 2 0 0 0.1 0.2 0.3 0.4", 1, {2, 0, 0, 0.3, 0.4}},                  // plane
        {"1 0 0 2 0 0 0.1 0.2 0.3 0.4 0.5 0.6", 1, {2, 0, 0, 0.4, 0.5, 0.6}},    // spatial
        {"1 0 0 2 0 0 0.1 0.2 0.3 0.4 0.5", 1, {2, 0, 0, 0.4, 0.5}},             // 11: spatial form, one value short
        {"1 0 0 2 0 0 0.1 0.2 0.3", 0, {}},                                       // too short: ignored
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        CAnchorTable table(file_);
        table.ReadBoltResultLine(c.row);  // before any header row: ignored
        table.ReadBoltLine("0 0 0 10 0 0 1 1 0.1");
        // The same row now has a bolt to belong to. Exactly one piece is expected, so the earlier
        // attempt must not have been kept for later.
        table.ReadBoltResultLine(c.row);
        const CAnchorLine& line = *table.GetLines()[0];
        ASSERT_EQ(line.segments.size(), c.pieces) << c.row;
        if (c.pieces == 0) continue;
        EXPECT_EQ(line.points.size(), 2u);
        const std::span<const double> values = line.segments[0]->second->GetCellDatas();
        ASSERT_EQ(values.size(), c.second.size()) << c.row;
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_DOUBLE_EQ(values[i], c.second[i]) << c.row << " " << i;
    }
}

TEST_F(AnchorResults, PiecesAreFittedToTheBoltSpan) {
    struct Case {
        double a, b;  // x of the piece's ends; the bolt runs from 0 to 10 along x
        bool kept;
        double fittedA, fittedB;
    };
    // An end outside the bolt is moved to the nearest bolt end: 5 to 12 becomes 5 to 10. The
    // direction of the piece is kept, so 12 to 5 becomes 10 to 5. A piece with no length inside
    // the bolt is dropped, as -4 to 0, which would shrink to a point.
    const Case cases[] = {
        {2, 5, true, 2, 5},      {5, 12, true, 5, 10},  {-3, 4, true, 0, 4},    {12, 5, true, 10, 5},
        {0, 10, true, 0, 10},    // equal to the span
        {-1, 11, true, 0, 10},   // overhanging both ends
        {11, 14, false, 0, 0},   {-4, -1, false, 0, 0}, {-4, 0, false, 0, 0},  // touching the start only
    };
    for (const Case& c : cases) {
        CAnchorTable table(file_);
        table.ReadBoltLine("0 0 0 10 0 0 1 1 0.1");
        // Ten numbers make the plane form, with 7 and 8 on the first end and 9 and 10 on the
        // second.
        table.ReadBoltResultLine(std::to_string(c.a) + " 0 0 " + std::to_string(c.b) + " 0 0 7 8 9 10");
        const CAnchorLine& line = *table.GetLines()[0];
        ASSERT_EQ(line.segments.size(), c.kept ? 1u : 0u) << c.a << " " << c.b;
        // A dropped piece leaves no stray points behind either.
        EXPECT_EQ(line.points.size(), c.kept ? 2u : 0u);
        if (!c.kept) continue;
        EXPECT_DOUBLE_EQ(At(*line.segments[0]->first).x, c.fittedA) << c.a << " " << c.b;
        EXPECT_DOUBLE_EQ(At(*line.segments[0]->second).x, c.fittedB) << c.a << " " << c.b;
        // Fitting moves the position only and doesn't interpolate: the end moved from 12 to 10
        // still carries its value 10.
        EXPECT_DOUBLE_EQ(line.segments[0]->second->GetData(4), 10) << "values stay";
    }
    EXPECT_TRUE(CAnchorLine::IsBetween(MPoint3(1, 0, 0), MPoint3(0, 0, 0), MPoint3(2, 0, 0)));
    // The test is strict at the start, so a point lying on it is not between.
    EXPECT_FALSE(CAnchorLine::IsBetween(MPoint3(0, 0, 0), MPoint3(0, 0, 0), MPoint3(2, 0, 0)));
    EXPECT_FALSE(CAnchorLine::IsBetween(MPoint3(3, 0, 0), MPoint3(0, 0, 0), MPoint3(2, 0, 0)));
}

TEST_F(AnchorResults, AValueIsFoundByNameWhateverTheColumnOrder) {
    // A data set whose columns hold Disp-y before Disp-x.
    CFileObject other(2, "other.3dtirn");
    // The row gives the x value before the y value, the reverse of these columns, so a lookup by
    // column position would swap 0.1 and 0.2.
    for (const char* name : {"Disp-y", "Disp-x"}) other.GetContourDatas()->CreateContourData(name);
    CAnchorTable table(&other);
    table.ReadBoltLine("0 0 0 10 0 0 1 1 0.1");
    table.ReadBoltResultLine("1 0 0 2 0 0 0.1 0.2 0.3 0.4");
    const CAnchorPoint& point = *table.GetLines()[0]->segments[0]->first;
    double value = -1;
    EXPECT_EQ(point.GetValueByName("Disp-y", value), 1);
    EXPECT_DOUBLE_EQ(value, 0.2);
    // Letter case makes no difference in the name.
    EXPECT_EQ(point.GetValueByName("DISP-X", value), 1);
    EXPECT_DOUBLE_EQ(value, 0.1);
    EXPECT_EQ(point.GetValueByName("Stress", value), 0);
    // An unknown name returns 0 and also overwrites the variable, which still held 0.1 from the
    // call before.
    EXPECT_DOUBLE_EQ(value, 0.0);
}

TEST_F(AnchorResults, BuildDrawsColouredCylindersAndKeepsALinesVisibility) {
    CAnchorTable& table = Table();
    table.Build(file_);
    EXPECT_EQ(table.GetKey(), scene::kNoKey) << "nothing to draw";
    table.ReadBoltLine("0 0 0 10 0 0 2 1 0.1");
    table.ReadBoltResultLine("0 0 0 5 0 0 0 0 0 0");
    table.ReadBoltResultLine("5 0 0 10 0 0 0 0 0 0");
    table.ReadBoltLine("0 1 0 10 1 0 0 2 0.1");
    // The flag is set before any drawing exists, so Build has to carry it into the segment it
    // makes.
    table.GetLines()[1]->visible = false;
    table.Build(file_);
    // The key is kept because the second Build replaces it, and only the old key can show that the
    // old segment is gone.
    const scene::Key first = table.GetKey();
    table.Build(file_);
    EXPECT_NE(scene::Show_Key_Type(first), "segment") << "the previous drawing is deleted";
    EXPECT_EQ(scene::Show_Segment(table.GetKey()), "/FileObj_1/Anchor Contour");
    scene::Open_Segment_By_Key(table.GetKey());
    EXPECT_NE(scene::Show_Rendering_Options().find("texture interpolation=off"), std::string::npos)
        << scene::Show_Rendering_Options();
    scene::Close_Segment();
    scene::Open_Segment_By_Key(table.GetLines()[1]->key);
    EXPECT_EQ(scene::Show_Visibility(), "everything=off") << "the hidden line stays hidden";
    scene::Close_Segment();

    int cylinders = 0;
    // The pieces are looked for in the segments below the line's own.
    scene::Begin_Contents_Search(scene::Show_Segment(table.GetLines()[0]->key) + "/*", "cylinder");
    std::string type;
    scene::Key key = scene::kNoKey;
    while (scene::Find_Contents(type, key)) {
        scene::Point a, b;
        float radius = 0;
        std::string caps;
        scene::Show_Cylinder(key, a, b, radius, caps);
        EXPECT_FLOAT_EQ(radius, 1.0f) << "0.1 times the scale 10";
        EXPECT_EQ(caps, "both");
        ++cylinders;
    }
    scene::End_Contents_Search();
    // One cylinder is drawn for each piece: 0 to 5 and 5 to 10.
    EXPECT_EQ(cylinders, 2);

    table.Show(false);
    scene::Open_Segment_By_Key(table.GetKey());
    EXPECT_NE(scene::Show_Rendering_Options().find("attribute lock"), std::string::npos);
    scene::Close_Segment();
    const scene::Key hidden = table.GetKey();
    table.Build(file_);
    // Build replaces a visible drawing, as above, but leaves a hidden one and its key alone.
    EXPECT_EQ(table.GetKey(), hidden) << "while hidden the last drawing stays";

    // The data set's segment rebuilt, as the data set does it: no key of the
    // deleted drawing, the table's nor a line's, reaches the scene again.
    std::vector<std::string> log;
    scene::CurrentDatabase().SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
    // Deleting the data set's segment takes the table's and the lines' segments with it, so their
    // stored keys are dead from here on.
    scene::Delete_By_Key(file_->GetKey());
    // The keys are forgotten without another delete. This must come before the visibility calls
    // below, which would otherwise hand dead keys to the scene and fill the log.
    table.ResetKey();
    table.GetLines()[0]->visible = false;
    table.GetLines()[0]->UpdateVisibility();
    table.Show(true);
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_EQ(table.GetLines()[0]->key, scene::kNoKey);
}

// Cleared, the table holds nothing and its drawing is gone; read again it
// draws anew.
TEST_F(AnchorResults, ClearForgetsTheLinesAndTheirDrawing) {
    CAnchorTable& table = Table();
    table.ReadBoltLine("0 0 0 10 0 0 1 2 0.1");
    table.ReadBoltResultLine("0 0 0 10 0 0 0 0 0 0");
    table.Build(file_);
    // Clear resets the table's key, so a copy is needed to ask the scene about the old segment.
    const scene::Key drawn = table.GetKey();
    ASSERT_EQ(scene::Show_Key_Type(drawn), "segment");
    table.Clear();
    EXPECT_TRUE(table.GetLines().empty());
    EXPECT_TRUE(table.GetGroupNumbers().empty());
    EXPECT_EQ(table.GetKey(), scene::kNoKey);
    EXPECT_NE(scene::Show_Key_Type(drawn), "segment");
    // Clear must also forget which bolt was read last, or this piece would go to a line that no
    // longer exists.
    table.ReadBoltResultLine("0 0 0 10 0 0 0 0 0 0");
    EXPECT_TRUE(table.GetLines().empty()) << "a piece before any bolt belongs to none";
    table.ReadBoltLine("0 1 0 10 1 0 0 1 0.1");
    table.Build(file_);
    EXPECT_EQ(scene::Show_Segment(table.GetKey()), "/FileObj_1/Anchor Contour");
}

}  // namespace
