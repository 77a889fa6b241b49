/*
 * Fills a list control with the solved bolts of the active data set, using the address of each
 * CAnchorLine as the row's item value. The rows own nothing: the lines belong to the data set's
 * anchor table, and the overrides turn the item value back into a pointer to read or change the
 * line. Filling takes lines from the active data set alone, while IsHeld looks through all data
 * sets of the active document.
 */
#include "setup/anchor_line_list_ctrl.h"

#include <algorithm>

#include "files/file_object.h"
#include "frame/document.h"
#include "setup/active_data_set.h"
#include "setup/anchor_table.h"

namespace ui = plat::ui;

namespace {

CAnchorLine* LineOf(ui::ItemData item) { return reinterpret_cast<CAnchorLine*>(item); }

const std::vector<CAnchorLine*>* CurrentLines() {
    const CFileObject* file = ActiveDataSet();
    return file ? &file->GetAnchorTable()->GetLines() : nullptr;
}

}  // namespace

CAnchorLineListCtrl::CAnchorLineListCtrl() : CShowStateListCtrl(3013, 2037) {}

void CAnchorLineListCtrl::ShowAllLines() {
    DeleteAllItems();
    if (const auto* lines = CurrentLines()) {
        for (CAnchorLine* line : *lines) AddLineRow(line);
    }
}

void CAnchorLineListCtrl::ShowGroupLines(int group) {
    DeleteAllItems();
    if (const auto* lines = CurrentLines()) {
        for (CAnchorLine* line : *lines) {
            if (line->group == group) AddLineRow(line);
        }
    }
}

void CAnchorLineListCtrl::AddLineRow(CAnchorLine* line) {
    if (line != nullptr) AddRow(reinterpret_cast<ui::ItemData>(line), line->group, line->name);
}

// Compares addresses without dereferencing the item, so it can be asked about a line that has
// since been deleted. The other overrides do dereference it and need a line that still exists.
bool CAnchorLineListCtrl::IsHeld(ui::ItemData item) const {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return false;
    for (const CFileObject* file : document->GetFileList()) {
        const auto& lines = file->GetAnchorTable()->GetLines();
        if (std::find(lines.begin(), lines.end(), LineOf(item)) != lines.end()) return true;
    }
    return false;
}

bool CAnchorLineListCtrl::IsShown(ui::ItemData item) const { return LineOf(item)->visible; }

void CAnchorLineListCtrl::SetShown(ui::ItemData item, bool shown) {
    LineOf(item)->visible = shown;
    LineOf(item)->UpdateVisibility();
}

int CAnchorLineListCtrl::GroupOf(ui::ItemData item) const { return LineOf(item)->group; }

std::vector<ui::ItemData> CAnchorLineListCtrl::AllItems() const {
    std::vector<ui::ItemData> items;
    if (const auto* lines = CurrentLines()) {
        for (CAnchorLine* line : *lines) items.push_back(reinterpret_cast<ui::ItemData>(line));
    }
    return items;
}
