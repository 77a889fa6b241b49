#pragma once
// The input bolts of the current data set, one row per bolt, with the
// bolt's properties and its crossing markers on the context menu.
#include "setup/show_state_list_ctrl.h"

class CAnchorBar;
class CAnchorBarCollect;

class CAnchorBarListCtrl : public CShowStateListCtrl {
public:
    CAnchorBarListCtrl();

    void ShowAllBars();
    void ShowGroupBars(int group);
    void AddBarRow(CAnchorBar* bolt);

protected:
    bool IsHeld(plat::ui::ItemData item) const override;
    bool IsShown(plat::ui::ItemData item) const override;
    void SetShown(plat::ui::ItemData item, bool shown) override;
    int GroupOf(plat::ui::ItemData item) const override;
    std::vector<plat::ui::ItemData> AllItems() const override;
    void RefillAll() override { ShowAllBars(); }

private:
    void OnProperties();
    void OnShowIntersectPoints();
};
