// Dialogs opened by double-clicking the workflow tree take the user's
// clicks at once, and the main window takes them after the dialog closed.
#include "journey.h"

namespace journey {

namespace {
// Controls by their numbers: the analysis type's radio and OK
// (common/res/setup.uires), the ribbon's commands (gui/res/ribbons.uires).
constexpr int kPlaneStrainRadio = 1076, kOkButton = 1;
constexpr int kElementModeButton = 32801, kColourMapButton = 32853;
}  // namespace

TEST_F(Journey, tree_dialogs) {
    const std::filesystem::path data = SolveExample("uniaxial_compression_2d") / "data";
    StartMorvane({data / "stress_strain30-0.3dtirn"});

    DoubleClick(MainWindow(), Label("分析类型", "tree item"));
    WindowId dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u);
    Shot("analysis_type");
    const plat::img::Image before = X().Capture(dialog);
    Click(dialog, Id(kPlaneStrainRadio, "radio"));
    WaitForPicture(dialog, before);
    Shot("analysis_type_clicked");
    Click(dialog, Id(kOkButton, "button"));
    ASSERT_TRUE(WaitForWindowToClose(dialog)) << "the dialog took no click";

    // The main window answers the mouse again: a ribbon tab switches.
    const plat::img::Image ribbon = X().Capture(MainWindow());
    Click(MainWindow(), Label("文件", "ribbon tab"));
    WaitForPicture(MainWindow(), ribbon);
    Shot("file_page");
    EXPECT_FALSE(X().Capture(MainWindow()).rgba == ribbon.rgba) << "the ribbon did not switch";

    // Each tree dialog closes with Escape, and with its window's close button.
    struct Item {
        const char* step;
        const char* label;
    };
    for (const Item& item : {Item{"compute_control", "计算控制"}, Item{"output_control", "输出控制"},
                             Item{"materials", "材料定义"}, Item{"draw_curve", "绘制曲线"}}) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(item.step) + (escape ? " closed by Escape" : " closed by its close button"));
            // The main window has the keyboard back once the dialog is gone.
            EXPECT_TRUE(WaitUntil([&] { return X().ActiveWindow() == MainWindow(); }));
            // Another item is selected first: a double click on the item
            // already selected reaches the program as two single clicks.
            Click(MainWindow(), Label("分析类型", "tree item"));
            DoubleClick(MainWindow(), Label(item.label, "tree item"));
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
    Click(MainWindow(), Label("主页", "ribbon tab"));
    shown = WaitForPicture(MainWindow(), shown);
    Click(MainWindow(), Id(kElementModeButton, "ribbon button"));
    shown = WaitForPicture(MainWindow(), shown);
    Click(MainWindow(), Label("功能", "ribbon tab"));
    WaitForPicture(MainWindow(), shown);
    Shot("function_page");
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "colour map closed by Escape" : "colour map closed by its close button");
        Click(MainWindow(), Id(kColourMapButton, "ribbon button"));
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

namespace {
// The excavation scheme's item and its group (common/frame), its dialog's
// buttons (common/res/setup.uires).
constexpr int kLoadingGroup = 206, kGeneralLoadItem = 207, kExcavationItem = 208;
constexpr int kImportButton = 1257, kAddButton = 1259, kModifyButton = 1117, kPreviewButton = 2031;
}  // namespace

// A dialog still ends with Escape after the windows its buttons opened over
// it (a file chooser, a question, a dialog of its own) were closed with Escape.
TEST_F(Journey, tree_dialogs_escape_after_inner_windows) {
    SetLanguage("ENG");
    StartMorvane({LastResult(SolveExample("tunnel_excavation_2d") / "data")});
    Expand(MainWindow(), Id(kLoadingGroup, "tree item"));
    Click(MainWindow(), Id(kGeneralLoadItem, "tree item"));
    DoubleClick(MainWindow(), Id(kExcavationItem, "tree item"));
    const WindowId dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u);
    for (const int button : {kImportButton, kAddButton, kModifyButton, kPreviewButton}) {
        SCOPED_TRACE("after the button " + std::to_string(button));
        Click(dialog, Id(button, "button"));
        if (button == kAddButton) continue;  // it opens nothing
        WindowId inner = 0;
        ASSERT_TRUE(WaitUntil([&] {
            inner = TopWindow();
            return inner != dialog && inner != MainWindow() && inner != 0;
        })) << "nothing opened over the dialog";
        WaitForPicture(inner);
        X().Key("Escape");
        ASSERT_TRUE(WaitForWindowToClose(inner));
        ASSERT_TRUE(WaitUntil([&] { return X().ActiveWindow() == dialog; }));
    }
    Shot("excavation_after_inner_windows", dialog);
    X().Key("Escape");
    EXPECT_TRUE(WaitForWindowToClose(dialog)) << "Escape was ignored";
}

}  // namespace journey
