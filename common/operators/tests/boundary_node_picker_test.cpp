// The boundary dialog's node picker: rectangles in 3D and 2D, the sides of
// a 2D mesh boundary by rectangle and by click, and what reaches the dialog.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "mesh/element.h"
#include "operators/select_cell_node_by_boudary.h"
#include "picker_fixture.h"
#include "platform/ui/combo_box.h"

namespace operators_test {
namespace {

class BoundaryNodePicker : public PickerView {
protected:
    // An nx x ny grid of square elements of side `size` in the plane z = 0,
    // nodes numbered x fastest from 1, every element's loop starting at its
    // lower left corner and running counter-clockwise.
    void AddGrid(int nx, int ny, double size = 1) {
        nx_ = nx;
        size_ = size;
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) AddNode(Node(i, j), i * size, j * size, 0);
        int id = 0;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) AddElement(++id, {Node(i, j), Node(i + 1, j), Node(i + 1, j + 1), Node(i, j + 1)});
    }
    int Node(int i, int j) const { return 1 + i + (nx_ + 1) * j; }
    // The model point of grid coordinates (in element sides).
    scene::Point At(double i, double j) const {
        return {static_cast<float>(i * size_), static_cast<float>(j * size_), 0};
    }

    HIOpSelectCellNodeByBoudary* Start() {
        dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kSelectNodesId, 0);
        return InstalledAs<HIOpSelectCellNodeByBoudary>();
    }
    void ChoosePointStyle() {
        auto* combo = dialog_.GetDlgItemAs<plat::ui::ComboBox>(CDlgBoundarySettings::kPickStyleId);
        combo->SetCurSel(1);
        dialog_.SendMessage(plat::ui::WM_COMMAND, plat::ui::MakeWParam(CDlgBoundarySettings::kPickStyleId, plat::ui::CBN_SELCHANGE), 0);
    }
    void ChooseAllNodes() { dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kAllNodesId, 0); }
    void ChooseRemove() { dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kRemoveSelectId, 0); }

    static std::vector<int> Ids(const std::map<int, CCell*>& nodes) {
        std::vector<int> ids;
        for (const auto& [id, node] : nodes) ids.push_back(id);
        return ids;
    }

    int nx_ = 1;
    double size_ = 1;
};

TEST_F(BoundaryNodePicker, LinesOfThe2DMeshAreKeyedByTheirNodesAndSharedOnesAreInner) {
    AddGrid(2, 1);  // elements 1 (1, 2, 5, 4) and 2 (2, 3, 6, 5)
    Show(false);
    HIOpSelectCellNodeByBoudary* picker = Start();
    picker->InitAllLine();
    EXPECT_EQ(picker->GetLineCount(), 8u);
    struct Case {
        const char* key;
        int type, order, element;
    } cases[] = {{"1_2", 2, 1, 1}, {"2_5", 1, 2, 1}, {"5_2", 1, 4, 2}, {"3_6", 2, 2, 2}, {"4_1", 2, 4, 1}};
    for (const Case& c : cases) {
        const CLine* line = picker->GetLine(c.key);
        ASSERT_NE(line, nullptr) << c.key;
        EXPECT_EQ(line->GetLineType(), c.type) << c.key;
        EXPECT_EQ(line->GetOrder(), c.order) << c.key;
        EXPECT_EQ(line->GetElementIDs(), std::vector<int>{c.element}) << c.key;
    }
    CLine line;
    line.AddCell(0, 12);
    line.AddCell(1, 7);
    std::string key, reverseKey;
    HIOpSelectCellNodeByBoudary::CreateLineId(&line, key, reverseKey);
    EXPECT_EQ(key, "12_7");
    EXPECT_EQ(reverseKey, "7_12");
}

TEST_F(BoundaryNodePicker, ACornerRectangleTakesTheSideWithMoreLineEndsInside) {
    AddGrid(3, 3);
    Show(false);
    HIOpSelectCellNodeByBoudary* picker = Start();
    struct Case {
        const char* name;
        std::initializer_list<scene::Point> around;
        std::vector<int> picked;
    } cases[] = {
        {"more of the bottom", {At(0, 0), At(2, 0), At(0, 1)}, {Node(0, 0), Node(1, 0), Node(2, 0)}},
        {"more of the left", {At(0, 0), At(1, 0), At(0, 2)}, {Node(0, 0), Node(0, 1), Node(0, 2)}},
        {"a tie: the smaller order, the bottom", {At(0, 0), At(1, 0), At(0, 1)}, {Node(0, 0), Node(1, 0)}},
        {"no outer line end: nothing", {At(1.5, 1.5)}, {}},
    };
    for (const Case& c : cases) {
        dialog_.ResetSelection();  // each case on its own: boxes add up
        DragAround(c.around);
        EXPECT_EQ(Ids(picker->GetSelectedNodes()), c.picked) << c.name;
        EXPECT_EQ(dialog_.PickedNodeCount(), c.picked.size()) << c.name;
        EXPECT_EQ(MarkerCount(*picker, "markers"), static_cast<int>(c.picked.size())) << c.name;
    }
}

TEST_F(BoundaryNodePicker, AClickTakesAWholeStraightSideWhateverTheUnits) {
    for (const double size : {1.0, 0.001, 1000.0}) {
        Renew();
        AddGrid(4, 2, size);
        Show(false);
        HIOpSelectCellNodeByBoudary* picker = Start();
        ChoosePointStyle();
        ChooseRemove();  // ignored by the click, which replaces the pick
        LeftClick(PixelOf(At(2.3, 0.05)));
        const std::vector<int> bottom = {1, 2, 3, 4, 5};
        EXPECT_EQ(Ids(picker->GetSelectedNodes()), bottom) << size;
        EXPECT_EQ(dialog_.PickedNodeCount(), bottom.size()) << size;
        // The right side replaces the bottom.
        LeftClick(PixelOf(At(3.95, 1.6)));
        EXPECT_EQ(Ids(picker->GetSelectedNodes()), (std::vector<int>{Node(4, 0), Node(4, 1), Node(4, 2)})) << size;
        // Far beside the mesh nothing changes.
        LeftClick(PixelOf(At(2, -1.5)));
        EXPECT_EQ(picker->GetSelectedNodes().size(), 3u) << size;
        dialog_.DestroyWindow();
    }
}

TEST_F(BoundaryNodePicker, AnotherDataSetGetsItsOwnLinesAndStartsWithoutPicks) {
    AddGrid(2, 1);
    Show(false);
    HIOpSelectCellNodeByBoudary* picker = Start();
    ChoosePointStyle();
    LeftClick(PixelOf(At(1.3, 0.05)));
    ASSERT_EQ(Ids(picker->GetSelectedNodes()), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(picker->GetLineCount(), 8u);

    // A wider mesh in place of the first, the picker still installed.
    Renew();
    AddGrid(4, 1);
    Draw();
    file_->ShowFile(1);
    LeftClick(PixelOf(At(3.3, 0.05)));
    EXPECT_EQ(picker->GetLineCount(), 16u);
    EXPECT_EQ(Ids(picker->GetSelectedNodes()), (std::vector<int>{1, 2, 3, 4, 5}));
    for (const auto& [id, node] : picker->GetSelectedNodes()) EXPECT_EQ(node, cells_->GetCellById(id));
}

TEST_F(BoundaryNodePicker, RemovingEveryNodeIn2DEmptiesTheMarksAndTheDialogsPick) {
    AddGrid(2, 1);
    Show(false);
    HIOpSelectCellNodeByBoudary* picker = Start();
    ChooseAllNodes();
    DragAround({At(0, 0), At(2, 1)});
    ASSERT_EQ(dialog_.PickedNodeCount(), 6u);
    ChooseRemove();
    DragAround({At(0, 0), At(2, 1)});
    EXPECT_TRUE(picker->GetSelectedNodes().empty());
    EXPECT_EQ(MarkerCount(*picker, "markers"), 0);
    EXPECT_EQ(dialog_.PickedNodeCount(), 0u);
}

TEST_F(BoundaryNodePicker, A3DRectangleAddsAndRemovesNodesWithTheirElements) {
    AddBrick(2, 1, 1);
    Show(true, true);  // seen from the front: the nodes at z = 0 and z = 1 fall together
    HIOpSelectCellNodeByBoudary* picker = Start();
    // Boundary nodes: each with the element through whose face it was reached.
    DragAround({{0, 0, 0}, {0, 1, 0}});
    const std::vector<int> side = {1, 4, 7, 10};
    EXPECT_EQ(Ids(picker->GetSelectedNodes()), side);
    for (int id : side) EXPECT_EQ(picker->GetNodeElements().at(id), elements_->GetElementById(1)) << id;
    // All nodes, removed: out of both maps.
    ChooseAllNodes();
    ChooseRemove();
    DragAround({{0, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(picker->GetSelectedNodes().empty());
    EXPECT_TRUE(picker->GetNodeElements().empty());
    EXPECT_EQ(dialog_.PickedNodeCount(), 0u);
}

TEST_F(BoundaryNodePicker, BoxesAddUpAndPickingGoesOnAfterEachAddUntilTheFileIsWritten) {
    AddGrid(4, 3);
    Show(false);
    Start();
    EXPECT_TRUE(dialog_.IsWindowVisible()) << "the dialog stays while the user picks";
    const std::vector<int> bottom = {Node(0, 0), Node(1, 0), Node(2, 0), Node(3, 0), Node(4, 0)};
    const std::vector<int> left = {Node(0, 1), Node(0, 2), Node(0, 3)};
    const std::vector<int> right = {Node(4, 1), Node(4, 2), Node(4, 3)};
    DragAround({At(0, 0), At(4, 0)});
    ASSERT_EQ(dialog_.PickedNodeCount(), bottom.size());
    // With the add function a second box adds its side to the first.
    DragAround({At(0, 1), At(0, 3)});
    EXPECT_EQ(dialog_.PickedNodeCount(), bottom.size() + left.size());
    // The remove function takes a side out again, the other kept.
    ChooseRemove();
    DragAround({At(0, 1), At(0, 3)});
    EXPECT_EQ(dialog_.PickedNodeCount(), bottom.size());
    dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kAddSelectId, 0);
    DragAround({At(0, 1), At(0, 3)});
    ASSERT_TRUE(dialog_.IsWindowVisible());
    Tick({{0, "0"}, {1, "0"}});
    dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kAddDisplacementId, 0);
    EXPECT_EQ(dialog_.PickedNodeCount(), 0u) << "the add starts a new pick";
    // The next box picks at once: the picker stays after the add.
    ASSERT_NE(InstalledAs<HIOpSelectCellNodeByBoudary>(), nullptr);
    DragAround({At(4, 1), At(4, 3)});
    EXPECT_EQ(dialog_.PickedNodeCount(), right.size());
    Tick({{0, "0"}});
    dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kAddDisplacementId, 0);

    std::map<int, float> ux, uy;
    for (const auto* side : {&bottom, &left, &right})
        for (int id : *side) ux[id] = 0;
    for (const auto* side : {&bottom, &left})
        for (int id : *side) uy[id] = 0;
    EXPECT_EQ(*file_->GetSelectCellsUxDatas(), ux);
    EXPECT_EQ(*file_->GetSelectCellsUyDatas(), uy);
    dialog_.SendMessage(plat::ui::WM_COMMAND, plat::ui::IDOK, 0);
    const std::string dn = testsupport::ReadBytes(InputFolder() / "DN.txt");
    EXPECT_EQ(dn.substr(0, dn.find('\r')), std::to_string(ux.size() + uy.size())) << dn;
    EXPECT_EQ(Installed(), nullptr) << "OK ends the picking";
}

}  // namespace
}  // namespace operators_test
