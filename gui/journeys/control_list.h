#pragma once
// The program's own listing of the windows and controls it shows (asked for
// through the folder named by MORVANE_CONTROL_QUERY), read into places on
// the screen, and the search of a control in it by its number or its label.
#include <optional>
#include <string>
#include <vector>

#include "x_client.h"

namespace journey {

struct ListedControl {
    std::string kind;  // "button", "edit", "tree item", "ribbon button", "menu item", ...
    int number = 0;    // the control's or command's number; a tab's or menu item's position
    std::string label;
    Place place;       // on the screen
    bool enabled = true, checked = false;
    std::string value;
    int CentreX() const { return place.x + place.width / 2; }
    int CentreY() const { return place.y + place.height / 2; }
};

struct ListedWindow {
    std::string title;  // empty for the open popup menus
    Place client;       // the client area on the screen
    int dialogTemplate = 0;  // the resource template of a dialog; 0 for other windows
    std::vector<ListedControl> controls;
};

std::vector<ListedWindow> ParseControlList(const std::string& text);

// What a journey looks a control up by: its number, or its label (exactly,
// mnemonic markers left out), and when given its kind.
struct ControlKey {
    std::string kind;
    std::optional<int> number;
    std::string label;
    // For an item: the number of the tree, list, grid or tab control that holds it.
    std::optional<int> in;
    std::string Describe() const;
};
inline ControlKey Id(int number, std::string kind = {}) { return {std::move(kind), number, {}, std::nullopt}; }
inline ControlKey Label(std::string label, std::string kind = {}) { return {std::move(kind), std::nullopt, std::move(label), std::nullopt}; }
inline ControlKey Kind(std::string kind) { return {std::move(kind), std::nullopt, {}, std::nullopt}; }
inline ControlKey In(int holder, ControlKey item) {
    item.in = holder;
    return item;
}

// The first control of the windows that matches; none when none does.
std::optional<ListedControl> FindIn(const std::vector<ListedWindow>& windows, const ControlKey& key);

}  // namespace journey
