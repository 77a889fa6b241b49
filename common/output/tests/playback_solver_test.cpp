// End to end: the real solver runs the 2D uniaxial compression example; its
// load-displacement history is drawn in the curve window and as a curve
// chart on the sheet, and the playback exports its steps 1 to 3 at 15 frames
// a second from the results the solver wrote: 3 steps of 16 frames each.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>

#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "output/dlg_curve_plotting.h"
#include "output/dlg_curve_plotting_new.h"
#include "output/dlg_displacement.h"
#include "output/frame_capture.h"
#include "output/probe_values.h"
#include "output/tests/curve_mark_fixture.h"
#include "output/tests/output_fixture.h"
#include "platform/scene/view/display.h"
#include "platform/system/process.h"
#include "platform/ui/messages.h"
#include "mesh/cell_table.h"
#include "setup/anchor_table.h"
#include "platform/video/avi_reader.h"
#include "testsupport/screenshot.h"
#include "platform/imaging/image_file.h"

namespace output_test {
namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

// Runs the solver on a copy of the example below `root`; the copy's folder.
fs::path SolveExample(const fs::path& root, const fs::path& example = EXAMPLE_DIR) {
    const fs::path workspace = root / example.filename();
    fs::copy(example, workspace, fs::copy_options::recursive);
    const std::optional<int> status = plat::sys::RunAndWait(fs::path(MORVANE_BIN_DIR) / "ParallelTIRN_64bit",
                                                            {workspace.string() + "/"}, {workspace});
    EXPECT_EQ(status, 0);
    return workspace;
}

class SolvedPlayback : public OutputFixture {
protected:
    fs::path SolveExample() { return output_test::SolveExample(sandbox_.Root()); }
};

class SolvedCurveChart : public CurveMarkFixture {};

TEST_F(SolvedCurveChart, LoadDisplacementHistoryIsAChartOnTheSheet) {
    const fs::path workspace = SolveExample(sandbox_.Root());
    CTqApplication::getApp()->getUIManager()->ShowCurvePlottingDlg1();
    CDlgCurvePlottingNew* dialog = CTqApplication::getApp()->getUIManager()->GetCurvePlottingNewDlg();
    ASSERT_NE(dialog, nullptr);
    driver_.QueueFiles({workspace / "data" / "Disp_Load.txt"});
    dialog->SendMessage(ui::WM_COMMAND, CDlgCurvePlottingNew::kLoadCommand);
    CKqMarkCurvePlotting* chart = dialog->FindCurveMark();
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->GetXPrimary(), nullptr);
    EXPECT_EQ(chart->GetXPrimary()->GetDatas().size(), 37u);
    std::vector<Point> line = Polyline(chart->GetCurveLineKeys().at(0));
    ASSERT_EQ(line.size(), 37u);
    const auto inside = [&](const Point& p) {
        const auto& c = chart->GetCanvasPoints();
        return p.x >= c[0].x && p.x <= c[2].x && p.y >= c[0].y && p.y <= c[2].y;
    };
    const auto middle = [](const Point& a, const Point& b) { return Point((a.x + b.x) / 2, (a.y + b.y) / 2, 0); };
    for (const Point& p : line) EXPECT_TRUE(inside(p));
    EXPECT_GT(SeriesPixelsNear(plat::scene::RenderView(view_), middle(line[10], line[11])), 0);

    // The corner handle dragged out: the series follows and stays inside.
    const auto c = chart->GetCanvasPoints();
    chart->MoveContralPoint("2", c[2].x + 50, c[2].y + 30, 0);
    line = Polyline(chart->GetCurveLineKeys().at(0));
    ASSERT_EQ(line.size(), 37u);
    for (const Point& p : line) EXPECT_TRUE(inside(p));
    EXPECT_GT(SeriesPixelsNear(plat::scene::RenderView(view_), middle(line[10], line[11])), 0);
}

// Pixels of the picture near that colour (lines are antialiased).
int PixelsOf(const plat::img::Image& picture, unsigned long colorRef) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.Pixel(x, y);
            const int distance = std::abs(p[0] - static_cast<int>(colorRef & 0xFF)) +
                                 std::abs(p[1] - static_cast<int>((colorRef >> 8) & 0xFF)) +
                                 std::abs(p[2] - static_cast<int>((colorRef >> 16) & 0xFF));
            count += distance < 120;
        }
    return count;
}

TEST_F(SolvedPlayback, LoadDisplacementHistoryIsDrawnInTheCurveWindow) {
    const fs::path workspace = SolveExample();
    CDlgCurvePlotting dialog;
    ASSERT_TRUE(dialog.Create(CDlgCurvePlotting::IDD));
    dialog.ShowWindow(ui::SW_SHOW);
    driver_.QueueFiles({workspace / "data" / "Disp_Load.txt"});
    Click(dialog, 2029);
    const CCurveWnd& wnd = dialog.GetCurveWnd();
    ASSERT_NE(wnd.GetXData(), nullptr);
    ASSERT_NE(wnd.GetYData(), nullptr);
    EXPECT_EQ(wnd.GetXData()->GetDatas().size(), 37u);
    EXPECT_GT(wnd.GetYData()->GetMaxValue(), 10);
    // Both axes and the curve, in the x column's colour, are on the picture.
    const plat::img::Rect axes = dialog.GetCurveWnd().CurveNode().Bounds();
    EXPECT_EQ(axes.Width(), 310);
    EXPECT_EQ(axes.Height(), 310);
    EXPECT_GT(PixelsOf(wnd.Picture(), wnd.GetXData()->GetColor()), 100);
    dialog.DestroyWindow();
}

TEST_F(SolvedPlayback, SolvedExampleExportsStepsOneToThree) {
    const fs::path workspace = SolveExample();
    ASSERT_TRUE(fs::exists(workspace / "data" / "modelinfo.txt"));
    CSystemConfig::GetInstance()->SetWorkPath(workspace.string());
    document_.ClearFile();

    CDlgDisplacement dialog;
    ASSERT_TRUE(dialog.Create(CDlgDisplacement::IDD));
    dialog.ShowWindow(ui::SW_SHOW);
    EXPECT_TRUE(driver_.MessageBoxes().empty()) << driver_.MessageBoxes().front().text;
    EXPECT_EQ(dialog.GetDlgItemText(1139), "36");
    ASSERT_EQ(document_.GetFileCount(), 1);
    EXPECT_EQ(document_.GetCurrentFile()->GetElementTable()->GetElementSize(), 12 * 24);

    const fs::path file = sandbox_.Root() / "ucs.avi";
    driver_.QueueModal([&](ui::Dialog& settings) {
        Click(settings, 1054);
        settings.SetDlgItemText(1162, "1");
        settings.SetDlgItemText(1160, "3");
        Click(settings, 1539);
        settings.SetDlgItemText(1335, "320");
        settings.SetDlgItemText(137, "240");
        settings.SetDlgItemText(1471, "15");
        driver_.QueueFiles({file});
        Click(settings, 1329);
    });
    Click(dialog, 1256);
    EXPECT_TRUE(driver_.MessageBoxes().empty()) << driver_.MessageBoxes().front().text;
    const plat::video::DecodedVideo video = plat::video::DecodeAvi(file);
    EXPECT_EQ(video.error, "");
    EXPECT_EQ(video.codecName, "h264");
    EXPECT_EQ(video.frameCount, 48);
    dialog.DestroyWindow();
}

// Where a world point of the plane z = 0 is drawn, in pixels of a picture of the view's size.
std::pair<int, int> PixelOf(const HTqBaseView& view, float x, float y, const plat::img::Image& picture) {
    plat::scene::Point window;
    plat::scene::Open_Segment_By_Key(view.GetSceneKey());
    plat::scene::Compute_Coordinates(".", "world", plat::scene::Point(x, y, 0), "local window", window);
    plat::scene::Close_Segment();
    return {static_cast<int>((window.x + 1) / 2 * picture.width), static_cast<int>((1 - window.y) / 2 * picture.height)};
}

// The largest displacement of the current data set's nodes.
double LargestDisplacement(const CFileObject& file) {
    double largest = 0;
    for (const CCell* cell : file.GetCellTable()->GetCellList())
        if (cell != nullptr) largest = std::max(largest, file.GetCellTable()->GetCellDisplacement(cell->GetCellId()).length());
    return largest;
}

// The tunnel excavated in two stages: its steps show the opening as it grows
// and the failed rock beside it, on the mesh moved by the step's
// displacements; also from a run that wrote only its element contours, as a
// model set up in the program does by default.
TEST_F(SolvedPlayback, ExcavationStepsShowTheOpeningAndTheirOwnColours) {
    const fs::path workspace = output_test::SolveExample(sandbox_.Root(), TUNNEL_EXAMPLE_DIR);
    CSystemConfig::GetInstance()->SetWorkPath(workspace.string());
    for (const bool withStrains : {true, false}) {
        SCOPED_TRACE(withStrains ? "with eqstn files" : "element contours only");
        if (!withStrains)
            for (int n = 0; n < 3; ++n) fs::remove(workspace / "data" / ("eqstn" + std::to_string(n) + ".txt"));
        document_.ClearFile();
        CDlgDisplacement dialog;
        ASSERT_TRUE(dialog.Create(CDlgDisplacement::IDD));
        dialog.ShowWindow(ui::SW_SHOW);
        EXPECT_TRUE(driver_.MessageBoxes().empty()) << driver_.MessageBoxes().front().text;
        ASSERT_EQ(dialog.GetDlgItemText(1139), "3");
        std::vector<plat::img::Image> steps;
        std::vector<double> moved;
        // The eight bolts go in with the second stage: the last step shows them.
        const std::size_t bolts[] = {0, 0, 8};
        for (int step = 1; step <= 3; ++step) {
            if (step > 1) Click(dialog, 1180);
            steps.push_back(plat::scene::RenderView(view_));
            moved.push_back(LargestDisplacement(*document_.GetCurrentFile()));
            const CAnchorTable& shown = *document_.GetCurrentFile()->GetAnchorTable();
            EXPECT_EQ(shown.GetLines().size(), bolts[step - 1]) << "step " << step;
            EXPECT_EQ(shown.GetKey() != plat::scene::kNoKey, bolts[step - 1] > 0) << "step " << step;
            if (withStrains)
                plat::img::Save(steps.back(), testsupport::ScreenshotPath("playback_tunnel_step" + std::to_string(step)));
        }
        // The commonest colour around the point: mesh lines cross the faces.
        const auto colour = [&](const plat::img::Image& picture, float x, float y) {
            const auto [px, py] = PixelOf(view_, x, y, picture);
            std::map<std::array<int, 3>, int> seen;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const std::uint8_t* p = picture.Pixel(std::clamp(px + dx, 0, picture.width - 1),
                                                          std::clamp(py + dy, 0, picture.height - 1));
                    ++seen[{p[0], p[1], p[2]}];
                }
            return std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        };
        const plat::img::Image& first = steps.front();
        const plat::img::Image& last = steps.back();
        const std::array<int, 3> background = colour(first, -21.5f, 0);
        EXPECT_NE(colour(first, 0, 1.5f), background) << "nothing is excavated before the first stage";
        EXPECT_EQ(colour(steps[1], 0, 1.5f), background) << "the top heading is open";
        EXPECT_NE(colour(steps[1], 0, -1.5f), background) << "the bench is still there";
        EXPECT_EQ(colour(last, 0, -1.5f), background) << "the bench is open";
        // The side walls fail and soften once the opening is whole; the rock far off stays as it was.
        EXPECT_EQ(colour(first, -3.2f, 0), colour(first, -15, -15));
        EXPECT_NE(colour(last, -3.2f, 0), colour(last, -15, -15));
        EXPECT_LT(moved[0], 1e-4) << "the first increment is at rest";
        EXPECT_GT(moved[2], 0.01) << "the crown settles by centimetres";
        dialog.DestroyWindow();
    }
}

// A probe line across the solved tunnel: every division point in the rock
// has its row, the points inside the opening, where no element is left,
// have none.
TEST_F(SolvedPlayback, AProbeLineAcrossTheTunnelHasARowForEveryPointInTheRock) {
    const fs::path workspace = output_test::SolveExample(sandbox_.Root(), TUNNEL_EXAMPLE_DIR);
    std::optional<fs::path> last;
    int lastIteration = -1;
    for (const auto& entry : fs::directory_iterator(workspace / "data")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("stress_strain2-", 0) != 0) continue;
        const int iteration = std::atoi(name.substr(15).c_str());
        if (iteration > lastIteration) lastIteration = iteration, last = entry.path();
    }
    ASSERT_TRUE(last);
    document_.ClearFile();
    ASSERT_NE(document_.OpenFile(*last, TIRN_FILE_RESULT), nullptr);
    OutPutBLLineData line;
    line.start = MPoint3(-20, 0, 0);
    line.end = MPoint3(20, 0, 0);
    line.divisionCount = 40;
    const fs::path file = sandbox_.Root() / "line.txt";
    ASSERT_EQ(OutPutBLLineValues(document_, {&line}, file).written.size(), 1u);
    std::ifstream in(file);
    std::vector<double> xs;
    // The header names the variables; a value row starts with its x.
    for (std::string row; std::getline(in, row);)
        if (!row.empty() && (row[0] == '-' || std::isdigit(static_cast<unsigned char>(row[0]))))
            xs.push_back(std::atof(row.c_str()));
    std::vector<double> expected;
    for (int x = -20; x <= 20; ++x)
        if (std::abs(x) >= 3) expected.push_back(x);
    ASSERT_EQ(xs.size(), expected.size());
    for (std::size_t k = 0; k < xs.size(); ++k) EXPECT_NEAR(xs[k], expected[k], 1e-9) << k;
}

}  // namespace
}  // namespace output_test
