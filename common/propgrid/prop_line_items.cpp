/*
 * Shows line and arrow types in the grid as a drawn sample with a name, and builds the lists they
 * are picked from. The drawing reads its number from the property object behind the item data,
 * while GetIndex and SetIndex work on the row's own text. A new text therefore does not alter the
 * sample until the property's number changes too.
 */
#include "propgrid/prop_line_items.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/painter.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_sample_combos.h"
#include "propgrid/prop_samples.h"

namespace ui = plat::ui;

namespace {

constexpr int kLineComboId = 105;
constexpr int kArrowComboId = 103;

// The item data must be zero or the address of a CKqPropEnum; the cast checks nothing.
CKqPropEnum* EnumOf(const ui::PropertyGridProperty& item) { return reinterpret_cast<CKqPropEnum*>(item.GetData()); }

}  // namespace

CPropNamedSampleItem::CPropNamedSampleItem(const std::string& name, const std::string& value,
                                           std::vector<std::string> names, const std::string& description,
                                           ui::ItemData data)
    : CPropComboItem(name, value, description, data), m_names(std::move(names)) {
    for (const std::string& option : m_names) AddOption(option);
}

// Compares with exact case and takes the first match. A value that holds no string leaves the
// pointer null, which ends the loop before the first name.
int CPropNamedSampleItem::GetIndex() const {
    const auto* text = std::get_if<std::string>(&GetValue());
    for (std::size_t i = 0; text != nullptr && i < m_names.size(); ++i) {
        if (m_names[i] == *text) return static_cast<int>(i);
    }
    return 0;
}

void CPropNamedSampleItem::SetIndex(int index) { SetValue(NameAt(index)); }

std::string CPropNamedSampleItem::NameAt(int index) const { return SampleName(m_names, index); }

bool CPropLineType::OnDrawValue(ui::Painter& painter, const ui::Rect& rect) {
    // Kept for ComboAnchor, so that a list opened later is placed by the cell last drawn.
    m_valueRect = rect;
    const CKqPropEnum* prop = EnumOf(*this);
    // The property counts from 1 and the names from 0: value 3 becomes type 2, the dotted line.
    DrawValue(painter, rect, prop != nullptr ? prop->GetValue() - 1 : 0);
    return true;
}

void CPropLineType::DrawValue(ui::Painter& painter, ui::Rect rect, int type) const {
    const int y = (rect.top + rect.bottom) / 2;
    // An unknown type shows as a solid line with the first name.
    const bool known = type >= 1 && type <= 4;
    DrawLineSample(painter, rect.left, y, known ? type : 0);
    DrawSampleLabel(painter, rect, known ? NameAt(type) : NameAt(0));
}

ui::Rect CPropLineType::ComboAnchor() const {
    // Not drawn yet (no screen): the row stands for the value rectangle.
    return m_valueRect.IsEmpty() ? GetRect() : m_valueRect;
}

std::unique_ptr<ui::ComboBox> CPropLineType::CreateCombo(ui::Window* parent, ui::Rect rect) {
    return Created(std::make_unique<CComboxLineType>(this, m_names), parent, rect, kLineComboId);
}

bool CPropArrawType::OnDrawValue(ui::Painter& painter, const ui::Rect& rect) {
    const auto* prop = dynamic_cast<const CKqPropArrowType*>(EnumOf(*this));
    // Without an arrow property the sample is type 0, drawn as a start arrow. A flag other than 1
    // means the line's other end.
    DrawValue(painter, rect, prop != nullptr ? prop->GetValue() : 0, prop == nullptr || prop->IsStartArrow() == 1);
    return true;
}

void CPropArrawType::DrawValue(ui::Painter& painter, ui::Rect rect, int type, bool startArrow) const {
    // An unknown type shows as a plain line.
    if (!DrawArrowSample(painter, rect.left, (rect.top + rect.bottom) / 2, type, startArrow)) {
        DrawArrowSample(painter, rect.left, (rect.top + rect.bottom) / 2, 0, startArrow);
    }
    // The label keeps the type asked for, so a number outside the list has an empty name, unlike a
    // line type, which falls back to the first name.
    DrawSampleLabel(painter, rect, NameAt(type));
}

std::unique_ptr<ui::ComboBox> CPropArrawType::CreateCombo(ui::Window* parent, ui::Rect rect) {
    return Created(std::make_unique<CComboxStartArrowType>(this, m_names), parent, rect, kArrowComboId);
}
