/*
 * Draws clickable buttons at both ends of a ribbon's tab row and keeps the tabs clear of them.
 * Each button is a child window of the bar: its mouse handlers set the hover and held flags, Paint
 * turns those into a look, and a completed click goes out as an event. The bar takes the two
 * button lists, sums their best widths, turns the sums into tab margins and positions the buttons,
 * and it does so again on each size event. Sizing and painting share the same padding constants,
 * so a change to one has to be matched in the other.
 */
#include "ribbon_tab_row.h"

#include <wx/dcbuffer.h>
#include <wx/ribbon/art.h>
#include <wx/settings.h>

#include <algorithm>

#include "ribbon_widgets.h"

namespace plat::wx::detail {

namespace {

// Room around a button's label, and between the bar's ends and the
// buttons there.
constexpr int kPadding = 6;
constexpr int kArrowWidth = 7;
constexpr int kEndGap = 4;

// The colour the art gives, or `fallback` where the art has none.
wxColour ArtColour(const wxRibbonArtProvider& art, int id, const wxColour& fallback) {
  const wxColour colour = art.GetColour(id);
  return colour.IsOk() ? colour : fallback;
}

}  // namespace

TabRowButton::TabRowButton(RibbonBarWidget* bar, const wxString& label, bool opensMenu, const wxBitmap& picture)
    : wxControl(bar, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      bar_(bar),
      opensMenu_(opensMenu),
      picture_(picture) {
  SetLabelText(label);
  // With a picture the label is not drawn, so the tooltip is where the user can read it.
  if (picture_.IsOk()) SetToolTip(label);
  // wxAutoBufferedPaintDC needs this style; the background is then not erased beforehand, so Paint
  // has to cover the whole button itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetFont(bar->GetArtProvider()->GetFont(wxRIBBON_ART_TAB_LABEL_FONT));
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
  Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) {
    hovered_ = true;
    Refresh();
  });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
    hovered_ = false;
    // Dragging off the button gives up the press: coming back and letting go there does not count
    // as a click.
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
  if (picture_.IsOk()) return {picture_.GetWidth() + kPadding, picture_.GetHeight() + kPadding};
  const wxSize text = GetTextExtent(GetLabelText());
  // A label 40 wide gives 40 + 12 = 52, or 62 with the arrow: Paint starts the arrow at 6 + 40 + 3
  // = 49, it ends at 56, and 6 remain as right padding.
  const int width = text.x + 2 * kPadding + (opensMenu_ ? kArrowWidth + kPadding / 2 : 0);
  return {width, text.y + kPadding};
}

void TabRowButton::Paint() {
  wxAutoBufferedPaintDC dc(this);
  wxRibbonArtProvider& art = *bar_->GetArtProvider();
  // The tab row's ground as the bar draws it, of which this button covers
  // a part.
  const wxPoint at = GetPosition();
  // The whole row is drawn, shifted by the button's own position and clipped to its window. For a
  // button at x = 200 the row starts at -200, so the ground joins up with what the bar shows
  // around it.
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
  if (picture_.IsOk()) {
    const wxBitmap shown = IsEnabled() ? picture_ : picture_.ConvertToDisabled();
    dc.DrawBitmap(shown, (whole.width - shown.GetWidth()) / 2, (whole.height - shown.GetHeight()) / 2, true);
    return;
  }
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
    : wxRibbonBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style),
      leftMargin_(m_tab_margin_left),
      rightMargin_(m_tab_margin_right) {
  // Before the bar's own handler, which lays the tabs out in what the
  // margins leave.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Lets the ribbon bar's own size handler run after this one returns; without it the tabs would
    // not be laid out for the new size.
    event.Skip();
    PlaceTabRow();
  });
}

void RibbonBarWidget::SetTabRowButtons(std::vector<TabRowButton*> quickAccess, std::vector<TabRowButton*> right) {
  // The new lists must not contain a button that is already shown, as it would be destroyed here
  // and still be kept.
  for (TabRowButton* shown : quickAccess_) shown->Destroy();
  for (TabRowButton* shown : tabRow_) shown->Destroy();
  quickAccess_ = std::move(quickAccess);
  tabRow_ = std::move(right);
  PlaceTabRow();
  Refresh();
}

namespace {

int RowWidth(const std::vector<TabRowButton*>& buttons) {
  int width = 0;
  for (const TabRowButton* button : buttons) width += button->GetBestSize().x;
  return width;
}

// Side by side from `x`, as high as the tabs, a pixel clear of the row's
// top and bottom.
void PlaceInRow(const std::vector<TabRowButton*>& buttons, int x, int tabHeight) {
  for (TabRowButton* button : buttons) {
    // With tabs 30 high, a button of best height 24 becomes 28 high at y = 1; one of 40 keeps its
    // height and starts at 0.
    const wxSize size(button->GetBestSize().x, std::max(button->GetBestSize().y, tabHeight - 2));
    button->SetSize(x, std::max(0, (tabHeight - size.y) / 2), size.x, size.y);
    x += size.x;
  }
}

}  // namespace

void RibbonBarWidget::PlaceTabRow() {
  const int leftWidth = RowWidth(quickAccess_), rightWidth = RowWidth(tabRow_);
  // Buttons on the left replace the toolkit's margin even when they need less; on the right the
  // larger of the two wins. With a right margin of 20, buttons 50 wide give 58 and buttons 8 wide
  // leave it at 20.
  const int left = quickAccess_.empty() ? leftMargin_ : leftWidth + 2 * kEndGap;
  const int right = tabRow_.empty() ? rightMargin_ : std::max(rightMargin_, rightWidth + 2 * kEndGap);
  if (left != m_tab_margin_left || right != m_tab_margin_right) SetTabCtrlMargins(left, right);
  PlaceInRow(quickAccess_, kEndGap, m_tab_height);
  // Right-aligned, so the start depends on the bar's width: at 800 wide, buttons totalling 50 run
  // from 746 to 796.
  PlaceInRow(tabRow_, GetClientSize().x - kEndGap - rightWidth, m_tab_height);
}

}  // namespace plat::wx::detail
