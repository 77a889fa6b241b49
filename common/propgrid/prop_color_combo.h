#pragma once
// The drop-down list of the colour item: every row a swatch; a pick only
// moves the list's own selection.
#include <string>

#include "propgrid/owner_drawn_combo.h"

namespace plat::scene {
class HBaseView;
}

class CPropColorType;

class CComboxCorlorType : public COwnerDrawnCombo {
    PLAT_UI_DECLARE_DYNAMIC(CComboxCorlorType)

public:
    CComboxCorlorType(CPropColorType* owner, plat::scene::HBaseView* view);
    void DrawItem(plat::ui::Painter& painter, const plat::ui::DrawItemInfo& info) override;
    void DrawLineType(plat::ui::Painter& painter, int index, const plat::ui::Rect& rect, const std::string& label,
                      plat::ui::ColorRef color) const;
    CPropColorType* GetOwner() const { return m_pOwner; }
    plat::scene::HBaseView* GetView() const { return m_pView; }

private:
    CPropColorType* m_pOwner;
    plat::scene::HBaseView* m_pView;
};
