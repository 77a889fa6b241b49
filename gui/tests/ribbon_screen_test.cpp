// The ribbon on a display (run under xvfb-run), in Chinese and in English:
// every tab opened in turn in a 1280-pixel window, its buttons with their
// pictures (a panel that does not fit is minimised to a button); the tabs one above the other are kept as
// screenshots/ribbon_chs.png and screenshots/ribbon_eng.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "main_frame.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/ribbon.h"
#include "platform/wx/screen.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;

using RibbonScreen = morvane_test::ScreenSuite;

// The pictures one above the other, as wide as the widest.
img::Image Stacked(const std::vector<img::Image>& pictures) {
    int width = 0, height = 0;
    for (const img::Image& picture : pictures) {
        width = std::max(width, picture.width);
        height += picture.height;
    }
    img::Image sheet = img::Image::Filled(width, height, 255, 255, 255, 255);
    int top = 0;
    for (const img::Image& picture : pictures) {
        for (int y = 0; y < picture.height; ++y) {
            std::copy_n(picture.Pixel(0, y), picture.width * 4, sheet.Pixel(0, top + y));
        }
        top += picture.height;
    }
    return sheet;
}

// How far from the right edge the tab's panels end: the last column that
// is not of the background colour of the page's right edge, in the band of
// the panels (below the tab labels, above the panel labels).
int FreeColumnsAtTheRight(const img::Image& shot) {
    const int top = shot.height / 3, bottom = shot.height * 2 / 3;
    const std::uint8_t* background = shot.Pixel(shot.width - 2, top);
    for (int x = shot.width - 2; x >= 0; --x) {
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* p = shot.Pixel(x, y);
            if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) + std::abs(p[2] - background[2]) > 60) {
                return shot.width - 2 - x;
            }
        }
    }
    return shot.width;
}

// Whether the ribbon's right edge was read from the screen: a capture shows
// black where a window reaches beyond the screen, and no column of the
// ribbon's page is black from top to bottom.
bool RightEdgeOnScreen(const img::Image& shot) {
    for (int y = 0; y < shot.height; ++y) {
        const std::uint8_t* p = shot.Pixel(shot.width - 1, y);
        if (p[0] != 0 || p[1] != 0 || p[2] != 0) return true;
    }
    return false;
}

TEST_F(RibbonScreen, EveryTabFitsTheWindowInEachLanguage) {
    struct Case {
        const char* language;
        const char* file;
    };
    for (const Case& c : {Case{"CHS", "ribbon_chs.png"}, Case{"ENG", "ribbon_eng.png"}}) {
        SCOPED_TRACE(c.language);
        morvane_test::Sandbox sandbox(c.language);
        CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
        ASSERT_TRUE(StartMorvane(app, {}));
        CMainFrame& frame = *app.GetMainFrame();
        frame.MoveWindow(0, 0, 1280, 800);
        screen_->ProcessEventsFor(1000);
        plat::ui::RibbonBar& ribbon = frame.GetRibbon();
        std::vector<img::Image> tabs;
        for (int category = 0; category < ribbon.GetCategoryCount(); ++category) {
            SCOPED_TRACE(ribbon.GetCategory(category)->GetName());
            ASSERT_TRUE(ribbon.SetActiveCategory(ribbon.GetCategory(category)));
            screen_->ProcessEventsFor(500);
            img::Image shot = screen_->Capture(ribbon);
            ASSERT_FALSE(shot.empty());
            EXPECT_GE(shot.width, 1200) << "the ribbon spans the window";
            ASSERT_TRUE(RightEdgeOnScreen(shot)) << "the screen is narrower than the window, so the tab's end cannot be "
                                                    "seen: run under a screen at least 1280 pixels wide";
            EXPECT_GT(FreeColumnsAtTheRight(shot), 8) << "the tab's panels end inside the window";
            tabs.push_back(std::move(shot));
        }
        fs::create_directories(SCREENSHOT_DIR);
        EXPECT_TRUE(img::Save(Stacked(tabs), fs::path(SCREENSHOT_DIR) / c.file));
        app.ExitInstance();
    }
}

}  // namespace
