// Every mark the object page's commands make, over a 2D result, and every
// row the property pane shows for it, edited as a person edits it. Each
// command of the page is started and drawn with in the view (a drag, then
// clicks) until the object pane lists a new mark; a dialog it asks with is
// answered. Then each mark is chosen in the object pane and each of its
// rows is edited: text typed (numbers also refused ones), options and
// colours picked, the font row's button pressed; each confirmed once with
// Return and once with a click elsewhere in the pane. Each mark's own menu
// (right click in the object pane), its dialog (a double click in the view)
// and its menu in the view (a right click on it there, each entry taken) are
// opened and closed, as is the view's menu of the area pick. After each
// action: the program lives, has written no sanitizer report and answers
// within 2 s; a message box is on top and, in English, no window shows
// Chinese; a refused number leaves the row as it was, and a row chosen anew
// shows what its mark kept. The dialog templates met are counted with the
// sweeps'.
//
// The program driven is the one in MORVANE_SWEEP_BIN_DIR when it is set
// (the test run sets the sanitizer build's), else the build's own.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include "dialog_templates.h"
#include "journey.h"
#include "sanitizer_report.h"
#include "window_text_checks.h"

namespace journey {

namespace {

using namespace std::chrono_literals;

// The home page's switches of the object pane and the property pane, and
// the object page's text box (gui/res/ribbons.uires): the page is the one
// that holds it.
constexpr int kObjectPaneCheck = 32836, kPropertyPaneCheck = 32840, kTextBoxButton = 32773;
// The object page's area pick: the elements it picks get a material through
// its menu in the view.
constexpr int kAreaPickButton = 32851;

std::optional<double> NumberIn(const std::string& text) {
    static const std::regex number(R"(\s*-?[0-9]+(\.[0-9]+)?\s*)");
    if (!std::regex_match(text, number)) return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

// A palette entry "#RRGGBB" as a colour row shows it.
std::string ColourText(const std::string& hex) {
    const auto part = [&](int at) { return std::to_string(std::stoi(hex.substr(at, 2), nullptr, 16)); };
    return hex.size() == 7 ? part(1) + "; " + part(3) + "; " + part(5) : hex;
}

bool IsColour(const std::string& value) {
    static const std::regex colour(R"([0-9]+; [0-9]+; [0-9]+)");
    return std::regex_match(value, colour);
}

// A font row shows "face(height)" and edits through its button.
bool IsFont(const std::string& value) {
    static const std::regex font(R"(.+\([0-9]+\))");
    return std::regex_match(value, font);
}

struct MarkCounts {
    int listKept = 0, clamped = 0, commands = 0, marks = 0, rows = 0, typed = 0, refused = 0, picked = 0, fonts = 0, windows = 0, menus = 0;
    std::set<std::string> kinds, noTypedText, readOnly;
};

}  // namespace

class MarkSweep : public Journey {
protected:
    std::filesystem::path ProgramFolder() const override {
        const char* other = std::getenv("MORVANE_SWEEP_BIN_DIR");
        return other != nullptr && *other != '\0' ? std::filesystem::path(other) : Journey::ProgramFolder();
    }

    void SweepMarks(bool english);

private:
    // The object pane's mark items: tree items numbered by no data of
    // theirs (the workflow pane's are), under a group.
    std::vector<ListedControl> MarkItems() {
        std::vector<ListedControl> items;
        for (const ListedWindow& window : Controls()) {
            if (window.title != X().Title(MainWindow())) continue;
            for (const ListedControl& control : window.controls) {
                if (control.kind == "tree item" && control.number == 0) items.push_back(control);
            }
        }
        // The groups stand at the left; the marks under them.
        int groups = 1 << 30;
        for (const ListedControl& item : items) groups = std::min(groups, item.place.x);
        std::vector<ListedControl> marks;
        for (const ListedControl& item : items) {
            if (item.place.x > groups && item.value.empty()) marks.push_back(item);
        }
        return marks;
    }
    // The property pane's rows, each named by its group and its label
    // (labels repeat from group to group), in their order.
    std::vector<std::pair<std::string, ListedControl>> Rows() {
        std::vector<std::pair<std::string, ListedControl>> rows;
        std::string group;
        for (const ListedWindow& window : Controls()) {
            if (window.title != X().Title(MainWindow())) continue;
            for (const ListedControl& control : window.controls) {
                if (control.kind == "property group") group = control.label;
                if (control.kind == "property") rows.emplace_back(group + "/" + control.label, control);
                if (control.kind == "property group") rows.emplace_back(group + "/", control);
            }
        }
        return rows;
    }
    std::optional<ListedControl> Row(const std::string& key) {
        for (const auto& [name, row] : Rows()) {
            if (name == key) return row;
        }
        return std::nullopt;
    }
    std::vector<ListedControl> MenuItemsShown() {
        std::vector<ListedControl> items;
        for (const ListedWindow& window : Controls()) {
            for (const ListedControl& control : window.controls) {
                if (control.kind == "menu item") items.push_back(control);
            }
        }
        return items;
    }
    // A list box the row dropped down over its value.
    std::optional<ListedControl> ListOver(const ListedControl& row) {
        for (const ListedWindow& window : Controls()) {
            for (const ListedControl& control : window.controls) {
                if (control.kind == "combo" && std::abs(control.place.y - row.place.y) < row.place.height &&
                    control.place.x < row.CentreX() && control.place.x + control.place.width > row.CentreX()) {
                    return control;
                }
            }
        }
        return std::nullopt;
    }
    // Where the property pane's grid shows rows.
    Place GridPlace() {
        for (const ListedWindow& window : Controls()) {
            for (const ListedControl& control : window.controls) {
                if (control.kind == "grid" && control.place.height > 0) return control.place;
            }
        }
        return {};
    }

    std::vector<WindowId> OpenedSince(const std::vector<WindowId>& before) {
        std::vector<WindowId> added;
        for (WindowId window : Windows()) {
            if (std::find(before.begin(), before.end(), window) == before.end()) added.push_back(window);
        }
        return added;
    }

    // Whether the program lives, answers and has reported nothing; notes
    // the templates shown and, in English, looks for Chinese.
    void CheckHealth(const std::string& after) {
        ASSERT_TRUE(IsMorvaneRunning()) << "the program ended after " << after;
        ASSERT_EQ(SanitizerReport(MorvaneOutput()), "") << "a sanitizer's report after " << after;
        const auto asked = std::chrono::steady_clock::now();
        const std::vector<ListedWindow> shown = Controls();
        ASSERT_FALSE(shown.empty()) << "the program does not answer after " << after;
        EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s) << "the program answers slowly after " << after;
        const std::set<int> templates = TemplatesShown(shown);
        met_.insert(templates.begin(), templates.end());
        for (const ListedWindow& window : shown) {
            for (const ListedControl& control : window.controls) {
                EXPECT_FALSE(Garbled(control.label)) << control.kind << " " << control.number << " after " << after;
                if (!english_ || control.kind == "tree item" ||
                    !reportedChinese_.insert(window.title + "\n" + control.kind + "\n" + control.label).second) {
                    continue;
                }
                EXPECT_FALSE(HasChinese(control.label) || HasChinese(control.value))
                    << "in \"" << window.title << "\" after " << after << ": " << control.kind << " "
                    << control.number << " \"" << control.label << "\" = \"" << control.value << "\"";
            }
            if (english_) {
                EXPECT_FALSE(HasChinese(window.title)) << "a window in Chinese after " << after;
            }
        }
    }

    // Each window opened since `before` (bottom to top): checked to be on
    // top, then closed with Escape, or with its close box when Escape
    // leaves it (every other time with the close box at once). What it was
    // is printed.
    void CloseOpened(const std::vector<WindowId>& before, const std::string& after, bool justOpened = true) {
        for (int round = 0; round < 4; ++round) {
            const std::vector<WindowId> added = OpenedSince(before);
            if (added.empty()) return;
            const WindowId top = added.back();
            WaitForPicture(top);
            ++counts_.windows;
            const std::string title = X().Title(top);
            std::cout << " → \"" << title << "\"";
            CheckHealth(after + " → \"" + title + "\"");
            if (HasFatalFailure()) return;
            if (justOpened) {
                EXPECT_EQ(TopWindow(), top) << "\"" << title << "\" opened behind another window after " << after;
            }
            const bool byEscape = (closings_++ % 2) == 0;
            if (byEscape) {
                // A dialog beside the view takes the keys once clicked into.
                if (!WaitUntil([&] { return X().ActiveWindow() == top; }, 1000ms)) {
                    const Place client = X().Where(top);
                    X().Click(client.x + 4, client.y + 4);
                    WaitUntil([&] { return X().ActiveWindow() == top; }, 1000ms);
                }
                X().Key("Escape");
                if (WaitUntil([&] { return !IsShown(top); }, 2000ms)) {
                    std::cout << " (Escape)";
                    continue;
                }
                ADD_FAILURE() << "Escape does not close \"" << title << "\" after " << after;
            }
            X().Close(top);
            EXPECT_TRUE(WaitUntil([&] { return !IsShown(top); }, 2000ms)) << "\"" << title << "\" stays after " << after;
            std::cout << " (close box)";
        }
    }

    // The message box a refused entry opened: on top; closed.
    bool AnswerRefusal(const std::vector<WindowId>& before, const std::string& after,
                       std::chrono::milliseconds wait = 2000ms) {
        if (!WaitUntil([&] { return !OpenedSince(before).empty(); }, wait)) return false;
        ++counts_.refused;
        CloseOpened(before, after);
        return true;
    }

    // A dialog with a menu strip: its first entry (a file to read) taken
    // with a file the journey writes, then its other buttons pressed.
    void LoadFromMenu(const std::vector<WindowId>& before, const std::string& what);
    // A dialog that asks for one text gets it, and its OK; false for any
    // other.
    bool WriteText(const std::vector<WindowId>& before, const std::string& what);
    // Draws with the tool the command started, in the view: a drag, then
    // clicks, until the object pane lists another mark; a dialog asked in
    // between gets a text typed and its OK when it has one edit, else it is
    // closed.
    void Draw(const ListedControl& command, std::size_t marksBefore);
    // Every row of the property pane of the mark shown.
    void EditRows(const std::string& mark);
    void EditRow(const std::string& key, const std::string& mark);
    void TypeInRow(const std::string& key, const std::string& text, bool byReturn);
    // Chooses the mark (`choose`), edits its rows, chooses another and the
    // mark again and compares the rows with what they were left with.
    // False for a mark of a kind swept already.
    bool SweepMark(const std::string& label, const std::function<void()>& choose,
                   const std::function<void()>& chooseAnother);
    // The commands a split button's label drops down.
    std::vector<ListedControl> MenuOf(const ListedControl& command);
    // A command of the object page, from the ribbon or the menu of
    // `menuOf`, and what it draws.
    void UseCommand(const ListedControl& command, const std::optional<ListedControl>& menuOf);
    // A mark's menu in the object pane and its dialog from the view.
    void OpenMarkWindows(const ListedControl& item);
    // The menu a right click at (x, y) in the view opens (a mark's, chosen
    // there, or a tool's): each of its entries taken, the menu opened again
    // for each, and what an entry opens checked and closed.
    void TakeViewMenu(std::pair<int, int> spot, const std::string& what);

    ControlKey ObjectTab() const { return Label(english_ ? "Object" : "对象", "ribbon tab"); }
    ControlKey HomeTab() const { return Label(english_ ? "Home Page" : "主页", "ribbon tab"); }
    void ShowTab(const ControlKey& tab) {
        // A click the program missed while busy is given again.
        for (int attempt = 0; attempt < 3 && !WaitForControl(MainWindow(), tab).checked; ++attempt) {
            Click(MainWindow(), tab);
            WaitUntil([&] { return WaitForControl(MainWindow(), tab).checked; }, 3000ms);
        }
        WaitForPicture(MainWindow());
    }
    void SwitchOn(int check) {
        ShowTab(HomeTab());
        const ControlKey key = Id(check, "ribbon check");
        WindowId holder = MainWindow();
        if (!HasControl(MainWindow(), key)) {
            // A minimised panel (the English labels are wider) drops its
            // content down in a window of the panel's name.
            for (const ListedWindow& window : Controls()) {
                for (const ListedControl& panel : window.controls) {
                    if (panel.kind != "ribbon panel" || panel.value != "minimised" || holder != MainWindow()) continue;
                    // A click the panel took as closing it is given again.
                    for (int attempt = 0; attempt < 3 && holder == MainWindow(); ++attempt) {
                        Click(MainWindow(), Label(panel.label, "ribbon panel"));
                        const WindowId dropped = WaitForWindow(panel.label, 3000ms);
                        if (dropped == 0) continue;
                        if (WaitUntil([&] { return IsShown(dropped) && HasControl(dropped, key); }, 3000ms)) {
                            holder = dropped;
                        } else if (IsShown(dropped)) {
                            X().Key("Escape");
                            break;
                        }
                    }
                }
            }
        }
        if (!WaitForControl(holder, key).checked) Click(holder, key);
        WaitForPicture(MainWindow());
        if (holder != MainWindow() && IsShown(holder)) X().Key("Escape");
    }

    // The window in which a minimised ribbon panel shows its content; 0
    // when it does not come.
    WindowId DropDown(const std::string& panel) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (const WindowId open = WaitForWindow(panel, 0ms); open != 0 && IsShown(open)) return open;
            Click(MainWindow(), Label(panel, "ribbon panel"));
            const WindowId dropped = WaitForWindow(panel, 3000ms);
            if (dropped != 0 && WaitUntil([&] { return IsShown(dropped); }, 1000ms)) {
                WaitForPicture(dropped);
                return dropped;
            }
        }
        return 0;
    }
    // A command of the object page where it is shown now (its minimised
    // panel dropped down).
    std::optional<ListedControl> ShownCommand(int number) {
        ShowTab(ObjectTab());
        const auto panel = panelOf_.find(number);
        if (panel != panelOf_.end() && !panel->second.empty() && DropDown(panel->second) == 0) return std::nullopt;
        return FindIn(Controls(), Id(number, "ribbon button"));
    }

    bool english_ = false;
    std::map<int, std::string> panelOf_;
    MarkCounts counts_;
    int closings_ = 0;
    std::set<int> met_;
    std::set<std::string> reportedChinese_;
    // The value each row of the mark shown was left with, by its place.
    std::map<std::string, std::string> kept_;
    bool otherColourSeen_ = false;
    // Where in the view each mark was drawn, by its object pane label.
    std::map<std::string, std::pair<int, int>> drawnAt_;
    // Where commands drew what the object pane does not list.
    std::vector<std::pair<std::string, std::pair<int, int>>> viewSpots_;
    // The rows of each kind of mark edited.
    std::set<std::string> signatures_;
};

bool MarkSweep::WriteText(const std::vector<WindowId>& before, const std::string& what) {
    const std::vector<WindowId> asked = OpenedSince(before);
    if (asked.empty()) return false;
    const WindowId dialog = asked.back();
    const std::string title = X().Title(dialog);
    std::vector<ListedControl> edits;
    for (const ListedWindow& window : Controls()) {
        if (window.title != title) continue;
        for (const ListedControl& control : window.controls) {
            if (control.kind == "edit" && control.enabled) edits.push_back(control);
        }
    }
    if (edits.size() != 1 || !HasControl(dialog, Id(1, "button"))) return false;
    CheckHealth(what + " → \"" + title + "\"");
    TypeInto(dialog, Id(edits.front().number, "edit"), "Mark text");
    Click(dialog, Id(1, "button"));
    std::cout << " → \"" << title << "\" (written)";
    return WaitUntil([&] { return !IsShown(dialog); }, 2000ms);
}

void MarkSweep::LoadFromMenu(const std::vector<WindowId>& before, const std::string& what) {
    const std::vector<WindowId> opened = OpenedSince(before);
    if (opened.empty()) return;
    const WindowId dialog = opened.back();
    const std::string title = X().Title(dialog);
    std::optional<ListedControl> strip;
    for (const ListedWindow& window : Controls()) {
        if (window.title != title) continue;
        for (const ListedControl& control : window.controls) {
            if (control.kind == "menu" && !strip) strip = control;
        }
    }
    if (!strip) return;
    // Its menu's first entry reads a file: a table of curves, as the solver
    // writes them (a header of the columns' names, then rows of numbers).
    X().Click(strip->CentreX(), strip->CentreY());
    std::vector<ListedControl> items;
    if (!WaitUntil([&] { return !(items = MenuItemsShown()).empty(); }, 2000ms)) return;
    const std::vector<WindowId> beforeFile = Windows();
    std::cout << " menu \"" << strip->label << "\" → \"" << items.front().label << "\"";
    X().Click(items.front().CentreX(), items.front().CentreY());
    if (!WaitUntil([&] { return !OpenedSince(beforeFile).empty(); }, 3000ms)) return;
    const WindowId files = OpenedSince(beforeFile).back();
    WaitForPicture(files);
    CheckHealth(what + " → \"" + X().Title(files) + "\"");
    const std::filesystem::path table = Work() / "curves.txt";
    std::ofstream(table) << "ey Sy\n0 0\n0.001 2.5\n0.002 4\n0.003 4.6\n0.004 4.8\n";
    X().Type(table.string());
    X().Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return !IsShown(files); }, 5000ms)) << what << ": the file dialog stays";
    WaitForPicture(MainWindow());
    CheckHealth(what + " → " + table.filename().string());
    if (HasFatalFailure()) return;
    const std::vector<ListedControl> marks = MarkItems();
    for (const ListedControl& mark : marks) {
        if (drawnAt_.count(mark.label)) continue;
        // A chart fills the lower left quarter of the view; the drag of the
        // drawing tools covers the quarter's upper left, and its plot shows
        // through to the marks below: it is chosen on its bottom margin.
        const Place view = ViewPlace(MainWindow());
        drawnAt_[mark.label] = {view.x + view.width * 40 / 100, view.y + view.height * 94 / 100};
        counts_.kinds.insert(mark.label);
        std::cout << " made \"" << mark.label << "\"";
    }
    // Its buttons that do not end it, now that there is a chart to work on.
    for (const ListedWindow& window : Controls()) {
        if (window.title != title) continue;
        for (const ListedControl& button : window.controls) {
            static const std::set<std::string> kEnding = {"确定", "OK", "取消", "Cancel", "关闭", "Close", "删除", "Delete"};
            if (button.kind != "button" || !button.enabled || button.number <= 2 || kEnding.count(button.label)) continue;
            const std::vector<WindowId> beforeButton = Windows();
            std::cout << " button \"" << button.label << "\"";
            X().Click(button.CentreX(), button.CentreY());
            WaitUntil([&] { return !OpenedSince(beforeButton).empty(); }, 1000ms);
            CloseOpened(beforeButton, what + " button \"" + button.label + "\"");
            CheckHealth(what + " button \"" + button.label + "\"");
            if (HasFatalFailure()) return;
        }
    }
}

void MarkSweep::Draw(const ListedControl& command, std::size_t marksBefore) {
    const Place view = ViewPlace(MainWindow());
    const auto at = [&](double fx, double fy) {
        return std::pair<int, int>{view.x + static_cast<int>(view.width * fx), view.y + static_cast<int>(view.height * fy)};
    };
    const std::string what = "command " + std::to_string(command.number) + " \"" + command.label + "\"";
    const std::vector<std::pair<int, int>> clicks = {at(0.55, 0.45), at(0.65, 0.55), at(0.6, 0.62)};
    // The drag stands apart from the clicks and from the spot where a
    // chart, in the lower left quarter, is chosen.
    const std::pair<int, int> from = at(0.08, 0.72), to = at(0.25, 0.85);
    const std::vector<WindowId> open = Windows();
    for (std::size_t step = 0; step <= clicks.size(); ++step) {
        std::pair<int, int> spot;
        if (step == 0) {
            X().Drag(from.first, from.second, to.first, to.second);
            spot = {(from.first + to.first) / 2, (from.second + to.second) / 2};
        } else {
            spot = clicks[step - 1];
            X().Click(spot.first, spot.second);
        }
        WaitUntil([&] { return !OpenedSince(open).empty() || MarkItems().size() > marksBefore; }, 400ms);
        // A dialog the tool asks with: a text to write, or a question.
        for (int round = 0; round < 2; ++round) {
            const std::vector<WindowId> asked = OpenedSince(open);
            if (asked.empty()) break;
            const WindowId dialog = asked.back();
            WaitForPicture(dialog);
            const std::string title = X().Title(dialog);
            std::cout << " → \"" << title << "\"";
            CheckHealth(what + " → \"" + title + "\"");
            if (HasFatalFailure()) return;
            EXPECT_EQ(TopWindow(), dialog) << "\"" << title << "\" opened behind another window";
            if (!WriteText(open, what)) X().Key("Escape");
            WaitUntil([&] { return !IsShown(dialog); }, 2000ms);
            if (IsShown(dialog)) X().Close(dialog);
        }
        CheckHealth(what + " drawn");
        if (HasFatalFailure()) return;
        const std::vector<ListedControl> marks = MarkItems();
        if (marks.size() > marksBefore) {
            for (std::size_t i = marksBefore; i < marks.size(); ++i) {
                drawnAt_[marks[i].label] = step == 0 ? from : spot;
                counts_.kinds.insert(marks[i].label);
                std::cout << " made \"" << marks[i].label << "\"";
            }
            return;
        }
    }
    std::cout << " (none listed)";
    viewSpots_.emplace_back(command.label, std::pair<int, int>{(from.first + to.first) / 2, (from.second + to.second) / 2});
}

void MarkSweep::TypeInRow(const std::string& key, const std::string& text, bool byReturn) {
    const std::optional<ListedControl> row = Row(key);
    if (!row) return;
    // The box opens with its text chosen: what is typed replaces it.
    X().Click(row->CentreX(), row->CentreY());
    std::this_thread::sleep_for(100ms);
    X().Type(text);
    if (byReturn) {
        X().Key("Return");
    } else {
        // Elsewhere in the pane: the name of the row.
        X().Click(row->place.x - 20, row->CentreY());
    }
    std::this_thread::sleep_for(150ms);
}

void MarkSweep::EditRow(const std::string& index, const std::string& mark) {
    const std::optional<ListedControl> row = Row(index);
    if (!row || !row->enabled) return;
    ++counts_.rows;
    const std::string what = "\"" + mark + "\" row \"" + row->label + "\"";
    std::cout << "    row \"" << row->label << "\" = \"" << row->value << "\"";
    const std::string before = row->value;
    const std::vector<WindowId> open = Windows();
    const auto shownNow = [&] {
        const std::optional<ListedControl> now = Row(index);
        return now ? now->value : std::string();
    };

    if (IsFont(before)) {
        // Its button at the row's right end opens the font chooser.
        X().Click(row->place.x + row->place.width - row->place.height / 2, row->CentreY());
        WaitUntil([&] { return !OpenedSince(open).empty(); }, 2000ms);
        EXPECT_FALSE(OpenedSince(open).empty()) << what << ": the button opens no font chooser";
        ++counts_.fonts;
        CloseOpened(open, what);
        EXPECT_EQ(shownNow(), before) << what << ": a closed font chooser changed the row";
    } else if (const std::optional<double> number = NumberIn(before)) {
        // A slider over the value takes the click itself: its place is the
        // value, and no text is typed.
        X().Click(row->CentreX(), row->CentreY());
        std::this_thread::sleep_for(300ms);
        if (NumberIn(shownNow()) != number) {
            counts_.noTypedText.insert(row->label);
            kept_[index] = shownNow();
            std::cout << " (slider) → \"" << kept_[index] << "\"\n";
            CheckHealth(what + " slid");
            return;
        }
        X().Key("Escape");
        // Typed numbers: refused ones first, then two that are taken.
        ++counts_.typed;
        for (const std::string& refused : {std::string("abc"), std::string("3s")}) {
            TypeInRow(index, refused, refused == "abc");
            const bool answered = AnswerRefusal(open, what + " \"" + refused + "\"");
            if (HasFatalFailure()) return;
            if (!answered && refused == "abc" && NumberIn(shownNow()) == number) {
                // A row that opens no text box: its value is only shown.
                counts_.readOnly.insert(row->label);
                std::cout << " (shown only)\n";
                return;
            }
            EXPECT_TRUE(answered) << what << ": \"" << refused << "\" not refused";
            EXPECT_EQ(NumberIn(shownNow()), number) << what << ": \"" << refused << "\" changed the row";
        }
        TypeInRow(index, "-1", true);
        const bool minusRefused = AnswerRefusal(open, what + " \"-1\"", 700ms);
        if (HasFatalFailure()) return;
        const std::optional<double> afterMinus = NumberIn(shownNow());
        if (minusRefused) {
            EXPECT_EQ(afterMinus, number) << what << ": -1 refused but the row changed: " << shownNow();
        } else if (afterMinus != -1.0) {
            // Brought into the row's range, as the row shows (and the mark
            // keeps, which is checked once it is chosen anew).
            ++counts_.clamped;
            std::cout << " (-1 kept to " << shownNow() << ")";
        }
        // A value of the row's own size, taken by Return, then by a click.
        const double base = std::max(1.0, std::floor(*number)), first = base + 1, second = base + 2;
        TypeInRow(index, std::to_string(static_cast<int>(first)), true);
        EXPECT_FALSE(AnswerRefusal(open, what + " " + std::to_string(first), 600ms)) << what << ": " << first << " refused";
        EXPECT_EQ(NumberIn(shownNow()), first) << what << ": Return did not take " << first;
        TypeInRow(index, std::to_string(static_cast<int>(second)), false);
        EXPECT_FALSE(AnswerRefusal(open, what + " " + std::to_string(second), 600ms)) << what << ": " << second << " refused";
        EXPECT_EQ(NumberIn(shownNow()), second) << what << ": a click elsewhere did not take " << second;
        kept_[index] = shownNow();
        std::cout << " → \"" << shownNow() << "\"";
    } else {
        // A list of options or of colours (a menu), or a text box.
        X().Click(row->CentreX(), row->CentreY());
        std::vector<ListedControl> items;
        const auto listed = [&] {
            items = MenuItemsShown();
            return !items.empty();
        };
        if (WaitUntil(listed, 800ms)) {
            ++counts_.picked;
            CheckHealth(what + "'s list");
            if (HasFatalFailure()) return;
            const bool colour = IsColour(before);
            // By the mouse, an entry other than the one shown (for a colour,
            // one of the palette's).
            const auto pick = std::find_if(items.begin(), items.end(), [&](const ListedControl& item) {
                return colour ? item.label.rfind('#', 0) == 0 && ColourText(item.label) != before : item.label != before;
            });
            if (pick == items.end()) {
                X().Key("Escape");
            } else {
                const std::string expected = colour ? ColourText(pick->label) : pick->label;
                X().Click(pick->CentreX(), pick->CentreY());
                EXPECT_TRUE(WaitUntil([&] { return shownNow() == expected; }, 2000ms))
                    << what << ": \"" << expected << "\" picked, \"" << shownNow() << "\" shown";
                // By the keys: the list again, the first entry and Return.
                X().Click(row->CentreX(), row->CentreY());
                if (WaitUntil(listed, 800ms)) {
                    X().Key("Down");
                    X().Key("Return");
                    WaitUntil([&] { return MenuItemsShown().empty(); }, 1000ms);
                }
                if (!MenuItemsShown().empty()) X().Key("Escape");
            }
            // A colour's last entry opens the toolkit's chooser of any colour.
            if (colour && !otherColourSeen_) {
                X().Click(row->CentreX(), row->CentreY());
                if (WaitUntil(listed, 800ms) && items.back().label.rfind('#', 0) != 0) {
                    otherColourSeen_ = true;
                    const std::string shown = shownNow();
                    X().Click(items.back().CentreX(), items.back().CentreY());
                    EXPECT_TRUE(WaitUntil([&] { return !OpenedSince(open).empty(); }, 2000ms))
                        << what << ": \"" << items.back().label << "\" opens no chooser";
                    CloseOpened(open, what + " \"" + items.back().label + "\"");
                    EXPECT_EQ(shownNow(), shown) << what << ": a chooser closed unanswered changed the row";
                } else if (!MenuItemsShown().empty()) {
                    X().Key("Escape");
                }
            }
            kept_[index] = shownNow();
            std::cout << " (picked) → \"" << kept_[index] << "\"";
        } else if (const std::optional<ListedControl> list = ListOver(*row)) {
            // A drawn list over the value: another entry by the keys.
            ++counts_.picked;
            X().Key("Down");
            X().Key("Return");
            WaitUntil([&] { return !ListOver(*row); }, 1000ms);
            if (ListOver(*row)) X().Key("Escape");
            // The drawn list takes no keys under this toolkit: its entry stays
            // (reported; the pick itself is checked without a screen).
            if (shownNow() == before) ++counts_.listKept;
            kept_[index] = shownNow();
            std::cout << " (listed) → \"" << kept_[index] << "\"";
        } else {
            X().Key("Escape");
            ++counts_.typed;
            TypeInRow(index, "Mark A", true);
            EXPECT_EQ(shownNow(), "Mark A") << what << ": Return did not take the text";
            TypeInRow(index, "Mark B", false);
            EXPECT_EQ(shownNow(), "Mark B") << what << ": a click elsewhere did not take the text";
            // The button at the row's right end, where it has one, opens a
            // dialog for the text; closed unanswered, it keeps the row.
            X().Click(row->place.x + row->place.width - row->place.height / 2, row->CentreY());
            if (WaitUntil([&] { return !OpenedSince(open).empty(); }, 1000ms)) {
                CloseOpened(open, what + "'s button");
                EXPECT_EQ(shownNow(), "Mark B") << what << ": its dialog closed unanswered changed the row";
            } else {
                X().Key("Escape");
            }
            kept_[index] = shownNow();
            std::cout << " → \"" << kept_[index] << "\"";
        }
    }
    CloseOpened(open, what);
    CheckHealth(what);
    std::cout << "\n";
}

void MarkSweep::EditRows(const std::string& mark) {
    kept_.clear();
    std::set<std::string> done;
    EXPECT_FALSE(Rows().empty()) << "\"" << mark << "\" shows no property rows";
    for (int guard = 0; guard < 200; ++guard) {
        const std::vector<std::pair<std::string, ListedControl>> rows = Rows();
        const auto next = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
            return row.second.kind == "property" && !done.count(row.first);
        });
        if (next == rows.end()) return;
        const Place grid = GridPlace();
        if (next->second.place.y + next->second.place.height > grid.y + grid.height) {
            // Below the pane's bottom: a group above whose rows are done is
            // closed (a double click on its name), which lifts the rest.
            const auto group = std::find_if(rows.begin(), next, [&](const auto& row) {
                return row.second.kind == "property group" && row.second.value == "expanded";
            });
            if (group == next) {
                ADD_FAILURE() << "\"" << mark << "\" row \"" << next->first << "\" cannot be brought into sight";
                done.insert(next->first);
                continue;
            }
            X().DoubleClick(group->second.place.x + 40, group->second.CentreY());
            WaitUntil([&] { return Row(group->first) && Row(group->first)->value == "collapsed"; }, 2000ms);
            continue;
        }
        done.insert(next->first);
        EditRow(next->first, mark);
        if (HasFatalFailure()) return;
    }
}

bool MarkSweep::SweepMark(const std::string& label, const std::function<void()>& choose,
                          const std::function<void()>& chooseAnother) {
    choose();
    WaitUntil([&] { return !Rows().empty(); }, 3000ms);
    WaitForPicture(MainWindow());
    // A mark whose rows were swept already (another command's spot chose it).
    std::string signature;
    for (const auto& row : Rows()) signature += row.first + "\n";
    if (signature.empty() || !signatures_.insert(signature).second) return false;
    ++counts_.marks;
    // The first row names the mark.
    std::cout << "mark \"" << Rows().front().second.value << "\" (" << label << ")\n";
    EditRows(label);
    if (HasFatalFailure()) return true;
    // Chosen anew, the pane is filled from what the mark kept.
    chooseAnother();
    choose();
    WaitUntil([&] { return !Rows().empty(); }, 3000ms);
    WaitForPicture(MainWindow());
    for (const auto& [key, value] : kept_) {
        const std::optional<ListedControl> row = Row(key);
        if (!row) continue;
        const bool same = NumberIn(value) ? NumberIn(row->value) == NumberIn(value) : row->value == value;
        EXPECT_TRUE(same) << "\"" << label << "\" row \"" << key << "\" shows \"" << row->value
                          << "\", left with \"" << value << "\": the mark did not keep it";
    }
    return true;
}

void MarkSweep::OpenMarkWindows(const ListedControl& item) {
    const std::string what = "\"" + item.label + "\"";
    std::vector<WindowId> open = Windows();
    // Its menu in the object pane.
    std::cout << "  menu of " << what;
    X().Click(item.CentreX(), item.CentreY(), 3);
    if (WaitUntil([&] { return FindIn(Controls(), Kind("menu item")).has_value(); }, 1000ms)) {
        ++counts_.menus;
        std::cout << " (shown)";
        CheckHealth(what + "'s menu");
        X().Key("Escape");
        EXPECT_TRUE(WaitUntil([&] { return !FindIn(Controls(), Kind("menu item")); }, 1000ms)) << what << "'s menu stays";
    }
    CloseOpened(open, what + "'s menu");
    CheckHealth(what + "'s menu");
    if (HasFatalFailure()) return;
    // Its own dialog, from a double click where it was drawn.
    const auto drawn = drawnAt_.find(item.label);
    if (drawn == drawnAt_.end()) return;
    std::cout << "\n  double click on " << what;
    open = Windows();
    X().Click(drawn->second.first, drawn->second.second);
    X().DoubleClick(drawn->second.first, drawn->second.second);
    if (WaitUntil([&] { return !OpenedSince(open).empty(); }, 1000ms)) {
        CloseOpened(open, what + "'s double click");
        // Again, to be closed the other way.
        X().DoubleClick(drawn->second.first, drawn->second.second);
        WaitUntil([&] { return !OpenedSince(open).empty(); }, 1000ms);
        CloseOpened(open, what + "'s double click");
    }
    CheckHealth(what + "'s double click");
    if (HasFatalFailure()) return;
    // Its menu in the view, chosen there first.
    X().Click(drawn->second.first, drawn->second.second);
    WaitForPicture(MainWindow());
    TakeViewMenu(drawn->second, what);
    std::cout << "\n";
}

void MarkSweep::TakeViewMenu(std::pair<int, int> spot, const std::string& what) {
    const auto drop = [&] {
        X().Click(spot.first, spot.second, 3);
        std::vector<ListedControl> items;
        WaitUntil([&] { return !(items = MenuItemsShown()).empty(); }, 1500ms);
        return items;
    };
    const std::vector<ListedControl> entries = drop();
    if (entries.empty()) return;
    ++counts_.menus;
    std::cout << "\n  menu in the view of " << what << ":";
    X().Key("Escape");
    WaitUntil([&] { return MenuItemsShown().empty(); }, 1000ms);
    for (const ListedControl& entry : entries) {
        if (!entry.enabled) continue;
        std::cout << " \"" << entry.label << "\"";
        const std::vector<WindowId> open = Windows();
        drop();
        const std::optional<ListedControl> now = FindIn(Controls(), Label(entry.label, "menu item"));
        if (!now) continue;
        X().Click(now->CentreX(), now->CentreY());
        WaitUntil([&] { return !OpenedSince(open).empty(); }, 1000ms);
        CloseOpened(open, what + "'s menu in the view → \"" + entry.label + "\"");
        if (!MenuItemsShown().empty()) X().Key("Escape");
        CheckHealth(what + "'s menu in the view → \"" + entry.label + "\"");
        if (HasFatalFailure()) return;
    }
}

std::vector<ListedControl> MarkSweep::MenuOf(const ListedControl& command) {
    const std::optional<ListedControl> shown = ShownCommand(command.number);
    if (!shown || !shown->enabled) return {};
    X().Click(shown->CentreX(), shown->place.y + shown->place.height * 7 / 8);
    std::vector<ListedControl> items;
    WaitUntil([&] {
        items.clear();
        for (const ListedWindow& window : Controls()) {
            for (const ListedControl& control : window.controls) {
                if (control.kind == "menu item" && control.number > 0 && control.enabled) items.push_back(control);
            }
        }
        return !items.empty();
    }, 500ms);
    if (items.empty()) return items;
    X().Key("Escape");
    WaitUntil([&] { return !FindIn(Controls(), Kind("menu item")); }, 1000ms);
    return items;
}

void MarkSweep::UseCommand(const ListedControl& command, const std::optional<ListedControl>& menuOf) {
    const std::string what = "command " + std::to_string(command.number);
    const std::optional<ListedControl> shown = ShownCommand(menuOf ? menuOf->number : command.number);
    if (!shown || !shown->enabled) return;
    ++counts_.commands;
    std::cout << "  " << what << " \"" << command.label << "\"";
    const std::size_t marksBefore = MarkItems().size();
    const std::vector<WindowId> open = Windows();
    if (menuOf) {
        X().Click(shown->CentreX(), shown->place.y + shown->place.height * 7 / 8);
        Click(0, Id(command.number, "menu item"));
    } else {
        // A split button starts its tool from its picture.
        X().Click(shown->CentreX(), shown->place.y + shown->place.height / 4);
    }
    // A dropped-down panel goes up once its command is pressed.
    const std::string panel = panelOf_[menuOf ? menuOf->number : command.number];
    if (!panel.empty()) WaitUntil([&] { return WaitForWindow(panel, 0ms) == 0; }, 1000ms);
    WaitUntil([&] { return !OpenedSince(open).empty(); }, 1000ms);
    bool modal = false;
    for (WindowId window : OpenedSince(open)) {
        // A dialog of a drawing tool stands beside the view and applies
        // what the view's clicks fill in; any other is a command's own.
        modal = modal || !HasControl(window, Label(english_ ? "Apply" : "应用", "button"));
    }
    CheckHealth(what);
    if (HasFatalFailure()) return;
    if (modal && !WriteText(open, what)) {
        LoadFromMenu(open, what);
        if (HasFatalFailure()) return;
        CloseOpened(open, what);
        std::cout << " (a dialog of its own)\n";
        return;
    }
    Draw(command, marksBefore);
    if (HasFatalFailure()) return;
    // The tool ends with Escape in the view; its dialog goes with it or is
    // closed.
    X().Key("Escape");
    // The tool's dialog has stood beside the view all along.
    CloseOpened(open, what + " ended", /*justOpened=*/false);
    CheckHealth(what + " ended");
    std::cout << "\n";
}

void MarkSweep::SweepMarks(bool english) {
    const auto started = std::chrono::steady_clock::now();
    english_ = english;
    if (english_) SetLanguage("ENG");
    const std::filesystem::path result = LastResult(SolveExample("tunnel_excavation_2d") / "data");
    ASSERT_FALSE(result.empty()) << "no result of the 2D example";
    std::cout << "the program of " << ProgramFolder() << " with " << result << "\n";
    StartMorvane({result});
    if (HasFatalFailure()) return;
    // Room for the property pane's rows.
    X().Maximise(MainWindow(), true);
    WaitForPicture(MainWindow());
    SwitchOn(kObjectPaneCheck);
    SwitchOn(kPropertyPaneCheck);
    Shot("panes");

    // The object page's commands, as the program lists them.
    ShowTab(ObjectTab());
    WaitForPicture(MainWindow());
    std::vector<ListedControl> commands;
    // The quick-access bar and the buttons beside the tabs stand in the
    // tabs' row on every page: they are not the page's.
    int tabRowBottom = 0;
    for (const ListedWindow& window : Controls()) {
        for (const ListedControl& control : window.controls) {
            if (control.kind == "ribbon tab") tabRowBottom = std::max(tabRowBottom, control.place.y + control.place.height);
        }
    }
    const auto take = [&](const ListedWindow& window, const std::string& panel) {
        for (const ListedControl& control : window.controls) {
            if (control.kind != "ribbon button" || control.number <= 0) continue;
            if (panel.empty() && control.CentreY() < tabRowBottom) continue;
            commands.push_back(control);
            panelOf_[control.number] = panel;
        }
    };
    std::vector<std::string> minimised;
    for (const ListedWindow& window : Controls()) {
        if (window.title != X().Title(MainWindow())) continue;
        take(window, "");
        for (const ListedControl& control : window.controls) {
            if (control.kind == "ribbon panel" && control.value == "minimised") minimised.push_back(control.label);
        }
    }
    for (const std::string& panel : minimised) {
        const WindowId dropped = DropDown(panel);
        ASSERT_NE(dropped, 0u) << "the minimised panel \"" << panel << "\" drops its content down";
        for (const ListedWindow& window : Controls()) {
            if (window.title == X().Title(dropped)) take(window, panel);
        }
        X().Key("Escape");
        WaitUntil([&] { return !IsShown(dropped); }, 1000ms);
    }
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [](const ListedControl& c) { return c.number == kTextBoxButton; }))
        << "the object page";
    ASSERT_GT(commands.size(), 5u) << "the object page's commands";
    for (const ListedControl& command : commands) {
        UseCommand(command, std::nullopt);
        if (HasFatalFailure()) return;
        // A split button's label drops down more commands.
        for (const ListedControl& item : MenuOf(command)) {
            UseCommand(item, command);
            if (HasFatalFailure()) return;
        }
    }
    Shot("marks_drawn", MainWindow());
    // The last tool ends with Escape in the view (clicked beside the
    // marks), so that the view's clicks choose marks again.
    {
        const Place view = ViewPlace(MainWindow());
        X().Click(view.x + view.width - 8, view.y + 8);
        X().Key("Escape");
        WaitForPicture(MainWindow());
    }

    const std::vector<ListedControl> marks = MarkItems();
    EXPECT_GE(marks.size(), 3u) << "the object page's tools make marks";
    for (std::size_t m = 0; m < marks.size(); ++m) {
        const auto item = [&]() -> std::optional<ListedControl> {
            const std::vector<ListedControl> now = MarkItems();
            return m < now.size() ? std::optional<ListedControl>(now[m]) : std::nullopt;
        };
        if (!item()) break;
        const std::string label = item()->label;
        const bool swept = SweepMark(label, [&] {
            if (const std::optional<ListedControl> now = item()) X().Click(now->CentreX(), now->CentreY());
        }, [&] {
            // Another mark, then this one.
            const std::vector<ListedControl> now = MarkItems();
            const ListedControl& other = now[m == 0 && now.size() > 1 ? 1 : 0];
            X().Click(other.CentreX(), other.CentreY());
            WaitForPicture(MainWindow());
        });
        if (HasFatalFailure()) return;
        if (swept) OpenMarkWindows(*item());
        if (HasFatalFailure()) return;
    }
    // Marks the object pane does not list are chosen in the view, where
    // they were drawn.
    std::set<std::pair<int, int>> spotsChosen;
    for (const auto& [command, spot] : viewSpots_) {
        if (!spotsChosen.insert(spot).second) continue;
        X().Key("Escape");
        const Place view = ViewPlace(MainWindow());
        const bool swept = SweepMark(command, [&, spot = spot] { X().Click(spot.first, spot.second); }, [&] {
            // A mark of the object pane fills the pane anew; a click beside
            // the mark may leave it chosen.
            const std::vector<ListedControl> listed = MarkItems();
            if (!listed.empty()) {
                X().Click(listed.front().CentreX(), listed.front().CentreY());
            } else {
                X().Click(view.x + view.width - 8, view.y + 8);
            }
            WaitForPicture(MainWindow());
        });
        if (HasFatalFailure()) return;
        if (!swept) continue;
        // Its own dialog, if it has one, from a double click on it.
        std::cout << "  double click on the mark of \"" << command << "\"";
        const std::vector<WindowId> open = Windows();
        X().DoubleClick(spot.first, spot.second);
        if (WaitUntil([&] { return !OpenedSince(open).empty(); }, 1000ms)) CloseOpened(open, command + "'s double click");
        CheckHealth(command + "'s double click");
        if (HasFatalFailure()) return;
        std::cout << "\n";
    }
    Shot("marks_edited", MainWindow());
    // The area pick, started again, picks where it is clicked; then its menu.
    if (const std::optional<ListedControl> pick = ShownCommand(kAreaPickButton); pick && pick->enabled) {
        std::cout << "  command " << kAreaPickButton << " \"" << pick->label << "\" again";
        X().Click(pick->CentreX(), pick->place.y + pick->place.height / 4);
        const Place view = ViewPlace(MainWindow());
        const std::pair<int, int> spot = {view.x + view.width * 55 / 100, view.y + view.height * 45 / 100};
        WaitForPicture(MainWindow());
        X().Click(spot.first, spot.second);
        WaitForPicture(MainWindow());
        TakeViewMenu(spot, "the area pick");
        if (HasFatalFailure()) return;
        X().Click(view.x + view.width - 8, view.y + 8);
        X().Key("Escape");
        std::cout << "\n";
    }

    std::string error;
    const std::map<int, std::string> all = DialogTemplatesIn(MorvaneProgram().parent_path().parent_path() / "res", &error);
    ASSERT_EQ(error, "");
    const std::filesystem::path records = SWEEP_RECORD_DIR;
    WriteMet(records / "met" / ::testing::UnitTest::GetInstance()->current_test_info()->name(), met_);
    const std::set<int> together = ReadMet(records / "met");
    const std::string summary =
        "the sweeps' last runs together: " + TemplateCount(all, together, TemplatesWithoutRoad()) + "\n" + MissedTemplates(all, together, TemplatesWithoutRoad());
    std::ofstream(records / "summary.txt") << summary;
    std::cout << "visited " << counts_.commands << " commands, " << counts_.kinds.size() << " kinds of mark, "
              << counts_.marks << " marks, " << counts_.rows << " rows: " << counts_.typed << " typed, "
              << counts_.refused << " refusals answered, " << counts_.picked << " picked, " << counts_.fonts
              << " font choosers, " << counts_.clamped << " numbers kept to a range; " << counts_.listKept << " drawn lists kept their entry; " << counts_.windows << " windows closed, " << counts_.menus << " mark menus; "
              << counts_.noTypedText.size() << " slider rows, " << counts_.readOnly.size() << " rows only shown; "
              << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count()
              << " s\nthis sweep: " << TemplateCount(all, met_, TemplatesWithoutRoad()) << "\n" << summary;
}

TEST_F(MarkSweep, mark_sweep) { SweepMarks(false); }
TEST_F(MarkSweep, mark_sweep_english) { SweepMarks(true); }

}  // namespace journey
