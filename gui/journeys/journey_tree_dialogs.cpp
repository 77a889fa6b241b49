// Dialogs opened by double-clicking the workflow tree take the user's
// clicks at once, and the main window takes them after the dialog closed.
#include "journey.h"

namespace journey {

namespace {
// Places in the windows' own pixels, as the program lays them out.
constexpr int kTreeItemX = 85;
constexpr int kAnalysisTypeRow = 466, kComputeControlRow = 586, kOutputControlRow = 616, kMaterialsRow = 436,
              kDrawCurveRow = 736;
constexpr int kPlaneStrainRadio[] = {21, 72};
constexpr int kOkButton[] = {53, 148};
constexpr int kFilePageTab[] = {69, 13};
constexpr int kHomePageTab[] = {112, 13};
constexpr int kFunctionPageTab[] = {196, 13};
constexpr int kElementModeButton[] = {303, 75};
constexpr int kColourMapButton[] = {26, 75};
}  // namespace

TEST_F(Journey, tree_dialogs) {
    const std::filesystem::path data = SolveExample("uniaxial_compression_2d") / "data";
    StartMorvane({data / "stress_strain30-0.3dtirn"});

    DoubleClickIn(MainWindow(), kTreeItemX, kAnalysisTypeRow);
    WindowId dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u);
    Shot("analysis_type");
    const plat::img::Image before = X().Capture(dialog);
    ClickIn(dialog, kPlaneStrainRadio[0], kPlaneStrainRadio[1]);
    WaitForPicture(dialog, before);
    Shot("analysis_type_clicked");
    ClickIn(dialog, kOkButton[0], kOkButton[1]);
    ASSERT_TRUE(WaitForWindowToClose(dialog)) << "the dialog took no click";

    // The main window answers the mouse again: a ribbon tab switches.
    const plat::img::Image ribbon = X().Capture(MainWindow());
    ClickIn(MainWindow(), kFilePageTab[0], kFilePageTab[1]);
    WaitForPicture(MainWindow(), ribbon);
    Shot("file_page");
    EXPECT_FALSE(X().Capture(MainWindow()).rgba == ribbon.rgba) << "the ribbon did not switch";

    // Each tree dialog closes with Escape, and with its window's close button.
    struct Item {
        const char* step;
        int row;
    };
    for (const Item& item : {Item{"compute_control", kComputeControlRow}, Item{"output_control", kOutputControlRow},
                             Item{"materials", kMaterialsRow}, Item{"draw_curve", kDrawCurveRow}}) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(item.step) + (escape ? " closed by Escape" : " closed by its close button"));
            // The main window has the keyboard back once the dialog is gone.
            EXPECT_TRUE(WaitUntil([&] { return X().ActiveWindow() == MainWindow(); }));
            // Another item is selected first: a double click on the item
            // already selected reaches the program as two single clicks.
            ClickIn(MainWindow(), kTreeItemX, kAnalysisTypeRow);
            DoubleClickIn(MainWindow(), kTreeItemX, item.row);
            dialog = WaitForDialog();
            ASSERT_NE(dialog, 0u);
            Shot(item.step);
            if (escape) {
                EXPECT_EQ(X().ActiveWindow(), dialog) << "the dialog has not the keyboard";
                X().Key("Escape");
            } else {
                X().Close(dialog);
            }
            ASSERT_TRUE(WaitForWindowToClose(dialog));
        }
    }

    // The colour-map dialog, from the ribbon with the elements shown,
    // closes the same two ways.
    plat::img::Image shown = X().Capture(MainWindow());
    ClickIn(MainWindow(), kHomePageTab[0], kHomePageTab[1]);
    shown = WaitForPicture(MainWindow(), shown);
    ClickIn(MainWindow(), kElementModeButton[0], kElementModeButton[1]);
    shown = WaitForPicture(MainWindow(), shown);
    ClickIn(MainWindow(), kFunctionPageTab[0], kFunctionPageTab[1]);
    WaitForPicture(MainWindow(), shown);
    Shot("function_page");
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "colour map closed by Escape" : "colour map closed by its close button");
        ClickIn(MainWindow(), kColourMapButton[0], kColourMapButton[1]);
        dialog = WaitForDialog();
        ASSERT_NE(dialog, 0u);
        Shot("colour_map");
        if (escape) {
            X().Key("Escape");
        } else {
            X().Close(dialog);
        }
        ASSERT_TRUE(WaitForWindowToClose(dialog));
    }
}

}  // namespace journey
