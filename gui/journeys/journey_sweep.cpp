// Every command a person can reach, once each, in an empty project and with
// a 2D and a 3D result open (a result enables what an empty project
// disables): every ribbon button on every page and every item of the
// workflow pane, found in the program's own listing of what it shows (so the
// list follows the resources and command tables). Each window a command
// opens is closed once with Escape and, opened again, once with its close
// box; on its first opening each button of it that neither ends it nor
// destroys anything is pressed, and what that opens is checked and closed
// the same way. The first time a dialog is met in a language (among the
// sweeps side by side), each of its fields gets the texts of the number rule
// and its own value back, each with Tab and with Return, and its check boxes,
// radio buttons, combos, lists and pages are changed once (sweep_fields.h
// says how a field is judged). After each action the program must be alive,
// answer within 2 s and have written no sanitizer report; a message it shows
// must be on top and in the interface language. With a result open, the
// sweep then makes what some dialogs need before they open (a bolt row, a
// plane, the step results loaded) through the program's own dialogs, and
// opens those. The sweep prints what it visited, and how many of the
// program's dialog templates it met, of all the sweeps so far together, with
// the ones missed.
//
// The program driven is the one in MORVANE_SWEEP_BIN_DIR when it is set
// (the test run sets the sanitizer build's), else the build's own.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "dialog_templates.h"
#include "journey.h"
#include "sanitizer_report.h"
#include "sweep_fields.h"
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

// The titles the toolkit's file chooser is opened with, in both languages.
const std::set<std::string> kToolkitFileDialogs = {"另存为", "Save As", "打开", "Open"};

bool KnownToIgnoreEscape(const std::string& title) {
    return std::any_of(kKnownToIgnoreEscape.begin(), kKnownToIgnoreEscape.end(),
                       [&](const auto& known) { return title.find(known.first) != std::string::npos; });
}

// Dialogs whose OK does not read their value fields (a button of their own
// does): a text left in a field on Return is neither taken nor refused, and
// shows again when the window, hidden, is shown again.
const std::map<std::string, std::string> kFieldsReadByAButton = {
    {"Boundary Setting", "OK writes the conditions added; Add reads the values"},
    {"边界条件", "OK writes the conditions added; Add reads the values"},
    {"Output variable", "OK closes; the line page's Create and Output read its points and count"},
    {"输出变量", "OK closes; the line page's Create and Output read its points and count"},
};

// Dialogs whose OK makes a new shape (or mesh) from their fields, or that
// fill their fields anew from the data set at each opening: opened again,
// they show their first values.
const std::map<std::string, std::string> kOpensAfresh = {
    {"插入球", "each opening shows the chosen variable's whole range again"},
    {"Insert Sphere", "each opening shows the chosen variable's whole range again"},
    {"绘制矩形", "OK draws the rectangle; the next starts empty"},
    {"Draw Rectangle", "OK draws the rectangle; the next starts empty"},
    {"绘制长方体", "OK draws the cuboid; the next starts empty"},
    {"Draw Cuboid", "OK draws the cuboid; the next starts empty"},
    {"绘制圆", "OK draws the circle; the next starts empty"},
    {"Draw Circle", "OK draws the circle; the next starts empty"},
    {"网格划分", "OK meshes; the next starts empty"},
    {"Meshing", "OK meshes; the next starts empty"},
};

// Dialogs whose number fields take an empty text as their default value.
const std::map<std::string, std::string> kEmptyIsTheDefault = {
    {"Insert vector", "an empty ratio is a tenth"},
    {"插入向量", "an empty ratio is a tenth"},
};

// A dialog's buttons and menu entries the sweep leaves alone: they end the
// dialog, answer a question, remove what the user made, start the solver or
// start another program (the desktop's file manager). The sweep presses
// every other button once in each window it opens.
bool EndsOrDestroys(std::string label) {
    // "取消(&C)" and "&Cancel" are listed with their mnemonic markers.
    if (const auto open = label.find("(&"); open != std::string::npos) label.erase(open);
    label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
    static const std::set<std::string> kEnding = {
        "OK", "确定", "确认", "Cancel", "取消", "Close", "关闭", "Exit", "退出", "Quit", "Yes", "No", "是", "否",
        "Compute", "Calculate", "Run", "计算", "Stop", "停止", "终止", "打开所在文件夹", "Open Containing Folder"};
    // "删除属性", "Delete Material", "全部删除": whatever removes.
    static const std::vector<std::string> kRemoving = {"Delete", "删除", "Remove", "移除", "Clear", "清除", "清空"};
    return label.empty() || kEnding.count(label) != 0 ||
           std::any_of(kRemoving.begin(), kRemoving.end(),
                       [&](const std::string& word) { return label.find(word) != std::string::npos; });
}

// The workflow pane's menu entry that opens the work folder in the
// desktop's file manager, another program (its menus are numbered by place).
const std::set<std::string> kOpensTheWorkFolder = {"打开", "Open"};

struct Counts {
    int commands = 0, treeItems = 0, windows = 0, closedByEscape = 0, closedByCloseBox = 0, knownEscapeIgnored = 0,
        knownQuestionBehind = 0, buttons = 0, innerWindows = 0, dialogsSwept = 0, fields = 0, entries = 0,
        refusals = 0, takenOnReturn = 0, reopened = 0, toggles = 0, pages = 0, menus = 0;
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
    // The workflow item `i` of those shown: double-clicked, then each entry
    // of its menu taken once among the sweeps of the language.
    void VisitWorkflowItem(const std::vector<ListedControl>& items, std::size_t i);

    // The roads to the dialogs that open only on something made first, in
    // a project holding the result of `example` (a copy solved in
    // `workspace`): a bolt row read from the example's own bolt file, with
    // its properties; a plane across the model typed into the structural
    // element dialog, with the elements it crosses and their material; the
    // step results loaded in the element display (the work folder set to
    // the example first), with their video's settings. Each dialog is
    // swept as the sweep sweeps the others; a road that does not come
    // through says where it stopped.
    void TakeRoads(const std::filesystem::path& workspace);
    void ReadBoltRow(const std::filesystem::path& boltFile);
    void MakePlane(const std::filesystem::path& nodesFile);
    void LoadStepsForVideo(const std::filesystem::path& workspace);
    // Sends the ribbon command `number` as the sweep met it (its page shown,
    // its minimised panel dropped down); false when it is not there now.
    bool SendCommand(int number);
    // The shown window made from dialog template `number`, once it is
    // there (the template is met); 0 when none came.
    WindowId WaitForTemplate(int number, std::chrono::milliseconds timeout = 5000ms);
    // The rows of the window's lists.
    std::size_t ListRows(WindowId window) { return ControlsOf(window, "list row").size(); }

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
                     const std::function<std::vector<WindowId>()>& opened, const std::function<void()>& reopen) {
        counts_.titles.insert(title);
        ++counts_.windows;
        std::cout << (escape ? " → \"" : " / \"") << title << "\"";
        const std::vector<ListedWindow> shown = Controls();
        const std::set<int> templates = TemplatesShown(shown);
        met_.insert(templates.begin(), templates.end());
        if (escape) CheckEnglish(title, shown);
        if (escape && IsDialog(window) && FirstToSweep(title)) {
            window = SweepPages(window, title, reopen);
            if (HasFatalFailure() || window == 0) return;
        }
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
                // A button that shows no label (a colour's) is pressed
                // unless it is the dialog's OK or Cancel.
                const bool leftAlone = control.label.empty() ? control.number <= 2 : EndsOrDestroys(control.label);
                if (control.kind == "button" && control.enabled && !leftAlone &&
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

    // A window made from one of the program's dialog templates (not a file
    // dialog or a message box of the toolkit).
    bool IsDialog(WindowId window) {
        const std::vector<ListedWindow> listed = WindowsOf(window);
        return !listed.empty() && listed.front().dialogTemplate != 0;
    }

    // The enabled controls of `kind` the window shows, in their order.
    std::vector<ListedControl> ControlsOf(WindowId window, const std::string& kind) {
        std::vector<ListedControl> found;
        for (const ListedWindow& listed : WindowsOf(window)) {
            for (const ListedControl& control : listed.controls) {
                if (control.kind == kind && control.enabled && control.place.width > 0) found.push_back(control);
            }
        }
        return found;
    }

    // Opens the dialog again by the action that opened it; 0 when it did not come.
    WindowId Reopen(const std::string& title, const std::function<void()>& reopen) {
        const std::vector<WindowId> before = Windows();
        reopen();
        WindowId found = 0;
        WaitUntil(
            [&] {
                for (WindowId window : OpenedSince(before)) {
                    if (X().Title(window) == title) found = window;
                }
                return found != 0;
            },
            8000ms);
        if (found == 0) {
            ADD_FAILURE() << "\"" << title << "\" does not open again";
            return 0;
        }
        ++counts_.reopened;
        // Placed: the window manager has put it where it stays.
        Place last;
        WaitUntil(
            [&] {
                const Place now = X().Where(found);
                const bool still = now.x == last.x && now.y == last.y && now.width == last.width && now.height == last.height;
                last = now;
                return still && !ControlsOf(found, "edit").empty();
            },
            2000ms);
        return found;
    }

    // Checks and closes each window in `added` (a message, a question, what
    // a dialog's end opened): the topmost window, in the interface language.
    // Whether one of them was a message.
    bool AnswerOpened(const std::vector<WindowId>& added, const std::function<std::vector<WindowId>()>& opened,
                      const std::string& after) {
        bool message = false;
        for (auto window = added.rbegin(); window != added.rend(); ++window) {
            if (!IsShown(*window)) continue;
            const std::string title = X().Title(*window);
            const std::vector<ListedWindow> shown = Controls();
            Note(shown);
            for (const ListedWindow& listed : shown) {
                for (const ListedControl& control : listed.controls) {
                    if (listed.title != title || control.kind != "message") continue;
                    message = true;
                    std::cout << " [\"" << control.label << "\"]";
                    EXPECT_TRUE(english_ || HasChinese(control.label))
                        << "a message in English in the Chinese interface after " << after << ": " << control.label;
                }
            }
            CheckEnglish(title, shown);
            const std::vector<WindowId> all = Windows();
            EXPECT_TRUE(!all.empty() && all.back() == *window) << "\"" << title << "\" is not on top, after " << after;
            Close(*window, title, /*escape=*/true, opened);
            if (HasFatalFailure()) return message;
        }
        return message;
    }

    // The process lives and has reported nothing (the listing read next
    // shows that it answers).
    void CheckAlive(const std::string& after) {
        ASSERT_TRUE(IsMorvaneRunning()) << "the program ended after " << after;
        ASSERT_EQ(SanitizerReport(MorvaneOutput()), "") << "a sanitizer's report after " << after;
    }

    // Types `text` over the field's own and presses `key`.
    void Enter(const ListedControl& field, const std::string& text, const std::string& key) {
        X().Click(field.CentreX(), field.CentreY());
        X().Key("ctrl+a");
        if (text.empty()) {
            X().Key("BackSpace");
        } else {
            X().Type(text);
        }
        X().Key(key);
    }

    // The field `index` of the window's fields as shown now.
    std::optional<ListedControl> Field(WindowId window, std::size_t index) {
        const std::vector<ListedControl> fields = ControlsOf(window, "edit");
        return index < fields.size() ? std::optional<ListedControl>(fields[index]) : std::nullopt;
    }

    // Whether this sweep sweeps the fields of `title`: once for each title
    // in each language, among the sweeps side by side.
    bool FirstToSweep(const std::string& title) {
        if (!fieldsSwept_.insert(title).second) return false;
        if (Claim(title)) return true;
        std::cout << "\n    fields swept by another sweep";
        return false;
    }

    // Whether this sweep is the first of those side by side in its language
    // to claim `what`.
    bool Claim(const std::string& what) {
        return ClaimDialog(std::filesystem::path(SWEEP_RECORD_DIR) / "fields" / (english_ ? "ENG" : "CHS"), what);
    }

    // The templates of the windows and pages shown now.
    void Note(const std::vector<ListedWindow>& shown) {
        const std::set<int> templates = TemplatesShown(shown);
        met_.insert(templates.begin(), templates.end());
    }

    // A point inside the control that stays inside its holder: a tree item
    // with a long label reaches past the pane that shows it.
    static std::pair<int, int> Inside(const ListedControl& control) {
        return {control.place.x + std::min(control.place.width / 2, 16), control.CentreY()};
    }

    // Shows the dialog's page `number` (its tab); the dialog, or 0.
    WindowId ShowPage(WindowId window, int number) {
        if (window == 0) return 0;
        const std::optional<ListedControl> tab = FindIn(WindowsOf(window), Id(number, "tab"));
        if (!tab) return window;
        X().Click(tab->CentreX(), tab->CentreY());
        WaitUntil([&] {
            const std::optional<ListedControl> now = FindIn(WindowsOf(window), Id(number, "tab"));
            return now && now->checked;
        }, 2000ms);
        ++counts_.pages;
        Note(Controls());
        return window;
    }

    // The fields and choices of each page of the dialog (of the dialog
    // itself when it has no pages), then its trees, lists and menu strip.
    // The dialog as it is shown at the end; 0 when it is gone.
    WindowId SweepPages(WindowId window, const std::string& title, const std::function<void()>& reopen) {
        ++counts_.dialogsSwept;
        const std::vector<ListedControl> pages = ControlsOf(window, "tab");
        if (pages.empty()) {
            window = SweepFields(window, title, "", [&] { return Reopen(title, reopen); });
        }
        for (const ListedControl& page : pages) {
            window = ShowPage(window, page.number);
            if (window == 0) return 0;
            std::cout << "\n    page \"" << page.label << "\"";
            window = SweepFields(window, title, " page \"" + page.label + "\"",
                                 [&] { return ShowPage(Reopen(title, reopen), page.number); });
            if (HasFatalFailure() || window == 0) return 0;
            // The buttons of the page: those of the others are not shown.
            PressButtons(window, title);
            if (HasFatalFailure() || !IsShown(window)) return 0;
        }
        if (window != 0) OpenItems(window, title);
        if (window != 0) OpenMenuStrip(window, title);
        return window != 0 && IsShown(window) ? window : 0;
    }

    // The values the window's fields show now.
    std::vector<std::string> FieldValues(WindowId window) {
        std::vector<std::string> values;
        for (const ListedControl& field : ControlsOf(window, "edit")) values.push_back(field.value);
        return values;
    }

    // Every field of the dialog (of its page shown) gets each entry of the
    // rule, followed by Tab and then by Return, and its own value back; a
    // dialog that Return ended is opened again (`reopen`, which answers it or
    // 0) and must show what its OK took. A field that held a number must
    // refuse what is no number, and the dialog cancelled at the end shows
    // again what its fields showed when it last opened. Then each check box,
    // radio button, combo and list is changed once. The dialog as it is shown
    // at the end; 0 when it is gone.
    WindowId SweepFields(WindowId window, const std::string& title, const std::string& page,
                         const std::function<WindowId()>& reopen) {
        // What the fields showed when the dialog last opened, and what each
        // took on Return without a word since.
        std::vector<std::string> opened = FieldValues(window);
        std::vector<std::vector<std::string>> live(opened.size());
        const std::size_t count = opened.size();
        // A field is found again by its number when that is its own on the
        // page: a dialog opened again may show another of its pages first.
        std::vector<int> numbers;
        for (const ListedControl& field : ControlsOf(window, "edit")) numbers.push_back(field.number);
        const auto fieldAt = [&](WindowId in, std::size_t index) -> std::optional<ListedControl> {
            const int number = index < numbers.size() ? numbers[index] : 0;
            if (number == 0 || std::count(numbers.begin(), numbers.end(), number) != 1) return Field(in, index);
            for (const ListedControl& field : ControlsOf(in, "edit")) {
                if (field.number == number) return field;
            }
            return std::nullopt;
        };
        // What they showed at the first opening: a field that held a number
        // then is a number field.
        const std::vector<std::string> original = opened;
        // A value shown again that is not the one expected fails.
        const auto judge = [&](const std::string& wrong, const std::string& after) {
            if (!wrong.empty()) ADD_FAILURE() << after << ": " << wrong;
        };

        // Opened again after an OK: what the fields show is what it took.
        const auto again = [&]() -> WindowId {
            const WindowId shown = reopen();
            if (shown != 0) {
                for (std::size_t index = 0; index < count; ++index) {
                    const std::optional<ListedControl> field = fieldAt(shown, index);
                    opened[index] = field ? field->value : std::string();
                }
                live.assign(count, {});
            }
            return shown;
        };
        // An empty field is given a number, so that each field is tried
        // with the others valid (points apart, sizes above zero).
        const auto fill = [&] {
            const std::vector<ListedControl> fields = ControlsOf(window, "edit");
            for (std::size_t index = 0; index < fields.size(); ++index) {
                if (fields[index].value.empty()) Enter(fields[index], std::to_string(index + 1), "Tab");
            }
        };
        fill();
        std::cout << "\n    " << count << " fields";
        const bool readByAButton = kFieldsReadByAButton.count(title) != 0;
        bool typed = false;
        for (std::size_t index = 0; index < count && window != 0; ++index) {
            std::optional<ListedControl> field = fieldAt(window, index);
            if (!field) break;
            ++counts_.fields;
            const std::string previous = field->value, where = "\"" + title + "\"" + page + " field " +
                                                                    std::to_string(index) + " (" +
                                                                    std::to_string(field->number) + ")";
            std::cout << "\n    field " << field->number << " \"" << previous << "\":";
            bool typable = true;
            for (const std::string& entry : FieldEntries()) {
                const std::vector<WindowId> before = Windows();
                const auto added = [&] { return OpenedSince(before); };
                Enter(*field, entry, "Tab");
                ++counts_.entries;
                const std::string after = where + " \"" + entry + "\" and Tab";
                // The listing comes after the keys: a message they brought is shown by then.
                const std::optional<ListedControl> now = fieldAt(window, index);
                const bool message = AnswerOpened(added(), added, after);
                CheckAlive(after);
                if (HasFatalFailure()) return 0;
                if (!now) return window;
                // A message shown meanwhile may have taken the keys typed.
                if (!message) {
                    EXPECT_EQ(ShownAfterTab(previous, entry, now->value), "") << after;
                }
                // A field that takes no typing (read only) is left.
                if (entry == FieldEntries().front() && now->value == previous && !message) typable = false;
                if (!typable) break;
            }
            Enter(*field, previous, "Tab");
            if (!typable) {
                std::cout << " read only";
                continue;
            }
            typed = true;
            for (const std::string& entry : FieldEntries()) {
                const std::vector<WindowId> before = Windows();
                const auto added = [&] { return OpenedSince(before); };
                Enter(*field, entry, "Return");
                ++counts_.entries;
                const std::string after = where + " \"" + entry + "\" and Return";
                const auto answered = [&] { return !added().empty() || !IsShown(window); };
                // A listing is answered once the program has done with the
                // key (an OK that writes files may take longer than the wait).
                if (!WaitUntil(answered, 600ms)) {
                    Controls();
                    WaitUntil(answered, 200ms);
                }
                const bool ended = !IsShown(window);
                // An OK that writes files says so when it is done, which under
                // the sanitizers comes well after its window went.
                if (ended && added().empty()) WaitUntil([&] { return !added().empty(); }, 1500ms);
                const bool message = AnswerOpened(added(), added, after);
                CheckAlive(after);
                if (HasFatalFailure()) return 0;
                if (!ended) {
                    if (message) {
                        ++counts_.refusals;
                        std::cout << " refused \"" << entry << "\"";
                    } else {
                        std::cout << " kept \"" << entry << "\" open";
                        // Taken, or left for later: a dialog that applies at
                        // once shows it again also after Cancel.
                        live[index].push_back(entry);
                        if (entry.empty() && kEmptyIsTheDefault.count(title) != 0) {
                            std::cout << " (known: " << kEmptyIsTheDefault.at(title) << ")";
                        } else if (MustRefuse(original[index], entry)) {
                            ADD_FAILURE() << after << ": no word, though the field held the number \"" << previous << "\"";
                        }
                    }
                    // The next entry is typed over this one.
                    continue;
                }
                ++counts_.takenOnReturn;
                std::cout << " took \"" << entry << "\"";
                const std::string held = TakenOnOk(original[index], opened[index], entry);
                window = again();
                if (window == 0) return 0;
                field = fieldAt(window, index);
                if (!field) return window;
                // Ended on a text that is no number, the dialog took nothing
                // (the field shows what it held); ended on any other, it
                // shows what it took.
                const std::string wrong = ShownAfterReopen(held, {}, field->value);
                if (!wrong.empty()) {
                    if (readByAButton) {
                        std::cout << " (left in the field, known: " << kFieldsReadByAButton.at(title) << ")";
                    } else if (entry.empty() && kEmptyIsTheDefault.count(title) != 0) {
                        std::cout << " (known: " << kEmptyIsTheDefault.at(title) << ")";
                    } else if (kOpensAfresh.count(title) != 0 && ShownAfterReopen(original[index], {}, field->value).empty()) {
                        std::cout << " (opened afresh, known: " << kOpensAfresh.at(title) << ")";
                    } else {
                        judge(wrong, after + ", opened again");
                    }
                }
                fill();
                Enter(*field, previous, "Tab");
                field = fieldAt(window, index);
                if (!field) return window;
                // A field that takes any text is a text field: it takes the
                // rest as well.
                if (!message && !IsNumberText(previous)) break;
            }
            Enter(*field, previous, "Tab");
        }
        if (window != 0 && typed && !readByAButton) {
            // Cancelled, the dialog shows again what its fields showed when
            // it opened, or what they were left with: what was refused is
            // gone.
            // A dialog that Escape hides (one that stays beside the view)
            // shows again what was left in its fields, never what it refused.
            const std::vector<std::string> left = FieldValues(window);
            X().Key("Escape");
            WaitUntil([&] { return !IsShown(window); }, 2000ms);
            if (IsShown(window)) X().Close(window);
            if (!WaitUntil([&] { return !IsShown(window); }, 2000ms)) return window;
            const std::vector<std::string> kept = opened;
            std::vector<std::vector<std::string>> taken = live;
            window = again();
            for (std::size_t index = 0; index < count && window != 0; ++index) {
                const std::optional<ListedControl> field = fieldAt(window, index);
                if (!field) continue;
                // An empty text applied at once is the field's default.
                const bool emptyTaken = std::count(taken[index].begin(), taken[index].end(), "") != 0;
                if (emptyTaken && kEmptyIsTheDefault.count(title) != 0) continue;
                if (index < left.size()) taken[index].push_back(left[index]);
                judge(ShownAfterReopen(kept[index], taken[index], field->value),
                      "\"" + title + "\"" + page + " field " + std::to_string(index) + " (" +
                          std::to_string(field->number) + ") after Cancel");
            }
            if (window != 0) fill();
        }
        if (window != 0) ChangeChoices(window, title);
        return window != 0 && IsShown(window) ? window : 0;
    }

    // Each check box, radio button, combo and list of the dialog changed
    // once (its pages are shown by the sweep of its fields).
    void ChangeChoices(WindowId window, const std::string& title) {
        std::vector<std::pair<std::string, ListedControl>> choices;
        for (const std::string kind : {"check", "radio", "combo", "list"}) {
            for (const ListedControl& control : ControlsOf(window, kind)) choices.emplace_back(kind, control);
        }
        for (const auto& [kind, control] : choices) {
            if (!IsShown(window)) return;
            const std::vector<WindowId> before = Windows();
            const auto added = [&] { return OpenedSince(before); };
            const std::string after = "\"" + title + "\" " + kind + " " + std::to_string(control.number) + " \"" +
                                      control.label + "\" changed";
            X().Click(control.CentreX(), control.CentreY());
            if (kind == "combo") {
                // Its list drops down: the next item is taken.
                X().Key("Down");
                X().Key("Return");
            }
            ++counts_.toggles;
            WaitUntil([&] { return !added().empty(); }, 100ms);
            AnswerOpened(added(), added, after);
            CheckAlive(after);
            if (HasFatalFailure()) return;
        }
        CheckHealth("\"" + title + "\" changed");
        std::cout << "\n    " << choices.size() << " choices";
    }

    // What the items of the dialog's trees and lists open: each leaf of a
    // tree (one of each label) double-clicked, and the menu of the first item
    // of each tree and list opened, each of its entries that destroys nothing
    // taken. What opens is checked and closed.
    void OpenItems(WindowId window, const std::string& title) {
        // The branches opened first, a few rounds deep.
        for (int round = 0; round < 3; ++round) {
            bool expanded = false;
            for (const ListedControl& item : ControlsOf(window, "tree item")) {
                if (item.value != "collapsed" || !IsShown(window)) continue;
                const auto [x, y] = Inside(item);
                X().Click(x, y);
                X().Key("Right");
                expanded = true;
            }
            if (!expanded) break;
            WaitForPicture(window);
        }
        std::set<std::string> labels;
        for (const ListedControl& item : ControlsOf(window, "tree item")) {
            if (!item.value.empty() || !labels.insert(item.label).second || !IsShown(window)) continue;
            const std::string after = "\"" + title + "\" item \"" + item.label + "\" double-clicked";
            std::cout << "\n    item \"" << item.label << "\"";
            const auto [x, y] = Inside(item);
            Answer(after, [&, x = x, y = y] { X().DoubleClick(x, y); });
            if (HasFatalFailure()) return;
        }
        // The first item of each tree and list: trees and lists stand apart.
        std::vector<ListedControl> firsts;
        for (const std::string kind : {"tree item", "list row"}) {
            for (const ListedControl& item : ControlsOf(window, kind)) {
                const bool apart = std::none_of(firsts.begin(), firsts.end(), [&](const ListedControl& first) {
                    return first.kind == kind && std::abs(first.place.x - item.place.x) < 40;
                });
                if (apart) firsts.push_back(item);
            }
        }
        for (const ListedControl& item : firsts) {
            // A row is clicked at its middle: the first column of some lists
            // switches the row's shape on and off.
            const auto [x, y] = item.kind == "list row" ? std::pair<int, int>{item.CentreX(), item.CentreY()} : Inside(item);
            // A row's double click opens what it holds (a tree's leaves are
            // done).
            if (item.kind == "list row") {
                std::cout << "\n    row \"" << item.label << "\"";
                Answer("\"" + title + "\" row \"" + item.label + "\" double-clicked", [&, x = x, y = y] { X().DoubleClick(x, y); });
                if (HasFatalFailure() || !IsShown(window)) return;
            }
            OpenMenu("\"" + title + "\" " + item.kind + " \"" + item.label + "\"", [&, x = x, y = y] {
                X().Click(x, y);
                X().Click(x, y, 3);
            });
            if (HasFatalFailure() || !IsShown(window)) return;
        }
    }

    // The dialog's menu strip: each entry's menu, and each of its items
    // that destroys nothing taken; what they open is checked and closed.
    void OpenMenuStrip(WindowId window, const std::string& title) {
        for (const ListedControl& entry : ControlsOf(window, "menu")) {
            if (!IsShown(window)) return;
            const std::string what = "\"" + title + "\" menu \"" + entry.label + "\"";
            const auto drop = [&] { X().Click(entry.CentreX(), entry.CentreY()); };
            if (!OpenMenu(what, drop)) {
                // A plain entry sends its command: what it opened is closed.
                Answer(what, [] {});
            }
            if (HasFatalFailure()) return;
        }
    }

    // Does `act` and answers what it opened (checked, then closed with
    // Escape); a window it opens comes within a second.
    void Answer(const std::string& after, const std::function<void()>& act) {
        const std::vector<WindowId> before = Windows();
        const auto added = [&] { return OpenedSince(before); };
        act();
        WaitUntil([&] { return !added().empty(); }, 1000ms);
        for (int round = 0; round < 3 && !added().empty(); ++round) {
            const WindowId top = added().back();
            WaitForPicture(top);
            const std::string title = X().Title(top);
            ++counts_.innerWindows;
            counts_.titles.insert(title);
            std::cout << " → \"" << title << "\"";
            AnswerOpened({top}, added, after);
            if (HasFatalFailure()) return;
        }
        CheckHealth(after);
    }

    // The items of the popup menu that `drop` opens: each that neither ends
    // anything nor destroys, taken once (the menu dropped again for each);
    // false when no menu came.
    bool OpenMenu(const std::string& what, const std::function<void()>& drop) {
        const std::vector<WindowId> before = Windows();
        drop();
        std::vector<ListedControl> items;
        const auto shown = [&] {
            items.clear();
            for (const ListedWindow& window : Controls()) {
                for (const ListedControl& control : window.controls) {
                    if (control.kind == "menu item") items.push_back(control);
                }
            }
            return !items.empty();
        };
        if (!WaitUntil(shown, 1000ms)) return false;
        ++counts_.menus;
        std::cout << "\n    menu of " << what << ":";
        const std::vector<ListedControl> entries = items;
        X().Key("Escape");
        WaitUntil([&] { return !shown(); }, 1000ms);
        for (const ListedControl& item : entries) {
            std::cout << " \"" << item.label << "\"";
            if (!item.enabled || EndsOrDestroys(item.label)) continue;
            Answer(what + " → \"" + item.label + "\"", [&] {
                drop();
                std::optional<ListedControl> now;
                WaitUntil([&] {
                    now = FindIn(Controls(), Label(item.label, "menu item"));
                    return now.has_value();
                }, 1000ms);
                if (now) X().Click(now->CentreX(), now->CentreY());
            });
            if (HasFatalFailure()) return true;
            // A menu left open is closed.
            if (shown()) X().Key("Escape");
        }
        return true;
    }

    bool english_ = false;
    // Where the sweep met each ribbon command: its page's label and its
    // minimised panel's (empty when on the page itself).
    std::map<int, std::pair<std::string, std::string>> commandPlaces_;
    // The labels of the minimised ribbon panels, which drop down in windows
    // of these titles.
    std::set<std::string> panels_;

    Counts counts_;
    // The buttons pressed: window title, number and label.
    std::set<std::string> pressed_;
    // The titles of the dialogs whose fields were swept.
    std::set<std::string> fieldsSwept_;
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
            VisitWindow(top, title, escape, opened, click);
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
            // The sanitizer build on a busy machine takes seconds to make a
            // file dialog active and to take it down.
            const bool active = WaitUntil([&] { return X().ActiveWindow() == window; }, 3000ms);
            X().Key("Escape");
            bool closed = WaitUntil([&] { return !IsShown(window); }, 5000ms);
            // The toolkit's file chooser, still filling its folder, may take
            // a first Escape for its own (its search or location entry) on a
            // busy machine; a second one closes it, as it would for a person.
            if (!closed && kToolkitFileDialogs.count(title) != 0) {
                X().Key("Escape");
                closed = WaitUntil([&] { return !IsShown(window); }, 5000ms);
                if (closed) std::cout << " (a second Escape)";
            }
            if (closed) {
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
    if (HasFatalFailure()) return;
    if (!project.example.empty()) TakeRoads(Work() / project.example);
    if (HasFatalFailure()) return;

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
    const std::string summary = "the sweeps' last runs together: " + TemplateCount(all, together, TemplatesWithoutRoad()) + "\n" +
                                MissedTemplates(all, together, TemplatesWithoutRoad());
    std::ofstream(records / "summary.txt") << summary;
    std::cout << "this sweep: " << TemplateCount(all, met_, TemplatesWithoutRoad()) << "\n" << summary;
}

void Sweep::VisitWorkflowItem(const std::vector<ListedControl>& items, std::size_t i) {
    const ListedControl& item = items[i];
    const std::string what = "  item " + std::to_string(item.number) + " \"" + item.label + "\"";
    // The item above is selected first: a double click on the selected
    // item reaches the program as two single clicks.
    const ControlKey above = Id(items[i > 0 ? i - 1 : i + 1].number, "tree item");
    const ControlKey key = Id(item.number, "tree item");
    // A long label (the work folder's) reaches past the pane: the item
    // is clicked near its start.
    const auto click = [&](const ControlKey& on, int button, bool twice) {
        const auto [x, y] = Inside(WaitForControl(MainWindow(), on));
        twice ? X().DoubleClick(x, y) : X().Click(x, y, button);
    };
    Visit(what, [&] {
        if (HasControl(MainWindow(), above)) click(above, 1, false);
        click(key, 1, true);
    });
    ++counts_.treeItems;
    if (HasFatalFailure()) return;
    // Its menu (a right click on it, chosen): each entry once among the
    // sweeps of the language.
    const auto drop = [&] {
        click(key, 1, false);
        click(key, 3, false);
    };
    drop();
    std::vector<ListedControl> entries;
    WaitUntil([&] {
        entries.clear();
        for (const ListedWindow& window : Controls()) {
            for (const ListedControl& control : window.controls) {
                if (control.kind == "menu item" && control.number > 0) entries.push_back(control);
            }
        }
        return !entries.empty();
    }, 1000ms);
    if (entries.empty()) return;
    ++counts_.menus;
    X().Key("Escape");
    WaitUntil([&] { return !FindIn(Controls(), Kind("menu item")); }, 1000ms);
    for (const ListedControl& entry : entries) {
        if (!entry.enabled || EndsOrDestroys(entry.label) || kOpensTheWorkFolder.count(entry.label) != 0 ||
            !Claim("workflow item " + std::to_string(item.number) + " menu " + std::to_string(entry.number))) {
            continue;
        }
        Visit(what + " menu \"" + entry.label + "\"", [&] {
            drop();
            if (WaitUntil([&] { return FindIn(Controls(), Id(entry.number, "menu item")).has_value(); }, 1000ms)) {
                Click(0, Id(entry.number, "menu item"));
            }
        });
        if (HasFatalFailure()) return;
    }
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
        // A command is sent once: the quick-access bar and the buttons beside
        // the tabs stand on every page, and a page may hold a command twice.
        std::vector<std::pair<ListedControl, std::string>> buttons;
        std::set<int> onThisPage;
        const auto take = [&](const std::vector<ListedControl>& controls, const std::string& panel) {
            for (const ListedControl& control : controls) {
                const bool recent = control.number >= kFirstRecentFile && control.number <= kLastRecentFile;
                if (control.kind == "ribbon button" && control.number > 0 && control.enabled && !recent &&
                    !kEndsTheProgram.count(control.number) && !commandPlaces_.count(control.number) &&
                    onThisPage.insert(control.number).second) {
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
            commandPlaces_[button.number] = {tab.label, panel};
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

    // The workflow pane: every item, its groups opened first. An item is
    // clicked only where the pane shows it whole; the pane's wheel turns it
    // down to the items below.
    std::set<int> visited;
    for (int round = 0; round < 6; ++round) {
        std::vector<ListedControl> items;
        Place tree;
        for (int pass = 0; pass < 3; ++pass) {
            items.clear();
            const std::vector<ListedWindow> shown = Controls();
            ASSERT_FALSE(shown.empty());
            for (const ListedControl& control : shown.front().controls) {
                if (control.kind != "tree item") continue;
                if (control.value == "collapsed") Expand(MainWindow(), Id(control.number, "tree item"));
                items.push_back(control);
            }
            // The tree that holds the items.
            for (const ListedControl& control : shown.front().controls) {
                if (control.kind == "tree" && !items.empty() && control.place.x <= items.front().place.x &&
                    control.place.y <= items.front().place.y && control.place.y + control.place.height > items.front().place.y) {
                    tree = control.place;
                }
            }
        }
        const auto whole = [&](const ListedControl& item) {
            return tree.height == 0 ||
                   (item.place.y >= tree.y && item.place.y + item.place.height <= tree.y + tree.height);
        };
        std::cout << "workflow pane: " << items.size() << " items shown\n";
        bool fresh = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A group's double click opens or closes it.
            if (!items[i].value.empty() || !whole(items[i]) || !visited.insert(items[i].number).second) continue;
            fresh = true;
            VisitWorkflowItem(items, i);
            if (HasFatalFailure()) return;
        }
        if ((round > 0 && !fresh) || tree.height == 0 || (!items.empty() && whole(items.back()))) break;
        X().Wheel(tree.x + tree.width / 2, tree.y + tree.height / 2, -3);
        WaitForPicture(MainWindow());
    }

    for (const std::string& garbled : counts_.garbled) std::cout << "garbled text: " << garbled << "\n";
    std::cout << "visited " << counts_.commands << " commands and " << counts_.treeItems << " workflow items; "
              << counts_.windows << " windows opened (" << counts_.titles.size() << " different), "
              << counts_.closedByEscape << " closed by Escape, " << counts_.closedByCloseBox << " by their close box, "
              << counts_.knownEscapeIgnored << " known to ignore Escape, " << counts_.knownQuestionBehind
              << " questions known to open behind their window; " << counts_.buttons << " dialog buttons pressed, "
              << counts_.innerWindows << " windows they opened; " << counts_.dialogsSwept << " dialogs' fields swept: "
              << counts_.fields << " fields, " << counts_.entries << " entries, " << counts_.refusals << " refused, "
              << counts_.takenOnReturn << " taken on Return (" << counts_.reopened << " reopened), " << counts_.toggles
              << " choices changed, " << counts_.pages << " pages shown, " << counts_.menus << " menus opened\n";
    for (const std::string& title : counts_.titles) std::cout << "  window \"" << title << "\"\n";
}

namespace {

// The ribbon commands, workflow items and dialog templates on the roads
// (gui/res/ribbons.uires, common/res).
constexpr int kBoltCommand = 32927, kPlaneCommand = 32819, kElementDisplayCommand = 32789;
constexpr int kBoltTemplate = 361, kPlaneTemplate = 2090, kWorkFolderTemplate = 391, kElementDisplayTemplate = 349,
              kVideoTemplate = 4204;
constexpr int kWorkFolderGroup = 218, kWorkFolderItem = 219, kWorkFolderEdit = 2005, kPlaneCreateButton = 1,
              kVideoButton = 1256;
// The structural element dialog's corner fields, three (x, y, z) a row.
constexpr int kFirstCornerEdit = 1472;

// The smallest and largest coordinates of the nodes of a model's node file
// (a count, then "number x y z" a line).
std::pair<std::array<double, 3>, std::array<double, 3>> NodeExtent(const std::filesystem::path& nodes) {
    std::ifstream in(nodes);
    long count = 0;
    in >> count;
    std::array<double, 3> low{}, high{};
    for (long node = 0; node < count; ++node) {
        long number = 0;
        std::array<double, 3> at{};
        if (!(in >> number >> at[0] >> at[1] >> at[2])) break;
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = node == 0 ? at[axis] : std::min(low[axis], at[axis]);
            high[axis] = node == 0 ? at[axis] : std::max(high[axis], at[axis]);
        }
    }
    return {low, high};
}

// Whether a bolt file lists a bolt: more than its header line.
bool ListsABolt(const std::filesystem::path& file) {
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line);) lines += line.find_first_not_of(" \t\r") != std::string::npos ? 1 : 0;
    return lines > 1;
}

}  // namespace

WindowId Sweep::WaitForTemplate(int number, std::chrono::milliseconds timeout) {
    WindowId found = 0;
    WaitUntil([&] {
        for (const ListedWindow& listed : Controls()) {
            if (listed.dialogTemplate != number) continue;
            for (WindowId window : Windows()) {
                if (X().Title(window) == listed.title) found = window;
            }
        }
        return found != 0;
    }, timeout);
    if (found != 0) met_.insert(number);
    return found;
}

bool Sweep::SendCommand(int number) {
    const auto place = commandPlaces_.find(number);
    if (place == commandPlaces_.end()) return false;
    const ControlKey tab = Label(place->second.first, "ribbon tab");
    if (!WaitForControl(MainWindow(), tab).checked) Click(MainWindow(), tab);
    WaitUntil([&] { return WaitForControl(MainWindow(), tab).checked; }, 3000ms);
    const WindowId holder = place->second.second.empty() ? MainWindow() : DropDown(place->second.second);
    const std::optional<ListedControl> shown =
        holder != 0 ? FindIn(WindowsOf(holder), Id(number, "ribbon button")) : std::nullopt;
    if (!shown || !shown->enabled) return false;
    X().Click(shown->CentreX(), shown->CentreY());
    return true;
}

void Sweep::TakeRoads(const std::filesystem::path& workspace) {
    std::cout << "roads:\n";
    if (ListsABolt(workspace / "input" / "bolt.txt")) ReadBoltRow(workspace / "input" / "bolt.txt");
    if (HasFatalFailure()) return;
    MakePlane(workspace / "input" / "Nodes.txt");
    if (HasFatalFailure()) return;
    LoadStepsForVideo(workspace);
}

void Sweep::ReadBoltRow(const std::filesystem::path& boltFile) {
    std::cout << "  bolts from " << boltFile.filename().string();
    const std::vector<WindowId> before = Windows();
    const auto opened = [&] { return OpenedSince(before); };
    const WindowId dialog = SendCommand(kBoltCommand) ? WaitForTemplate(kBoltTemplate) : 0;
    if (dialog == 0) {
        std::cout << ": the bolt dialog did not open\n";
        return;
    }
    const std::string title = X().Title(dialog);
    WaitForPicture(dialog);
    // Its menu strip's first entry, "File", holds "Read" first.
    const std::vector<ListedControl> strip = ControlsOf(dialog, "menu");
    std::vector<ListedControl> items;
    if (!strip.empty()) {
        X().Click(strip.front().CentreX(), strip.front().CentreY());
        WaitUntil([&] {
            items.clear();
            for (const ListedWindow& window : Controls()) {
                for (const ListedControl& control : window.controls) {
                    if (control.kind == "menu item") items.push_back(control);
                }
            }
            return !items.empty();
        }, 2000ms);
    }
    if (items.empty()) {
        std::cout << ": no menu to read a file from\n";
        Close(dialog, title, /*escape=*/true, opened);
        return;
    }
    const std::vector<WindowId> beforeChooser = Windows();
    std::cout << " → \"" << items.front().label << "\"";
    X().Click(items.front().CentreX(), items.front().CentreY());
    if (WaitUntil([&] { return !OpenedSince(beforeChooser).empty(); }, 5000ms)) {
        const WindowId chooser = OpenedSince(beforeChooser).back();
        WaitForPicture(chooser);
        std::cout << " → \"" << X().Title(chooser) << "\"";
        X().Type(boltFile.string());
        X().Key("Return");
        EXPECT_TRUE(WaitUntil([&] { return !IsShown(chooser); }, 5000ms)) << "the chooser of the bolt file stays";
    }
    CheckHealth("the bolt file read");
    if (HasFatalFailure()) return;
    AnswerOpened(OpenedSince(beforeChooser), opened, "the bolt file read");
    if (WaitUntil([&] { return ListRows(dialog) > 0; }, 3000ms)) {
        std::cout << ", " << ListRows(dialog) << " rows";
        OpenItems(dialog, title);
    } else {
        std::cout << ": no bolt row came";
    }
    if (HasFatalFailure()) return;
    if (IsShown(dialog)) Close(dialog, title, /*escape=*/true, opened);
    std::cout << "\n";
}

void Sweep::MakePlane(const std::filesystem::path& nodesFile) {
    const auto [low, high] = NodeExtent(nodesFile);
    // Across the middle of the model's width: a plane through its whole
    // height and depth, or a line across a flat model.
    const double middle = (low[0] + high[0]) / 2;
    const bool flat = high[2] - low[2] < 1e-9;
    std::vector<std::array<double, 3>> corners = {{middle, low[1], low[2]}, {middle, high[1], low[2]}};
    if (!flat) {
        corners.push_back({middle, high[1], high[2]});
        corners.push_back({middle, low[1], high[2]});
    }
    std::cout << "  a plane of " << corners.size() << " corners";
    const std::vector<WindowId> before = Windows();
    const auto opened = [&] { return OpenedSince(before); };
    const WindowId dialog = SendCommand(kPlaneCommand) ? WaitForTemplate(kPlaneTemplate) : 0;
    if (dialog == 0) {
        std::cout << ": the structural element dialog did not open\n";
        return;
    }
    const std::string title = X().Title(dialog);
    WaitForPicture(dialog);
    for (int row = 0; row < 4; ++row) {
        for (int axis = 0; axis < 3; ++axis) {
            const std::optional<ListedControl> field = FindIn(WindowsOf(dialog), Id(kFirstCornerEdit + row * 3 + axis, "edit"));
            if (!field) continue;
            const std::size_t corner = static_cast<std::size_t>(row);
            Enter(*field, corner < corners.size() ? std::to_string(corners[corner][axis]) : std::string(), "Tab");
        }
    }
    const std::vector<WindowId> beforeCreate = Windows();
    Click(dialog, Id(kPlaneCreateButton, "button"));
    WaitUntil([&] { return ListRows(dialog) > 0 || !OpenedSince(beforeCreate).empty(); }, 3000ms);
    AnswerOpened(OpenedSince(beforeCreate), opened, "the plane created");
    CheckHealth("the plane created");
    if (HasFatalFailure()) return;
    if (ListRows(dialog) > 0) {
        OpenItems(dialog, title);
    } else {
        std::cout << ": no plane row came";
    }
    if (HasFatalFailure()) return;
    if (IsShown(dialog)) Close(dialog, title, /*escape=*/true, opened);
    std::cout << "\n";
}

void Sweep::LoadStepsForVideo(const std::filesystem::path& workspace) {
    std::cout << "  the steps of " << workspace.filename().string() << " for a video";
    const std::vector<WindowId> before = Windows();
    const auto opened = [&] { return OpenedSince(before); };
    // The work folder, set as a person sets it: its item double-clicked
    // (the item above chosen first), the folder typed.
    const auto [groupX, groupY] = Inside(WaitForControl(MainWindow(), Id(kWorkFolderGroup, "tree item")));
    X().Click(groupX, groupY);
    const auto [itemX, itemY] = Inside(WaitForControl(MainWindow(), Id(kWorkFolderItem, "tree item")));
    X().DoubleClick(itemX, itemY);
    const WindowId folder = WaitForTemplate(kWorkFolderTemplate);
    if (folder == 0) {
        std::cout << ": the work folder dialog did not open\n";
        return;
    }
    WaitForPicture(folder);
    if (const std::optional<ListedControl> field = FindIn(WindowsOf(folder), Id(kWorkFolderEdit, "edit"))) {
        Enter(*field, workspace.string(), "Return");
    }
    EXPECT_TRUE(WaitUntil([&] { return !IsShown(folder); }, 5000ms)) << "the work folder dialog takes no folder";
    AnswerOpened(opened(), opened, "the work folder set");
    CheckHealth("the work folder set");
    if (HasFatalFailure() || IsShown(folder)) return;

    // The element display asks before it replaces the data sets shown.
    if (!SendCommand(kElementDisplayCommand)) {
        std::cout << ": no command for the element display\n";
        return;
    }
    // Its Yes is the default button: Return takes it.
    WindowId question = 0;
    WaitUntil([&] {
        for (WindowId window : opened()) {
            for (const ListedWindow& listed : WindowsOf(window)) {
                for (const ListedControl& control : listed.controls) {
                    if (control.kind == "message") question = window;
                }
            }
        }
        return question != 0;
    }, 5000ms);
    if (question != 0) {
        std::cout << " → \"" << X().Title(question) << "\" (Yes)";
        WaitUntil([&] { return X().ActiveWindow() == question; }, 3000ms);
        X().Key("Return");
        WaitUntil([&] { return !IsShown(question); }, 3000ms);
    }
    const WindowId display = WaitForTemplate(kElementDisplayTemplate, 20000ms);
    CheckHealth("the step results loaded");
    if (HasFatalFailure()) return;
    if (display == 0) {
        std::cout << ": the element display did not open\n";
        return;
    }
    const std::string title = X().Title(display);
    WaitForPicture(display);
    // The video's settings: closed once with Escape, once with their close box.
    for (const bool escape : {true, false}) {
        const std::vector<WindowId> beforeVideo = Windows();
        const auto videoOpened = [&] { return OpenedSince(beforeVideo); };
        Click(display, Id(kVideoButton, "button"));
        const WindowId video = WaitForTemplate(kVideoTemplate);
        if (video == 0) {
            std::cout << ": no video settings came";
            AnswerOpened(videoOpened(), videoOpened, "the video of the element display");
            break;
        }
        const std::string videoTitle = X().Title(video);
        WaitForPicture(video);
        std::cout << " → \"" << videoTitle << "\"";
        CheckEnglish(videoTitle, Controls());
        Close(video, videoTitle, escape, videoOpened);
        CheckHealth("the video of the element display");
        if (HasFatalFailure()) return;
    }
    // What the road left open above the display (a message) first.
    std::vector<WindowId> left = opened();
    left.erase(std::remove(left.begin(), left.end(), display), left.end());
    AnswerOpened(left, opened, "the road to the element display");
    if (HasFatalFailure()) return;
    if (IsShown(display)) Close(display, title, /*escape=*/true, opened);
    std::cout << "\n";
}

}  // namespace journey
