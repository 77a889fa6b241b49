// The node selection dialog's info text, the material change of picked
// elements and the material filter over the shown data sets.
#include <gtest/gtest.h>

#include "files/tests/drawing_fixture.h"
#include "frame/show_prop.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "frame/tq_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/user_input.h"
#include "setup/dlg_material_filter.h"
#include "setup/dlg_modify_material.h"
#include "setup/dlg_select_cell_node.h"
#include "setup/material.h"
#include "setup/material_table.h"

namespace setup_test {
namespace {

using namespace plat::ui;

// Base for the tests of dialogs that act on picked elements. It loads the dialog resources and
// fixes the language to Chinese, since the expected texts depend on it.
class PickedElements : public drawing_test::DrawingFixture {
protected:
    PickedElements() {
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        CSystemConfig::GetInstance()->SetLanguage("CHS");
    }
    template <class Dialog>
    void Make(Dialog& dialog) {
        // The guard stays in scope over Create, which builds the window from the resource with the
        // dialog's IDD. A failed ASSERT here leaves only Make, not the test that called it.
        const CTqResourceGuard resources;
        ASSERT_TRUE(dialog.Create(Dialog::IDD));
    }
    static void AddMaterials(CFileObject& file, std::initializer_list<int> ids) {
        for (int id : ids) file.GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(id));
    }
    static std::vector<std::string> Items(const ComboBox& combo) {
        std::vector<std::string> items;
        for (int i = 0; i < combo.GetCount(); ++i) items.push_back(combo.GetLBText(i));
        return items;
    }
    // Selecting by code sends no notification, as in Win32, so the message a user's choice would
    // cause is sent by hand, with the combo box's id and CBN_SELCHANGE packed into one parameter.
    // The number must be in the list, because a text that isn't found selects nothing.
    static void Choose(CDlgModifyMaterialBase& dialog, const std::string& number) {
        ComboBox& combo = dialog.GetCombo();
        combo.SetCurSel(combo.FindStringExact(-1, number));
        dialog.SendMessage(WM_COMMAND, MakeWParam(combo.GetDlgCtrlID(), CBN_SELCHANGE), 0);
    }
    std::vector<int> MaterialsOfElements() const {
        std::vector<int> ids;
        // The table can have empty slots, which are null here and are passed over.
        for (const CElement* element : elements_->GetElements())
            if (element) ids.push_back(element->GetMaterialId());
        return ids;
    }
};

TEST_F(PickedElements, NodeSelectionListsEveryPickedNode) {
    AddPlate(2);
    CDlgSelectCellNode dialog;
    Make(dialog);
    // The same dialog takes all three cases in turn, so each text must replace the one before. The
    // empty selection comes last and has to clear the line for node 5.
    const std::vector<std::pair<std::vector<int>, std::string>> cases = {
        {{1, 4, 6}, "节点：1 selected\r\n节点：4 selected\r\n节点：6 selected\r\n"},
        {{5}, "节点：5 selected\r\n"},
        {{}, ""},
    };
    for (const auto& [ids, text] : cases) {
        std::vector<CCell*> nodes;
        for (int id : ids) nodes.push_back(cells_->GetCellById(id));
        dialog.UpdateSelectInfo(nodes);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgSelectCellNode::kInfoId), text);
    }
    // The two choices exclude each other: all nodes is mode 2 and clears the boundary button,
    // boundary nodes is mode 1.
    dialog.SendMessage(WM_COMMAND, CDlgSelectCellNode::kAllNodesId, 0);
    EXPECT_EQ(dialog.GetSelectMode(), 2);
    EXPECT_EQ(dialog.IsDlgButtonChecked(CDlgSelectCellNode::kBoundaryNodesId), 0);
    dialog.SendMessage(WM_COMMAND, CDlgSelectCellNode::kBoundaryNodesId, 0);
    EXPECT_EQ(dialog.GetSelectMode(), 1);
}

TEST_F(PickedElements, AChoiceGivesThePickedElementsTheMaterialAndShowsMaterials) {
    AddPlate(3);
    AddMaterials(*file_, {3, 1, 7});
    Complete();
    // The display starts in another mode, so the switch to MATERIAL_MODE can be seen.
    document_.GetShowProp().SetShowMode(NODE_MODE);
    // Ids outside the table are passed over.
    CDlgModifySelectElementMaterial dialog({2, 3, 0, 99, 100000});
    Make(dialog);
    // The materials were added as 3, 1, 7, but the list shows them in rising order.
    EXPECT_EQ(Items(dialog.GetCombo()), (std::vector<std::string>{"1", "3", "7"}));
    Choose(dialog, "7");
    // Element 1 wasn't picked and keeps material 1; elements 2 and 3 take the 7.
    EXPECT_EQ(MaterialsOfElements(), (std::vector<int>{1, 7, 7}));
    EXPECT_EQ(document_.GetShowProp().m_showMode, MATERIAL_MODE);
    // The picked elements stay with the dialog, so a second choice changes the same two again.
    Choose(dialog, "3");
    EXPECT_EQ(MaterialsOfElements(), (std::vector<int>{1, 3, 3}));

    // Without elements the choice does nothing; the plane's dialog still switches the display.
    document_.GetShowProp().SetShowMode(NODE_MODE);
    CDlgModifySelectElementMaterial none({});
    Make(none);
    Choose(none, "1");
    EXPECT_EQ(document_.GetShowProp().m_showMode, NODE_MODE);
    CDlgModifyMatrial plane;
    Make(plane);
    plane.ShowDlg(SW_SHOW);
    Choose(plane, "1");
    EXPECT_EQ(document_.GetShowProp().m_showMode, MATERIAL_MODE);
    // This dialog can be given its elements after it is made. Element 1 now takes 7 while 2 and 3
    // keep the 3 from the first dialog.
    plane.SetSelectElements({1});
    Choose(plane, "7");
    EXPECT_EQ(MaterialsOfElements(), (std::vector<int>{7, 3, 3}));
}

// A choice applies at once; OK, Escape and the close box end the dialog and
// keep it.
TEST_F(PickedElements, EveryMaterialDialogEndsByOKEscapeAndItsCloseBoxKeepingTheChoice) {
    AddPlate(3);
    AddMaterials(*file_, {3, 1, 7});
    Complete();
    enum class End { OK, Escape, CloseBox };
    for (End end : {End::OK, End::Escape, End::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(end));
        CDlgModifySelectElementMaterial dialog({2, 3});
        Make(dialog);
        // The window is shown first, so that finding it hidden at the end means something.
        dialog.ShowWindow(SW_SHOW);
        Choose(dialog, "7");
        switch (end) {
            case End::OK:
                ASSERT_NE(dialog.GetDlgItem(IDOK), nullptr);
                dialog.GetDlgItemAs<Button>(IDOK)->UserClick();
                break;
            case End::Escape:
                // A key press goes to the control with the focus. With the focus on the combo box,
                // Escape has to get from there to the dialog.
                dialog.GetCombo().SetFocus();
                plat::ui::user::KeyPress(VK_ESCAPE);
                break;
            case End::CloseBox:
                dialog.SendMessage(WM_CLOSE);
                break;
        }
        EXPECT_TRUE(dialog.IsEnded());
        EXPECT_FALSE(dialog.IsWindowVisible());
        EXPECT_EQ(MaterialsOfElements(), (std::vector<int>{1, 7, 7}));
        // Ending the dialog only hides this window, which was made by Create and not by DoModal,
        // so it is destroyed here before the next round.
        dialog.DestroyWindow();
    }
}

// Adds a second data set that shares one material with the first, so a change to that material
// must reach both.
class MaterialFilter : public PickedElements {
protected:
    // Two shown data sets: materials {1, 2} on a plate of two elements, {2, 3} on another.
    void TwoDataSets() {
        AddPlate(2);
        // Only element 2 is changed; element 1 keeps the 1 it has from AddPlate.
        elements_->GetElementById(2)->SetMaterialId(2);
        AddMaterials(*file_, {1, 2});
        Complete();
        second_ = document_.AppendFileObjToList(document_.BuildFile("second.3dtirn"));
        // Both tables get their number of slots before nodes and elements are put in by id.
        second_->GetCellTable()->SetCellSize(kSlots);
        second_->GetElementTable()->SetElementSize(kSlots);
        // Six nodes in two rows of three: ids 1 to 3 lie at y = 5 and ids 4 to 6 at y = 6, with x
        // from 0 to 2.
        for (int i = 0; i < 6; ++i) ASSERT_EQ(second_->GetCellTable()->BuildCell(i + 1, i % 3, i / 3 + 5, 0), 1);
        for (int e = 0; e < 2; ++e) {
            auto element = std::make_unique<CElement>(second_);
            element->SetElementID(e + 1);
            element->SetMaterialId(e + 2);
            // The corners run round the element: 1, 2, 5, 4 for the first and 2, 3, 6, 5 for the
            // second, which share the edge from 2 to 5.
            for (int node : {1 + e, 2 + e, 5 + e, 4 + e}) element->AppendCellID(node);
            // The table takes over the element in the next call, so a plain pointer is kept for
            // BuildTopo, which is called once the element is in the table.
            CElement* stored = element.get();
            second_->GetElementTable()->AddElement(std::move(element));
            stored->BuildTopo();
        }
        AddMaterials(*second_, {2, 3});
        second_->GetElementTable()->SignElementFace();
        document_.OpenFileCompleted(second_);
        file_->ShowFile(1);
        second_->ShowFile(1);
    }
    std::vector<std::pair<std::string, std::string>> Rows() {
        std::vector<std::pair<std::string, std::string>> rows;
        ListCtrl& list = dialog_.GetList();
        for (int row = 0; row < list.GetItemCount(); ++row) rows.emplace_back(list.GetItemText(row, 0), list.GetItemText(row, 1));
        return rows;
    }
    void Select(int row) { dialog_.GetList().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED); }
    // Sends the menu's command straight to the dialog, without opening the menu.
    void Menu(int command) { dialog_.SendMessage(WM_COMMAND, command, 0); }
    // Sums the visible faces over the elements of a data set, which tells whether the filter has
    // reached the drawing.
    static int Visible(const CFileObject& file) {
        int count = 0;
        for (const CElement* element : file.GetElementTable()->GetElements())
            if (element) count += element->GetVisibleFaceSize();
        return count;
    }

    CFileObject* second_ = nullptr;
    CDlgMaterialFilter dialog_;
};

TEST_F(MaterialFilter, HidingAMaterialHidesItInEveryShownDataSetOnApply) {
    TwoDataSets();
    Make(dialog_);
    dialog_.ShowAndRefresh();
    using Rows_ = std::vector<std::pair<std::string, std::string>>;
    // The rows are the union of both tables: material 2 is in both but is listed once.
    EXPECT_EQ(Rows(), (Rows_{{"1", "Yes"}, {"2", "Yes"}, {"3", "Yes"}}));
    const int shownFirst = Visible(*file_);
    const int shownSecond = Visible(*second_);

    // Row 1 is material 2, the one both data sets use.
    Select(1);
    Menu(CDlgMaterialFilter::kHideCommand);
    EXPECT_EQ(Rows()[1].second, "否");
    // The command changes the flag of the material in both tables at once, while the faces of the
    // elements wait for OK.
    EXPECT_FALSE(file_->GetMaterialTable()->FindMaterialById(2)->GetVisible());
    EXPECT_FALSE(second_->GetMaterialTable()->FindMaterialById(2)->GetVisible());
    EXPECT_EQ(Visible(*file_), shownFirst) << "nothing changes before Apply";

    dialog_.SendMessage(WM_COMMAND, IDOK, 0);
    // OK applies the filter and leaves the dialog open, so more changes can follow.
    EXPECT_TRUE(dialog_.IsWindowVisible());
    // Element 2 of the first set and element 1 of the second have material 2 and lose their faces.
    // Element 2 of the second set has material 3 and keeps some.
    EXPECT_EQ(elements_->GetElementById(2)->GetVisibleFaceSize(), 0);
    EXPECT_EQ(second_->GetElementTable()->GetElementById(1)->GetVisibleFaceSize(), 0);
    EXPECT_GT(second_->GetElementTable()->GetElementById(2)->GetVisibleFaceSize(), 0);

    // Row 1 is still selected, so this brings the same material back.
    Menu(CDlgMaterialFilter::kShowCommand);
    EXPECT_EQ(Rows()[1].second, "是");
    dialog_.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Visible(*file_), shownFirst);
    EXPECT_EQ(Visible(*second_), shownSecond);
    dialog_.ShowAndRefresh();
    // Refilling the list writes "Yes" again where the command had written the Chinese word.
    EXPECT_EQ(Rows()[1].second, "Yes");
}

TEST_F(MaterialFilter, EnglishCaptionsAndMenu) {
    TwoDataSets();
    // The language is set before the dialog is made, so that its captions are built in English.
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    Make(dialog_);
    dialog_.ShowAndRefresh();
    EXPECT_EQ(dialog_.GetWindowText(), "Material Filter");
    EXPECT_EQ(dialog_.GetDlgItemText(IDOK), "OK");
    EXPECT_EQ(dialog_.GetDlgItemText(IDCANCEL), "Cancel");
    // The headless driver records each popup menu, so its commands can be read after the click.
    user::RightClick(dialog_.GetList(), {20, 30});
    ASSERT_FALSE(driver_.PopupMenus().empty());
    EXPECT_EQ(driver_.PopupMenus().back().commands, (std::vector<int>{32785, 32786}));
}

}  // namespace
}  // namespace setup_test
