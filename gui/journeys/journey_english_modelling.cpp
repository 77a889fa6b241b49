// A user who reads English builds a model: the Modelling tab, a rectangle
// drawn in the view and meshed into elements, then the property pane.
#include <string>

#include "journey.h"

namespace journey {

namespace {

// The ribbon's commands (gui/res/ribbons.uires).
constexpr int kRectangleButton = 32825, kMeshButton = 32826, kPropertyPaneCheck = 32840, kFitViewButton = 32775;
// In the rectangle's dialog: the corners' edits and Cancel; in the meshing
// dialog: the element size and OK (common/res/mesh_outline.uires).
constexpr int kFirstX = 2324, kFirstY = 2325, kSecondX = 2327, kSecondY = 2328, kCancel = 2;
constexpr int kElementSize = 2330, kOk = 1;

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
    Click(MainWindow(), Label("Modelling", "ribbon tab"));
    WaitForPicture(MainWindow(), before);
    Shot("modelling_tab");

    before = X().Capture(MainWindow());
    Click(MainWindow(), Id(kRectangleButton, "ribbon button"));
    WaitForPicture(MainWindow(), before);
    Shot("rectangle_tool");
    const WindowId outline = TopWindow();
    ASSERT_NE(outline, MainWindow()) << "the rectangle's dialog";
    // Two clicks in the view, beside the dialog, draw the outline (near
    // its lower left and its upper right); its corners are then typed
    // exactly.
    const Place view = ViewPlace(MainWindow()), dialog = X().Where(outline);
    for (const auto& [x, y] : {std::pair{view.x + view.width / 8, view.y + view.height * 9 / 10},
                               std::pair{view.x + view.width * 3 / 4, view.y + view.height / 8}}) {
        ASSERT_FALSE(x >= dialog.x && x < dialog.x + dialog.width && y >= dialog.y && y < dialog.y + dialog.height);
        before = X().Capture(MainWindow());
        X().Click(x, y);
        WaitForPicture(MainWindow(), before);
    }
    const auto type = [&](int edit, const std::string& text) { TypeInto(outline, Id(edit, "edit"), text); };
    type(kFirstX, "0");
    type(kFirstY, "0");
    type(kSecondX, "10");
    type(kSecondY, "6");
    Shot("rectangle_typed", outline);
    Shot("rectangle_drawn", MainWindow());
    const long outlineEdges = EdgePixels(X().Capture(MainWindow()));

    Click(MainWindow(), Id(kMeshButton, "ribbon button"));
    WaitUntil([&] { return TopWindow() != outline && TopWindow() != MainWindow(); });
    const WindowId mesher = TopWindow();
    ASSERT_NE(mesher, outline) << "the meshing dialog";
    WaitForPicture(mesher);
    TypeInto(mesher, Id(kElementSize, "edit"), "1");
    Shot("meshing", mesher);
    const plat::img::Image outlined = X().Capture(MainWindow());
    Click(mesher, Id(kOk, "button"));
    EXPECT_TRUE(WaitForWindowToClose(mesher));
    WaitForPicture(MainWindow(), outlined);
    Shot("meshed", MainWindow());
    Click(outline, Id(kCancel, "button"));
    EXPECT_TRUE(WaitForWindowToClose(outline));

    before = X().Capture(MainWindow());
    Click(MainWindow(), Label("Home Page", "ribbon tab"));
    before = WaitForPicture(MainWindow(), before);
    Click(MainWindow(), Id(kFitViewButton, "ribbon button"));
    before = WaitForPicture(MainWindow(), before);
    EXPECT_GT(EdgePixels(before), 3 * outlineEdges) << "the elements' edges are drawn";
    Shot("fitted", MainWindow());
    // The Interface panel does not fit a 1280-pixel window in English: it
    // is minimised, and a click drops its content down.
    const ListedControl interfaceButton = WaitForControl(MainWindow(), Label("Interface", "ribbon panel"));
    EXPECT_EQ(interfaceButton.value, "minimised");
    X().Click(interfaceButton.CentreX(), interfaceButton.CentreY());
    const WindowId interfacePanel = WaitForWindow("Interface");
    ASSERT_NE(interfacePanel, 0u) << "the minimised panel drops its content down";
    WaitForPicture(interfacePanel);
    Shot("interface_panel", interfacePanel);
    before = X().Capture(MainWindow());
    Click(interfacePanel, Id(kPropertyPaneCheck, "ribbon check"));
    const plat::img::Image withPane = WaitForPicture(MainWindow(), before);
    EXPECT_GT(ChangedPixels(before, withPane), 60000) << "the property pane is shown";
    Shot("property_pane", MainWindow());
    Click(MainWindow(), Label("Home Page", "ribbon tab"));
    EXPECT_TRUE(WaitForWindowToClose(interfacePanel)) << "the dropped-down panel closes when the user goes elsewhere";
}

}  // namespace journey
