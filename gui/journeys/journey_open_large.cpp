// A user with a small result open opens one of a million bricks, named on
// the command line and then through the File menu: each time the window
// answers at once and shows the reading in its status bar, and Escape gives
// the small result back as it was.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "journey.h"
#include "testsupport/brick_result_file.h"
#include "testsupport/scratch_folder.h"

namespace journey {

namespace {

using Clock = std::chrono::steady_clock;

// The application menu's Open (gui/res/ribbons.uires), and the question
// asked before a file replaces the loaded ones (gui/res/dialogs.uires).
constexpr int kOpenCommand = 57601;
constexpr int kReplaceKeepingSettings = 1169;
constexpr int kOk = 1;
// Reading has to show this soon after the window or the question let go.
constexpr std::chrono::milliseconds kAnswersWithin{500};
constexpr int kLargeSide = 100;  // 1,000,000 bricks
constexpr int kSmallSide = 4;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// The status bar names the file being read and its progress has begun.
bool ShowsReading(const std::vector<ListedWindow>& windows, const std::string& file) {
    bool named = false, begun = false;
    for (const ListedWindow& window : windows) {
        for (const ListedControl& control : window.controls) {
            if (control.kind == "status text" && control.label.find(file) != std::string::npos) named = true;
            if (control.kind == "status progress" && !control.value.empty() && std::stoi(control.value) > 0) begun = true;
        }
    }
    return named && begun;
}

// The status bar at rest: its idle tip, in either language.
bool ShowsRest(const std::vector<ListedWindow>& windows) {
    for (const ListedWindow& window : windows) {
        for (const ListedControl& control : window.controls) {
            if (control.kind == "status text" && (control.label == "Tips" || control.label == "提示信息")) return true;
        }
    }
    return false;
}

// The pixels of the part of the window's picture the 3D view covers.
std::vector<std::uint8_t> ViewPixels(const plat::img::Image& picture, const Place& window, const Place& view) {
    std::vector<std::uint8_t> pixels;
    for (int y = view.y - window.y; y < view.y - window.y + view.height && y < picture.height; ++y) {
        for (int x = view.x - window.x; x < view.x - window.x + view.width && x < picture.width; ++x) {
            const std::uint8_t* p = picture.Pixel(x, y);
            pixels.insert(pixels.end(), p, p + 3);
        }
    }
    return pixels;
}

}  // namespace

class OpenLarge : public Journey {
protected:
    // Waits for the status bar to show the large file's reading; how long
    // it took from `since`, or nothing when it never showed.
    std::optional<Clock::duration> WaitForReading(Clock::time_point since) {
        std::optional<Clock::duration> took;
        WaitUntil([&] {
            if (!ShowsReading(Controls(), large_.filename().string())) return false;
            took = Clock::now() - since;
            return true;
        });
        return took;
    }

    // While it reads, the program answers at once, again and again.
    void ExpectAliveWhileReading(const std::string& road) {
        for (int look = 0; look < 3; ++look) {
            const auto asked = Clock::now();
            const std::vector<ListedWindow> listed = Controls();
            const Clock::duration took = Clock::now() - asked;
            ASSERT_FALSE(listed.empty()) << road << ": the program did not answer while it read";
            if (!ShowsReading(listed, large_.filename().string())) return;
            EXPECT_LE(took, kAnswersWithin) << road;
        }
    }

    // Escape stops the reading: the status bar no longer shows it going on
    // and is back at rest.
    void Cancel() {
        X().PressAsAPerson("Escape");
        EXPECT_TRUE(WaitUntil([&] { return !ShowsReading(Controls(), large_.filename().string()); }))
            << "the reading did not stop";
        EXPECT_TRUE(ShowsRest(Controls())) << "the status bar kept the stopped reading's text";
    }

    std::vector<std::uint8_t> ViewNow() {
        const plat::img::Image picture = WaitForPicture(MainWindow());
        return ViewPixels(picture, X().Where(MainWindow()), ViewPlace(MainWindow()));
    }

    void ExpectSmallShown(const std::string& step) {
        EXPECT_EQ(X().Title(MainWindow()), small_.filename().string() + " - Morvane") << step;
        // One data set, the small one, and no other.
        const std::optional<ListedControl> files = FindIn(Controls(), Id(kCurrentFileCombo, "ribbon combo"));
        ASSERT_TRUE(files.has_value()) << step;
        EXPECT_EQ(files->value, "1/1") << step;
    }

    static constexpr int kCurrentFileCombo = 32962;  // the ribbon's box "current shown / data sets"
    testsupport::ScratchFolder scratch_;
    std::filesystem::path small_ = scratch_ / "small-stress_strain1.3dtirn";
    std::filesystem::path large_ = scratch_ / "large-stress_strain1.3dtirn";
};

TEST_F(OpenLarge, open_large) {
    const auto writing = Clock::now();
    ASSERT_TRUE(testsupport::WriteBrickResult(small_, kSmallSide));
    ASSERT_TRUE(testsupport::WriteBrickResult(large_, kLargeSide)) << "no room for " << large_;
    std::printf("open_large: the large result written in %.1f s (%.0f MB)\n", Seconds(Clock::now() - writing),
                static_cast<double>(std::filesystem::file_size(large_)) / 1e6);

    // The small result alone, as it is drawn.
    StartMorvane({small_});
    const std::vector<std::uint8_t> small = ViewNow();
    Shot("small", MainWindow());
    X().Close(MainWindow());
    ASSERT_TRUE(WaitForMorvaneToEnd());

    // Named on the command line after the small one: the window is shown
    // and answers while the large one is read.
    const auto launched = Clock::now();
    LaunchMorvane({small_, large_});
    const auto shown = Clock::now();
    const std::optional<Clock::duration> readingShown = WaitForReading(shown);
    ASSERT_TRUE(readingShown.has_value()) << "the status bar never showed the reading";
    std::printf("open_large: command line: window after %.2f s, the reading shown %.2f s later\n",
                Seconds(shown - launched), Seconds(*readingShown));
    EXPECT_TRUE(IsShown(MainWindow()));
    ExpectAliveWhileReading("command line");
    Shot("command_line_reading", MainWindow());
    Cancel();
    ExpectSmallShown("after the command line's file was cancelled");
    EXPECT_TRUE(ViewNow() == small) << "the small result is not drawn as it was";
    Shot("command_line_cancelled", MainWindow());

    // Through the File menu, replacing the loaded data sets.
    const plat::img::Image ribbon = X().Capture(MainWindow());
    Click(MainWindow(), Label("文件", "ribbon tab"));
    WaitForPicture(MainWindow(), ribbon);
    Click(MainWindow(), Id(kOpenCommand, "ribbon button"));
    const WindowId dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u) << "Open showed no file dialog";
    X().Key("ctrl+l");
    X().Type(large_.string());
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(dialog));
    const WindowId question = WaitForWindow("打开文件提示");
    ASSERT_NE(question, 0u) << "no question before the loaded result is replaced";
    Click(question, Id(kReplaceKeepingSettings, "radio"));
    const ListedControl ok = WaitForControl(question, Id(kOk, "button"));
    const auto answered = Clock::now();
    X().Click(ok.CentreX(), ok.CentreY());
    const std::optional<Clock::duration> menuReadingShown = WaitForReading(answered);
    ASSERT_TRUE(menuReadingShown.has_value()) << "the status bar never showed the reading";
    std::printf("open_large: File > Open: the reading shown %.2f s after the question was answered\n",
                Seconds(*menuReadingShown));
    EXPECT_LE(*menuReadingShown, kAnswersWithin);
    EXPECT_FALSE(IsShown(question));
    ExpectAliveWhileReading("File > Open");
    Shot("menu_reading", MainWindow());
    Cancel();
    // Back on the page the file menu covered.
    const plat::img::Image menu = X().Capture(MainWindow());
    Click(MainWindow(), Label("主页", "ribbon tab"));
    WaitForPicture(MainWindow(), menu);
    ExpectSmallShown("after the menu's file was cancelled");
    EXPECT_TRUE(ViewNow() == small) << "the small result is not drawn as it was";
    Shot("menu_cancelled", MainWindow());
}

}  // namespace journey
