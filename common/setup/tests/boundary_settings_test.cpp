// The boundary-condition dialog: edits of the data set's conditions through
// the pick setters and the buttons, the signs, and the export on OK.
#include <gtest/gtest.h>

#include <memory>

#include "boundary_fixture.h"
#include "frame/boundary_setting_command.h"
#include "frame/command_manager.h"
#include "frame/ui_manager.h"
#include "setup/dlg_material_filter.h"
#include "setup/dlg_select_cell_node.h"
#include "mesh/element.h"
#include "platform/ui/headless_driver.h"

namespace setup_test {
namespace {

using Values = std::map<int, float>;

// Each test picks nodes, faces or edges, fills the boxes and presses a button, then compares the
// conditions stored in the current data set. An add or delete changes the data set at once, and OK
// and Cancel play no part in that. A pick lasts until it is used, cancelled or made stale by a
// change of data set, and a refused value leaves it standing. The last test goes through the UI
// manager, which owns a boundary dialog of its own.
class BoundarySettings : public BoundaryFixture {
protected:
    // A 2 x 1 x 1 brick of hexahedra, drawn.
    void Brick() {
        AddBrick(2, 1, 1);
        file_->SetModeTypeByCellNum(false);
        Draw();
        Open();
    }
    // Two unit quadrilaterals side by side, drawn.
    void Plate() {
        AddPlate(2);
        Draw();
        Open();
    }
    // The map is copied, so the result is a snapshot by node id that later edits don't touch.
    Values Ux() const { return *file_->GetSelectCellsUxDatas(); }
    Values Uy() const { return *file_->GetSelectCellsUyDatas(); }
    Values Uz() const { return *file_->GetSelectCellsUzDatas(); }
    std::vector<std::string> Messages() const { return MessageBoxTexts(); }
};

TEST_F(BoundarySettings, DisplacementEditsChangeOnlyTheTickedDirections) {
    Brick();
    // UX 2 on nodes 1, 2 and UZ 0.5 on node 1 to start from.
    PickNodes({1, 2});
    Tick({{0, "2"}});
    Click(CDlgBoundarySettings::kAddDisplacementId);
    PickNodes({1});
    Tick({{2, "0.5"}});
    Click(CDlgBoundarySettings::kAddDisplacementId);
    // The cases below build on this state, so the test stops here if it is wrong.
    ASSERT_EQ(Ux(), (Values{{1, 2}, {2, 2}}));

    struct Case {
        const char* name;
        std::initializer_list<int> nodes;
        std::initializer_list<std::pair<int, const char*>> ticks;
        int button;
        Values ux, uy, uz;
    };
    // The cases run in order on one data set, each starting from what the one before left: the 5
    // set on node 1 by the first is what the last one deletes. All three maps are compared each
    // time, so a change in an unticked direction would show. In the last case UZ of node 1 stays
    // at 0.5.
    const Case cases[] = {
        {"a new value replaces the old", {1}, {{0, "5"}}, CDlgBoundarySettings::kAddDisplacementId,
         {{1, 5}, {2, 2}}, {}, {{1, 0.5f}}},
        {"no box ticked changes nothing", {2}, {}, CDlgBoundarySettings::kAddDisplacementId,
         {{1, 5}, {2, 2}}, {}, {{1, 0.5f}}},
        {"an exponent reads", {3}, {{1, "-1.5e-3"}}, CDlgBoundarySettings::kAddDisplacementId,
         {{1, 5}, {2, 2}}, {{3, -0.0015f}}, {{1, 0.5f}}},
        {"delete only in ticked directions", {1}, {{0, ""}}, CDlgBoundarySettings::kDeleteDisplacementId,
         {{2, 2}}, {{3, -0.0015f}}, {{1, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickNodes(c.nodes);
        Tick(c.ticks);
        // The button comes last, as it works on the pick and the boxes as they stand at that
        // moment.
        Click(c.button);
        EXPECT_EQ(Ux(), c.ux);
        EXPECT_EQ(Uy(), c.uy);
        EXPECT_EQ(Uz(), c.uz);
        // Every add or delete drops the pick and empties the boxes.
        EXPECT_EQ(dialog_.PickedNodeCount(), 0u);
        // A box left ticked would carry its direction into the next case and change a map that
        // should stay as it is.
        for (int id : CDlgBoundarySettings::kDirectionIds) EXPECT_EQ(dialog_.IsDlgButtonChecked(id), 0);
        for (int id : CDlgBoundarySettings::kValueIds) EXPECT_EQ(dialog_.GetDlgItemText(id), "0");
    }
    // The delete case has an empty value text and still gives no message, so a delete doesn't read
    // the values.
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(file_->IsShowDisplacementBoundary());
}

TEST_F(BoundarySettings, AValueThatIsNoNumberStopsTheAddWithAMessage) {
    Brick();
    PickNodes({1});
    // Text after a number, or one the C library reads besides, is no number.
    for (const char* typed : {"-1.5e-3 m", "0x10"}) {
        // UX holds a good value on purpose. It shows below that one bad text holds back the whole
        // add, not just its own direction.
        Tick({{0, "1"}, {1, typed}});
        Click(CDlgBoundarySettings::kAddDisplacementId);
    }
    Tick({{0, "1"}, {1, "abc"}});
    Click(CDlgBoundarySettings::kAddDisplacementId);
    // All ticked values have to be read before the first is stored. Otherwise UX would already
    // hold 1 here.
    EXPECT_TRUE(Ux().empty());
    EXPECT_TRUE(Uy().empty());
    // Three refused adds give one message each.
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_EQ(Messages()[0], plat::ui::NumberEntryMessage());
    // The pick and the boxes stay, so the value can be mended.
    EXPECT_EQ(dialog_.PickedNodeCount(), 1u);
    dialog_.SetDlgItemText(CDlgBoundarySettings::kValueIds[1], "0");
    // Only UY was typed again. UX is still ticked with its 1, so both directions are stored now.
    Click(CDlgBoundarySettings::kAddDisplacementId);
    EXPECT_EQ(Ux(), (Values{{1, 1}}));
    // A displacement of 0 is a condition and gets an entry, unlike a node that was never set.
    EXPECT_EQ(Uy(), (Values{{1, 0}}));
}

TEST_F(BoundarySettings, FaceLoadsAreReplacedAndAnEmptiedElementKeepsItsEntry) {
    Brick();
    CElement* first = elements_->GetElementById(1);
    PickFaces(first, {1, 2});
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);
    PickFaces(first, {2});
    ChooseLabel(2);
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);
    ASSERT_EQ(file_->GetFacesData()->count(first), 1u);
    // Face 2 takes the third label in place of its first one, while face 1, not picked the second
    // time, keeps 111.
    EXPECT_EQ(*file_->GetFacesData()->at(first), (std::map<int, std::string>{{1, "111"}, {2, "333"}}));
    // The label goes back to the first after every add.
    EXPECT_EQ(dialog_.GetDlgItemAs<plat::ui::ComboBox>(CDlgBoundarySettings::kLabelId)->GetCurSel(), 0);

    // A picked element without loads is passed over.
    CElement* second = elements_->GetElementById(2);
    std::vector<int> both{1, 2};
    // The second element comes with a null face list as well as no loads, and the delete has to
    // cope with both.
    dialog_.SetSelectFaceData({{first, &both}, {second, nullptr}});
    Click(CDlgBoundarySettings::kDeleteSurfaceLoadId);
    ASSERT_EQ(file_->GetFacesData()->count(first), 1u);
    // Both faces are gone but the element still has its entry, so code that walks this map must
    // expect elements with no faces.
    EXPECT_TRUE(file_->GetFacesData()->at(first)->empty());
    // Passing over an element must not create an empty entry for it.
    EXPECT_EQ(file_->GetFacesData()->count(second), 0u);
    EXPECT_TRUE(file_->IsShowSurfaceCondition());
}

TEST_F(BoundarySettings, A2DEdgeAddedAgainMovesToTheEndWithItsNewLabelAndCanBeDeleted) {
    Plate();
    PickEdge(1, 2, 1);
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);
    PickEdge(2, 3, 2);
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);
    PickEdge(1, 2, 1);
    ChooseLabel(1);
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);
    // Start node, end node, element and label of an edge share one index in four separate lists,
    // so they must be changed together. Edge 1-2 went in first at index 0. Adding it again removes
    // it there and appends it, which leaves edge 2-3 first and gives starts 2, 1 and labels 111,
    // 222.
    EXPECT_EQ(*file_->Get2DStartCellFaceDatas(), (std::vector<CCell*>{cells_->GetCellById(2), cells_->GetCellById(1)}));
    EXPECT_EQ(*file_->Get2DElementFaceDatas(),
              (std::vector<CElement*>{elements_->GetElementById(2), elements_->GetElementById(1)}));
    EXPECT_EQ(*file_->Get2DFacesDataValues(), (std::vector<std::string>{"111", "222"}));
    // The old sign of the moved edge is gone, so two lines are drawn, not three.
    EXPECT_EQ(CountIn("SurfaceCondition", "lines"), 2);

    PickEdge(2, 3, 2);
    Click(CDlgBoundarySettings::kDeleteSurfaceLoadId);
    // Index 0 was removed from all the lists. The node 2 left here is the end of edge 1-2,
    // matching the label 222 left beside it.
    EXPECT_EQ(*file_->Get2DEndCellFaceDatas(), (std::vector<CCell*>{cells_->GetCellById(2)}));
    EXPECT_EQ(*file_->Get2DFacesDataValues(), (std::vector<std::string>{"222"}));
    EXPECT_EQ(CountIn("SurfaceCondition", "lines"), 1);
    // In 2D the UZ direction is edited like the others.
    PickNodes({4});
    Tick({{2, "3"}});
    Click(CDlgBoundarySettings::kAddDisplacementId);
    EXPECT_EQ(Uz(), (Values{{4, 3}}));
}

TEST_F(BoundarySettings, PairedBoxesAndCancel) {
    Brick();
    EXPECT_EQ(dialog_.GetSelectMode(), 1);
    EXPECT_EQ(dialog_.IsDlgButtonChecked(CDlgBoundarySettings::kBoundaryNodesId), 1);
    // Clicking the box that is on switches to the other choice all the same.
    Click(CDlgBoundarySettings::kAllNodesId);
    EXPECT_EQ(dialog_.GetSelectMode(), 2);
    // The same box is clicked twice and the mode goes to 2 and back to 1, so a click swaps the
    // pair and doesn't look at which box was hit.
    Click(CDlgBoundarySettings::kAllNodesId);
    EXPECT_EQ(dialog_.GetSelectMode(), 1);
    EXPECT_EQ(dialog_.IsDlgButtonChecked(CDlgBoundarySettings::kAllNodesId), 0);

    Click(CDlgBoundarySettings::kRemoveSelectId);
    EXPECT_EQ(dialog_.GetSelectFunction(), 2);
    EXPECT_EQ(dialog_.IsDlgButtonChecked(CDlgBoundarySettings::kAddSelectId), 0);
    // The setter has to move both boxes along with the value, as a click does.
    dialog_.SetSelectFunction(1);
    EXPECT_EQ(dialog_.IsDlgButtonChecked(CDlgBoundarySettings::kAddSelectId), 1);
    EXPECT_EQ(dialog_.IsDlgButtonChecked(CDlgBoundarySettings::kRemoveSelectId), 0);

    PickNodes({1});
    Tick({{0, "1"}});
    Click(CDlgBoundarySettings::kAddDisplacementId);
    PickNodes({2});
    Tick({{0, "7"}});
    // Node 2 has been picked and a 7 typed, but nothing added. Cancel drops just that.
    Click(plat::ui::IDCANCEL);
    EXPECT_FALSE(dialog_.IsWindowVisible());
    EXPECT_EQ(dialog_.PickedNodeCount(), 0u);
    EXPECT_EQ(dialog_.GetDlgItemText(CDlgBoundarySettings::kValueIds[0]), "0");
    // The value added to node 1 before stays, as Cancel doesn't undo earlier adds.
    EXPECT_EQ(Ux(), (Values{{1, 1}}));
}

TEST_F(BoundarySettings, APickOfADataSetThatIsNoLongerCurrentIsDropped) {
    Brick();
    CFileObject* other = document_.AppendFileObjToList(document_.BuildFile("other.3dtirn"));
    other->SetModeTypeByCellNum(false);
    other->GetCellTable()->SetCellSize(4);
    // The other data set gets a node with id 1 as well. Without it the test would prove little,
    // since a pick wrongly carried over by id would find no node to land on.
    ASSERT_EQ(other->GetCellTable()->BuildCell(1, 0, 0, 0), 1);

    // Another data set made current between the pick and the add.
    PickNodes({1, 2});
    Tick({{0, "1"}});
    // The switch falls between pick and add, so the picked nodes belong to a data set that is no
    // longer the current one.
    document_.SetCurrentFile(other->GetFileID());
    Click(CDlgBoundarySettings::kAddDisplacementId);
    EXPECT_TRUE(other->GetSelectCellsUxDatas()->empty());
    // The stale pick is dropped, not held back until its data set becomes current again.
    EXPECT_EQ(dialog_.PickedNodeCount(), 0u);

    // The picked data set closed: its nodes and elements are gone.
    document_.SetCurrentFile(file_->GetFileID());
    PickNodes({1});
    PickFaces(elements_->GetElementById(1), {1});
    // Nodes and an element are still picked at this point. From here on the dialog must not follow
    // its pointers to them.
    document_.RemoveFile(file_);
    // The fixture's own pointer is moved to the data set that remains, as the old one points to a
    // removed object.
    file_ = other;
    Tick({{0, "1"}});
    Click(CDlgBoundarySettings::kAddDisplacementId);
    // The displacement and the surface load have separate picks, so each button is tried.
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);
    EXPECT_TRUE(other->GetSelectCellsUxDatas()->empty());
    EXPECT_TRUE(other->GetFacesData()->empty());
}

TEST_F(BoundarySettings, TheManagerMakesEachPickingDialogOnceAndShowsItAgain) {
    CTqUIManager& manager = *app_.getUIManager();
    // No data set has the id 99, which leaves the document without a current one.
    document_.SetCurrentFile(99);
    document_.getCmdManager()->SendRunCommand(CBoundarySettingCommand::kType, 0, 0);
    EXPECT_EQ(manager.GetBoundarySettingsDlg(), nullptr) << "the command needs a current data set";

    document_.SetCurrentFile(file_->GetFileID());
    document_.getCmdManager()->SendRunCommand(CBoundarySettingCommand::kType, 0, 0);
    CDlgBoundarySettings* boundary = manager.GetBoundarySettingsDlg();
    ASSERT_NE(boundary, nullptr);
    EXPECT_TRUE(boundary->IsWindowVisible());
    // Cancel only hides the dialog. The manager keeps it, which is why the next call can show it
    // again.
    boundary->SendMessage(plat::ui::WM_COMMAND, plat::ui::IDCANCEL, 0);
    EXPECT_FALSE(boundary->IsWindowVisible());
    manager.ShowBoundarySettingsDlg();
    // The same object comes back, so pointers to the dialog stay good across a cancel and a second
    // showing.
    EXPECT_EQ(manager.GetBoundarySettingsDlg(), boundary);
    EXPECT_TRUE(boundary->IsWindowVisible());

    manager.ShowSelectCellDlg();
    manager.ShowMaterialFilterDlg();
    ASSERT_NE(manager.GetSelectCellDlg(), nullptr);
    ASSERT_NE(manager.GetMaterialFilterDlg(), nullptr);
    EXPECT_TRUE(manager.GetSelectCellDlg()->IsWindowVisible());
    EXPECT_TRUE(manager.GetMaterialFilterDlg()->IsWindowVisible());
    manager.ClearUI();
    // After ClearUI the manager no longer knows the dialog, so a pointer fetched earlier must not
    // be used any more.
    EXPECT_EQ(manager.GetBoundarySettingsDlg(), nullptr);
}

}  // namespace
}  // namespace setup_test
