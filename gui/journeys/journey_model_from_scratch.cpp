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
#include "scratch_places.h"
#include "scratch_reference.h"
#include "scratch_results.h"

namespace journey {

namespace fs = std::filesystem;

namespace {

constexpr int kViewLeft = 207, kViewBottom = 826;
// The model is fitted left of the colour legend, which starts at about x = 1050.
constexpr int kViewRight = 1040;
const ScratchModel& kModel = kScratchModel;


}  // namespace

class ModelFromScratch : public Journey {
protected:
    void Build(const Places& places);

private:
    void ClickOn(WindowId window, Point at, int button = 1) { ClickIn(window, at.x, at.y, button); }
    // Clicks into the edit and replaces its text.
    void TypeInto(WindowId window, Point at, const std::string& text);
    // The window the double click on a tree item opened over `owner`.
    WindowId OpenFromTree(WindowId owner, Point item);

    void NewProject();
    void MeshSquare();
    void DrawCircle();
    void DefineMaterials();
    void TypeRecords(WindowId materials, Point strength, Point deformation, const ScratchMaterial& values,
                     const std::string& material);
    void GiveCircleMaterial2();
    void PickBoundary();
    // Picks with a drag over the model's band between y0 and y1 while the
    // boundary dialog stays open beside the view.
    void PickBand(WindowId dialog, Point start, double y0, double y1, const std::string& step);
    void ChoosePlaneStrain();
    void SetLoading();
    void ComputeAndOpenResults();
    void CompareWithReference();

    const Places* places_ = nullptr;
    ModelBox model_;
    fs::path workspace_;
};

void ModelFromScratch::TypeInto(WindowId window, Point at, const std::string& text) {
    ClickOn(window, at);
    X().Key("ctrl+a");
    X().Type(text);
}

WindowId ModelFromScratch::OpenFromTree(WindowId owner, Point item) {
    DoubleClickIn(owner, item.x, item.y);
    WindowId opened = 0;
    EXPECT_TRUE(WaitUntil([&] {
        opened = TopWindow();
        return opened != owner && opened != MainWindow();
    }));
    if (opened != 0) WaitForPicture(opened);
    return opened;
}

void ModelFromScratch::Build(const Places& places) {
    places_ = &places;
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
    ClickOn(MainWindow(), places_->fileTab);
    before = WaitForPicture(MainWindow(), before);
    Shot("file_page");
    ClickOn(MainWindow(), places_->newButton);
    WaitForPicture(MainWindow(), before);
    Shot("new_project");
}

void ModelFromScratch::MeshSquare() {
    plat::img::Image before = X().Capture(MainWindow());
    ClickOn(MainWindow(), places_->modellingTab);
    WaitForPicture(MainWindow(), before);
    Shot("modelling_page");
    ClickOn(MainWindow(), places_->rectangleButton);
    const WindowId rectangle = WaitForWindow(places_->rectangleTitle);
    ASSERT_NE(rectangle, 0u);
    WaitForPicture(rectangle);
    const std::string side = Typed(kModel.side);
    for (const auto& [at, text] : {std::pair{places_->firstX, "0"}, {places_->firstY, "0"},
                                   {places_->secondX, side.c_str()}, {places_->secondY, side.c_str()}}) {
        ClickOn(rectangle, at);
        X().Type(text);
    }
    Shot("rectangle_typed", rectangle);
    before = X().Capture(MainWindow());
    ClickOn(rectangle, places_->rectangleApply);
    ASSERT_TRUE(WaitForWindowToClose(rectangle));
    WaitForPicture(MainWindow(), before);
    Shot("rectangle_drawn", MainWindow());

    ClickOn(MainWindow(), places_->meshButton);
    const WindowId mesher = WaitForWindow(places_->meshTitle);
    ASSERT_NE(mesher, 0u);
    X().Type(Typed(kModel.edge));
    Shot("mesh_dialog", mesher);
    before = X().Capture(MainWindow());
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(mesher));
    const plat::img::Image meshed = WaitForPicture(MainWindow(), before);
    Shot("meshed", MainWindow());
    // Seen at once and fitted: the square mesh takes most of the view's
    // height, with a margin, and is whole inside the view.
    model_ = ModelBox::Of(meshed, {kViewLeft, places_->viewTop, kViewRight, kViewBottom}, kModel.side);
    EXPECT_GT(model_.Height(), 0.8 * (kViewBottom - places_->viewTop));
    EXPECT_GT(model_.top, places_->viewTop);
    EXPECT_LT(model_.bottom, kViewBottom - 1);
    EXPECT_NEAR(model_.right - model_.left, model_.Height(), 4) << "a square";
}

void ModelFromScratch::DrawCircle() {
    plat::img::Image before = X().Capture(MainWindow());
    ClickOn(MainWindow(), places_->objectTab);
    WaitForPicture(MainWindow(), before);
    Shot("object_page", MainWindow());
    ClickOn(MainWindow(), places_->reinforcedCircleButton);
    if (places_->reinforcedPanelTitle != nullptr) {
        const WindowId panel = WaitForWindow(places_->reinforcedPanelTitle);
        ASSERT_NE(panel, 0u) << "the minimised panel drops its content down";
        WaitForPicture(panel);
        Shot("reinforced_panel", panel);
        ClickOn(panel, places_->circleInReinforcedPanel);
    }
    const WindowId circle = WaitForWindow(places_->circleTitle);
    ASSERT_NE(circle, 0u);
    WaitForPicture(circle);
    for (const auto& [at, value] : {std::pair{places_->centreX, kModel.centreX}, {places_->centreY, kModel.centreY},
                                    {places_->radius, kModel.radius}}) {
        ClickOn(circle, at);
        X().Type(Typed(value));
    }
    Shot("circle_typed", circle);
    before = X().Capture(MainWindow());
    ClickOn(circle, places_->circleApply);
    const plat::img::Image withCircle = WaitForPicture(MainWindow(), before);
    EXPECT_TRUE(MagentaNear(withCircle, model_.X(kModel.centreX + kModel.radius), model_.Y(kModel.centreY)))
        << "the typed circle shows over the mesh at once";
    ClickOn(circle, places_->circleCancel);
    ASSERT_TRUE(WaitForWindowToClose(circle));
    Shot("circle_drawn", MainWindow());

    // A right click on its outline offers the mark's menu, "设置材料" in it.
    const Point onOutline{model_.X(kModel.centreX + kModel.radius), model_.Y(kModel.centreY)};
    before = X().Capture(MainWindow());
    ClickOn(MainWindow(), onOutline, 3);
    WaitForPicture(MainWindow(), before);
    Shot("circle_menu");
    ClickIn(MainWindow(), onOutline.x + places_->setMaterialOffset.x, onOutline.y + places_->setMaterialOffset.y);
    const WindowId materialPick = WaitForWindow(places_->materialPickTitle);
    ASSERT_NE(materialPick, 0u) << "the right click picked the circle and its menu offered 设置材料: " << X().Title(TopWindow());
    WaitForPicture(materialPick);
    Shot("set_material", materialPick);
    // Its only way out is the close box: Escape does not end it.
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(materialPick));
}

void ModelFromScratch::TypeRecords(WindowId materials, Point strength, Point deformation, const ScratchMaterial& values,
                                   const std::string& material) {
    const WindowId strengthRecord = OpenFromTree(materials, strength);
    ASSERT_NE(strengthRecord, 0u);
    TypeInto(strengthRecord, places_->cohesion, Typed(values.cohesion));
    Shot(material + "_strength_typed", strengthRecord);
    ClickOn(strengthRecord, places_->strengthOK);
    ASSERT_TRUE(WaitForWindowToClose(strengthRecord)) << "the record's OK takes the mouse";
    WaitForPicture(materials);

    const WindowId deformationRecord = OpenFromTree(materials, deformation);
    ASSERT_NE(deformationRecord, 0u);
    TypeInto(deformationRecord, places_->modulus, Typed(values.modulus));
    TypeInto(deformationRecord, places_->poisson, Typed(values.poisson));
    Shot(material + "_deformation_typed", deformationRecord);
    ClickOn(deformationRecord, places_->deformationOK);
    ASSERT_TRUE(WaitForWindowToClose(deformationRecord));
    WaitForPicture(materials);
    Shot(material + "_records", materials);
}

void ModelFromScratch::DefineMaterials() {
    const WindowId materials = OpenFromTree(MainWindow(), places_->materialsItem);
    ASSERT_NE(materials, 0u);
    ASSERT_EQ(X().Title(materials), places_->materialsTitle);
    Shot("materials", materials);
    // Material 1, made with the mesh, takes its values in its own records.
    TypeRecords(materials, places_->strength1, places_->deformation1, kModel.materials[0], "material_1");
    if (HasFatalFailure()) return;
    // Material > Add Material: "材料模型 2" joins the list; a
    // double click on an available record gives it one.
    ClickOn(materials, places_->materialMenu);
    const plat::img::Image listed = X().Capture(materials);
    ClickOn(materials, places_->addMaterial);
    WaitForPicture(materials, listed);
    Shot("material_added", materials);
    TypeRecords(materials, places_->availableStrength, places_->availableDeformation, kModel.materials[1], "material_2");
    if (HasFatalFailure()) return;
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(materials));
}

void ModelFromScratch::GiveCircleMaterial2() {
    // Right click, "设置材料", 2 chosen: the mesh is cut along the circle.
    const Point onOutline{model_.X(kModel.centreX + kModel.radius), model_.Y(kModel.centreY)};
    ClickOn(MainWindow(), onOutline, 3);
    WaitForPicture(MainWindow());
    ClickIn(MainWindow(), onOutline.x + places_->setMaterialOffset.x, onOutline.y + places_->setMaterialOffset.y);
    const WindowId pick = WaitForWindow(places_->materialPickTitle);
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

void ModelFromScratch::PickBand(WindowId dialog, Point start, double y0, double y1, const std::string& step) {
    ClickOn(dialog, start);
    ASSERT_TRUE(IsShown(dialog)) << "the dialog stays while the user picks";
    const double margin = kModel.edge / 2;
    plat::img::Image before = X().Capture(MainWindow());
    DragIn(MainWindow(), model_.X(-margin), model_.Y(y0), model_.X(kModel.side + margin), model_.Y(y1));
    before = WaitForPicture(MainWindow(), before);
    Shot(step, MainWindow());
    WaitForPicture(dialog);
}

void ModelFromScratch::PickBoundary() {
    const WindowId dialog = OpenFromTree(MainWindow(), places_->boundaryItem);
    ASSERT_NE(dialog, 0u);
    ASSERT_NE(X().Title(dialog).find(places_->boundaryTitle), std::string::npos) << X().Title(dialog);
    Shot("boundary", dialog);
    // The bottom edge's nodes held in x and y (the values stay 0).
    const double margin = kModel.edge / 2;
    PickBand(dialog, places_->pickNodes, -margin, margin, "bottom_picked");
    if (HasFatalFailure()) return;
    ClickOn(dialog, places_->xDirection);
    ClickOn(dialog, places_->yDirection);
    Shot("bottom_held_in_x_and_y", dialog);
    plat::img::Image before = X().Capture(MainWindow());
    ClickOn(dialog, places_->addDisplacement);
    WaitForPicture(MainWindow(), before);
    Shot("bottom_held", MainWindow());
    // The top edge's element edges under the first load code, 111.
    PickBand(dialog, places_->pickFaces, kModel.side - margin, kModel.side + margin, "top_picked");
    if (HasFatalFailure()) return;
    before = X().Capture(MainWindow());
    ClickOn(dialog, places_->addSurfaceLoad);
    WaitForPicture(MainWindow(), before);
    ClickOn(dialog, places_->boundaryOK);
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
    WindowId analysis = OpenFromTree(MainWindow(), places_->analysisTypeItem);
    ASSERT_NE(analysis, 0u);
    ASSERT_EQ(X().Title(analysis), places_->analysisTypeTitle);
    Shot("analysis_type", analysis);
    ClickOn(analysis, places_->planeStrain);
    Shot("plane_strain_chosen", analysis);
    ClickOn(analysis, places_->analysisOK);
    ASSERT_TRUE(WaitForWindowToClose(analysis));
    // Opened again, it shows the data set's own choice.
    analysis = OpenFromTree(MainWindow(), places_->analysisTypeItem);
    ASSERT_NE(analysis, 0u);
    const plat::img::Image reopened = WaitForPicture(analysis);
    Shot("analysis_type_again", analysis);
    EXPECT_TRUE(RadioOn(reopened, places_->planeStrain.x, places_->planeStrain.y));
    EXPECT_FALSE(RadioOn(reopened, places_->planeStress.x, places_->planeStress.y));
    ClickOn(analysis, places_->analysisOK);
    ASSERT_TRUE(WaitForWindowToClose(analysis));
}

void ModelFromScratch::SetLoading() {
    const plat::img::Image before = X().Capture(MainWindow());
    ClickOn(MainWindow(), places_->loadingOpener);
    WaitForPicture(MainWindow(), before);
    const WindowId loading = OpenFromTree(MainWindow(), places_->generalLoadingItem);
    ASSERT_NE(loading, 0u);
    ASSERT_EQ(X().Title(loading), places_->loadingTitle);
    Shot("loading", loading);
    // The pressure on the top edge reaches its value in equal parts, one a step.
    TypeInto(loading, places_->xPressure, Typed(kModel.pressure));
    TypeInto(loading, places_->xIncrement, Typed(kModel.pressure / kModel.steps));
    TypeInto(loading, places_->loadSteps, std::to_string(kModel.steps));
    Shot("loading_typed", loading);
    ClickOn(loading, places_->loadingOK);
    ASSERT_TRUE(WaitForWindowToClose(loading));
}

void ModelFromScratch::ComputeAndOpenResults() {
    const plat::img::Image model = X().Capture(MainWindow());
    DoubleClickIn(MainWindow(), places_->computeItem.x, places_->computeItem.y);
    const WindowId console = WaitForWindow(places_->consoleTitle);
    ASSERT_NE(console, 0u);
    // Its output scrolls on while the solver runs: no still picture to wait for.
    ASSERT_TRUE(WaitUntil([&] { return !X().Capture(console).empty(); }));
    Shot("console_running", console);
    ASSERT_TRUE(WaitForTitle(console, places_->finishedTitle)) << X().Title(console);
    WaitForPicture(console);
    Shot("console_finished", console);
    // Open results: the last step's result replaces the model.
    ClickOn(console, places_->openResults);
    const WindowId question = WaitForWindow(places_->openQuestionTitle);
    ASSERT_NE(question, 0u);
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(question));
    WaitForPicture(MainWindow(), model);
    // Closed, the console leaves the view to the results.
    ClickOn(console, places_->closeConsole);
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
