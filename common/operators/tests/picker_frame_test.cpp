// What every mesh picker shares: the rectangle from press to release, the
// node test in window coordinates, the markers, the right and middle
// buttons of the boundary pickers, and picks forgotten with their data set.
#include <gtest/gtest.h>

#include "mesh/element.h"
#include "operators/select_cell_node.h"
#include "operators/select_cell_node_by_boudary.h"
#include "operators/select_cell_node_by_boudary_face.h"
#include "picker_fixture.h"
#include "platform/ui/cursor.h"

namespace operators_test {
namespace {

// The ids keep the order in which the picker holds its nodes, so comparing with a literal list
// checks that order as well as the members.
std::vector<int> Ids(const std::vector<CCell*>& nodes) {
    std::vector<int> ids;
    for (const CCell* node : nodes) ids.push_back(node->GetCellId());
    return ids;
}

class NodeSelectionPicker : public PickerView {
protected:
    // The node-selection dialog opened and its "开始选择" pressed.
    HIOpSelectCellNode* Start() {
        // The guard lives until Start returns, so it spans both the creation of the dialog and the
        // button press.
        const CTqResourceGuard resources;
        EXPECT_TRUE(nodeDialog_.Create(CDlgSelectCellNode::IDD));
        nodeDialog_.ShowWindow(plat::ui::SW_SHOW);
        // SendMessage returns only after the dialog has handled the command, so the operator can
        // be read back on the next line. InstalledAs gives null when another kind of operator, or
        // none, is installed.
        nodeDialog_.SendMessage(plat::ui::WM_COMMAND, CDlgSelectCellNode::kStartId, 0);
        return InstalledAs<HIOpSelectCellNode>();
    }
    CDlgSelectCellNode nodeDialog_;
};

TEST_F(NodeSelectionPicker, EachRectangleReplacesThePickWhicheverWayItIsDragged) {
    AddPlate(3);  // bottom nodes 1 to 4 at y = 0, top nodes 5 to 8 at y = 1
    Show(false);
    HIOpSelectCellNode* picker = Start();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetID(), 1000);
    EXPECT_TRUE(nodeDialog_.IsWindowVisible());

    // The band spans x from -0.2 to 1.2 and y from -0.2 to 0.2. Nodes 1 at (0, 0) and 2 at (1, 0)
    // fall inside, while node 3 at x = 2 and the top row at y = 1 stay out.
    const Pixel lowerLeft = PixelOf({-0.2f, -0.2f, 0}), upperRight = PixelOf({1.2f, 0.2f, 0});
    scene::HCamera before, after;
    view_.GetCamera(before);
    LeftDrag(lowerLeft, upperRight);
    view_.GetCamera(after);
    EXPECT_EQ(after.position, before.position);  // the drag draws a band, it does not turn the view
    EXPECT_EQ(after.target, before.target);
    EXPECT_EQ(Ids(picker->GetSelectedNodes()), (std::vector<int>{1, 2}));
    EXPECT_EQ(MarkerCount(*picker, "markers"), 2);
    EXPECT_NE(nodeDialog_.GetDlgItemText(CDlgSelectCellNode::kInfoId).find("节点：2 selected"), std::string::npos);

    // The same band from the opposite corner. Still exactly two ids shows that the new pick
    // replaces the old one; appending would give four entries.
    LeftDrag(upperRight, lowerLeft);
    EXPECT_EQ(Ids(picker->GetSelectedNodes()), (std::vector<int>{1, 2}));

    // A click is a rectangle of no size: nothing is picked, nothing marked or listed.
    LeftClick(PixelOf({1.5f, 0.5f, 0}));
    EXPECT_TRUE(picker->GetSelectedNodes().empty());
    EXPECT_EQ(MarkerCount(*picker, "markers"), 0);
    EXPECT_EQ(nodeDialog_.GetDlgItemText(CDlgSelectCellNode::kInfoId), "");
}

TEST_F(NodeSelectionPicker, ANodeOnTheRectanglesBorderIsInside) {
    AddPlate(1);
    Show(false);
    HIOpSelectCellNode* picker = Start();
    // The rectangles below reuse these exact window coordinates as an edge, because the border
    // test has to hold at equality.
    const scene::Point at = InWindow({1, 1, 0});
    const CCell* node = cells_->GetCellById(4);  // (1, 1)
    // Here the node is the corner with the smallest x and y, in the next check the one with the
    // largest, so between them all four edges prove inclusive.
    EXPECT_TRUE(picker->cellIsInSelectRect(node, at.x, at.y, at.x + 0.1f, at.y + 0.1f));
    EXPECT_TRUE(picker->cellIsInSelectRect(node, at.x - 0.1f, at.y - 0.1f, at.x, at.y));
    // Moving the left edge by 1e-4 past the node already excludes it, so any tolerance must stay
    // below that. A null node is refused even by a rectangle larger than the whole window.
    EXPECT_FALSE(picker->cellIsInSelectRect(node, at.x + 1e-4f, at.y, at.x + 0.1f, at.y + 0.1f));
    EXPECT_FALSE(picker->cellIsInSelectRect(nullptr, -2, -2, 2, 2));
}

TEST_F(NodeSelectionPicker, AllNodesReachANodeBehindTheSurfaceBoundaryNodesDoNot) {
    AddBrick(2, 2, 2);  // node 14 at (1, 1, 1) lies inside the body
    Show(true);
    HIOpSelectCellNode* picker = Start();
    // The iso view puts the corners (0, 0, 0) and (2, 2, 2) and the middle on one spot.
    DragAround({{1, 1, 1}});
    // The rectangle reaches 4 pixels to each side of one spot where three nodes project. Of the 27
    // nodes only the two opposite corners are found, as 14 is not on the surface.
    EXPECT_EQ(Ids(picker->GetSelectedNodes()), (std::vector<int>{1, 27}));
    // The mode is switched on the running picker, without pressing start again, and counts from
    // the next rectangle on.
    nodeDialog_.SendMessage(plat::ui::WM_COMMAND, CDlgSelectCellNode::kAllNodesId, 0);
    DragAround({{1, 1, 1}});
    EXPECT_EQ(Ids(picker->GetSelectedNodes()), (std::vector<int>{1, 14, 27}));
}

class BoundaryPickerButtons : public PickerView {
protected:
    // The button belongs to the boundary dialog that Show opens, so Show has to run first. The
    // result is null if a different operator ends up installed.
    HIOpSelectCellNodeByBoudary* StartNodePicking() {
        dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kSelectNodesId, 0);
        return InstalledAs<HIOpSelectCellNodeByBoudary>();
    }
};

TEST_F(BoundaryPickerButtons, SelectCellInstallsThePickerAndKeepsTheDialogOpen) {
    AddPlate(2);
    Show(false);
    HIOpSelectCellNodeByBoudary* picker = StartNodePicking();
    ASSERT_NE(picker, nullptr);
    EXPECT_STREQ(picker->GetName(), "HIOpSelectCellNodeByBoudary");
    EXPECT_EQ(picker->GetID(), 1000);
    EXPECT_TRUE(dialog_.IsWindowVisible());
    EXPECT_EQ(Cursor(), Standard(plat::ui::IDC_UPARROW));
    // Pressing it again goes on with the same picker and its picks.
    DragAround({{0, 0, 0}, {2, 1, 0}});
    const std::size_t picked = picker->GetSelectedNodes().size();
    EXPECT_GT(picked, 0u);
    // The same pointer alone would prove little, since a new picker could be given the freed
    // address; the unchanged number of picks settles it.
    EXPECT_EQ(StartNodePicking(), picker);
    EXPECT_EQ(picker->GetSelectedNodes().size(), picked);
}

TEST_F(BoundaryPickerButtons, SelectFaceNeedsADataSetSelectCellDoesNot) {
    AddPlate(2);
    Show(false);
    // The data set goes only after Show has drawn it and opened the dialog, so the dialog has to
    // notice the loss when a button is pressed.
    document_.ClearFile();
    dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kSelectFacesId, 0);
    EXPECT_EQ(Installed(), nullptr);
    EXPECT_TRUE(dialog_.IsWindowVisible());
    HIOpSelectCellNodeByBoudary* picker = StartNodePicking();
    ASSERT_NE(picker, nullptr);
    LeftDrag({100, 100}, {700, 300});  // nothing to pick in
    EXPECT_TRUE(picker->GetSelectedNodes().empty());
}

TEST_F(BoundaryPickerButtons, RightClickTogglesTheFunctionARightDragDoesNot) {
    AddPlate(2);
    Show(false);
    HIOpSelectCellNodeByBoudary* picker = StartNodePicking();
    const Pixel middle{400, 200};

    // The pointer travels 50 by 20 pixels between press and release, which makes it a drag:
    // function 1, its cursor and its box all stay.
    Drag(scene::HE_RButtonDown, kR, middle, {450, 220});
    EXPECT_EQ(picker->GetSelectFunction(), 1);
    EXPECT_EQ(Cursor(), Standard(plat::ui::IDC_UPARROW));
    EXPECT_EQ(Checked(CDlgBoundarySettings::kAddSelectId), plat::ui::BST_CHECKED);

    Click(scene::HE_RButtonDown, kR, middle);
    // Function 1 goes with the add box and the up arrow, 2 with the remove box and the sizing
    // cursor. Picker, cursor and dialog must change together.
    EXPECT_EQ(picker->GetSelectFunction(), 2);
    EXPECT_EQ(Cursor(), Standard(plat::ui::IDC_SIZENS));
    EXPECT_EQ(Checked(CDlgBoundarySettings::kRemoveSelectId), plat::ui::BST_CHECKED);
    EXPECT_EQ(Checked(CDlgBoundarySettings::kAddSelectId), plat::ui::BST_UNCHECKED);

    // The dialog's own box hands the function to the picker; the cursor
    // follows at the next move.
    dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kAddSelectId, 0);
    EXPECT_EQ(picker->GetSelectFunction(), 1);
    Send(scene::HE_MouseMove, middle);
    EXPECT_EQ(Cursor(), Standard(plat::ui::IDC_UPARROW));
}

TEST_F(BoundaryPickerButtons, AMiddleClickBringsTheHiddenDialogBack) {
    AddPlate(2);
    Show(false);
    StartNodePicking();
    dialog_.ShowWindow(plat::ui::SW_HIDE);
    // A drag of 20 by 10 pixels leaves the dialog hidden; only a press and release on one spot
    // shows it.
    Drag(scene::HE_MButtonDown, kM, {400, 200}, {420, 210});
    EXPECT_FALSE(dialog_.IsWindowVisible());
    Click(scene::HE_MButtonDown, kM, {400, 200});
    EXPECT_TRUE(dialog_.IsWindowVisible());
    // Press and release are sent separately here because Click drops the value that the release
    // returns. A click with the dialog already open must not hide it.
    Send(scene::HE_MButtonDown, {400, 200}, kM);
    EXPECT_EQ(Send(scene::HE_MButtonUp, {400, 200}), 1);
    EXPECT_TRUE(dialog_.IsWindowVisible());
}

TEST_F(BoundaryPickerButtons, TheDialogsResetForgetsThePickersPicksAndMarks) {
    AddPlate(2);
    Show(false);
    HIOpSelectCellNodeByBoudary* picker = StartNodePicking();
    // With all nodes allowed the count is simply that of the plate: 3 columns by 2 rows, 6 nodes.
    dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kAllNodesId, 0);
    DragAround({{0, 0, 0}, {2, 1, 0}});
    ASSERT_EQ(picker->GetSelectedNodes().size(), 6u);
    ASSERT_EQ(dialog_.PickedNodeCount(), 6u);
    dialog_.SendMessage(plat::ui::WM_COMMAND, plat::ui::IDCANCEL, 0);
    EXPECT_TRUE(picker->GetSelectedNodes().empty());
    // Zero rather than -1 means that the marker segment still exists and has merely been emptied.
    EXPECT_EQ(MarkerCount(*picker, "markers"), 0);
    EXPECT_EQ(dialog_.PickedNodeCount(), 0u);
}

TEST_F(BoundaryPickerButtons, PicksOfAReplacedDataSetAreForgotten) {
    AddBrick(2, 1, 1);
    Show(true);
    dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kSelectFacesId, 0);
    auto* picker = InstalledAs<HIOpSelectCellNodeByBoudaryFace>();
    ASSERT_NE(picker, nullptr);
    // This is the middle of the z = 1 face of the first element, and the one-element brick built
    // later has a face at the same place.
    LeftClick(PixelOf({0.5f, 0.5f, 1}));
    ASSERT_EQ(picker->GetSelectedFaces().size(), 1u);

    // Another model in place of the first, the picker still installed.
    Renew();
    AddBrick(1, 1, 1);
    // These steps repeat the drawing part of Show but neither refit the view nor reopen the
    // dialog, so the installed picker carries on.
    file_->SetModeType(TIRN_MODE_3D);
    Draw();
    file_->ShowFile(1);
    LeftClick(PixelOf({0.5f, 0.5f, 1}));
    ASSERT_EQ(picker->GetSelectedFaces().size(), 1u);
    // The key must be the element of the new model. A pick left from the first model would point
    // to an element that is gone and would raise the count to 2.
    EXPECT_EQ(picker->GetSelectedFaces().begin()->first, elements_->GetElementById(1));
    EXPECT_EQ(MarkerCount(*picker, "polygons"), 1);
    EXPECT_EQ(dialog_.PickedFaceCount(), 1u);
}

}  // namespace
}  // namespace operators_test
