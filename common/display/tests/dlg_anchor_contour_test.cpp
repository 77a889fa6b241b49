/*
 * Drives the dialog for bolt contours through its controls and checks the anchor tables behind it.
 * The brick is the current data set and a plate is the second, which separates actions on the
 * current set, such as choosing a group or Visible, from the radius scale, which goes to both.
 * Bolts must run before Open, since it supplies the data set and the groups the dialog lists.
 * Control numbers stand for the fields: 2043 the groups, 2032 the scale, 2042 the step and 2039
 * its spin.
 */
#include "display/dlg_anchor_contour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/tests/display_dialog_fixture.h"
#include "frame/command_manager.h"
#include "frame/tq_resource_guard.h"
#include "setup/anchor_table.h"

namespace display_test {
namespace {

namespace ui = plat::ui;

class BoltContourDialog : public DisplayDialogFixture {
protected:
    // Bolts of groups 3, 1, 2 and 2 along the brick's bottom edge, and one in the plate.
    void Bolts() {
        Brick();
        plate_ = AddPlateDataSet();
        // The groups are out of order and one occurs twice, so the dialog has to sort them and
        // drop the repeat for its list.
        for (int group : {3, 1, 2, 2}) {
            file_->GetAnchorTable()->ReadBoltLine("0 0 0 4 0 0 1 " + std::to_string(group) + " 0.05");
            file_->GetAnchorTable()->ReadBoltResultLine("0 0 0 4 0 0 0.1 0.2 0.3 0.4");
        }
        plate_->GetAnchorTable()->ReadBoltLine("0 0 0 2 0 0 1 1 0.05");
        plate_->GetAnchorTable()->ReadBoltResultLine("0 0 0 2 0 0 0.1 0.2 0.3 0.4");
    }
    // Goes through the frame's command instead of making the dialog directly, so a second call
    // returns the dialog that is already there.
    CDlgAnchorContour& Open() {
        document_.getCmdManager()->SendRunCommand(232, 0, 0);
        CDlgAnchorContour* dialog = app_.getUIManager()->GetAnchorContourDlg();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The groups come in the order of the table, unsorted and with repeats, so all bolts visible
    // reads as 3, 1, 2, 2.
    std::vector<int> VisibleGroups() const {
        std::vector<int> groups;
        for (const CAnchorLine* line : file_->GetAnchorTable()->GetLines()) {
            if (line->visible) groups.push_back(line->group);
        }
        return groups;
    }
    std::vector<double> Scales() const {
        return {file_->GetAnchorTable()->GetRadiusScale(), plate_->GetAnchorTable()->GetRadiusScale()};
    }

    CFileObject* plate_ = nullptr;
};

TEST_F(BoltContourDialog, GroupsAreListedAsTextAndChoosingOneShowsAndListsOnlyIt) {
    Bolts();
    CDlgAnchorContour& dialog = Open();
    ui::ComboBox& groups = Combo(dialog, 2043);
    std::vector<std::string> entries;
    for (int i = 0; i < groups.GetCount(); ++i) entries.push_back(groups.GetLBText(i));
    EXPECT_EQ(entries, (std::vector<std::string>{"1", "2", "3", "All"}));
    EXPECT_EQ(groups.GetCurSel(), 3);
    EXPECT_EQ(dialog.GetList().GetItemCount(), 4);

    // The argument is a place in the list, not a group number: place 1 is the entry "2", which has
    // two bolts, and place 3 is "All".
    groups.UserSelect(1);
    EXPECT_EQ(VisibleGroups(), (std::vector<int>{2, 2}));
    EXPECT_EQ(dialog.GetList().GetItemCount(), 2);
    groups.UserSelect(3);
    EXPECT_EQ(VisibleGroups(), (std::vector<int>{3, 1, 2, 2}));
    EXPECT_EQ(dialog.GetList().GetItemCount(), 4);
}

// The scale opens at 10 and one step up makes it 11. With a step of 20 the way down would end at
// 11 - 20 = -9, which is no radius scale, so the field and both tables keep 11.
TEST_F(BoltContourDialog, SpinStepsReachEveryDataSetAndAStepToZeroIsIgnored) {
    Bolts();
    CDlgAnchorContour& dialog = Open();
    Spin(dialog, 2039, true);
    EXPECT_EQ(dialog.GetDlgItemText(2032), "11.000000");
    EXPECT_EQ(Scales(), (std::vector<double>{11, 11}));
    dialog.SetDlgItemText(2042, "20");
    Spin(dialog, 2039, false);
    EXPECT_EQ(dialog.GetDlgItemText(2032), "11.000000");
    EXPECT_EQ(Scales(), (std::vector<double>{11, 11}));
}

TEST_F(BoltContourDialog, ApplyTakesTheTypedScaleAndRefusesATextThatIsNoScale) {
    Bolts();
    CDlgAnchorContour& dialog = Open();
    dialog.SetDlgItemText(2032, "4");
    Click(dialog, ui::IDOK);
    EXPECT_EQ(Scales(), (std::vector<double>{4, 4}));
    // The scale and the step, on Apply and on the spin: the message, and
    // nothing changed.
    for (const int field : {2032, 2042}) {
        for (const char* typed : {"", "wide", "3s", "1e999", "-1", "0"}) {
            // Both fields get a valid text first, so that the one under test is the sole reason
            // for a refusal.
            dialog.SetDlgItemText(2032, "4");
            dialog.SetDlgItemText(2042, "1");
            dialog.SetDlgItemText(field, typed);
            const std::size_t before = driver_.MessageBoxes().size();
            Click(dialog, ui::IDOK);
            Spin(dialog, 2039, true);
            // Apply and the spin each bring one message, even when the bad text is in the field
            // the action does not change.
            ASSERT_EQ(driver_.MessageBoxes().size(), before + 2) << field << " " << typed;
            EXPECT_EQ(driver_.MessageBoxes().back().text, "请输入一个数字。");
            EXPECT_EQ(Scales(), (std::vector<double>{4, 4})) << field << " " << typed;
            // The refused text stays as typed for the user to correct. With a bad step the scale
            // field must still show 4, not a stepped value.
            EXPECT_EQ(dialog.GetDlgItemText(2032), field == 2032 ? typed : "4");
        }
    }
    EXPECT_TRUE(log_.empty()) << log_.front();
}

// The bolts are shown at first, so one click hides them; the plate's bolts stay, unlike with the
// scale.
TEST_F(BoltContourDialog, VisibleActsOnTheCurrentDataSetOnly) {
    Bolts();
    CDlgAnchorContour& dialog = Open();
    Click(dialog, 2036);
    EXPECT_FALSE(file_->GetAnchorTable()->IsShow());
    EXPECT_TRUE(plate_->GetAnchorTable()->IsShow());
}

TEST_F(BoltContourDialog, TheScaleOpensAsTheTableHoldsItInChineseAndAsTypedInEnglish) {
    Bolts();
    struct Case {
        const char* language;
        const char* title;
        const char* scale;
    };
    for (const Case& c : {Case{"CHS", "锚杆云图", "10.000000"}, Case{"ENG", "AB Cloud Map", "10"}}) {
        CSystemConfig::GetInstance()->SetLanguage(c.language);
        // Made after the language is set and anew in each pass. Being declared before the dialog,
        // the guard is also destroyed after it. The fixture's destructor sets the language back to
        // Chinese.
        const CTqResourceGuard guard;
        auto dialog = std::make_unique<CDlgAnchorContour>();
        ASSERT_TRUE(dialog->Create(CDlgAnchorContour::kTemplate));
        EXPECT_EQ(dialog->GetWindowText(), c.title);
        EXPECT_EQ(dialog->GetDlgItemText(2032), c.scale) << c.language;
        dialog->DestroyWindow();
    }
}

// Without a data set the command leaves the manager with no dialog at all. Later the hidden dialog
// must come back at the same address and be visible.
TEST_F(BoltContourDialog, TheCommandNeedsACurrentDataSetAndMakesTheDialogOnce) {
    document_.ClearFile();
    document_.getCmdManager()->SendRunCommand(232, 0, 0);
    EXPECT_EQ(app_.getUIManager()->GetAnchorContourDlg(), nullptr);
    Bolts();
    CDlgAnchorContour& dialog = Open();
    dialog.ShowWindow(ui::SW_HIDE);
    EXPECT_EQ(&Open(), &dialog);
    EXPECT_TRUE(dialog.IsWindowVisible());
    // Files replacing the data sets take the dialog with them.
    app_.getUIManager()->ClearUI();
    EXPECT_EQ(app_.getUIManager()->GetAnchorContourDlg(), nullptr);
}

}  // namespace
}  // namespace display_test
