#pragma once
// The base of the report lists that draw their own rows: its own selection
// colours per cell, the ordinary click, the selected rows in order, and the
// hit test of the first column where the derived lists keep a state image.
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/list_ctrl.h"
#include "platform/ui/owner_draw.h"

class CListCtrlBase : public plat::ui::ListCtrl {
    PLAT_UI_DECLARE_DYNAMIC(CListCtrlBase)

public:
    CListCtrlBase();

    // Appends the selected rows, ascending; `rows` is not emptied first.
    void GetSelectedItems(std::vector<int>& rows) const;
    // Whether a sub-item hit test at the client point finds a row and column 0.
    bool IsHitOnFirstColumn(plat::ui::Point point) const;
    // The row height of owner-drawn rows.
    void MeasureItem(plat::ui::MeasureItemInfo& info) const { info.itemHeight = m_nItemHeight; }

    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;

protected:
    // Every cell in its own colours: white on light blue when selected,
    // black on white otherwise, the text 5 pixels in.
    void OnCustomDraw(plat::ui::NotifyHeader& header, plat::ui::LResult& result);

    // Whether a row's bulb is lit; empty for a row that shows no bulb.
    using BulbState = std::function<std::optional<bool>(int row)>;
    // Column 0 becomes a state bulb, lit or dark as `state` says; every
    // other cell is drawn as usual (instead of OnCustomDraw's colours).
    void ShowStateBulbs(BulbState state);

    int m_nItemHeight;
};
