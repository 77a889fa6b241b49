/*
 * Turns the tab-separated text of a listing into windows with their controls, and finds the first
 * control that fits a key. The order of the lines carries meaning in both halves: a control line
 * belongs to the last window line before it, and an item belongs to the holder listed before it.
 */
#include "control_list.h"

#include <sstream>

namespace journey {

namespace {

// There is a field from the start, so even an empty line has an f[0]. Two tabs in a row give an
// empty field. A backslash takes the next character with it: t becomes a tab, n a line break,
// anything else itself; one at the very end of the line is kept.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Reads leading digits only, so "12px" gives 12; empty text or a number too large for int gives 0.
int Number(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// A label as read: without its mnemonic marker, also a Chinese label's
// "(&O)" tail.
std::string WithoutMarkers(const std::string& label) {
    std::string out;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // Four characters go: three here and one by the loop's own step, so "Open(&O)" becomes
        // "Open".
        if (label.compare(i, 2, "(&") == 0 && i + 3 < label.size() && label[i + 3] == ')') {
            i += 3;
            continue;
        }
        // The character after the marker is copied unseen, so "S&ave" gives "Save" and "&&" gives
        // one "&".
        if (label[i] == '&' && i + 1 < label.size()) ++i;
        out += label[i];
    }
    return out;
}

}  // namespace

std::vector<ListedWindow> ParseControlList(const std::string& text) {
    std::vector<ListedWindow> windows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = Fields(line);
        // Lines with another first word or another number of fields are passed over, as is a
        // control that comes before any window.
        if (f[0] == "window" && f.size() == 7) {
            windows.push_back({f[1], {Number(f[2]), Number(f[3]), Number(f[4]), Number(f[5])}, Number(f[6]), {}});
        } else if (f[0] == "control" && f.size() == 11 && !windows.empty()) {
            windows.back().controls.push_back({f[1], Number(f[2]), f[3],
                                               {Number(f[4]), Number(f[5]), Number(f[6]), Number(f[7])},
                                               f[8] == "1", f[9] == "1", f[10]});
        }
    }
    return windows;
}

// For example, kind "tree item", number 233 and holder 12 read: tree item 233 in 12.
std::string ControlKey::Describe() const {
    std::string text = kind.empty() ? "control" : kind;
    if (number) text += " " + std::to_string(*number);
    if (!label.empty()) text += " \"" + label + "\"";
    if (in) text += " in " + std::to_string(*in);
    return text;
}

std::optional<ListedControl> FindIn(const std::vector<ListedWindow>& windows, const ControlKey& key) {
    // Items follow the control that holds them.
    const auto holds = [](const std::string& kind) { return kind == "tree" || kind == "list" || kind == "grid" || kind == "tabs"; };
    const auto isItem = [](const std::string& kind) {
        return kind == "tree item" || kind == "list row" || kind == "property" || kind == "property group" || kind == "tab";
    };
    for (const ListedWindow& window : windows) {
        std::optional<int> holder;
        // For tree 5, tree item, button, tree item, the first item has holder 5 and the last has
        // none, because the button ended the tree's run.
        for (const ListedControl& control : window.controls) {
            if (holds(control.kind)) holder = control.number;
            else if (!isItem(control.kind)) holder.reset();
            if (key.in && (!isItem(control.kind) || holder != key.in)) continue;
            if (!key.kind.empty() && control.kind != key.kind) continue;
            if (key.number && control.number != *key.number) continue;
            if (!key.label.empty() && WithoutMarkers(control.label) != key.label) continue;
            // A control without an area offers no point to click, so the search goes on to a later
            // match.
            if (control.place.width <= 0 || control.place.height <= 0) continue;
            return control;
        }
    }
    return std::nullopt;
}

}  // namespace journey
