// The outline dialogs of a new model and the meshing dialog, reached
// through the UI manager and command 239 as the program reaches them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <algorithm>
#include <cmath>

#include "frame/command_manager.h"
#include "frame/command_object.h"
#include "frame/draw_commands.h"
#include "frame/tq_common_listener.h"
#include "frame/mesh_rectangle_command.h"
#include "mesh/cell.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/view/display.h"
#include "operators/draw_rectangle_ops.h"
#include "shapes_fixture.h"
#include "shapes/dlg_draw_3d_box.h"
#include "shapes/dlg_draw_rectangle.h"
#include "shapes/dlg_mesh_rectangle.h"
#include "shapes/mesh_outline_segments.h"
#include "shapes/structured_mesh.h"
#include "mesh_outline_fixture.h"

namespace shapes_test {
namespace {

// Draws a rectangle or box outline through its dialog, meshes it, and checks window states, edit
// texts, scene contents, node and element counts and messages. A test shows an outline dialog,
// gives it two corners, runs the meshing command, types an edge length and clicks button 1. The
// dialogs, the scene and the data set are shared state: an outline has to be drawn before the
// mesher is opened, and the answer to a message box has to be queued before the click that raises
// it.
class MeshOutline : public MeshOutlineFixture {
protected:
    // A further call is a new start of the same dialog: its edits are emptied, and a reference
    // from an earlier call still refers to it.
    CDlgDrawRectangle& Rectangle() {
        CDlgDrawRectangle* dialog = app_.getUIManager()->ShowDrawRectangle();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    CDlgDraw3DBox& Box() {
        CDlgDraw3DBox* dialog = app_.getUIManager()->ShowDraw3DBox();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The corners typed into the six edits, then the tool's second click.
    template <class Dialog>
    void Draw(Dialog& dialog, HPoint first, HPoint second) {
        // The setters only fill the edits. CreateFromInput reads the edits back, so both corners
        // have to be entered before it runs.
        dialog.SetFirstPoint(first);
        dialog.SetSecondPoint(second);
        dialog.CreateFromInput();
    }
    // Runs the command instead of a Show call, and the UI manager then only hands out the dialog.
    // Draw the outline first: the tests expect its polygon or shell key to be set as soon as this
    // returns.
    CDlgMeshRectangle& Mesher() {
        document_.getCmdManager()->SendRunCommand(CMeshRectangleCommand::kType, 0, 0);
        CDlgMeshRectangle* dialog = app_.getUIManager()->GetRectMeshDlg();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Empty for no polygon and also for more than one, so a test that must tell these apart counts
    // the keys itself.
    std::vector<scene::Point> Polygon() const {
        const std::vector<scene::Key> keys = KeysIn(mesh_outline::kRectSegment, "polygon");
        std::vector<scene::Point> points;
        if (keys.size() == 1) scene::Show_Polygon(keys[0], points);
        return points;
    }
    std::size_t PreviewLines(const char* outline) const {
        return KeysIn(std::string(outline) + "/" + mesh_outline::kPreviewSegment, "line").size();
    }
};

// The first corner is the upper right one and the two z values differ. The outline still starts at
// the smaller x and y, runs counter-clockwise and lies at z = 0.
TEST_F(MeshOutline, ARectangleIsDrawnFromItsLowerLeftCorner) {
    CDlgDrawRectangle& dialog = Rectangle();
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetWindowText(), "绘制矩形");
    Draw(dialog, {10, 6, 3}, {0, 0, 7});
    const std::vector<scene::Point> points = Polygon();
    ASSERT_EQ(points.size(), 4u);
    const float expected[4][2] = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
    for (int n = 0; n < 4; ++n) {
        // Whole numbers this small are exact in a float, so plain equality will do.
        EXPECT_EQ(points[n].x, expected[n][0]) << n;
        EXPECT_EQ(points[n].y, expected[n][1]) << n;
        EXPECT_EQ(points[n].z, 0) << n;
    }
    EXPECT_EQ(dialog.GetDlgItemText(2320), "10.000000");
    EXPECT_EQ(dialog.GetDlgItemText(2321), "6.000000");
    EXPECT_NE(dialog.GetOutlineKey(), scene::kNoKey);
}

// Edits 2324 to 2326 hold the first corner, 2327 to 2329 the second, 2320 the width and 2321 the
// height. An edit redraws the polygon only while the dialog holds an outline key.
TEST_F(MeshOutline, CornerEditsRedrawOnlyOnceTheOutlineIsDrawn) {
    CDlgDrawRectangle& dialog = Rectangle();
    dialog.SetFirstPoint({0, 0, 0});
    dialog.SetSecondPoint({4, 4, 0});
    dialog.SetDlgItemText(2327, "8");
    EXPECT_TRUE(Polygon().empty()) << "no outline before the second click";
    dialog.CreateFromInput();
    ASSERT_EQ(Polygon().size(), 4u);
    // Point 1 is the lower right corner, so it follows the second corner's x as long as that is
    // the larger one.
    EXPECT_EQ(Polygon()[1].x, 8);
    dialog.SetDlgItemText(2328, "5");
    EXPECT_EQ(Polygon()[2].y, 5);
    // Width sets the second x right of the first, height the second y below it.
    dialog.SetDlgItemText(2320, "3");
    EXPECT_EQ(dialog.GetDlgItemText(2327), "3.000000");
    dialog.SetDlgItemText(2321, "2");
    EXPECT_EQ(dialog.GetDlgItemText(2328), "-2.000000");
    // The second y is now 0 - 2 = -2, below the first corner, so the lower left corner takes its y
    // from the second.
    EXPECT_EQ(Polygon()[0].y, -2);
    // A zero extent changes nothing.
    dialog.SetDlgItemText(2320, "0");
    EXPECT_EQ(dialog.GetDlgItemText(2327), "3.000000");
    // The buttons let go of the outline; it stays drawn, edits no longer move it.
    Click(dialog, 1);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetOutlineKey(), scene::kNoKey);
    dialog.SetDlgItemText(2327, "9");
    EXPECT_EQ(Polygon()[1].x, 3);
}

TEST_F(MeshOutline, TypedCornersDrawOnApplyAsTheToolsClicksDo) {
    // The rectangle's z edits are hidden: x and y are all a user can type.
    // The command puts the two-click tool into the view; typed corners end it.
    CTqModelView* modelView = document_.getModelView();
    modelView->localSetTqOperator(new HIOpDrawRectangle(modelView, 14));
    CDlgDrawRectangle& rectangle = Rectangle();
    // Naming the first pair's type fixes the element type of the list; the other braces alone
    // could not be deduced.
    for (const auto& [id, text] : {std::pair{2324, "0"}, {2325, "0"}, {2327, "10"}, {2328, "10"}}) {
        rectangle.SetDlgItemText(id, text);
    }
    // Typing has drawn nothing so far, so the polygon found below comes from button 1.
    EXPECT_TRUE(Polygon().empty());
    Click(rectangle, 1);
    const std::vector<scene::Point> points = Polygon();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[2].x, 10);
    EXPECT_EQ(points[2].y, 10);
    EXPECT_FALSE(rectangle.IsWindowVisible());
    EXPECT_TRUE(MessageBoxTexts().empty());
    EXPECT_EQ(view_.GetTqOperator(), nullptr) << "no longer in click mode";

    CDlgDraw3DBox& box = Box();
    EXPECT_EQ(box.GetWindowText(), "绘制长方体");
    const char* const corners[6] = {"0", "0", "0", "2", "3", "4"};
    // Edits 2333 to 2335 are the box's first corner and 2336 to 2338 its second, here (0, 0, 0)
    // and (2, 3, 4).
    for (int n = 0; n < 6; ++n) box.SetDlgItemText(2333 + n, corners[n]);
    Click(box, 1);
    EXPECT_NE(box.GetOutlineKey(), scene::kNoKey);
    EXPECT_FALSE(box.IsWindowVisible());
}

// Only the first x is filled. The corners are checked in order and the check ends at the first
// empty one, so a single message names the first y although the second corner is empty too.
TEST_F(MeshOutline, ApplyWithAnEmptyCornerNamesItAndKeepsTheDialog) {
    CDlgDrawRectangle& dialog = Rectangle();
    dialog.SetDlgItemText(2324, "1");
    Click(dialog, 1);
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"请输入第一点y数据!"});
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(Polygon().empty());
}

TEST_F(MeshOutline, AnEmptyCornerIsNamedAndTheOldOutlineStays) {
    CDlgDrawRectangle& dialog = Rectangle();
    Draw(dialog, {0, 0, 0}, {2, 2, 0});
    dialog.SetDlgItemText(2328, "");
    dialog.CreateFromInput();
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"请输入第二点y数据!"});
    EXPECT_EQ(Polygon().size(), 4u);
    Rectangle();  // a new start empties every edit
    for (int id : {2324, 2325, 2326, 2327, 2328, 2329, 2320, 2321}) EXPECT_EQ(dialog.GetDlgItemText(id), "") << id;
    dialog.CreateFromInput();
    // The message about the second y is still recorded, so only the last one is compared.
    EXPECT_EQ(MessageBoxTexts().back(), "请输入第一点x数据!");
}

// Unlike the rectangle, the box does not sort its corners: the first stays at 5 and the second at
// 0, in the segment's options as well as in what BoxCorners reads back.
TEST_F(MeshOutline, TheBoxKeepsItsCornersAsEnteredInItsOptions) {
    CDlgDraw3DBox& dialog = Box();
    Draw(dialog, {5, 5, 5}, {0, 0, 0});
    ASSERT_EQ(KeysIn(mesh_outline::kBoxSegment, "shell").size(), 1u);
    // User options are read from the open segment. Opens nest, so the two here need the two closes
    // below, or later calls would work in the wrong segment.
    scene::Open_Segment_By_Key(file_->GetKey());
    scene::Open_Segment(mesh_outline::kBoxSegment);
    EXPECT_EQ(scene::Show_One_User_Option("firstptx"), "5.000000");
    EXPECT_EQ(scene::Show_One_User_Option("secondptx"), "0.000000");
    EXPECT_EQ(scene::Show_One_User_Option("secondptz"), "0.000000");
    scene::Close_Segment();
    scene::Close_Segment();
    const auto corners = mesh_outline::BoxCorners(dialog.GetOutlineKey());
    ASSERT_TRUE(corners);
    EXPECT_EQ(corners->first.x, 5);
    EXPECT_EQ(corners->second.z, 0);
    // A typed height keeps the second corner below the first.
    dialog.SetDlgItemText(2322, "2");
    EXPECT_EQ(dialog.GetDlgItemText(2338), "3.000000");
    // 5 - 2 = 3: the height is measured down from the first corner, and the stored corners follow
    // the edit.
    EXPECT_EQ(mesh_outline::BoxCorners(dialog.GetOutlineKey())->second.z, 3);
    // Within 1e-5 of the extent: nothing.
    dialog.SetDlgItemText(2339, "5.000001");
    // The extent in x is 5 and the typed value differs by 0.000001, under the tolerance. Without
    // it the second x would become 5 - 5.000001 = -0.000001.
    EXPECT_EQ(dialog.GetDlgItemText(2336), "0.000000");
}

TEST_F(MeshOutline, ANewOutlineReplacesTheOldOneAndItsPreview) {
    Draw(Rectangle(), {0, 0, 0}, {10, 6, 0});
    CDlgMeshRectangle& mesher = Mesher();
    mesher.SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, "2");
    // Edge 2 cuts 10 x 6 into 5 by 3 cells, which takes 6 lines one way and 4 the other.
    EXPECT_EQ(PreviewLines(mesh_outline::kRectSegment), 10u);
    Draw(Rectangle(), {0, 0, 0}, {3, 3, 0});
    EXPECT_EQ(KeysIn(mesh_outline::kRectSegment, "polygon").size(), 1u);
    EXPECT_EQ(PreviewLines(mesh_outline::kRectSegment), 0u);
}

TEST_F(MeshOutline, TheMeshingDialogPreviewsAndBuildsTheRectangle) {
    Draw(Rectangle(), {0, 0, 0}, {10, 6, 0});
    CDlgMeshRectangle& mesher = Mesher();
    EXPECT_TRUE(mesher.IsWindowVisible());
    EXPECT_EQ(mesher.GetWindowText(), "网格划分");
    EXPECT_NE(mesher.GetPolygonKey(), scene::kNoKey);
    EXPECT_EQ(mesher.GetShellKey(), scene::kNoKey);
    // "6" is a valid number but as long as the shorter side, so it gives no grid to preview; the
    // others are not positive numbers.
    for (const char* refused : {"6", "0", "-1", "abc", "3s"}) {
        mesher.SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, refused);
        EXPECT_EQ(PreviewLines(mesh_outline::kRectSegment), 0u) << refused;
    }
    // OK with an edge that is no positive number says so and meshes nothing.
    for (const char* refused : {"3s", "-1", "5e9x"}) {
        // Emptied on every round, so the comparison below also proves that one click raises
        // exactly one message.
        driver_.ClearMessageBoxes();
        mesher.SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, refused);
        Click(mesher, 1);
        EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"请输入一个数字。"}) << refused;
        EXPECT_TRUE(mesher.IsWindowVisible()) << refused;
        EXPECT_EQ(ElementCount(), 0) << refused;
    }
    driver_.ClearMessageBoxes();
    mesher.SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, "2");
    EXPECT_EQ(PreviewLines(mesh_outline::kRectSegment), 10u);
    // Cleared first, so that the flag found after the click was set by the meshing.
    document_.SetModifiedFlag(false);
    Click(mesher, 1);
    EXPECT_FALSE(mesher.IsWindowVisible());
    EXPECT_TRUE(document_.IsModified()) << "a new mesh is unsaved work";
    // 5 by 3 cells have (5 + 1) * (3 + 1) = 24 nodes and 15 elements.
    EXPECT_EQ(NodeCount(), 24);
    EXPECT_EQ(ElementCount(), 15);
    EXPECT_EQ(file_->GetFileType(), TIRN_FILE_ANSYS);
    // Meshing uses up the outline; another mesh needs a newly drawn one.
    EXPECT_TRUE(KeysIn(mesh_outline::kRectSegment, "polygon").empty());
    EXPECT_GT(ShellFaceCount(), 0) << "drawn as a model";

    // The solver's input files of the new model.
    mesh_test::ScratchFolder folder;
    ASSERT_TRUE(cells_->WriteComputeTxt(folder.path()));
    ASSERT_TRUE(elements_->WriteComputeTxt(folder.path()));
    // Counts the lines that hold more than blanks and takes off the leading count line. A file
    // that is missing or empty gives -1, which matches no expected number.
    const auto rows = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        int count = 0;
        for (std::string line; std::getline(in, line);) count += line.find_first_not_of(" \t\r") != std::string::npos;
        return count - 1;  // the count line
    };
    EXPECT_EQ(rows(folder / "Nodes.txt"), 24);
    EXPECT_EQ(rows(folder / "elements.txt"), 15);

    file_->ShowMesh(1, 0);
    view_.FitWorld();
    const plat::img::Image picture = scene::RenderView(view_);
    EXPECT_TRUE(plat::img::Save(picture, std::filesystem::path(SHAPES_PICTURE_DIR) / "structured_mesh.png"));

    // OK again on the meshed data set asks first; "no" (the default) keeps the mesh.
    Draw(Rectangle(), {0, 0, 0}, {4, 4, 0});
    CDlgMeshRectangle& again = Mesher();
    again.SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, "1");
    driver_.ClearMessageBoxes();
    Click(again, 1);
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"当前数据集已有网格，是否替换？"});
    EXPECT_EQ(NodeCount(), 24);
    EXPECT_EQ(ElementCount(), 15);
    // "Yes" replaces it by the mesh of the new outline.
    Draw(Rectangle(), {0, 0, 0}, {4, 4, 0});
    Mesher().SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, "1");
    // Queued before the click, because the question is asked while the click is being handled.
    driver_.QueueMessageBoxAnswer(plat::ui::IDYES);
    Click(*app_.getUIManager()->GetRectMeshDlg(), 1);
    // Edge 1 on 4 x 4 gives 5 * 5 = 25 nodes and 16 elements; nodes left over from the old mesh
    // would raise the count.
    EXPECT_EQ(NodeCount(), 25);
    EXPECT_EQ(ElementCount(), 16);
    ASSERT_TRUE(cells_->WriteComputeTxt(folder.path()));
    EXPECT_EQ(rows(folder / "Nodes.txt"), 25);
}

class PageListener : public CTqCommonListener {
public:
    // Keeps the texts in order of arrival, so back() is the latest tip. The progress value is not
    // recorded.
    bool SetStatusBarTipAndProgress(std::string text, int) override {
        tips.push_back(std::move(text));
        return true;
    }
    std::vector<std::string> tips;
};

// A second model drawn and meshed after a first: its new page is announced,
// and its mesh is shown at once, fitted in the view, the first one hidden.
TEST_F(MeshOutline, ANewMeshOnANewPageIsAnnouncedShownAndFitted) {
    PageListener listener;
    // The listener is a local of this test while the fixture's destructor still uses app_
    // afterwards, so the pointer has to be taken back before the body ends.
    app_.setListener(&listener);
    Draw(Rectangle(), {0, 0, 0}, {10, 6, 0});
    Mesher().SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, "2");
    Click(*app_.getUIManager()->GetRectMeshDlg(), 1);
    CFileObject* first = file_;

    ASSERT_TRUE(CCommandObject::FromType(238)->Run(0, 0));
    CFileObject* second = document_.GetCurrentFile();
    ASSERT_NE(second, first);
    EXPECT_EQ(listener.tips.back(), "已新建数据集 2/2");
    // Leaves the view without a tool, so the corners below come from the dialog alone.
    document_.getModelView()->localSetTqOperator(nullptr);
    // Only file_ moves on to the new data set; cells_ and elements_ still belong to the first.
    // That is why the element count is asked of the second file itself.
    file_ = second;
    Draw(Rectangle(), {100, 100, 0}, {104, 102, 0});
    Mesher().SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, "1");
    Click(*app_.getUIManager()->GetRectMeshDlg(), 1);
    ASSERT_EQ(second->GetElementTable()->GetElementSize(), 8);

    EXPECT_EQ(second->IsShow(), 1);
    EXPECT_EQ(first->IsShow(), 0);
    // Fitted: both far corners of the new mesh are in the window, and it fills much of it.
    scene::Point low, high;
    ASSERT_TRUE(scene::Open_Segment_By_Key(view_.GetSceneKey()));
    scene::Compute_Coordinates(".", "world", {100, 100, 0}, "local window", low);
    scene::Compute_Coordinates(".", "world", {104, 102, 0}, "local window", high);
    scene::Close_Segment();
    // The window runs from -1 to 1 on both axes, so a corner beyond 1 in size would be out of
    // view.
    for (const scene::Point& p : {low, high}) {
        EXPECT_LE(std::fabs(p.x), 1.0f);
        EXPECT_LE(std::fabs(p.y), 1.0f);
    }
    // The window is 2 wide, so the mesh has to span more than half of it in at least one
    // direction.
    EXPECT_GT(std::max(high.x - low.x, high.y - low.y), 1.0f);
    app_.setListener(nullptr);

    // The tip's wording follows the language at the time of the command. Chinese is set again at
    // the end.
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    app_.setListener(&listener);
    ASSERT_TRUE(CCommandObject::FromType(238)->Run(0, 0));
    EXPECT_EQ(listener.tips.back(), "New data set 3/3");
    document_.getModelView()->localSetTqOperator(nullptr);
    app_.setListener(nullptr);
    CSystemConfig::GetInstance()->SetLanguage("CHS");
}

TEST_F(MeshOutline, TheMeshingDialogBuildsTheBox) {
    Draw(Box(), {4, 3, 2}, {0, 0, 0});
    CDlgMeshRectangle& mesher = Mesher();
    EXPECT_NE(mesher.GetShellKey(), scene::kNoKey);
    mesher.SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, "1");
    // Every face brings its own grid, shared edges included: 2 * (5 + 4) + 2 * (5 + 3) + 2 * (4 +
    // 3) = 48.
    EXPECT_EQ(PreviewLines(mesh_outline::kBoxSegment), 48u);
    Click(mesher, 1);
    // 4 by 3 by 2 cells: 5 * 4 * 3 = 60 nodes and 24 elements.
    EXPECT_EQ(NodeCount(), 60);
    EXPECT_EQ(ElementCount(), 24);
    EXPECT_EQ(file_->GetModeType(), TIRN_MODE_3D);
    EXPECT_TRUE(KeysIn(mesh_outline::kBoxSegment, "shell").empty());
}

TEST_F(MeshOutline, TooFineAGridIsRefusedAtOkWithAMessage) {
    Draw(Rectangle(), {0, 0, 0}, {10, 6, 0});
    CDlgMeshRectangle& mesher = Mesher();
    // 10 and 6 over 1e-6 would be 10 million by 6 million cells. The preview just stays empty; the
    // message comes only with OK.
    mesher.SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, "1e-6");
    EXPECT_EQ(PreviewLines(mesh_outline::kRectSegment), 0u);
    Click(mesher, 1);
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{kTooManyCellsMessage});
    EXPECT_TRUE(mesher.IsWindowVisible()) << "open for a longer edge";
    EXPECT_EQ(ElementCount(), 0);
    EXPECT_EQ(KeysIn(mesh_outline::kRectSegment, "polygon").size(), 1u);
}

TEST_F(MeshOutline, EscapeStopsALongMeshAndLeavesTheOutline) {
    Draw(Rectangle(), {0, 0, 0}, {100, 100, 0});
    CDlgMeshRectangle& mesher = Mesher();
    mesher.SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, "0.5");
    EscapeDriver escape;
    escape.pressEscapeAt = 10;
    // The driver is swapped for this one click and put back at once, since it is a local and the
    // desktop keeps its address.
    plat::ui::Desktop::Get().SetDriver(&escape);
    Click(mesher, 1);
    plat::ui::Desktop::Get().SetDriver(&driver_);
    // At least 10 calls show that the Escape was reached, fewer than 100 that the fill of 40000
    // cells ended soon after it.
    EXPECT_GE(escape.inputCalls, 10);
    EXPECT_LT(escape.inputCalls, 100) << "the fill stopped at the Escape";
    EXPECT_EQ(NodeCount(), 0);
    EXPECT_EQ(ElementCount(), 0);
    EXPECT_EQ(KeysIn(mesh_outline::kRectSegment, "polygon").size(), 1u);
    EXPECT_TRUE(mesher.IsWindowVisible()) << "open for another try";
    // Without Escape the same grid is built.
    plat::ui::Desktop::Get().Keys().SetDown(plat::ui::VK_ESCAPE, false);
    Click(mesher, 1);
    EXPECT_EQ(ElementCount(), 200 * 200);
}

// No corner is entered here, so the tool is still in the view when the UI is cleared, and the
// clearing has to take it out.
TEST_F(MeshOutline, ClosingTheDialogsRemovesTheirToolFromTheView) {
    CTqModelView* modelView = document_.getModelView();
    modelView->localSetTqOperator(new HIOpDrawRectangle(modelView, 14));
    EXPECT_NE(app_.getUIManager()->ShowDrawRectangle(), nullptr);
    app_.getUIManager()->ClearUI();
    EXPECT_EQ(view_.GetTqOperator(), nullptr);
}

}  // namespace
}  // namespace shapes_test
