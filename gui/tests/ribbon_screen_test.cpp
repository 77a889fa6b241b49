// The ribbon on a display (run under xvfb-run), in Chinese and in English:
// every tab opened in turn in a 1280-pixel window, its buttons with their
// pictures (a panel that does not fit is minimised to a button); the tabs one above the other are kept as
// screenshots/ribbon_chs.png and screenshots/ribbon_eng.png. A minimised
// panel's button is clicked in its dropped-down window by real input.
#include <gtest/gtest.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/ribbon.h"
#include "platform/wx/screen.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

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

// The bar among `panel`'s children (or those of the window it dropped down)
// that holds the button of `command`, and its place in the bar.
std::pair<wxRibbonButtonBar*, wxRibbonButtonBarButtonBase*> ButtonOf(wxRibbonPanel* panel, int command) {
    wxRibbonPanel* holder = panel->GetExpandedPanel() != nullptr ? panel->GetExpandedPanel() : panel;
    for (wxWindow* child : holder->GetChildren()) {
        auto* bar = dynamic_cast<wxRibbonButtonBar*>(child);
        for (size_t i = 0; bar != nullptr && i < bar->GetButtonCount(); ++i) {
            const auto* element = static_cast<const plat::ui::RibbonElement*>(bar->GetItemClientData(bar->GetItem(i)));
            if (element != nullptr && element->GetID() == command) return {bar, bar->GetItem(i)};
        }
    }
    return {nullptr, nullptr};
}

// The object page in a 1280-pixel window: in English the annotations' panel
// is minimised; its "Textbox", clicked in the window the panel drops down,
// starts the same tool as the button of the whole panel in Chinese, and the
// window goes up, leaving the view to the tool (it stayed over the view).
TEST_F(RibbonScreen, AToolOfAMinimisedPanelStartsAsInThePanelShownWhole) {
    for (const char* language : {"CHS", "ENG"}) {
        SCOPED_TRACE(language);
        const bool english = std::string(language) == "ENG";
        morvane_test::Sandbox sandbox(language);
        CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
        ASSERT_TRUE(StartMorvane(app, {fs::path(TEST_DATA_DIR) / "plate.3dTIRN"}));
        CMainFrame& frame = *app.GetMainFrame();
        frame.MoveWindow(0, 0, 1280, 800);
        screen_->ProcessEventsFor(1500);
        plat::ui::RibbonBar& ribbon = frame.GetRibbon();
        plat::ui::RibbonPanel* annotations = ribbon.FindPanel(english ? "Graphical Annotation" : "图解注释");
        ASSERT_NE(annotations, nullptr);
        ASSERT_TRUE(ribbon.SetActiveCategory(ribbon.GetCategory(3)));
        screen_->ProcessEventsFor(800);
        auto* bar = static_cast<wxRibbonBar*>(screen_->NativeWidget(ribbon));
        ASSERT_NE(bar, nullptr);
        wxRibbonPanel* panel = nullptr;
        for (wxWindow* child : bar->GetPage(bar->GetActivePage())->GetChildren()) {
            auto* candidate = dynamic_cast<wxRibbonPanel*>(child);
            if (candidate != nullptr && candidate->GetLabel() == wxString::FromUTF8(annotations->GetName())) panel = candidate;
        }
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->IsMinimised(), english);
        wxUIActionSimulator input;
        if (panel->IsMinimised()) {
            input.MouseMove(panel->GetScreenRect().GetPosition() + panel->GetSize() / 2);
            screen_->ProcessEventsFor(200);
            input.MouseClick();
            ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return panel->GetExpandedPanel() != nullptr; }, 3000));
            screen_->ProcessEventsFor(500);
        }
        const auto [buttons, button] = ButtonOf(panel, view_ids::ID_BUTTON_RECTANGE_TEXTBOX);
        ASSERT_NE(buttons, nullptr);
        // On its picture, where a large button starts its command.
        const wxRect place = buttons->GetItemRect(buttons->GetItemId(button));
        input.MouseMove(buttons->ClientToScreen(wxPoint(place.x + place.width / 2, place.y + place.height / 4)));
        screen_->ProcessEventsFor(300);
        input.MouseClick();
        EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return panel->GetExpandedPanel() == nullptr; }, 3000))
            << "the dropped-down window went up";
        screen_->ProcessEventsFor(500);
        const HTqBaseView* view = CTqApplication::getApp()->getActiveDocument()->getModelView()->getTqBaseView();
        ASSERT_NE(view->GetTqOperator(), nullptr) << "the tool started";
        EXPECT_STREQ(view->GetTqOperator()->GetName(), "HIOpMarkTextBox");
        app.ExitInstance();
    }
}

}  // namespace
