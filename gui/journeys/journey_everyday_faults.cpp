// Ordinary things a new user does that once crashed the program, lost work
// or left it looking frozen: the text of a text box typed in the property
// pane, the main window's close box with unsaved work, "计算" with a work
// folder holding another model's run, the console's playback question, the
// About box and the looks beside the ribbon's tabs.
#include <algorithm>
#include <map>

#include "journey.h"

namespace journey {

namespace {

// The ribbon's commands (gui/res/ribbons.uires): the text box of the
// object page, the property pane's switch of the home page.
constexpr int kTextBoxButton = 32773, kPropertyPaneCheck = 32840;
// Beside the ribbon's tabs (gui/res/ribbons.uires): About; the style menu
// holds the looks 215 to 219, of which Windows 7 (219) is the first start's.
constexpr int kAboutButton = 57664;
// Open, in the quick-access row at the left end of the tab row.
constexpr int kQuickOpenButton = 57601;
// The About box's dialog template and its OK (gui/res/dialogs.uires).
constexpr int kAboutTemplate = 100, kAboutOk = 1;
// The workflow pane's item "计算" by its number.
constexpr int kComputeItem = 213;
// The console's playback (common/frame/solver_console_dlg.h).
constexpr int kPlayBackButton = 1006;
// Long enough for a program that quits on a click to have gone.
constexpr std::chrono::milliseconds kQuitTime{3000};

namespace fs = std::filesystem;

// How many pixels of dark text there are inside the box (in the window's
// pixels), its frame left out.
long TextPixelsIn(const plat::img::Image& picture, const Place& box) {
    constexpr int kFrame = 4;
    long dark = 0;
    for (int y = std::max(0, box.y + kFrame); y < std::min<int>(box.y + box.height - kFrame, picture.height); ++y) {
        for (int x = std::max(0, box.x + kFrame); x < std::min<int>(box.x + box.width - kFrame, picture.width); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 4;
            dark += picture.rgba[i] < 100 && picture.rgba[i + 1] < 100 && picture.rgba[i + 2] < 100;
        }
    }
    return dark;
}

// The box of a text box's yellow fill within `area` of the picture; empty
// when none shows.
Place YellowBox(const plat::img::Image& picture, const Place& area) {
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = std::max(0, area.y); y < std::min<int>(area.y + area.height, picture.height); ++y) {
        for (int x = std::max(0, area.x); x < std::min<int>(area.x + area.width, picture.width); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 4;
            if (picture.rgba[i] > 240 && picture.rgba[i + 1] > 240 && picture.rgba[i + 2] < 30) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? Place{} : Place{left, top, right - left + 1, bottom - top + 1};
}

// How many pixels of the picture are of a strong colour (the program's
// icon), not of the grey and black of a window's face and text.
long ColouredPixels(const plat::img::Image& picture) {
    long coloured = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.Pixel(x, y);
            coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 100;
        }
    }
    return coloured;
}

// Every file under the folder with its content.
std::map<fs::path, std::string> FilesUnder(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path()] = ReadText(entry.path());
    }
    return files;
}

}  // namespace

class EverydayFaults : public Journey {
protected:
    // A text box dragged in the view and its text typed in the property
    // pane: the program lives on and the box shows the text.
    void TypeTextBox();
    // The window's close box with that box unsaved asks first; Cancel
    // keeps the program and the box.
    void CloseAndCancel();
    // The model of an input folder opened from the workflow pane.
    void OpenInput(const fs::path& input);
    // The About box opened from the ribbon, on top, closed once with
    // Escape and once with its close box.
    void OpenAndCloseAbout(const std::string& language);
    // The style menu beside the tabs marks the look `marked`; the look
    // chosen from it is marked instead and kept in the profile.
    void ChooseLook(const std::string& styleLabel, const std::string& marked, const std::string& look, int lookCommand);
    // An example's input opened and solved with the console.
    WindowId SolveInConsole(const std::string& example);

    // The text box's fill, in the main window's pixels.
    Place box_;
};

void EverydayFaults::TypeTextBox() {
    plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label("对象", "ribbon tab"));
    before = WaitForPicture(MainWindow(), before);
    // A split button: its picture starts the tool, its label drops the menu down.
    const ListedControl textBox = WaitForControl(MainWindow(), Id(kTextBoxButton, "ribbon button"));
    X().Click(textBox.CentreX(), textBox.place.y + textBox.place.height / 4);
    const Place window = X().Where(MainWindow()), view = ViewPlace(MainWindow());
    X().Drag(view.x + view.width / 4, view.y + view.height / 4, view.x + view.width / 2, view.y + view.height / 2);
    before = WaitForPicture(MainWindow(), before);
    Shot("text_box_dragged", MainWindow());

    Click(MainWindow(), Label("主页", "ribbon tab"));
    before = WaitForPicture(MainWindow(), before);
    Click(MainWindow(), Id(kPropertyPaneCheck, "ribbon check"));
    before = WaitForPicture(MainWindow(), before);
    Shot("property_pane", MainWindow());
    // The sheet was fitted anew beside the pane: the box is looked for.
    const Place fitted = ViewPlace(MainWindow());
    box_ = YellowBox(before, {fitted.x - window.x, fitted.y - window.y, fitted.width, fitted.height});
    ASSERT_GT(box_.width, 100) << "the box is drawn";
    X().Click(window.x + box_.x + box_.width / 2, window.y + box_.y + box_.height / 2);
    WaitForControl(MainWindow(), Label("文字", "property"));
    WaitForPicture(MainWindow(), before);
    Shot("text_box_chosen", MainWindow());
    Click(MainWindow(), Label("文字", "property"));
    Click(MainWindow(), Label("文字", "property"));
    X().Type("Portal A");
    Shot("text_typed", MainWindow());
    const plat::img::Image typed = X().Capture(MainWindow());
    X().Key("Return");
    WaitForPicture(MainWindow(), typed);
    Shot("text_taken", MainWindow());
    ASSERT_TRUE(IsShown(MainWindow())) << "the program lives on after Return";
    EXPECT_TRUE(WaitUntil([&] { return WaitForControl(MainWindow(), Label("文字", "property")).value == "Portal A"; }))
        << "the property pane holds the typed text";
    EXPECT_EQ(TextPixelsIn(before, box_), 0) << "a new box is empty";
    EXPECT_TRUE(WaitUntil([&] { return TextPixelsIn(X().Capture(MainWindow()), box_) > 30; })) << "the box shows its text";
}

void EverydayFaults::CloseAndCancel() {
    X().Close(MainWindow());
    const WindowId question = WaitForDialog();
    ASSERT_NE(question, 0u) << "the close box asks before unsaved work is dropped";
    Shot("close_question", question);
    // Escape is the question's Cancel.
    X().Key("Escape");
    ASSERT_TRUE(WaitForWindowToClose(question));
    EXPECT_FALSE(WaitUntil([&] { return !IsShown(MainWindow()); }, kQuitTime)) << "Cancel keeps the program";
    const plat::img::Image kept = WaitForPicture(MainWindow());
    Shot("close_cancelled", MainWindow());
    EXPECT_GT(TextPixelsIn(kept, box_), 30) << "the box and its text are still there";
    EXPECT_EQ(WaitForControl(MainWindow(), Label("文字", "property")).value, "Portal A");
}

void EverydayFaults::OpenAndCloseAbout(const std::string& language) {
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        Click(MainWindow(), Id(kAboutButton, "ribbon button"));
        const WindowId about = WaitForDialog();
        ASSERT_NE(about, 0u) << "About opens from the ribbon";
        EXPECT_EQ(TopWindow(), about);
        const std::vector<ListedWindow> shown = Controls();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [](const ListedWindow& window) { return window.dialogTemplate == kAboutTemplate; }))
            << "the About box's template";
        const plat::img::Image picture = WaitForPicture(about);
        Shot("about_" + language, about);
        EXPECT_GT(ColouredPixels(picture), 200) << "the program's icon";
        const Place window = X().Where(about);
        const ListedControl ok = WaitForControl(about, Id(kAboutOk, "button"));
        EXPECT_GE(ok.place.x + ok.place.width, window.x + window.width - 20) << "OK at the bottom right";
        EXPECT_GE(ok.place.y, window.y + window.height / 2);
        escape ? X().Key("Escape") : X().Close(about);
        ASSERT_TRUE(WaitForWindowToClose(about));
        EXPECT_TRUE(IsShown(MainWindow()));
    }
}

void EverydayFaults::ChooseLook(const std::string& styleLabel, const std::string& marked, const std::string& look,
                                int lookCommand) {
    Click(MainWindow(), Label(styleLabel, "ribbon button"));
    EXPECT_TRUE(WaitForControl(0, Label(marked, "menu item")).checked) << "the look of the start is marked";
    EXPECT_FALSE(WaitForControl(0, Label(look, "menu item")).checked);
    Shot("style_menu_" + styleLabel);
    Click(0, Label(look, "menu item"));
    const std::string stored = "ApplicationLook=" + std::to_string(lookCommand);
    EXPECT_TRUE(WaitUntil([&] { return ReadText(ProfileFile()).find(stored) != std::string::npos; })) << "the look is kept";
    Click(MainWindow(), Label(styleLabel, "ribbon button"));
    EXPECT_TRUE(WaitForControl(0, Label(look, "menu item")).checked) << "the look chosen is marked";
    EXPECT_FALSE(WaitForControl(0, Label(marked, "menu item")).checked);
    X().Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !HasControl(0, Label(look, "menu item")); })) << "Escape closes the menu";
}

void EverydayFaults::OpenInput(const fs::path& input) {
    OpenInputFolder(input);
    Shot("model", MainWindow());
}

WindowId EverydayFaults::SolveInConsole(const std::string& example) {
    const fs::path copy = Work() / example;
    fs::copy(fs::path(PROJECT_DIR) / "examples" / example, copy, fs::copy_options::recursive);
    UseWorkspace(Work() / "workspace");
    StartMorvane();
    OpenInput(copy / "input");
    if (HasFailure()) return 0;
    DoubleClick(MainWindow(), Id(kComputeItem, "tree item"));
    const WindowId console = WaitForWindow("求解器控制台");
    EXPECT_NE(console, 0u);
    if (console == 0) return 0;
    EXPECT_TRUE(WaitForTitle(console, "计算完成")) << X().Title(console);
    WaitForPicture(console);
    Shot("console_finished", console);
    return console;
}

TEST_F(EverydayFaults, everyday_faults_text_box) {
    StartMorvane();
    Shot("started");
    TypeTextBox();
}

// About and the style menu stand beside the ribbon's tabs in both
// languages (they once were not shown at all).
TEST_F(EverydayFaults, everyday_faults_about_and_style) {
    StartMorvane();
    OpenAndCloseAbout("CHS");
    if (HasFatalFailure()) return;
    Click(MainWindow(), Id(kQuickOpenButton, "ribbon button"));
    const WindowId opened = WaitForDialog();
    ASSERT_NE(opened, 0u) << "the quick-access Open opens the file chooser";
    Shot("quick_access_open", opened);
    X().Key("Escape");
    ASSERT_TRUE(WaitForWindowToClose(opened));
    ChooseLook("样式", "Windows 7", "Office 2007 (黑色样式)", 216);
    X().Close(MainWindow());
    ASSERT_TRUE(WaitForMorvaneToEnd());
    // The look chosen is the next start's.
    SetLanguage("ENG");
    StartMorvane();
    OpenAndCloseAbout("ENG");
    if (HasFatalFailure()) return;
    ChooseLook("Style", "Office 2007 (Black Style)", "Office 2007 (Aqua Style)", 218);
}

TEST_F(EverydayFaults, everyday_faults_close_with_unsaved_work) {
    // A model opened and a text box written over it, not saved.
    const fs::path example = Work() / "uniaxial";
    fs::copy(fs::path(PROJECT_DIR) / "examples" / "uniaxial_compression_2d", example, fs::copy_options::recursive);
    StartMorvane();
    OpenInput(example / "input");
    if (HasFatalFailure()) return;
    TypeTextBox();
    if (HasFatalFailure()) return;
    CloseAndCancel();
}

TEST_F(EverydayFaults, everyday_faults_compute_asks_before_replacing) {
    // The work folder, remembered from an earlier day, holds another model's run.
    const fs::path solved = SolveExample("tunnel_excavation_2d");
    UseWorkspace(solved);
    const std::map<fs::path, std::string> before = FilesUnder(solved);
    ASSERT_GT(before.size(), 20u);
    // Another model, whole and ready to solve.
    const fs::path other = Work() / "uniaxial";
    fs::copy(fs::path(PROJECT_DIR) / "examples" / "uniaxial_compression_2d", other, fs::copy_options::recursive);
    StartMorvane();
    OpenInput(other / "input");
    if (HasFatalFailure()) return;
    DoubleClick(MainWindow(), Id(kComputeItem, "tree item"));
    const WindowId question = WaitForDialog();
    ASSERT_NE(question, 0u) << "the program asks before it replaces the folder's run";
    Shot("replace_question", question);
    // No: the focus goes from the default Yes to No on its left.
    X().Key("Left");
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(question));
    EXPECT_EQ(WaitForWindow("求解器控制台", std::chrono::milliseconds(1000)), 0u) << "no solver was started";
    Shot("not_replaced", MainWindow());
    EXPECT_TRUE(FilesUnder(solved) == before) << "No writes nothing into the folder";
}

TEST_F(EverydayFaults, everyday_faults_playback_question) {
    const WindowId console = SolveInConsole("uniaxial_compression_2d");
    ASSERT_NE(console, 0u);
    Click(console, Id(kPlayBackButton, "button"));
    // The question comes over the console that asked it and takes the keys.
    WindowId question = 0;
    EXPECT_TRUE(WaitUntil([&] {
        question = X().ActiveWindow();
        return question != 0 && question != console && question != MainWindow() && IsShown(question);
    })) << "the question has the keyboard";
    EXPECT_EQ(TopWindow(), question) << "the question is the topmost window";
    WaitForPicture(question);
    Shot("playback_question", question);
    const plat::img::Image asked = X().Capture(MainWindow());
    X().Key("Return");
    EXPECT_TRUE(WaitForWindowToClose(question)) << "the question's Yes took the key";
    // The steps' model is being built: the main window shows its progress.
    WaitForPicture(MainWindow(), asked);
    Shot("playback_loading", MainWindow());
}

}  // namespace journey
