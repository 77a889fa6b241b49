// A user starts the installed program on a result solved with the installed
// solver: the program comes up with the file's name in its title and draws
// it, and nothing under the installation changes.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "journey.h"

namespace journey {

namespace {

namespace fs = std::filesystem;

// One line per entry under `folder`: its path, mode, size, time and a hash
// of its contents.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> listing;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        lstat(entry.path().c_str(), &info);
        std::ostringstream line;
        line << entry.path().string() << ' ' << info.st_mode << ' ' << info.st_size << ' ' << info.st_mtim.tv_sec
             << '.' << info.st_mtim.tv_nsec;
        if (S_ISREG(info.st_mode)) line << ' ' << std::hash<std::string>{}(ReadText(entry.path()));
        listing.insert(line.str());
    }
    return listing;
}

// The lines of one listing that the other lacks.
std::string Changes(const std::set<std::string>& before, const std::set<std::string>& after) {
    std::string changes;
    for (const std::string& line : after) {
        if (!before.count(line)) changes += "new or changed: " + line + "\n";
    }
    for (const std::string& line : before) {
        if (!after.count(line)) changes += "gone or changed: " + line + "\n";
    }
    return changes;
}

// How many pixels of the picture's middle row are strongly coloured (the
// contour's colours; the view's background is grey, white or pale blue).
int ColouredPixels(const plat::img::Image& picture) {
    int coloured = 0;
    for (int x = 0; x < picture.width; ++x) {
        const std::uint8_t* p = picture.Pixel(x, picture.height / 2);
        coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 150 ? 1 : 0;
    }
    return coloured;
}

class InstalledCopy : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        prefix_ = Work() / "prefix";
        const std::string install = std::string("'") + CMAKE_COMMAND + "' --install '" + BUILD_DIR + "' --prefix '" +
                                    prefix_.string() + "' >/dev/null && chmod -R a-w '" + prefix_.string() + "'";
        ASSERT_EQ(std::system(install.c_str()), 0) << install;
    }
    void TearDown() override {
        std::system(("chmod -R u+w '" + prefix_.string() + "'").c_str());
        Journey::TearDown();
    }
    fs::path MorvaneProgram() const override { return prefix_ / "bin" / "Morvane"; }

    fs::path prefix_;
};

}  // namespace

TEST_F(InstalledCopy, installed_copy) {
    const fs::path workspace = Work() / "thm";
    fs::copy(prefix_ / "share" / "doc" / "morvane" / "examples" / "thm_block_wetting", workspace,
             fs::copy_options::recursive);
    std::system(("chmod -R u+w '" + workspace.string() + "'").c_str());
    const std::set<std::string> before = Listing(prefix_);
    const std::string solve = "'" + (prefix_ / "bin" / "ParallelTIRN_64bit").string() + "' '" + workspace.string() +
                              "/' >'" + (Work() / "solver.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(solve.c_str()), 0) << ReadText(Work() / "solver.log");
    const fs::path result = workspace / "data" / "stress_strain39-0.3dtirn";
    ASSERT_TRUE(fs::is_regular_file(result));

    StartMorvane({result});
    EXPECT_TRUE(WaitForTitle(MainWindow(), "stress_strain39-0.3dtirn - Morvane")) << X().Title(MainWindow());
    const plat::img::Image picture = WaitForPicture(MainWindow());
    Shot("opened", MainWindow());
    EXPECT_GT(ColouredPixels(picture), 50);

    // The close box, through the window manager: Alt+F4 from the test's
    // keyboard was now and then not taken by the window manager (one run in
    // three under load), which says nothing of the installed copy.
    X().Close(MainWindow());
    EXPECT_TRUE(WaitForMorvaneToEnd());
    EXPECT_EQ(Changes(before, Listing(prefix_)), "") << "the program wrote under its installation";
}

}  // namespace journey
