#pragma once
// The common part of the two bolt lists: a state bulb in column 0 that a
// click toggles without selecting, the group and name columns, and the
// context commands that show and hide rows, a group or everything. A row's
// item data is an object the derived list reaches through its data set; a
// row whose object is no longer held there is never used again: the list
// empties itself at the next action and paints nothing for it.
#include <vector>

#include "output/list_ctrl_base.h"

class CShowStateListCtrl : public CListCtrlBase {
public:
    // Report view, full-row selection and check boxes, three columns.
    void InitColumns();

protected:
    // The context menus: Chinese and English.
    CShowStateListCtrl(int chineseMenu, int englishMenu);

    // The derived list's objects.
    virtual bool IsHeld(plat::ui::ItemData item) const = 0;
    virtual bool IsShown(plat::ui::ItemData item) const = 0;
    virtual void SetShown(plat::ui::ItemData item, bool shown) = 0;
    virtual int GroupOf(plat::ui::ItemData item) const = 0;
    // Every object of the data set, listed or not.
    virtual std::vector<plat::ui::ItemData> AllItems() const = 0;
    virtual void RefillAll() = 0;

    void AddRow(plat::ui::ItemData item, int group, const std::string& name);
    // The held object of a row, 0 when the row's object is gone.
    plat::ui::ItemData HeldItem(int row) const;
    // The selected rows; none (and the list emptied) when any of them is gone.
    std::vector<int> SelectedHeldRows();

    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnRButtonDown(unsigned flags, plat::ui::Point point) override;

private:
    void ShowSelected(bool shown);
    // 32778 to 32780 through every object of the data set.
    void ShowByGroup(int command);

    int m_chineseMenu;
    int m_englishMenu;
};
