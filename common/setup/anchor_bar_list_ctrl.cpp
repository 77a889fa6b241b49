/*
 * Fills a list control with one row per bolt and answers the base list's questions about a row. A
 * row's item data is the bolt's own address, so the list owns no bolts and a row can outlast the
 * bolt it points to. Refills and AllItems look at the current data set, while IsHeld searches
 * every data set of the active document.
 */
#include "setup/anchor_bar_list_ctrl.h"

#include <algorithm>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_resource_guard.h"
#include "setup/active_data_set.h"
#include "setup/anchor_bar.h"
#include "setup/dlg_anchor_bar_prop.h"

namespace ui = plat::ui;

namespace {

CAnchorBar* BoltOf(ui::ItemData item) { return reinterpret_cast<CAnchorBar*>(item); }

CAnchorBarCollect* CurrentBolts() {
    CFileObject* file = ActiveDataSet();
    return file ? file->GetAnchorBarCol() : nullptr;
}

}  // namespace

CAnchorBarListCtrl::CAnchorBarListCtrl() : CShowStateListCtrl(366, 2035) {
    Map().OnCommand(32946, [this] { OnProperties(); });
    Map().OnCommand(32792, [this] { OnShowIntersectPoints(); });
}

void CAnchorBarListCtrl::ShowAllBars() {
    // Emptied before the check, so no rows of an earlier data set stay behind when there is none
    // now.
    DeleteAllItems();
    const CAnchorBarCollect* bolts = CurrentBolts();
    if (bolts == nullptr) return;
    for (CAnchorBar* bolt : bolts->GetAnchorBars()) {
        if (bolt != nullptr) AddBarRow(bolt);
    }
}

void CAnchorBarListCtrl::ShowGroupBars(int group) {
    DeleteAllItems();
    const CAnchorBarCollect* bolts = CurrentBolts();
    if (bolts == nullptr) return;
    for (CAnchorBar* bolt : bolts->GetAnchorBars()) {
        if (bolt != nullptr && bolt->GetGroupNumber() == group) AddBarRow(bolt);
    }
}

void CAnchorBarListCtrl::AddBarRow(CAnchorBar* bolt) {
    if (bolt != nullptr) AddRow(reinterpret_cast<ui::ItemData>(bolt), bolt->GetGroupNumber(), bolt->GetName());
}

// Rows may point into any data set of the document: the one current at the last refill.
bool CAnchorBarListCtrl::IsHeld(ui::ItemData item) const {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return false;
    for (const CFileObject* file : document->GetFileList()) {
        const auto& bolts = file->GetAnchorBarCol()->GetAnchorBars();
        // Compares addresses without reading through them, because the item may point to a bolt
        // already destroyed.
        if (std::find(bolts.begin(), bolts.end(), BoltOf(item)) != bolts.end()) return true;
    }
    return false;
}

// Reads through the pointer, as SetShown and GroupOf do, so the item must be a bolt that still
// exists.
bool CAnchorBarListCtrl::IsShown(ui::ItemData item) const { return BoltOf(item)->IsShow() != 0; }

void CAnchorBarListCtrl::SetShown(ui::ItemData item, bool shown) { BoltOf(item)->Show(shown ? 1 : 0); }

int CAnchorBarListCtrl::GroupOf(ui::ItemData item) const { return BoltOf(item)->GetGroupNumber(); }

// Taken from the collection and not from the rows, so bolts left out by ShowGroupBars are
// included.
std::vector<ui::ItemData> CAnchorBarListCtrl::AllItems() const {
    std::vector<ui::ItemData> items;
    if (const CAnchorBarCollect* bolts = CurrentBolts()) {
        for (CAnchorBar* bolt : bolts->GetAnchorBars()) {
            if (bolt != nullptr) items.push_back(reinterpret_cast<ui::ItemData>(bolt));
        }
    }
    return items;
}

void CAnchorBarListCtrl::OnProperties() {
    const std::vector<int> rows = SelectedHeldRows();
    if (rows.size() != 1) return;
    // Declared before the dialog, so it is released after the dialog is destroyed.
    const CTqResourceGuard guard;
    CDlgAnchorBarProp dialog(BoltOf(GetItemData(rows.front())), nullptr);
    dialog.DoModal();
}

void CAnchorBarListCtrl::OnShowIntersectPoints() {
    const std::vector<int> rows = SelectedHeldRows();
    // With several rows selected, only the first one's bolt gets markers.
    if (!rows.empty()) BoltOf(GetItemData(rows.front()))->ShowIntersectPoints();
}
