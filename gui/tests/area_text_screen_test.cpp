// The tools of the Object tab that work with marks, on a display (run under
// xvfb-run): "选择区域单元" outlines in yellow the quarter of a 4 x 4 plate
// under the pointer between two selection lines and offers "设置单元材料"
// on the right button; "文本框" followed by a drag leaves a text box on the
// sheet, and "文字" places the text typed into its dialog. The pictures are
// kept as screenshots/area_element_selection.png and
// screenshots/text_box_placed.png.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "display/dlg_text2d.h"
#include "display_settings_file.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "main_frame.h"
#include "markup/kq_mark_selection_line.h"
#include "markup/kq_mark_text2d.h"
#include "markup/kq_mark_text_box.h"
#include "markup/mark_collect.h"
#include "message_answering_driver.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "program_session.h"
#include "operators/select_area_element.h"
#include "operators/text2d_op.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/kit.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/user_input.h"
#include "setup/dlg_modify_material.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;
namespace scene = plat::scene;
namespace user = plat::ui::user;

using AreaTextScreen = morvane_test::ScreenSuite;

// Steps through the picture four bytes at a time, one RGBA pixel per step. (255, 255, 0) counts,
// while white fails on its blue of 255. The tests compare the count before and after an action, so
// yellow that was there from the start does not matter.
int YellowPixels(const img::Image& shot) {
    int count = 0;
    for (std::size_t at = 0; at + 3 < shot.rgba.size(); at += 4) {
        if (shot.rgba[at] > 200 && shot.rgba[at + 1] > 200 && shot.rgba[at + 2] < 80) ++count;
    }
    return count;
}

// Answers the area tool's menu with its material command and the material
// dialog with its first material, recording both.
class MenuAnsweringDriver : public morvane_test::MessageAnsweringDriver {
public:
    // Records the item texts and answers at once with the command, as if the user had chosen it.
    // It does so whether or not the menu holds that command, so the test has to check the offered
    // texts itself.
    int TrackPopupMenu(const plat::ui::Menu& menu, unsigned, plat::ui::Point, plat::ui::Window*) override {
        for (const plat::ui::Menu::Item& item : menu.Items()) offered.push_back(item.text);
        return HIOpSelectAreaElement::kSetMaterialCommand;
    }
    void RunModal(plat::ui::Dialog& dialog) override {
        dialogs.push_back(dialog.GetTemplateId());
        // The lookup gives null for a dialog without the material combo box; such a dialog is just
        // recorded and ended with OK.
        if (auto* combo = dialog.GetDlgItemAs<plat::ui::ComboBox>(CDlgModifySelectElementMaterial::kComboId)) {
            if (combo->GetCount() > 0) combo->UserSelect(0);
        }
        // Without this call the dialog would not be marked as ended, and the code that opened it
        // would not see IDOK as its answer.
        dialog.EndDialog(plat::ui::IDOK);
    }
    std::vector<std::string> offered;
    std::vector<int> dialogs;
};

class AreaTextSession : public morvane_test::ProgramSession {
public:
    explicit AreaTextSession(plat::wx::Screen& screen) : ProgramSession(screen) {
        // The plate goes into the sandbox of the base class, so it can be written once the base
        // constructor has run, and it must be on disk before Open reads it.
        const fs::path plate = GetSandbox().Root() / "plate4x4.3dTIRN";
        WritePlate(plate);
        Open(plate);
    }

    // Dereferences the active document unchecked, so it needs a file opened before it; the
    // constructor does that. View relies on the same.
    CTqDocument& Document() const { return *CTqApplication::getApp()->getActiveDocument(); }
    HTqBaseView& View() const { return *Document().getModelView()->getTqBaseView(); }

    // A selection line over the data set, its sides sorted, as its drawing
    // dialog makes it.
    void AddSelectionLine(MPoint3 a, MPoint3 b) {
        CFileObject* file = Document().GetCurrentFile();
        auto* line = new CKqMarkSelectionLine(&View());
        // The line is created while the data set's own segment is open, so its geometry lands
        // there. Each open needs its matching close, or later drawing would go into the wrong
        // segment.
        scene::Open_Segment_By_Key(file->GetKey());
        line->Create(a, b);
        scene::Close_Segment();
        line->ComputeDivideElement();
        // A failing ASSERT returns from this method alone; the calling test goes on.
        ASSERT_EQ(CComFunction::AppendMarkUp(line), 1);
    }
    using ProgramSession::At;
    // The view window's pixel over a model point.
    plat::ui::Point At(scene::Point world) const {
        scene::Point pixel;
        // World coordinates turn into pixels through the camera of the open segment, so the view's
        // segment has to be open during the call. The result holds until the camera moves, which
        // is why the tests fit the view first.
        scene::Open_Segment_By_Key(View().GetSceneKey());
        scene::Compute_Coordinates(".", "world", world, "local pixels", pixel);
        scene::Close_Segment();
        // Rounds to the nearest pixel, where a plain cast would cut 10.6 down to 10.
        return {static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))};
    }

private:
    // Unit quadrilaterals, 4 by 4, nodes numbered x fastest.
    static void WritePlate(const fs::path& file) {
        std::ofstream out(file, std::ios::binary);
        // The counts must match the loops below: 5 x 5 = 25 nodes and 4 x 4 = 16 elements.
        out << "VARIABLES = X, Y, Z\nZONE N=25, E=16, F=FEPOINT, ET=QUADRILATERAL\n";
        for (int j = 0; j <= 4; ++j)
            for (int i = 0; i <= 4; ++i) out << i << ' ' << j << " 0\n";
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                // The number of the element's lower left node; a row holds five nodes, so the node
                // above is n + 5. For i = 1 and j = 2, n is 12 and the element reads 12 13 18 17,
                // which goes round it counter-clockwise. Listing 17 before 18 would cross its
                // sides.
                const int n = 1 + i + 5 * j;
                out << n << ' ' << n + 1 << ' ' << n + 6 << ' ' << n + 5 << '\n';
            }
    }
};

TEST_F(AreaTextScreen, TheAreaToolOutlinesTheQuarterUnderThePointerAndOffersTheMaterialCommand) {
    AreaTextSession session(*screen_);
    ASSERT_TRUE(session.Started());
    // The lines lie at x = 2.5 and y = 2.5, through the middle of the third column and the third
    // row. They reach one unit past the plate on both sides, so they cut it completely.
    session.AddSelectionLine({2.5, -1, 0}, {2.5, 5, 0});
    session.AddSelectionLine({-1, 2.5, 0}, {5, 2.5, 0});
    session.View().FitWorld();
    CComFunction::ForceUpdate();
    screen_->ProcessEventsFor(500);
    // Counted after the selection lines are drawn and the view has settled, so neither of them
    // adds to the later difference.
    const int before = YellowPixels(session.Shot());

    session.Press(view_ids::ID_BUTTON_SELECT_AREA_ELEMENT);
    auto* tool = dynamic_cast<HIOpSelectAreaElement*>(session.View().GetTqOperator());
    ASSERT_NE(tool, nullptr);
    session.Move(session.At({3.5f, 3.5f, 0}));
    const img::Image outlined = session.Shot();
    img::Save(outlined, testsupport::ScreenshotPath("area_element_selection"));
    // Elements cut by a line count for both sides: this quarter holds columns and rows three and
    // four, 2 x 2 = 4. The opposite quarter below holds the first three of each, 3 x 3 = 9.
    EXPECT_EQ(tool->GetSelectedElements().size(), 4u);
    EXPECT_GT(YellowPixels(outlined), before + 100) << "the yellow outline of the quarter";

    // The outline follows the pointer into the opposite quarter.
    session.Move(session.At({0.5f, 0.5f, 0}));
    EXPECT_EQ(tool->GetSelectedElements().size(), 9u);

    session.Click(session.At({0.5f, 0.5f, 0}));
    // The click holds the outline where it is, so the pointer can travel to the menu without
    // changing the selection.
    EXPECT_TRUE(tool->IsFrozen());
    // The driver is not handed to anything: constructing it puts it in place, so it must exist
    // before the right click opens the menu.
    MenuAnsweringDriver answers;
    session.RightClick(session.At({3.5f, 3.5f, 0}));
    EXPECT_EQ(answers.offered, std::vector<std::string>{"设置单元材料"});
    EXPECT_EQ(answers.dialogs, std::vector<int>{CDlgModifySelectElementMaterial::IDD});
    EXPECT_FALSE(tool->IsFrozen()) << "after the dialog the outline follows the pointer again";
}

TEST_F(AreaTextScreen, TheTextBoxButtonAndADragLeaveATextBoxOnTheSheet) {
    AreaTextSession session(*screen_);
    ASSERT_TRUE(session.Started());
    const int before = YellowPixels(session.Shot());
    session.Press(view_ids::ID_BUTTON_RECTANGE_TEXTBOX);
    ASSERT_NE(session.View().GetTqOperator(), nullptr);
    EXPECT_STREQ(session.View().GetTqOperator()->GetName(), "HIOpMarkTextBox");

    // The At with two numbers comes from ProgramSession. The using declaration in the session
    // class keeps it visible beside the overload for model points, which would otherwise hide it.
    session.Drag(session.At(0.15, 0.15), session.At(0.4, 0.35));
    // The tool ends itself after one drag, leaving no operator on the view.
    EXPECT_EQ(session.View().GetTqOperator(), nullptr);
    std::vector<CKqMarkTextBox*> boxes;
    for (CKqMarkObject* mark : session.Document().GetMarkCol()->GetMarkuObjList()) {
        // The collection holds marks of different kinds through one base class, so the cast picks
        // out the text boxes.
        if (auto* box = dynamic_cast<CKqMarkTextBox*>(mark)) boxes.push_back(box);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getName(), "2D_文本框1");
    const img::Image placed = session.Shot();
    img::Save(placed, testsupport::ScreenshotPath("text_box_placed"));
    // A filled box covers far more pixels than an outline, hence 1000 here against 100 for the
    // quarter.
    EXPECT_GT(YellowPixels(placed), before + 1000) << "the box's yellow fill";

    // "文字" in the drop-down of 文本框: a text typed into its dialog.
    session.Press(view_ids::ID_BUTTON_TEXT2D);
    auto* tool = dynamic_cast<HIOpText2D*>(session.View().GetTqOperator());
    ASSERT_NE(tool, nullptr);
    // The same pointer is used again after OK, so OK has to hide the dialog and leave the object
    // alive.
    CDlgText2D* dialog = tool->GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    dialog->SetDlgItemText(CDlgText2D::kTextEdit, "隧道");
    static_cast<plat::ui::Button*>(dialog->GetDlgItem(plat::ui::IDOK))->UserClick();
    screen_->ProcessEventsFor(300);
    EXPECT_FALSE(dialog->IsWindowVisible());
    int texts = 0;
    for (CKqMarkObject* mark : session.Document().GetMarkCol()->GetMarkuObjList()) {
        // The text box placed earlier is in the same list but is not of this type, so exactly one
        // text remains.
        if (dynamic_cast<CKqmarkText2D*>(mark) != nullptr) ++texts;
    }
    EXPECT_EQ(texts, 1);
}

}  // namespace
