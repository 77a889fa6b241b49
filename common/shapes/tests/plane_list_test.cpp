// The plane list of the structural-element dialog on a 2D plate and a 3D
// brick: bulbs, the picked plane's highlight and corners, the crossed
// elements given a material or listed, deleting planes, the crossed
// elements found again after the mesh changed, and the two context menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh_outline_fixture.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/view/display.h"
#include "platform/scene/view/view_modes.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"
#include "setup/dlg_modify_material.h"
#include "setup/material.h"
#include "setup/material_table.h"
#include "shapes/dlg_jg_element.h"
#include "shapes/dlg_plane_cg_element.h"
#include "shapes/jg_element_list_ctrl.h"
#include "shapes/plane_drawing.h"
#include "shapes/plane_param.h"

namespace shapes_test {
namespace {

namespace ui = plat::ui;
using Corners = std::vector<std::vector<std::string>>;

// Works the dialog as a user would: text typed into its fields, clicks on list cells, and answers
// queued in advance for menus and modal dialogs. The checks then read the records, the scene
// segments and the dialog's own texts.
class PlaneList : public MeshOutlineFixture {
protected:
    // Shows the dialog on each call, so no test needs a step to open it first. The list is reached
    // through here too.
    CDlgJGElement& Dialog() {
        app_.getUIManager()->ShowJGElementDlg();
        return *app_.getUIManager()->GetJGElementDlg();
    }
    CJGElementListCtrl& List() { return Dialog().GetPlaneList(); }
    PlaneParamList& Planes() { return *file_->GetJGElementPlaneParam(); }

    // A 2D row of n unit squares, elements 1..n, with the materials 1 and 7.
    void Plate(int n) {
        file_->SetModeType(TIRN_MODE_2D);
        cells_->SetCellSize(kSlots);
        elements_->SetElementSize(kSlots);
        AddPlate(n);
        // The material dialog can offer 7 only if it is in the table. Number 1 is what the plate's
        // elements start with, as the checks on the untouched element show.
        for (int id : {1, 7}) file_->GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(id));
        Complete();
    }
    // A row of n bricks along x in 3D mode. Unlike the plate it gets no materials, so it suits the
    // tests that only show or delete.
    void Brick(int n) {
        file_->SetModeType(TIRN_MODE_3D);
        AddBrick(n, 1, 1);
        Complete();
    }
    // Types the corners into the dialog's rows and creates the plane.
    void Create(const Corners& corners) {
        for (int row = 0; row < 4; ++row) {
            for (int axis = 0; axis < 3; ++axis) {
                // All four rows are written, the unused ones with empty text. Otherwise a segment
                // created after a four-cornered plane would keep that plane's third and fourth
                // corners.
                const bool typed = row < static_cast<int>(corners.size());
                // The edit ids run on by three for each row: row 2, axis 1 is the first id + 7.
                Dialog().SetDlgItemText(CDlgJGElement::kFirstCornerEdit + 3 * row + axis,
                                        typed ? corners[row][axis] : "");
            }
        }
        Click(Dialog(), ui::IDOK);
    }

    ui::Point Cell(int row, int column) {
        ui::Rect cell;
        List().GetSubItemRect(row, column, ui::LVIR_BOUNDS, &cell);
        // For column 0 the bounds are those of the whole row. Without cutting them to the column's
        // width the centre would fall into the name column, and a click meant for the bulb would
        // pick the plane.
        if (column == 0) cell.right = cell.left + List().GetColumnWidth(0);
        return cell.Center();
    }
    // Selects exactly the given rows and runs a command from the context menu. The choice is
    // queued before the right click because the menu asks for it while it is open. At least one
    // row is needed, since the click goes to the first one.
    void Choose(int command, std::initializer_list<int> rows) {
        // Row -1 stands for all rows, so a selection left by an earlier step is cleared.
        List().SetItemState(-1, 0, ui::LVIS_SELECTED);
        for (int row : rows) List().SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
        driver_.QueueMenuChoice(command);
        ui::user::RightClick(List(), Cell(*rows.begin(), 1));
        ui::Desktop::Get().PumpMessages();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int row = 0; row < List().GetItemCount(); ++row) names.push_back(List().GetItemText(row, 1));
        return names;
    }
    // Paints the list into a recorder and returns the bitmap number of each bulb from top to
    // bottom. The number is three characters long and starts after "bitmap" and one separator,
    // hence substr(7, 3). 363 is the bulb of a shown plane, 364 that of a hidden one.
    std::vector<std::string> Bulbs() {
        ui::RecordingPainter painter;
        List().CustomDrawPass(&painter, [](const ui::ListCellDraw&) {});
        std::vector<std::string> bulbs;
        for (const std::string& call : painter.CallsStartingWith("bitmap")) bulbs.push_back(call.substr(7, 3));
        return bulbs;
    }
    // The scene's query functions answer for the open segment, so the plane's segment is opened
    // around the call. The plane must have been drawn, as its key is used unchecked.
    static std::string Shown(const PlaneParam& plane, std::string (*show)()) {
        scene::Open_Segment_By_Key(plane.m_Key);
        std::string text = show();
        scene::Close_Segment();
        return text;
    }
    // The ids the crossed-element dialog lists when "show elements" runs on the rows.
    std::vector<std::string> ShownElements(std::initializer_list<int> rows) {
        std::vector<std::string> shown;
        // Queued before the command, because the dialog runs inside it and closes before it
        // returns. That is also why the handler may write to a local by reference.
        driver_.QueueModal([&shown](ui::Dialog& dialog) {
            auto* list = dialog.GetDlgItemAs<ui::ListBox>(CDlgPlaneCGElement::kIdList);
            ASSERT_NE(list, nullptr);
            for (int n = 0; n < list->GetCount(); ++n) shown.push_back(list->GetText(n));
        });
        Choose(CJGElementListCtrl::kShowElements, rows);
        return shown;
    }
    // "Set material" on the rows, then the number chosen in the material dialog.
    void GiveMaterial(std::initializer_list<int> rows, const std::string& number) {
        // The material dialog is not modal: it is still open when the command has returned, so it
        // can be fetched and worked directly.
        Choose(CJGElementListCtrl::kSetMaterial, rows);
        CDlgModifyMatrial* dialog = List().GetMaterialDlg();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsWindowVisible());
        ui::ComboBox& combo = dialog->GetCombo();
        combo.SetCurSel(combo.FindStringExact(-1, number));
        // Setting the selection from code is not a user's choice, so the change notification is
        // sent by hand; the dialog gives out the material in answer to it.
        dialog->SendMessage(ui::WM_COMMAND, ui::MakeWParam(combo.GetDlgCtrlID(), ui::CBN_SELCHANGE), 0);
    }
    // The materials in the order of the element table, with empty slots passed over, so the result
    // has one entry for each existing element.
    std::vector<int> Materials() const {
        std::vector<int> ids;
        for (const CElement* element : elements_->GetElements())
            if (element) ids.push_back(element->GetMaterialId());
        return ids;
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> texts;
        for (int axis = 0; axis < 3; ++axis) texts.push_back(Dialog().GetDlgItemText(CDlgJGElement::kFirstCornerEdit + 3 * row + axis));
        return texts;
    }

    // A plane across the brick at x = 0.5 and a segment along it at y = 0.5.
    const Corners kWall{{"0.5", "-1", "-1"}, {"0.5", "2", "-1"}, {"0.5", "2", "2"}, {"0.5", "-1", "2"}};
    // Two corners make a line and not a face. It starts in the middle of the first unit square and
    // ends in the middle of the third, so it crosses elements 1, 2 and 3 and leaves a fourth
    // untouched.
    const Corners kSegment{{"0.5", "0.5", "0"}, {"2.5", "0.5", "0"}};
};

TEST_F(PlaneList, BulbsToggleAPlaneAndANameClickHighlightsItAndTellsTheDialog) {
    Brick(3);
    Create(kWall);
    Create(kSegment);
    EXPECT_EQ(List().GetColumnWidth(1), 80);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Plane0", "Plane1"}));
    EXPECT_EQ(Bulbs(), (std::vector<std::string>{"363", "363"}));

    ui::user::Click(List(), Cell(0, 0));
    EXPECT_FALSE(Planes()[0]->m_bShow);
    // The flag in the record and the visibility in the scene must change together; a flag alone
    // would leave the plane in the picture.
    EXPECT_EQ(Shown(*Planes()[0], scene::Show_Visibility), "everything=off");
    EXPECT_EQ(Bulbs(), (std::vector<std::string>{"364", "363"}));
    EXPECT_EQ(List().GetSelectedCount(), 0) << "a bulb click does not select";
    ui::user::Click(List(), Cell(0, 0));
    EXPECT_EQ(Shown(*Planes()[0], scene::Show_Visibility), "everything=on");

    // The dialog shows the picked plane's corners; the segment's rows 3 and 4 are emptied.
    ui::user::Click(List(), Cell(1, 1));
    EXPECT_EQ(Row(0), (std::vector<std::string>{"0.500000", "0.500000", "0.000000"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"", "", ""}));
    // The highlight is yellow on whatever the plane is drawn with: on the lines for a segment, by
    // colour name for a polygon. The other plane keeps its own green.
    EXPECT_EQ(Shown(*Planes()[1], scene::Show_Color), "lines=(r=1 g=1 b=0)");
    EXPECT_NE(Shown(*Planes()[0], scene::Show_Color).find("green"), std::string::npos);
    std::vector<int> selected;
    List().GetSelectedItems(selected);
    EXPECT_EQ(selected, std::vector<int>{1});
    ui::user::Click(List(), Cell(0, 1));
    EXPECT_NE(Shown(*Planes()[0], scene::Show_Color).find("yellow"), std::string::npos);
    // Picking another plane takes the highlight off the previous one, which goes back to the
    // colour of an ordinary segment.
    EXPECT_EQ(Shown(*Planes()[1], scene::Show_Color), "lines=(r=1 g=0 b=1)");
    EXPECT_EQ(Row(3), (std::vector<std::string>{"0.500000", "-1.000000", "2.000000"}));
}

// Compares whole pictures byte by byte, so the view has to be set and fitted before the first one
// is taken. A later fit would move the brick and make the first and last pictures differ for
// another reason.
TEST_F(PlaneList, ABulbClickHidesThePlaneInThePicture) {
    Brick(3);
    file_->ShowMesh(1, 0);
    view_.SetViewMode(scene::HViewIso, false, false);
    view_.FitWorld();
    const plat::img::Image brick = scene::RenderView(view_);
    Create(kWall);
    const plat::img::Image withPlane = scene::RenderView(view_);
    // Makes sure the plane is seen at all; without this the last comparison would hold for a plane
    // that is not drawn.
    EXPECT_NE(withPlane.rgba, brick.rgba);
    EXPECT_TRUE(plat::img::Save(withPlane, std::filesystem::path(SHAPES_PICTURE_DIR) / "plane_list_shown.png"));
    ui::user::Click(List(), Cell(0, 0));
    const plat::img::Image hidden = scene::RenderView(view_);
    EXPECT_EQ(hidden.rgba, brick.rgba) << "nothing of the plane is drawn";
    EXPECT_TRUE(plat::img::Save(hidden, std::filesystem::path(SHAPES_PICTURE_DIR) / "plane_list_hidden.png"));
}

TEST_F(PlaneList, TheCrossedElementsGetTheChosenMaterial) {
    Plate(4);
    Create(kSegment);
    GiveMaterial({0}, "7");
    // The segment ends at x = 2.5, so the fourth square, from x = 3 to 4, keeps material 1.
    EXPECT_EQ(Materials(), (std::vector<int>{7, 7, 7, 1}));

    // A segment beside the plate crosses nothing: a message, no dialog of elements.
    Create({{"0", "5", "0"}, {"4", "5", "0"}});
    Choose(CJGElementListCtrl::kSetMaterial, {1});
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"该平面未穿过任何单元!"});
    // The same empty result is handled in two ways: the material command stops with a message,
    // while the element dialog opens with an empty list.
    EXPECT_TRUE(ShownElements({1}).empty());
    EXPECT_EQ(MessageBoxTexts().size(), 1u) << "an empty list is shown without a message";
}

// A segment has no plane to test: "show elements" finds what "set material" finds.
TEST_F(PlaneList, ShowElementsOfASegmentFindsWhatSetMaterialFinds) {
    Plate(4);
    Create(kSegment);
    EXPECT_EQ(ShownElements({0}), (std::vector<std::string>{"1", "2", "3"}));
    // Empties the data set before the 3D part. The creates that follow refill the list, so rows 0
    // and 1 are the new wall and segment and not the plate's plane.
    EmptyDataSet();
    Brick(3);
    Create(kWall);
    Create(kSegment);
    EXPECT_EQ(ShownElements({1}), (std::vector<std::string>{"1", "2", "3"})) << "in space, too";
    // The wall at x = 0.5 passes through brick 1 alone. A result of 1, 2, 3 would mean that the
    // segment in row 1 was used or the two were merged.
    EXPECT_EQ(ShownElements({0, 1}), std::vector<std::string>{"1"}) << "the first selected row counts";
}

// A cut renumbers the elements: ids found before it would give the material
// to other elements.
TEST_F(PlaneList, CrossedElementsAreFoundAgainAfterTheMeshChanged) {
    Plate(4);
    Create(kSegment);
    EXPECT_EQ(ShownElements({0}), (std::vector<std::string>{"1", "2", "3"}));
    elements_->RemoveAllElement();
    elements_->SetElementSize(kSlots);
    // The same four squares on the same nodes, with new ids: the lower nodes are 1 to 5, the upper
    // 6 to 10, so element 11 has the nodes 1, 2, 7, 6. Only the numbering has changed, hence the
    // expected ids 11, 12, 13 in place of 1, 2, 3.
    for (int i = 0; i < 4; ++i) AddElement(11 + i, {1 + i, 2 + i, 7 + i, 6 + i});
    EXPECT_EQ(ShownElements({0}), (std::vector<std::string>{"11", "12", "13"}));
    GiveMaterial({0}, "7");
    EXPECT_EQ(Materials(), (std::vector<int>{7, 7, 7, 1}));
}

TEST_F(PlaneList, DeletingTwoPlanesRenumbersTheRest) {
    Brick(3);
    Create(kWall);
    Create(kSegment);
    Create({{"2.5", "-1", "-1"}, {"2.5", "2", "-1"}, {"2.5", "2", "2"}, {"2.5", "-1", "2"}});
    // Taken before the delete so that the surviving record can be told by its address, as its name
    // will change from Plane1 to Plane0.
    const PlaneParam* kept = Planes()[1].get();
    // Two rows that are not next to each other: removing the first shifts the others up, so going
    // on with the old number 2 would miss the third plane.
    Choose(CJGElementListCtrl::kDelete, {0, 2});
    ASSERT_EQ(Planes().size(), 1u);
    EXPECT_EQ(Planes()[0].get(), kept);
    EXPECT_EQ(Names(), std::vector<std::string>{"Plane0"});
    EXPECT_TRUE(KeysIn(std::string(kPlaneSegment) + "/*", "polygon").empty());
    EXPECT_EQ(KeysIn(std::string(kPlaneSegment) + "/*", "line").size(), 1u);
}

// The list is refilled only by loads and creates: rows of planes that went
// with their data set stay until then and must not reach the freed records.
TEST_F(PlaneList, RowsOfPlanesNoLongerHeldDoNothing) {
    Brick(1);
    Create(kWall);
    EmptyDataSet();
    // The row is still there although its plane has gone, which is the state the rest of the test
    // needs.
    ASSERT_EQ(List().GetItemCount(), 1);
    EXPECT_TRUE(Bulbs().empty());
    ui::user::Click(List(), Cell(0, 0));
    ui::user::Click(List(), Cell(0, 1));
    Choose(CJGElementListCtrl::kDelete, {0});
    // The six decimals are the corners as the dialog showed them after the create. A click that
    // reached a record would have written other text here.
    EXPECT_EQ(Row(0), (std::vector<std::string>{"0.500000", "-1.000000", "-1.000000"})) << "no plane was sent";
    EXPECT_EQ(List().GetItemCount(), 0) << "the delete refilled the list from the new data set";
}

TEST_F(PlaneList, TheMenuFollowsTheLanguageAndNeedsASelectedRow) {
    Brick(1);
    Create(kWall);
    ui::Point below = Cell(0, 1);
    // The list has one row, so 60 below its centre is empty space.
    below.y += 60;
    ui::user::RightClick(List(), below);
    EXPECT_TRUE(driver_.PopupMenus().empty()) << "a right click below the rows selects nothing";
    struct Case {
        const char* language;
        std::vector<std::string> texts;
    };
    for (const Case& c : {Case{"CHS", {"设置材料", "显示穿过单元", "删除"}}, Case{"ENG", {"Set Material", "Show Element", "Delete"}}}) {
        CSystemConfig::GetInstance()->SetLanguage(c.language);
        List().SetItemState(0, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
        ui::user::RightClick(List(), Cell(0, 1));
        ASSERT_FALSE(driver_.PopupMenus().empty());
        EXPECT_EQ(driver_.PopupMenus().back().texts, c.texts);
        // The command ids stay the same in both languages, in the order set material, show
        // elements, delete; only the texts change.
        EXPECT_EQ(driver_.PopupMenus().back().commands, (std::vector<int>{32803, 32804, 32805}));
    }
}

}  // namespace
}  // namespace shapes_test
