/*
 * Builds a multiple selection on a tree control that by itself tracks one caret item: the selected
 * items are those carrying TVIS_SELECTED, and m_anchorItem marks where a range starts. Mouse and
 * key handlers lead into SelectMultiple or ExtendByKey, which lower m_selectionComplete while they
 * work, so that the parent gets one closing TVN_SELCHANGED instead of one per step. A press on a
 * selected item is settled only on release, which leaves room for a drag. State images share the
 * item's state word but spread through the tree on their own path.
 */
#include "frame/tree_ctrl_ex_bom.h"

#include <cstdlib>
#include <vector>

#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_map.h"

using namespace plat::ui;

namespace {
// The state image index starts at bit 12 of the item state: index 2 is stored as 0x2000.
constexpr unsigned kStateImageShift = 12;
}  // namespace

CTreeCtrlExBom::CTreeCtrlExBom() {
    // The standard control's own notice is hidden while a selection is being
    // built; the tree's own notice replaces it.
    Map().OnNotifyReflectEx(TVN_SELCHANGED, [this](NotifyHeader&, LResult&) { return !m_selectionComplete; });
    Map().OnNotifyReflectEx(TVN_ITEMEXPANDING, [this](NotifyHeader& header, LResult&) {
        auto& notice = static_cast<TreeViewNotify&>(header);
        // Descendants must lose the selected state as they are hidden, because counting, clearing
        // and range selection walk visible items only and would no longer reach them.
        if ((notice.action & TVE_COLLAPSE) != 0 && (notice.action & TVE_EXPAND) == 0) {
            // Every descendant, not only the children.
            std::vector<TreeItem> pending{GetChildItem(notice.itemNew.hItem)};
            while (!pending.empty()) {
                // Each stack entry is the first child of some item; the inner loop runs along its
                // siblings and pushes their first children. A leaf pushes null, which the loop
                // skips.
                TreeItem item = pending.back();
                pending.pop_back();
                for (; item != nullptr; item = GetNextSiblingItem(item)) {
                    SetSelected(item, false);
                    pending.push_back(GetChildItem(item));
                }
            }
        }
        return false;
    });
}

TreeItemInfo CTreeCtrlExBom::InfoOf(TreeItem item) const {
    TreeItemInfo info;
    if (item == nullptr) return info;
    info.hItem = item;
    info.state = GetItemState(item, 0xFFFF);
    info.lParam = GetItemData(item);
    return info;
}

void CTreeCtrlExBom::NotifyParentOf(int code, TreeItem item, const TreeItemInfo& old, unsigned action, Point point) {
    if (GetParent() == nullptr) return;
    TreeViewNotify notice;
    notice.code = code;
    notice.action = action;
    notice.itemOld = old;
    notice.itemNew = InfoOf(item);
    notice.ptDrag = point;
    NotifyParent(notice);
}

void CTreeCtrlExBom::SetSelected(TreeItem item, bool selected) {
    if (item == nullptr) return;
    // TVIS_SELECTED lies below 4096, so this call never sets off the state image propagation in
    // SetItemStateEx.
    SetItemStateEx(item, selected ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

void CTreeCtrlExBom::OnLButtonDown(unsigned flags, Point point) {
    unsigned hit = 0;
    TreeItem item = HitTest(point, &hit);
    if (item != nullptr && (hit & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) != 0) {
        // Icon and label hits return without the base handler, so focus is taken by hand.
        SetFocus();
        m_pressedItem = item;
        // Pressing a selected item must not reduce the selection yet, since the press may begin a
        // drag; OnLButtonUp does it unless a drag came first.
        if (GetItemState(item, TVIS_SELECTED) != 0) {
            m_selectPending = true;
        } else {
            SelectMultiple(item, flags, point);
            m_selectPending = false;
        }
        m_clickPoint = point;
        return;
    }
    if (item != nullptr && (hit & TVHT_ONITEMSTATEICON) != 0) {
        SetFocus();
        return;
    }
    TreeCtrl::OnLButtonDown(flags, point);
}

void CTreeCtrlExBom::OnLButtonUp(unsigned flags, Point point) {
    if (m_selectPending) {
        // Must run before m_pressedItem is cleared, since SelectMultiple names that item in its
        // closing notice.
        SelectMultiple(m_pressedItem, flags, point);
        m_selectPending = false;
    }
    m_pressedItem = nullptr;
    TreeCtrl::OnLButtonUp(flags, point);
}

void CTreeCtrlExBom::OnRButtonDown(unsigned flags, Point point) {
    unsigned hit = 0;
    TreeItem item = HitTest(point, &hit);
    // With two or more items selected the caret stays put, so a right click leaves the group
    // intact.
    if (item != nullptr && (hit & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) != 0 &&
        GetSelectedCount() < 2) {
        SelectItem(item);
    }
    TreeCtrl::OnRButtonDown(flags, point);
}

void CTreeCtrlExBom::OnMouseMove(unsigned flags, Point point) {
    const Size drag = Desktop::Get().GetDriver().DragSize();
    // Passing the drag size on one axis is enough: with a size of 4, a move of 5 starts the drag
    // and a move of 4 does not. Clearing m_pressedItem below limits it to one drag per press.
    if (m_pressedItem != nullptr &&
        (std::abs(point.x - m_clickPoint.x) > drag.cx || std::abs(point.y - m_clickPoint.y) > drag.cy)) {
        m_selectPending = false;
        if (GetParent() != nullptr && (GetStyle() & TVS_DISABLEDRAGDROP) == 0) {
            NotifyParentOf(TVN_BEGINDRAG, m_pressedItem, TreeItemInfo{}, 0, point);
        }
        m_pressedItem = nullptr;
    }
    TreeCtrl::OnMouseMove(flags, point);
}

void CTreeCtrlExBom::OnKeyDown(unsigned key, unsigned repeat, unsigned flags) {
    const int code = static_cast<int>(key);
    // A check box of a derived tree is never toggled from the keyboard.
    if (code == VK_SPACE) return;
    const bool paging = code == VK_PRIOR || code == VK_NEXT;
    const bool stepping = code == VK_UP || code == VK_DOWN;
    if (!paging && !stepping) {
        TreeCtrl::OnKeyDown(key, repeat, flags);
        return;
    }
    if (Desktop::Get().Keys().IsDown(VK_SHIFT)) {
        ExtendByKey(key, repeat, flags);
        return;
    }
    TreeItem caret = GetSelectedItem();
    // Looked up before ClearSelection, which removes the caret that this search starts from.
    TreeItem next = caret == nullptr ? nullptr : code == VK_UP ? GetPrevVisibleItem(caret) : GetNextVisibleItem(caret);
    if (GetSelectedCount() > 1) ClearSelection();
    if (paging || next != nullptr) TreeCtrl::OnKeyDown(key, repeat, flags);
    // Movement without Shift restarts ranges: the next Shift range grows from where the caret is
    // now.
    m_anchorItem = GetSelectedItem();
}

void CTreeCtrlExBom::ExtendByKey(unsigned key, unsigned repeat, unsigned flags) {
    const int code = static_cast<int>(key);
    if (code == VK_PRIOR || code == VK_NEXT) {
        m_selectionComplete = false;
        TreeCtrl::OnKeyDown(key, repeat, flags);
        // The base control has moved the caret by a page; the range is then rebuilt from the
        // anchor to that new caret.
        SelectItems(m_anchorItem, GetSelectedItem());
        m_selectionComplete = true;
        NotifyParentOf(TVN_SELCHANGED, GetSelectedItem(), TreeItemInfo{}, 0, {});
        return;
    }
    TreeItem caret = GetSelectedItem();
    TreeItem next = caret == nullptr ? nullptr : code == VK_UP ? GetPrevVisibleItem(caret) : GetNextVisibleItem(caret);
    if (next != nullptr) {
        m_selectionComplete = false;
        // Read before SelectItem, which can change the state of the item.
        const bool wasUnselected = GetItemState(next, TVIS_SELECTED) == 0;
        SelectItem(next);
        if (m_anchorItem == nullptr) m_anchorItem = caret;
        if (wasUnselected || GetItemState(caret, TVIS_SELECTED) == 0) SelectItems(m_anchorItem, next);
        m_selectionComplete = true;
        NotifyParentOf(TVN_SELCHANGED, next, TreeItemInfo{}, 0, {});
    }
    // The base handler is not called for Shift with Up or Down, so the key notice is sent by hand,
    // even when there was no neighbour to move to.
    if (GetParent() != nullptr) {
        TreeKeyDownNotify notice;
        notice.code = TVN_KEYDOWN;
        notice.wVKey = code;
        NotifyParent(notice);
    }
}

void CTreeCtrlExBom::SelectMultiple(TreeItem item, unsigned flags, Point point) {
    // Captured before anything changes, because the closing notice reports the caret item from
    // before the click.
    const TreeItemInfo old = InfoOf(GetSelectedItem());
    TreeItemInfo changedFrom = old;
    m_selectionComplete = false;
    const auto selectOnly = [this](TreeItem only) {
        ClearSelection();
        SelectItem(only);
        SetSelected(only, true);
        m_anchorItem = only;
    };
    if ((flags & MK_SHIFT) != 0) {
        if (m_anchorItem == nullptr) m_anchorItem = GetSelectedItem();
        SelectItems(m_anchorItem, item);
    } else if ((flags & MK_CONTROL) != 0) {
        TreeItem caret = GetSelectedItem();
        const bool caretSelected = caret != nullptr && GetItemState(caret, TVIS_SELECTED) != 0;
        if (caretSelected) SetSelected(caret, true);
        // Ctrl flips the clicked item: a selected one goes off, an unselected one on.
        SetSelected(item, GetItemState(item, TVIS_SELECTED) == 0);
        if (caretSelected && caret != item) SetSelected(caret, true);
        if (m_anchorItem == nullptr) m_anchorItem = item;
        NotifyParentOf(TVN_SELCHANGING, item, TreeItemInfo{}, TVC_BYMOUSE, point);
        changedFrom = TreeItemInfo{};
    } else {
        selectOnly(item);
    }
    // With the switch off this replaces whatever the branches above built and moves the anchor to
    // the clicked item.
    if (!m_multipleSelection) selectOnly(item);
    m_selectionComplete = true;
    NotifyParentOf(TVN_SELCHANGED, m_pressedItem, changedFrom, 0, point);
}

bool CTreeCtrlExBom::SelectItems(TreeItem first, TreeItem second) {
    TreeItem start = nullptr;
    TreeItem end = nullptr;
    // The first walk only finds which end comes first. Example: visible A, B, C, D with first D
    // and second B gives start B and end D, so B, C and D become selected and A does not.
    for (TreeItem item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        if (item == first || item == second) {
            start = item;
            end = item == first ? second : first;
            break;
        }
    }
    if (start == nullptr) return false;
    // The caret moves before the states are set, so that the loop below has the last word on each
    // visible item.
    SelectItem(second);
    bool inside = false;
    for (TreeItem item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        if (item == start) inside = true;
        // Taken before the end test, so the end item still counts; when start equals end, that one
        // item is selected.
        const bool wanted = inside;
        if (item == end) inside = false;
        if ((GetItemState(item, TVIS_SELECTED) != 0) != wanted) SetSelected(item, wanted);
    }
    return true;
}

void CTreeCtrlExBom::ClearSelection(bool) {
    SelectItem(nullptr);
    for (TreeItem item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        if (GetItemState(item, TVIS_SELECTED) != 0) SetSelected(item, false);
    }
}

unsigned CTreeCtrlExBom::GetSelectedCount() const {
    unsigned count = 0;
    for (TreeItem item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        if (GetItemState(item, TVIS_SELECTED) != 0) ++count;
    }
    return count;
}

int CTreeCtrlExBom::StateImageOf(TreeItem item) const {
    return static_cast<int>(GetItemState(item, TVIS_STATEIMAGEMASK) >> kStateImageShift);
}

void CTreeCtrlExBom::SetStateImage(TreeItem item, int index) {
    SetItemState(item, static_cast<unsigned>(index) << kStateImageShift, TVIS_STATEIMAGEMASK);
}

bool CTreeCtrlExBom::SetItemStateEx(TreeItem item, unsigned state, unsigned mask, bool propagate) {
    const bool done = SetItemState(item, state, mask);
    // The state is read for an index whatever the mask says: 0x2000 gives index 2, while a state
    // below 4096 stops here.
    if (state >= (1u << kStateImageShift)) {
        const int index = static_cast<int>(state >> kStateImageShift);
        if (propagate) SetChildrenState(item, index);
        TravelSiblingAndParent(item, index);
    }
    return done;
}

void CTreeCtrlExBom::SetChildrenState(TreeItem item, int index) {
    bool first = true;
    for (TreeItem child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child)) {
        // Children with image 0 are passed over, apart from the first, which takes the index in
        // any case.
        if (first || StateImageOf(child) != 0) SetStateImage(child, index);
        first = false;
        SetChildrenState(child, index);
    }
}

void CTreeCtrlExBom::TravelSiblingAndParent(TreeItem item, int index) {
    TreeItem parent = GetParentItem(item);
    if (parent == nullptr) return;
    int seen = index;
    // Searches for a sibling whose image is neither 0 nor the index. Meeting one makes the group
    // mixed; otherwise the parent takes the index and the search repeats one level up.
    for (TreeItem next = GetNextSiblingItem(item); next != nullptr; next = GetNextSiblingItem(next)) {
        seen = StateImageOf(next);
        if (seen != index && seen != 0) break;
    }
    if (seen == index) {
        for (TreeItem before = GetPrevSiblingItem(item); before != nullptr; before = GetPrevSiblingItem(before)) {
            seen = StateImageOf(before);
            if (seen != index && seen != 0) break;
        }
    }
    if (seen != index && seen != 0) {
        // Mixed below means mixed all the way up, so ancestors get 2 without a look at their
        // siblings. Example: index 1 beside a sibling with 3 gives 2 for parent and grandparent,
        // while an ancestor with image 0 keeps it.
        for (TreeItem up = parent; up != nullptr; up = GetParentItem(up)) {
            if (StateImageOf(up) != 0) SetStateImage(up, 2);
        }
        return;
    }
    if (StateImageOf(parent) != 0) SetStateImage(parent, index);
    TravelSiblingAndParent(parent, index);
}

TreeItem CTreeCtrlExBom::FindItemByData(int value, TreeItem start) const {
    TreeItem item = start != nullptr ? start : GetRootItem();
    while (item != nullptr) {
        if (static_cast<int>(GetItemData(item)) == value) return item;
        // Goes down to the first child; at a leaf it climbs until an item has a next sibling.
        // Running out of parents ends the search with null.
        if (TreeItem child = GetChildItem(item)) {
            item = child;
            continue;
        }
        while (item != nullptr && GetNextSiblingItem(item) == nullptr) item = GetParentItem(item);
        if (item != nullptr) item = GetNextSiblingItem(item);
    }
    return nullptr;
}
