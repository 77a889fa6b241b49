#pragma once
// What the ribbon's widgets tell about the model elements they show, for
// the listing of controls: the tabs' places (the toolkit keeps them to
// itself), the element behind a button of a button bar and behind a check
// box, box, edit or button beside the tabs; and the bar's tab row, which
// also holds the elements beside the tabs (ribbon_tab_row.h).
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>

#include <vector>

#include "platform/ui/ribbon.h"

namespace plat::wx::detail {

class TabRowButton;

class RibbonBarWidget : public wxRibbonBar {
 public:
  RibbonBarWidget(wxWindow* parent, long style);
  // The tab of page `page` in the bar's client pixels; empty when hidden.
  wxRect TabRect(size_t page) const { return page < m_pages.GetCount() && m_pages[page].shown ? m_pages[page].rect : wxRect(); }
  int TabRowHeight() const { return m_tab_height; }
  // The quick-access buttons and the elements beside the tabs (children of
  // this bar), side by side at the left and the right end of the tab row,
  // where they stay as the bar changes its size; the tabs stand between
  // them. The buttons shown before are destroyed.
  void SetTabRowButtons(std::vector<TabRowButton*> quickAccess, std::vector<TabRowButton*> right);

 private:
  void PlaceTabRow();

  std::vector<TabRowButton*> quickAccess_;
  std::vector<TabRowButton*> tabRow_;
  int leftMargin_;   // the toolkit's own, which the quick-access buttons take
  int rightMargin_;  // the toolkit's own, beside which the tab row's elements stand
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
