#pragma once
// The tree base of the library's command and record trees: an extended
// selection (several items may carry the selected state; with the
// multiple-selection switch off, as every tree here has it, each mouse
// selection ends as a single one), the selection notices to the parent,
// the propagation of state-image indices to children and parents, and a
// search by item data.
#include "platform/ui/tree_ctrl.h"

class CTreeCtrlExBom : public plat::ui::TreeCtrl {
public:
    CTreeCtrlExBom();

    // Selects every visible item from the one met first to the other, both
    // included, and deselects the rest; false when neither is visible.
    bool SelectItems(plat::ui::TreeItem first, plat::ui::TreeItem second);
    // No caret, and no visible item selected (the argument has no effect).
    void ClearSelection(bool unused = false);
    unsigned GetSelectedCount() const;
    // Sets the state; a state image index (state >= 4096) is passed on to
    // the children (when `propagate`) and to the parents.
    bool SetItemStateEx(plat::ui::TreeItem item, unsigned state, unsigned mask, bool propagate = true);
    void SetChildrenState(plat::ui::TreeItem item, int index);
    void TravelSiblingAndParent(plat::ui::TreeItem item, int index);
    // The first item in pre-order from `start` (the first root when null)
    // whose item data is `value`; the walk goes on past the start's subtree.
    plat::ui::TreeItem FindItemByData(int value, plat::ui::TreeItem start = nullptr) const;

protected:
    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnLButtonUp(unsigned flags, plat::ui::Point point) override;
    void OnRButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnMouseMove(unsigned flags, plat::ui::Point point) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void SelectMultiple(plat::ui::TreeItem item, unsigned flags, plat::ui::Point point);

private:
    int StateImageOf(plat::ui::TreeItem item) const;
    void SetStateImage(plat::ui::TreeItem item, int index);
    void SetSelected(plat::ui::TreeItem item, bool selected);
    plat::ui::TreeItemInfo InfoOf(plat::ui::TreeItem item) const;
    // Shift with Up, Down, Page Up or Page Down: the range from the anchor.
    void ExtendByKey(unsigned key, unsigned repeat, unsigned flags);
    void NotifyParentOf(int code, plat::ui::TreeItem item, const plat::ui::TreeItemInfo& old, unsigned action,
                        plat::ui::Point point);

    bool m_selectPending = false;
    plat::ui::Point m_clickPoint;
    plat::ui::TreeItem m_pressedItem = nullptr;
    plat::ui::TreeItem m_anchorItem = nullptr;
    bool m_selectionComplete = true;
    bool m_multipleSelection = false;
};
