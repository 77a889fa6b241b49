// The colour legend on the drawing sheet of a view: its cells, labels and
// texts, its place, offsets, show state and change of map, and its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/contour_object.h"
#include "frame/hoops_settings.h"
#include "frame/system_config.h"
#include "markup/kq_paper.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/maths.h"
#include "platform/scene/view/display.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "testsupport/screenshot.h"
#include "view_stack_fixture.h"

namespace {

namespace scene = plat::scene;
using Texts = std::list<std::string>;

// A cell as read back from the scene. The x values come from opposite corners of the quad and
// leave the matrix out, so right minus left is the length along the bar for an upright bar as well
// as a lying one.
struct Cell {
    float left, right;  // x of the cell's quad before its matrix
    std::string color;
    bool turned;  // carries the quarter turn of a vertical bar
};

struct Drawn {
    std::vector<Cell> cells;
    std::vector<std::string> labels;
    std::string range, title;
};

// What the legend's segment holds: cells (subsegments with a quad) and
// labels (subsegments with a text) in drawing order, and the two tips.
Drawn ReadLegend(scene::Key key) {
    // The child paths are gathered first, and the search and the segment closed, before a child is
    // opened. The second loop can then open segments by path and run its own contents search
    // without nesting it in this one.
    Drawn drawn;
    scene::Open_Segment_By_Key(key);
    scene::Begin_Segment_Search("*");
    std::string path;
    std::vector<std::string> children;
    while (scene::Find_Segment(path)) children.push_back(path);
    scene::End_Segment_Search();
    scene::Close_Segment();
    for (const std::string& child : children) {
        // A quad in this child would count as one more cell and break the exact cell counts the
        // tests check.
        if (child.ends_with("/coloredges")) continue;  // the background
        scene::Open_Segment(child);
        scene::Begin_Contents_Search(".", "polygon,text");
        std::string type;
        scene::Key item = -1;
        while (scene::Find_Contents(type, item)) {
            if (type == "polygon") {
                std::vector<scene::Point> quad;
                scene::Show_Polygon(item, quad);
                scene::Matrix matrix;
                // Element 1 holds the sine of the turn about z: 1 for a quarter turn, 0 for no
                // turn. The call stands first in the condition because the matrix is not
                // initialised here and is read only if the call reports one.
                const bool turned = scene::Show_Modelling_Matrix(matrix) && std::fabs(matrix[1] - 1) < 1e-5f;
                // Corners 0 and 2 lie opposite each other, so their x values bound the cell. The
                // colour is asked for while the child is still open, as the query names no
                // segment.
                drawn.cells.push_back({quad[0].x, quad[2].x, scene::Show_One_Color("faces"), turned});
            } else if (type == "text") {
                scene::Point at;
                std::string text;
                scene::Show_Text(item, at, text);
                // The two tips are told from the level labels by the end of the child's path. A
                // text in another child counts as a label, in the order in which the search found
                // the children.
                if (child.ends_with("/MaxMin")) {
                    drawn.range = text;
                } else if (child.ends_with("/Title")) {
                    drawn.title = text;
                } else {
                    drawn.labels.push_back(text);
                }
            }
        }
        scene::End_Contents_Search();
        scene::Close_Segment();
    }
    return drawn;
}

// Gives a colour in the text form the scene answers with. The colour is set on a scratch segment
// and read back, so expected and drawn colours pass through the same rounding and formatting: a
// channel of 127 is written as 0.498039 before the scene turns it into its own text.
std::string FacesColor(COLORREF color) {
    scene::Open_Segment("/probe");
    scene::Set_Color(plat::sys::FormatC("faces = (r=%f g=%f b=%f)", hueband::RedOf(color) / 255.0,
                                        hueband::GreenOf(color) / 255.0, hueband::BlueOf(color) / 255.0));
    std::string text = scene::Show_One_Color("faces");
    scene::Close_Segment();
    // The scratch segment is removed again, so the probe leaves nothing in the scene that the
    // tests go on to measure or render.
    scene::Delete_Segment("/probe");
    return text;
}

// Reads where a segment has been moved to. Elements 12 to 14 are the translation of the 4 x 4
// matrix. The matrix is zeroed first because the call's result is not checked: if it writes
// nothing, the answer is the origin.
scene::Point Translation(scene::Key key) {
    scene::Open_Segment_By_Key(key);
    scene::Matrix matrix{};
    scene::Show_Modelling_Matrix(matrix);
    scene::Close_Segment();
    return {matrix[12], matrix[13], matrix[14]};
}

// Gives each test a bar of type 0 on the view stack, with width setting 100 and no offsets. The
// bar is not drawn yet: tests set orientation, name or format first and then call DrawLevels.
class Legend : public view_test::ViewStack {
protected:
    Legend() {
        Init();
        CSystemConfig::GetInstance()->SetColorBarParam(100, 12);
        // The offsets are static members of the bar class and outlast a test.
        // OffsetsAndAMovedBarKeepTheirPlaceUntilTheLevelsChange leaves 7 and -4 behind, which
        // would shift the legend in a test that follows.
        CColorBar::SetColorBarMoveRadio(0);
        CColorBar::SetColorBarLeftRightMoveRadio(0);
        bar_.Create(0);
    }
    ~Legend() override { plat::ui::Desktop::Get().Reset(); }

    // Needs a bar with a map, since the pointer is dereferenced unchecked. The map is looked up at
    // each call and not held, because ChangeType can put another one in the bar.
    CColorMap& Map() { return *bar_.GetColorMap(); }
    // Range and levels go in before the draw, and the legend is then read back through the map's
    // own segment key. The levels need not agree with the range; several tests use this to show
    // which of the two decides.
    Drawn DrawLevels(const Texts& levels, double max, double min) {
        bar_.SetMaxMinValue(max, min);
        bar_.SetList(levels);
        EXPECT_EQ(bar_.Draw(), 1);
        return ReadLegend(Map().GetMarkKey());
    }

    CColorBar bar_;
};

// The bar and its map report separately: a bar with a map answers 1 even if the map had nothing to
// draw. That is why the key is checked for the empty list, and the map is asked directly when the
// width is 0.
TEST_F(Legend, NothingIsDrawnWithoutSheetLevelsOrSize) {
    CColorBar unmade;
    EXPECT_EQ(unmade.Draw(), 0) << "no map";
    bar_.SetList({});
    EXPECT_EQ(bar_.Draw(), 1) << "the bar draws; its map has nothing to draw";
    // The key is still -1, the value for a map that has no segment.
    EXPECT_EQ(Map().GetMarkKey(), -1);
    CSystemConfig::GetInstance()->SetColorBarParam(0, 12);
    bar_.SetList({"1", "2"});
    EXPECT_EQ(Map().DrawColorMap(), 0) << "no configured width";
}

// With n levels there are n + 1 cells, and the first and last are half as wide as the others. The
// length is therefore w/2 + (n - 1)w + w/2 = n w: three levels at width 11 give 5.5 + 11 + 11 +
// 5.5 = 33.
TEST_F(Legend, CellsAndLabelsFollowTheLevels) {
    struct Case {
        const char* what;
        Texts levels;
        int orientation;
        int widthSetting;
        // A tenth of the setting when nothing limits it: 100 gives 10 and 200 gives 20. With 20
        // levels and setting 1000 the width drops from 100 to 150/21, about 7.14, so that 21
        // widths make 150. In the narrow horizontal row the label 12.5 raises 10 to 11.
        float cellWidth;
    };
    const Case cases[] = {
        {"one level", {"3"}, ORIENTATION_VERTICAL, 100, 10},
        {"vertical, long bar", {}, ORIENTATION_VERTICAL, 1000, 150.0f / 21},
        {"horizontal, narrow cells take the longest label", {"0", "12.5", "25"}, ORIENTATION_HORIZONTAL, 100, 11},
        {"horizontal, wide cells", {"0", "5"}, ORIENTATION_HORIZONTAL, 200, 20},
    };
    // Taken by copy because the table is const and the row without levels is filled in below.
    for (Case c : cases) {
        // An empty list in the table stands for the twenty levels 0 to 19.
        if (c.levels.empty()) {
            for (int i = 0; i < 20; ++i) c.levels.push_back(std::to_string(i));
        }
        CSystemConfig::GetInstance()->SetColorBarParam(c.widthSetting, 12);
        Map().SetOrientationType(c.orientation);
        const Drawn drawn = DrawLevels(c.levels, 100, 0);
        const std::size_t n = c.levels.size();
        ASSERT_EQ(drawn.cells.size(), n + 1) << c.what;
        EXPECT_EQ(drawn.labels, std::vector<std::string>(c.levels.begin(), c.levels.end())) << c.what;
        for (std::size_t i = 0; i <= n; ++i) {
            const float expected = i == 0 || i == n ? c.cellWidth / 2 : c.cellWidth;
            EXPECT_NEAR(drawn.cells[i].right - drawn.cells[i].left, expected, 1e-4f) << c.what << " cell " << i;
            EXPECT_EQ(drawn.cells[i].turned, c.orientation == ORIENTATION_VERTICAL) << c.what;
        }
        // The right edge equals the whole length only because the first cell starts at x 0, so
        // this also checks that the cells join without gaps or overlap adding up.
        EXPECT_NEAR(drawn.cells.back().right, static_cast<float>(n) * c.cellWidth, 1e-3f) << c.what << ": n x w long";
    }
}

// The end cells take the colours at ratios 0 and 1, whatever the range says: the single level 3 in
// a range of 0 to 10 still gives the bottom and the top colour, not the one at 0.3.
TEST_F(Legend, CellColoursFollowTheLevels) {
    // One level: the bottom and the top colour.
    Drawn drawn = DrawLevels({"3"}, 10, 0);
    ASSERT_EQ(drawn.cells.size(), 2u);
    EXPECT_EQ(drawn.cells[0].color, FacesColor(Map().getColor(0)));
    EXPECT_EQ(drawn.cells[1].color, FacesColor(Map().getColor(1)));

    // The middle cells take the colour of their middle value.
    drawn = DrawLevels({"0", "2", "4", "6", "8"}, 8, 0);
    EXPECT_EQ(drawn.cells[0].color, FacesColor(Map().getColor(0)));
    // Cell 1 lies between the levels 0 and 2. Its middle value is 1, and (1 - 0) / (8 - 0) =
    // 0.125.
    EXPECT_EQ(drawn.cells[1].color, FacesColor(Map().getColor(0.125f)));
    EXPECT_EQ(drawn.cells[5].color, FacesColor(Map().getColor(1)));

    // First and last level equal: every cell is the bottom colour.
    drawn = DrawLevels({"2", "2", "2"}, 2, 2);
    // The span between first and last level is zero here, so no ratio can be formed by dividing by
    // it; the bottom colour stands in for it.
    for (const Cell& cell : drawn.cells) EXPECT_EQ(cell.color, FacesColor(Map().getColor(0)));
}

// Materials are not a range cut at levels: one whole swatch per material, in
// the colour the model's table gives that material.
TEST_F(Legend, TheMaterialLegendHasOneSwatchPerMaterial) {
    // The name alone turns the bar into a material legend; the map type stays 0.
    bar_.SetName("Mat");
    CSystemConfig::GetInstance()->SetColorBarParam(100, 12);
    for (const Texts& levels : {Texts{"1"}, Texts{"1", "2"}, Texts{"1", "2", "3"}}) {
        const std::size_t n = levels.size();
        const Drawn drawn = DrawLevels(levels, static_cast<double>(n), 1);
        ASSERT_EQ(drawn.cells.size(), n) << n << " materials";
        EXPECT_EQ(drawn.labels, std::vector<std::string>(levels.begin(), levels.end()));
        for (std::size_t i = 0; i < n; ++i) {
            // There are no half cells at the ends: swatch i starts at 10 i and is 10 wide, so
            // three materials start at 0, 10 and 20.
            EXPECT_NEAR(drawn.cells[i].left, 10.0f * static_cast<float>(i), 1e-4f) << n << " materials, cell " << i;
            EXPECT_NEAR(drawn.cells[i].right - drawn.cells[i].left, 10.0f, 1e-4f) << n << " materials, cell " << i;
            // The ratio is i / n, not i / (n - 1). Three materials take 0, 1/3 and 2/3, the top
            // colour stays unused, and a single material gets ratio 0 without a division by zero.
            EXPECT_EQ(drawn.cells[i].color,
                      FacesColor(Map().getColor(static_cast<float>(i) / static_cast<float>(n))))
                << n << " materials, cell " << i;
        }
    }
}

// The levels 5 and 6 and the range 3 to 50 are passed in on purpose: none of them may show, as
// this legend puts its own eleven levels and the range 0 to 1 in their place.
TEST_F(Legend, TheStrengthLegendHasItsOwnLevelsAndRange) {
    bar_.SetName("Strength Model");
    CSystemConfig::GetInstance()->SetLanguage("CHS");
    // An index of -1 leaves the choice of number format to the draw, which then stores what it
    // chose; here it is 2, two decimals.
    CSystemConfig::GetInstance()->SetColorBarTextIndex(-1);
    const Drawn drawn = DrawLevels({"5", "6"}, 50, 3);
    EXPECT_EQ(drawn.labels, (std::vector<std::string>{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8",
                                                      "0.9", "1.0"}));
    EXPECT_EQ(Map().GetMax(), 1);
    EXPECT_EQ(Map().GetMin(), 0);
    EXPECT_EQ(drawn.range, "Max:  1.00\nMin:  0.00");
    EXPECT_EQ(drawn.title, "强度模型") << "the title in the interface language";
    EXPECT_EQ(CSystemConfig::GetInstance()->GetColorBarTextIndex(), 2);
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    EXPECT_EQ(DrawLevels({"5", "6"}, 50, 3).title, "Strength Model");
    // The configuration is a singleton, so the language is put back for the tests that run
    // afterwards.
    CSystemConfig::GetInstance()->SetLanguage("CHS");
}

// The stored index picks the format of the two range values: 0 to 2 give that many decimals, 7
// gives the short exponent form. In these cases a maximum of 0.01 or 20000 gets the exponent,
// while 0.5, 100 and 10000 get two, one and no decimals.
TEST_F(Legend, TheRangeTextFormatIsChosenFromTheRange) {
    struct Case {
        double max, min;
        int index;
        const char* range;
    };
    const Case cases[] = {
        {0.01, 0, 7, "Max:  1e-2\nMin:  0"},
        {100, 0, 1, "Max:  100.0\nMin:  0.0"},
        {10000, 0, 0, "Max:  10000\nMin:  0"},
        {20000, 0, 7, "Max:  2e4\nMin:  0"},
        {0.5, 0.25, 2, "Max:  0.50\nMin:  0.25"},
    };
    for (const Case& c : cases) {
        // Without this reset the index chosen in the round before would be kept, and the format
        // would no longer follow the range.
        CSystemConfig::GetInstance()->SetColorBarTextIndex(-1);
        const Drawn drawn = DrawLevels({"0", "1"}, c.max, c.min);
        EXPECT_EQ(CSystemConfig::GetInstance()->GetColorBarTextIndex(), c.index) << c.max;
        EXPECT_EQ(drawn.range, c.range) << c.max;
    }
    // A chosen index stays.
    const Drawn drawn = DrawLevels({"0", "1"}, 100000, 0);
    // The index is still 2 from the last case, so 100000 appears with two decimals, although 20000
    // was written with an exponent when the choice was free.
    EXPECT_EQ(drawn.range, "Max:  100000.00\nMin:  0.00");
}

// The format name is matched without regard to case. Integer and Best float leave the precision
// aside, so 2 does not shorten 3.14159 in the latter, and a negative precision gives no decimals.
TEST_F(Legend, LabelsFollowTheDocumentsNumberFormat) {
    struct Case {
        const char* format;
        const char* precision;
        const char* label;
    };
    const Case cases[] = {
        {"Integer", "2", "3"},
        {"Float", "2", "3.14"},
        {"float", "-3", "3"},
        {"Exponent", "2", "3.14e+000"},
        {"Best float", "2", "3.14159"},
        // A typed precision far beyond what a double holds is held to 17 digits.
        {"Float", "100000", "3.14158999999999988"},
    };
    for (const Case& c : cases) {
        // Format and precision belong to the document, not to the bar, and have to be set before
        // the draw that builds the labels.
        document_.SetColorBarFormat(c.format);
        document_.SetColorBarPrecision(c.precision);
        const Drawn drawn = DrawLevels({"3.14159"}, 4, 3);
        ASSERT_EQ(drawn.labels.size(), 1u);
        EXPECT_EQ(drawn.labels[0], c.label) << c.format << " " << c.precision;
    }
}

TEST_F(Legend, IsPlacedAtTheSheetsRightEdgeOrBottomCentre) {
    // These switches are static and keep their values between tests, so a test that depends on
    // them sets them itself. Here the legend has no background, which selects the placement with a
    // margin.
    CHoopsSettings::ColorBarHasNothing = true;
    for (int orientation : {ORIENTATION_VERTICAL, ORIENTATION_HORIZONTAL}) {
        Map().SetOrientationType(orientation);
        DrawLevels({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 9, 0);
        bar_.ReSetPosition();  // a turn keeps the levels: the ribbon places the bar again
        scene::Point min, max;
        // The size is measured from the drawn segment because it depends on the text; only
        // differences of the corners are used below, so the legend's own place does not enter into
        // it.
        scene::Compute_Circumcuboid_By_Key(Map().GetMarkKey(), min, max);
        const scene::Point at = Translation(Map().GetMarkKey());
        const float tip = Map().GetTipHeight();
        // A height of zero would make the terms 2.1 tip and 4 tip vanish, and the checks below
        // would pass without testing them.
        EXPECT_GT(tip, 0);
        if (orientation == ORIENTATION_VERTICAL) {
            // The sheet is 297 wide and 210 high. An upright bar keeps 20 from the right edge and
            // is centred on 105, raised by 2.1 tip heights; a lying one is centred on 148.5, 4 tip
            // heights above the bottom.
            EXPECT_NEAR(at.x, 297 - (max.x - min.x) - 20, 1e-3f);
            EXPECT_NEAR(at.y, 105 - (max.y - min.y) / 2 + 2.1f * tip, 1e-3f);
        } else {
            EXPECT_NEAR(at.x, 148.5f - (max.x - min.x) / 2, 1e-3f);
            EXPECT_NEAR(at.y, 4 * tip, 1e-3f);
        }
    }
    // With a background its width decides: the bar ends at the sheet's edge.
    CHoopsSettings::ColorBarHasNothing = false;
    CHoopsSettings::ColorBarHasFill = true;
    Map().SetOrientationType(ORIENTATION_VERTICAL);
    // Three levels replace the ten of the loop, so the draw places the legend afresh and no
    // ReSetPosition is needed.
    DrawLevels({"0", "1", "2"}, 2, 0);
    std::vector<scene::Point> background;
    ASSERT_TRUE(scene::Show_Polygon(Map().GetBackgroundKey(), background));
    EXPECT_NEAR(Translation(Map().GetMarkKey()).x, 297 - (background[1].x - background[0].x), 1e-3f);
}

// Both offsets count from the place the draw chose, not from the current one. After the vertical 7
// the horizontal -4 gives (x - 4, y), not (x - 4, y + 7).
TEST_F(Legend, OffsetsAndAMovedBarKeepTheirPlaceUntilTheLevelsChange) {
    DrawLevels({"0", "1", "2"}, 2, 0);
    const scene::Point base = Translation(Map().GetMarkKey());
    CColorBar::SetColorBarMoveRadio(7);
    bar_.UpdataPosition();
    EXPECT_EQ(Translation(Map().GetMarkKey()), (scene::Point{base.x, base.y + 7, 0}));
    CColorBar::SetColorBarLeftRightMoveRadio(-4);
    bar_.UpdataPositionLeftRight();
    EXPECT_EQ(Translation(Map().GetMarkKey()), (scene::Point{base.x - 4, base.y, 0})) << "each offset alone";

    bar_.SetPosition({30, 40, 0});
    DrawLevels({"0", "1", "2"}, 2, 0);
    EXPECT_EQ(Translation(Map().GetMarkKey()), (scene::Point{30, 40, 0})) << "same levels: the user's place";
    // One added level changes the length of the bar, so the place set by hand is given up; the
    // check asks only that it is no longer (30, 40).
    DrawLevels({"0", "1", "2", "3"}, 3, 0);
    EXPECT_NE(Translation(Map().GetMarkKey()), (scene::Point{30, 40, 0})) << "a new level: placed again";
}

TEST_F(Legend, ShowHideAndAChangeOfMap) {
    DrawLevels({"0", "1", "2"}, 2, 0);
    const auto visibility = [this] {
        scene::Open_Segment_By_Key(Map().GetMarkKey());
        std::string text = scene::Show_One_Visibility("faces");
        scene::Close_Segment();
        return text;
    };
    EXPECT_EQ(bar_.IsShow(), 1);
    bar_.Hide();
    EXPECT_EQ(bar_.IsShow(), 0);
    EXPECT_EQ(visibility(), "off");
    DrawLevels({"0", "1", "2"}, 2, 0);
    EXPECT_EQ(visibility(), "off") << "a hidden legend stays hidden when redrawn";

    // Orientation, mesh and the hidden state are moved off their earlier values first, so the
    // checks after ChangeType show that they were carried over and not merely set to defaults.
    bar_.Sethorizontal();
    bar_.HideColorMapMesh();
    // The key has to be taken before the change, since Map() answers with the new map afterwards.
    // It serves to show that the old segment left the scene tree and no second legend remains on
    // the sheet.
    const scene::Key oldKey = Map().GetMarkKey();
    bar_.ChangeType(5);
    EXPECT_EQ(bar_.GetColorBarType(), 5);
    EXPECT_EQ(bar_.IsHorizontal(), 1);
    EXPECT_EQ(bar_.IsMesh(), 0);
    EXPECT_EQ(bar_.IsShow(), 0);
    EXPECT_EQ(Map().GetMax(), 2);
    EXPECT_EQ(Map().GetMin(), 0);
    EXPECT_EQ(scene::CurrentDatabase().Tree().FindSegment(oldKey), nullptr) << "the old legend is gone";
    CColorMap* kept = bar_.GetColorMap();
    bar_.ChangeType(5);
    EXPECT_EQ(bar_.GetColorMap(), kept) << "the same type changes nothing";

    bar_.Show();
    DrawLevels({"0", "1", "2"}, 2, 0);
    EXPECT_EQ(visibility(), "on");
}

// Types run from 0 to 5, so 6 is the first one refused. The refusal also takes away the map the
// fixture had made, and ChangeType with the valid type 1 does not bring one back.
TEST_F(Legend, AnUnknownTypeIsRefusedWithAMessage) {
    auto& driver = static_cast<plat::ui::HeadlessDriver&>(plat::ui::Desktop::Get().GetDriver());
    EXPECT_EQ(bar_.Create(6), 0);
    EXPECT_EQ(bar_.GetColorMap(), nullptr);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "暂时不支持该类型的颜色条!");
    EXPECT_EQ(bar_.Draw(), 0);
    bar_.ChangeType(1);
    EXPECT_EQ(bar_.GetColorMap(), nullptr);
}

// The picture of a vertical legend: cells bottom to top in the map's
// order at the sheet's right edge, labels right of the bar, the fill round it.
TEST_F(Legend, APictureShowsTheLegendAtTheRightEdge) {
    // Without lights the faces appear in their plain colours, so pixels can be compared with the
    // map's values.
    view_.SetLightCount(0);
    CHoopsSettings::ColorBarHasNothing = false;
    CHoopsSettings::ColorBarHasFill = true;
    CHoopsSettings::ColorBarFillColor = 0xFFFFFF;
    CFileObject* file = document_.AppendFileObjToList(document_.BuildFile("f"));
    ASSERT_NE(file, nullptr);
    CContourDatas& variables = *document_.GetTirnContour().GetContourDataCol();
    CContourData* sx = variables.CreateContourData("Sx");
    sx->SetMinValue(0);
    sx->SetMaxValue(100);
    // The levels are derived from the range, so minimum and maximum must be set before this call.
    sx->InitColorMapValue();
    variables.SetContourDataName("Sx", nullptr);
    document_.GetShowProp().SetShowMode(NODE_MODE);
    CSystemConfig::GetInstance()->SetColorBarParam(100, 12);
    CComFunction::UpdateColorBar(false);
    // This is the document's own bar, filled by the update above from the current variable, and
    // not the fixture's bar_.
    CColorBar& bar = *document_.GetTirnContour().GetColorBar();
    CColorMap& map = *bar.GetColorMap();
    ASSERT_NE(map.GetMarkKey(), -1) << "the update draws the legend";

    const plat::img::Image picture = scene::RenderView(view_);
    ASSERT_TRUE(plat::img::Save(picture, testsupport::ScreenshotPath("color_legend")));

    // Sheet to pixels: the sheet's 210 units fill the 400 pixel height.
    const scene::Point at = Translation(map.GetMarkKey());
    // About 1.905 pixels to a unit. The sheet is centred on pixel column 400, so its left edge
    // falls at about 117.
    const float scale = 400.0f / 210;
    const float left = 400 - 297 * scale / 2;
    // Sheet y runs up and picture rows run down, hence 400 minus the scaled y.
    const auto pixelOf = [&](float x, float y) {
        return picture.Pixel(static_cast<int>(left + x * scale), static_cast<int>(400 - y * scale));
    };
    const int n = bar.GetListCount();
    ASSERT_GT(n, 2);
    const float w = 10;
    // Down the bar's middle (x = at.x - 6): cell i centred at y = at.y + w/2 + (i - 0.5) w.
    for (int i = 1; i < n; ++i) {
        // The levels on either side of cell i. The loop leaves out the two half cells at the ends,
        // which have a level on one side only.
        const std::vector<double> values = {CComFunction::atod_Tool(bar.GetList()[i - 1]),
                                            CComFunction::atod_Tool(bar.GetList()[i])};
        const std::uint8_t* pixel = pixelOf(at.x - 6, at.y + w / 2 + (static_cast<float>(i) - 0.5f) * w);
        const double lo = CComFunction::atod_Tool(bar.GetList().front());
        const double hi = CComFunction::atod_Tool(bar.GetList().back());
        // The ratio is taken over the first and last level, not over the variable's range. With
        // levels 10, 20 and so on up to 100, cell 1 has the middle value 15 and the ratio (15 -
        // 10) / 90, about 0.056.
        const COLORREF expected =
            map.getColor(static_cast<float>((static_cast<float>((values[0] + values[1]) / 2) - lo) / (hi - lo)));
        EXPECT_NEAR(pixel[0], hueband::RedOf(expected), 3) << "cell " << i;
        EXPECT_NEAR(pixel[1], hueband::GreenOf(expected), 3) << "cell " << i;
        EXPECT_NEAR(pixel[2], hueband::BlueOf(expected), 3) << "cell " << i;
    }
    // Label pixels (dark) right of the bar, the white fill around them.
    int dark = 0;
    // Half a unit is about 0.95 pixel, so the scan skips no pixel row or column. It starts 2 units
    // right of the bar to keep clear of the cells.
    for (float y = at.y; y < at.y + static_cast<float>(n) * w; y += 0.5f) {
        for (float x = at.x + 2; x < at.x + 2 + map.GetLabelWidth(); x += 0.5f) {
            const std::uint8_t* pixel = pixelOf(x, y);
            // All three channels must be low, so a strongly coloured pixel such as pure blue is
            // not taken for text.
            if (pixel[0] < 100 && pixel[1] < 100 && pixel[2] < 100) ++dark;
        }
    }
    EXPECT_GT(dark, 0) << "labels right of the bar";
    // The bar reaches from at.x - 12 to at.x; this point lies 3 units beyond its left side,
    // halfway up.
    const std::uint8_t* fill = pixelOf(at.x - 12 - 3, at.y + static_cast<float>(n) * w / 2);
    EXPECT_EQ(fill[0] + fill[1] + fill[2], 3 * 255) << "the fill left of the bar";
}

}  // namespace
