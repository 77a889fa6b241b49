// A new user builds a model from nothing, in Chinese: a
// rectangle typed and meshed, a reinforced circle typed over the mesh and its
// mark menu reached by a right click, material 2 added and given strength
// and deformation records (c0, E, v typed) in the material dialog, the
// circle's elements given material 2 (the mesh cut along it), plane strain
// chosen and found again.
#include <algorithm>

#include "journey.h"

namespace journey {

namespace {
// Places in the main window's pixels, as the ribbon of the language lays them out.
struct Point {
    int x, y;
};
struct Places {
    Point modellingTab, rectangleButton, meshButton, objectTab, reinforcedCircleButton;
    Point materialsItem;     // the workflow pane's material definition
    Point analysisTypeItem;  // and its analysis type
    const char* analysisTypeTitle;
    int viewTop;  // the view runs from here to kViewBottom
    // The titles of the rectangle, meshing, circle and material-pick dialogs.
    const char *rectangleTitle, *meshTitle, *circleTitle, *materialPickTitle;
    // The model is fitted left of the colour legend, which starts at about x = 1050.
    static constexpr int kViewBottom = 826, kViewLeft = 207, kViewRight = 1040;
};
constexpr Places kChinese{{154, 13}, {25, 75}, {176, 75}, {238, 13}, {467, 75}, {85, 436}, {85, 466}, "分析类型", 226, "绘制矩形", "网格划分", "绘制圆", "修改材质"};
// In the circle dialog: the centre's x and y, the radius, Apply and Cancel.
constexpr int kCentreX[] = {100, 47}, kCentreY[] = {202, 47}, kRadius[] = {150, 80}, kCircleApply[] = {122, 116},
              kCircleCancel[] = {210, 116};
// Whether the picture is the mesh's blue (material 1) at the point.
bool MeshBlueAt(const plat::img::Image& picture, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)) * 4;
    return i + 2 < picture.rgba.size() && picture.rgba[i] < 60 && picture.rgba[i + 1] < 60 && picture.rgba[i + 2] > 180;
}
// Where the fitted 10 x 10 model stands in the view: the box of its blue
// pixels, read off the picture of the new mesh.
struct ModelBox {
    int left = 0, top = 0, right = 0, bottom = 0;

    static ModelBox Of(const plat::img::Image& meshed, const Places& places) {
        ModelBox box{Places::kViewRight, Places::kViewBottom, Places::kViewLeft, places.viewTop};
        for (int y = places.viewTop; y < Places::kViewBottom && y < meshed.height; ++y) {
            for (int x = Places::kViewLeft; x < Places::kViewRight && x < meshed.width; ++x) {
                if (!MeshBlueAt(meshed, x, y)) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }
    int Height() const { return bottom - top; }
    int X(double x) const { return left + static_cast<int>((right - left) * x / 10.0); }
    int Y(double y) const { return bottom - static_cast<int>((bottom - top) * y / 10.0); }
};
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
// Whether the radio button at the point shows its blue mark.
bool RadioOn(const plat::img::Image& picture, int x, int y) {
    int blue = 0;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            const std::size_t i = (static_cast<std::size_t>(y + dy) * picture.width + static_cast<std::size_t>(x + dx)) * 4;
            blue += i + 2 < picture.rgba.size() && picture.rgba[i + 2] > picture.rgba[i] + 80;
        }
    }
    return blue > 20;
}
// In the analysis-type dialog (both languages): the plane stress and strain radios, OK.
constexpr int kPlaneStress[] = {27, 42}, kPlaneStrain[] = {27, 69}, kAnalysisOK[] = {53, 148};
// In the strength record: the initial cohesion and OK.
constexpr int kCohesion[] = {252, 72}, kRecordOK[] = {579, 342};
// In the deformation record: Young's modulus, Poisson's ratio and OK.
constexpr int kModulus[] = {185, 44}, kPoisson[] = {185, 77}, kDeformationOK[] = {183, 214};
// In the rectangle dialog: the first and second corner's x and y, and Apply.
constexpr int kFirstX[] = {86, 68}, kFirstY[] = {86, 101}, kSecondX[] = {189, 68}, kSecondY[] = {189, 101};
constexpr int kApply[] = {111, 162};
}  // namespace

class ModelFromScratch : public Journey {
protected:
    void Build(const Places& places);
};

void ModelFromScratch::Build(const Places& places) {
    StartMorvane();
    Shot("started");
    plat::img::Image before = X().Capture(MainWindow());
    ClickIn(MainWindow(), places.modellingTab.x, places.modellingTab.y);
    WaitForPicture(MainWindow(), before);
    Shot("modelling_page");
    ClickIn(MainWindow(), places.rectangleButton.x, places.rectangleButton.y);
    const WindowId rectangle = WaitForWindow(places.rectangleTitle);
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

    ClickIn(MainWindow(), places.meshButton.x, places.meshButton.y);
    const WindowId mesher = WaitForWindow(places.meshTitle);
    ASSERT_NE(mesher, 0u);
    X().Type("0.5");
    Shot("mesh_dialog", mesher);
    before = X().Capture(MainWindow());
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(mesher));
    const plat::img::Image meshed = WaitForPicture(MainWindow(), before);
    Shot("meshed", MainWindow());
    // Seen at once and fitted: the square mesh takes most of the view's
    // height, with a margin, and is whole inside the view.
    const ModelBox model = ModelBox::Of(meshed, places);
    EXPECT_GT(model.Height(), 0.8 * (Places::kViewBottom - places.viewTop));
    EXPECT_GT(model.top, places.viewTop);
    EXPECT_LT(model.bottom, Places::kViewBottom - 1);
    EXPECT_NEAR(model.right - model.left, model.Height(), 4) << "a square";

    before = X().Capture(MainWindow());
    ClickIn(MainWindow(), places.objectTab.x, places.objectTab.y);
    WaitForPicture(MainWindow(), before);
    Shot("object_page", MainWindow());
    ClickIn(MainWindow(), places.reinforcedCircleButton.x, places.reinforcedCircleButton.y);
    const WindowId circle = WaitForWindow(places.circleTitle);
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
    EXPECT_TRUE(MagentaNear(withCircle, model.X(7), model.Y(5))) << "the typed circle shows over the mesh at once";
    ClickIn(circle, kCircleCancel[0], kCircleCancel[1]);
    ASSERT_TRUE(WaitForWindowToClose(circle));
    Shot("circle_drawn", MainWindow());

    before = X().Capture(MainWindow());
    ClickIn(MainWindow(), model.X(7), model.Y(5), 3);
    WaitForPicture(MainWindow(), before);
    Shot("circle_menu");
    // The mark menu's second item, "设置材料", below and right of the click.
    ClickIn(MainWindow(), model.X(7) + 77, model.Y(5) + 43);
    const WindowId materialPick = WaitForWindow(places.materialPickTitle);
    ASSERT_NE(materialPick, 0u) << "the right click picked the circle and its menu offered 设置材料";
    WaitForPicture(materialPick);
    Shot("set_material", materialPick);
    // Its only way out is the close box: Escape does not end it.
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(materialPick));

    DoubleClickIn(MainWindow(), places.materialsItem.x, places.materialsItem.y);
    const WindowId materials = WaitForWindow("Define Material Model Behavior");
    ASSERT_NE(materials, 0u);
    WaitForPicture(materials);
    Shot("materials", materials);
    // Material > Add Material: "Materal Model Number 2" joins the list.
    ClickIn(materials, 34, 11);
    plat::img::Image listed = X().Capture(materials);
    ClickIn(materials, 60, 34);
    listed = WaitForPicture(materials, listed);
    Shot("material_added", materials);
    // A double click on the available strength record gives material 2 one.
    DoubleClickIn(materials, 436, 85);
    ASSERT_TRUE(WaitUntil([&] { return TopWindow() != materials; }));
    const WindowId record = TopWindow();
    WaitForPicture(record);
    Shot("strength_record", record);
    ClickIn(record, kCohesion[0], kCohesion[1]);
    X().Key("ctrl+a");
    X().Type("3e6");
    Shot("strength_typed", record);
    ClickIn(record, kRecordOK[0], kRecordOK[1]);
    ASSERT_TRUE(WaitForWindowToClose(record)) << "the record's OK takes the mouse";
    const plat::img::Image withRecord = WaitForPicture(materials);
    Shot("material_2_strength", materials);
    DoubleClickIn(materials, 448, 105);
    ASSERT_TRUE(WaitUntil([&] { return TopWindow() != materials; }));
    const WindowId deformation = TopWindow();
    WaitForPicture(deformation);
    Shot("deformation_record", deformation);
    for (const auto& [at, text] : {std::pair{kModulus, "2e10"}, {kPoisson, "0.25"}}) {
        ClickIn(deformation, at[0], at[1]);
        X().Key("ctrl+a");
        X().Type(text);
    }
    Shot("deformation_typed", deformation);
    ClickIn(deformation, kDeformationOK[0], kDeformationOK[1]);
    ASSERT_TRUE(WaitForWindowToClose(deformation));
    WaitForPicture(materials);
    Shot("material_2_records", materials);
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(materials));

    // The circle's elements take material 2: right click, "设置材料", 2 chosen.
    ClickIn(MainWindow(), model.X(7), model.Y(5), 3);
    WaitForPicture(MainWindow());
    ClickIn(MainWindow(), model.X(7) + 77, model.Y(5) + 43);
    const WindowId secondPick = WaitForWindow(places.materialPickTitle);
    ASSERT_NE(secondPick, 0u);
    before = X().Capture(MainWindow());
    X().Key("Down");
    X().Key("Down");
    WaitForPicture(MainWindow(), before);
    Shot("material_2_chosen", secondPick);
    X().Key("alt+F4");
    ASSERT_TRUE(WaitForWindowToClose(secondPick));
    const plat::img::Image zoned = WaitForPicture(MainWindow());
    Shot("circle_material_2", MainWindow());
    EXPECT_FALSE(MeshBlueAt(zoned, model.X(5.25), model.Y(5.25))) << "inside the circle: material 2";
    EXPECT_TRUE(MeshBlueAt(zoned, model.X(0.25), model.Y(9.75))) << "outside: still material 1";

    DoubleClickIn(MainWindow(), places.analysisTypeItem.x, places.analysisTypeItem.y);
    WindowId analysis = WaitForWindow(places.analysisTypeTitle);
    ASSERT_NE(analysis, 0u);
    WaitForPicture(analysis);
    Shot("analysis_type", analysis);
    ClickIn(analysis, kPlaneStrain[0], kPlaneStrain[1]);
    Shot("plane_strain_chosen", analysis);
    ClickIn(analysis, kAnalysisOK[0], kAnalysisOK[1]);
    ASSERT_TRUE(WaitForWindowToClose(analysis));
    // Opened again, it shows the data set's own choice.
    DoubleClickIn(MainWindow(), places.analysisTypeItem.x, places.analysisTypeItem.y);
    analysis = WaitForWindow(places.analysisTypeTitle);
    ASSERT_NE(analysis, 0u);
    const plat::img::Image reopened = WaitForPicture(analysis);
    Shot("analysis_type_again", analysis);
    EXPECT_TRUE(RadioOn(reopened, kPlaneStrain[0], kPlaneStrain[1]));
    EXPECT_FALSE(RadioOn(reopened, kPlaneStress[0], kPlaneStress[1]));
}

TEST_F(ModelFromScratch, model_from_scratch) { Build(kChinese); }

}  // namespace journey
