#pragma once
// What the ribbon's widgets tell about the model elements they show, for
// the listing of controls: the tabs' places (the toolkit keeps them to
// itself), the element behind a button of a button bar and behind a check
// box, box or edit.
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>

#include "platform/ui/ribbon.h"

namespace plat::wx::detail {

class RibbonBarWidget : public wxRibbonBar {
 public:
  using wxRibbonBar::wxRibbonBar;
  // The tab of page `page` in the bar's client pixels; empty when hidden.
  wxRect TabRect(size_t page) const { return page < m_pages.GetCount() && m_pages[page].shown ? m_pages[page].rect : wxRect(); }
};

// The element a ribbon widget shows; null for the widgets of the layer's
// own (spin buttons, labels).
void MarkRibbonElement(wxWindow* widget, const ui::RibbonElement& element);
const ui::RibbonElement* RibbonElementOf(const wxWindow* widget);
inline const ui::RibbonElement* RibbonElementOf(const wxRibbonButtonBar* bar, wxRibbonButtonBarButtonBase* button) {
  return static_cast<const ui::RibbonElement*>(bar->GetItemClientData(button));
}

// Whether the widget of `element` is shown pressed: a switch that is on, or
// the chosen item of a choice; an item of a choice that is not chosen
// (SetRadio(false)) is not.
inline bool ShownPressed(const ui::RibbonElement& element) { return element.IsChecked(); }

}  // namespace plat::wx::detail
