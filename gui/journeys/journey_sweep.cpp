// Every command a person can reach, once each, in an empty project and with
// a 2D and a 3D result open (a result enables what an empty project
// disables): every ribbon button on every page and every item of the
// workflow pane, found in the program's own listing of what it shows (so the
// list follows the resources and command tables). Each window a command
// opens is closed once with Escape and, opened again, once with its close
// box; on its first opening each button of it that neither ends it nor
// destroys anything is pressed, and what that opens is checked and closed
// the same way. After each action the program must be alive, answer within 2 s and
// have written no sanitizer report. The sweep prints what it visited, and
// how many of the program's dialog templates it met, of all the sweeps so
// far together, with the ones missed.
//
// The program driven is the one in MORVANE_SWEEP_BIN_DIR when it is set
// (the test run sets the sanitizer build's), else the build's own.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "dialog_templates.h"
#include "journey.h"
#include "sanitizer_report.h"
#include "window_text_checks.h"

namespace journey {

namespace {

using namespace std::chrono_literals;

// Commands the sweep leaves alone: they end the program (Exit; Close, which
// with the one document of the frame closes the frame).
const std::set<int> kEndsTheProgram = {57665, 57602};
// The application menu's recent files come and go with the profile.
constexpr int kFirstRecentFile = 57616, kLastRecentFile = 57631;

// Windows known to ignore Escape while their mending is under way; met,
// they are reported and closed with their close box.
const std::map<std::string, std::string> kKnownToIgnoreEscape = {
    {"绘制曲线", "the curve dialog has no cancel path for Escape yet"},
    {"开挖方案", "the excavation scheme's dialog has no cancel path for Escape yet"},
    {"修改材质", "Modify Material has neither OK nor a cancel path for Escape yet"},
};

bool KnownToIgnoreEscape(const std::string& title) {
    return std::any_of(kKnownToIgnoreEscape.begin(), kKnownToIgnoreEscape.end(),
                       [&](const auto& known) { return title.find(known.first) != std::string::npos; });
}

// A dialog's buttons the sweep leaves alone: they end the dialog, answer a
// question, remove what the user made or start the solver. The sweep
// presses every other button once in each window it opens.
bool EndsOrDestroys(std::string label) {
    // "取消(&C)" and "&Cancel" are listed with their mnemonic markers.
    if (const auto open = label.find("(&"); open != std::string::npos) label.erase(open);
    label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
    static const std::set<std::string> kLeftAlone = {
        "OK", "确定", "确认", "Cancel", "取消", "Close", "关闭", "Exit", "退出", "Quit", "Yes", "No", "是", "否",
        "Delete", "删除", "Remove", "移除", "Clear", "清除", "清空", "Delete All", "全部删除",
        "Compute", "Calculate", "Run", "计算", "Stop", "停止", "终止"};
    return label.empty() || kLeftAlone.count(label) != 0;
}

struct Counts {
    int commands = 0, treeItems = 0, windows = 0, closedByEscape = 0, closedByCloseBox = 0, knownEscapeIgnored = 0,
        knownQuestionBehind = 0, buttons = 0, innerWindows = 0;
    std::set<std::string> titles, garbled;
};

}  // namespace

// What is open while the sweep runs: an empty project, or the last result
// of an example the solver ran.
struct SweptProject {
    std::string example;  // empty for an empty project
    bool english = false;
};

class Sweep : public Journey {
protected:
    std::filesystem::path ProgramFolder() const override {
        const char* other = std::getenv("MORVANE_SWEEP_BIN_DIR");
        return other != nullptr && *other != '\0' ? std::filesystem::path(other) : Journey::ProgramFolder();
    }

    // Opens the project and sweeps it; prints the dialog templates met.
    void SweepProject(const SweptProject& project);
    // Every ribbon command and workflow item of the program started.
    void SweepAll();

    std::vector<ListedWindow> WindowsOf(WindowId window) {
        std::vector<ListedWindow> matching;
        for (const ListedWindow& listed : Controls()) {
            if (listed.title == X().Title(window)) matching.push_back(listed);
        }
        return matching;
    }

    // The window in which a minimised ribbon panel shows its content.
    WindowId DropDown(const std::string& panel) {
        const std::vector<ListedWindow> shown = Controls();
        const bool open = std::any_of(shown.begin(), shown.end(), [&](const ListedWindow& w) { return w.title == panel; });
        if (!open) Click(MainWindow(), Label(panel, "ribbon panel"));
        const WindowId dropped = WaitForWindow(panel);
        if (dropped != 0) WaitForPicture(dropped);
        return dropped;
    }

    // Clicks the control by `click` and closes whatever windows it opened,
    // first with Escape, then (the action again) with their close boxes.
    void Visit(const std::string& what, const std::function<void()>& click) {
        std::cout << what;
        const std::vector<std::string> opened = Act(what, click, /*escape=*/true);
        if (!opened.empty()) Act(what, click, /*escape=*/false);
        std::cout << "\n" << std::flush;
    }

    // Whether the program lives, answers and has reported nothing.
    void CheckHealth(const std::string& after) {
        ASSERT_TRUE(IsMorvaneRunning()) << "the program ended after " << after;
        const std::string report = SanitizerReport(MorvaneOutput());
        ASSERT_EQ(report, "") << "a sanitizer's report after " << after;
        const auto asked = std::chrono::steady_clock::now();
        const std::vector<ListedWindow> shown = Controls();
        ASSERT_FALSE(shown.empty()) << "the program does not answer after " << after;
        const std::set<int> templates = TemplatesShown(shown);
        met_.insert(templates.begin(), templates.end());
        EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s) << "the program answers slowly after " << after;
        for (const ListedWindow& window : shown) {
            for (const ListedControl& control : window.controls) {
                if (Garbled(control.label) && counts_.garbled.insert(control.kind + " " + std::to_string(control.number)).second) {
                    std::cout << "\n  garbled " << control.kind << " " << control.number << " after " << after;
                }
            }
        }
    }

    // In English, what a window the sweep opened shows.
    void CheckEnglish(const std::string& title, const std::vector<ListedWindow>& shown) {
        if (!english_) return;
        EXPECT_FALSE(HasChinese(title)) << "a window in Chinese: \"" << title << "\"";
        for (const ListedWindow& listed : shown) {
            if (listed.title != title) continue;
            for (const ListedControl& control : listed.controls) {
                EXPECT_FALSE(HasChinese(control.label)) << "in \"" << title << "\": " << control.kind << " " << control.number
                                                        << " \"" << control.label << "\"";
            }
        }
    }

    // Each window an action opened, while it is shown: what it is made of
    // is noted and checked (on its first opening, closed by Escape), then
    // it is closed.
    void VisitWindow(WindowId window, const std::string& title, bool escape,
                     const std::function<std::vector<WindowId>()>& opened) {
        counts_.titles.insert(title);
        ++counts_.windows;
        std::cout << (escape ? " → \"" : " / \"") << title << "\"";
        const std::vector<ListedWindow> shown = Controls();
        const std::set<int> templates = TemplatesShown(shown);
        met_.insert(templates.begin(), templates.end());
        if (escape) CheckEnglish(title, shown);
        if (escape) PressButtons(window, title);
        if (HasFatalFailure()) return;
        Close(window, title, escape, opened);
    }

    // The windows shown now that `before` did not hold; a dropped-down panel
    // is the ribbon's, not what a command or button opened.
    std::vector<WindowId> OpenedSince(const std::vector<WindowId>& before) {
        std::vector<WindowId> added;
        for (WindowId window : Windows()) {
            if (std::find(before.begin(), before.end(), window) == before.end() && !panels_.count(X().Title(window))) {
                added.push_back(window);
            }
        }
        return added;
    }

    // Presses each button of the window that neither ends it nor destroys
    // anything, once for each window title in the sweep; what a press opens
    // (a file dialog, a question, a dialog of its own) is noted, checked and
    // closed, first with Escape. A press that closed the window ends it.
    void PressButtons(WindowId window, const std::string& title) {
        std::vector<ListedControl> buttons;
        for (const ListedWindow& listed : WindowsOf(window)) {
            for (const ListedControl& control : listed.controls) {
                if (control.kind == "button" && control.enabled && !EndsOrDestroys(control.label) &&
                    pressed_.insert(title + "\n" + std::to_string(control.number) + "\n" + control.label).second) {
                    buttons.push_back(control);
                }
            }
        }
        for (const ListedControl& button : buttons) {
            if (!IsShown(window)) return;
            const ControlKey key = button.number != 0 ? Id(button.number, "button") : Label(button.label, "button");
            const std::optional<ListedControl> now = FindIn(WindowsOf(window), key);
            if (!now || !now->enabled) continue;
            const std::vector<WindowId> before = Windows();
            const auto added = [&] { return OpenedSince(before); };
            std::cout << "\n    button \"" << button.label << "\"";
            X().Click(now->CentreX(), now->CentreY());
            ++counts_.buttons;
            WaitUntil([&] { return !added().empty() || !IsShown(window); }, 600ms);
            for (int round = 0; round < 3; ++round) {
                const std::vector<WindowId> inner = added();
                if (inner.empty()) break;
                const WindowId top = inner.back();
                WaitForPicture(top);
                const std::string innerTitle = X().Title(top);
                ++counts_.innerWindows;
                counts_.titles.insert(innerTitle);
                std::cout << " → \"" << innerTitle << "\"";
                const std::vector<ListedWindow> shown = Controls();
                const std::set<int> templates = TemplatesShown(shown);
                met_.insert(templates.begin(), templates.end());
                CheckEnglish(innerTitle, shown);
                Close(top, innerTitle, /*escape=*/true, added);
                if (HasFatalFailure()) return;
            }
            CheckHealth(title + " → button \"" + button.label + "\"");
            if (HasFatalFailure()) return;
        }
    }

    bool english_ = false;
    // The labels of the minimised ribbon panels, which drop down in windows
    // of these titles.
    std::set<std::string> panels_;

    Counts counts_;
    // The buttons pressed: window title, number and label.
    std::set<std::string> pressed_;
    // The dialog templates of the windows and pages the sweep saw.
    std::set<int> met_;

private:
    std::vector<std::string> Act(const std::string& what, const std::function<void()>& click, bool escape) {
        const std::vector<WindowId> before = Windows();
        const auto opened = [&] { return OpenedSince(before); };
        click();
        std::vector<std::string> titles;
        // A window it opens comes within a second.
        WaitUntil([&] { return !opened().empty(); }, 1000ms);
        for (int round = 0; round < 5; ++round) {
            const std::vector<WindowId> added = opened();
            if (added.empty()) break;
            const WindowId top = added.back();
            WaitForPicture(top);
            const std::string title = X().Title(top);
            titles.push_back(title);
            VisitWindow(top, title, escape, opened);
            if (HasFatalFailure()) return titles;
            CheckHealth(what + " → " + title);
            if (HasFatalFailure()) return titles;
        }
        // A tool the command started ends with Escape in the main window.
        if (titles.empty() && X().ActiveWindow() == MainWindow()) X().Key("Escape");
        CheckHealth(what);
        return titles;
    }

    // Closes `window`; `opened` answers the windows the action opened.
    void Close(WindowId window, const std::string& title, bool escape,
               const std::function<std::vector<WindowId>()>& opened) {
        if (escape) {
            const bool active = WaitUntil([&] { return X().ActiveWindow() == window; }, 1000ms);
            X().Key("Escape");
            if (WaitUntil([&] { return !IsShown(window); }, 2000ms)) {
                ++counts_.closedByEscape;
                std::cout << " (Escape)";
                return;
            }
            if (KnownToIgnoreEscape(title)) {
                ++counts_.knownEscapeIgnored;
                std::cout << " (Escape ignored, known)";
            } else {
                ADD_FAILURE() << "Escape does not close \"" << title << "\""
                              << (active ? "" : ": it did not take the focus from \"" + X().Title(X().ActiveWindow()) + "\"");
            }
        }
        X().Close(window);
        if (WaitUntil([&] { return !IsShown(window); }, 2000ms)) {
            ++counts_.closedByCloseBox;
            std::cout << " (close box)";
            return;
        }
        // A question it asked that opened behind it holds it (modal windows
        // do not yet all come on top of the window that opened them, under
        // mending): the question is answered first.
        for (WindowId other : opened()) {
            if (other == window || !IsShown(other)) continue;
            ++counts_.knownQuestionBehind;
            std::cout << " (a question \"" << X().Title(other) << "\" behind it, known)";
            X().Close(other);
            WaitUntil([&] { return !IsShown(other); }, 2000ms);
        }
        if (WaitUntil([&] { return !IsShown(window); }, 1000ms)) return;
        X().Close(window);
        if (WaitUntil([&] { return !IsShown(window); }, 2000ms)) {
            ++counts_.closedByCloseBox;
            std::cout << " (close box)";
            return;
        }
        ADD_FAILURE() << "the close box does not close \"" << title << "\"";
        X().Key("alt+F4");
        ASSERT_TRUE(WaitUntil([&] { return !IsShown(window); }, 2000ms)) << "\"" << title << "\" cannot be closed";
    }
};

// One test for each project and language, so that they run side by side.
TEST_F(Sweep, sweep_empty_project) { SweepProject({"", false}); }
TEST_F(Sweep, sweep_empty_project_english) { SweepProject({"", true}); }
TEST_F(Sweep, sweep_2d_result) { SweepProject({"tunnel_excavation_2d", false}); }
TEST_F(Sweep, sweep_2d_result_english) { SweepProject({"tunnel_excavation_2d", true}); }
TEST_F(Sweep, sweep_3d_result) { SweepProject({"brick_pressure_3d", false}); }
TEST_F(Sweep, sweep_3d_result_english) { SweepProject({"brick_pressure_3d", true}); }

void Sweep::SweepProject(const SweptProject& project) {
    english_ = project.english;
    if (english_) SetLanguage("ENG");
    std::vector<std::filesystem::path> files;
    if (!project.example.empty()) {
        const std::filesystem::path result = LastResult(SolveExample(project.example) / "data");
        ASSERT_FALSE(result.empty()) << "no result of " << project.example;
        files.push_back(result);
    }
    std::cout << "the program of " << ProgramFolder() << (files.empty() ? "" : " with " + files.front().string()) << "\n";
    StartMorvane(files);
    if (HasFatalFailure()) return;
    SweepAll();

    std::string error;
    const std::map<int, std::string> all =
        DialogTemplatesIn(MorvaneProgram().parent_path().parent_path() / "res", &error);
    ASSERT_EQ(error, "");
    ASSERT_FALSE(all.empty()) << "the program's dialog templates";
    // What the sweeps that ended so far met together: once the last has
    // ended, the summary is that of all of them.
    const std::filesystem::path records = SWEEP_RECORD_DIR;
    WriteMet(records / "met" / ::testing::UnitTest::GetInstance()->current_test_info()->name(), met_);
    const std::set<int> together = ReadMet(records / "met");
    const std::string summary = "the sweeps' last runs together: " + TemplateCount(all, together) + "\n" +
                                MissedTemplates(all, together);
    std::ofstream(records / "summary.txt") << summary;
    std::cout << "this sweep: " << TemplateCount(all, met_) << "\n" << summary;
}

void Sweep::SweepAll() {
    const std::vector<ListedWindow> start = Controls();
    ASSERT_FALSE(start.empty());
    std::vector<ListedControl> tabs;
    for (const ListedControl& control : start.front().controls) {
        if (control.kind == "ribbon tab") tabs.push_back(control);
    }
    ASSERT_GT(tabs.size(), 1u) << "the ribbon's pages";

    for (const ListedControl& tab : tabs) {
        const ControlKey tabKey = Label(tab.label, "ribbon tab");
        // The page is read once the ribbon shows it, not the page before; a
        // click the program missed while busy is given again.
        bool pageShown = false;
        for (int attempt = 0; attempt < 3 && !pageShown; ++attempt) {
            Click(MainWindow(), tabKey);
            pageShown = WaitUntil([&] { return WaitForControl(MainWindow(), tabKey).checked; }, 5000ms);
        }
        ASSERT_TRUE(pageShown) << "the page \"" << tab.label << "\" is not shown";
        WaitForPicture(MainWindow());
        // The page's commands, and those of its minimised panels (the
        // panel's label: a click drops them down in a window of that title).
        std::vector<std::pair<ListedControl, std::string>> buttons;
        const auto take = [&](const std::vector<ListedControl>& controls, const std::string& panel) {
            for (const ListedControl& control : controls) {
                const bool recent = control.number >= kFirstRecentFile && control.number <= kLastRecentFile;
                if (control.kind == "ribbon button" && control.number > 0 && control.enabled && !recent &&
                    !kEndsTheProgram.count(control.number)) {
                    buttons.emplace_back(control, panel);
                }
            }
        };
        const std::vector<ListedWindow> shown = WindowsOf(MainWindow());
        ASSERT_FALSE(shown.empty());
        take(shown.front().controls, "");
        for (const ListedControl& panel : shown.front().controls) {
            if (panel.kind != "ribbon panel" || panel.value != "minimised") continue;
            const WindowId dropped = DropDown(panel.label);
            ASSERT_NE(dropped, 0u) << "the minimised panel \"" << panel.label << "\" drops its content down";
            const std::vector<ListedWindow> content = WindowsOf(dropped);
            ASSERT_FALSE(content.empty());
            take(content.front().controls, panel.label);
            panels_.insert(panel.label);
        }
        std::cout << "page \"" << tab.label << "\": " << buttons.size() << " commands\n";
        for (const auto& [button, panel] : buttons) {
            const std::string what = "  command " + std::to_string(button.number) + " \"" + button.label + "\"";
            Visit(what, [&, &button = button, &panel = panel] {
                // A command may open another page; its own is opened again.
                if (!WaitForControl(MainWindow(), tabKey).checked) Click(MainWindow(), tabKey);
                const WindowId holder = panel.empty() ? MainWindow() : DropDown(panel);
                // An earlier command may have disabled it (the first
                // page of the results disables the page before).
                const std::optional<ListedControl> shown =
                    holder != 0 ? FindIn(WindowsOf(holder), Id(button.number, "ribbon button")) : std::nullopt;
                if (!shown) {
                    std::cout << " (not shown)";
                } else if (!shown->enabled) {
                    std::cout << " (disabled now)";
                } else {
                    Click(holder, Id(button.number, "ribbon button"));
                }
            });
            ++counts_.commands;
            if (HasFatalFailure()) return;
        }
    }

    // The workflow pane: every item, its groups opened first.
    std::vector<ListedControl> items;
    for (int pass = 0; pass < 3; ++pass) {
        items.clear();
        const std::vector<ListedWindow> shown = Controls();
        ASSERT_FALSE(shown.empty());
        for (const ListedControl& control : shown.front().controls) {
            if (control.kind != "tree item") continue;
            if (control.value == "collapsed") Expand(MainWindow(), Id(control.number, "tree item"));
            items.push_back(control);
        }
    }
    std::cout << "workflow pane: " << items.size() << " items shown\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ListedControl& item = items[i];
        // A group's double click opens or closes it.
        if (!item.value.empty()) continue;
        const std::string what = "  item " + std::to_string(item.number) + " \"" + item.label + "\"";
        // The item above is selected first: a double click on the selected
        // item reaches the program as two single clicks.
        const ControlKey above = Id(items[i > 0 ? i - 1 : i + 1].number, "tree item");
        Visit(what, [&] {
            if (HasControl(MainWindow(), above)) Click(MainWindow(), above);
            DoubleClick(MainWindow(), Id(item.number, "tree item"));
        });
        ++counts_.treeItems;
        if (HasFatalFailure()) return;
    }

    for (const std::string& garbled : counts_.garbled) std::cout << "garbled text: " << garbled << "\n";
    std::cout << "visited " << counts_.commands << " commands and " << counts_.treeItems << " workflow items; "
              << counts_.windows << " windows opened (" << counts_.titles.size() << " different), "
              << counts_.closedByEscape << " closed by Escape, " << counts_.closedByCloseBox << " by their close box, "
              << counts_.knownEscapeIgnored << " known to ignore Escape, " << counts_.knownQuestionBehind
              << " questions known to open behind their window; " << counts_.buttons << " dialog buttons pressed, "
              << counts_.innerWindows << " windows they opened\n";
    for (const std::string& title : counts_.titles) std::cout << "  window \"" << title << "\"\n";
}

}  // namespace journey
