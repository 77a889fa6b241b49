/*
 * Turns mouse and key input on the object tree into a multiple selection, check states and the
 * deletion of marks. The TVIS_SELECTED flags of the items are changed first; ProcessSelectedNode
 * then rebuilds m_selected, the list of items and marks that deletion works from, so it has to run
 * after a change of the flags. An item leads to its mark through the GUID in its payload, looked
 * up in the active document's collection. Check states spread down through ChangeTreeItemState and
 * are summed up in the parent by ChangeParentState.
 */
#include "frame/tech_diagram_tree_ctrl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tech_diagram_dock_pane.h"
#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark_object.h"
#include "markup/mark_collect.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "platform/ui/styles.h"
#include "propgrid/workspace_dim_information.h"

using namespace plat::ui;

namespace {

// Marks of this type id keep their own state when their box is pressed.
constexpr int kFixedStateType = 59;

// Null without an application as well as without a document, so that callers have one pointer to
// test.
CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app != nullptr ? app->getActiveDocument() : nullptr;
}

CKqMarkCollect* MarkCollection() {
    CTqDocument* document = ActiveDocument();
    return document != nullptr ? document->GetMarkCol() : nullptr;
}

CWorkSpaceDimInformation* MarkupPropPane() {
    CTqApplication* app = CTqApplication::getApp();
    return app != nullptr ? app->getUIManager()->GetMarkupPropPane() : nullptr;
}

}  // namespace

// Gives an empty text for an item without a payload, so an empty result is no proof of a match.
std::string CTechDiagramTreeCtrl::GuidOf(Item item) const {
    const auto* payload = reinterpret_cast<const CollaTreeItemData*>(GetItemData(item));
    return payload != nullptr ? payload->GetGuid() : std::string();
}

// The mark is looked up afresh on each call and not kept in the item; the result is null without a
// document or when the collection has no such GUID.
CKqMarkObject* CTechDiagramTreeCtrl::MarkOf(Item item) const {
    CKqMarkCollect* marks = MarkCollection();
    return marks != nullptr && item != nullptr ? marks->FindByGuid(GuidOf(item)) : nullptr;
}

// Searches the second and third levels in tree order and returns the first match. Roots are not
// compared, and an item on a fourth level would not be found.
CTechDiagramTreeCtrl::Item CTechDiagramTreeCtrl::GetTreeItemFromData(const std::string& guid) const {
    for (Item root = GetRootItem(); root != nullptr; root = GetNextSiblingItem(root)) {
        for (Item child = GetChildItem(root); child != nullptr; child = GetNextSiblingItem(child)) {
            // Without the data test an empty guid would match an item that has no payload.
            if (GetItemData(child) != 0 && GuidOf(child) == guid) return child;
            for (Item grand = GetChildItem(child); grand != nullptr; grand = GetNextSiblingItem(grand)) {
                if (GetItemData(grand) != 0 && GuidOf(grand) == guid) return grand;
            }
        }
    }
    return nullptr;
}

// The state image index lies in bits 12 to 15 of the item state: 0x2000 gives 2.
int CTechDiagramTreeCtrl::GetCheckState(Item item) const {
    return static_cast<int>(GetItemState(item, TVIS_STATEIMAGEMASK) >> 12);
}

void CTechDiagramTreeCtrl::SetCheckState(Item item, int state) {
    SetItemState(item, static_cast<unsigned>(state) << 12, TVIS_STATEIMAGEMASK);
}

// Here check is a mark's status, 0 or 1, while the box shows state image check + 1, because image
// 0 means no box at all. The method sets the item and then everything below it; the parent is left
// to ChangeParentState.
void CTechDiagramTreeCtrl::ChangeTreeItemState(Item item, int check) {
    if (item == nullptr || MarkCollection() == nullptr) return;
    if (CKqMarkObject* mark = MarkOf(item)) {
        // Leaves before the mark's status or the items below it are touched.
        if (mark->GetTypeId() == kFixedStateType) return;
        SetCheckState(item, check + 1);
        mark->SetStatus(check);
        mark->Redraw();
    }
    if (!ItemHasChildren(item)) return;
    SetCheckState(item, check + 1);
    for (Item child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child)) {
        // Set here as well, because the call below does nothing for a child that has neither a
        // mark nor children.
        SetCheckState(child, check + 1);
        ChangeTreeItemState(child, check);
    }
}

// Sets the direct parent from the item and its siblings, so the item's own box must be up to date.
// With the item checked and one of two siblings unchecked the parent becomes mixed; if all agree
// it takes their state. An only child decides alone.
void CTechDiagramTreeCtrl::ChangeParentState(Item item) {
    const Item parent = item != nullptr ? GetParentItem(item) : nullptr;
    if (parent == nullptr) return;
    const bool checked = GetCheckState(item) >= kChecked;
    bool differs = false;
    for (Item sibling = GetChildItem(parent); sibling != nullptr; sibling = GetNextSiblingItem(sibling)) {
        if (sibling != item && (GetCheckState(sibling) >= kChecked) != checked) differs = true;
    }
    SetCheckState(parent, differs ? kMixed : checked ? kChecked : kUnchecked);
}

bool CTechDiagramTreeCtrl::HightLightStatleByMarkObj(CKqMarkObject* mark, bool keep) {
    if (mark == nullptr || mark->getGuid().empty()) return false;
    const Item item = GetTreeItemFromData(mark->getGuid());
    if (item == nullptr) return false;
    // GetKeyState is negative while a key is down. Holding Ctrl, or passing keep, therefore adds
    // this highlight to the earlier ones.
    if (!keep && GetKeyState(VK_CONTROL) >= 0) UnSetHightLight();
    SetItemState(item, TVIS_DROPHILITED, TVIS_DROPHILITED);
    EnsureVisible(item);
    return true;
}

bool CTechDiagramTreeCtrl::UnSetHightLight() {
    for (Item item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        SetItemState(item, 0, TVIS_DROPHILITED);
    }
    return true;
}

bool CTechDiagramTreeCtrl::UnSetHightLightByGuid(const std::string& guid) {
    const Item item = GetTreeItemFromData(guid);
    if (item == nullptr) return false;
    SetItemState(item, 0, TVIS_DROPHILITED);
    return true;
}

bool CTechDiagramTreeCtrl::IsItemSelected(Item item) const {
    return (GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

// Works on the item's flag and not through SelectItem, so that several items can be selected at
// once while the control keeps its single caret.
void CTechDiagramTreeCtrl::SetSelected(Item item, bool selected) {
    SetItemState(item, selected ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

void CTechDiagramTreeCtrl::ClearSelection() {
    for (Item item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) SetSelected(item, false);
}

// Selects the visible items from one end to the other, whichever comes first. Among A, B, C and D,
// the call (C, A) turns inside on at A, takes B, and turns it off at C, leaving D out. With equal
// ends inside stays off and one item is selected.
void CTechDiagramTreeCtrl::SelectItems(Item first, Item second) {
    ClearSelection();
    bool inside = false;
    for (Item item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        const bool end = item == first || item == second;
        if (end || inside) SetSelected(item, true);
        if (end && first != second) inside = !inside;
    }
}

// Shift takes precedence over Ctrl. A range leaves an existing m_anchor where it is, so the next
// Shift click stretches or shrinks it from the same start; a plain click moves the anchor.
void CTechDiagramTreeCtrl::SelectMultiple(Item item, unsigned flags) {
    if ((flags & MK_SHIFT) != 0) {
        if (m_anchor == nullptr) m_anchor = GetSelectedItem();
        SelectItems(m_anchor != nullptr ? m_anchor : item, item);
    } else if ((flags & MK_CONTROL) != 0) {
        SetSelected(item, !IsItemSelected(item));
        if (m_anchor == nullptr) m_anchor = item;
    } else {
        ClearSelection();
        SelectItem(item);
        // ClearSelection may have taken the flag from an item that already is the caret, and
        // selecting the caret again need not restore it.
        SetSelected(item, true);
        m_anchor = item;
    }
}

// Empties the list only. The items keep their flags, from which ProcessSelectedNode fills it
// again.
bool CTechDiagramTreeCtrl::ClearAllSeclect() {
    m_selected.clear();
    return true;
}

void CTechDiagramTreeCtrl::RemoveFromSelection(Item item) {
    m_selected.remove_if([item](const auto& entry) { return entry.first == item; });
}

// A mark is listed once: a second call with it returns false and leaves m_lastSelectGuid as it
// was.
bool CTechDiagramTreeCtrl::AddAppendItem(Item item, CKqMarkObject* mark) {
    if (item == nullptr || ActiveDocument() == nullptr) return false;
    if (std::any_of(m_selected.begin(), m_selected.end(), [mark](const auto& entry) { return entry.second == mark; })) {
        return false;
    }
    if (mark != nullptr) m_lastSelectGuid = mark->getGuid();
    else m_lastSelectGuid.clear();
    m_selected.emplace_back(item, mark);
    return true;
}

// Without a document or a view the old list stays. Otherwise it is rebuilt in tree order, not in
// the order of the clicks, so m_lastSelectGuid ends as that of the lowest selected mark.
void CTechDiagramTreeCtrl::ProcessSelectedNode() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr || document->getModelView() == nullptr) return;
    ClearAllSeclect();
    // Roots stand for no mark; marks sit on levels two and three.
    for (Item root = GetRootItem(); root != nullptr; root = GetNextSiblingItem(root)) {
        for (Item child = GetChildItem(root); child != nullptr; child = GetNextSiblingItem(child)) {
            if (IsItemSelected(child)) {
                if (CKqMarkObject* mark = MarkOf(child)) AddAppendItem(child, mark);
            }
            for (Item grand = GetChildItem(child); grand != nullptr; grand = GetNextSiblingItem(grand)) {
                if (!IsItemSelected(grand)) continue;
                if (CKqMarkObject* mark = MarkOf(grand)) AddAppendItem(grand, mark);
            }
        }
    }
    // The pane is told only once the list is complete.
    if (CWorkSpaceDimInformation* properties = MarkupPropPane(); properties && properties->IsPaneVisible()) {
        properties->SetMulNode();
    }
    CComFunction::Update();
}

void CTechDiagramTreeCtrl::OnLButtonDown(unsigned flags, Point point) {
    unsigned where = 0;
    const Item item = HitTest(point, &where);
    if (item != nullptr) SetFocus();
    if (item != nullptr && (where & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) != 0) {
        m_pressed = item;
        SelectMultiple(item, flags);
        ProcessSelectedNode();
        return;
    }
    if (item != nullptr && (where & TVHT_ONITEMSTATEICON) != 0) {
        ChangeTreeItemState(item, GetCheckState(item) >= kChecked ? 0 : 1);
        // Comes after the item's own change, because the parent's box is worked out from the
        // item's new state.
        ChangeParentState(item);
        CComFunction::Update();
        return;
    }
    TreeCtrl::OnLButtonDown(flags, point);
}

void CTechDiagramTreeCtrl::OnLButtonUp(unsigned flags, Point point) {
    m_pressed = nullptr;
    TreeCtrl::OnLButtonUp(flags, point);
}

void CTechDiagramTreeCtrl::OnRButtonDown(unsigned flags, Point point) {
    // Selects by the rules of a left click, so the menu acts on the selection as it stands after
    // this press. A root alone puts no mark in the list, and then no menu appears.
    OnLButtonDown(flags, point);
    if (m_selected.empty()) return;
    const CTqResourceGuard guard;
    Menu menu;
    if (!menu.LoadMenu(kMenu)) return;
    if (Menu* popup = menu.GetSubMenu(0)) {
        const Point at = Desktop::Get().GetCursorPos();
        // With the tree as owner, the chosen command arrives in OnCommand.
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
    }
}

void CTechDiagramTreeCtrl::OnKeyDown(unsigned key, unsigned repeat, unsigned flags) {
    // The standard control toggles a check box on the space bar, which would bypass
    // ChangeTreeItemState and leave the mark's status behind.
    if (key == VK_SPACE) return;
    TreeCtrl::OnKeyDown(key, repeat, flags);
}

void CTechDiagramTreeCtrl::OnKeyUp(unsigned key, unsigned repeat, unsigned flags) {
    const int code = static_cast<int>(key);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const Item caret = GetSelectedItem();
    if (code == VK_DELETE) {
        DeleteAllSelectionItem();
    } else if ((code == VK_UP || code == VK_DOWN || code == VK_PRIOR || code == VK_NEXT) && !shift) {
        // The standard control moved the caret on the press; it becomes the
        // one selected item.
        ClearSelection();
        if (caret != nullptr) SetSelected(caret, true);
        m_anchor = caret;
        ProcessSelectedNode();
    } else if ((code == VK_PRIOR || code == VK_NEXT) && caret != nullptr) {
        SelectItems(m_anchor != nullptr ? m_anchor : caret, caret);
        ProcessSelectedNode();
    } else if ((code == VK_UP || code == VK_DOWN) && caret != nullptr) {
        const Item next = code == VK_UP ? GetPrevVisibleItem(caret) : GetNextVisibleItem(caret);
        // At either end of the tree there is no next item, and the range stays as it is.
        if (next != nullptr) {
            SelectItem(next);
            SelectItems(m_anchor != nullptr ? m_anchor : caret, next);
        }
        ProcessSelectedNode();
    } else {
        TreeCtrl::OnKeyUp(key, repeat, flags);
    }
}

bool CTechDiagramTreeCtrl::OnCommand(WParam w, LParam l) {
    // The low word of w holds the command id.
    if ((w & 0xFFFF) == kDeleteCommand) {
        DeleteAllSelectionItem();
        return true;
    }
    return TreeCtrl::OnCommand(w, l);
}

bool CTechDiagramTreeCtrl::DeleteAllSelectionItem() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr || document->getModelView() == nullptr) return false;
    // The list is taken out first, because DeleteTreeItemByGuid calls RemoveFromSelection, which
    // would otherwise erase entries from the list this loop is walking.
    const SelectedList taken = std::exchange(m_selected, {});
    for (const auto& [item, mark] : taken) {
        if (mark == nullptr) continue;
        const std::string guid = mark->getGuid();
        // The item goes before its mark, and the mark is not used again after the document has
        // removed it.
        if (m_pPane != nullptr) m_pPane->DeleteTreeItemByGuid(guid);
        document->DeleteMarkObjToCol(mark);
    }
    CComFunction::ForceUpdate();
    return true;
}
