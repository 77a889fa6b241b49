// The files a user opened and the window's size and state are remembered
// from run to run.
#include <fstream>
#include <sstream>

#include "journey.h"

namespace journey {

namespace {
constexpr int kWidth = 1000, kHeight = 700;
// The application menu's second recent file, by its command.
constexpr int kSecondRecentFile = 57617;

}  // namespace

// Three runs of the program hand state on through what each leaves behind: the first sets the
// size, the second checks it and ends maximised, and the third checks both and the recent files.
// The order of the runs is therefore part of the test.
TEST_F(Journey, recent_and_restart) {
    const std::filesystem::path data = SolveExample("uniaxial_compression_2d") / "data";
    const std::filesystem::path first = data / "stress_strain20-0.3dtirn", second = data / "stress_strain30-0.3dtirn";

    StartMorvane({first});
    EXPECT_TRUE(WaitForTitle(MainWindow(), "stress_strain20-0.3dtirn - Morvane")) << X().Title(MainWindow());
    X().Resize(MainWindow(), kWidth, kHeight);
    // The window manager may carry out a resize after the request returns, so the size is polled,
    // not read once.
    EXPECT_TRUE(WaitUntil([&] {
        const Place place = X().Where(MainWindow());
        return place.width == kWidth && place.height == kHeight;
    }));
    WaitForPicture(MainWindow());
    Shot("resized");
    X().Close(MainWindow());
    // An ASSERT, since the next run can only be judged once this one has ended.
    ASSERT_TRUE(WaitForMorvaneToEnd()) << "the program did not end when its window was closed";

    StartMorvane({second});
    EXPECT_TRUE(WaitForTitle(MainWindow(), "stress_strain30-0.3dtirn - Morvane")) << X().Title(MainWindow());
    // Nothing resizes the window in this run, so 1000 x 700 can only come from the run before.
    const Place restored = X().Where(MainWindow());
    EXPECT_EQ(restored.width, kWidth);
    EXPECT_EQ(restored.height, kHeight);
    Shot("restarted_with_its_size");
    X().Maximise(MainWindow(), true);
    EXPECT_TRUE(WaitUntil([&] { return X().IsMaximised(MainWindow()); }));
    WaitForPicture(MainWindow());
    X().Close(MainWindow());
    ASSERT_TRUE(WaitForMorvaneToEnd());

    // Read between runs, before another file is opened and the order changes. The newest comes
    // first: 20 then 30 opened gives File1 = 30, File2 = 20.
    const std::string profile = ReadText(ProfileFile());
    EXPECT_NE(profile.find("File1=" + second.string()), std::string::npos) << profile;
    EXPECT_NE(profile.find("File2=" + first.string()), std::string::npos) << profile;

    // Started without a file, so the title is the bare name and the list keeps its order.
    StartMorvane();
    EXPECT_TRUE(WaitUntil([&] { return X().IsMaximised(MainWindow()); })) << "the window is not maximised again";
    EXPECT_EQ(X().Title(MainWindow()), "Morvane");
    Shot("restarted_maximised");
    // The application menu lists both files; choosing one opens it.
    const plat::img::Image ribbon = X().Capture(MainWindow());
    Click(MainWindow(), Label("文件", "ribbon tab"));
    // The picture from before the click is passed along so that the unchanged ribbon is not taken
    // for the opened menu.
    WaitForPicture(MainWindow(), ribbon);
    Shot("recent_files");
    // The second entry is File2, hence the title with 20 expected next.
    Click(MainWindow(), Id(kSecondRecentFile, "ribbon button"));
    EXPECT_TRUE(WaitForTitle(MainWindow(), "stress_strain20-0.3dtirn - Morvane")) << X().Title(MainWindow());
    WaitForPicture(MainWindow());
    Shot("recent_file_opened");
    // Restored, the window has the size it had before it was maximised.
    X().Maximise(MainWindow(), false);
    EXPECT_TRUE(WaitUntil([&] {
        const Place place = X().Where(MainWindow());
        return place.width == kWidth && place.height == kHeight;
    })) << X().Where(MainWindow()).width << "x" << X().Where(MainWindow()).height;
    Shot("restored");
}

}  // namespace journey
