#pragma once
// The solved bolts of the current data set, one row per bolt result line.
#include "setup/show_state_list_ctrl.h"

class CAnchorLine;

class CAnchorLineListCtrl : public CShowStateListCtrl {
public:
    CAnchorLineListCtrl();

    void ShowAllLines();
    void ShowGroupLines(int group);
    void AddLineRow(CAnchorLine* line);

protected:
    bool IsHeld(plat::ui::ItemData item) const override;
    bool IsShown(plat::ui::ItemData item) const override;
    void SetShown(plat::ui::ItemData item, bool shown) override;
    int GroupOf(plat::ui::ItemData item) const override;
    std::vector<plat::ui::ItemData> AllItems() const override;
    void RefillAll() override { ShowAllLines(); }
};
