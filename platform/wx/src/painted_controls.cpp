// The controls the layer draws itself, each to the model's own geometry.
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

#include "painted.h"
#include "platform/ui/button.h"
#include "platform/ui/color_button.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/tab_ctrl.h"
#include "platform/ui/tree_ctrl.h"
#include "screen_driver.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {

// Looked up at each draw rather than stored, so a changed colour scheme shows at the next redraw.
ui::ColorRef System(wxSystemColour which) { return FromWx(wxSystemSettings::GetColour(which)); }

// Lets a colour set by the model win; kDefaultColor marks one that was not set and falls back to
// the standard colour.
ui::ColorRef Or(ui::ColorRef chosen, ui::ColorRef standard) {
  return chosen == ui::kDefaultColor ? standard : chosen;
}

// Draws a native check box 2 pixels from the cell's left edge and centred in its height. The side
// is 13 pixels, or less in low rows: a height of 20 gives a box of 13 starting 3 below the top, a
// height of 12 a box of 10 starting 1 below.
void DrawCheckBox(wxWindow* widget, wxDC& dc, const ui::Rect& cell, bool checked) {
  const int side = std::min(13, cell.Height() - 2);
  const wxRect box(cell.left + 2, cell.top + (cell.Height() - side) / 2, side, side);
  wxRendererNative::Get().DrawCheckBox(widget, dc, box, checked ? static_cast<int>(wxCONTROL_CHECKED) : 0);
}

// ----- List controls -----

class ListRealisation : public PaintedRealisation {
 public:
  using PaintedRealisation::PaintedRealisation;

 protected:
  // Also what shows below the last row and beside the last column, where no cell is filled.
  wxColour Background() const override { return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW); }

  // Draws the header itself, then leaves the walk over the rows to the model: CustomDrawPass calls
  // back with the rectangle, text, state and colours of a cell, and the callback only turns them
  // into pixels. The cell rectangles are thus the model's own, which keeps them in step with its
  // hit tests.
  void Draw(DcPainter& painter, wxDC& dc) override {
    auto& list = static_cast<ui::ListCtrl&>(Model());
    const int header = list.GetHeaderHeight();
    if (header > 0) {
      // Columns are laid side by side from 0. The caption is inset by 6 on the left and 4 on the
      // right, so a column 100 wide at x = 50 has its text between 56 and 146.
      int x = 0;
      for (int c = 0; c < list.GetColumnCount(); ++c) {
        const int width = list.GetColumnWidth(c);
        wxRendererNative::Get().DrawHeaderButton(Canvas(), dc, wxRect(x, 0, width, header));
        painter.SetTextColor(System(wxSYS_COLOUR_BTNTEXT));
        painter.SetBkTransparent(true);
        painter.DrawText(list.GetColumnText(c), {x + 6, 0, x + width - 4, header},
                         ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS | ui::DT_NOPREFIX);
        x += width;
      }
    }
    const bool grid = (list.GetExtendedStyle() & ui::LVS_EX_GRIDLINES) != 0;
    const bool checks = (list.GetExtendedStyle() & ui::LVS_EX_CHECKBOXES) != 0;
    list.CustomDrawPass(&painter, [&](const ui::ListCellDraw& cell) {
      const bool selected = (cell.itemState & ui::CDIS_SELECTED) != 0;
      // Selection colours are only the fallback: a cell with colours of its own keeps them when
      // its row is selected.
      const ui::ColorRef back = Or(cell.backColor, selected ? System(wxSYS_COLOUR_HIGHLIGHT) : System(wxSYS_COLOUR_WINDOW));
      const ui::ColorRef text = Or(cell.textColor, selected ? System(wxSYS_COLOUR_HIGHLIGHTTEXT) : System(wxSYS_COLOUR_WINDOWTEXT));
      ui::Rect rect = cell.rect;
      // The first cell is cut to the width of column 0, whatever width its rectangle came with, so
      // that its fill and the ellipsis of its text end at the column's edge.
      if (cell.subItem == 0) rect.right = rect.left + list.GetColumnWidth(0);
      painter.FillRect(rect, back);
      // Runs along the cell as parts are placed. With a check box and a 16 pixel image in a cell
      // at 0, the box takes 2 to 18, the image starts at 20, the cursor ends at 38 and the text
      // begins at 40.
      int left = rect.left + 2;
      if (cell.subItem == 0 && checks) {
        DrawCheckBox(Canvas(), dc, {left, rect.top, left + 16, rect.bottom}, list.GetCheck(cell.item));
        left += 18;
      }
      // A negative index means no image; the text then moves up to the place the image would have
      // had.
      if (cell.subItem == 0 && cell.image >= 0) {
        if (const ui::ImageList* images = list.GetImageList(ui::LVSIL_SMALL)) {
          painter.DrawImage(*images, cell.image, {left, rect.top + (rect.Height() - images->GetImageSize().cy) / 2});
          left += images->GetImageSize().cx + 2;
        }
      }
      painter.SetTextColor(text);
      painter.SetBkTransparent(true);
      painter.DrawText(cell.text, {left + 2, rect.top, rect.right - 2, rect.bottom},
                       ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS | ui::DT_NOPREFIX);
      if (grid) {
        // Grid lines come after the fill, which would cover them, and lie one pixel inside the
        // cell, so that the fill of the next cell or row does not paint over them.
        painter.SetPen({ui::PS_SOLID, 1, System(wxSYS_COLOUR_3DLIGHT)});
        painter.DrawLine({rect.left, rect.bottom - 1}, {rect.right, rect.bottom - 1});
        painter.DrawLine({rect.right - 1, rect.top}, {rect.right - 1, rect.bottom});
      }
    });
  }
};

// ----- Tree controls -----

class TreeRealisation : public PaintedRealisation {
 public:
  using PaintedRealisation::PaintedRealisation;

 protected:
  wxColour Background() const override { return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW); }

  // The model walks the items and calls back with a row and text rectangle for each it wants
  // drawn. The callback places the other parts leftwards from the text: first the image, then the
  // state image or check box, then the expand button in the indent that remains.
  void Draw(DcPainter& painter, wxDC& dc) override {
    auto& tree = static_cast<ui::TreeCtrl&>(Model());
    const int indent = static_cast<int>(tree.GetIndent());
    const bool lines = (tree.GetStyle() & ui::TVS_HASLINES) != 0;
    tree.CustomDrawPass(&painter, [&](const ui::TreeItemDraw& item) {
      const bool selected = (item.itemState & ui::CDIS_SELECTED) != 0;
      // Without the keyboard focus a selected item is drawn like the others, unless the style asks
      // for the selection to show at all times.
      const bool focused = Canvas()->HasFocus() || (tree.GetStyle() & ui::TVS_SHOWSELALWAYS) != 0;
      const ui::Rect& row = item.rect;
      const int mid = (row.top + row.bottom) / 2;
      // The expand button sits in the indent just before the item's own parts.
      int stateLeft = item.textRect.left;
      int imageWidth = 0;
      // The width includes a gap of 3 between image and text. With the text at 60, images 16 wide
      // and a state image, the parts start at 41 and 25; an indent of 19 then puts the 9 pixel
      // button at 25 - 19 + 5 = 11.
      if (const ui::ImageList* images = tree.GetImageList(ui::TVSIL_NORMAL)) imageWidth = images->GetImageSize().cx + 3;
      stateLeft -= imageWidth;
      // State image 0 means none. The 16 pixel column is reserved only if there is something to
      // draw in it, a state image list or check boxes.
      const bool hasState = item.stateImage > 0 &&
                            (tree.GetImageList(ui::TVSIL_STATE) != nullptr || (tree.GetStyle() & ui::TVS_CHECKBOXES) != 0);
      if (hasState) stateLeft -= 16;
      // Items at the top level get no connecting line, having no parent to be joined to.
      if (lines && item.level > 0) {
        painter.SetPen({ui::PS_DOT, 1, System(wxSYS_COLOUR_GRAYTEXT)});
        painter.DrawLine({stateLeft - indent / 2, mid}, {stateLeft, mid});
      }
      // The button is left out when the indent before the item would start left of the window's
      // edge.
      if (tree.ItemHasChildren(item.item) && (tree.GetStyle() & ui::TVS_HASBUTTONS) != 0 &&
          stateLeft - indent >= 0) {
        const bool expanded = (tree.GetItemState(item.item, ui::TVIS_EXPANDED) & ui::TVIS_EXPANDED) != 0;
        wxRendererNative::Get().DrawTreeItemButton(Canvas(), dc, wxRect(stateLeft - indent + (indent - 9) / 2, mid - 4, 9, 9),
                                                   expanded ? static_cast<int>(wxCONTROL_EXPANDED) : 0);
      }
      if (hasState) {
        // A state image list takes precedence over the native check box. Without one the usual
        // numbering of check box states applies, 1 for unchecked and 2 for checked.
        if (const ui::ImageList* states = tree.GetImageList(ui::TVSIL_STATE)) {
          painter.DrawImage(*states, item.stateImage, {stateLeft, row.top + (row.Height() - 16) / 2});
        } else {
          DrawCheckBox(Canvas(), dc, {stateLeft, row.top, stateLeft + 16, row.bottom}, item.stateImage == 2);
        }
      }
      if (const ui::ImageList* images = tree.GetImageList(ui::TVSIL_NORMAL)) {
        painter.DrawImage(*images, item.image, {item.textRect.left - imageWidth, row.top + (row.Height() - images->GetImageSize().cy) / 2});
      }
      const ui::ColorRef back = Or(item.backColor, selected && focused ? System(wxSYS_COLOUR_HIGHLIGHT) : System(wxSYS_COLOUR_WINDOW));
      const ui::ColorRef text = Or(item.textColor, selected && focused ? System(wxSYS_COLOUR_HIGHLIGHTTEXT) : System(wxSYS_COLOUR_WINDOWTEXT));
      ui::Rect label = item.textRect;
      const ui::Size extent = painter.GetTextExtent(item.text);
      // The label is widened if the text needs more room than the model gave it; the 6 extra
      // pixels are the inset of 3 on either side. A label from 60 to 90 with a text 40 wide is
      // filled up to 106.
      label.right = std::max(label.right, label.left + extent.cx + 6);
      painter.FillRect(label, back);
      ui::Font font;
      // The font is set afresh for each item, so that a bold one does not make the items after it
      // bold.
      font.bold = (tree.GetItemState(item.item, ui::TVIS_BOLD) & ui::TVIS_BOLD) != 0;
      painter.SetFont(font);
      painter.SetTextColor(text);
      painter.SetBkTransparent(true);
      painter.DrawText(item.text, {label.left + 3, row.top, label.right, row.bottom},
                       ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_NOPREFIX);
    });
  }
};

// ----- Sliders -----

class SliderRealisation : public PaintedRealisation {
 public:
  using PaintedRealisation::PaintedRealisation;

 protected:
  // The model calls back once for a part with its rectangle, and the part number picks the look: a
  // bevelled channel, a native push button as the thumb, and tick marks. Positions thus come from
  // the model, which also decides where the thumb can be grabbed.
  void Draw(DcPainter& painter, wxDC& dc) override {
    auto& slider = static_cast<ui::SliderCtrl&>(Model());
    slider.CustomDrawPass(&painter, [&](unsigned part, const ui::Rect& rect) {
      if (part == ui::TBCD_CHANNEL) {
        painter.Draw3dRect(rect, System(wxSYS_COLOUR_BTNSHADOW), System(wxSYS_COLOUR_BTNHIGHLIGHT));
      } else if (part == ui::TBCD_THUMB) {
        wxRendererNative::Get().DrawPushButton(Canvas(), dc, ToWx(rect), slider.IsWindowEnabled() ? 0 : static_cast<int>(wxCONTROL_DISABLED));
      } else if (part == ui::TBCD_TICS && (slider.GetStyle() & ui::TBS_NOTICKS) == 0) {
        // The marks stand at the two ends of the channel, not of the tick rectangle, since the
        // channel's ends are what they point at. They are short strokes just above the rectangle's
        // bottom edge.
        const ui::Rect channel = slider.GetChannelRect();
        painter.SetPen({ui::PS_SOLID, 1, System(wxSYS_COLOUR_BTNSHADOW)});
        if (!slider.IsVertical()) {
          painter.DrawLine({channel.left, rect.bottom - 4}, {channel.left, rect.bottom - 1});
          painter.DrawLine({channel.right, rect.bottom - 4}, {channel.right, rect.bottom - 1});
        }
      }
    });
  }
};

// ----- Spin buttons: the upper (left) half steps up, the lower (right) half down -----

class SpinRealisation : public PaintedRealisation {
 public:
  using PaintedRealisation::PaintedRealisation;

 protected:
  // Draws two native push buttons that share the client area, then an arrow on each. The split
  // must stay the same as in OnMouse, or the half that looks pressed is not the one under the
  // pointer.
  void Draw(DcPainter&, wxDC& dc) override {
    const wxSize size = Canvas()->GetClientSize();
    const bool horizontal = (Model().GetStyle() & ui::UDS_HORZ) != 0;
    // Serves twice: as the renderer's state for both buttons and, being nonzero only when
    // disabled, as the test for grey arrows below.
    const int flags = Model().IsWindowEnabled() ? 0 : static_cast<int>(wxCONTROL_DISABLED);
    wxRect first(0, 0, horizontal ? size.x / 2 : size.x, horizontal ? size.y : size.y / 2);
    // The second half takes what the division leaves over, so no odd pixel stays bare: a width of
    // 17 is split into 8 and 9.
    wxRect second = horizontal ? wxRect(size.x / 2, 0, size.x - size.x / 2, size.y) : wxRect(0, size.y / 2, size.x, size.y - size.y / 2);
    wxRendererNative::Get().DrawPushButton(Canvas(), dc, first, flags | (pressed_ == 1 ? static_cast<int>(wxCONTROL_PRESSED) : 0));
    wxRendererNative::Get().DrawPushButton(Canvas(), dc, second, flags | (pressed_ == 2 ? static_cast<int>(wxCONTROL_PRESSED) : 0));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(flags != 0 ? wxSYS_COLOUR_GRAYTEXT : wxSYS_COLOUR_BTNTEXT)));
    auto arrow = [&](const wxRect& r, int direction) {  // 0 up, 1 down, 2 left, 3 right
      const wxPoint c(r.x + r.width / 2, r.y + r.height / 2);
      // Half the arrow's base, a quarter of the button's shorter side but at least 2 so that it
      // stays visible. For an upper button of 16 by 12 it is 3, and the arrow has its base from
      // (5, 7) to (11, 7) and its tip at (8, 4).
      const int a = std::max(2, std::min(r.width, r.height) / 4);
      wxPoint p[3];
      switch (direction) {
        case 0: p[0] = {c.x - a, c.y + a / 2}; p[1] = {c.x + a, c.y + a / 2}; p[2] = {c.x, c.y - a / 2 - 1}; break;
        case 1: p[0] = {c.x - a, c.y - a / 2}; p[1] = {c.x + a, c.y - a / 2}; p[2] = {c.x, c.y + a / 2 + 1}; break;
        case 2: p[0] = {c.x + a / 2, c.y - a}; p[1] = {c.x + a / 2, c.y + a}; p[2] = {c.x - a / 2 - 1, c.y}; break;
        default: p[0] = {c.x - a / 2, c.y - a}; p[1] = {c.x - a / 2, c.y + a}; p[2] = {c.x + a / 2 + 1, c.y}; break;
      }
      dc.DrawPolygon(3, p);
    };
    arrow(first, horizontal ? 2 : 0);
    arrow(second, horizontal ? 3 : 1);
  }

  // Replaces the base handling altogether: the model gets its UserClick calls instead of mouse
  // messages, and the mouse is not captured.
  void OnMouse(wxMouseEvent& event) override {
    auto& spin = static_cast<ui::SpinButtonCtrl&>(Model());
    // The second of two quick clicks arrives as a double click and not as a press, so both must
    // step or fast clicking would lose every other step.
    if (event.LeftDown() || event.LeftDClick()) {
      const wxSize size = Canvas()->GetClientSize();
      const bool horizontal = (spin.GetStyle() & ui::UDS_HORZ) != 0;
      const bool firstHalf = horizontal ? event.GetX() < size.x / 2 : event.GetY() < size.y / 2;
      pressed_ = firstHalf ? 1 : 2;
      Invalidated();
      // Horizontal spins step up with the right arrow.
      const bool up = horizontal ? !firstHalf : firstHalf;
      // The step comes last, after the pressed look has been recorded, and no member is touched
      // after it, because a handler it runs may end the window.
      if (!spin.IsWindowEnabled()) return;
      if (up) {
        spin.UserClickUp();
      } else {
        spin.UserClickDown();
      }
    } else if (event.LeftUp() && pressed_ != 0) {
      pressed_ = 0;
      Invalidated();
    }
  }

 private:
  // The half drawn as pressed: 0 for none, 1 for the upper or left, 2 for the lower or right.
  int pressed_ = 0;
};

// ----- Tabs -----

void DrawTab(wxWindow* widget, wxDC& dc, DcPainter& painter, const ui::Rect& r, const std::string& text, bool current) {
  // The current tab fills its whole rectangle and looks pressed; the others lose 2 pixels at top
  // and bottom, so they appear lower. The text is centred in the full rectangle in both cases and
  // stays on one line.
  wxRendererNative::Get().DrawPushButton(widget, dc, ToWx(current ? r : r.Inflate(0, -2)), current ? static_cast<int>(wxCONTROL_PRESSED) : 0);
  painter.SetBkTransparent(true);
  painter.SetTextColor(System(wxSYS_COLOUR_BTNTEXT));
  painter.DrawText(text, r, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_CENTER | ui::DT_NOPREFIX);
}

class TabRealisation : public PaintedRealisation {
 public:
  using PaintedRealisation::PaintedRealisation;

 protected:
  void Draw(DcPainter& painter, wxDC& dc) override {
    auto& tabs = static_cast<ui::TabCtrl&>(Model());
    // With false, AdjustRect turns the control's rectangle into the area left for the page. The
    // frame goes one pixel outside that area, so that a page filling it does not hide the frame.
    const ui::Rect page = tabs.AdjustRect(false, tabs.GetClientRect());
    painter.Draw3dRect(page.Inflate(1, 1), System(wxSYS_COLOUR_BTNHIGHLIGHT), System(wxSYS_COLOUR_BTNSHADOW));
    for (int i = 0; i < tabs.GetItemCount(); ++i) {
      ui::Rect r;
      // A tab for which the model reports no rectangle is skipped.
      if (tabs.GetItemRect(i, &r)) DrawTab(Canvas(), dc, painter, r, tabs.GetItemText(i), i == tabs.GetCurSel());
    }
  }
};

class TabWindowRealisation : public PaintedRealisation {
 public:
  using PaintedRealisation::PaintedRealisation;

 protected:
  // The tabs form a strip of this height along the bottom edge of the window.
  static constexpr int kTabHeight = 24;
  // Lays the tabs out from x = 2, each as wide as its label plus 20; labels of 30 and 50 pixels
  // give 2 to 52 and 52 to 122. Draw and OnMouse both take their rectangles from here, so a change
  // to the layout reaches drawing and clicking together.
  std::vector<ui::Rect> TabRects(DcPainter* painter) const {
    auto& tabs = static_cast<ui::TabWindow&>(Model());
    std::vector<ui::Rect> rects;
    const ui::Rect c = tabs.GetClientRect();
    int x = 2;
    // A mouse event brings no painter, so the labels are then measured with a device context of
    // the canvas.
    wxClientDC measure(Canvas());
    for (int i = 0; i < tabs.GetTabsNum(); ++i) {
      const std::string label = tabs.GetTabLabel(i);
      const int width = (painter != nullptr ? painter->GetTextExtent(label).cx : measure.GetTextExtent(ToWx(label)).x) + 20;
      rects.push_back({x, c.bottom - kTabHeight, x + width, c.bottom});
      x += width;
    }
    return rects;
  }

  void Draw(DcPainter& painter, wxDC& dc) override {
    auto& tabs = static_cast<ui::TabWindow&>(Model());
    const std::vector<ui::Rect> rects = TabRects(&painter);
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
      DrawTab(Canvas(), dc, painter, rects[static_cast<std::size_t>(i)], tabs.GetTabLabel(i), i == tabs.GetActiveTab());
    }
  }

  // Only a left press on a tab has an effect. The base is not called, so the model gets no mouse
  // messages from this widget, and a press beside the tabs is ignored.
  void OnMouse(wxMouseEvent& event) override {
    if (!event.LeftDown()) return;
    const std::vector<ui::Rect> rects = TabRects(nullptr);
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
      if (rects[static_cast<std::size_t>(i)].Contains({event.GetX(), event.GetY()})) {
        static_cast<ui::TabWindow&>(Model()).SetActiveTab(i);
        Invalidated();
        return;
      }
    }
  }
};

// ----- Colour choice: a palette menu, the automatic and the other entries -----

const ui::ColorRef kPalette[] = {
    ui::Rgb(0, 0, 0),       ui::Rgb(128, 0, 0),   ui::Rgb(0, 128, 0),     ui::Rgb(128, 128, 0),
    ui::Rgb(0, 0, 128),     ui::Rgb(128, 0, 128), ui::Rgb(0, 128, 128),   ui::Rgb(192, 192, 192),
    ui::Rgb(128, 128, 128), ui::Rgb(255, 0, 0),   ui::Rgb(0, 255, 0),     ui::Rgb(255, 255, 0),
    ui::Rgb(0, 0, 255),     ui::Rgb(255, 0, 255), ui::Rgb(0, 255, 255),   ui::Rgb(255, 255, 255)};

wxBitmap Swatch(ui::ColorRef color) {
  wxBitmap bitmap(16, 16, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBrush(wxBrush(ToWx(color)));
  // The black frame keeps light swatches, white above all, visible against the menu.
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawRectangle(0, 0, 16, 16);
  // The bitmap is released from the device context before it is returned, as the menu item will
  // need it for drawing.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// None means the menu was closed without a choice. Only Color comes with a colour; for the others
// PickColor leaves its output argument as it was.
enum class ColorPick { None, Color, Automatic, Other };

// Shows the palette under `widget`; `color` gets the colour picked.
ColorPick PickColor(wxWindow* widget, wxPoint where, const std::string& automatic, const std::string& other,
                    ui::ColorRef& color) {
  // Palette entries get the identifiers from 100 upwards, apart from the two fixed ones, so the
  // index is the identifier less 100. Entry 9, labelled #FF0000, has identifier 109 and gives back
  // kPalette[9].
  wxMenu menu;
  constexpr int kAutomatic = 1;
  constexpr int kOther = 2;
  constexpr int kFirst = 100;
  // An empty label leaves the entry out; callers use this to switch off the automatic or the other
  // choice.
  if (!automatic.empty()) menu.Append(kAutomatic, ToWx(automatic));
  for (int i = 0; i < static_cast<int>(std::size(kPalette)); ++i) {
    auto* item = new wxMenuItem(&menu, kFirst + i, wxString::Format("#%02X%02X%02X", ui::RedOf(kPalette[i]), ui::GreenOf(kPalette[i]), ui::BlueOf(kPalette[i])));
    // The picture is set before the item joins the menu, since some platforms ignore one set
    // later. The menu owns the item from Append on.
    item->SetBitmap(Swatch(kPalette[i]));
    menu.Append(item);
  }
  if (!other.empty()) {
    menu.AppendSeparator();
    menu.Append(kOther, ToWx(other));
  }
  // Runs the menu and returns only when it closes. Other events are handled meanwhile, so callers
  // must check that their window still exists before they use it again. A closed menu gives an
  // identifier that matches none of the tests below.
  const int chosen = widget->GetPopupMenuSelectionFromUser(menu, where);
  if (chosen == kAutomatic) return ColorPick::Automatic;
  if (chosen == kOther) return ColorPick::Other;
  if (chosen >= kFirst && chosen < kFirst + static_cast<int>(std::size(kPalette))) {
    color = kPalette[chosen - kFirst];
    return ColorPick::Color;
  }
  return ColorPick::None;
}

class ColorButtonRealisation : public PaintedRealisation {
 public:
  using PaintedRealisation::PaintedRealisation;

 protected:
  void Draw(DcPainter& painter, wxDC& dc) override {
    auto& button = static_cast<ui::ColorButton&>(Model());
    const wxSize size = Canvas()->GetClientSize();
    wxRendererNative::Get().DrawPushButton(Canvas(), dc, wxRect(size), button.IsWindowEnabled() ? 0 : static_cast<int>(wxCONTROL_DISABLED));
    // kNoColor stands for the automatic choice, so the swatch shows the colour which that choice
    // gives.
    const ui::ColorRef color = button.GetColor() == ui::kNoColor ? button.GetAutomaticColor() : button.GetColor();
    // The 18 pixels on the right are kept for the arrow, and the lower limits of 6 keep the swatch
    // at least one pixel large in a tiny button. A button of 60 by 24 has its swatch from (5, 5)
    // to (42, 19) and its arrow between x = 46 and 54.
    const ui::Rect swatch{5, 5, std::max(6, size.x - 18), std::max(6, size.y - 5)};
    painter.SetPen({ui::PS_SOLID, 1, System(wxSYS_COLOUR_BTNSHADOW)});
    painter.SetBrush(ui::Brush::Solid(color));
    painter.DrawRectangle(swatch);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxPoint arrow[3] = {{size.x - 14, size.y / 2 - 2}, {size.x - 6, size.y / 2 - 2}, {size.x - 10, size.y / 2 + 2}};
    dc.DrawPolygon(3, arrow);
  }

  void OnMouse(wxMouseEvent& event) override {
    auto& button = static_cast<ui::ColorButton&>(Model());
    // The menu opens on the press, not on the release, and no mouse message reaches the model.
    if (!event.LeftDown() || !button.IsWindowEnabled()) return;
    ui::ColorRef color = 0;
    // Taken before the menu runs, because the window can end while it is open; button and this
    // object must not be used then.
    const std::weak_ptr<int> alive = Alive();
    const ColorPick pick = PickColor(Canvas(), wxPoint(0, Canvas()->GetClientSize().y),
                                     button.HasAutomaticButton() ? button.GetAutomaticLabel() : std::string(),
                                     button.HasOtherButton() ? button.GetOtherLabel() : std::string(), color);
    if (alive.expired()) return;
    if (pick == ColorPick::Color) button.UserChooseColor(color);
    // The automatic choice is handed on as kNoColor, the value Draw resolves to the automatic
    // colour.
    if (pick == ColorPick::Automatic) button.UserChooseColor(ui::kNoColor);
    if (pick == ColorPick::Other) button.UserChooseOther();
    // Checked a second time, because the calls above may run handlers that end the window.
    if (!alive.expired()) Invalidated();
  }
};

// ----- Owner-drawn buttons -----

class OwnerDrawButtonRealisation : public PaintedRealisation {
 public:
  using PaintedRealisation::PaintedRealisation;

 protected:
  // The button paints itself through DrawItem, as an owner-drawn button does. This only gathers
  // what it needs to know, translating the button's pushed, focus and enabled states into the item
  // state flags; with no flag set the button is drawn at rest.
  void Draw(DcPainter& painter, wxDC&) override {
    auto& button = static_cast<ui::Button&>(Model());
    ui::DrawItemInfo info;
    info.itemID = 0;
    info.rcItem = button.GetClientRect();
    info.control = &button;
    if ((button.GetState() & ui::BST_PUSHED) != 0) info.itemState |= ui::ODS_SELECTED;
    if ((button.GetState() & ui::BST_FOCUS) != 0) info.itemState |= ui::ODS_FOCUS;
    if (!button.IsWindowEnabled()) info.itemState |= ui::ODS_DISABLED;
    button.DrawItem(painter, info);
  }
};

// ----- Property grids -----

class PropertyGridRealisation : public PaintedRealisation {
 public:
  using PaintedRealisation::PaintedRealisation;

 protected:
  wxColour Background() const override { return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW); }

  // Draws from top to bottom: the header, the visible rows with name and value, then the
  // description of the current item. Row positions come from the properties themselves, and the
  // column border from the grid, so that both agree with HitTest.
  void Draw(DcPainter& painter, wxDC& dc) override {
    auto& grid = static_cast<ui::PropertyGridCtrl&>(Model());
    const ui::Rect client = grid.GetClientRect();
    const ui::Rect list = grid.GetListRect();
    const int nameWidth = grid.GetPropertyColumnWidth();
    painter.SetBkTransparent(true);
    // The header takes the space above the list and is split at the border between names and
    // values.
    if (grid.IsHeaderCtrl() && list.top > 0) {
      wxRendererNative::Get().DrawHeaderButton(Canvas(), dc, wxRect(0, 0, nameWidth, list.top));
      wxRendererNative::Get().DrawHeaderButton(Canvas(), dc, wxRect(nameWidth, 0, client.Width() - nameWidth, list.top));
    }
    const std::vector<ui::PropertyGridProperty*> shown = grid.ShownProperties();
    for (ui::PropertyGridProperty* property : shown) {
      const ui::Rect row = property->GetRect();
      // Stops at the first row below the list, which relies on the rows coming in order from top
      // to bottom.
      if (row.top >= list.bottom) break;
      const bool selected = property == grid.GetCurSel();
      // Counts the parents, each of which indents the name by 8. With two parents the name starts
      // 14 + 2 * 8 = 30 from the row's left edge; the first 14 pixels are kept for the expand
      // button.
      const int depth = [&] { int d = 0; for (auto* p = property->GetParent(); p != nullptr; p = p->GetParent()) ++d; return d; }();
      const bool expandable = property->IsGroup() || property->GetSubItemsCount() > 0;
      if (property->IsGroup()) painter.FillRect(row, System(wxSYS_COLOUR_BTNFACE));
      if (expandable) {
        wxRendererNative::Get().DrawTreeItemButton(Canvas(), dc, wxRect(row.left + 2, row.top + (row.Height() - 9) / 2, 9, 9),
                                                   property->IsExpanded() ? static_cast<int>(wxCONTROL_EXPANDED) : 0);
      }
      const ui::Rect name{row.left + 14 + depth * 8, row.top, property->IsGroup() ? row.right : nameWidth, row.bottom};
      // The highlight starts at 14 whatever the depth, clear of the expand button, and ends at the
      // column border. Groups keep their own band instead.
      if (selected && !property->IsGroup()) painter.FillRect({row.left + 14, row.top, nameWidth, row.bottom}, System(wxSYS_COLOUR_HIGHLIGHT));
      ui::Font font;
      font.bold = property->IsGroup();
      painter.SetFont(font);
      painter.SetTextColor(selected && !property->IsGroup() ? System(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                                            : System(property->IsEnabled() ? wxSYS_COLOUR_WINDOWTEXT : wxSYS_COLOUR_GRAYTEXT));
      painter.DrawText(property->ShownName(), name.Inflate(-2, 0), ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS | ui::DT_NOPREFIX);
      if (!property->IsGroup()) {
        // Starts one pixel after the border, where the column line is drawn later.
        ui::Rect value{nameWidth + 1, row.top, row.right, row.bottom};
        if ((property->GetFlags() & ui::AFX_PROP_HAS_BUTTON) != 0) {
          // The button is a square as wide as a row is high, at the right end. The value area is
          // then cut short so that its text does not run under the button.
          const ui::Rect button{row.right - grid.GetRowHeight(), row.top, row.right, row.bottom};
          wxRendererNative::Get().DrawPushButton(Canvas(), dc, ToWx(button), 0);
          painter.SetTextColor(System(wxSYS_COLOUR_BTNTEXT));
          painter.DrawText("...", button, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_CENTER);
          value.right = button.left;
        }
        if (auto* colour = dynamic_cast<ui::PropertyGridColorProperty*>(property)) {
          const ui::ColorRef c = colour->GetColor() == ui::kNoColor ? colour->GetAutomaticColor() : colour->GetColor();
          painter.SetPen({ui::PS_SOLID, 1, ui::Rgb(0, 0, 0)});
          painter.SetBrush(ui::Brush::Solid(c));
          // The swatch is 20 pixels wide with a margin of 2 on either side, so the value's text
          // moves on by 24.
          painter.DrawRectangle({value.left + 2, value.top + 3, value.left + 22, value.bottom - 3});
          value.left += 24;
        }
        painter.SetFont(ui::Font{});
        // True means the item has drawn its value itself; otherwise its text is drawn here, grey
        // if the item is disabled.
        if (!property->OnDrawValue(painter, value)) {
          painter.SetTextColor(System(property->IsEnabled() ? wxSYS_COLOUR_WINDOWTEXT : wxSYS_COLOUR_GRAYTEXT));
          painter.DrawText(property->ShownValue(), value.Inflate(-3, 0),
                           ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS | ui::DT_NOPREFIX);
        }
      }
      // The lines come last in each row, on top of the fills.
      painter.SetPen({ui::PS_SOLID, 1, System(wxSYS_COLOUR_3DLIGHT)});
      painter.DrawLine({row.left, row.bottom - 1}, {row.right, row.bottom - 1});
      if (!property->IsGroup()) painter.DrawLine({nameWidth, row.top}, {nameWidth, row.bottom});
    }
    // The description takes what is left below the list: the name in bold on the first 20 pixels,
    // the wrapped text beneath. With no current item it is only a blank band.
    if (grid.IsDescriptionArea() && list.bottom < client.bottom) {
      const ui::Rect area{client.left, list.bottom, client.right, client.bottom};
      painter.FillRect(area, System(wxSYS_COLOUR_BTNFACE));
      if (ui::PropertyGridProperty* current = grid.GetCurSel()) {
        ui::Font bold;
        bold.bold = true;
        painter.SetFont(bold);
        painter.SetTextColor(System(wxSYS_COLOUR_BTNTEXT));
        painter.DrawText(current->ShownName(), {area.left + 4, area.top + 3, area.right - 4, area.top + 20}, ui::DT_SINGLELINE | ui::DT_NOPREFIX);
        painter.SetFont(ui::Font{});
        painter.DrawText(current->ShownDescription(), {area.left + 4, area.top + 21, area.right - 4, area.bottom - 2}, ui::DT_WORDBREAK | ui::DT_NOPREFIX);
      }
    }
  }

  // Closes an open text box whose item has gone, dropping what was typed. Should ending an edit
  // cause a content change itself, finishEdit_ is already empty by then and the box is not
  // finished twice.
  void Changed(ui::WindowChange change) override {
    // The item under the open box went with the pane's content.
    if (finishEdit_ && change == ui::WindowChange::Content &&
        static_cast<ui::PropertyGridCtrl&>(Model()).GetEditedItem() == nullptr) {
      FinishEdit(false);
    }
    PaintedRealisation::Changed(change);
  }

  void OnMouse(wxMouseEvent& event) override {
    const std::weak_ptr<int> alive = Alive();
    // A click elsewhere in the grid takes what was typed before the grid
    // moves on to the row clicked.
    if (event.ButtonDown()) FinishEdit(true);
    // Taking the text may run a handler that ends the window, so the click goes on only if it
    // still exists.
    if (alive.expired()) return;
    // The model sees the click first and can select or move rows; the hit test below then works on
    // the state it leaves. An editor opens only on the release, when the base has let go of the
    // mouse.
    PaintedRealisation::OnMouse(event);
    if (alive.expired() || !event.LeftUp()) return;
    auto& grid = static_cast<ui::PropertyGridCtrl&>(Model());
    ui::PropertyArea area = ui::PropertyArea::None;
    ui::PropertyGridProperty* property = grid.HitTest({event.GetX(), event.GetY()}, &area);
    if (property == nullptr || area != ui::PropertyArea::Value || !property->IsEnabled()) return;
    // An item that opened a list box of its own edits through it.
    if (property->GetComboBox() != nullptr) return;
    Edit(*property, event.GetPosition());
  }

 private:
  // The in-place editors: a choice for options and colours (also of items
  // that take no typed text), a text box for the rest; what the user enters
  // goes through the item's User… calls.
  void Edit(ui::PropertyGridProperty& property, wxPoint where) {
    // The menus below handle other events while they are open, and the window and its items may go
    // in that time. Nothing is written to the item until this has been checked.
    const std::weak_ptr<int> alive = Alive();
    if (auto* colour = dynamic_cast<ui::PropertyGridColorProperty*>(&property)) {
      ui::ColorRef color = 0;
      const ColorPick pick = PickColor(Canvas(), where, colour->GetAutomaticLabel(), colour->GetOtherLabel(), color);
      if (alive.expired()) return;
      if (pick == ColorPick::Color) colour->UserChooseColor(color);
      if (pick == ColorPick::Automatic) colour->UserChooseColor(ui::kNoColor);
      if (pick == ColorPick::Other) colour->UserChooseOther();
      return;
    }
    const bool isBool = std::holds_alternative<bool>(property.GetValue());
    if (property.GetOptionCount() > 0 || isBool) {
      wxMenu menu;
      // A yes-or-no item without options of its own is offered two entries, True and False.
      const int count = isBool && property.GetOptionCount() == 0 ? 2 : property.GetOptionCount();
      for (int i = 0; i < count; ++i) {
        const std::string text = property.GetOptionCount() > 0 ? property.ShownOption(i) : (i == 0 ? "True" : "False");
        // Identifiers start at 1, so the entry for option 0 is 1 and the choice less 1 gives the
        // option's index.
        menu.Append(1 + i, ToWx(text));
      }
      const int chosen = Canvas()->GetPopupMenuSelectionFromUser(menu, where);
      if (alive.expired() || chosen == wxID_NONE) return;
      if (property.GetOptionCount() > 0) {
        property.UserSelectOption(chosen - 1);
      } else {
        // Written as text, in the same words the menu shows, with entry 1 being True.
        property.UserEditText(chosen == 1 ? "True" : "False");
      }
      return;
    }
    // Items that take no typed text keep their value.
    if (!property.IsAllowEdit()) return;
    auto* grid = &static_cast<ui::PropertyGridCtrl&>(Model());
    // The edit is the model's (a double click began none): it forgets the
    // item when the item goes (the pane may be filled anew while the box is
    // open), and the box then closes without writing into it.
    if (grid->GetEditedItem() != &property && !grid->EditItem(&property)) return;
    // The box covers the value column of the row, starting one pixel after the border like the
    // drawn value.
    const ui::Rect row = property.GetRect();
    const int left = grid->GetPropertyColumnWidth() + 1;
    // Without wxTE_PROCESS_ENTER the box would not report the Enter key, on which the edit is
    // finished.
    auto* editor = new wxTextCtrl(Canvas(), wxID_ANY, ToWx(property.FormatProperty()), wxPoint(left, row.top),
                                  wxSize(row.right - left, row.Height()), wxTE_PROCESS_ENTER | wxBORDER_NONE);
    editor->SetFocus();
    editor->SelectAll();
    // Hiding the box takes its focus away at once, which finishes the edit a
    // second time from inside the first: only the first finish counts.
    auto finished = std::make_shared<bool>(false);
    // Closes the box and, if asked, hands the text to the item. Copies of this function sit in
    // finishEdit_ and in the event handlers, so the flag is shared between them. The steps are
    // ordered so that the box is out of the way before the model is told, and the call that may
    // run handlers comes last.
    auto finish = [this, alive, editor, finished, grid, &property](bool take) {
      if (*finished || editor->IsBeingDeleted()) return;
      *finished = true;
      // The box's events can outlast this object, so the member is cleared only while the object
      // exists.
      if (!alive.expired()) finishEdit_ = nullptr;
      const std::string text = FromWx(editor->GetValue());
      editor->Hide();
      // This usually runs inside one of the box's own events, where destroying it would pull the
      // window from under its handler. It is therefore only hidden now and destroyed later. The
      // weak reference becomes null if the parent has destroyed the box before then.
      wxTheApp->CallAfter([box = wxWeakRef<wxTextCtrl>(editor)] {
        if (box) box->Destroy();
      });
      // The grid may be used only if the window is alive, and the property only if the grid still
      // names it as edited; otherwise the reference may point to an item that is gone. The order
      // of the two tests matters for that reason.
      if (alive.expired() || grid->GetEditedItem() != &property) return;
      // The edit is ended first, so the item is no longer marked as edited when the new text sets
      // off its handlers.
      grid->EndEditItem();
      if (take) property.UserEditText(text);
    };
    finishEdit_ = finish;
    editor->Bind(wxEVT_TEXT_ENTER, [finish](wxCommandEvent&) { finish(true); });
    editor->Bind(wxEVT_KILL_FOCUS, [finish](wxFocusEvent& event) {
      // The toolkit needs to see the loss of focus too, or a native text box may misbehave.
      event.Skip();
      finish(true);
    });
    // This event comes before the ordinary key events, so Escape drops the edit here instead of
    // reaching a surrounding dialog, which might close on it.
    editor->Bind(wxEVT_CHAR_HOOK, [finish](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE) {
        finish(false);
      } else {
        event.Skip();
      }
    });
  }

  // Ends the in-place text box, if one is open.
  void FinishEdit(bool take) {
    if (!finishEdit_) return;
    // Works on a copy, because finish empties finishEdit_ while it runs and would otherwise
    // destroy the function being called along with its captures.
    const std::function<void(bool)> finish = finishEdit_;
    finish(take);
  }
  // Set exactly while a text box is open and not yet finished; empty otherwise.
  std::function<void(bool)> finishEdit_;
};

}  // namespace

// Picks the realisation by the model's actual class, and the first match wins. A colour button is
// recognised before the test for owner-drawn buttons, so it gets its palette whatever its button
// style. A window that matches nothing gets the base, which lets it paint itself.
std::unique_ptr<Realisation> MakePainted(ScreenDriver& driver, ui::Window& model, wxWindow* host) {
  if (dynamic_cast<ui::ListCtrl*>(&model) != nullptr) return std::make_unique<ListRealisation>(driver, model, host);
  if (dynamic_cast<ui::TreeCtrl*>(&model) != nullptr) return std::make_unique<TreeRealisation>(driver, model, host);
  if (dynamic_cast<ui::SliderCtrl*>(&model) != nullptr) return std::make_unique<SliderRealisation>(driver, model, host);
  if (dynamic_cast<ui::SpinButtonCtrl*>(&model) != nullptr) return std::make_unique<SpinRealisation>(driver, model, host);
  if (dynamic_cast<ui::TabCtrl*>(&model) != nullptr) return std::make_unique<TabRealisation>(driver, model, host);
  if (dynamic_cast<ui::TabWindow*>(&model) != nullptr) return std::make_unique<TabWindowRealisation>(driver, model, host);
  if (dynamic_cast<ui::PropertyGridCtrl*>(&model) != nullptr) return std::make_unique<PropertyGridRealisation>(driver, model, host);
  if (dynamic_cast<ui::ColorButton*>(&model) != nullptr) return std::make_unique<ColorButtonRealisation>(driver, model, host);
  if (auto* button = dynamic_cast<ui::Button*>(&model); button != nullptr && button->GetButtonStyle() == ui::BS_OWNERDRAW) {
    return std::make_unique<OwnerDrawButtonRealisation>(driver, model, host);
  }
  return std::make_unique<PaintedRealisation>(driver, model, host);
}

}  // namespace plat::wx::detail
