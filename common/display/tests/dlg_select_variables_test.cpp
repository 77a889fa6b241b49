/*
 * Tests the dialog that picks the variables for the components of a vector and draws the arrows.
 * Each test builds a small model with its node variables, opens the dialog through the UI manager
 * and works its controls. The results are read from the document's vector settings and, for the
 * drawing, from the scene segments under the file's vector key. Variable and colour choices are
 * checked right after the selection, the two ratios after a click on OK, which applies them and
 * leaves the dialog open. The model has to be completed before the dialog is opened, since the
 * lists are filled from its variables.
 */
#include "display/dlg_select_variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/tests/display_dialog_fixture.h"
#include "foundation/kq_vector.h"
#include "foundation/vector_object.h"
#include "frame/show_prop.h"
#include "platform/system/numbers.h"
#include "platform/ui/color_button.h"

namespace display_test {
namespace {

namespace ui = plat::ui;

// Adds to the display fixture what these tests share: opening the dialog, reading a list, and
// measuring the arrows in the scene instead of trusting the settings alone.
class VectorDialog : public DisplayDialogFixture {
protected:
    // The dialog is fetched from the UI manager, which keeps it; the tests hold just a reference
    // and never delete it.
    CDlgSelectVariables& Open() {
        app_.getUIManager()->ShowInsertVectorDlg();
        CDlgSelectVariables* dialog = app_.getUIManager()->GetInsertVectorDlg();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static std::vector<std::string> Entries(ui::ComboBox& list) {
        std::vector<std::string> entries;
        for (int i = 0; i < list.GetCount(); ++i) entries.push_back(list.GetLBText(i));
        return entries;
    }
    CVectorObject& Settings() { return document_.GetVectorObject(); }
    int ArrowCount() const {
        int count = 0;
        // Each segment directly below the vector segment counts as one arrow. The search has to be
        // ended before the next one is begun.
        scene::Begin_Segment_Search(scene::Show_Segment(file_->GetVector()->GetKey()) + "/*");
        std::string segment;
        while (scene::Find_Segment(segment)) ++count;
        scene::End_Segment_Search();
        return count;
    }
    // The longest shaft drawn: the first line of every arrow.
    float LongestArrow() const {
        // The names are gathered first and the segment search is closed, so the searches for
        // contents below do not run inside it.
        std::vector<std::string> arrows;
        scene::Begin_Segment_Search(scene::Show_Segment(file_->GetVector()->GetKey()) + "/*");
        for (std::string segment; scene::Find_Segment(segment);) arrows.push_back(segment);
        scene::End_Segment_Search();
        float longest = 0;
        for (const std::string& arrow : arrows) {
            scene::Begin_Contents_Search(arrow, "line");
            std::string type;
            scene::Key key = scene::kNoKey;
            if (scene::Find_Contents(type, key)) {
                scene::Point a, b;
                scene::Show_Line(key, a, b);
                // The three-argument hypot gives the length in space. An arrow without a line is
                // passed over, and with no arrows at all the result stays 0.
                longest = std::max(longest, std::hypot(b.x - a.x, b.y - a.y, b.z - a.z));
            }
            scene::End_Contents_Search();
        }
        return longest;
    }
};

TEST_F(VectorDialog, ATwoDimensionalModelListsNoZDisplacementAndLeavesWAlone) {
    Renew();
    AddPlate(2);
    // "Disp-z" must be left out because the plate is flat, and "Node Num" because it is no
    // component of a vector. The coordinates X, Y and Z are offered in any case.
    for (const char* name : {"Disp-x", "Disp-y", "Disp-z", "Node Num"}) {
        AddNodeVariable(name, [](const CCell& c) { return c.GetData(0); });
    }
    Complete();
    // A marker that is no variable's name: if opening the dialog or choosing another component
    // wrote W, it would be lost.
    Settings().SetWDirect("kept");
    CDlgSelectVariables& dialog = Open();
    EXPECT_EQ(dialog.GetWindowText(), "插入向量");
    EXPECT_EQ(Entries(Combo(dialog, 1021)), (std::vector<std::string>{"X", "Y", "Z", "Disp-x", "Disp-y"}));
    EXPECT_EQ(Entries(Combo(dialog, 1023)), Entries(Combo(dialog, 1021)));
    EXPECT_FALSE(Enabled(dialog, 1023));
    EXPECT_EQ(Settings().GetUDirect(), "Disp-x");
    EXPECT_EQ(Settings().GetVDirect(), "Disp-y");
    Combo(dialog, 1022).UserSelect(0);
    EXPECT_EQ(Settings().GetVDirect(), "X");
    EXPECT_EQ(Settings().GetWDirect(), "kept");
}

TEST_F(VectorDialog, WithoutDisplacementsTheFirstThreeEntriesArePreselected) {
    Renew();
    AddBrick(1, 1, 1);
    // "Sx" is no displacement, so there is nothing to preselect by name and the lists fall back to
    // entries 0, 1 and 2, which are X, Y and Z.
    AddNodeVariable("Sx", [](const CCell& c) { return c.GetData(0); });
    Complete();
    CDlgSelectVariables& dialog = Open();
    EXPECT_TRUE(Enabled(dialog, 1023));
    const int selected[] = {Combo(dialog, 1021).GetCurSel(), Combo(dialog, 1022).GetCurSel(),
                            Combo(dialog, 1023).GetCurSel()};
    EXPECT_EQ(std::vector<int>(std::begin(selected), std::end(selected)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Settings().GetWDirect(), "Z");
}

TEST_F(VectorDialog, ColourTypeListAndColourButton) {
    Brick();
    CDlgSelectVariables* dialog = nullptr;
    // Opened three times in a row, the dialog must not add its colour types again; the list would
    // otherwise hold six entries instead of two.
    for (int show = 0; show < 3; ++show) dialog = &Open();
    EXPECT_EQ(Entries(Combo(*dialog, 1000)), (std::vector<std::string>{"单一颜色", "插值颜色"}));
    // The settings start with interpolated colours.
    EXPECT_EQ(Combo(*dialog, 1000).GetCurSel(), 1);
    EXPECT_FALSE(Enabled(*dialog, 1183));
    Combo(*dialog, 1000).UserSelect(0);
    EXPECT_EQ(Settings().GetColorType(), 0);
    EXPECT_TRUE(Enabled(*dialog, 1183));
    Combo(*dialog, 1000).UserSelect(1);
    EXPECT_FALSE(Enabled(*dialog, 1183));
    // Back to the single colour, since the colour button is enabled just for that type.
    Combo(*dialog, 1000).UserSelect(0);
    static_cast<ui::ColorButton*>(dialog->GetDlgItem(1183))->UserChooseColor(0x00FF00);
    EXPECT_EQ(Settings().GetColor(), 0x00FF00u);
}

TEST_F(VectorDialog, ApplyDrawsTheArrowsAndAnEmptyRatioBecomesATenth) {
    Brick();
    document_.GetShowProp().SetShowMode(NODE_MODE);
    CDlgSelectVariables& dialog = Open();
    EXPECT_EQ(Settings().GetUDirect(), "Disp-x");
    dialog.SetDlgItemText(1199, "");
    dialog.SetDlgItemText(2387, "2");
    // One step of this spin is 0.1: 2 becomes 2.1, written with six decimals. The empty arrow
    // ratio stays as it is until OK turns it into 0.1.
    Spin(dialog, 2388, true);
    EXPECT_EQ(dialog.GetDlgItemText(2387), "2.100000");
    Click(dialog, ui::IDOK);
    EXPECT_DOUBLE_EQ(Settings().GetArrowScale(), 0.1);
    EXPECT_DOUBLE_EQ(Settings().GetVectorLengthRadio(), 2.1);
    EXPECT_EQ(Settings().m_nCreated, 1);
    EXPECT_GT(ArrowCount(), 0);
    // A step that would make the ratio 0 is ignored.
    dialog.SetDlgItemText(1199, "1");
    Spin(dialog, 2059, false);
    EXPECT_EQ(dialog.GetDlgItemText(1199), "1");
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(VectorDialog, ARatioThatIsNoNumberIsRefusedAndTheArrowsStay) {
    Brick();
    document_.GetShowProp().SetShowMode(NODE_MODE);
    CDlgSelectVariables& dialog = Open();
    dialog.SetDlgItemText(1199, "2");
    dialog.SetDlgItemText(2387, "3");
    Click(dialog, ui::IDOK);
    ASSERT_DOUBLE_EQ(Settings().GetArrowScale(), 2.0);
    // Apart from "abc", each text begins with a digit. A reading that stopped at the first bad
    // character would take "3s" as 3, so the whole text has to be a number.
    for (const char* typed : {"abc", "3s", "0x10", "5e9x"}) {
        for (int box : {1199, 2387}) {
            SCOPED_TRACE(std::string(typed) + " in " + std::to_string(box));
            const std::size_t before = MessageBoxTexts().size();
            // The other box gets a valid new number, 4 or 5. As the settings must still be 2 and 3
            // afterwards, one bad box keeps both from being stored.
            dialog.SetDlgItemText(1199, box == 1199 ? typed : "4");
            dialog.SetDlgItemText(2387, box == 2387 ? typed : "5");
            Click(dialog, ui::IDOK);
            ASSERT_EQ(MessageBoxTexts().size(), before + 1);
            EXPECT_EQ(MessageBoxTexts().back(), "请输入一个数字。");
            EXPECT_DOUBLE_EQ(Settings().GetArrowScale(), 2.0);
            EXPECT_DOUBLE_EQ(Settings().GetVectorLengthRadio(), 3.0);
        }
    }
}

// The length ratio scales the arrows: the largest magnitude is drawn the
// ratio times a twentieth of the model's width long (the brick is 4 wide).
TEST_F(VectorDialog, TheLengthRatioScalesTheArrows) {
    Brick();
    document_.GetShowProp().SetShowMode(NODE_MODE);
    CDlgSelectVariables& dialog = Open();
    // The expected lengths are 0.2, 0.6 and 0.1. The last is shorter than the one before, so
    // arrows left over from an earlier drawing would be found as the longest and fail the test.
    for (const double ratio : {1.0, 3.0, 0.5}) {
        dialog.SetDlgItemText(2387, plat::sys::Format("%g", ratio));
        Click(dialog, ui::IDOK);
        EXPECT_NEAR(LongestArrow(), ratio * 4 / 20, 1e-5) << "ratio " << ratio;
    }
}

TEST_F(VectorDialog, EnglishCaptions) {
    Brick();
    // The language has to be set before the dialog is opened, for its captions and the colour list
    // to be in English.
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    CDlgSelectVariables& dialog = Open();
    EXPECT_EQ(dialog.GetWindowText(), "Insert vector");
    EXPECT_EQ(dialog.GetDlgItemText(2161), "Select vector");
    EXPECT_EQ(Entries(Combo(dialog, 1000)), (std::vector<std::string>{"Single color", "Interpolation color"}));
}

}  // namespace
}  // namespace display_test
