#pragma once
// The common part of the probe line and probe point lists: a state bulb in
// column 0 that a click toggles without selecting, the name column, and the
// context menu over the selected rows. Each row's item data is its probe
// record; the derived list says whether a row's probe is drawn and shown.
#include <string>
#include <vector>

#include "output/list_ctrl_base.h"

namespace plat::ui {
class Menu;
}  // namespace plat::ui

class CProbeListCtrl : public CListCtrlBase {
public:
    // Report view, full-row selection and check boxes; "状态" and "名称".
    void InitColumns();
    // The selected rows in ascending order.
    std::vector<int> SelectedRows() const;

protected:
    CProbeListCtrl();

    // Whether the row has a record with a segment; whether that is shown.
    virtual bool HasDrawnProbe(int row) const = 0;
    virtual bool IsProbeShown(int row) const = 0;
    virtual void ToggleProbe(int row) = 0;
    // Takes out of the context menu what the list does not handle.
    virtual void PrepareMenu(plat::ui::Menu& popup) const = 0;

    void AppendRow(plat::ui::ItemData record, const std::string& name);

    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnRButtonDown(unsigned flags, plat::ui::Point point) override;
};
