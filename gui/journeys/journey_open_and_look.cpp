// A new user opens the solver's results and looks at them.
#include "journey.h"

namespace journey {

namespace {
// Places in the main window's pixels, as the ribbon lays them out.
constexpr int kFilePageTab[] = {69, 13};
}  // namespace

TEST_F(Journey, open_and_look) {
    const std::filesystem::path example = SolveExample("uniaxial_compression_2d");
    StartMorvane();
    EXPECT_TRUE(WaitForTitle(MainWindow(), "Morvane"));
    Shot("started");

    const plat::img::Image before = X().Capture(MainWindow());
    ClickIn(MainWindow(), kFilePageTab[0], kFilePageTab[1]);
    WaitForPicture(MainWindow(), before);
    Shot("file_page");
}

}  // namespace journey
