/*
 * Carries an edited grid row back into the property behind it and keeps the slider windows lined
 * up with their rows. An edit enters with the row, finds the property through the row's item data
 * and the mark through the property's parent, and is converted by the property's type code. The
 * mark is then saved, the document flagged as modified and the view updated, while a refused
 * number stops before all three. Sliders are registered one by one and placed again after each
 * left click.
 */
#include "propgrid/mark_prop_list.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <optional>
#include <string>

#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "markup/kq_mark_object.h"
#include "platform/scene/view/base_view.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/number_entry.h"
#include "propgrid/log_font_convert.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_line_items.h"
#include "propgrid/prop_object.h"
#include "propgrid/prop_slider_item.h"
#include "propgrid/prop_truetype_font.h"

namespace ui = plat::ui;

namespace {

// These must equal the codes GetType() answers, because the switch below picks its static_cast by
// them alone. Line and arrow types share the enumeration class with kEnum.
enum PropCode { kBool = 1, kDouble = 2, kInt = 3, kString = 4, kColor = 5, kFloat = 8, kTrueTypeFont = 10, kEnum = 20,
                kLineType = 21, kArrowType = 22 };

}  // namespace

void CKqWndMarkPropList::OnPropertyChanged(ui::PropertyGridProperty* item) const {
    if (m_pView == nullptr || item == nullptr) return;
    // The item data is the property's address stored as an integer, so the property must outlive
    // its row. A row with zero here has no property and is skipped.
    auto* prop = reinterpret_cast<CKqPropObject*>(item->GetData());
    if (prop == nullptr) return;
    if (auto* mark = dynamic_cast<CKqMarkObject*>(prop->GetParentObj())) OnPropertyChanged_Mark(mark, prop, item);
    CComFunction::ForceUpdate();
}

void CKqWndMarkPropList::OnPropertyChanged_Mark(CKqMarkObject* mark, CKqPropObject* prop,
                                                ui::PropertyGridProperty* item) const {
    if (mark == nullptr || prop == nullptr || item == nullptr || m_pView == nullptr || m_pView->GetModel() == nullptr) {
        return;
    }
    // Used by the kinds edited as text; colours, fonts, lines and arrows are read from the row
    // object instead.
    const std::string text = ui::PropertyValueToText(item->GetValue());
    switch (prop->GetType()) {
    case kBool:
        // The grid's true converts to -1; the property keeps 1 for true.
        static_cast<CKqPropBool*>(prop)->SetValue(plat::sys::AtoI(text) != 0 ? 1 : 0);
        break;
    case kDouble: {
        // Taken as typed: the property's 0..100 is only the slider's scale.
        auto* number = static_cast<CKqPropDouble*>(prop);
        const std::optional<double> value = ui::ParseNumberEntry(text, number->GetEntryRange());
        if (!value) {
            // Not a number of its range: the row shows the value the property keeps.
            item->SetValue(plat::sys::Format("%.6f", number->GetValue()));
            RefuseNumber();
            // Leaves before the save, the modified flag and the view update, since the property
            // has not changed.
            return;
        }
        number->SetValue(*value);
        break;
    }
    case kInt: {
        auto* number = static_cast<CKqPropInt*>(prop);
        // The cast to int below relies on this range staying within int.
        const std::optional<long long> typed = ui::ParseIntegerEntry(text, number->GetEntryRange().InInt());
        if (!typed) {
            item->SetValue(plat::sys::Format("%d", number->GetValue()));
            RefuseNumber();
            return;
        }
        int value = static_cast<int>(*typed);
        // An accepted number beyond the property's own limits is pulled to the nearer one: with
        // limits 0 and 10, a typed 15 is stored as 10.
        if (number->HasRange()) value = std::clamp(value, number->GetMin(), number->GetMax());
        number->SetValue(value);
        break;
    }
    case kString:
        static_cast<CKqPropString*>(prop)->SetValue(text);
        break;
    case kColor:
        if (const auto* colorItem = dynamic_cast<const ui::PropertyGridColorProperty*>(item)) {
            const ui::ColorRef c = colorItem->GetColor();
            // Red is the lowest byte and each channel is scaled to 0..1, so 0x0080FF becomes 1.0,
            // about 0.502 and 0.
            const double rgb[3] = {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
            static_cast<CKqPropColor*>(prop)->SetValue(rgb);
        }
        break;
    case kFloat: {
        auto* number = static_cast<CKqPropFloat*>(prop);
        const std::optional<double> typed = ui::ParseNumberEntry(text, number->GetEntryRange().InFloat());
        if (!typed) {
            item->SetValue(plat::sys::Format("%.6f", static_cast<double>(number->GetValue())));
            RefuseNumber();
            return;
        }
        float value = static_cast<float>(*typed);
        if (number->HasRange() && (value < number->GetPropFloatMin() || value > number->GetPropFloatMax())) {
            value = std::clamp(value, number->GetPropFloatMin(), number->GetPropFloatMax());
            // The row is rewritten only when the value was clamped; a value within the limits
            // stays displayed as typed.
            item->SetValue(plat::sys::Format("%.1f", static_cast<double>(value)));
        }
        number->SetValue(value);
        break;
    }
    case kTrueTypeFont:
        if (const auto* fontItem = dynamic_cast<const ui::PropertyGridFontProperty*>(item)) {
            auto* font = static_cast<CKqPropTrueTypeFont*>(prop);
            // The row offers no colour: the text keeps its own.
            const COLORREF colour = fontItem->GetColor() == ui::kNoColor ? font->GetTextColor() : fontItem->GetColor();
            const LOGFONTA chosen = FromGridFont(fontItem->GetLogFont());
            font->SetFontValue(colour, &chosen);
        }
        break;
    case kEnum:
        static_cast<CKqPropEnum*>(prop)->SetValue(static_cast<CKqPropEnum*>(prop)->FindEnumIndex(text));
        break;
    case kLineType:
        if (const auto* lineItem = dynamic_cast<const CPropLineType*>(item)) {
            // The row counts its line types from 0 and the property from 1, so the first one is
            // stored as 1. Arrow types below are stored without this shift.
            static_cast<CKqPropEnum*>(prop)->SetValue(lineItem->GetIndex() + 1);
        }
        break;
    case kArrowType:
        if (const auto* arrowItem = dynamic_cast<const CPropArrawType*>(item)) {
            static_cast<CKqPropEnum*>(prop)->SetValue(arrowItem->GetIndex());
        }
        break;
    default:
        break;
    }
    // Every kind that was not refused arrives here, including a type code the switch does not
    // handle.
    mark->Save();
    if (CTqApplication* app = CTqApplication::getApp(); app != nullptr && app->getActiveDocument() != nullptr) {
        app->getActiveDocument()->SetModifiedFlag();
    }
    m_pView->Update();
}

void CKqWndMarkPropList::RefuseNumber() const {
    // The edit callback is const but the message box takes a non-const parent window, hence the
    // const_cast.
    ui::ShowMessageBox(ui::NumberEntryMessage(), {}, ui::MB_ICONEXCLAMATION, const_cast<CKqWndMarkPropList*>(this));
}

void CKqWndMarkPropList::AddProp(CPropWihtSlider* item) {
    // The pointer is borrowed. ClearPropSlider() has to run before the grid deletes its items, or
    // PlaceSliders() would follow dead pointers.
    if (item != nullptr) m_sliders.push_back(item);
}

void CKqWndMarkPropList::PlaceSliders() {
    for (CPropWihtSlider* item : m_sliders) {
        ui::SliderCtrl* slider = item->GetSlideCtrl();
        const ui::Rect row = item->GetRect();
        // An empty rectangle means the row is not on show, so a slider that already exists is
        // hidden and none is created.
        if (row.IsEmpty()) {
            if (slider != nullptr) slider->ShowWindow(ui::SW_HIDE);
            continue;
        }
        ui::Rect over = row;
        // The slider leaves the name column free: a row from 0 to 300 with a column width of 120
        // gets a slider from 120 to 300.
        over.left = GetPropertyColumnWidth();
        // The window is made the first time its row is visible, already at the right place, so
        // nothing more is needed in this pass.
        if (slider == nullptr || !slider->IsCreated()) {
            item->CreateSliderCtrl(this, over);
            continue;
        }
        // Rows that have not moved skip the move and the background redraw.
        if (!(over == item->GetSliderRect())) {
            slider->MoveWindow(over);
            item->SetSliderRect(over);
            item->SetPropRect(row);
            // What stands under it now is another part of the grid.
            item->GetSlideCtrl()->DrawTransparent(true);
        }
        slider->ShowWindow(ui::SW_SHOW);
    }
}

void CKqWndMarkPropList::OnLButtonDown(unsigned flags, ui::Point point) {
    // The base class goes first because it does the expanding and collapsing; the row rectangles
    // read afterwards are then the new ones.
    PropertyGridCtrl::OnLButtonDown(flags, point);
    // An expand box moves the rows below it; the sliders follow.
    PlaceSliders();
}
