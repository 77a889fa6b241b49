// A user who reads English builds a model: the Modelling tab, a rectangle
// drawn in the view and meshed into elements, then the property pane.
#include <string>

#include "journey.h"

namespace journey {

namespace {

// Places in the main window's pixels, as the English ribbon lays them out.
constexpr int kModellingTab[] = {235, 13};
constexpr int kRectangleButton[] = {39, 67};
constexpr int kMeshButton[] = {203, 67};
// In the rectangle's dialog: the corners' edits and Cancel.
constexpr int kFirstX[] = {85, 67}, kFirstY[] = {85, 100}, kSecondX[] = {190, 67}, kSecondY[] = {190, 100};
constexpr int kCancel[] = {206, 163};
// In the view: the corners clicked to draw the outline.
constexpr int kViewCorner1[] = {350, 780}, kViewCorner2[] = {1100, 300};
// In the meshing dialog: the element size and OK.
constexpr int kElementSize[] = {180, 22}, kOk[] = {81, 58};
// On the Home Page tab: the property pane's check box.
constexpr int kHomePageTab[] = {139, 13};
// The Interface panel does not fit a 1280-pixel window in English: it is
// minimised, and a click drops its content down.
constexpr int kInterfacePanel[] = {1211, 86};
constexpr int kPropertyPaneCheck[] = {40, 58};  // in the dropped-down panel
constexpr int kFitViewButton[] = {997, 70};

// How many pixels are of the red of element edges: the outline has four,
// a mesh of 10 by 6 elements has 17 lines.
long EdgePixels(const plat::img::Image& picture) {
    long count = 0;
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        count += picture.rgba[i] > 200 && picture.rgba[i + 1] < 40 && picture.rgba[i + 2] < 40;
    }
    return count;
}

// How many pixels differ between two pictures of one window.
long ChangedPixels(const plat::img::Image& a, const plat::img::Image& b) {
    if (a.width != b.width || a.height != b.height) return static_cast<long>(a.width) * a.height;
    long changed = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        changed += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    }
    return changed;
}

}  // namespace

TEST_F(Journey, english_modelling) {
    SetLanguage("ENG");
    StartMorvane();
    Shot("started");

    plat::img::Image before = X().Capture(MainWindow());
    ClickIn(MainWindow(), kModellingTab[0], kModellingTab[1]);
    WaitForPicture(MainWindow(), before);
    Shot("modelling_tab");

    before = X().Capture(MainWindow());
    ClickIn(MainWindow(), kRectangleButton[0], kRectangleButton[1]);
    WaitForPicture(MainWindow(), before);
    Shot("rectangle_tool");
    const WindowId outline = TopWindow();
    ASSERT_NE(outline, MainWindow()) << "the rectangle's dialog";
    // Two clicks in the view, beside the dialog, draw the outline; its
    // corners are then typed exactly.
    const Place main = X().Where(MainWindow()), dialog = X().Where(outline);
    for (const auto& corner : {kViewCorner1, kViewCorner2}) {
        const int x = main.x + corner[0], y = main.y + corner[1];
        ASSERT_FALSE(x >= dialog.x && x < dialog.x + dialog.width && y >= dialog.y && y < dialog.y + dialog.height);
        before = X().Capture(MainWindow());
        ClickIn(MainWindow(), corner[0], corner[1]);
        WaitForPicture(MainWindow(), before);
    }
    const auto type = [&](const int* at, const std::string& text) {
        DoubleClickIn(outline, at[0], at[1]);
        X().Key("ctrl+a");
        X().Type(text);
    };
    type(kFirstX, "0");
    type(kFirstY, "0");
    type(kSecondX, "10");
    type(kSecondY, "6");
    Shot("rectangle_typed", outline);
    Shot("rectangle_drawn", MainWindow());
    const long outlineEdges = EdgePixels(X().Capture(MainWindow()));

    ClickIn(MainWindow(), kMeshButton[0], kMeshButton[1]);
    WaitUntil([&] { return TopWindow() != outline && TopWindow() != MainWindow(); });
    const WindowId mesher = TopWindow();
    ASSERT_NE(mesher, outline) << "the meshing dialog";
    WaitForPicture(mesher);
    DoubleClickIn(mesher, kElementSize[0], kElementSize[1]);
    X().Key("ctrl+a");
    X().Type("1");
    Shot("meshing", mesher);
    const plat::img::Image outlined = X().Capture(MainWindow());
    ClickIn(mesher, kOk[0], kOk[1]);
    EXPECT_TRUE(WaitForWindowToClose(mesher));
    WaitForPicture(MainWindow(), outlined);
    Shot("meshed", MainWindow());
    ClickIn(outline, kCancel[0], kCancel[1]);
    EXPECT_TRUE(WaitForWindowToClose(outline));

    before = X().Capture(MainWindow());
    ClickIn(MainWindow(), kHomePageTab[0], kHomePageTab[1]);
    before = WaitForPicture(MainWindow(), before);
    ClickIn(MainWindow(), kFitViewButton[0], kFitViewButton[1]);
    before = WaitForPicture(MainWindow(), before);
    EXPECT_GT(EdgePixels(before), 3 * outlineEdges) << "the elements' edges are drawn";
    Shot("fitted", MainWindow());
    ClickIn(MainWindow(), kInterfacePanel[0], kInterfacePanel[1]);
    const WindowId interfacePanel = WaitForWindow("Interface");
    ASSERT_NE(interfacePanel, 0u) << "the minimised panel drops its content down";
    WaitForPicture(interfacePanel);
    Shot("interface_panel", interfacePanel);
    before = X().Capture(MainWindow());
    ClickIn(interfacePanel, kPropertyPaneCheck[0], kPropertyPaneCheck[1]);
    const plat::img::Image withPane = WaitForPicture(MainWindow(), before);
    EXPECT_GT(ChangedPixels(before, withPane), 60000) << "the property pane is shown";
    Shot("property_pane", MainWindow());
    ClickIn(MainWindow(), kHomePageTab[0], kHomePageTab[1]);
    EXPECT_TRUE(WaitForWindowToClose(interfacePanel)) << "the dropped-down panel closes when the user goes elsewhere";
}

}  // namespace journey
