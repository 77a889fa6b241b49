/*
 * Drives the blanking dialog through its controls and checks what follows: which controls are
 * enabled, what the conditions hold, and how many element faces stay visible. A test builds a
 * brick or plate in the fixture's document, opens the dialog with command 216, then clicks, picks
 * and types as a user would. The dialog edits conditions held by the document's blanking object,
 * so the tests read the result from there and not from the dialog alone. The switches 1044 and
 * 1144 take effect on the model at once, while a changed variable or value waits for OK. An
 * element that meets the condition is the one that disappears.
 */
#include "display/dlg_blanking.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "display/tests/display_dialog_fixture.h"
#include "frame/command_manager.h"
#include "frame/tq_model_view.h"
#include "mesh/blank_object.h"
#include "mesh/constraint.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/view/display.h"
#include "platform/ui/edit.h"
#include "platform/ui/headless_driver.h"
#include "testsupport/screenshot.h"

namespace display_test {
namespace {

namespace ui = plat::ui;

// Every control whose enabled state the switches decide.
constexpr int kSwitched[] = {1, 1225, 1135, 1232, 1235, 1236, 1146, 1147, 1045, 1046, 1047, 1131, 1044, 1144};

class BlankingDialog : public DisplayDialogFixture {
protected:
    // This body runs before the base fixture is torn down, so the UI manager lets go of the dialog
    // while the document and the application still exist.
    ~BlankingDialog() override { app_.getUIManager()->SetBlankDlg(nullptr); }

    // The command also brings back a dialog that is merely hidden: sent a second time, it yields
    // the same object with the first condition current again.
    CDlgBlanking& Open() {
        document_.getCmdManager()->SendRunCommand(216, 0, 0);
        CDlgBlanking* dialog = app_.getUIManager()->GetBlankDlg();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Null entries of the element table are skipped, so a position in the result is the element's
    // rank among those present, not its table index.
    std::vector<int> FaceCounts(const CFileObject& file) const {
        std::vector<int> counts;
        for (const CElement* element : file.GetElementTable()->GetElements()) {
            if (element != nullptr) counts.push_back(element->GetVisibleFaceSize());
        }
        return counts;
    }
    std::vector<int> EnabledControls(CDlgBlanking& dialog) const {
        std::vector<int> enabled;
        for (int id : kSwitched) {
            if (Enabled(dialog, id)) enabled.push_back(id);
        }
        return enabled;
    }
    // Looks the condition up at each call, so it follows the list when the blanking object
    // replaces its conditions. Slots count from zero: button 1232 belongs to slot 2.
    CConstraint& Slot(int slot) { return *document_.GetBlankObj().GetConstraintList()[static_cast<std::size_t>(slot)]; }
    // The first condition made "Sx >= 5" through the dialog.
    void AtLeastFive(CDlgBlanking& dialog) {
        // Expects blanking to be visible and the condition inactive. The click comes first because
        // 1045, 1046 and 1047 are disabled until the condition is active, and a click on an active
        // one would switch it off. The kind is not chosen here: a fresh condition already reads
        // "greater than or equal to".
        Click(dialog, 1144);
        Combo(dialog, 1045).UserSelect(Combo(dialog, 1045).FindStringExact(-1, "Sx"));
        dialog.SetDlgItemText(1047, "5");
        Click(dialog, ui::IDOK);
    }
};

TEST_F(BlankingDialog, TheSwitchesEnableTheControlsAndBlankOnlyShown3DDataSets) {
    Brick();
    CFileObject* plate = AddPlateDataSet();
    const std::vector<int> brickFaces = FaceCounts(*file_);
    const std::vector<int> plateFaces = FaceCounts(*plate);
    // Four six-faced elements in a row: those at the ends hide one face against a neighbour and
    // show 5, those between hide two and show 4. The sum, 18, is the shell face count that the
    // picture test starts from.
    ASSERT_EQ(brickFaces, (std::vector<int>{5, 4, 4, 5}));
    CDlgBlanking& dialog = Open();
    ASSERT_EQ(dialog.GetWindowText(), "剖面");

    const std::vector<int> all(std::begin(kSwitched), std::end(kSwitched));
    const std::vector<int> switchesOnly = {1044, 1144};
    // The full list without 1045, 1046 and 1047, the variable, kind and value of the condition.
    // The spin 1131 stays enabled.
    const std::vector<int> inactiveInputs = {1, 1225, 1135, 1232, 1235, 1236, 1146, 1147, 1131, 1044, 1144};
    struct Step {
        const char* what;
        // Control to click before the checks; 0 means that the state is checked as it stands.
        int click;
        std::vector<int> enabled;
        std::vector<int> brick;
    };
    // The rows are cumulative. Both switches toggle, so each row starts from the state its
    // predecessor left and the rows cannot be reordered.
    const Step steps[] = {
        {"blanking starts hidden", 0, switchesOnly, brickFaces},
        {"visible: the inactive condition keeps its inputs disabled", 1044, inactiveInputs, brickFaces},
        {"active: a fresh condition (X >= 0) blanks every element", 1144, all, {0, 0, 0, 0}},
        {"not visible: everything but the two switches disabled, blanking removed", 1044, switchesOnly, brickFaces},
    };
    for (const Step& step : steps) {
        if (step.click != 0) Click(dialog, step.click);
        EXPECT_EQ(EnabledControls(dialog), step.enabled) << step.what;
        EXPECT_EQ(FaceCounts(*file_), step.brick) << step.what;
        EXPECT_EQ(FaceCounts(*plate), plateFaces) << step.what;
    }

    // Visible again, with Sx >= 5: the element beyond goes, the cut one shows all its faces.
    Click(dialog, 1044);
    // Hiding the blanking did not deactivate the condition, so 1144 is not clicked here;
    // AtLeastFive would switch the condition off.
    Combo(dialog, 1045).UserSelect(Combo(dialog, 1045).FindStringExact(-1, "Sx"));
    dialog.SetDlgItemText(1047, "5");
    EXPECT_EQ(Slot(0).GetVariable(), "Sx");
    EXPECT_FLOAT_EQ(Slot(0).GetValue(), 5.0f);
    EXPECT_EQ(dialog.GetDlgItemText(1125), "8");  // the variable's range
    // The zeros are left from X >= 0, which became effective again when 1044 was clicked. The new
    // variable and value are already in the condition, but the model has not been blanked with
    // them.
    EXPECT_EQ(FaceCounts(*file_), (std::vector<int>{0, 0, 0, 0}));  // no re-blanking before Apply
    Click(dialog, ui::IDOK);
    // The fourth element lies wholly in Sx >= 5 and goes. The third straddles 5 and stays with all
    // 6 faces, not the 5 it would have if just the side towards the fourth were opened.
    EXPECT_EQ(FaceCounts(*file_), (std::vector<int>{5, 4, 6, 0}));
    EXPECT_EQ(FaceCounts(*plate), plateFaces);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(BlankingDialog, OnA2DDataSetItSaysItHasNothingToBlankAndGreysApply) {
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "2D" : "3D");
        // Both passes run the same steps on a new document, so the number of dimensions is what
        // makes the note appear and Apply grey.
        Renew();
        if (flat) AddPlate(2);
        else AddBrick(2, 1, 1);
        AddNodeVariable("Sx", [](const CCell& c) { return 2 * c.GetData(0); });
        MakeCurrent("Sx", {"1", "2"});
        CDlgBlanking& dialog = Open();
        dialog.ShowDlg(ui::SW_SHOW);
        Click(dialog, 1044);  // visible, which enables Apply on a 3D data set
        EXPECT_EQ(dialog.GetDlgItem(CDlgBlanking::kFlatNote)->IsWindowVisible(), flat);
        EXPECT_EQ(Enabled(dialog, ui::IDOK), !flat);
        // Switches blanking off again and drops the dialog, so that the second pass has to open a
        // new one.
        Click(dialog, 1044);
        app_.getUIManager()->SetBlankDlg(nullptr);
    }
}

TEST_F(BlankingDialog, AppliedConditionCutsAHoleIntoTheShellAndThePicture) {
    Brick();
    view_.SetProjMode(scene::ProjOrthographic);
    view_.SetViewMode(scene::HViewIso, false, false);
    document_.getModelView()->OnViewZoomwindow();
    // The data set is hidden to picture the background alone. This comes after the zoom, because
    // the pictures are compared pixel by pixel and must share one camera.
    file_->ShowFile(0);
    const plat::img::Image background = scene::RenderView(view_);
    file_->ShowFile(1);
    // Pixels where the model covers the background.
    const auto modelPixels = [&background](const plat::img::Image& picture) {
        int count = 0;
        // Four bytes a pixel; the fourth is stepped over and not compared. The background is
        // indexed with the same p, which relies on both pictures having the size of the same view.
        for (std::size_t p = 0; p + 3 < picture.rgba.size(); p += 4) {
            if (picture.rgba[p] != background.rgba[p] || picture.rgba[p + 1] != background.rgba[p + 1] ||
                picture.rgba[p + 2] != background.rgba[p + 2])
                ++count;
        }
        return count;
    };
    const int before = modelPixels(scene::RenderView(view_));
    ASSERT_EQ(ShellFaceCount(), 18);
    CDlgBlanking& dialog = Open();
    Click(dialog, 1044);
    AtLeastFive(dialog);
    // 5 + 4 + 6 + 0 faces: three fewer than 18, although a whole element has gone, because the cut
    // one shows two more.
    EXPECT_EQ(ShellFaceCount(), 15);
    const plat::img::Image after = scene::RenderView(view_);
    plat::img::Save(after, testsupport::ScreenshotPath("display_blanking"));
    // At least a tenth of the model's pixels must have gone: with 1000 before, 900 would still
    // fail and 899 pass. Multiplying first keeps the integer division from losing more than a
    // fraction of a pixel.
    EXPECT_LT(modelPixels(after), before * 9 / 10);
}

TEST_F(BlankingDialog, TheSpinStepsByATwentiethOfTheRange) {
    Brick();
    CDlgBlanking& dialog = Open();
    Click(dialog, 1044);
    AtLeastFive(dialog);
    // One step is 8 / 20 = 0.4, so 5 becomes 5.4 and the two steps down lead over 5.0 to 4.6.
    Spin(dialog, 1131, true);  // Sx runs from 0 to 8
    EXPECT_EQ(dialog.GetDlgItemText(1047), "5.400000");
    EXPECT_FLOAT_EQ(Slot(0).GetValue(), 5.4f);
    Spin(dialog, 1131, false);
    Spin(dialog, 1131, false);
    EXPECT_FLOAT_EQ(Slot(0).GetValue(), 4.6f);

    // A variable whose maximum equals its minimum gives no step.
    DocumentVariable("Disp-x")->SetMaxValue(0.25);
    DocumentVariable("Disp-x")->SetMinValue(0.25);
    // Changing the variable leaves the value in place, so 4.6 is still what the next spin starts
    // from.
    Combo(dialog, 1045).UserSelect(Combo(dialog, 1045).FindStringExact(-1, "Disp-x"));
    Spin(dialog, 1131, true);
    EXPECT_FLOAT_EQ(Slot(0).GetValue(), 4.6f);
}

// A variable no node gave a value has no range: 0 to 0 is shown, and the
// spin adds nothing made of the inverted start values.
TEST_F(BlankingDialog, AVariableWithoutValuesShowsAnEmptyRangeAndTheSpinStepsNothing) {
    Renew();
    // No plate or brick is added, so there is no node to call the function for and the 1.0 never
    // reaches the variable's range.
    AddNodeVariable("Sx", [](const CCell&) { return 1.0; });
    Complete();
    CDlgBlanking& dialog = Open();
    Click(dialog, 1044);
    AtLeastFive(dialog);
    EXPECT_EQ(dialog.GetDlgItemText(1125), "0");
    EXPECT_EQ(dialog.GetDlgItemText(1127), "0");
    Spin(dialog, 1131, true);
    EXPECT_FLOAT_EQ(Slot(0).GetValue(), 5.0f);
    EXPECT_TRUE(MessageBoxTexts().empty()) << MessageBoxTexts().front();
}

TEST_F(BlankingDialog, ALetterInTheValueIsRefusedAndTheConditionKeepsItsValue) {
    Brick();
    CDlgBlanking& dialog = Open();
    Click(dialog, 1044);
    AtLeastFive(dialog);
    // Typed as user input, so the refusal shows up as a message box; the condition must still hold
    // the 5 entered before.
    static_cast<ui::Edit*>(dialog.GetDlgItem(1047))->UserReplaceText("5x");
    ASSERT_FALSE(MessageBoxTexts().empty());
    EXPECT_EQ(MessageBoxTexts().back(), "请输入一个数字。");
    EXPECT_FLOAT_EQ(Slot(0).GetValue(), 5.0f);
}

TEST_F(BlankingDialog, SlotButtonsLoadTheirConditionAndShowThemselvesPressed) {
    Brick();
    // Filled in directly in the document before the dialog exists, so what the controls show later
    // can only have been loaded from the condition.
    Slot(2).SetVariable("Sx");
    Slot(2).SetKind(CConstraint::Less);
    Slot(2).SetValue(3);
    Slot(2).SetActive(1);
    CDlgBlanking& dialog = Open();
    Click(dialog, 1044);
    Click(dialog, 1232);
    EXPECT_EQ(dialog.GetCurrentSlot(), 2);
    EXPECT_EQ(Combo(dialog, 1045).GetWindowText(), "Sx");
    EXPECT_EQ(dialog.GetDlgItemText(1047), "3");
    EXPECT_EQ(Combo(dialog, 1046).GetLBText(Combo(dialog, 1046).GetCurSel()), "less than");
    // Check state and pushed look are tested separately, and for the other buttons too, so that a
    // button left pressed from the first slot is noticed.
    for (int button : CDlgBlanking::kSlotButtons) {
        const auto* pushed = static_cast<ui::Button*>(dialog.GetDlgItem(button));
        const bool chosen = button == 1232;
        EXPECT_EQ(pushed->GetCheck(), chosen ? 1 : 0) << button;
        EXPECT_EQ((pushed->GetState() & ui::BST_PUSHED) != 0, chosen) << button;
    }
    Combo(dialog, 1046).UserSelect(Combo(dialog, 1046).FindStringExact(-1, "equal to"));
    EXPECT_EQ(Slot(2).GetKind(), CConstraint::Equal);
    // Showing the dialog again makes the first condition current and applies nothing.
    const std::vector<int> faces = FaceCounts(*file_);
    dialog.ShowWindow(ui::SW_HIDE);
    document_.getCmdManager()->SendRunCommand(216, 0, 0);
    EXPECT_EQ(app_.getUIManager()->GetBlankDlg(), &dialog);
    EXPECT_EQ(dialog.GetCurrentSlot(), 0);
    EXPECT_EQ(FaceCounts(*file_), faces);
}

TEST_F(BlankingDialog, TheConditionKindsReadTheSameInEitherLanguage) {
    Brick();
    // Set before the dialog opens, so that its title and labels come up in English. The kinds are
    // the same English phrases the dialog offers when its title is Chinese.
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    CDlgBlanking& dialog = Open();
    EXPECT_EQ(dialog.GetWindowText(), "Blanking");
    EXPECT_EQ(dialog.GetDlgItemText(1147), "Boundary");
    std::vector<std::string> kinds;
    for (int i = 0; i < Combo(dialog, 1046).GetCount(); ++i) kinds.push_back(Combo(dialog, 1046).GetLBText(i));
    EXPECT_EQ(kinds, (std::vector<std::string>{"equal to", "greater than", "greater than or equal to", "less than",
                                               "less than or equal to"}));
    EXPECT_EQ(Combo(dialog, 1046).GetWindowText(), "greater than or equal to");
}

// The blanking object renews its six conditions when it is reset; the open
// dialog must then edit the new ones.
TEST_F(BlankingDialog, AResetBlankingObjectIsEditedThroughItsNewConditions) {
    Brick();
    CDlgBlanking& dialog = Open();
    Click(dialog, 1044);
    Click(dialog, 1232);
    // Done while slot 2 is current. Had the dialog kept hold of the old condition, the next click
    // would activate that one, and Slot(2), which reads the new list, would still report it
    // inactive.
    document_.GetBlankObj().onitialParam();
    Click(dialog, 1144);
    EXPECT_EQ(Slot(2).IsActive(), 1);
    dialog.SetDlgItemText(1047, "2.5");
    EXPECT_FLOAT_EQ(Slot(2).GetValue(), 2.5f);
}

}  // namespace
}  // namespace display_test
