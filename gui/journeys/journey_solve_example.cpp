// A user solves an example from the program and studies the run: the
// uniaxial specimen opened by its input folder, "计算" pressed, the console
// watched to its end, the last step opened from it, then played back and
// three steps exported as a video.

#include "journey.h"
#include "platform/video/avi_reader.h"

namespace journey {

namespace {

namespace fs = std::filesystem;

// The workflow pane's item "计算" by its number.
constexpr int kComputeItem = 213;
// The console's buttons (common/frame/solver_console_dlg.h).
constexpr int kOpenResultsButton = 1005, kPlayBackButton = 1006;
// The playback's and the video settings' controls (common/res/output.uires).
constexpr int kAviButton = 1256, kCurrentStep = 1210, kApplyButton = 1234;
constexpr int kPartOfTheSteps = 1054, kFirstStep = 1162, kLastStep = 1160, kWidth = 1335, kHeight = 137,
              kKeepRatio = 1539, kFrames = 1471, kOutputButton = 1329;

}  // namespace

TEST_F(Journey, solve_example) {
    const fs::path example = Work() / "uniaxial";
    fs::copy(fs::path(PROJECT_DIR) / "examples" / "uniaxial_compression_2d", example, fs::copy_options::recursive);
    const fs::path workspace = Work() / "workspace";
    UseWorkspace(workspace);
    StartMorvane();
    Shot("started");

    OpenInputFolder(example / "input");
    const plat::img::Image model = WaitForPicture(MainWindow());
    Shot("model");

    DoubleClick(MainWindow(), Id(kComputeItem, "tree item"));
    const WindowId console = WaitForWindow("求解器控制台");
    ASSERT_NE(console, 0u);
    Shot("console_running", console);
    EXPECT_TRUE(WaitForTitle(console, "计算完成")) << X().Title(console);
    WaitForPicture(console);
    Shot("console_finished", console);

    // Open results: the last step's result replaces the model.
    Click(console, Id(kOpenResultsButton, "button"));
    const WindowId question = WaitForWindow("打开文件提示");
    ASSERT_NE(question, 0u);
    // Its Return goes to it once it has the keyboard.
    EXPECT_TRUE(WaitUntil([&] { return X().ActiveWindow() == question; }));
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(question));
    WaitForPicture(MainWindow(), model);
    Shot("last_step", MainWindow());

    // Play back the run's steps.
    Click(console, Id(kPlayBackButton, "button"));
    ASSERT_TRUE(WaitUntil([&] { return TopWindow() != console && TopWindow() != MainWindow(); }));
    Shot("playback_question");
    X().Key("Return");
    const WindowId playback = WaitForWindow("单元显示");
    ASSERT_NE(playback, 0u);
    WaitForPicture(MainWindow());
    Shot("playback_step_1", MainWindow());
    Shot("playback_dialog", playback);
    TypeInto(playback, Id(kCurrentStep, "edit"), "36");
    Click(playback, Id(kApplyButton, "button"));
    WaitForPicture(MainWindow());
    Shot("playback_last_step", MainWindow());
    Click(playback, Id(kAviButton, "button"));
    const WindowId settings = WaitForWindow("输出视频");
    ASSERT_NE(settings, 0u);
    WaitForPicture(settings);
    Shot("video_settings", settings);

    // Steps 1 to 3 at 320 x 240, 15 frames a step, into a file of the journey.
    const auto typeInto = [&](int field, const std::string& text) { TypeInto(settings, Id(field, "edit"), text); };
    Click(settings, Id(kPartOfTheSteps, "check"));
    typeInto(kFirstStep, "1");
    typeInto(kLastStep, "3");
    Click(settings, Id(kKeepRatio, "check"));
    typeInto(kWidth, "320");
    typeInto(kHeight, "240");
    typeInto(kFrames, "15");
    WaitForPicture(settings);
    Shot("video_settings_typed", settings);
    Click(settings, Id(kOutputButton, "button"));
    const WindowId save = WaitUntil([&] { return TopWindow() != settings && TopWindow() != playback; }) ? TopWindow() : 0;
    ASSERT_NE(save, 0u);
    const fs::path video = Work() / "steps.avi";
    WaitForPicture(save);
    Shot("video_file_dialog", save);
    X().Key("ctrl+a");
    X().Type(video.string());
    X().Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(video) && TopWindow() == playback; }));
    WaitForPicture(MainWindow());
    Shot("video_written", MainWindow());
    const plat::video::DecodedVideo decoded = plat::video::DecodeAvi(video);
    EXPECT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.frameCount, 3 * 16) << "three steps of 15 frames and their closing frame";
}

}  // namespace journey
