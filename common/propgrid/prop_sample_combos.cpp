/*
 * Paints the rows of two drop-down lists and carries a pick back to the grid item that owns the
 * list. A row is drawn in two steps: BeginRow prepares it and decides whether drawing goes on,
 * then the sample and its name are drawn from the same row number. A pick runs the other way, from
 * the list to the item's index and from there to the grid. The lists keep their own copy of the
 * names but just a plain pointer to the item.
 */
#include "propgrid/prop_sample_combos.h"

#include "platform/ui/painter.h"
#include "propgrid/mark_prop_list.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_line_items.h"
#include "propgrid/prop_samples.h"

namespace ui = plat::ui;

PLAT_UI_IMPLEMENT_DYNAMIC(CComboxLineType, plat::ui::ComboBox)
PLAT_UI_IMPLEMENT_DYNAMIC(CComboxStartArrowType, plat::ui::ComboBox)

CSampleComboBox::CSampleComboBox(CPropNamedSampleItem* owner, const std::vector<std::string>& names)
    : m_pOwner(owner), m_names(names) {}

// The index goes into the item before the grid is told, so a grid that reads the item while
// handling the change finds the new pick. Without an owner the pick stays in the list; with an
// owner but no grid, the item still takes the index.
void CSampleComboBox::OnSelchange() {
    COwnerDrawnCombo::OnSelchange();
    if (m_pOwner == nullptr) return;
    m_pOwner->SetIndex(GetSelection());
    if (CKqWndMarkPropList* grid = m_pOwner->GetPropList()) {
        grid->OnPropertyChanged(m_pOwner);
        grid->Invalidate();
    }
}

CComboxLineType::CComboxLineType(CPropLineType* owner, const std::vector<std::string>& names)
    : CSampleComboBox(owner, names) {}

void CComboxLineType::DrawItem(ui::Painter& painter, const ui::DrawItemInfo& info) {
    if (BeginRow(painter, info)) DrawLineType(painter, info.itemID, info.rcItem);
}

// The row number serves as line type and as name index, so the names must stand in type order. The
// sample lies on the row's middle: top 40 and bottom 58 give y = 49. A type without a sample still
// gets its label.
void CComboxLineType::DrawLineType(ui::Painter& painter, int type, ui::Rect rect) const {
    DrawLineSample(painter, rect.left, (rect.top + rect.bottom) / 2, type);
    DrawSampleLabel(painter, rect, SampleName(m_names, type));
}

CComboxStartArrowType::CComboxStartArrowType(CPropArrawType* owner, const std::vector<std::string>& names)
    : CSampleComboBox(owner, names) {}

void CComboxStartArrowType::DrawItem(ui::Painter& painter, const ui::DrawItemInfo& info) {
    if (!BeginRow(painter, info) || m_pOwner == nullptr) return;
    // The item's data must hold a CKqPropEnum pointer, because the cast goes through exactly that
    // type before dynamic_cast looks for the arrow property. Zero data or another kind of enum
    // property ends the drawing here, after BeginRow has done its part. The direction is asked for
    // at every row and not kept in the list.
    const auto* prop = dynamic_cast<const CKqPropArrowType*>(reinterpret_cast<CKqPropEnum*>(m_pOwner->GetData()));
    if (prop == nullptr) return;
    if (prop->IsStartArrow() != 0) {
        DrawFirstArrawType(painter, info.itemID, info.rcItem);
    } else {
        DrawSecondArrawType(painter, info.itemID, info.rcItem);
    }
}

void CComboxStartArrowType::DrawFirstArrawType(ui::Painter& painter, int type, ui::Rect rect) const {
    DrawArrowSample(painter, rect.left, (rect.top + rect.bottom) / 2, type, true);
    DrawSampleLabel(painter, rect, SampleName(m_names, type));
}

void CComboxStartArrowType::DrawSecondArrawType(ui::Painter& painter, int type, ui::Rect rect) const {
    DrawArrowSample(painter, rect.left, (rect.top + rect.bottom) / 2, type, false);
    DrawSampleLabel(painter, rect, SampleName(m_names, type));
}
