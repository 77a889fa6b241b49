// The area tool on a 4 x 4 plate of unit quadrilaterals seen from the
// front: the region between the selection lines follows the pointer, a
// click freezes it, and its menu gives its elements one material.
#include "operators/select_area_element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "face_fixture.h"
#include "frame/command_manager.h"
#include "frame/draw_commands.h"
#include "frame/show_prop.h"
#include "frame/system_config.h"
#include "frame/tq_resources.h"
#include "markup/kq_mark_selection_line.h"
#include "markup/mark_collect.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/event_info.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"
#include "setup/dlg_modify_material.h"
#include "setup/material.h"
#include "setup/material_table.h"

namespace operators_test {
namespace {

namespace scene = plat::scene;
using Ids = std::vector<int>;
// An outline edge as its two end points (x, y), the smaller first.
using Edge = std::pair<std::pair<double, double>, std::pair<double, double>>;

// Builds a mesh, lays selection lines across it, and drives the tool the way a user would, with
// mouse events sent through the view. A test first makes the mesh with Plate, or by hand followed
// by Show, then adds lines, then calls Install, and after that moves or clicks at world points.
// Results are read back in two ways: the element ids come from the tool itself, and the outline
// comes from the line primitives in its scene segment.
class AreaTool : public MeshView {
protected:
    AreaTool() {
        // EXPECT is used because a fatal ASSERT returns from its function, which a constructor
        // cannot do. A failed load is therefore reported and the test still runs on.
        std::string error;
        EXPECT_TRUE(LoadTqResources(LIBRARY_RES_DIR, &error)) << error;
        // The menu text is compared with a Chinese string further down, so the language is fixed
        // here.
        CSystemConfig::GetInstance()->SetLanguage("CHS");
    }
    // Runs before the base class destructor, so the tool is taken off while the inherited view_
    // still exists.
    ~AreaTool() override { view_.SetTqOperator(nullptr); }

    // Element slots run x fastest from 1: row j holds 4j+1 .. 4j+4.
    void Plate() {
        // Five nodes to a row, numbered from 1: node(2, 2) is 1 + 2 + 10 = 13.
        const auto node = [](int i, int j) { return 1 + i + 5 * j; };
        for (int j = 0; j <= 4; ++j)
            for (int i = 0; i <= 4; ++i) AddNode(node(i, j), i, j, 0);
        int id = 0;
        // The corners are listed round the cell, so that neighbours in the list are its edges.
        // Element 11 has i = 2 and j = 2 and gets nodes 13, 14, 19 and 18.
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) AddElement(++id, {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)});
        // Material 3 must be in the table for the dialog test to find it in the combo box.
        for (int material : {1, 3}) file_->GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(material));
        // Comes last, when nodes, elements and materials are all in place.
        Show();
    }
    // Seen from the front in the program's right-handed world, x to the right.
    void Show() {
        view_.SetHandedness(scene::HandednessRight, false);
        DrawAndFit(false);
    }
    // Creates a line with the document's root segment open, so its geometry is made in there, and
    // hands it to the document's mark collection. The returned pointer does not own the line.
    CKqMarkSelectionLine* Line(MPoint3 a, MPoint3 b) {
        auto line = std::make_unique<CKqMarkSelectionLine>(&view_);
        scene::Open_Segment_By_Key(document_.GetRootKey());
        line->Create(a, b);
        scene::Close_Segment();
        // Its dialog's apply sorts the elements into the two sides.
        line->ComputeDivideElement();
        CKqMarkSelectionLine* stored = line.get();
        EXPECT_EQ(document_.AppendMarkObjToCol(line.release()), 1);
        return stored;
    }
    CKqMarkSelectionLine* Vertical() { return Line({2.5, -1, 0}, {2.5, 5, 0}); }
    CKqMarkSelectionLine* Horizontal(double y = 2.5) { return Line({-1, y, 0}, {5, y, 0}); }

    // Starts the tool through its command rather than with new, so the command's registration and
    // its choice of tool are tested as well. The cast gives null if some other tool was installed.
    HIOpSelectAreaElement* Install() {
        document_.getCmdManager()->SendRunCommand(CSelectAreaElementCommand::kType, 0, 0);
        auto* tool = dynamic_cast<HIOpSelectAreaElement*>(view_.GetTqOperator());
        EXPECT_NE(tool, nullptr);
        return tool;
    }

    // Turns a world point into the pixel a mouse would report: world to window by InWindow, then
    // window to pixels inside the view's scene segment. Rounding to whole pixels shifts the point
    // slightly, so the tests aim well away from the selection lines.
    int Send(scene::HEventType type, const scene::Point& world, unsigned flags = 0) {
        const scene::Point window = InWindow(world);
        scene::Point pixel;
        scene::Open_Segment_By_Key(view_.GetSceneKey());
        scene::Compute_Coordinates(".", "local window", window, "local pixels", pixel);
        scene::Close_Segment();
        scene::HEventInfo event(&view_);
        event.SetPoint(type, static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)), flags);
        return view_.HandleEvent(event);
    }
    void MoveTo(const scene::Point& world) { Send(scene::HE_MouseMove, world); }
    void ClickAt(const scene::Point& world) {
        Send(scene::HE_LButtonDown, world, scene::MVO_LBUTTON);
        Send(scene::HE_LButtonUp, world);
    }

    // Collects the keys of the lines directly in the outline segment. The search and the segment
    // are closed again in reverse order of opening, leaving the scene's open segment as it was.
    std::vector<scene::Key> OutlineLineKeys(const HIOpSelectAreaElement& tool) const {
        std::vector<scene::Key> keys;
        scene::Open_Segment_By_Key(tool.GetOutlineKey());
        scene::Begin_Contents_Search(".", "lines");
        std::string type;
        scene::Key key = scene::kNoKey;
        while (scene::Find_Contents(type, key)) keys.push_back(key);
        scene::End_Contents_Search();
        scene::Close_Segment();
        return keys;
    }
    // Reads the drawn lines as a set of edges, so neither drawing order nor direction matters. A
    // set also merges an edge drawn twice; a test that cares about this counts the keys instead.
    std::set<Edge> Outline(const HIOpSelectAreaElement& tool) const {
        std::set<Edge> edges;
        for (scene::Key key : OutlineLineKeys(tool)) {
            scene::Point a, b;
            scene::Show_Line(key, a, b);
            // Two decimals absorb the error of single precision and still hold the quarter units
            // of the displacement test: 2.25 stays 2.25.
            std::pair<double, double> p{std::round(a.x * 100) / 100, std::round(a.y * 100) / 100};
            std::pair<double, double> q{std::round(b.x * 100) / 100, std::round(b.y * 100) / 100};
            edges.insert(p < q ? Edge{p, q} : Edge{q, p});
        }
        return edges;
    }
    // The boundary of the axis rectangle of whole unit cells.
    static std::set<Edge> RectangleOutline(int x0, int y0, int x1, int y1) {
        // Gives one edge per cell side, 2 * (width + height) in all. The smaller end comes first
        // in each, as in Outline, or the sets would not compare equal.
        std::set<Edge> edges;
        for (int x = x0; x < x1; ++x) {
            edges.insert({{x, y0}, {x + 1, y0}});
            edges.insert({{x, y1}, {x + 1, y1}});
        }
        for (int y = y0; y < y1; ++y) {
            edges.insert({{x0, y}, {x0, y + 1}});
            edges.insert({{x1, y}, {x1, y + 1}});
        }
        return edges;
    }
    // The order in which the tool lists its elements is not part of what is tested.
    static Ids Sorted(Ids ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// The line at x = 2.5 runs through the column from x = 2 to 3, that is elements 3, 7, 11 and 15.
// Both regions hold them, so the left one is three columns wide and the right one two.
TEST_F(AreaTool, OneLineSplitsThePlateAndTheRegionSwitchesAtTheNextMove) {
    Plate();
    Vertical();
    HIOpSelectAreaElement* tool = Install();
    EXPECT_EQ(tool->GetID(), 80);
    MoveTo({1, 2, 0});
    // The column the line crosses belongs to both sides.
    EXPECT_EQ(Sorted(tool->GetSelectedElements()), (Ids{1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15}));
    EXPECT_EQ(Outline(*tool), RectangleOutline(0, 0, 3, 4));
    MoveTo({3.5, 2, 0});
    EXPECT_EQ(Sorted(tool->GetSelectedElements()), (Ids{3, 4, 7, 8, 11, 12, 15, 16}));
    EXPECT_EQ(Outline(*tool), RectangleOutline(2, 0, 4, 4));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(AreaTool, TwoCrossingLinesOutlineTheQuarterWithoutInteriorEdges) {
    Plate();
    Vertical();
    Horizontal();
    HIOpSelectAreaElement* tool = Install();
    MoveTo({3.5, 3.5, 0});
    // x = 2.5 and y = 2.5 both cut element 11, so the upper right quarter starts at x = 2 and y =
    // 2: columns 2 and 3 of rows 2 and 3.
    EXPECT_EQ(Sorted(tool->GetSelectedElements()), (Ids{11, 12, 15, 16}));
    EXPECT_EQ(Outline(*tool), RectangleOutline(2, 2, 4, 4));
    // The outline's look: yellow lines of weight 4 over everything.
    const scene::Key outline = tool->GetOutlineKey();
    scene::Open_Segment_By_Key(outline);
    EXPECT_EQ(scene::PShow_One_Net_Color("lines"), "yellow");
    float weight = 0;
    EXPECT_TRUE(scene::Show_Line_Weight(weight));
    EXPECT_FLOAT_EQ(weight, 4.0f);
    scene::Close_Segment();

    // Moves within the quarter keep the outline as it was drawn.
    const std::vector<scene::Key> drawn = OutlineLineKeys(*tool);
    MoveTo({3.2, 3.8, 0});
    MoveTo({3.9, 2.7, 0});
    // Keys are compared, not end points, since a redrawn quarter would have the same points.
    EXPECT_EQ(OutlineLineKeys(*tool), drawn);
}

TEST_F(AreaTool, AClickFreezesTheRegionAndTheMaterialCommandGivesItMaterialThree) {
    Plate();
    Vertical();
    Horizontal();
    HIOpSelectAreaElement* tool = Install();
    MoveTo({3.5, 3.5, 0});
    ClickAt({3.5, 3.5, 0});
    // This point lies in the opposite quarter. Without the freeze the region would become elements
    // 1 to 3, 5 to 7 and 9 to 11.
    MoveTo({0.5, 0.5, 0});
    EXPECT_TRUE(tool->IsFrozen());
    EXPECT_EQ(Sorted(tool->GetSelectedElements()), (Ids{11, 12, 15, 16}));

    // The right button offers the one command, to the main window.
    Send(scene::HE_RButtonDown, {0.5, 0.5, 0}, scene::MVO_RBUTTON);
    Send(scene::HE_RButtonUp, {0.5, 0.5, 0});
    ASSERT_EQ(driver_.PopupMenus().size(), 1u);
    EXPECT_EQ(driver_.PopupMenus()[0].commands, (std::vector<int>{HIOpSelectAreaElement::kSetMaterialCommand}));
    EXPECT_EQ(driver_.PopupMenus()[0].texts, (std::vector<std::string>{"设置单元材料"}));

    // Queued before the command runs, because the modal dialog is handled inside OnSettingMatrial.
    // An ASSERT that fails in here leaves just the lambda, not the test.
    driver_.QueueModal([](plat::ui::Dialog& dialog) {
        EXPECT_EQ(dialog.GetTemplateId(), CDlgModifySelectElementMaterial::IDD);
        auto* combo = dialog.GetDlgItemAs<plat::ui::ComboBox>(CDlgModifySelectElementMaterial::kComboId);
        ASSERT_NE(combo, nullptr);
        combo->SetCurSel(combo->FindStringExact(-1, "3"));
        // In Win32 a selection set from code sends no CBN_SELCHANGE, so it is sent by hand, before
        // OK.
        dialog.SendMessage(plat::ui::WM_COMMAND,
                           plat::ui::MakeWParam(CDlgModifySelectElementMaterial::kComboId, plat::ui::CBN_SELCHANGE), 0);
        dialog.SendMessage(plat::ui::WM_COMMAND, plat::ui::IDOK, 0);
    });
    tool->OnSettingMatrial();
    ASSERT_EQ(driver_.ModalRuns().size(), 1u);
    for (int id = 1; id <= 16; ++id) {
        const bool inQuarter = id == 11 || id == 12 || id == 15 || id == 16;
        // The other twelve elements are checked too, so a material given to the whole plate would
        // fail.
        EXPECT_EQ(elements_->GetElementById(id)->GetMaterialId(), inQuarter ? 3 : 1) << id;
    }
    // The outline follows the pointer again.
    EXPECT_FALSE(tool->IsFrozen());
    MoveTo({0.5, 0.5, 0});
    EXPECT_EQ(Sorted(tool->GetSelectedElements()), (Ids{1, 2, 3, 5, 6, 7, 9, 10, 11}));
}

TEST_F(AreaTool, InStepPlaybackTheOutlineFollowsTheDisplacedNodes) {
    Plate();
    // Two node values after x, y, z: a displacement of (0.5, 0.25).
    AddNodeVariable("Disp-x", [](const CCell&) { return 0.5; });
    AddNodeVariable("Disp-y", [](const CCell&) { return 0.25; });
    document_.GetShowProp().SetShowMode(STRENGTH_MODE);
    Vertical();
    Horizontal();
    HIOpSelectAreaElement* tool = Install();
    MoveTo({3.5, 3.5, 0});
    std::set<Edge> moved;
    for (const auto& [a, b] : RectangleOutline(2, 2, 4, 4)) {
        // 0.5 and 0.25 are exact in binary, so the shifted edges can be compared for equality. The
        // same shift on both ends keeps the smaller one first.
        moved.insert({{a.first + 0.5, a.second + 0.25}, {b.first + 0.5, b.second + 0.25}});
    }
    EXPECT_EQ(Outline(*tool), moved);
}

TEST_F(AreaTool, ALineDeletedWhileTheToolIsInstalledDropsOut) {
    Plate();
    Vertical();
    CKqMarkSelectionLine* horizontal = Horizontal();
    HIOpSelectAreaElement* tool = Install();
    MoveTo({3.5, 3.5, 0});
    ASSERT_EQ(Sorted(tool->GetSelectedElements()), (Ids{11, 12, 15, 16}));
    ASSERT_EQ(document_.DeleteMarkObjToCol(horizontal), 1);
    // With the horizontal line gone the region is the whole right side of x = 2.5. The pointer
    // moves a little, as it is the next move that brings the change.
    MoveTo({3.6, 3.5, 0});
    EXPECT_EQ(Sorted(tool->GetSelectedElements()), (Ids{3, 4, 7, 8, 11, 12, 15, 16}));
}

TEST_F(AreaTool, AnEmptyRegionClearsTheOutlineAndLinesGetTheirSidesBack) {
    Plate();
    CKqMarkSelectionLine* vertical = Vertical();
    // Below this line there are no elements.
    CKqMarkSelectionLine* low = Horizontal(-0.5);
    // Set against what the pointer will require, so that both the tool's change and its undoing
    // can be seen.
    vertical->SetDirection(false);
    HIOpSelectAreaElement* tool = Install();
    MoveTo({1, 2, 0});
    // 2 * (3 + 4) = 14 lines. The count would show an edge drawn twice, which the set from Outline
    // hides.
    EXPECT_EQ(OutlineLineKeys(*tool).size(), RectangleOutline(0, 0, 3, 4).size());
    MoveTo({1, -1, 0});
    EXPECT_TRUE(tool->GetSelectedElements().empty());
    EXPECT_TRUE(OutlineLineKeys(*tool).empty());
    // In both cases here true goes with a pointer to the left of the line, seen from its first
    // point to its second. The vertical line runs upwards with the pointer at smaller x; the low
    // one runs to the right with the pointer below it.
    EXPECT_TRUE(vertical->GetDirection());
    EXPECT_FALSE(low->GetDirection());

    // The flags decide what the line-cell dialog lists: they are put back.
    view_.SetTqOperator(nullptr);
    EXPECT_FALSE(vertical->GetDirection());
    EXPECT_TRUE(low->GetDirection());
}

TEST_F(AreaTool, EdgesAreKeyedNodeByNodeWhateverTheDigits) {
    // Without a separator the edges {1, 23} and {12, 3} would share a key.
    AddNode(1, 0, 0, 0);
    AddNode(23, 1, 0, 0);
    AddNode(2, 2, 0, 0);
    AddNode(3, 0, 1, 0);
    AddNode(12, 1, 1, 0);
    AddNode(4, 2, 1, 0);
    AddNode(123, 1, 2, 0);
    // Joined without a separator, {1, 23} and {12, 3} would both read 123. The first is an outer
    // edge, the second is shared with the triangle, so mixing them up would spoil the outline.
    AddElement(1, {1, 23, 12, 3});
    AddElement(2, {23, 2, 4, 12});
    AddElement(3, {3, 12, 123});
    Show();
    // Lies above the whole mesh, so a pointer below it takes in all three elements.
    Line({-1, 3, 0}, {3, 3, 0});
    HIOpSelectAreaElement* tool = Install();
    MoveTo({0.5, 0.5, 0});
    EXPECT_EQ(Sorted(tool->GetSelectedElements()), (Ids{1, 2, 3}));
    // The elements have 4 + 4 + 3 = 11 edges. {23, 12} and {12, 3} each occur twice and drop out,
    // which leaves seven.
    const std::set<Edge> expected = {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{2, 0}, {2, 1}}, {{1, 1}, {2, 1}},
                                     {{0, 0}, {0, 1}}, {{0, 1}, {1, 2}}, {{1, 1}, {1, 2}}};
    EXPECT_EQ(Outline(*tool), expected);
}

}  // namespace
}  // namespace operators_test
