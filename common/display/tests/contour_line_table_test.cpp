/*
 * Checks the contour lines cut through element faces and the labels set along them. A test builds
 * a small mesh with one node variable T, makes T current with a list of levels, and lets
 * ShowSameValueLine or UpdateFile draw. The result is read back from the scene segments
 * "contourline" and "contourline/text". The variable's range matters as well as its levels, since
 * a minimum below the levels brings a line of its own, so several tests narrow the range to one
 * level before drawing.
 */
#include "display/contour_line_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "display/tests/contour_line_fixture.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "mesh/cell.h"

namespace display_test {
namespace {

class ContourLineTest : public DisplayFixture {
protected:
    // One 2D face with a value per node, drawn with the levels.
    void DrawFace(const std::vector<MPoint3>& corners, const std::vector<double>& values,
                  const std::list<std::string>& levels) {
        // Node ids start at 1 in the order of the corners, which is why the variable below reads
        // values[id - 1]. The face needs three or four corners, and there must be one value for
        // each.
        std::vector<int> ids;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            AddNode(static_cast<int>(i) + 1, corners[i].x, corners[i].y, corners[i].z);
            ids.push_back(static_cast<int>(i) + 1);
        }
        if (ids.size() == 3) {
            AddElement(1, {ids[0], ids[1], ids[2]});
        } else {
            AddElement(1, {ids[0], ids[1], ids[2], ids[3]});
        }
        AddNodeVariable("T", [&values](const CCell& c) { return values[c.GetCellId() - 1]; });
        // At least one level is needed, because the first one is read below to set the range. The
        // range has to be set after this call and before the drawing.
        MakeCurrent("T", levels);
        // The range ends at the levels, so that no extreme line joins them.
        const double level = CComFunction::atod_Tool(levels.front());
        DocumentVariable("T")->SetMinValue(level);
        DocumentVariable("T")->SetMaxValue(level);
        file_->ShowSameValueLine(1);
    }
};

// Compares x and y alone; the faces looked at here are flat, so z adds nothing.
bool Near(const scene::Point& p, double x, double y) { return std::fabs(p.x - x) < 1e-5 && std::fabs(p.y - y) < 1e-5; }

// In the saddle the level 5 crosses all four sides, and with four cut points no pair is joined, so
// nothing is drawn. A face lying wholly on the level gives no line either. In the last case both
// sides at corner 2 are cut within 1e-8 of it; the two cuts merge into one point, which is too few
// for a line.
TEST_F(ContourLineTest, FacesAreCutAsTheirNodeValuesSay) {
    const std::vector<MPoint3> triangle{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    const std::vector<MPoint3> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    struct Case {
        const char* name;
        std::vector<MPoint3> corners;
        std::vector<double> values;
        std::list<std::string> levels;
        int lines;  // at the first level
    } cases[] = {
        // Through corner 1 and the middle of the opposite side.
        {"corner cut", triangle, {5, 0, 10}, {"5"}, 1},
        {"saddle", square, {0, 10, 0, 10}, {"5"}, 0},
        // The side at the minimum level lies on the level and is drawn.
        {"face side at the minimum", square, {0, 0, 10, 10}, {"0"}, 1},
        {"whole face at the minimum", triangle, {0, 0, 0}, {"0"}, 0},
        // Within 1e-8 of a node the node is the cut point, once.
        {"level beside a corner", triangle, {5 + 5e-9, 0, 10}, {"5"}, 1},
        {"level beside a corner, other way", triangle, {5 - 5e-9, 10, 0}, {"5"}, 1},
        // Touching one corner only: the corner once, and no segment of no length.
        {"level touching a corner", triangle, {10, 5 - 5e-9, 20}, {"5"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids begin at 1 again in each case, and lines of the case before would spoil the count.
        Renew();
        DrawFace(c.corners, c.values, c.levels);
        const auto lines = LinesIn("contourline");
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines);
        if (std::string(c.name) == "corner cut") {
            const auto [a, b] = lines.front();
            // Corner 1 holds the level 5 itself, and the opposite side runs from 0 to 10, so it is
            // cut halfway at (1, 1). The drawing may start at either end, so both directions are
            // accepted.
            EXPECT_TRUE((Near(a, 0, 0) && Near(b, 1, 1)) || (Near(b, 0, 0) && Near(a, 1, 1)));
        }
        if (std::string(c.name) == "face side at the minimum") {
            // Nodes 1 and 2 carry the minimum 0, so the line is the side between them, at y = 0.
            const auto [a, b] = lines.front();
            EXPECT_NEAR(a.y, 0, 1e-6);
            EXPECT_NEAR(b.y, 0, 1e-6);
        }
    }
}

// T is y, so the level 0.5 crosses the 12 faces side by side with midpoints at x = 0.5, 1.5 and so
// on to 11.5. Counting from the first, places 0, 5 and 10 get a label, at x = 0.5, 5.5 and 10.5.
TEST_F(ContourLineTest, EveryFifthSegmentInMidpointOrderIsLabelled) {
    Renew();
    AddPlate(12);
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(1); });
    MakeCurrent("T", {"0.5"});
    // The plate's own minimum is 0, below the level, and would add an extra line to the 12 counted
    // here.
    DocumentVariable("T")->SetMinValue(0.5);
    DocumentVariable("T")->SetMaxValue(0.5);
    file_->ShowSameValueLine(1);
    EXPECT_EQ(LinesIn("contourline").size(), 12u);
    const auto labels = TextsIn("contourline/text");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_TRUE(Near(labels[0].at, 0.5, 0.5));
    EXPECT_TRUE(Near(labels[1].at, 5.5, 0.5));
    EXPECT_TRUE(Near(labels[2].at, 10.5, 0.5));
    EXPECT_EQ(labels[0].text, "0.5");
}

TEST_F(ContourLineTest, AMinimumBelowTheLevelsGetsItsOwnLabelledLine) {
    Renew();
    AddPlate(1);
    // The bottom nodes hold -3.25, below the lowest level 0, so the minimum needs a line that no
    // entry of the list provides.
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(1) == 0 ? -3.25 : 10.0; });
    MakeCurrent("T", {"0", "5", "10"});
    file_->ShowSameValueLine(1);
    std::vector<std::string> texts;
    for (const DrawnText& text : TextsIn("contourline/text")) texts.push_back(text.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "-3.25"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "5"), texts.end());
}

TEST_F(ContourLineTest, NothingIsDrawnWithoutAVariableLevelsOrTheSwitch) {
    Renew();
    AddPlate(2);
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
    MakeCurrent("T", {"0.5", "1.5"});
    file_->ShowSameValueLine(1);
    // Lines must be there first, or the empty results below would prove nothing.
    ASSERT_FALSE(LinesIn("contourline").empty());

    file_->ShowSameValueLine(0);  // an empty segment stays
    // LinesIn also returns an empty list when the segment is missing, so its presence is checked
    // separately.
    EXPECT_NE(scene::Find_Segment_Key(scene::Show_Segment(file_->GetKey()) + "/contourline"), scene::kNoKey);
    EXPECT_TRUE(LinesIn("contourline").empty());

    DocumentVariable("T")->SetValueList({});  // every level deleted
    file_->ShowSameValueLine(1);
    EXPECT_TRUE(LinesIn("contourline").empty());

    // The level is put back before T is removed, so that the missing variable and not an empty
    // list is what stops the drawing. T is still the current name but no longer leads to a
    // variable, and this must pass without a log entry.
    DocumentVariable("T")->SetValueList({"0.5"});
    document_.GetTirnContour().GetContourDataCol()->RemoveContourData("T");
    file_->ShowSameValueLine(1);
    EXPECT_TRUE(LinesIn("contourline").empty());
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(ContourLineTest, LinesComeBackAfterTheDataSetIsRebuilt) {
    Renew();
    AddPlate(2);
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
    MakeCurrent("T", {"0.5"});
    // UpdateFile takes the switch from the document's display settings, so it is set there instead
    // of being passed to ShowSameValueLine.
    document_.GetShowProp().m_nSameValueLine = 1;
    file_->UpdateFile();
    const std::size_t drawn = LinesIn("contourline").size();
    ASSERT_GT(drawn, 0u);
    // BuildHoops builds the data set's scene anew, and the following UpdateFile has to bring back
    // the same number of lines along with their labels.
    file_->BuildHoops();
    file_->UpdateFile();
    EXPECT_EQ(LinesIn("contourline").size(), drawn);
    EXPECT_FALSE(TextsIn("contourline/text").empty());
    EXPECT_TRUE(log_.empty()) << log_.front();
}

}  // namespace
}  // namespace display_test
