// The files a user opened are remembered from run to run.
#include <fstream>
#include <sstream>

#include "journey.h"

namespace journey {

namespace {
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST_F(Journey, recent_and_restart) {
    const std::filesystem::path data = SolveExample("uniaxial_compression_2d") / "data";
    const std::filesystem::path first = data / "stress_strain20-0.3dtirn", second = data / "stress_strain30-0.3dtirn";
    for (const std::filesystem::path& file : {first, second}) {
        StartMorvane({file});
        EXPECT_TRUE(WaitForTitle(MainWindow(), file.filename().string() + " - Morvane")) << X().Title(MainWindow());
        Shot("opened_" + file.stem().string());
        // Quit through the window's close button.
        X().Key("alt+F4");
        ASSERT_TRUE(WaitForMorvaneToEnd()) << "the program did not end when its window was closed";
    }
    const std::string profile = ReadText(ProfileFile());
    EXPECT_NE(profile.find("File1=" + second.string()), std::string::npos) << profile;
    EXPECT_NE(profile.find("File2=" + first.string()), std::string::npos) << profile;

    StartMorvane();
    EXPECT_TRUE(WaitForTitle(MainWindow(), "Morvane"));
    Shot("restarted");
}

}  // namespace journey
