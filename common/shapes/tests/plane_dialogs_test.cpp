// The structural-element dialog reached from the UI manager: creating
// planes from typed corners, loading a plane file, the picked plane's
// corners, the help text and the list of crossed elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "mesh_outline_fixture.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/view/display.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/messages.h"
#include "markup/kq_mark_object.h"
#include "markup/mark_collect.h"
#include "shapes/dlg_draw_3d_plane.h"
#include "shapes/dlg_jg_element.h"
#include "shapes/kq_mark3d_plane.h"
#include "shapes/dlg_jg_element_help.h"
#include "shapes/dlg_plane_cg_element.h"
#include "shapes/plane_drawing.h"
#include "shapes/plane_file.h"
#include "shapes/plane_param.h"
#include "frame/tq_resource_guard.h"
#include "platform/scene/view/view_modes.h"

namespace shapes_test {
namespace {

namespace ui = plat::ui;

// Feeds plane corners to the dialogs as typed text, as a plane file or as a picked plane, and
// checks the resulting planes or marks, the boxes, the drawn items and the messages. In the first
// fixture the planes collect in the data set's list and are drawn below the plane segment; the
// derived one checks the marks in the document's collection instead. File choices and modal
// callbacks are queued in the driver and used up by the dialog that opens next, so they have to be
// queued before the message that opens it.
class PlaneDialogs : public MeshOutlineFixture {
protected:
    // Type and Row come through here for each box, so the dialog is shown again many times within
    // a test. This works only because showing it again keeps the texts.
    CDlgJGElement& Dialog() {
        app_.getUIManager()->ShowJGElementDlg();
        CDlgJGElement* dialog = app_.getUIManager()->GetJGElementDlg();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Writes only as many boxes as texts are given and leaves the rest of the row as it was. Box
    // ids run row by row: row 1, axis 1 is the first id + 4.
    void Type(int row, const std::vector<std::string>& texts) {
        for (std::size_t axis = 0; axis < texts.size(); ++axis) {
            Dialog().SetDlgItemText(CDlgJGElement::kFirstCornerEdit + 3 * row + static_cast<int>(axis), texts[axis]);
        }
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> texts;
        for (int axis = 0; axis < 3; ++axis) texts.push_back(Dialog().GetDlgItemText(CDlgJGElement::kFirstCornerEdit + 3 * row + axis));
        return texts;
    }
    // Looked up through file_ on every call, so it is the list of the data set that file_ names at
    // that time.
    PlaneParamList& Planes() { return *file_->GetJGElementPlaneParam(); }
    const std::vector<std::string> kEmpty{"", "", ""};
};

// Row 1 stays blank between the two typed rows. Blank rows are skipped, and the boxes are then
// rewritten without the gap, so the second corner moves from row 2 to row 1.
TEST_F(PlaneDialogs, TwoTypedRowsMakeAMagentaLine) {
    CDlgJGElement& dialog = Dialog();
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetWindowText(), "结构单元");
    Type(0, {"1", "2", "3"});
    Type(2, {"4", "5", "6"});
    Click(dialog, ui::IDOK);
    ASSERT_EQ(Planes().size(), 1u);
    EXPECT_EQ(Planes()[0]->m_Points.size(), 2u);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"1.000000", "2.000000", "3.000000"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"4.000000", "5.000000", "6.000000"}));
    EXPECT_EQ(Row(2), kEmpty);
    EXPECT_EQ(Row(3), kEmpty);
    // The wildcard is needed because the drawn items lie one level down, in segments below the
    // plane segment.
    EXPECT_EQ(KeysIn(std::string(kPlaneSegment) + "/*", "line").size(), 1u);
    EXPECT_TRUE(dialog.IsWindowVisible()) << "create keeps the dialog open";
}

// In the typed order (0,0), (1,1), (1,0), (0,1) the sides would cross. The plane and the boxes
// come back as (0,0), (1,0), (1,1), (0,1), which goes round the square.
TEST_F(PlaneDialogs, FourCornersAreReorderedAndAnXAloneIsACorner) {
    Type(0, {"0", "0", "0"});
    Type(1, {"1", "1", "0"});
    Type(2, {"1", "0", "0"});
    Type(3, {"0", "1", "0"});
    Click(Dialog(), ui::IDOK);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"1.000000", "0.000000", "0.000000"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"1.000000", "1.000000", "0.000000"}));
    EXPECT_EQ(KeysIn(std::string(kPlaneSegment) + "/*", "polygon").size(), 1u);

    // Creating has filled the boxes again, so each row is blanked before the next input.
    for (int row = 0; row < 4; ++row) Type(row, kEmpty);
    // One filled box is enough to make its row a corner and the blanks beside it count as 0: these
    // two rows give (7, 0, 0) and (0, 0, 2).
    Type(1, {"7"});
    Type(3, {"", "", "2"});
    Click(Dialog(), ui::IDOK);
    ASSERT_EQ(Planes().size(), 2u);
    const std::vector<MPoint3>& points = Planes()[1]->m_Points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].x, 7);
    EXPECT_EQ(points[0].y, 0);
    EXPECT_EQ(points[1].z, 2);
}

// The three blank rows are not taken as corners at the origin, or this would pass as four points.
TEST_F(PlaneDialogs, OneCornerIsNotAPlane) {
    Type(2, {"1", "1", "1"});
    Click(Dialog(), ui::IDOK);
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"请输入最少2个坐标值才能确定唯一的平面!"});
    EXPECT_TRUE(Planes().empty());
}

// A box whose text is no number is refused with the number message and
// focus: no plane, the text kept for mending.
TEST_F(PlaneDialogs, ACornerTextThatIsNoNumberIsRefused) {
    // The whole text has to be one finite decimal number: trailing letters, a hex prefix and a
    // value beyond the range of a double are all refused.
    for (const char* typed : {"3s", "abc", "0x10", "1e999", "5e9x"}) {
        SCOPED_TRACE(typed);
        Type(0, {"0", "0", "0"});
        Type(1, {"1", typed, "0"});
        Type(2, {"1", "1", "0"});
        driver_.ClearMessageBoxes();
        Click(Dialog(), ui::IDOK);
        EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"请输入一个数字。"});
        EXPECT_TRUE(Planes().empty());
        EXPECT_EQ(Row(1)[1], typed);
        // Box + 4 is row 1, axis 1, the one with the bad text, so the focus shows the user which
        // box to mend.
        EXPECT_EQ(ui::Window::GetFocus(), Dialog().GetDlgItem(CDlgJGElement::kFirstCornerEdit + 4));
    }
}

// Three or four corners on one line, as typed decimals leave them, make no
// plane: the message, and the list and the boxes as they were.
TEST_F(PlaneDialogs, CornersOnOneLineAreRefused) {
    // The decimals are multiples of one direction, but values such as 0.1 and 0.3 are not exact in
    // binary, so the test for a line needs a tolerance. The last case has no direction at all,
    // since its three corners coincide.
    const std::vector<std::vector<std::vector<std::string>>> cases = {
        {{"0.1", "0.2", "0.3"}, {"0.2", "0.4", "0.6"}, {"0.3", "0.6", "0.9"}},
        {{"0", "0", "0"}, {"1", "1", "1"}, {"2", "2", "2"}, {"3", "3", "3"}},
        {{"0.1", "0.7", "0.3"}, {"0.2", "1.4", "0.6"}, {"0.3", "2.1", "0.9"}, {"-0.4", "-2.8", "-1.2"}},
        {{"1", "1", "1"}, {"1", "1", "1"}, {"1", "1", "1"}},
    };
    for (const auto& corners : cases) {
        // The second corner differs from case to case, so it is enough to name the failing one.
        SCOPED_TRACE(corners[1][0] + " " + corners[1][1] + " " + corners[1][2]);
        // A refusal leaves the boxes as they were, so a case of three corners has to blank row 3
        // or the fourth corner of the case before would still count.
        for (int row = 0; row < 4; ++row) Type(row, row < static_cast<int>(corners.size()) ? corners[row] : kEmpty);
        driver_.ClearMessageBoxes();
        Click(Dialog(), ui::IDOK);
        EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"输入的点在同一条直线上，不能确定平面!"});
        EXPECT_TRUE(Planes().empty());
        EXPECT_EQ(Row(0), corners[0]);
        EXPECT_EQ(Row(3), corners.size() > 3 ? corners[3] : kEmpty);
    }
}

// Three corners on a line and a fourth off it still make a plane; the
// fourth is not thrown onto a plane of rounding noise.
TEST_F(PlaneDialogs, AFourthCornerOffALineOfThreeKeepsItsPlace) {
    Type(0, {"0", "0", "0"});
    Type(1, {"0.1", "0.2", "0.3"});
    Type(2, {"0.3", "0.6", "0.9"});
    Type(3, {"5", "1", "2"});
    Click(Dialog(), ui::IDOK);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(MessageBoxTexts().empty()) << MessageBoxTexts().front();
    ASSERT_EQ(Planes().size(), 1u);
    const std::vector<MPoint3>& points = Planes()[0]->m_Points;
    ASSERT_EQ(points.size(), 4u);
    // The corners may be reordered, so the point is searched for and not expected at an index. 5,
    // 1 and 2 are exact in binary, so equality is enough to show that it was not moved.
    const bool kept = std::any_of(points.begin(), points.end(),
                                  [](const MPoint3& p) { return p.x == 5 && p.y == 1 && p.z == 2; });
    EXPECT_TRUE(kept);
    for (const MPoint3& p : points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(PlaneDialogs, APickedPlaneShowsItsStoredPoints) {
    CDlgJGElement& dialog = Dialog();
    // Fills each box first, so that a row found empty later was emptied by the message.
    for (int row = 0; row < 4; ++row) Type(row, {"9", "9", "9"});
    PlaneParam three;
    three.m_Points = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The message carries the plane's address. It is handled before SendMessage returns, so a
    // local plane lives long enough.
    EXPECT_EQ(dialog.SendMessage(WM_SELECT_JGPLANE, reinterpret_cast<ui::WParam>(&three), 0), 0);
    EXPECT_EQ(Row(2), (std::vector<std::string>{"0.000000", "0.000000", "1.000000"}));
    EXPECT_EQ(Row(3), kEmpty);
    PlaneParam two;
    two.m_Points = {{5, 5, 5}, {6, 6, 6}};
    dialog.SendMessage(WM_SELECT_JGPLANE, reinterpret_cast<ui::WParam>(&two), 0);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"6.000000", "6.000000", "6.000000"}));
    EXPECT_EQ(Row(2), kEmpty);
    Type(2, {"9", "9", "9"});
    // This plane has ids but no stored points. Row 0 keeps the corner of the plane before, while
    // row 2 is emptied.
    PlaneParam byIds;
    byIds.m_nType = 1;
    byIds.m_CellIds = {1, 2, 3};
    dialog.SendMessage(WM_SELECT_JGPLANE, reinterpret_cast<ui::WParam>(&byIds), 0);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"5.000000", "5.000000", "5.000000"}));
    EXPECT_EQ(Row(2), kEmpty);
    // A null plane changes nothing in the boxes.
    dialog.SendMessage(WM_SELECT_JGPLANE, 0, 0);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"5.000000", "5.000000", "5.000000"}));
}

TEST_F(PlaneDialogs, TheSampleLoadsIntoABrickAndIsDrawn) {
    cells_->SetCellSize(kSlots);
    elements_->SetElementSize(kSlots);
    // A brick of 0.01 cells around the sample's planes.
    for (int k = 0; k <= 1; ++k)
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= 1; ++i) AddNode(1 + i + 2 * j + 4 * k, -0.05 + 0.1 * i, -0.05 + 0.1 * j, 0.08 * k);
    // Nodes are numbered along x first, so 3 and 4 are swapped to go round the bottom face and not
    // across it; 7 and 8 likewise on the top.
    AddElement(1, {1, 2, 4, 3, 5, 6, 8, 7});
    file_->SetModeType(TIRN_MODE_3D);
    Complete();
    mesh_test::ScratchFolder sample;
    const std::filesystem::path path = sample.Write("planes.txt", kPlaneFileHelpText);
    // The annotations of the help text stop the reading: a plain copy loads both planes.
    const std::filesystem::path plain = sample.Write("plain.txt",
        "2\r\n4 0\r\n0 -0.025 -0.025 0.058\r\n1 0.025 -0.025 0.058\r\n2 0.025 0.025 0.058\r\n3 -0.025 0.025 0.058\r\n"
        "4 0\r\n0 -0.025 -0.025 0.015\r\n1 0.025 -0.025 0.015\r\n2 0.025 0.025 0.035\r\n3 -0.025 0.025 0.035\r\n");
    driver_.QueueFiles({plain});
    // The command is sent to the dialog directly, as a button or menu would send it, and the
    // queued file answers the file dialog it opens.
    Dialog().SendMessage(ui::WM_COMMAND, CDlgJGElement::kLoadCommand, 0);
    ASSERT_EQ(driver_.FileDialogs().size(), 1u);
    ASSERT_EQ(driver_.FileDialogs()[0].filters.size(), 1u);
    EXPECT_EQ(driver_.FileDialogs()[0].filters[0].description, "文本 file (*.txt)");
    EXPECT_EQ(driver_.FileDialogs()[0].filters[0].patterns, std::vector<std::string>{"*.txt"});
    ASSERT_EQ(Planes().size(), 2u);
    EXPECT_EQ(KeysIn(std::string(kPlaneSegment) + "/*", "polygon").size(), 2u);
    // The boxes show the plane read last: 0.015 is the z of the second plane's first corner, the
    // first plane lies at 0.058.
    EXPECT_EQ(Row(0), (std::vector<std::string>{"-0.025000", "-0.025000", "0.015000"}));
    file_->ShowMesh(1, 0);
    view_.SetViewMode(scene::HViewIso, false, false);
    view_.FitWorld();
    EXPECT_TRUE(plat::img::Save(scene::RenderView(view_), std::filesystem::path(SHAPES_PICTURE_DIR) / "planes.png"));

    // A cancelled file dialog reads nothing; the planes are drawn again all the same.
    driver_.QueueFileDialog(std::nullopt);
    Dialog().SendMessage(ui::WM_COMMAND, CDlgJGElement::kLoadCommand, 0);
    EXPECT_EQ(Planes().size(), 2u);
    EXPECT_EQ(KeysIn(std::string(kPlaneSegment) + "/*", "polygon").size(), 2u);
    // The help text verbatim: one empty plane more, not drawn.
    driver_.QueueFiles({path});
    Dialog().SendMessage(ui::WM_COMMAND, CDlgJGElement::kLoadCommand, 0);
    EXPECT_EQ(Planes().size(), 3u);
    EXPECT_EQ(KeysIn(std::string(kPlaneSegment) + "/*", "polygon").size(), 2u);
}

TEST_F(PlaneDialogs, TheHelpShowsTheSampleInTwelveLines) {
    std::vector<std::string> lines;
    // The callback runs while the modal dialog is open. The lines are copied out because the
    // dialog is gone once the command returns.
    driver_.QueueModal([&lines](ui::Dialog& help) {
        auto* edit = help.GetDlgItemAs<ui::Edit>(CDlgJGElementHelp::kTextEdit);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(help.GetDlgItemText(CDlgJGElementHelp::kTextEdit), kPlaneFileHelpText);
        for (int n = 0; n < edit->GetLineCount(); ++n) lines.push_back(edit->GetLine(n));
    });
    Dialog().SendMessage(ui::WM_COMMAND, CDlgJGElement::kHelpCommand, 0);
    // Checked out here because an ASSERT inside the callback leaves only the callback; had it
    // stopped early, lines would be empty.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "2\t\t\t\t//表示加载的平面数量;");
    EXPECT_EQ(lines[11], "注释:三维由4点表示平面，二维由2点表示平面!");
}

// The ids are out of order on purpose: sorted as text they would read 12, 30, 4 and as numbers 4,
// 12, 30.
TEST_F(PlaneDialogs, CrossedElementsKeepTheirOrderInASortedList) {
    std::vector<std::string> shown;
    driver_.QueueModal([&shown](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "面穿过的单元");
        auto* list = dialog.GetDlgItemAs<ui::ListBox>(CDlgPlaneCGElement::kIdList);
        ASSERT_NE(list, nullptr);
        for (int n = 0; n < list->GetCount(); ++n) shown.push_back(list->GetText(n));
    });
    {
        // Declared before the dialog and so destroyed after it, the guard covers the dialog from
        // its construction to its end.
        const CTqResourceGuard guard;
        CDlgPlaneCGElement dialog({30, 4, 12});
        dialog.DoModal();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"30", "4", "12"}));
}

class PlaneMarkDialog : public PlaneDialogs {
protected:
    // Each showing empties the boxes and drops the created mark, so a test that needs either keeps
    // the reference from one call.
    CDlgDraw3DPlane& Marker() {
        CDlgDraw3DPlane* dialog = app_.getUIManager()->ShowDraw3DPlane();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Other kinds of mark are left out and the order of the collection is kept, so index 0 is the
    // plane mark that comes first there.
    std::vector<CKqMark3DPlane*> Marks() const {
        std::vector<CKqMark3DPlane*> marks;
        for (CKqMarkObject* mark : document_.GetMarkCol()->GetMarkuObjList()) {
            if (auto* plane = dynamic_cast<CKqMark3DPlane*>(mark)) marks.push_back(plane);
        }
        return marks;
    }
    // The file has to be read before this returns, as the scratch folder is a local; SendMessage
    // sees to that by handling the command at once.
    void Load(const std::string& text) {
        mesh_test::ScratchFolder folder;
        driver_.QueueFiles({folder.Write("planes.txt", text)});
        Marker().SendMessage(ui::WM_COMMAND, CDlgDraw3DPlane::kLoadCommand, 0);
    }
};

// Blank boxes count as 0 here, where the structural-element dialog asks for at least two corners.
TEST_F(PlaneMarkDialog, EmptyBoxesMakeAMarkAtTheOrigin) {
    CDlgDraw3DPlane& dialog = Marker();
    EXPECT_EQ(dialog.GetWindowText(), "平面");
    dialog.CreateFromInput();
    ASSERT_EQ(Marks().size(), 1u);
    EXPECT_EQ(Marks()[0]->getName(), "3D平面1");
    EXPECT_EQ(Marks()[0]->GetType(), "结构单元");
    for (const MPoint3& corner : Marks()[0]->GetCorners()) {
        EXPECT_EQ(corner.x, 0);
        EXPECT_EQ(corner.z, 0);
    }
}

TEST_F(PlaneMarkDialog, LoadingTheSampleMakesAMarkPerPlane) {
    Load("2\n4 0\n0 -0.025 -0.025 0.058\n1 0.025 -0.025 0.058\n2 0.025 0.025 0.058\n3 -0.025 0.025 0.058\n"
         "4 0\n0 -0.025 -0.025 0.015\n1 0.025 -0.025 0.015\n2 0.025 0.025 0.035\n3 -0.025 0.025 0.035\n");
    ASSERT_EQ(Marks().size(), 2u);
    EXPECT_EQ(Marks()[0]->getName(), "3D平面1");
    EXPECT_EQ(Marks()[1]->getName(), "3D平面2");
    CDlgDraw3DPlane& dialog = Marker();
    EXPECT_EQ(dialog.GetCreatedMark(), nullptr) << "a new showing forgets the mark";
    // The boxes were cleared by the showing above; load again to see them.
    driver_.QueueFileDialog(std::nullopt);
    dialog.SendMessage(ui::WM_COMMAND, CDlgDraw3DPlane::kLoadCommand, 0);
    // The load marks each plane in the list and not just the new ones: the 2 planes held are
    // marked a second time, 2 + 2 = 4.
    EXPECT_EQ(Marks().size(), 4u) << "a cancelled file dialog still marks every plane held";
    EXPECT_EQ(dialog.GetDlgItemText(2373), "-0.025000");
    EXPECT_EQ(dialog.GetDlgItemText(2374), "-0.025000");
    EXPECT_EQ(dialog.GetDlgItemText(2375), "0.015000");
    // With several marks from one load the dialog remembers the last.
    EXPECT_EQ(dialog.GetCreatedMark(), Marks()[3]);
}

TEST_F(PlaneMarkDialog, ANodePlaneTakesItsFourLowestNodes) {
    cells_->SetCellSize(kSlots);
    // Each node's x equals its id, so the corners' x values below tell which nodes were taken.
    for (int id = 1; id <= 6; ++id) AddNode(id, id, 0, 0);
    // The 1 after the row count says that the rows hold node ids: 6, 4, 2 and 5, 3, 1. In rising
    // order the first four are 1, 2, 3 and 4, and 5 and 6 are left out.
    Load("1\n2 1\n0 6 4 2\n1 5 3 1\n");
    ASSERT_EQ(Marks().size(), 1u);
    const std::vector<MPoint3> corners = Marks()[0]->GetCorners();
    for (int n = 0; n < 4; ++n) EXPECT_EQ(corners[n].x, n + 1) << n;
}

}  // namespace
}  // namespace shapes_test
