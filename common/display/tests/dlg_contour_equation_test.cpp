/*
 * Checks that a formula entered in the dialog becomes a variable of the document and that the
 * list's context menu removes it again. The fixture builds a small plate with two node variables,
 * S1 and S3, before it creates the dialog, so that both can be picked. A formula is typed into
 * edit 2052, or put together there from the two boxes, and button 3 adds it. The tests then
 * compare the dialog's list with the contour data behind it.
 */
#include "display/dlg_contour_equation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "display/contour_data.h"
#include "display/tests/contour_line_fixture.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_resource_guard.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"

namespace display_test {
namespace {

namespace ui = plat::ui;

class FormulaDialogTest : public DisplayFixture {
protected:
    FormulaDialogTest() {
        std::string error;
        // The dialog's template comes from this resource file, so it has to be loaded before
        // Create.
        EXPECT_TRUE(ui::Desktop::Get().GetResources().AddModule(CTqResourceGuard::kModuleName).LoadFile(
            std::filesystem::path(LIBRARY_RES_DIR) / "display.uires", &error))
            << error;
        Renew();
        AddPlate(2);
        AddNodeVariable("S1", [](const CCell& c) { return static_cast<double>(c.GetCellId()); });
        AddNodeVariable("S3", [](const CCell& c) { return 2.0 * c.GetCellId() + 1; });
        Complete();
        dialog_ = std::make_unique<CDlgContourEquation>();
        EXPECT_TRUE(dialog_->Create(CDlgContourEquation::kTemplate));
        dialog_->ShowDlg();
    }
    // The window goes first, then the dialog object, and last the desktop that both depend on and
    // that holds the loaded resources.
    ~FormulaDialogTest() override {
        dialog_->DestroyWindow();
        dialog_.reset();
        ui::Desktop::Get().Reset();
    }
    ui::ListCtrl& List() { return *static_cast<ui::ListCtrl*>(dialog_->GetDlgItem(2051)); }
    void Add(const std::string& formula) {
        dialog_->SetDlgItemText(2052, formula);
        static_cast<ui::Button*>(dialog_->GetDlgItem(3))->UserClick();
    }

    std::unique_ptr<CDlgContourEquation> dialog_;
};

TEST_F(FormulaDialogTest, AnAddedFormulaIsListedAndShown) {
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(List().GetColumnText(0), "Formula");
    auto& variables = *static_cast<ui::ComboBox*>(dialog_->GetDlgItem(2049));
    auto& symbols = *static_cast<ui::ComboBox*>(dialog_->GetDlgItem(3018));
    EXPECT_EQ(symbols.GetCount(), 13);
    // Picks from the boxes are added to the text already there: "(" grows through "(S1" and "(S1-"
    // to "(S1-S3)".
    dialog_->SetDlgItemText(2052, "(");
    variables.UserSelect(variables.FindStringExact(-1, "S1"));
    symbols.UserSelect(1);  // "-"
    variables.UserSelect(variables.FindStringExact(-1, "S3"));
    symbols.UserSelect(5);  // ")"
    EXPECT_EQ(dialog_->GetDlgItemText(2052), "(S1-S3)");
    Add("(S1-S3)/2");
    ASSERT_EQ(List().GetItemCount(), 1);
    EXPECT_EQ(List().GetItemText(0, 0), "(S1-S3)/2");
    const CContourDatas& documentList = *document_.GetTirnContour().GetContourDataCol();
    EXPECT_EQ(documentList.GetCurrentContourDataName(), "(S1-S3)/2");
    // With S1 = n and S3 = 2n + 1 for cell id n, the formula gives (-n - 1) / 2. That is largest
    // at the smallest id, and n = 1 gives -1.
    EXPECT_DOUBLE_EQ(documentList.GetContourData("(S1-S3)/2")->GetMaxValue(), -1.0);
    EXPECT_TRUE(MessageBoxTexts().empty());
}

TEST_F(FormulaDialogTest, TheContextMenuDeletesTheSelectedFormula) {
    // The variables are called S1 and S3: small letters find them too, and the list keeps the
    // formula as typed.
    Add("s1*2");
    Add("s3*2");
    ASSERT_EQ(List().GetItemCount(), 2);
    List().SetItemState(0, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    // The choice has to be waiting before the click, since the menu asks for it as soon as it pops
    // up. The click lands two pixels below the header, on the first row.
    driver_.QueueMenuChoice(CDlgContourEquation::kDeleteCommand);
    ui::user::RightClick(List(), {5, List().GetHeaderHeight() + 2});
    ui::Desktop::Get().PumpMessages();
    ASSERT_FALSE(driver_.PopupMenus().empty());
    ASSERT_EQ(List().GetItemCount(), 1);
    EXPECT_EQ(List().GetItemText(0, 0), "s3*2");
    // The variable must be gone from the data set as well, not just from the list.
    EXPECT_EQ(file_->GetContourDatas()->GetContourData("s1*2"), nullptr);
}

}  // namespace
}  // namespace display_test
