// A new user builds a model from nothing: a rectangle typed and meshed, a
// reinforced circle typed over the mesh, its mark menu reached by a right
// click, the material dialog opened from the workflow pane.
#include "journey.h"

namespace journey {

namespace {
// Places in the main window's pixels, as the ribbon lays them out.
constexpr int kModellingTab[] = {154, 13};
constexpr int kRectangleButton[] = {25, 75};
constexpr int kMeshButton[] = {176, 75};
constexpr int kObjectTab[] = {238, 13};
// The workflow pane's "材料定义".
constexpr int kMaterialsItem[] = {85, 436};
constexpr int kReinforcedCircleButton[] = {467, 75};
// In the circle dialog: the centre's x and y, the radius, Apply and Cancel.
constexpr int kCentreX[] = {100, 47}, kCentreY[] = {202, 47}, kRadius[] = {150, 80}, kCircleApply[] = {122, 116},
              kCircleCancel[] = {210, 116};
// The fitted 10 x 10 model fills the view's height: 60 pixels a unit from (443, 826).
constexpr int ModelX(double x) { return 443 + static_cast<int>(60 * x); }
constexpr int ModelY(double y) { return 826 - static_cast<int>(60 * y); }
// Whether the picture is the mesh's blue (material 1) at the point.
bool MeshBlueAt(const plat::img::Image& picture, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)) * 4;
    return i + 2 < picture.rgba.size() && picture.rgba[i] < 60 && picture.rgba[i + 1] < 60 && picture.rgba[i + 2] > 180;
}
// Whether magenta (a region mark's outline) lies within 3 pixels of the point.
bool MagentaNear(const plat::img::Image& picture, int x, int y) {
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const std::size_t i = (static_cast<std::size_t>(y + dy) * picture.width + static_cast<std::size_t>(x + dx)) * 4;
            if (i + 2 < picture.rgba.size() && picture.rgba[i] > 200 && picture.rgba[i + 1] < 60 && picture.rgba[i + 2] > 200) {
                return true;
            }
        }
    }
    return false;
}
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
    const plat::img::Image meshed = WaitForPicture(MainWindow(), before);
    Shot("meshed", MainWindow());
    // Seen at once and fitted: the mesh fills the view's height, its corners inside it.
    EXPECT_TRUE(MeshBlueAt(meshed, ModelX(5.25), ModelY(5.25)));
    EXPECT_TRUE(MeshBlueAt(meshed, ModelX(0.25), ModelY(9.75)));
    EXPECT_TRUE(MeshBlueAt(meshed, ModelX(9.75), ModelY(0.25)));
    EXPECT_FALSE(MeshBlueAt(meshed, ModelX(-0.5), ModelY(5.25)));

    before = X().Capture(MainWindow());
    ClickIn(MainWindow(), kObjectTab[0], kObjectTab[1]);
    WaitForPicture(MainWindow(), before);
    Shot("object_page", MainWindow());
    ClickIn(MainWindow(), kReinforcedCircleButton[0], kReinforcedCircleButton[1]);
    const WindowId circle = WaitForWindow("绘制圆");
    ASSERT_NE(circle, 0u);
    WaitForPicture(circle);
    for (const auto& [at, text] : {std::pair{kCentreX, "5"}, {kCentreY, "5"}, {kRadius, "2"}}) {
        ClickIn(circle, at[0], at[1]);
        X().Type(text);
    }
    Shot("circle_typed", circle);
    before = X().Capture(MainWindow());
    ClickIn(circle, kCircleApply[0], kCircleApply[1]);
    const plat::img::Image withCircle = WaitForPicture(MainWindow(), before);
    EXPECT_TRUE(MagentaNear(withCircle, ModelX(7), ModelY(5))) << "the typed circle shows over the mesh at once";
    ClickIn(circle, kCircleCancel[0], kCircleCancel[1]);
    ASSERT_TRUE(WaitForWindowToClose(circle));
    Shot("circle_drawn", MainWindow());

    before = X().Capture(MainWindow());
    ClickIn(MainWindow(), ModelX(7), ModelY(5), 3);
    WaitForPicture(MainWindow(), before);
    Shot("circle_menu");
    // The mark menu's second item, "设置材料", below and right of the click.
    ClickIn(MainWindow(), ModelX(7) + 77, ModelY(5) + 43);
    const WindowId materialPick = WaitForWindow("修改材质");
    ASSERT_NE(materialPick, 0u) << "the right click picked the circle and its menu offered 设置材料";
    WaitForPicture(materialPick);
    Shot("set_material", materialPick);
    // Its only way out is the close box: Escape does not end it.
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(materialPick));

    DoubleClickIn(MainWindow(), kMaterialsItem[0], kMaterialsItem[1]);
    const WindowId materials = WaitForWindow("Define Material Model Behavior");
    ASSERT_NE(materials, 0u);
    WaitForPicture(materials);
    Shot("materials", materials);
}

}  // namespace journey
