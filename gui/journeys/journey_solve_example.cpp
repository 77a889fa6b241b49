// A user solves an example from the program and studies the run: the
// uniaxial specimen opened by its input folder, "计算" pressed, the console
// watched to its end, the last step opened from it, then played back and
// three steps exported as a video.
#include <fstream>

#include "journey.h"
#include "platform/video/avi_reader.h"

namespace journey {

namespace {

namespace fs = std::filesystem;

// Places in the main window's pixels, as the workflow pane lays them out.
constexpr int kOpenInputFolderItem[] = {97, 406};
constexpr int kComputeItem[] = {73, 646};
// In the console's and the playback's pixels.
constexpr int kOpenResultsButton[] = {156, 372};
constexpr int kPlayBackButton[] = {261, 372};
constexpr int kAviButton[] = {153, 198};
constexpr int kCurrentStep[] = {272, 57};
constexpr int kApplyButton[] = {222, 159};
// In the video settings' pixels.
constexpr int kPartOfTheSteps[] = {112, 42};
constexpr int kFirstStep[] = {110, 74};
constexpr int kLastStep[] = {259, 74};
constexpr int kWidth[] = {108, 128};
constexpr int kHeight[] = {259, 128};
constexpr int kKeepRatio[] = {29, 158};
constexpr int kFrames[] = {100, 189};
constexpr int kOutputButton[] = {201, 262};

}  // namespace

TEST_F(Journey, solve_example) {
    const fs::path example = Work() / "uniaxial";
    fs::copy(fs::path(PROJECT_DIR) / "examples" / "uniaxial_compression_2d", example, fs::copy_options::recursive);
    const fs::path workspace = Work() / "workspace";
    fs::create_directories(ProfileFile().parent_path());
    std::ofstream(ProfileFile()) << "[SystemValue]\nWorkSpaceFolder=" << workspace.string() << "\n";
    StartMorvane();
    Shot("started");

    DoubleClickIn(MainWindow(), kOpenInputFolderItem[0], kOpenInputFolderItem[1]);
    const WindowId folderDialog = WaitForWindow("Input");
    ASSERT_NE(folderDialog, 0u);
    X().Type((example / "input").string() + "/");
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(folderDialog));
    const plat::img::Image model = WaitForPicture(MainWindow());
    Shot("model");

    DoubleClickIn(MainWindow(), kComputeItem[0], kComputeItem[1]);
    const WindowId console = WaitForWindow("求解器控制台");
    ASSERT_NE(console, 0u);
    Shot("console_running", console);
    EXPECT_TRUE(WaitForTitle(console, "计算完成")) << X().Title(console);
    WaitForPicture(console);
    Shot("console_finished", console);

    // Open results: the last step's result replaces the model.
    ClickIn(console, kOpenResultsButton[0], kOpenResultsButton[1]);
    const WindowId question = WaitForWindow("打开文件提示");
    ASSERT_NE(question, 0u);
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(question));
    WaitForPicture(MainWindow(), model);
    Shot("last_step", MainWindow());

    // Play back the run's steps.
    ClickIn(console, kPlayBackButton[0], kPlayBackButton[1]);
    ASSERT_TRUE(WaitUntil([&] { return TopWindow() != console && TopWindow() != MainWindow(); }));
    Shot("playback_question");
    X().Key("Return");
    const WindowId playback = WaitForWindow("单元显示");
    ASSERT_NE(playback, 0u);
    WaitForPicture(MainWindow());
    Shot("playback_step_1", MainWindow());
    Shot("playback_dialog", playback);
    ClickIn(playback, kCurrentStep[0], kCurrentStep[1]);
    X().Key("ctrl+a");
    X().Type("36");
    ClickIn(playback, kApplyButton[0], kApplyButton[1]);
    WaitForPicture(MainWindow());
    Shot("playback_last_step", MainWindow());
    ClickIn(playback, kAviButton[0], kAviButton[1]);
    const WindowId settings = WaitForWindow("输出视频");
    ASSERT_NE(settings, 0u);
    WaitForPicture(settings);
    Shot("video_settings", settings);

    // Steps 1 to 3 at 320 x 240, 15 frames a step, into a file of the journey.
    const auto typeInto = [&](const int* field, const std::string& text) {
        ClickIn(settings, field[0], field[1]);
        X().Key("ctrl+a");
        X().Type(text);
    };
    ClickIn(settings, kPartOfTheSteps[0], kPartOfTheSteps[1]);
    typeInto(kFirstStep, "1");
    typeInto(kLastStep, "3");
    ClickIn(settings, kKeepRatio[0], kKeepRatio[1]);
    typeInto(kWidth, "320");
    typeInto(kHeight, "240");
    typeInto(kFrames, "15");
    WaitForPicture(settings);
    Shot("video_settings_typed", settings);
    ClickIn(settings, kOutputButton[0], kOutputButton[1]);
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
