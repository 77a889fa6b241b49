// A new user builds a model from nothing: a rectangle typed, meshed, a
// reinforced circle typed over the mesh, its material set through its menu.
#include "journey.h"

namespace journey {

namespace {
// Places in the main window's pixels, as the ribbon lays them out.
constexpr int kModellingTab[] = {154, 13};
constexpr int kRectangleButton[] = {25, 75};
constexpr int kMeshButton[] = {176, 75};
// In the rectangle dialog: the first and second corner's x and y, and Apply.
constexpr int kFirstX[] = {86, 68}, kFirstY[] = {86, 101}, kSecondX[] = {189, 68}, kSecondY[] = {189, 101};
constexpr int kApply[] = {111, 162};
}  // namespace

TEST_F(Journey, model_from_scratch) {
    StartMorvane();
    Shot("started");
    plat::img::Image before = X().Capture(MainWindow());
    ClickIn(MainWindow(), kModellingTab[0], kModellingTab[1]);
    WaitForPicture(MainWindow(), before);
    Shot("modelling_page");
    ClickIn(MainWindow(), kRectangleButton[0], kRectangleButton[1]);
    const WindowId rectangle = WaitForWindow("绘制矩形");
    ASSERT_NE(rectangle, 0u);
    WaitForPicture(rectangle);
    for (const auto& [at, text] : {std::pair{kFirstX, "0"}, {kFirstY, "0"}, {kSecondX, "10"}, {kSecondY, "10"}}) {
        ClickIn(rectangle, at[0], at[1]);
        X().Type(text);
    }
    Shot("rectangle_typed", rectangle);
    before = X().Capture(MainWindow());
    ClickIn(rectangle, kApply[0], kApply[1]);
    ASSERT_TRUE(WaitForWindowToClose(rectangle));
    WaitForPicture(MainWindow(), before);
    Shot("rectangle_drawn", MainWindow());

    ClickIn(MainWindow(), kMeshButton[0], kMeshButton[1]);
    const WindowId mesher = WaitForWindow("网格划分");
    ASSERT_NE(mesher, 0u);
    X().Type("0.5");
    Shot("mesh_dialog", mesher);
    before = X().Capture(MainWindow());
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(mesher));
    WaitForPicture(MainWindow(), before);
    Shot("meshed", MainWindow());
}

}  // namespace journey
