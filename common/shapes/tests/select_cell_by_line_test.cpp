// Elements by selection lines: the dialog the line-cell tool opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "frame/command_manager.h"
#include "frame/draw_commands.h"
#include "frame/system_config.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark_selection_line.h"
#include "markup/mark_collect.h"
#include "platform/ui/messages.h"
#include "setup/dlg_select_cell_by_line.h"
#include "setup/material.h"
#include "setup/material_table.h"
#include "shapes/dlg_draw_lines.h"
#include "shapes_fixture.h"

namespace {

using namespace shapes_test;
namespace ui = plat::ui;

// Tests a dialog that previews a material on the elements lying on the chosen side of the picked
// selection lines. A test draws its lines first with DrawLine, then calls Open, then picks entries
// with Choose or sends the dialog its command messages. The preview is written into the elements
// themselves, so Materials reads the result from the element table, and a copy taken before the
// first pick is what cancelling or clearing must bring back. Counting by material works because
// the plate's elements start with neither 2 nor 10, the two materials added here.
class SelectCellByLine : public Shapes {
protected:
    explicit SelectCellByLine(int side = 4) {
        std::string error;
        // EXPECT rather than ASSERT: a fatal gtest assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        // The expected texts below are Chinese, and the configuration is shared through
        // GetInstance, so the language is set here for every test of the fixture.
        CSystemConfig::GetInstance()->SetLanguage("CHS");
        Grid(side, side);
        for (int id : {2, 10}) file_->GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(id));
        Complete();
    }
    // A selection line drawn through its dialog; its label.
    std::string DrawLine(float x1, float y1, float x2, float y2) {
        // The returned label is what the tests look up in the line combo and compare with the
        // first column of the list.
        CDlgDrawSelectionLine* dialog = app_.getUIManager()->ShowDrawSelectionLineDlg();
        dialog->SetStartPoint({x1, y1, 0});
        dialog->SetEndPoint({x2, y2, 0});
        dialog->CreateFromInput();
        auto* line = dynamic_cast<CKqMarkSelectionLine*>(dialog->GetCreatedMark());
        dialog->SendMessage(ui::WM_COMMAND, CDlgDrawSelectionLine::kApplyId, 0);  // divides the elements
        return line != nullptr ? line->GetDisplayName() : std::string();
    }
    CDlgSelectCellByLine* Open() {
        // Goes through the command, as the tool does, so the operator and the message box are
        // exercised along with the dialog. The pointer says nothing about visibility: the dialog
        // exists even when it stays hidden.
        document_.getCmdManager()->SendRunCommand(CSelectCellByLine::kType, 0, 0);
        return app_.getUIManager()->GetSelectCellByLineDlg();
    }
    static void Choose(ui::Dialog& dialog, ui::ComboBox& combo, int comboId, const std::string& text) {
        // Setting the selection from code is not a user's pick, so the CBN_SELCHANGE notification
        // that makes the dialog react is sent by hand, with the combo's id in the low word.
        combo.SetCurSel(combo.FindStringExact(-1, text));
        dialog.SendMessage(ui::WM_COMMAND, ui::MakeWParam(comboId, ui::CBN_SELCHANGE), 0);
    }
    // Empty slots are skipped but the table's order is kept, so two results can be compared
    // element by element as long as the table itself does not change. An index here is not a table
    // position once a slot is empty.
    std::vector<int> Materials() const {
        std::vector<int> out;
        for (const CElement* e : file_->GetElementTable()->GetElements())
            if (e) out.push_back(e->GetMaterialId());
        return out;
    }
    static int Count(const std::vector<int>& materials, int material) {
        return static_cast<int>(std::count(materials.begin(), materials.end(), material));
    }
};

TEST_F(SelectCellByLine, WithoutSelectionLinesItSaysSoAndStaysHidden) {
    CDlgSelectCellByLine* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(view_.GetTqOperator()->GetName(), "HIOpSelectCellByLine");
    EXPECT_FALSE(dialog->IsWindowVisible());
    // Fatal on purpose: the next line indexes the first box.
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver_.MessageBoxes()[0].text, "还未绘制选择线");
}

TEST_F(SelectCellByLine, ChosenSidesPreviewTheMaterialAndCancelRestoresIt) {
    // Both lines run from -1 to 5, past the edges of the 4 x 4 plate, so they divide it
    // completely. They cross off-centre, which leaves sides of unequal size.
    const std::string across = DrawLine(-1, 1.5F, 5, 1.5F);
    const std::string down = DrawLine(1.5F, -1, 1.5F, 5);
    CDlgSelectCellByLine* dialog = Open();
    ASSERT_TRUE(dialog->IsWindowVisible());
    // As text "10" comes before "2", so the entry at index 0 is not the material the preview
    // starts with.
    EXPECT_EQ(dialog->GetMaterialCombo().GetLBText(0), "10") << "sorted as text";
    const std::vector<int> before = Materials();

    Choose(*dialog, dialog->GetLineCombo(), CDlgSelectCellByLine::kLineCombo, across);
    Choose(*dialog, dialog->GetLineCombo(), CDlgSelectCellByLine::kLineCombo, across);
    EXPECT_EQ(dialog->GetLineList().GetItemCount(), 1) << "a line is chosen once";
    const std::vector<int> oneLine = Materials();
    const int onOneSide = Count(oneLine, 2);
    EXPECT_GT(onOneSide, 0) << "the first material, 2, until another is picked";
    EXPECT_EQ(dialog->GetDlgItemText(CDlgSelectCellByLine::kCountLabel),
              "已选择单元总数:" + std::to_string(onOneSide));

    Choose(*dialog, dialog->GetLineCombo(), CDlgSelectCellByLine::kLineCombo, down);
    // A second line narrows the choice to an intersection; a union would make this count larger,
    // not smaller.
    const int onBoth = Count(Materials(), 2);
    EXPECT_GT(onBoth, 0);
    EXPECT_LT(onBoth, onOneSide) << "the elements on the chosen side of both";

    Choose(*dialog, dialog->GetMaterialCombo(), CDlgSelectCellByLine::kMaterialCombo, "10");
    // Picking a material repaints the current choice without the lines being picked again, so the
    // same number of elements must now read 10 and none may be left at 2.
    EXPECT_EQ(Count(Materials(), 10), onBoth);
    EXPECT_EQ(Count(Materials(), 2), 0) << "the others got their own material back";

    // Reversing the first line moves the preview to its other side.
    dialog->GetLineList().SetItemState(0, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    // Reverse acts on the row selected just before, here row 0, the line across. Column 1 of that
    // row shows the direction and must change with it.
    dialog->SendMessage(ui::WM_COMMAND, CDlgSelectCellByLine::kReverseCommand, 0);
    EXPECT_EQ(dialog->GetLineList().GetItemText(0, 1), "向下");
    const int reversed = Count(Materials(), 10);
    EXPECT_GT(reversed, 0);
    EXPECT_NE(Materials(), oneLine);

    dialog->SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    EXPECT_FALSE(dialog->IsWindowVisible());
    // Comparing the whole vectors, not counts, also catches a material given back to the wrong
    // element.
    EXPECT_EQ(Materials(), before) << "cancel gives every element its material back";
}

TEST_F(SelectCellByLine, OkKeepsTheMaterialsAndADeletedLineIsDropped) {
    const std::string across = DrawLine(-1, 1.5F, 5, 1.5F);
    CDlgSelectCellByLine* dialog = Open();
    Choose(*dialog, dialog->GetLineCombo(), CDlgSelectCellByLine::kLineCombo, across);
    const std::vector<int> chosen = Materials();
    dialog->SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    EXPECT_EQ(Materials(), chosen);

    // After OK the saved materials are the new starting point: elements on the chosen side now own
    // 2, and that is what this second session has to restore.
    dialog = Open();
    Choose(*dialog, dialog->GetLineCombo(), CDlgSelectCellByLine::kLineCombo, across);
    // The document deletes the chosen line while the dialog is open.
    CKqMarkObject* line = document_.GetMarkCol()->GetMarkuObjList().front();
    ASSERT_EQ(document_.DeleteMarkObjToCol(line), 1);
    // The material pick is the event that follows the deletion, and the list is checked after it.
    // If the deleted line still counted, its elements would turn to 10 here.
    Choose(*dialog, dialog->GetMaterialCombo(), CDlgSelectCellByLine::kMaterialCombo, "10");
    EXPECT_EQ(dialog->GetLineList().GetItemCount(), 0);
    EXPECT_EQ(Materials(), chosen) << "nothing chosen any more: every element keeps its saved material";
}

// The list's menu: Delete drops the selected line only, Clear all of them;
// the elements no line chooses any more get their own material back.
TEST_F(SelectCellByLine, DeleteAndClearDropChosenLines) {
    const std::string across = DrawLine(-1, 1.5F, 5, 1.5F);
    const std::string down = DrawLine(1.5F, -1, 1.5F, 5);
    CDlgSelectCellByLine* dialog = Open();
    const std::vector<int> before = Materials();
    Choose(*dialog, dialog->GetLineCombo(), CDlgSelectCellByLine::kLineCombo, across);
    const int acrossAlone = Count(Materials(), 2);
    Choose(*dialog, dialog->GetLineCombo(), CDlgSelectCellByLine::kLineCombo, down);
    const int onBoth = Count(Materials(), 2);
    // Guards the later check: if both lines chose as many elements as the first alone, deleting
    // the second would change nothing and prove nothing.
    ASSERT_LT(onBoth, acrossAlone);

    // Rows follow the order of picking, so row 1 is the line down. Deleting it must widen the
    // choice from onBoth back to acrossAlone.
    dialog->GetLineList().SetItemState(1, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    dialog->SendMessage(ui::WM_COMMAND, CDlgSelectCellByLine::kDeleteCommand, 0);
    ASSERT_EQ(dialog->GetLineList().GetItemCount(), 1);
    EXPECT_EQ(dialog->GetLineList().GetItemText(0, 0), across);
    EXPECT_EQ(Count(Materials(), 2), acrossAlone);

    // No row is selected for this command, unlike Delete, because it empties the whole list.
    dialog->SendMessage(ui::WM_COMMAND, CDlgSelectCellByLine::kClearCommand, 0);
    EXPECT_EQ(dialog->GetLineList().GetItemCount(), 0);
    EXPECT_EQ(Materials(), before);
    EXPECT_EQ(dialog->GetDlgItemText(CDlgSelectCellByLine::kCountLabel), "已选择单元总数:0");
}

TEST_F(SelectCellByLine, TheCountSpeaksEnglishInTheEnglishInterface) {
    const std::string across = DrawLine(-1, 1.5F, 5, 1.5F);
    // Set before Open, since the label is checked as soon as the dialog is up, before any pick.
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    CDlgSelectCellByLine* dialog = Open();
    EXPECT_EQ(dialog->GetDlgItemText(CDlgSelectCellByLine::kCountLabel), "Selected Elements: 0");
    Choose(*dialog, dialog->GetLineCombo(), CDlgSelectCellByLine::kLineCombo, across);
    EXPECT_EQ(dialog->GetDlgItemText(CDlgSelectCellByLine::kCountLabel),
              "Selected Elements: " + std::to_string(Count(Materials(), 2)));
    // The configuration outlives this test, so the language is put back for whatever runs next in
    // the process.
    CSystemConfig::GetInstance()->SetLanguage("CHS");
}

// Two lines across a plate of 360 000 elements choose a quarter of them: the
// choice is applied at once, not with a look-up in the whole selection for
// every element of the model.
class LargeSelectCellByLine : public SelectCellByLine {
protected:
    LargeSelectCellByLine() : SelectCellByLine(600) {}
};

TEST_F(LargeSelectCellByLine, ALargeSelectionIsAppliedAtOnce) {
    const std::string across = DrawLine(-1, 300.5F, 601, 300.5F);
    const std::string down = DrawLine(300.5F, -1, 300.5F, 601);
    CDlgSelectCellByLine* dialog = Open();
    // The clock starts after the lines have divided the elements and the dialog is open, so just
    // the two picks are timed.
    const auto started = std::chrono::steady_clock::now();
    Choose(*dialog, dialog->GetLineCombo(), CDlgSelectCellByLine::kLineCombo, across);
    Choose(*dialog, dialog->GetLineCombo(), CDlgSelectCellByLine::kLineCombo, down);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    // A tenth of a second here, some seconds in the sanitizer build; a look-up
    // in the selection for every element took half a minute.
    EXPECT_LT(took.count(), 10.0) << "seconds to choose two lines";

    // Exactly the elements on the chosen sides of both lines.
    std::vector<std::vector<int>> sides;
    for (CKqMarkObject* mark : document_.GetMarkCol()->GetMarkuObjList())
        if (auto* line = dynamic_cast<CKqMarkSelectionLine*>(mark)) sides.push_back(line->GetCells());
    ASSERT_EQ(sides.size(), 2u);
    std::vector<int> both;
    // set_intersection needs both inputs in ascending order, and the test relies on GetCells for
    // that. Neither line is reversed, so the side the dialog takes by default must be the one
    // GetCells lists.
    std::set_intersection(sides[0].begin(), sides[0].end(), sides[1].begin(), sides[1].end(), std::back_inserter(both));
    std::vector<int> chosen;  // by position in the table, as the sides count
    const auto elements = file_->GetElementTable()->GetElements();
    // Empty slots are counted in the position here, which is why Materials cannot be used.
    for (std::size_t position = 0; position < elements.size(); ++position)
        if (elements[position] != nullptr && elements[position]->GetMaterialId() == 2)
            chosen.push_back(static_cast<int>(position));
    // A quarter of 600 x 600 is 90 000; the bound sits a little lower and keeps two empty lists
    // from passing as equal.
    EXPECT_GT(both.size(), 85000u);
    EXPECT_EQ(chosen, both);
}

}  // namespace
