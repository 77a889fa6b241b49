// A new user builds a model from nothing and solves it, in Chinese and in
// English: a new project, a square typed and meshed, a reinforced circle
// typed over the mesh, two materials given their values in the material
// dialog and the circle's elements material 2 (the mesh cut along it), the
// bottom edge held and the top edge loaded by picking them in the view,
// plane strain, the load in five steps, the solver run in its console to
// its end and the results opened. The program's solution must be that of
// the same model set up through the library's own calls.
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "frame/run_results.h"
#include "journey.h"
#include "scratch_model.h"
#include "scratch_pictures.h"
#include "scratch_reference.h"
#include "scratch_results.h"

namespace journey {

namespace fs = std::filesystem;

namespace {

const ScratchModel& kModel = kScratchModel;

// The ribbon's commands (gui/res/ribbons.uires).
constexpr int kNewButton = 32829, kRectangleButton = 32825, kMeshButton = 32826, kReinforcedCircleButton = 32834;
// The workflow pane's items by their numbers: the materials, the analysis
// type, the boundary, the loading group and its general loading, compute.
constexpr int kMaterialsItem = 201, kAnalysisTypeItem = 205, kBoundaryItem = 247, kLoadingItem = 206,
              kGeneralLoadingItem = 207, kComputeItem = 213;
constexpr int kOK = 1, kCancel = 2;
// The rectangle's corners, the mesh's element edge (common/res/mesh_outline.uires);
// the circle's centre and radius (common/res/shapes.uires).
constexpr int kFirstX = 2324, kFirstY = 2325, kSecondX = 2327, kSecondY = 2328, kElementEdge = 2330;
constexpr int kCentreX = 2346, kCentreY = 2347, kRadius = 2348;
// The material dialog's trees, the strength record's initial cohesion, the
// deformation record's Young's modulus and Poisson's ratio, the analysis
// type's plane stress and strain, the loading's x pressure, its increment
// and the load steps (common/res/setup.uires).
constexpr int kDefinedTree = 1123, kAvailableTree = 1043, kCohesion = 1064, kModulus = 1157, kPoisson = 1069;
constexpr int kPlaneStress = 1190, kPlaneStrain = 1076, kXPressure = 1085, kXIncrement = 1134, kLoadSteps = 1204;
// The boundary dialog: node picking, the x and y boxes, Add of the
// displacements, face picking, Add of the surface loads (common/res/setup_picking.uires).
constexpr int kPickNodes = 2199, kXDirection = 2273, kYDirection = 2274, kAddDisplacement = 2203, kPickFaces = 2291,
              kAddSurfaceLoad = 2294;
// The solver's console (common/frame/solver_console_dlg.h).
constexpr int kOpenResults = 1005;

// The colour legend stands in the view's right part: the fitted model is
// looked for left of it.
constexpr double kLegendLeft = 0.72;

}  // namespace

// What the journey reads and waits for in each language: tab and menu
// labels, the records' names, window titles.
struct Texts {
    const char *fileTab, *modellingTab, *objectTab;
    // Where the object page is wider than the window, the reinforced-element
    // panel is minimised: a click drops its content down in a window of
    // this title.
    const char* reinforcedPanel;
    const char *setMaterial, *materialMenu, *addMaterial, *strengthRecord, *deformationRecord;
    const char *rectangleTitle, *meshTitle, *circleTitle, *materialPickTitle, *materialsTitle, *boundaryTitle,
        *analysisTypeTitle, *loadingTitle, *consoleTitle, *finishedTitle, *openQuestionTitle;
};

inline constexpr Texts kChinese{
    "文件", "建模", "对象", nullptr,
    "设置材料", "Material", "Add Material", "强度参数", "变形和物理参数",
    "绘制矩形", "网格划分", "绘制圆", "修改材质", "Define Material Model Behavior", "边界条件",
    "分析类型", "一般加载过程模拟", "求解器控制台", "计算完成", "打开文件提示"};

// The open question has an English caption of its own.
inline constexpr Texts kEnglish{
    "File", "Modelling", "Object", "Reinforced Element",
    "Set Material", "Material", "Add Material", "Multistrength parameter", "Deformation and physical parameters",
    "Draw Rectangle", "Meshing", "Draw Circle", "Modify Material", "Define Material Model Behavior", "Boundary Setting",
    "Analysis Type", "General loading process", "Solver Console", "finished", "Open file warning"};

class ModelFromScratch : public Journey {
protected:
    void Build(const Texts& texts);

private:
    // The window the double click on a tree item opened over `owner`.
    WindowId OpenFromTree(WindowId owner, const ControlKey& item);
    // The right click on the circle's outline and "设置材料" in its menu.
    WindowId SetCircleMaterial();

    void NewProject();
    void MeshSquare();
    void DrawCircle();
    void DefineMaterials();
    void TypeRecords(WindowId materials, int tree, const ScratchMaterial& values, const std::string& material);
    void GiveCircleMaterial2();
    void PickBoundary();
    // Picks with a drag over the model's band between y0 and y1 while the
    // boundary dialog stays open beside the view.
    void PickBand(WindowId dialog, int pick, double y0, double y1, const std::string& step);
    void ChoosePlaneStrain();
    void SetLoading();
    void ComputeAndOpenResults();
    void CompareWithReference();

    // A point of the model on the screen.
    int ScreenX(double x) { return X().Where(MainWindow()).x + model_.X(x); }
    int ScreenY(double y) { return X().Where(MainWindow()).y + model_.Y(y); }

    const Texts* texts_ = nullptr;
    ModelBox model_;
    fs::path workspace_;
};

WindowId ModelFromScratch::OpenFromTree(WindowId owner, const ControlKey& item) {
    DoubleClick(owner, item);
    WindowId opened = 0;
    EXPECT_TRUE(WaitUntil([&] {
        opened = TopWindow();
        return opened != owner && opened != MainWindow();
    }));
    if (opened != 0) WaitForPicture(opened);
    return opened;
}

void ModelFromScratch::Build(const Texts& texts) {
    texts_ = &texts;
    workspace_ = Work() / "workspace";
    fs::create_directories(ProfileFile().parent_path());
    std::ofstream(ProfileFile()) << "[SystemValue]\nWorkSpaceFolder=" << workspace_.string() << "\n";
    StartMorvane();
    Shot("started");
    for (void (ModelFromScratch::*step)() :
         {&ModelFromScratch::NewProject, &ModelFromScratch::MeshSquare, &ModelFromScratch::DrawCircle,
          &ModelFromScratch::DefineMaterials, &ModelFromScratch::GiveCircleMaterial2, &ModelFromScratch::PickBoundary,
          &ModelFromScratch::ChoosePlaneStrain, &ModelFromScratch::SetLoading, &ModelFromScratch::ComputeAndOpenResults,
          &ModelFromScratch::CompareWithReference}) {
        (this->*step)();
        if (HasFatalFailure()) return;
    }
}

void ModelFromScratch::NewProject() {
    plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label(texts_->fileTab, "ribbon tab"));
    before = WaitForPicture(MainWindow(), before);
    Shot("file_page");
    Click(MainWindow(), Id(kNewButton, "ribbon button"));
    WaitForPicture(MainWindow(), before);
    Shot("new_project");
}

void ModelFromScratch::MeshSquare() {
    plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label(texts_->modellingTab, "ribbon tab"));
    WaitForPicture(MainWindow(), before);
    Shot("modelling_page");
    Click(MainWindow(), Id(kRectangleButton, "ribbon button"));
    const WindowId rectangle = WaitForWindow(texts_->rectangleTitle);
    ASSERT_NE(rectangle, 0u);
    WaitForPicture(rectangle);
    const std::string side = Typed(kModel.side);
    for (const auto& [edit, text] : {std::pair{kFirstX, "0"}, {kFirstY, "0"}, {kSecondX, side.c_str()}, {kSecondY, side.c_str()}}) {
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
    TypeInto(mesher, Id(kElementEdge, "edit"), Typed(kModel.edge));
    Shot("mesh_dialog", mesher);
    before = X().Capture(MainWindow());
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(mesher));
    const plat::img::Image meshed = WaitForPicture(MainWindow(), before);
    Shot("meshed", MainWindow());
    // Seen at once and fitted: the square mesh takes most of the view's
    // height, with a margin, and is whole inside the view.
    const Place window = X().Where(MainWindow()), view = ViewPlace(MainWindow());
    const int left = view.x - window.x, top = view.y - window.y, bottom = top + view.height;
    const int right = left + static_cast<int>(kLegendLeft * view.width);
    model_ = ModelBox::Of(meshed, {left, top, right, bottom}, kModel.side);
    EXPECT_GT(model_.Height(), 0.8 * view.height);
    EXPECT_GT(model_.top, top);
    EXPECT_LT(model_.bottom, bottom - 1);
    EXPECT_NEAR(model_.right - model_.left, model_.Height(), 4) << "a square";
}

WindowId ModelFromScratch::SetCircleMaterial() {
    // A right click on its outline offers the mark's menu, "设置材料" in it.
    const plat::img::Image before = X().Capture(MainWindow());
    X().Click(ScreenX(kModel.centreX + kModel.radius), ScreenY(kModel.centreY), 3);
    WaitForPicture(MainWindow(), before);
    Shot("circle_menu");
    Click(0, Label(texts_->setMaterial, "menu item"));
    const WindowId pick = WaitForWindow(texts_->materialPickTitle);
    EXPECT_NE(pick, 0u) << "the right click picked the circle and its menu offered " << texts_->setMaterial << ": "
                        << X().Title(TopWindow());
    if (pick != 0) WaitForPicture(pick);
    return pick;
}

void ModelFromScratch::DrawCircle() {
    plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label(texts_->objectTab, "ribbon tab"));
    WaitForPicture(MainWindow(), before);
    Shot("object_page", MainWindow());
    if (texts_->reinforcedPanel != nullptr) {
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
    for (const auto& [edit, value] : {std::pair{kCentreX, kModel.centreX}, {kCentreY, kModel.centreY}, {kRadius, kModel.radius}}) {
        TypeInto(circle, Id(edit, "edit"), Typed(value));
    }
    Shot("circle_typed", circle);
    before = X().Capture(MainWindow());
    Click(circle, Id(kOK, "button"));
    const plat::img::Image withCircle = WaitForPicture(MainWindow(), before);
    EXPECT_TRUE(MagentaNear(withCircle, model_.X(kModel.centreX + kModel.radius), model_.Y(kModel.centreY)))
        << "the typed circle shows over the mesh at once";
    Click(circle, Id(kCancel, "button"));
    ASSERT_TRUE(WaitForWindowToClose(circle));
    Shot("circle_drawn", MainWindow());

    const WindowId materialPick = SetCircleMaterial();
    ASSERT_NE(materialPick, 0u);
    Shot("set_material", materialPick);
    // Its only way out is the close box: Escape does not end it.
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(materialPick));
}

void ModelFromScratch::TypeRecords(WindowId materials, int tree, const ScratchMaterial& values, const std::string& material) {
    const WindowId strengthRecord = OpenFromTree(materials, In(tree, Label(texts_->strengthRecord, "tree item")));
    ASSERT_NE(strengthRecord, 0u);
    TypeInto(strengthRecord, Id(kCohesion, "edit"), Typed(values.cohesion));
    Shot(material + "_strength_typed", strengthRecord);
    Click(strengthRecord, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(strengthRecord)) << "the record's OK takes the mouse";
    WaitForPicture(materials);

    const WindowId deformationRecord = OpenFromTree(materials, In(tree, Label(texts_->deformationRecord, "tree item")));
    ASSERT_NE(deformationRecord, 0u);
    TypeInto(deformationRecord, Id(kModulus, "edit"), Typed(values.modulus));
    TypeInto(deformationRecord, Id(kPoisson, "edit"), Typed(values.poisson));
    Shot(material + "_deformation_typed", deformationRecord);
    Click(deformationRecord, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(deformationRecord));
    WaitForPicture(materials);
    Shot(material + "_records", materials);
}

void ModelFromScratch::DefineMaterials() {
    const WindowId materials = OpenFromTree(MainWindow(), Id(kMaterialsItem, "tree item"));
    ASSERT_NE(materials, 0u);
    ASSERT_EQ(X().Title(materials), texts_->materialsTitle);
    Shot("materials", materials);
    // Material 1, made with the mesh, takes its values in its own records.
    TypeRecords(materials, kDefinedTree, kModel.materials[0], "material_1");
    if (HasFatalFailure()) return;
    // Material > Add Material: "材料模型 2" joins the list; a
    // double click on an available record gives it one.
    Click(materials, Label(texts_->materialMenu, "menu"));
    const plat::img::Image listed = X().Capture(materials);
    Click(0, Label(texts_->addMaterial, "menu item"));
    WaitForPicture(materials, listed);
    Shot("material_added", materials);
    TypeRecords(materials, kAvailableTree, kModel.materials[1], "material_2");
    if (HasFatalFailure()) return;
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(materials));
}

void ModelFromScratch::GiveCircleMaterial2() {
    // Right click, "设置材料", 2 chosen: the mesh is cut along the circle.
    const WindowId pick = SetCircleMaterial();
    ASSERT_NE(pick, 0u);
    const plat::img::Image before = X().Capture(MainWindow());
    X().Key("Down");
    X().Key("Down");
    WaitForPicture(MainWindow(), before);
    Shot("material_2_chosen", pick);
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(pick));
    const plat::img::Image zoned = WaitForPicture(MainWindow());
    Shot("circle_material_2", MainWindow());
    EXPECT_FALSE(MeshBlueAt(zoned, model_.X(kModel.centreX + 0.25), model_.Y(kModel.centreY + 0.25)))
        << "inside the circle: material 2";
    EXPECT_TRUE(MeshBlueAt(zoned, model_.X(0.25), model_.Y(kModel.side - 0.25))) << "outside: still material 1";
}

void ModelFromScratch::PickBand(WindowId dialog, int pick, double y0, double y1, const std::string& step) {
    Click(dialog, Id(pick, "button"));
    ASSERT_TRUE(IsShown(dialog)) << "the dialog stays while the user picks";
    const double margin = kModel.edge / 2;
    plat::img::Image before = X().Capture(MainWindow());
    X().Drag(ScreenX(-margin), ScreenY(y0), ScreenX(kModel.side + margin), ScreenY(y1));
    before = WaitForPicture(MainWindow(), before);
    Shot(step, MainWindow());
    WaitForPicture(dialog);
}

void ModelFromScratch::PickBoundary() {
    const WindowId dialog = OpenFromTree(MainWindow(), Id(kBoundaryItem, "tree item"));
    ASSERT_NE(dialog, 0u);
    ASSERT_NE(X().Title(dialog).find(texts_->boundaryTitle), std::string::npos) << X().Title(dialog);
    Shot("boundary", dialog);
    // The bottom edge's nodes held in x and y (the values stay 0).
    const double margin = kModel.edge / 2;
    PickBand(dialog, kPickNodes, -margin, margin, "bottom_picked");
    if (HasFatalFailure()) return;
    Click(dialog, Id(kXDirection, "check"));
    Click(dialog, Id(kYDirection, "check"));
    Shot("bottom_held_in_x_and_y", dialog);
    plat::img::Image before = X().Capture(MainWindow());
    Click(dialog, Id(kAddDisplacement, "button"));
    WaitForPicture(MainWindow(), before);
    Shot("bottom_held", MainWindow());
    // The top edge's element edges under the first load code, 111.
    PickBand(dialog, kPickFaces, kModel.side - margin, kModel.side + margin, "top_picked");
    if (HasFatalFailure()) return;
    before = X().Capture(MainWindow());
    Click(dialog, Id(kAddSurfaceLoad, "button"));
    WaitForPicture(MainWindow(), before);
    Click(dialog, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(dialog));
    const WindowId written = WaitForDialog();
    ASSERT_NE(written, 0u) << "the conditions written are announced";
    Shot("conditions_written", written);
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(written));
    WaitForPicture(MainWindow());
    Shot("conditions", MainWindow());
}

void ModelFromScratch::ChoosePlaneStrain() {
    WindowId analysis = OpenFromTree(MainWindow(), Id(kAnalysisTypeItem, "tree item"));
    ASSERT_NE(analysis, 0u);
    ASSERT_EQ(X().Title(analysis), texts_->analysisTypeTitle);
    Shot("analysis_type", analysis);
    Click(analysis, Id(kPlaneStrain, "radio"));
    Shot("plane_strain_chosen", analysis);
    Click(analysis, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(analysis));
    // Opened again, it shows the data set's own choice.
    analysis = OpenFromTree(MainWindow(), Id(kAnalysisTypeItem, "tree item"));
    ASSERT_NE(analysis, 0u);
    WaitForPicture(analysis);
    Shot("analysis_type_again", analysis);
    EXPECT_TRUE(WaitForControl(analysis, Id(kPlaneStrain, "radio")).checked);
    EXPECT_FALSE(WaitForControl(analysis, Id(kPlaneStress, "radio")).checked);
    Click(analysis, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(analysis));
}

void ModelFromScratch::SetLoading() {
    const plat::img::Image before = X().Capture(MainWindow());
    Expand(MainWindow(), Id(kLoadingItem, "tree item"));
    WaitForPicture(MainWindow(), before);
    const WindowId loading = OpenFromTree(MainWindow(), Id(kGeneralLoadingItem, "tree item"));
    ASSERT_NE(loading, 0u);
    ASSERT_EQ(X().Title(loading), texts_->loadingTitle);
    Shot("loading", loading);
    // The pressure on the top edge reaches its value in equal parts, one a step.
    TypeInto(loading, Id(kXPressure, "edit"), Typed(kModel.pressure));
    TypeInto(loading, Id(kXIncrement, "edit"), Typed(kModel.pressure / kModel.steps));
    TypeInto(loading, Id(kLoadSteps, "edit"), std::to_string(kModel.steps));
    Shot("loading_typed", loading);
    Click(loading, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(loading));
}

void ModelFromScratch::ComputeAndOpenResults() {
    const plat::img::Image model = X().Capture(MainWindow());
    DoubleClick(MainWindow(), Id(kComputeItem, "tree item"));
    const WindowId console = WaitForWindow(texts_->consoleTitle);
    ASSERT_NE(console, 0u);
    // Its output scrolls on while the solver runs: no still picture to wait for.
    ASSERT_TRUE(WaitUntil([&] { return !X().Capture(console).empty(); }));
    Shot("console_running", console);
    ASSERT_TRUE(WaitForTitle(console, texts_->finishedTitle)) << X().Title(console);
    WaitForPicture(console);
    Shot("console_finished", console);
    // Open results: the last step's result replaces the model.
    Click(console, Id(kOpenResults, "button"));
    const WindowId question = WaitForWindow(texts_->openQuestionTitle);
    ASSERT_NE(question, 0u);
    // Its Return goes to it once it has the keyboard.
    EXPECT_TRUE(WaitUntil([&] { return X().ActiveWindow() == question; }));
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(question));
    WaitForPicture(MainWindow(), model);
    // Closed, the console leaves the view to the results.
    Click(console, Id(kCancel, "button"));
    ASSERT_TRUE(WaitForWindowToClose(console));
    WaitForPicture(MainWindow());
    Shot("results", MainWindow());
}

void ModelFromScratch::CompareWithReference() {
    // The mesh was cut along the circle: its elements inside cover its area.
    const double circleArea = std::numbers::pi * kModel.radius * kModel.radius;
    EXPECT_NEAR(MaterialArea(workspace_ / "input", 2), circleArea, 0.05 * circleArea);

    const fs::path reference = Work() / "reference";
    ASSERT_TRUE(WriteScratchReferenceInput(kModel, reference / "input"));
    Solve(reference);
    for (const char* name : {"Nodes.txt", "elements.txt", "Materials.txt", "DN.txt", "SFELI.lis", "loadparameter.txt"}) {
        EXPECT_EQ(ReadText(workspace_ / "input" / name), ReadText(reference / "input" / name)) << name;
    }
    const auto solved = LastStepResultFile(workspace_ / "data"), expected = LastStepResultFile(reference / "data");
    ASSERT_TRUE(solved && expected);
    const std::map<double, double> top = VerticalDisplacementsAt(*solved, kModel.side);
    const std::map<double, double> referenceTop = VerticalDisplacementsAt(*expected, kModel.side);
    ASSERT_EQ(top.size(), static_cast<std::size_t>(std::lround(kModel.side / kModel.edge)) + 1) << "every node of the top edge";
    ASSERT_EQ(referenceTop.size(), top.size());
    const double largest = std::fabs(referenceTop.begin()->second);
    for (const auto& [x, dy] : top) {
        ASSERT_TRUE(referenceTop.contains(x)) << x;
        EXPECT_LT(dy, 0) << "pressed, the top goes down at x = " << x;
        EXPECT_NEAR(dy, referenceTop.at(x), 1e-6 * largest) << "at x = " << x;
    }
}

TEST_F(ModelFromScratch, model_from_scratch) { Build(kChinese); }

TEST_F(ModelFromScratch, model_from_scratch_english) {
    SetLanguage("ENG");
    Build(kEnglish);
}

}  // namespace journey
