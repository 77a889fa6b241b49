// The settings window (command 228) on a document with a view: its tabs and
// pages, the picks that are in force at once, and Apply.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/file_object.h"
#include "frame/command_manager.h"
#include "frame/hoops_settings.h"
#include "frame/main_menu_param_dock_pane.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/color_button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dock_pane.h"
#include "platform/ui/edit.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/tab_ctrl.h"
#include "platform/ui/user_input.h"
#include "propgrid/color_btn.h"
#include "setup/dlg_system_setting.h"
#include "setup_test_support.h"
#include "view_stack_fixture.h"

namespace {

using namespace plat::ui;

// The window under test is reached through command 228 and the UI manager, as in the program. The
// desktop, the configuration and the background colours are shared by the process, so the
// constructor sets a known start and the destructor takes it down.
class SystemSetting : public view_test::ViewStack {
protected:
    SystemSetting() {
        // The desktop is cleared of earlier windows and given this driver before resources are
        // loaded and windows created.
        Desktop::Get().Reset();
        Desktop::Get().SetDriver(&driver);
        std::string error;
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        Init();
        // The tests compare Chinese captions and the work path, so both are set here, with the
        // path inside the sandbox.
        CSystemConfig::GetInstance()->SetLanguage("CHS");
        CSystemConfig::GetInstance()->SetWorkPath((sandbox_.Root() / "work").string());
        parent.Create(nullptr, 0, {0, 0, 400, 900}, WS_OVERLAPPED | WS_VISIBLE);
        pane.Create("Morvane主菜单", &parent, {0, 0, 200, 300}, true, 369, WS_CHILD | WS_VISIBLE | CBRS_LEFT);
        app_.getUIManager()->SetMenuParamDockPane(&pane);
    }
    ~SystemSetting() override {
        // The UI manager holds a plain pointer to the pane, so it is cleared before the pane
        // member is destroyed.
        app_.getUIManager()->SetMenuParamDockPane(nullptr);
        app_.getUIManager()->ClearUI();
        CHoopsSettings::WindowBackgroundTopColor = savedTop_;
        CHoopsSettings::WindowBackgroundBottomColor = savedBottom_;
        // Members are destroyed after this body, so the desktop is reset while the driver it was
        // given still exists.
        Desktop::Get().Reset();
    }

    // The UI manager keeps the window. Calling this again shows the same object until ClearUI,
    // after which a new one is made.
    CDlgSystemSetting& Open() {
        document_.getCmdManager()->SendRunCommand(228, 0, 0);
        return *app_.getUIManager()->GetSystemSettingDlg();
    }
    // The cast is unchecked: id must exist on the page, and Control must be the type the control
    // was created with.
    template <class Control>
    static Control& Item(Dialog& page, int id) {
        return *static_cast<Control*>(page.GetDlgItem(id));
    }

    HeadlessDriver driver;
    setup_test::ScratchUISetting settings;
    Window parent;
    CMainMenuParamDockPane pane;

private:
    // These initialisers run before the constructor body and before a test picks colours, so they
    // hold the values to restore.
    COLORREF savedTop_ = CHoopsSettings::WindowBackgroundTopColor;
    COLORREF savedBottom_ = CHoopsSettings::WindowBackgroundBottomColor;
};

TEST_F(SystemSetting, OneWindowWithBothPagesInsideTheTab) {
    CDlgSystemSetting& window = Open();
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(window.GetWindowText(), "系统设置");
    TabCtrl& tab = window.GetTab();
    ASSERT_EQ(tab.GetItemCount(), 2);
    EXPECT_EQ(tab.GetItemText(0), "显示设置");
    EXPECT_EQ(tab.GetItemText(1), "其他设置");
    // The pages are children of the tab and not of the window, so their rectangles are in the
    // tab's coordinates.
    EXPECT_EQ(window.GetShowPage().GetParent(), &tab);
    Rect inner = tab.GetClientRect();
    // The page is the tab's client area less 20 on each side: a client area of {0, 0, 400, 300}
    // would give {20, 20, 380, 280}.
    inner = {inner.left + 20, inner.top + 20, inner.right - 20, inner.bottom - 20};
    EXPECT_EQ(window.GetOtherPage().GetRect(), inner);
    EXPECT_TRUE(window.GetShowPage().IsWindowVisible());
    EXPECT_FALSE(window.GetOtherPage().IsWindowVisible());
    tab.UserSelect(1);
    EXPECT_FALSE(window.GetShowPage().IsWindowVisible());
    EXPECT_TRUE(window.GetOtherPage().IsWindowVisible());

    // Cancel only hides the window. The next Open must return the same address, with the window
    // visible again.
    window.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_EQ(&Open(), &window);
    EXPECT_TRUE(window.IsWindowVisible());

    // The captions are set when the window is made, so the old one is dropped before the language
    // changes. The references window and tab are not used from here on.
    app_.getUIManager()->ClearUI();
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    CDlgSystemSetting& english = Open();
    EXPECT_EQ(english.GetTab().GetItemText(0), "Display setting");
    EXPECT_EQ(english.GetTab().GetItemText(1), "Other setting");
    EXPECT_EQ(english.GetWindowText(), "System setting");
}

TEST_F(SystemSetting, LanguageAndPictureBoxesActAtOnce) {
    CDlgSystemSetting& window = Open();
    window.GetTab().UserSelect(1);
    CDlgOtherSetting& page = window.GetOtherPage();
    EXPECT_EQ(page.IsDlgButtonChecked(3009), BST_CHECKED);
    // The two boxes exclude each other, with one always checked. Clicking 3009 while it is checked
    // clears it and checks 3011, a second click goes back to CHS, and clicking 3011 then gives ENG
    // again.
    Item<Button>(page, 3009).UserClick();
    EXPECT_EQ(page.IsDlgButtonChecked(3011), BST_CHECKED);
    EXPECT_EQ(CSystemConfig::GetInstance()->GetLanguage(), "ENG");
    Item<Button>(page, 3009).UserClick();
    EXPECT_EQ(page.IsDlgButtonChecked(3011), BST_UNCHECKED);
    EXPECT_EQ(CSystemConfig::GetInstance()->GetLanguage(), "CHS");
    Item<Button>(page, 3011).UserClick();
    EXPECT_EQ(page.IsDlgButtonChecked(3009), BST_UNCHECKED);
    EXPECT_EQ(CSystemConfig::GetInstance()->GetLanguage(), "ENG");

    // Each box is paired with a pointer to the flag it controls. The boxes start checked, so one
    // click must clear the flag, with no Apply sent.
    const std::vector<std::pair<int, bool CSystemConfig::*>> flags{{3007, &CSystemConfig::m_bOutputLogo},
                                                                   {3008, &CSystemConfig::m_bOutputGraphics},
                                                                   {3010, &CSystemConfig::m_bOutputColorBar}};
    for (const auto& [box, flag] : flags) {
        EXPECT_EQ(page.IsDlgButtonChecked(box), BST_CHECKED) << box;
        Item<Button>(page, box).UserClick();
        EXPECT_FALSE(CSystemConfig::GetInstance()->*flag) << box;
    }
}

TEST_F(SystemSetting, ColourAndFontPicksReachTheSettingsAndTheView) {
    document_.AppendFileObjToList(document_.BuildFile("f"));
    CDlgShowSetting& page = Open().GetShowPage();
    // The background buttons are the twenty-colour pickers: a custom colour
    // taken through the popup's "other" entry reaches the listeners.
    const auto pick = [&](int button, COLORREF color) {
        // Both answers are queued before the click: the script drives the popup, and its "other"
        // entry opens the colour dialog that takes the queued colour.
        driver.QueueColor(color);
        driver.QueueModal([](Dialog& popup) {
            Window* other = popup.GetDlgItem(CColorBtnDlg::kOtherButton);
            ASSERT_NE(other, nullptr);
            // The mouse messages go to the popup, with the centre of the entry as the point, and
            // not to the entry itself.
            user::MouseDown(popup, other->GetRect().Center());
            user::MouseUp(popup, other->GetRect().Center());
        });
        Item<Button>(page, button).UserClick();
    };
    // A COLORREF is laid out as 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is blue. The view
    // reports the parts as floats, red in x and blue in z, which gives top.x 1 and bottom.z 1.
    pick(2029, 0x0000FF);
    EXPECT_EQ(CHoopsSettings::WindowBackgroundTopColor, 0x0000FFu);
    pick(2030, 0xFF0000);
    EXPECT_EQ(CHoopsSettings::WindowBackgroundBottomColor, 0xFF0000u);
    plat::scene::Point top, bottom;
    view_.GetWindowColor(top, bottom);
    EXPECT_EQ(top.x, 1.0f);
    EXPECT_EQ(top.z, 0.0f);
    EXPECT_EQ(bottom.x, 0.0f);
    EXPECT_EQ(bottom.z, 1.0f);

    CSystemConfig& config = *CSystemConfig::GetInstance();
    // Three different colours are used, so a button wired to the wrong setting shows up.
    Item<ColorButton>(page, 3005).UserChooseColor(0x00FF00);
    Item<ColorButton>(page, 3006).UserChooseColor(0x123456);
    Item<ColorButton>(page, 3004).UserChooseColor(0x654321);
    EXPECT_EQ(config.m_clrContourLineTextColor, 0x00FF00u);
    EXPECT_EQ(config.m_clrContourLineColor, 0x123456u);
    EXPECT_EQ(config.GetPHColor(), 0x654321u);

    auto& fonts = Item<ComboBox>(page, 1011);
    std::vector<std::string> names, listed;
    for (const auto& entry : config.GetFontMapTable()) names.push_back(entry.first);
    for (int i = 0; i < fonts.GetCount(); ++i) listed.push_back(fonts.GetLBText(i));
    // The list follows the order of the font table, which is why picking index 1 below must store
    // names[1].
    EXPECT_EQ(listed, names);
    EXPECT_EQ(fonts.GetLBText(fonts.GetCurSel()), "Times New Roman");
    fonts.UserSelect(1);
    EXPECT_EQ(config.m_strContourLineFont, names[1]);
    Item<Edit>(page, 1012).UserReplaceText("0.05");
    EXPECT_FLOAT_EQ(config.m_fContourLineFontSize, 0.05f);
}

TEST_F(SystemSetting, ApplySetsUpTheFolderAndRefreshesTheTree) {
    CDlgSystemSetting& window = Open();
    // The folder name contains a space, which this page accepts while the dialog of command 219
    // refuses it.
    const std::string folder = (sandbox_.Root() / "next case").string();
    Item<Edit>(window.GetOtherPage(), 2031).UserReplaceText(folder);
    // The folder does not exist yet, so the Yes to the creation question has to be queued before
    // Apply.
    driver.QueueMessageBoxAnswer(IDYES);
    // IDOK is Apply in this window: it acts on the settings and leaves the window open.
    window.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(CSystemConfig::GetInstance()->GetWorkPath(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(folder) / "input"));
    EXPECT_EQ(pane.GetWorkPath(), folder) << "the compute command takes the folder from the tree";
    // task.txt holds the folder twice, each time with a slash and CRLF: for /a/b it reads
    // "/a/b/\r\n/a/b/\r\n".
    EXPECT_EQ(setup_test::ReadBytes(sandbox_.Bin() / "task.txt"), folder + "/\r\n" + folder + "/\r\n");
}

TEST_F(SystemSetting, ApplyRefusesASizeThatIsNoNumberAndSetsUpNothing) {
    CDlgSystemSetting& window = Open();
    CSystemConfig& config = *CSystemConfig::GetInstance();
    const std::string folder = config.GetWorkPath();
    const float size = config.m_fContourLineFontSize;
    // A new folder is left pending, so a refused size must hold back the folder as well as the
    // size.
    Item<Edit>(window.GetOtherPage(), 2031).UserReplaceText((sandbox_.Root() / "next case").string());
    // On the other page when Apply is pressed.
    window.GetDlgItemAs<TabCtrl>(1003)->UserSelect(1);
    // The texts fail in different ways: "abc" is no number, "3s" has a trailing letter, "1e999" is
    // beyond the range of a double, and "-1" is a number but negative.
    for (const char* refused : {"abc", "3s", "1e999", "-1", ""}) {
        driver.ClearMessageBoxes();
        Item<Edit>(window.GetShowPage(), 1012).UserReplaceText(refused);
        window.SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_EQ(driver.MessageBoxes().size(), 1u) << refused;
        EXPECT_EQ(driver.MessageBoxes()[0].text, "请输入一个数字。") << refused;
        EXPECT_FLOAT_EQ(config.m_fContourLineFontSize, size) << refused;
        EXPECT_EQ(config.GetWorkPath(), folder) << refused;
        EXPECT_TRUE(window.GetShowPage().IsWindowVisible()) << refused;
    }
}

}  // namespace
