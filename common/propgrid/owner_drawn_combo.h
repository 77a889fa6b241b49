#pragma once
// What the owner-drawn drop-down lists of the grid items share: rows of
// 18 pixels drawn on the window colour, or the highlight when selected,
// and the pick remembered.
#include <string>

#include "platform/ui/combo_box.h"

class COwnerDrawnCombo : public plat::ui::ComboBox {
public:
    COwnerDrawnCombo();

    // Every row is 18 pixels high.
    void MeasureItem(plat::ui::MeasureItemInfo& info) override;
    // Adds `text` with `data` as its item data; the new index or CB_ERR.
    int AddItem(int data, const std::string& text);
    // The user's pick: remembered as the selection.
    virtual void OnSelchange();
    int GetSelection() const { return m_nSelection; }

protected:
    // Row background: highlighted when selected; nothing for an empty box.
    bool BeginRow(plat::ui::Painter& painter, const plat::ui::DrawItemInfo& info) const;

private:
    int m_nSelection = 0;
};
