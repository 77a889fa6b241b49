/*
 * Drives the running program through a modelling session with mouse and keyboard, from the start
 * in a workspace to the computed results, and checks what appears on screen. StartInWorkspace
 * comes first, since it sets the captions by which later steps find tabs, menus and windows.
 * MeshSquare must run before DrawCircle and GiveCircleMaterial2, because it stores the model's
 * place in the picture and the element edge that they turn into pixels. Steps usually capture a
 * window, act, then wait for a new picture against that capture. Void steps stop at a failed
 * ASSERT, while those returning a window record the failure and may return 0.
 */
#include "modelling_steps.h"

#include <fstream>
#include <tuple>

#include "scratch_model.h"

namespace journey {

namespace {

// The ribbon's commands (gui/res/ribbons.uires).
constexpr int kNewButton = 32829, kRectangleButton = 32825, kMeshButton = 32826, kReinforcedCircleButton = 32834;
// The workflow pane's "计算" (common/frame/main_menu_tree_ctrl.cpp).
constexpr int kComputeItem = 213;
// The solver's console (common/frame/solver_console_dlg.h).
constexpr int kOpenResults = 1005;
// Shared by the dialogs below: an id is looked up within the window passed along with it, so the
// same number serves for several of them.
constexpr int kOK = 1, kCancel = 2;
// The rectangle's corners, the mesh's element edge (common/res/mesh_outline.uires);
// the circle's centre and radius (common/res/shapes.uires).
constexpr int kFirstX = 2324, kFirstY = 2325, kSecondX = 2327, kSecondY = 2328, kElementEdge = 2330;
constexpr int kCentreX = 2346, kCentreY = 2347, kRadius = 2348;

// The colour legend stands in the view's right part: the fitted model is
// looked for left of it.
constexpr double kLegendLeft = 0.72;

}  // namespace

// The entries are positional, so their order must match the fields of ModellingTexts. The null
// fourth entry means there is no minimised panel to open, and DrawCircle then clicks the circle
// button straight in the main window.
const ModellingTexts kChineseModelling{
    "文件", "建模", "对象", nullptr,
    "设置材料", "Material", "Add Material", "强度参数", "变形和物理参数",
    "绘制矩形", "网格划分", "绘制圆", "修改材质", "Define Material Model Behavior", "边界条件",
    "求解器控制台", "计算完成", "打开文件提示"};

// The open question has an English caption of its own.
const ModellingTexts kEnglishModelling{
    "File", "Modelling", "Object", "Reinforced Element",
    "Set Material", "Material", "Add Material", "Multistrength parameter", "Deformation and physical parameters",
    "Draw Rectangle", "Meshing", "Draw Circle", "Modify Material", "Define Material Model Behavior", "Boundary Setting",
    "Solver Console", "finished", "Open file warning"};

// Only the address of the texts is kept, so they must outlive the journey, as the two constants
// above do. The profile is written through a temporary stream, which is flushed and closed at the
// end of its statement, so the file is complete on disk before the program starts.
void ModellingJourney::StartInWorkspace(const ModellingTexts& texts) {
    texts_ = &texts;
    workspace_ = Work() / "workspace";
    std::filesystem::create_directories(ProfileFile().parent_path());
    std::ofstream(ProfileFile()) << "[SystemValue]\nWorkSpaceFolder=" << workspace_.string() << "\n";
    StartMorvane();
    Shot("started");
}

// The opened window's title is not needed: it is recognised as a top window that is neither the
// owner nor the main window. The main window is ruled out separately because the owner may itself
// be a dialog. Callers must check the result for 0.
WindowId ModellingJourney::OpenFromTree(WindowId owner, const ControlKey& item) {
    DoubleClick(owner, item);
    WindowId opened = 0;
    EXPECT_TRUE(WaitUntil([&] {
        opened = TopWindow();
        return opened != owner && opened != MainWindow();
    })) << item.Describe();
    if (opened != 0) WaitForPicture(opened);
    return opened;
}

void ModellingJourney::NewProject() {
    plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label(texts_->fileTab, "ribbon tab"));
    // The picture after the tab switch becomes the baseline for the New button, so the page change
    // is not mistaken for the new project.
    before = WaitForPicture(MainWindow(), before);
    Shot("file_page");
    Click(MainWindow(), Id(kNewButton, "ribbon button"));
    WaitForPicture(MainWindow(), before);
    Shot("new_project");
}

void ModellingJourney::MeshSquare(double side, double edge) {
    plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label(texts_->modellingTab, "ribbon tab"));
    WaitForPicture(MainWindow(), before);
    Shot("modelling_page");
    Click(MainWindow(), Id(kRectangleButton, "ribbon button"));
    const WindowId rectangle = WaitForWindow(texts_->rectangleTitle);
    ASSERT_NE(rectangle, 0u);
    WaitForPicture(rectangle);
    // Kept in a named string because the list below holds only pointers into it; a temporary's
    // text could be gone before the loop types it. A side of 10 gives the corners (0, 0) and (10,
    // 10).
    const std::string typedSide = Typed(side);
    for (const auto& [edit, text] :
         {std::pair{kFirstX, "0"}, {kFirstY, "0"}, {kSecondX, typedSide.c_str()}, {kSecondY, typedSide.c_str()}}) {
        TypeInto(rectangle, Id(edit, "edit"), text);
    }
    Shot("rectangle_typed", rectangle);
    before = X().Capture(MainWindow());
    Click(rectangle, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(rectangle));
    WaitForPicture(MainWindow(), before);
    Shot("rectangle_drawn", MainWindow());

    Click(MainWindow(), Id(kMeshButton, "ribbon button"));
    const WindowId mesher = WaitForWindow(texts_->meshTitle);
    ASSERT_NE(mesher, 0u);
    TypeInto(mesher, Id(kElementEdge, "edit"), Typed(edge));
    Shot("mesh_dialog", mesher);
    // Captured before the key press: a capture taken afterwards might already show the mesh,
    // leaving no change to wait for.
    before = X().Capture(MainWindow());
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(mesher));
    const plat::img::Image meshed = WaitForPicture(MainWindow(), before);
    Shot("meshed", MainWindow());
    // Seen at once and fitted: the square mesh takes most of the view's
    // height, with a margin, and is whole inside the view.
    const Place window = X().Where(MainWindow()), view = ViewPlace(MainWindow());
    // Both places are on the screen, while the picture starts at the window's own corner, hence
    // the subtraction. A view at x 300 in a window at x 100 begins at pixel 200 of the picture.
    const int left = view.x - window.x, top = view.y - window.y, bottom = top + view.height;
    // With left at 200 and a view 1000 wide, the search ends at pixel 920.
    const int right = left + static_cast<int>(kLegendLeft * view.width);
    // Kept for the later steps, which use it to convert model coordinates into pixels.
    model_ = ModelBox::Of(meshed, {left, top, right, bottom}, side);
    edge_ = edge;
    // In a view 500 pixels high the square must be more than 400 high. The two checks after it
    // want the box clear of the view's top and bottom borders, since a box touching one could be a
    // square cut off there.
    EXPECT_GT(model_.Height(), 0.8 * view.height) << "the square is fitted into the view";
    EXPECT_GT(model_.top, top);
    EXPECT_LT(model_.bottom, bottom - 1);
    EXPECT_NEAR(model_.right - model_.left, model_.Height(), 4) << "a square";
}

// Needs the model's box from MeshSquare to know where the circle should show. The typed values are
// in model units, the same as the square's side.
void ModellingJourney::DrawCircle(double x, double y, double r) {
    plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label(texts_->objectTab, "ribbon tab"));
    WaitForPicture(MainWindow(), before);
    Shot("object_page", MainWindow());
    if (texts_->reinforcedPanel != nullptr) {
        // The panel has to be opened first: its button is then clicked in the window that drops
        // down, not in the main window.
        const ListedControl minimised = WaitForControl(MainWindow(), Label(texts_->reinforcedPanel, "ribbon panel"));
        EXPECT_EQ(minimised.value, "minimised");
        X().Click(minimised.CentreX(), minimised.CentreY());
        const WindowId panel = WaitForWindow(texts_->reinforcedPanel);
        ASSERT_NE(panel, 0u) << "the minimised panel drops its content down";
        WaitForPicture(panel);
        Shot("reinforced_panel", panel);
        Click(panel, Id(kReinforcedCircleButton, "ribbon button"));
    } else {
        Click(MainWindow(), Id(kReinforcedCircleButton, "ribbon button"));
    }
    const WindowId circle = WaitForWindow(texts_->circleTitle);
    ASSERT_NE(circle, 0u);
    WaitForPicture(circle);
    for (const auto& [edit, value] : {std::pair{kCentreX, x}, {kCentreY, y}, {kRadius, r}}) {
        TypeInto(circle, Id(edit, "edit"), Typed(value));
    }
    Shot("circle_typed", circle);
    before = X().Capture(MainWindow());
    Click(circle, Id(kOK, "button"));
    const plat::img::Image withCircle = WaitForPicture(MainWindow(), before);
    // For a centre of (5, 5) and a radius of 2, magenta must be found near (7, 5) and not near (9,
    // 5). The second point rules out a circle drawn too large, or magenta spread over the whole
    // area.
    EXPECT_TRUE(MagentaNear(withCircle, model_.X(x + r), model_.Y(y))) << "the typed circle shows over the mesh at once";
    EXPECT_FALSE(MagentaNear(withCircle, model_.X(x + 2 * r), model_.Y(y))) << "of its radius";
    // OK draws the circle but leaves the dialog open, so Cancel is what closes it; the later steps
    // need the main window free.
    Click(circle, Id(kCancel, "button"));
    ASSERT_TRUE(WaitForWindowToClose(circle));
    Shot("circle_drawn", MainWindow());
}

// The point is in model coordinates and must hit the circle, or the menu will not offer the
// material item. Returns 0, with the failure recorded, if the dialog does not come up; ASSERT
// cannot be used in a function that returns a value.
WindowId ModellingJourney::SetMaterialAt(double x, double y) {
    const plat::img::Image before = X().Capture(MainWindow());
    X().Click(ScreenX(x), ScreenY(y), 3);
    WaitForPicture(MainWindow(), before);
    Shot("circle_menu");
    Click(0, Label(texts_->setMaterial, "menu item"));
    const WindowId pick = WaitForWindow(texts_->materialPickTitle);
    EXPECT_NE(pick, 0u) << "the right click picked the circle and its menu offered " << texts_->setMaterial << ": "
                        << X().Title(TopWindow());
    if (pick != 0) WaitForPicture(pick);
    return pick;
}

void ModellingJourney::TypeRecords(WindowId materials, int tree, const TypedFields& strength,
                                   const TypedFields& deformation, const std::string& material) {
    // The first tuple fixes the element type, so the second can be a plain braced list. The fields
    // go in by pointer to avoid copying them, and the step is appended to the material's name for
    // the shot: "sand" gives "sand_strength_typed".
    for (const auto& [record, fields, step] : {std::tuple{texts_->strengthRecord, &strength, "_strength_typed"},
                                               {texts_->deformationRecord, &deformation, "_deformation_typed"}}) {
        const WindowId dialog = OpenFromTree(materials, In(tree, Label(record, "tree item")));
        ASSERT_NE(dialog, 0u);
        for (const auto& [edit, value] : *fields) TypeInto(dialog, Id(edit, "edit"), Typed(value));
        Shot(material + step, dialog);
        Click(dialog, Id(kOK, "button"));
        ASSERT_TRUE(WaitForWindowToClose(dialog)) << "the record's OK takes the mouse";
        // The tree has to be settled again before the next record is double-clicked in it.
        WaitForPicture(materials);
    }
    Shot(material + "_records", materials);
}

void ModellingJourney::AddMaterial(WindowId materials) {
    Click(materials, Label(texts_->materialMenu, "menu"));
    // Taken with the menu already open, so that its opening does not count as the change awaited
    // after the item is chosen.
    const plat::img::Image listed = X().Capture(materials);
    Click(0, Label(texts_->addMaterial, "menu item"));
    WaitForPicture(materials, listed);
    Shot("material_added", materials);
}

// (x, y) is where the circle is right-clicked; (insideX, insideY) is where the colour is sampled,
// and must lie within the circle.
void ModellingJourney::GiveCircleMaterial2(double x, double y, double insideX, double insideY) {
    const WindowId pick = SetMaterialAt(x, y);
    ASSERT_NE(pick, 0u);
    // The choice is made by keys in the dialog, but its effect is awaited in the main window.
    const plat::img::Image before = X().Capture(MainWindow());
    X().Key("Down");
    X().Key("Down");
    WaitForPicture(MainWindow(), before);
    Shot("material_2_chosen", pick);
    // Its only way out is the close box: Escape does not end it.
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(pick));
    const plat::img::Image zoned = WaitForPicture(MainWindow());
    Shot("circle_material_2", MainWindow());
    EXPECT_FALSE(MeshBlueAt(zoned, model_.X(insideX), model_.Y(insideY))) << "inside the circle: material 2";
    // Half an element in from a corner of the square: with side 10 and edge 1 that is (0.5, 9.5).
    // The circle must leave this corner free for the check to hold.
    EXPECT_TRUE(MeshBlueAt(zoned, model_.X(edge_ / 2), model_.Y(model_.side - edge_ / 2))) << "outside: still material 1";
}

// OK closes the boundary window first and the announcement is awaited after that. It is found as a
// dialog rather than by a caption, and must be dismissed before the main window is used again.
void ModellingJourney::WriteConditions(WindowId boundary) {
    Click(boundary, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(boundary));
    const WindowId written = WaitForDialog();
    ASSERT_NE(written, 0u) << "the conditions written are announced";
    Shot("conditions_written", written);
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(written));
    WaitForPicture(MainWindow());
    Shot("conditions", MainWindow());
}

// The time limit covers only the solver's run, not the opening of the console. Returns 0 if the
// console does not open or the run does not finish in time, so a nonzero result is a console ready
// for OpenResults.
WindowId ModellingJourney::ComputeInConsole(std::chrono::milliseconds solveTime) {
    DoubleClick(MainWindow(), Id(kComputeItem, "tree item"));
    const WindowId console = WaitForWindow(texts_->consoleTitle);
    EXPECT_NE(console, 0u);
    if (console == 0) return 0;
    // Its output scrolls on while the solver runs: no still picture to wait for.
    EXPECT_TRUE(WaitUntil([&] { return !X().Capture(console).empty(); }));
    Shot("console_running", console);
    // The title is read afresh at each poll, and the run counts as finished once it contains the
    // finished text anywhere.
    const bool finished =
        WaitUntil([&] { return X().Title(console).find(texts_->finishedTitle) != std::string::npos; }, solveTime);
    EXPECT_TRUE(finished) << X().Title(console);
    if (!finished) return 0;
    WaitForPicture(console);
    Shot("console_finished", console);
    return console;
}

// The caller passes a picture of the main window from before the results, against which their
// appearance is awaited.
void ModellingJourney::OpenResults(WindowId console, const plat::img::Image& model) {
    Click(console, Id(kOpenResults, "button"));
    const WindowId question = WaitForWindow(texts_->openQuestionTitle);
    ASSERT_NE(question, 0u);
    // Its Return goes to it once it has the keyboard.
    EXPECT_TRUE(WaitUntil([&] { return X().ActiveWindow() == question; }));
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(question));
    WaitForPicture(MainWindow(), model);
}

}  // namespace journey
