// An engineer's day with a tunnel, in Chinese and in English: a new
// project, a 40 m square of rock typed and meshed at 0.5 m, a reinforced
// circle of 3 m radius typed at its centre and the mesh cut along it by
// giving the circle's elements a second material, a sandstone's values and
// its heterogeneity typed for the rock, the bottom held and the sides held
// horizontally by boxes picked in the view, the in-situ stresses typed and
// the tunnel excavated in two stages through the excavation scheme, eight
// radial bolts read from the engineer's file into the second stage; the run
// solved in the console and its last step opened: the tunnel is open; the
// input files and the results are those of the same model set up through
// the library's own calls and solved beside it. Then
// every step played back (the tunnel open once excavated, the strengths
// changed by the last step), the steps exported as a video and decoded, a
// picture of 2000 x 1414 exported; the last step's result opened again and
// a line of probes drawn through the tunnel, its values written. Last, the
// engineer's sheet: the load history of a static run drawn as a chart he
// titles, whose axes he titles and whose curve he names, a note typed into a text box, the study
// saved, the program closed, and the study opened again from the recent
// files with chart and note as he left them.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <numbers>
#include <set>
#include <tuple>

#include "frame/compute_mode_command.h"
#include "modelling_steps.h"
#include "platform/imaging/image_file.h"
#include "platform/video/avi_reader.h"
#include "scratch_model.h"
#include "scratch_results.h"
#include "tunnel_model.h"
#include "tunnel_reference.h"

namespace journey {

namespace fs = std::filesystem;

namespace {

using namespace tunnel;

// The workflow pane's items by their numbers: the materials, the boundary,
// the loading group and its excavation (common/frame/main_menu_tree_ctrl.cpp).
constexpr int kMaterialsItem = 201, kBoundaryItem = 247, kLoadingItem = 206, kExcavationItem = 208;
// The run of 6400 elements through its stages takes longer than a step's wait.
constexpr std::chrono::milliseconds kSolveTime{180000};
constexpr int kOK = 1, kCancel = 2;
// The material dialog's trees; the strength record's cohesion, friction
// angle and tensile strength; the deformation record's modulus and
// Poisson's ratio; the heterogeneity record's heterogeneous choice and
// homogeneity index (common/res/setup.uires).
constexpr int kDefinedTree = 1123, kAvailableTree = 1043, kCohesion = 1064, kFriction = 1155, kTension = 1087,
              kModulus = 1157, kPoisson = 1069, kHeterogeneous = 1254, kHomogeneityIndex = 1091;

// The boundary dialog: add to the picks, node picking, the x and y boxes,
// Add of the displacements (common/res/setup_picking.uires).
constexpr int kAddToPicks = 2286, kPickNodes = 2199, kXDirection = 2273, kYDirection = 2274, kAddDisplacement = 2203;

// The excavation dialog: the stress field's switch and its stresses
// (common/res/setup.uires).
constexpr int kStressField = 1054, kSxx = 1192, kSyy = 1103;
// Its scheme's row: the group's excavation steps, the material taken, the
// coordinate the band advances along, its start and step; Add, the total.
constexpr int kExcavationSteps = 1193, kExcavatedMaterialBox = 1185, kAxis = 2222, kBandStartBox = 1189,
              kBandStepBox = 1113, kAddGroup = 1259, kTotalSteps = 1107;

// The ribbon's rock bolts (gui/res/ribbons.uires); the support dialog's
// list of bolts and its OK (common/res/bolts.uires).
constexpr int kInsertBoltsButton = 32927, kBoltList = 1150, kBoltsOK = 1154;
// The points along a bolt the playback's frames are looked at in.
constexpr int kBoltSamples = 20;

// The ribbon's playback of the steps and its picture output
// (gui/res/ribbons.uires).
constexpr int kPlayBackButton = 32789, kPictureButton = 32955;
// The playback: its total and current step, Apply, Output AVI
// (common/res/output.uires).
constexpr int kTotalStepsShown = 1139, kCurrentStep = 1210, kApplyStep = 1234, kOutputAvi = 1256;
// The playback's video settings: every step, the size and ratio, the
// frames a second, Output.
constexpr int kAllSteps = 1209, kVideoWidth = 1335, kVideoHeight = 137, kVideoKeepRatio = 1539, kVideoFrames = 1471,
              kVideoOutput = 1329;
constexpr int kVideoSide = 320, kFramesPerStep = 15;
// The picture output's size and ratio.
constexpr int kPictureWidthEdit = 1165, kPictureHeightEdit = 1160, kPictureKeepRatio = 1239;
constexpr int kPictureWidth = 2000, kPictureHeight = 1414;
// The ribbon's probes; the line page's ends, divisions, Create and Output
// (common/res/probes.uires).
constexpr int kProbesButton = 32981, kLineStartX = 1207, kLineStartY = 1208, kLineEndX = 1210, kLineEndY = 1211,
              kDivisions = 1226, kCreateLine = 1216, kOutputValues = 3;
constexpr int kDivisionCount = 80;
// The ribbon's curve chart, text box and property pane (gui/res/ribbons.uires);
// the file tab's Save and its first recent file.
constexpr int kCurveButton = 32811, kTextBoxButton = 32773, kPropertyPaneCheck = 32840, kSaveItem = 57603,
              kFirstRecentFile = 57616;
// The chart's edit dialog: its series' name (common/res/output.uires).
constexpr int kSeriesName = 2247;
// What the engineer writes on the sheet.
const std::string kChartTitle = "Crown load history", kSeriesTitle = "Specimen Sy", kXTitle = "Axial strain",
                  kYTitle = "Stress MPa", kNoteWords = "Bolts 4 m at stage 2";

// What the journey reads and waits for in each language beyond the shared
// steps' texts.
struct Texts {
    const ModellingTexts& modelling;
    const char *heterogeneityRecord, *boltMenu, *readBolts, *excavationTitle;
    const char *functionTab, *outputTab, *playbackTitle, *videoTitle, *pictureTitle;
    // The home tab; the draw-curve dialog's menu and its load; the property
    // pane's rows of a chart's title, of its axes' titles and of a text box's words.
    const char *homeTab, *curveMenu, *loadCurve, *titleRow, *xTitleRow, *yTitleRow, *wordsRow;
};

const Texts kChinese{kChineseModelling, "非均质选项", "文件", "读取", "开挖过程模拟",
                     "功能", "输出", "单元显示", "输出视频", "输出设置",
                     "主页", "文件", "加载", "内容", "横轴标题", "纵轴标题", "文字"};
const Texts kEnglish{kEnglishModelling, "Heterogeneous options", "File", "Read", "Parameter setting in excavation",
                     "Function", "Output", "Element Display", "Output Video", "Image Output Setting",
                     "Home Page", "File", "Load", "Content", "x-Axis Title", "y-Axis Title", "Text"};

}  // namespace

namespace {

// The edges of the played model in a frame: its strength colours are
// strong, the sheet around it pale. Looked for along a row and a column
// through the rock above and right of the tunnel, clear of the playback
// moved below left, within a tenth of the modelling's fit around it.
ModelBox PlayedModel(const plat::img::Image& frame, const ModelBox& fitted) {
    const auto strong = [&](int x, int y) {
        const std::uint8_t* pixel = frame.Pixel(x, y);
        return std::max({pixel[0], pixel[1], pixel[2]}) - std::min({pixel[0], pixel[1], pixel[2]}) > 100;
    };
    const int margin = (fitted.right - fitted.left) / 10;
    const int row = fitted.Y(kCentre + 2 * kRadius), column = fitted.X(kCentre + 2 * kRadius);
    ModelBox box{fitted.right + margin, fitted.bottom + margin, fitted.left - margin, fitted.top - margin, kSide};
    for (int x = fitted.left - margin; x <= fitted.right + margin; ++x) {
        if (!strong(x, row)) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
    }
    for (int y = fitted.top - margin; y <= fitted.bottom + margin; ++y) {
        if (!strong(column, y)) continue;
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    }
    return box;
}

// The box around the pixels of `area` (the window's pixels) that changed
// between the two pictures into pixels the test takes; empty when none did.
template <class Test>
Place ChangedBox(const plat::img::Image& before, const plat::img::Image& after, const Place& area, Test test) {
    int left = after.width, top = after.height, right = -1, bottom = -1;
    for (int y = std::max(0, area.y); y < std::min(area.y + area.height, after.height); ++y) {
        for (int x = std::max(0, area.x); x < std::min(area.x + area.width, after.width); ++x) {
            if (std::equal(before.Pixel(x, y), before.Pixel(x, y) + 3, after.Pixel(x, y)) || !test(after.Pixel(x, y))) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? Place{} : Place{left, top, right - left + 1, bottom - top + 1};
}

// How many pixels of `area` the test takes.
template <class Test>
int PixelsIn(const plat::img::Image& picture, const Place& area, Test test) {
    int count = 0;
    for (int y = std::max(0, area.y); y < std::min(area.y + area.height, picture.height); ++y) {
        for (int x = std::max(0, area.x); x < std::min(area.x + area.width, picture.width); ++x) {
            count += test(picture.Pixel(x, y));
        }
    }
    return count;
}

// A chart's white canvas; its first series in its palette colour (190, 75,
// 22); a text box's yellow fill; dark text.
bool Canvas(const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }
bool SeriesColour(const std::uint8_t* p) { return p[0] > 140 && p[1] < 120 && p[2] < 80 && p[0] - p[1] > 60; }
bool NoteFill(const std::uint8_t* p) { return p[0] > 240 && p[1] > 240 && p[2] < 30; }
bool DarkText(const std::uint8_t* p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; }

// The middle of a box of the window's pixels, on the screen.
std::pair<int, int> CentreOn(const Place& window, const Place& box) {
    return {window.x + box.x + box.width / 2, window.y + box.y + box.height / 2};
}

}  // namespace

class TunnelDay : public ModellingJourney {
protected:
    void Day(const Texts& texts);

private:
    void MeshSquare() { ModellingJourney::MeshSquare(kSide, kEdge); }
    void DrawTunnel() { DrawCircle(kCentre, kCentre, kRadius); }
    void DefineMaterials();
    void TypeHeterogeneity(WindowId materials);
    void CutAlongTunnel();
    void HoldBoundaries();
    void StressAndExcavate();
    void InsertBolts();
    void ComputeAndOpenResults();
    void CompareWithReference();
    void PlayBackSteps();
    void ExportStepsVideo();
    void ExportPicture();
    void ProbeThroughTunnel();
    // The sheet: a chart and a note written, saved, and back after a restart.
    void StudyOnSheet();
    void CloseStudyWindows();
    void ShowPropertyPane();
    void DrawLoadCurve();
    void NameCurve();
    void WriteNote();
    void SaveStudy();
    void ReopenStudy();
    // The chart or the note clicked: the property pane's row `row` shows.
    void Choose(const Place& mark, const char* row, const std::string& step);
    // The property pane's row edited as a user does it: two clicks, the words, Return.
    void TypeRow(const char* row, const std::string& words, const std::string& step);
    // The chart double-clicked: its edit dialog.
    WindowId EditChart();
    // The ribbon control on its tab, shown: the window that shows it (the
    // main window, or the drop-down of its panel where the page was too
    // narrow for it) and the control there.
    std::pair<WindowId, ListedControl> RibbonControl(const char* tab, const ControlKey& key);
    // The window that came over `owner` (and the playback), once painted; 0 when none came.
    WindowId WindowOver(WindowId owner);
    // The file dialog over `owner` takes the typed name; it closes.
    void SaveAs(WindowId owner, const fs::path& file, const std::string& step);
    // A ribbon tab's button pressed: the window it opened.
    WindowId FromRibbon(const char* tab, int button);
    // Ticks or clears a check box of the dialog.
    void SetCheck(WindowId dialog, int check, bool on);
    // A box dragged over the model from (x0, y0) to (x1, y1) while the
    // boundary dialog stays open.
    void PickBox(WindowId dialog, double x0, double y0, double x1, double y1, const std::string& step);

    const Texts* journeyTexts_ = nullptr;
    WindowId playback_ = 0;
    // The chart and the note in the main window's pixels; the study's file.
    Place chart_, note_;
    fs::path study_;
    int steps_ = 0;  // the run's steps the playback shows
};

void TunnelDay::Day(const Texts& texts) {
    journeyTexts_ = &texts;
    StartInWorkspace(texts.modelling);
    using Step = void (TunnelDay::*)();
    for (Step step : std::initializer_list<Step>{&TunnelDay::NewProject, &TunnelDay::MeshSquare, &TunnelDay::DrawTunnel,
                                                 &TunnelDay::DefineMaterials, &TunnelDay::CutAlongTunnel,
                                                 &TunnelDay::HoldBoundaries, &TunnelDay::StressAndExcavate,
                                                 &TunnelDay::InsertBolts, &TunnelDay::ComputeAndOpenResults,
                                                 &TunnelDay::CompareWithReference,
                                                 &TunnelDay::PlayBackSteps, &TunnelDay::ExportStepsVideo,
                                                 &TunnelDay::ExportPicture, &TunnelDay::ProbeThroughTunnel,
                                                 &TunnelDay::StudyOnSheet}) {
        (this->*step)();
        if (HasFatalFailure()) return;
    }
}

void TunnelDay::TypeHeterogeneity(WindowId materials) {
    const WindowId record = OpenFromTree(materials, In(kDefinedTree, Label(journeyTexts_->heterogeneityRecord, "tree item")));
    ASSERT_NE(record, 0u);
    Click(record, Id(kHeterogeneous, "radio"));
    TypeInto(record, Id(kHomogeneityIndex, "edit"), Typed(kHomogeneity));
    Shot("rock_heterogeneity", record);
    EXPECT_TRUE(WaitForControl(record, Id(kHeterogeneous, "radio")).checked);
    Click(record, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(record));
    WaitForPicture(materials);
}

void TunnelDay::DefineMaterials() {
    const WindowId materials = OpenFromTree(MainWindow(), Id(kMaterialsItem, "tree item"));
    ASSERT_NE(materials, 0u);
    ASSERT_EQ(X().Title(materials), texts_->materialsTitle);
    Shot("materials", materials);
    for (const auto& [tree, rock, name] : {std::tuple{kDefinedTree, &kSandstone, "rock"}, {kAvailableTree, &kCore, "core"}}) {
        if (tree == kAvailableTree) AddMaterial(materials);
        TypeRecords(materials, tree, {{kCohesion, rock->cohesion}, {kFriction, rock->friction}, {kTension, rock->tension}},
                    {{kModulus, rock->modulus}, {kPoisson, rock->poisson}}, name);
        if (HasFatalFailure()) return;
        if (tree == kDefinedTree) TypeHeterogeneity(materials);
        if (HasFatalFailure()) return;
    }
    Shot("materials_typed", materials);
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(materials));
}

void TunnelDay::CutAlongTunnel() {
    // The circle's elements material 2: the mesh is cut along the circle.
    GiveCircleMaterial2(kCentre + kRadius, kCentre, kCentre + kEdge / 2, kCentre + kEdge / 2);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(MeshBlueAt(X().Capture(MainWindow()), model_.X(kCentre + kRadius + 2.5 * kEdge),
                           model_.Y(kCentre + kEdge / 2)))
        << "just outside the circle";
}

void TunnelDay::PickBox(WindowId dialog, double x0, double y0, double x1, double y1, const std::string& step) {
    const int fromX = ScreenX(x0), fromY = ScreenY(y0), toX = ScreenX(x1), toY = ScreenY(y1);
    const Place stays = X().Where(dialog), view = ViewPlace(MainWindow());
    for (const auto& [x, y] : {std::pair{fromX, fromY}, {toX, toY}}) {
        ASSERT_FALSE(x >= stays.x && x < stays.x + stays.width && y >= stays.y && y < stays.y + stays.height)
            << step << ": the open dialog covers a corner of the box";
        // A corner off the view is a drag the view never sees.
        ASSERT_TRUE(x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height)
            << step << ": a corner of the box lies off the view";
    }
    const plat::img::Image before = X().Capture(MainWindow());
    X().Drag(fromX, fromY, toX, toY);
    WaitForPicture(MainWindow(), before);
    Shot(step, MainWindow());
    EXPECT_TRUE(IsShown(dialog)) << "the dialog stays while the user picks";
}

void TunnelDay::SetCheck(WindowId dialog, int check, bool on) {
    if (WaitForControl(dialog, Id(check, "check")).checked != on) Click(dialog, Id(check, "check"));
    EXPECT_TRUE(WaitUntil([&] { return WaitForControl(dialog, Id(check, "check")).checked == on; })) << check;
}

void TunnelDay::HoldBoundaries() {
    const WindowId dialog = OpenFromTree(MainWindow(), Id(kBoundaryItem, "tree item"));
    ASSERT_NE(dialog, 0u);
    ASSERT_NE(X().Title(dialog).find(texts_->boundaryTitle), std::string::npos) << X().Title(dialog);
    Shot("boundary", dialog);
    // The bottom edge's nodes held in x and y.
    const double margin = kEdge / 2;
    Click(dialog, Id(kPickNodes, "button"));
    // Each box reaches outside the model, where nothing is to be picked,
    // and stays inside the view below it.
    const double outside = 2 * kEdge;
    PickBox(dialog, -outside, -outside, kSide + outside, margin, "bottom_picked");
    if (HasFatalFailure()) return;
    SetCheck(dialog, kXDirection, true);
    SetCheck(dialog, kYDirection, true);
    plat::img::Image before = X().Capture(MainWindow());
    Click(dialog, Id(kAddDisplacement, "button"));
    WaitForPicture(MainWindow(), before);
    Shot("bottom_held", MainWindow());
    // Both sides above it held in x: a new box replaces the picks, the
    // second one adds to it.
    Click(dialog, Id(kPickNodes, "button"));
    PickBox(dialog, -outside, margin, margin, kSide + outside, "left_picked");
    if (HasFatalFailure()) return;
    SetCheck(dialog, kAddToPicks, true);
    PickBox(dialog, kSide - margin, margin, kSide + outside, kSide + outside, "sides_picked");
    if (HasFatalFailure()) return;
    SetCheck(dialog, kXDirection, true);
    SetCheck(dialog, kYDirection, false);
    Shot("sides_held_in_x", dialog);
    before = X().Capture(MainWindow());
    Click(dialog, Id(kAddDisplacement, "button"));
    WaitForPicture(MainWindow(), before);
    WriteConditions(dialog);
}

void TunnelDay::StressAndExcavate() {
    const plat::img::Image before = X().Capture(MainWindow());
    Expand(MainWindow(), Id(kLoadingItem, "tree item"));
    WaitForPicture(MainWindow(), before);
    const WindowId dialog = OpenFromTree(MainWindow(), Id(kExcavationItem, "tree item"));
    ASSERT_NE(dialog, 0u);
    ASSERT_EQ(X().Title(dialog), journeyTexts_->excavationTitle);
    Shot("excavation", dialog);
    SetCheck(dialog, kStressField, true);
    TypeInto(dialog, Id(kSxx, "edit"), Typed(kStressX));
    TypeInto(dialog, Id(kSyy, "edit"), Typed(kStressY));
    Shot("stresses_typed", dialog);
    TypeInto(dialog, Id(kExcavationSteps, "edit"), std::to_string(kStages));
    TypeInto(dialog, Id(kExcavatedMaterialBox, "edit"), std::to_string(kExcavatedMaterial));
    const plat::img::Image typed = X().Capture(dialog);
    Click(dialog, Id(kAxis, "combo"));
    WaitForPicture(dialog, typed);
    X().Key("Down");
    X().Key("Down");
    X().Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return WaitForControl(dialog, Id(kAxis, "combo")).value == std::to_string(kBandAxis); }))
        << WaitForControl(dialog, Id(kAxis, "combo")).value;
    TypeInto(dialog, Id(kBandStartBox, "edit"), Typed(kBandStart));
    TypeInto(dialog, Id(kBandStepBox, "edit"), Typed(kBandStep));
    Click(dialog, Id(kAddGroup, "button"));
    EXPECT_TRUE(WaitUntil([&] { return WaitForControl(dialog, Id(kTotalSteps, "edit")).value == std::to_string(kStages); }))
        << "the scheme holds the group's steps";
    Shot("scheme_typed", dialog);
    Click(dialog, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(dialog));
}

void TunnelDay::InsertBolts() {
    const fs::path bolts = Work() / "radial_bolts.txt";
    std::ofstream(bolts) << RadialBoltFile();
    plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label(texts_->objectTab, "ribbon tab"));
    WaitForPicture(MainWindow(), before);
    Click(MainWindow(), Id(kInsertBoltsButton, "ribbon button"));
    const WindowId dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u);
    Shot("bolts", dialog);
    Click(dialog, Label(journeyTexts_->boltMenu, "menu"));
    Click(0, Label(journeyTexts_->readBolts, "menu item"));
    WindowId open = 0;
    ASSERT_TRUE(WaitUntil([&] {
        open = TopWindow();
        return open != dialog && open != MainWindow();
    })) << "the bolt file is asked for";
    WaitForPicture(open);
    X().Key("ctrl+l");
    X().Type(bolts.string());
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(open));
    EXPECT_TRUE(WaitUntil([&] {
        int rows = 0;
        for (const ListedWindow& window : Controls()) {
            for (const ListedControl& control : window.controls) rows += control.kind == "list row";
        }
        return rows >= kBolts;
    })) << "the dialog lists the bolts read";
    WaitForPicture(dialog);
    Shot("bolts_read", dialog);
    before = X().Capture(MainWindow());
    Click(dialog, Id(kBoltsOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(dialog));
    WaitForPicture(MainWindow(), before);
    Shot("bolts_inserted", MainWindow());
}

void TunnelDay::ComputeAndOpenResults() {
    const plat::img::Image model = X().Capture(MainWindow());
    const WindowId console = ComputeInConsole(kSolveTime);
    ASSERT_NE(console, 0u);
    const double circleArea = std::numbers::pi * kRadius * kRadius;
    EXPECT_NEAR(MaterialArea(workspace_ / "input", 2), circleArea, 0.05 * circleArea) << "the mesh was cut along the circle";
    std::ifstream boltFile(workspace_ / "input" / "bolt.txt");
    int groups = 0, bolts = 0;
    boltFile >> groups >> bolts;
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(bolts, kBolts) << "the bolts reach the solver";

    OpenResults(console, model);
    if (HasFatalFailure()) return;
    Click(console, Id(kCancel, "button"));
    ASSERT_TRUE(WaitForWindowToClose(console));
    const plat::img::Image results = WaitForPicture(MainWindow());
    Shot("results", MainWindow());
    // The last step: the tunnel is open, its centre shows the sheet behind
    // the model as beside the model does; the rock around it is drawn.
    const auto colourAt = [&](double x, double y) {
        const std::size_t i = (static_cast<std::size_t>(model_.Y(y)) * results.width + model_.X(x)) * 4;
        return std::array{results.rgba[i], results.rgba[i + 1], results.rgba[i + 2]};
    };
    EXPECT_EQ(colourAt(kCentre + kEdge / 2, kCentre + kEdge / 2), colourAt(-2, kCentre + kEdge / 2))
        << "no element inside the circle";
    EXPECT_NE(colourAt(kCentre + 2 * kRadius + kEdge / 2, kCentre + kEdge / 2), colourAt(-2, kCentre + kEdge / 2))
        << "the rock around the tunnel";
}

void TunnelDay::CompareWithReference() {
    // The same model set up through the library's own calls and solved
    // beside the program's run.
    const fs::path reference = Work() / "reference";
    ASSERT_TRUE(WriteTunnelReferenceInput(reference / "input"));
    fs::create_directories(reference / "data");
    Solve(reference);
    for (const std::string& name : CComputeModeCommand::InputFileNames()) {
        EXPECT_EQ(fs::exists(workspace_ / "input" / name), fs::exists(reference / "input" / name)) << name;
        EXPECT_EQ(ReadText(workspace_ / "input" / name), ReadText(reference / "input" / name)) << name;
    }
    std::set<std::string> solved, expected;
    for (const auto& [folder, names] : {std::pair{workspace_ / "data", &solved}, {reference / "data", &expected}}) {
        for (const auto& entry : fs::directory_iterator(folder)) names->insert(entry.path().filename().string());
    }
    EXPECT_EQ(solved, expected) << "the two runs write the same files";
    for (const std::string& name : solved) {
        if (!expected.contains(name)) continue;
        EXPECT_EQ(ReadText(workspace_ / "data" / name), ReadText(reference / "data" / name)) << name;
    }
}

WindowId TunnelDay::FromRibbon(const char* tab, int button) {
    const plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label(tab, "ribbon tab"));
    WaitForPicture(MainWindow(), before);
    Click(MainWindow(), Id(button, "ribbon button"));
    return WindowOver(MainWindow());
}

WindowId TunnelDay::WindowOver(WindowId owner) {
    WindowId over = 0;
    WaitUntil([&] {
        over = TopWindow();
        return over != owner && over != MainWindow() && over != playback_;
    });
    if (over == owner || over == MainWindow() || over == playback_) return 0;
    WaitForPicture(over);
    return over;
}

void TunnelDay::SaveAs(WindowId owner, const fs::path& file, const std::string& step) {
    const WindowId save = WindowOver(owner);
    ASSERT_NE(save, 0u) << step << ": the file is asked for";
    // The typed name goes to it once it has the keyboard.
    EXPECT_TRUE(WaitUntil([&] { return X().ActiveWindow() == save; })) << step;
    Shot(step, save);
    X().Key("ctrl+a");
    X().Type(file.string());
    // The chooser completes the typed name as it goes: Return once it holds still.
    WaitForPicture(save);
    Shot(step + "_typed", save);
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(save));
}

void TunnelDay::PlayBackSteps() {
    // Loading the steps closes the result open: the question is answered Yes.
    const WindowId question = FromRibbon(journeyTexts_->functionTab, kPlayBackButton);
    ASSERT_NE(question, 0u);
    Shot("playback_question", question);
    X().Key("Return");
    playback_ = WaitForWindow(journeyTexts_->playbackTitle);
    ASSERT_NE(playback_, 0u);
    WaitForPicture(MainWindow());
    Shot("playback", playback_);
    std::ifstream stepFile(workspace_ / "data" / "stepno.txt");
    ASSERT_TRUE(stepFile >> steps_) << "the run counts its steps";
    ASSERT_GT(steps_, kStages);
    EXPECT_EQ(ShownValue(playback_, Id(kTotalStepsShown, "edit")), std::to_string(steps_));
    // The dialog opens over the model: its title bar dragged to the
    // workflow pane's bottom, clear of the rock around the tunnel that the
    // frames are looked at in.
    const Place opened = X().Where(playback_), window = X().Where(MainWindow());
    const int titleX = opened.x + opened.width / 2, titleY = opened.y - 8;
    X().Drag(titleX, titleY, titleX + window.x + 4 - opened.x,
             titleY + window.y + model_.bottom - opened.height - opened.y);
    ASSERT_TRUE(WaitUntil([&] { return X().Where(playback_).x + X().Where(playback_).width < ScreenX(kCentre - 3 * kRadius); }))
        << "the playback was moved off the tunnel";
    const auto colourAt = [&](const plat::img::Image& frame, double x, double y) {
        const std::uint8_t* pixel = frame.Pixel(model_.X(x), model_.Y(y));
        return std::array{pixel[0], pixel[1], pixel[2]};
    };
    // Beside the model, right of it, the sheet behind it shows.
    const double middle = kCentre + kEdge / 2, beside = kSide + 2;
    std::vector<plat::img::Image> frames;
    for (int step = 1; step <= steps_; ++step) {
        TypeInto(playback_, Id(kCurrentStep, "edit"), std::to_string(step));
        Click(playback_, Id(kApplyStep, "button"));
        frames.push_back(WaitForPicture(MainWindow()));
        Shot("playback_step_" + std::to_string(step), MainWindow());
        // The first step is the rock's in-situ state: the excavation starts after it.
        EXPECT_EQ(colourAt(frames.back(), middle, middle) == colourAt(frames.back(), beside, middle), step > 1)
            << "step " << step << ": the tunnel's centre";
        EXPECT_NE(colourAt(frames.back(), kCentre + 2 * kRadius + kEdge / 2, middle), colourAt(frames.back(), beside, middle))
            << "step " << step << ": the rock around the tunnel";
    }
    // The bolts go in with the second stage, drawn in the colour bar's
    // bottom colour (the playback's model has no variable to colour them
    // by), shaded: along a bolt the last step shows it, the earlier ones
    // only the few weakest elements of the rock in that colour.
    // The playback fits the model into the view anew, a few pixels off the
    // modelling's fit: the bolts, thin, are looked for in its own.
    const ModelBox played = PlayedModel(frames.back(), model_);
    const auto alongBolt = [&](const plat::img::Image& frame) {
        int shown = 0;
        const double angle = std::numbers::pi / 4;
        for (int i = 1; i < kBoltSamples; ++i) {
            const double r = kRadius + kBoltLength * i / kBoltSamples;
            const int x = played.X(kCentre + r * std::cos(angle)), y = played.Y(kCentre + r * std::sin(angle));
            bool bolt = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::uint8_t* pixel = frame.Pixel(x + dx, y + dy);
                    bolt = bolt || (pixel[0] < 40 && pixel[1] < 40 && pixel[2] >= 150);
                }
            }
            shown += bolt;
        }
        return shown;
    };
    EXPECT_GE(alongBolt(frames.back()), kBoltSamples * 4 / 5) << "the last step draws the bolts";
    for (int step = 1; step < steps_; ++step)
        EXPECT_LT(alongBolt(frames[static_cast<std::size_t>(step - 1)]), kBoltSamples / 2) << "step " << step << ": no bolt yet";
    // Around the tunnel the rock's strengths change from the first step to the last.
    int changed = 0;
    for (int x = model_.X(kCentre - 3 * kRadius); x < model_.X(kCentre + 3 * kRadius); ++x) {
        for (int y = model_.Y(kCentre + 3 * kRadius); y < model_.Y(kCentre - 3 * kRadius); ++y) {
            changed += !std::equal(frames.front().Pixel(x, y), frames.front().Pixel(x, y) + 3, frames.back().Pixel(x, y));
        }
    }
    EXPECT_GT(changed, 100) << "the strength colours of the first and the last step";
}

void TunnelDay::ExportStepsVideo() {
    Click(playback_, Id(kOutputAvi, "button"));
    const WindowId settings = WaitForWindow(journeyTexts_->videoTitle);
    ASSERT_NE(settings, 0u) << X().Title(TopWindow());
    WaitForPicture(settings);
    Shot("video_settings", settings);
    EXPECT_TRUE(WaitForControl(settings, Id(kAllSteps, "check")).checked) << "every step is the default";
    SetCheck(settings, kVideoKeepRatio, false);
    TypeInto(settings, Id(kVideoWidth, "edit"), std::to_string(kVideoSide));
    TypeInto(settings, Id(kVideoHeight, "edit"), std::to_string(kVideoSide));
    TypeInto(settings, Id(kVideoFrames, "edit"), std::to_string(kFramesPerStep));
    Shot("video_settings_typed", settings);
    Click(settings, Id(kVideoOutput, "button"));
    const fs::path video = Work() / "tunnel_steps.avi";
    SaveAs(settings, video, "video_file");
    if (HasFatalFailure()) return;
    // The export ends in the status bar, the playback on top again.
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(video) && TopWindow() == playback_; }, kSolveTime));
    WaitForPicture(MainWindow());
    Shot("video_written", MainWindow());
    const plat::video::DecodedVideo decoded = plat::video::DecodeAvi(video, true);
    EXPECT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.width, kVideoSide);
    EXPECT_EQ(decoded.height, kVideoSide);
    EXPECT_EQ(decoded.frameCount, steps_ * (kFramesPerStep + 1)) << "each step's frames and its closing frame";
    ASSERT_FALSE(decoded.frames.empty());
    EXPECT_NE(decoded.frames.front(), decoded.frames.back()) << "the first step is not the last";
}

void TunnelDay::ExportPicture() {
    const WindowId settings = FromRibbon(journeyTexts_->outputTab, kPictureButton);
    ASSERT_NE(settings, 0u);
    ASSERT_EQ(X().Title(settings), journeyTexts_->pictureTitle);
    Shot("picture_settings", settings);
    SetCheck(settings, kPictureKeepRatio, false);
    TypeInto(settings, Id(kPictureWidthEdit, "edit"), std::to_string(kPictureWidth));
    TypeInto(settings, Id(kPictureHeightEdit, "edit"), std::to_string(kPictureHeight));
    Shot("picture_settings_typed", settings);
    Click(settings, Id(kOK, "button"));
    const fs::path picture = Work() / "tunnel.png";
    SaveAs(settings, picture, "picture_file");
    if (HasFatalFailure()) return;
    const WindowId done = WindowOver(settings);
    ASSERT_NE(done, 0u) << "the picture written is announced";
    Shot("picture_written", done);
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(done));
    const plat::img::LoadResult loaded = plat::img::Load(picture);
    ASSERT_TRUE(loaded.image) << loaded.error;
    EXPECT_EQ(loaded.image->width, kPictureWidth);
    EXPECT_EQ(loaded.image->height, kPictureHeight);
    // The model's strengths in their many colours, not an empty sheet.
    std::set<std::array<std::uint8_t, 3>> colours;
    for (int y = 0; y < loaded.image->height; y += 7) {
        for (int x = 0; x < loaded.image->width; x += 7) {
            const std::uint8_t* pixel = loaded.image->Pixel(x, y);
            colours.insert({pixel[0], pixel[1], pixel[2]});
        }
    }
    EXPECT_GT(colours.size(), 10u);
}

void TunnelDay::ProbeThroughTunnel() {
    // The last step's result opened again over the playback's model.
    const fs::path result = LastResult(workspace_ / "data");
    ASSERT_FALSE(result.empty());
    const Place view = ViewPlace(MainWindow());
    X().Click(view.x + view.width / 2, view.y + view.height / 2);
    X().Key("ctrl+o");
    const WindowId open = WindowOver(MainWindow());
    ASSERT_NE(open, 0u) << "Ctrl+O opened no dialog";
    X().Key("ctrl+l");
    X().Type(result.string());
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(open));
    // It replaces the data set open: the question is answered as it offers.
    const WindowId question = WaitForWindow(texts_->openQuestionTitle);
    ASSERT_NE(question, 0u);
    EXPECT_TRUE(WaitUntil([&] { return X().ActiveWindow() == question; }));
    Shot("reopen_question", question);
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(question));
    EXPECT_TRUE(WaitForTitle(MainWindow(), result.filename().string())) << X().Title(MainWindow());
    WaitForPicture(MainWindow());
    Shot("result_reopened", MainWindow());

    const WindowId probes = FromRibbon(journeyTexts_->outputTab, kProbesButton);
    ASSERT_NE(probes, 0u);
    Shot("probes", probes);
    for (const auto& [edit, value] : {std::pair{kLineStartX, 0.0}, {kLineStartY, kCentre}, {kLineEndX, kSide},
                                      {kLineEndY, kCentre}}) {
        TypeInto(probes, Id(edit, "edit"), Typed(value));
    }
    TypeInto(probes, Id(kDivisions, "edit"), std::to_string(kDivisionCount));
    Click(probes, Id(kCreateLine, "button"));
    WaitForPicture(MainWindow());
    Shot("probe_line", MainWindow());
    Shot("probe_line_listed", probes);
    Click(probes, Id(kOutputValues, "button"));
    const fs::path values = Work() / "probe_line.txt";
    SaveAs(probes, values, "probe_file");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(values); }));
    WaitForPicture(MainWindow());
    Shot("probe_written");

    // Its header names the columns; a row per division point in the rock.
    std::istringstream text(ReadText(values));
    std::string header;
    ASSERT_TRUE(std::getline(text, header));
    std::vector<std::string> columns;
    for (std::istringstream names(header); names >> header;) columns.push_back(header);
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
    };
    ASSERT_LT(column("Disp-y"), columns.size()) << ReadText(values).substr(0, 200);
    std::vector<std::vector<double>> rows;
    for (std::string line; std::getline(text, line);) {
        std::istringstream fields(line);
        std::vector<double> row;
        for (double value = 0; fields >> value;) row.push_back(value);
        if (!row.empty()) rows.push_back(row);
    }
    // The points of the divided line in the rock: the opening's 11 points
    // strictly inside the circle have no element.
    std::vector<double> inRock;
    for (int i = 0; i <= kDivisionCount; ++i) {
        const double x = kSide * i / kDivisionCount;
        if (std::fabs(x - kCentre) >= kRadius) inRock.push_back(x);
    }
    ASSERT_EQ(rows.size(), inRock.size()) << "a row for every division point in the rock, none in the opening";
    for (const char* name : {"Disp-x", "Disp-y"}) {
        const std::map<double, double> nodes = NodeValuesAt(LastResult(workspace_ / "data"), kCentre, name);
        ASSERT_FALSE(nodes.empty()) << name;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ASSERT_GT(rows[r].size(), column(name)) << r;
            EXPECT_NEAR(rows[r][0], inRock[r], 1e-9) << r;
            EXPECT_NEAR(rows[r][1], kCentre, 1e-9) << r;
            // The nearest node on the line.
            const auto after = nodes.lower_bound(rows[r][0]);
            const auto nearest = after == nodes.end() || (after != nodes.begin() &&
                                                          rows[r][0] - std::prev(after)->first < after->first - rows[r][0])
                                     ? std::prev(after)
                                     : after;
            EXPECT_NEAR(rows[r][column(name)], nearest->second, 0.01 * std::fabs(nearest->second) + 1e-12)
                << name << " at x = " << rows[r][0] << ", its nearest node at " << nearest->first;
        }
    }
}

void TunnelDay::StudyOnSheet() {
    using Step = void (TunnelDay::*)();
    for (Step step : std::initializer_list<Step>{&TunnelDay::CloseStudyWindows, &TunnelDay::ShowPropertyPane,
                                                 &TunnelDay::DrawLoadCurve, &TunnelDay::NameCurve, &TunnelDay::WriteNote,
                                                 &TunnelDay::SaveStudy, &TunnelDay::ReopenStudy}) {
        (this->*step)();
        if (HasFatalFailure()) return;
    }
}

void TunnelDay::CloseStudyWindows() {
    // The probes and the playback are done with.
    for (const WindowId window : Windows()) {
        if (window == MainWindow()) continue;
        X().Close(window);
        EXPECT_TRUE(WaitForWindowToClose(window)) << X().Title(window);
    }
    playback_ = 0;
    WaitForPicture(MainWindow());
}

std::pair<WindowId, ListedControl> TunnelDay::RibbonControl(const char* tab, const ControlKey& key) {
    const plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label(tab, "ribbon tab"));
    WaitForPicture(MainWindow(), before);
    if (HasControl(MainWindow(), key)) return {MainWindow(), WaitForControl(MainWindow(), key)};
    std::vector<ListedControl> minimised;
    for (const ListedWindow& window : Controls()) {
        for (const ListedControl& control : window.controls) {
            if (control.kind == "ribbon panel" && control.value == "minimised") minimised.push_back(control);
        }
    }
    for (const ListedControl& panel : minimised) {
        X().Click(panel.CentreX(), panel.CentreY());
        const WindowId dropped = WaitForWindow(panel.label);
        if (dropped == 0) continue;
        WaitForPicture(dropped);
        if (HasControl(dropped, key)) {
            Shot("panel_" + std::to_string(key.number.value_or(0)), dropped);
            return {dropped, WaitForControl(dropped, key)};
        }
        X().Key("Escape");
        WaitForWindowToClose(dropped);
    }
    ADD_FAILURE() << key.Describe() << " is on no panel of " << tab;
    return {0, {}};
}

void TunnelDay::ShowPropertyPane() {
    const auto [window, check] = RibbonControl(journeyTexts_->homeTab, Id(kPropertyPaneCheck, "ribbon check"));
    ASSERT_NE(window, 0u);
    if (!check.checked) {
        const plat::img::Image before = X().Capture(MainWindow());
        X().Click(check.CentreX(), check.CentreY());
        WaitForPicture(MainWindow(), before);
    }
    if (window != MainWindow() && IsShown(window)) {
        X().Key("Escape");
        WaitForWindowToClose(window);
    }
    WaitForPicture(MainWindow());
    Shot("property_pane", MainWindow());
}

void TunnelDay::DrawLoadCurve() {
    // A static run of the specimen wrote its load history; the tunnel's
    // excavation writes none.
    const fs::path loads = SolveExample("uniaxial_compression_2d") / "data" / "Disp_Load.txt";
    ASSERT_TRUE(fs::exists(loads));
    const auto [holder, curve] = RibbonControl(texts_->objectTab, Id(kCurveButton, "ribbon button"));
    ASSERT_NE(holder, 0u);
    const plat::img::Image before = X().Capture(MainWindow());
    X().Click(curve.CentreX(), curve.CentreY());
    const WindowId dialog = WindowOver(MainWindow());
    ASSERT_NE(dialog, 0u) << "the curve command opens its dialog";
    Shot("draw_curve", dialog);
    Click(dialog, Label(journeyTexts_->curveMenu, "menu"));
    Click(0, Label(journeyTexts_->loadCurve, "menu item"));
    const WindowId open = WindowOver(dialog);
    ASSERT_NE(open, 0u) << "the curve file is asked for";
    EXPECT_TRUE(WaitUntil([&] { return X().ActiveWindow() == open; }));
    X().Key("ctrl+l");
    X().Type(loads.string());
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(open));
    WaitForPicture(dialog);
    Shot("curve_loaded", dialog);
    X().Close(dialog);
    ASSERT_TRUE(WaitForWindowToClose(dialog));
    const plat::img::Image after = WaitForPicture(MainWindow(), before);
    Shot("curve_drawn", MainWindow());
    const Place window = X().Where(MainWindow()), view = ViewPlace(MainWindow());
    chart_ = ChangedBox(before, after, {view.x - window.x, view.y - window.y, view.width, view.height}, Canvas);
    ASSERT_GT(chart_.width, 100) << "a chart is placed on the sheet: " << chart_.x << ", " << chart_.y << ", "
                                 << chart_.width << " x " << chart_.height;
    ASSERT_GT(chart_.height, 60);
    EXPECT_GT(PixelsIn(after, chart_, SeriesColour), 60) << "the load history is drawn";
}

void TunnelDay::Choose(const Place& mark, const char* row, const std::string& step) {
    const plat::img::Image before = X().Capture(MainWindow());
    const auto [x, y] = CentreOn(X().Where(MainWindow()), mark);
    X().Click(x, y);
    WaitForControl(MainWindow(), Label(row, "property"));
    WaitForPicture(MainWindow(), before);
    Shot(step, MainWindow());
}

void TunnelDay::TypeRow(const char* row, const std::string& words, const std::string& step) {
    Click(MainWindow(), Label(row, "property"));
    Click(MainWindow(), Label(row, "property"));
    // The words typed replace what the row held.
    X().Key("ctrl+a");
    X().Type(words);
    const plat::img::Image typed = X().Capture(MainWindow());
    X().Key("Return");
    WaitForPicture(MainWindow(), typed);
    Shot(step, MainWindow());
    EXPECT_TRUE(WaitUntil([&] { return WaitForControl(MainWindow(), Label(row, "property")).value == words; }))
        << step << ": " << WaitForControl(MainWindow(), Label(row, "property")).value;
}

WindowId TunnelDay::EditChart() {
    const auto [x, y] = CentreOn(X().Where(MainWindow()), chart_);
    X().DoubleClick(x, y);
    return WindowOver(MainWindow());
}

void TunnelDay::NameCurve() {
    Choose(chart_, journeyTexts_->titleRow, "chart_chosen");
    TypeRow(journeyTexts_->titleRow, kChartTitle, "chart_titled");
    const plat::img::Image untitled = X().Capture(MainWindow());
    TypeRow(journeyTexts_->xTitleRow, kXTitle, "x_axis_titled");
    TypeRow(journeyTexts_->yTitleRow, kYTitle, "y_axis_titled");
    // The titles are written on the chart, within its canvas.
    const plat::img::Image titled = WaitForPicture(MainWindow());
    const Place written = ChangedBox(untitled, titled, chart_, DarkText);
    EXPECT_GT(PixelsIn(titled, written, DarkText), 40) << "the axis titles are drawn on the chart";
    const WindowId edit = EditChart();
    ASSERT_NE(edit, 0u) << "a double click on the chart opens its edit dialog";
    TypeInto(edit, Id(kSeriesName, "edit"), kSeriesTitle);
    Shot("series_named", edit);
    Click(edit, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(edit));
    WaitForPicture(MainWindow());
    Shot("chart_named", MainWindow());
}

void TunnelDay::WriteNote() {
    const auto [holder, textBox] = RibbonControl(texts_->objectTab, Id(kTextBoxButton, "ribbon button"));
    ASSERT_NE(holder, 0u);
    const plat::img::Image before = X().Capture(MainWindow());
    // A split button: its picture starts the tool, its label drops the menu down.
    X().Click(textBox.CentreX(), textBox.place.y + textBox.place.height / 4);
    // In the view's top left corner, above the chart placed in its lower left corner.
    const Place window = X().Where(MainWindow()), view = ViewPlace(MainWindow());
    const int left = view.x + 10, top = view.y + 10, right = view.x + view.width / 5, bottom = view.y + view.height / 5;
    ASSERT_TRUE(right < window.x + chart_.x || bottom < window.y + chart_.y)
        << "the note would cover the chart at " << chart_.x << ", " << chart_.y;
    X().Drag(left, top, right, bottom);
    const plat::img::Image drawn = WaitForPicture(MainWindow(), before);
    Shot("note_dragged", MainWindow());
    note_ = ChangedBox(before, drawn, {left - window.x - 5, top - window.y - 5, right - left + 10, bottom - top + 10},
                       NoteFill);
    ASSERT_GT(note_.width, 100) << "the box is drawn";
    EXPECT_GT(PixelsIn(drawn, note_, NoteFill), note_.width * note_.height / 2) << "in its fill";
    Choose(note_, journeyTexts_->wordsRow, "note_chosen");
    TypeRow(journeyTexts_->wordsRow, kNoteWords, "note_written");
    EXPECT_TRUE(WaitUntil([&] { return PixelsIn(X().Capture(MainWindow()), note_, DarkText) > 30; }))
        << "the box shows the words";
}

void TunnelDay::SaveStudy() {
    study_ = Work() / "tunnel_study.3dTIRN";
    const plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label(texts_->fileTab, "ribbon tab"));
    WaitForPicture(MainWindow(), before);
    Click(MainWindow(), Id(kSaveItem, "ribbon button"));
    // The result open was read from a result file: Save asks for the study's name.
    SaveAs(MainWindow(), study_, "study_file");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(WaitForTitle(MainWindow(), study_.filename().string())) << X().Title(MainWindow());
    WaitForPicture(MainWindow());
    Shot("study_saved", MainWindow());
    ASSERT_TRUE(fs::exists(study_));
    EXPECT_NE(ReadText(study_).find("ZONE N="), std::string::npos);
    const std::string marks = ReadText(fs::path(study_.string() + ".marks"));
    for (const std::string& words : {kChartTitle, kSeriesTitle, kXTitle, kYTitle, kNoteWords}) {
        EXPECT_NE(marks.find(words), std::string::npos) << words << " is kept beside the model";
    }
}

void TunnelDay::ReopenStudy() {
    X().Close(MainWindow());
    ASSERT_TRUE(WaitForMorvaneToEnd()) << "the saved study closes unasked";
    StartMorvane();
    plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label(texts_->fileTab, "ribbon tab"));
    before = WaitForPicture(MainWindow(), before);
    Shot("recent_files", MainWindow());
    Click(MainWindow(), Id(kFirstRecentFile, "ribbon button"));
    ASSERT_TRUE(WaitForTitle(MainWindow(), study_.filename().string())) << X().Title(MainWindow());
    WaitForPicture(MainWindow(), before);
    ShowPropertyPane();
    const plat::img::Image reopened = WaitForPicture(MainWindow());
    Shot("study_reopened", MainWindow());
    EXPECT_GT(PixelsIn(reopened, chart_, SeriesColour), 60) << "the chart is back with its curve";
    EXPECT_GT(PixelsIn(reopened, note_, NoteFill), note_.width * note_.height / 3) << "the note is back";
    EXPECT_GT(PixelsIn(reopened, note_, DarkText), 30) << "with its words";
    Choose(chart_, journeyTexts_->titleRow, "chart_reopened");
    for (const auto& [row, words] : {std::pair{journeyTexts_->titleRow, kChartTitle}, {journeyTexts_->xTitleRow, kXTitle},
                                     {journeyTexts_->yTitleRow, kYTitle}}) {
        EXPECT_EQ(WaitForControl(MainWindow(), Label(row, "property")).value, words) << row;
    }
    const WindowId edit = EditChart();
    ASSERT_NE(edit, 0u);
    Shot("series_reopened", edit);
    EXPECT_EQ(ShownValue(edit, Id(kSeriesName, "edit")), kSeriesTitle);
    Click(edit, Id(kOK, "button"));
    ASSERT_TRUE(WaitForWindowToClose(edit));
    Choose(note_, journeyTexts_->wordsRow, "note_reopened");
    EXPECT_EQ(WaitForControl(MainWindow(), Label(journeyTexts_->wordsRow, "property")).value, kNoteWords);
}

TEST_F(TunnelDay, tunnel_day) { Day(kChinese); }

TEST_F(TunnelDay, tunnel_day_english) {
    SetLanguage("ENG");
    Day(kEnglish);
}

}  // namespace journey
