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
#include "modelling_steps.h"
#include "scratch_model.h"
#include "scratch_reference.h"
#include "scratch_results.h"

namespace journey {

namespace fs = std::filesystem;

namespace {

const ScratchModel& kModel = kScratchModel;

// The workflow pane's items by their numbers: the materials, the analysis
// type, the boundary, the loading group and its general loading.
constexpr int kMaterialsItem = 201, kAnalysisTypeItem = 205, kBoundaryItem = 247, kLoadingItem = 206,
              kGeneralLoadingItem = 207;
constexpr int kOK = 1, kCancel = 2;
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

// What the journey reads and waits for in each language beyond the shared
// steps' texts.
struct Texts {
    const ModellingTexts& modelling;
    const char *analysisTypeTitle, *loadingTitle;
};

const Texts kChinese{kChineseModelling, "分析类型", "一般加载过程模拟"};
const Texts kEnglish{kEnglishModelling, "Analysis Type", "General loading process"};

}  // namespace

class ModelFromScratch : public ModellingJourney {
protected:
    void Build(const Texts& texts);

private:
    void MeshSquare() { ModellingJourney::MeshSquare(kModel.side, kModel.edge); }
    void DrawCircle();
    void DefineMaterials();
    void GiveCircleMaterial2() {
        ModellingJourney::GiveCircleMaterial2(kModel.centreX + kModel.radius, kModel.centreY,
                                              kModel.centreX + kModel.edge / 2, kModel.centreY + kModel.edge / 2);
    }
    void PickBoundary();
    // Picks with a drag over the model's band between y0 and y1 while the
    // boundary dialog stays open beside the view.
    void PickBand(WindowId dialog, int pick, double y0, double y1, const std::string& step);
    void ChoosePlaneStrain();
    void SetLoading();
    void ComputeAndOpenResults();
    void CompareWithReference();

    const Texts* journeyTexts_ = nullptr;
};

void ModelFromScratch::Build(const Texts& texts) {
    journeyTexts_ = &texts;
    StartInWorkspace(texts.modelling);
    using Step = void (ModelFromScratch::*)();
    for (Step step : std::initializer_list<Step>{
             &ModelFromScratch::NewProject, &ModelFromScratch::MeshSquare, &ModelFromScratch::DrawCircle,
             &ModelFromScratch::DefineMaterials, &ModelFromScratch::GiveCircleMaterial2, &ModelFromScratch::PickBoundary,
             &ModelFromScratch::ChoosePlaneStrain, &ModelFromScratch::SetLoading, &ModelFromScratch::ComputeAndOpenResults,
             &ModelFromScratch::CompareWithReference}) {
        (this->*step)();
        if (HasFatalFailure()) return;
    }
}

void ModelFromScratch::DrawCircle() {
    ModellingJourney::DrawCircle(kModel.centreX, kModel.centreY, kModel.radius);
    if (HasFatalFailure()) return;
    // A right click on its outline offers the mark's menu, "设置材料" in it.
    const WindowId materialPick = SetMaterialAt(kModel.centreX + kModel.radius, kModel.centreY);
    ASSERT_NE(materialPick, 0u);
    Shot("set_material", materialPick);
    // Its only way out is the close box: Escape does not end it.
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(materialPick));
}

void ModelFromScratch::DefineMaterials() {
    const WindowId materials = OpenFromTree(MainWindow(), Id(kMaterialsItem, "tree item"));
    ASSERT_NE(materials, 0u);
    ASSERT_EQ(X().Title(materials), texts_->materialsTitle);
    Shot("materials", materials);
    // Material 1, made with the mesh, takes its values in its own records;
    // "材料模型 2" joins the list with Add Material, and a double click on
    // an available record gives it one.
    for (int i : {0, 1}) {
        const ScratchMaterial& values = kModel.materials[i];
        if (i == 1) AddMaterial(materials);
        TypeRecords(materials, i == 0 ? kDefinedTree : kAvailableTree, {{kCohesion, values.cohesion}},
                    {{kModulus, values.modulus}, {kPoisson, values.poisson}}, "material_" + std::to_string(i + 1));
        if (HasFatalFailure()) return;
    }
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(materials));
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
    WriteConditions(dialog);
}

void ModelFromScratch::ChoosePlaneStrain() {
    WindowId analysis = OpenFromTree(MainWindow(), Id(kAnalysisTypeItem, "tree item"));
    ASSERT_NE(analysis, 0u);
    ASSERT_EQ(X().Title(analysis), journeyTexts_->analysisTypeTitle);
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
    ASSERT_EQ(X().Title(loading), journeyTexts_->loadingTitle);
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
    const WindowId console = ComputeInConsole(kTimeout);
    ASSERT_NE(console, 0u);
    OpenResults(console, model);
    if (HasFatalFailure()) return;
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
