#include "ribbon_tab_row.h"

#include <wx/dcbuffer.h>
#include <wx/ribbon/art.h>
#include <wx/settings.h>

#include <algorithm>

#include "ribbon_widgets.h"

namespace plat::wx::detail {

namespace {

// Room around a button's label, and between the last button and the
// bar's right edge.
constexpr int kPadding = 6;
constexpr int kArrowWidth = 7;
constexpr int kEndGap = 4;

// The colour the art gives, or `fallback` where the art has none.
wxColour ArtColour(const wxRibbonArtProvider& art, int id, const wxColour& fallback) {
  const wxColour colour = art.GetColour(id);
  return colour.IsOk() ? colour : fallback;
}

}  // namespace

TabRowButton::TabRowButton(RibbonBarWidget* bar, const wxString& label, bool opensMenu)
    : wxControl(bar, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), bar_(bar), opensMenu_(opensMenu) {
  SetLabelText(label);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetFont(bar->GetArtProvider()->GetFont(wxRIBBON_ART_TAB_LABEL_FONT));
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
  Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) {
    hovered_ = true;
    Refresh();
  });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
    hovered_ = false;
    held_ = false;
    Refresh();
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
    held_ = true;
    Refresh();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) { Released(event); });
}

void TabRowButton::Released(const wxMouseEvent& event) {
  const bool click = held_ && GetClientRect().Contains(event.GetPosition()) && IsEnabled();
  // What the click opens (a modal window, a menu) takes the mouse away
  // before this button hears of it.
  held_ = false;
  hovered_ = false;
  Refresh();
  if (!click) return;
  wxCommandEvent pressed(wxEVT_BUTTON, GetId());
  pressed.SetEventObject(this);
  ProcessWindowEvent(pressed);
}

wxSize TabRowButton::DoGetBestClientSize() const {
  const wxSize text = GetTextExtent(GetLabelText());
  const int width = text.x + 2 * kPadding + (opensMenu_ ? kArrowWidth + kPadding / 2 : 0);
  return {width, text.y + kPadding};
}

void TabRowButton::Paint() {
  wxAutoBufferedPaintDC dc(this);
  wxRibbonArtProvider& art = *bar_->GetArtProvider();
  // The tab row's ground as the bar draws it, of which this button covers
  // a part.
  const wxPoint at = GetPosition();
  art.DrawTabCtrlBackground(dc, bar_, wxRect(-at.x, -at.y, bar_->GetClientSize().x, bar_->TabRowHeight()));
  const wxRect whole = GetClientRect();
  if (hovered_ && IsEnabled()) {
    const int border = held_ ? wxRIBBON_ART_BUTTON_BAR_ACTIVE_BORDER_COLOUR : wxRIBBON_ART_BUTTON_BAR_HOVER_BORDER_COLOUR;
    const int ground = held_ ? wxRIBBON_ART_BUTTON_BAR_ACTIVE_BACKGROUND_COLOUR : wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_COLOUR;
    dc.SetPen(wxPen(ArtColour(art, border, wxColour(150, 150, 150))));
    dc.SetBrush(wxBrush(ArtColour(art, ground, wxColour(230, 230, 230))));
    dc.DrawRectangle(whole);
  }
  const wxColour ink = IsEnabled() ? ArtColour(art, wxRIBBON_ART_TAB_LABEL_COLOUR, *wxBLACK)
                                   : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  dc.SetFont(GetFont());
  dc.SetTextForeground(ink);
  const wxString label = GetLabelText();
  const wxSize text = dc.GetTextExtent(label);
  dc.DrawText(label, kPadding, (whole.height - text.y) / 2);
  if (opensMenu_) {
    const int left = kPadding + text.x + kPadding / 2, middle = whole.height / 2;
    const wxPoint arrow[] = {{left, middle - 2}, {left + kArrowWidth, middle - 2}, {left + kArrowWidth / 2, middle + 2}};
    dc.SetPen(wxPen(ink));
    dc.SetBrush(wxBrush(ink));
    dc.DrawPolygon(3, arrow);
  }
}

RibbonBarWidget::RibbonBarWidget(wxWindow* parent, long style)
    : wxRibbonBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style), rightMargin_(m_tab_margin_right) {
  // Before the bar's own handler, which lays the tabs out in what the
  // margins leave.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    PlaceTabRow();
  });
}

void RibbonBarWidget::SetTabRowButtons(std::vector<TabRowButton*> buttons) {
  for (TabRowButton* shown : tabRow_) shown->Destroy();
  tabRow_ = std::move(buttons);
  PlaceTabRow();
  Refresh();
}

void RibbonBarWidget::PlaceTabRow() {
  int width = 0;
  for (const TabRowButton* button : tabRow_) width += button->GetBestSize().x;
  const int free = tabRow_.empty() ? rightMargin_ : std::max(rightMargin_, width + 2 * kEndGap);
  if (free != m_tab_margin_right) SetTabCtrlMargins(m_tab_margin_left, free);
  int x = GetClientSize().x - kEndGap - width;
  for (TabRowButton* button : tabRow_) {
    // As high as the tabs, a pixel clear of the row's top and bottom.
    const wxSize size(button->GetBestSize().x, std::max(button->GetBestSize().y, m_tab_height - 2));
    button->SetSize(x, std::max(0, (m_tab_height - size.y) / 2), size.x, size.y);
    x += size.x;
  }
}

}  // namespace plat::wx::detail
