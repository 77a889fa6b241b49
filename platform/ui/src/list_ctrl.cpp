/*
 * Implements a report-style list: columns, rows with texts and state bits, hit testing, custom
 * drawing, and mouse and keyboard handling. Input handlers turn a point or key into a row, then go
 * through SetItemState to ChangeState, where the parent is asked first and may refuse. Geometry is
 * derived on demand from the column widths, the row height and top_, the first row shown.
 * Notifications run parent code in the middle of an operation, and that code may add or delete
 * rows, so an index has to be checked again after one.
 */
#include "platform/ui/list_ctrl.h"

#include <algorithm>

#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"
#include "platform/ui/image_list.h"
#include "platform/ui/keys.h"
#include "platform/ui/painter.h"
#include "text_metrics.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(ListCtrl, Window)

namespace {
constexpr int kHeaderHeight = 24;
constexpr int kMinRowHeight = 18;
constexpr int kStateIconWidth = 18;
// The state-image number sits in the bits from 12 up: 1 is an empty box, 2 a checked one, and 0
// means the row has no state image.
constexpr unsigned kCheckOff = 1u << 12;
constexpr unsigned kCheckOn = 2u << 12;
// The header's text starts 6 pixels into its column and ends 4 before it.
constexpr int kHeaderTextMargins = 12;
}  // namespace

// ----- Columns -----

int ListCtrl::HeadingWidth(std::string_view heading) {
  // A created window is measured with its own painter. Before that, or if no painter is available,
  // the shared text metrics supply the width.
  if (IsCreated()) {
    if (const std::unique_ptr<Painter> painter = GetPainter()) return painter->GetTextExtent(heading).cx + kHeaderTextMargins;
  }
  return detail::TextWidthPixels(heading) + kHeaderTextMargins;
}

int ListCtrl::InsertColumn(int column, std::string_view heading, int format, int width, int) {
  if (column < 0) return -1;
  // A position past the end appends, so callers must use the returned index rather than the one
  // they passed.
  column = std::min(column, GetColumnCount());
  // A column is never narrower than its heading in the language shown, as
  // the toolkit measures it: a width chosen for one language clips another.
  width = std::max(width, HeadingWidth(heading));
  columns_.insert(columns_.begin() + column, Column{std::string(heading), format, width});
  // A row may hold fewer texts than there are columns, and missing ones read as empty. Only rows
  // with a text at or beyond the new column need a shift: for a row with texts A and B, inserting
  // at 1 gives A, empty, B. Appending shifts nothing, so rows added before the first column keep
  // their text in it.
  if (column < GetColumnCount() - 1) {
    for (Row& row : rows_) {
      if (static_cast<int>(row.texts.size()) > column) row.texts.insert(row.texts.begin() + column, std::string());
    }
  }
  NotifyChanged(WindowChange::Content);
  return column;
}

bool ListCtrl::DeleteColumn(int column) {
  if (column < 0 || column >= GetColumnCount()) return false;
  columns_.erase(columns_.begin() + column);
  for (Row& row : rows_) {
    // Shorter rows have nothing stored for this column, and erasing there would run past the end.
    if (static_cast<int>(row.texts.size()) > column) row.texts.erase(row.texts.begin() + column);
  }
  NotifyChanged(WindowChange::Content);
  return true;
}

int ListCtrl::GetColumnWidth(int column) const {
  return column >= 0 && column < GetColumnCount() ? columns_[static_cast<std::size_t>(column)].width : 0;
}

bool ListCtrl::SetColumnWidth(int column, int width) {
  // The heading's minimum width from InsertColumn does not apply here; a column can be narrowed
  // down to 0.
  if (column < 0 || column >= GetColumnCount() || width < 0) return false;
  columns_[static_cast<std::size_t>(column)].width = width;
  NotifyChanged(WindowChange::Content);
  return true;
}

std::string ListCtrl::GetColumnText(int column) const {
  return column >= 0 && column < GetColumnCount() ? columns_[static_cast<std::size_t>(column)].heading : std::string();
}

// ----- Rows -----

int ListCtrl::InsertItem(int index, std::string_view text, int image) {
  if (index < 0) return -1;
  index = std::min(index, GetItemCount());
  Row row;
  row.texts.push_back(std::string(text));
  row.image = image;
  // Gives the new row an empty box. The bits are set directly, so no state-change message is sent
  // for them.
  if (HasCheckBoxes()) row.state = kCheckOff;
  rows_.insert(rows_.begin() + index, std::move(row));
  // The mark is an index, so it moves along with its row when one is inserted at or before it.
  if (selectionMark_ >= index) ++selectionMark_;
  NotifyChanged(WindowChange::Content);
  ListViewNotify n = MakeNotify(LVN_INSERTITEM, index, 0, {});
  NotifyParent(n);
  return index;
}

bool ListCtrl::DeleteItem(int index) {
  if (!Valid(index)) return false;
  // Sent while the row still exists, so the parent can read it and release whatever the item data
  // refers to.
  ListViewNotify n = MakeNotify(LVN_DELETEITEM, index, 0, {});
  NotifyParent(n);
  // The handler may itself have deleted rows, and erasing at a stale index would be undefined.
  if (!Valid(index)) return false;
  rows_.erase(rows_.begin() + index);
  if (selectionMark_ == index) {
    selectionMark_ = -1;
  } else if (selectionMark_ > index) {
    --selectionMark_;
  }
  // Keeps top_ on an existing row: with 5 rows and top_ at 4, deleting one brings it to 3. An
  // empty list gives 0.
  top_ = std::clamp(top_, 0, std::max(0, GetItemCount() - 1));
  NotifyChanged(WindowChange::Content);
  return true;
}

bool ListCtrl::DeleteAllItems() {
  ListViewNotify all = MakeNotify(LVN_DELETEALLITEMS, -1, 0, {});
  // A non-zero answer means the parent does not want a message per row. It does not stop the
  // deletion.
  if (NotifyParent(all) == 0) {
    for (int i = 0; i < GetItemCount(); ++i) {
      ListViewNotify n = MakeNotify(LVN_DELETEITEM, i, 0, {});
      NotifyParent(n);
    }
  }
  rows_.clear();
  selectionMark_ = -1;
  top_ = 0;
  // Forgets a press on a row that is now gone, so that moving the mouse cannot start a drag with
  // it.
  pressItem_ = -1;
  NotifyChanged(WindowChange::Content);
  return true;
}

bool ListCtrl::SetItemText(int item, int subItem, std::string_view text) {
  // Sub-item 0 is accepted even without columns, because it is the row's main text.
  if (!Valid(item) || subItem < 0 || (subItem > 0 && subItem >= GetColumnCount())) return false;
  auto& texts = rows_[static_cast<std::size_t>(item)].texts;
  // Fills the gap with empty texts: setting sub-item 3 on a row with one text makes its size 4.
  if (static_cast<int>(texts.size()) <= subItem) texts.resize(static_cast<std::size_t>(subItem) + 1);
  texts[static_cast<std::size_t>(subItem)] = std::string(text);
  NotifyChanged(WindowChange::Content);
  return true;
}

std::string ListCtrl::GetItemText(int item, int subItem) const {
  if (!Valid(item) || subItem < 0) return {};
  const auto& texts = rows_[static_cast<std::size_t>(item)].texts;
  return subItem < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(subItem)] : std::string();
}

bool ListCtrl::SetItemData(int item, ItemData data) {
  if (!Valid(item)) return false;
  rows_[static_cast<std::size_t>(item)].data = data;
  return true;
}

ItemData ListCtrl::GetItemData(int item) const { return Valid(item) ? rows_[static_cast<std::size_t>(item)].data : 0; }

bool ListCtrl::SetItemImage(int item, int image) {
  if (!Valid(item)) return false;
  rows_[static_cast<std::size_t>(item)].image = image;
  NotifyChanged(WindowChange::Content);
  return true;
}

int ListCtrl::GetItemImage(int item) const { return Valid(item) ? rows_[static_cast<std::size_t>(item)].image : -1; }

// The search begins after start, so -1 covers the whole list, and passing the last hit continues
// from there.
int ListCtrl::FindItemByData(ItemData data, int start) const {
  for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i) {
    if (rows_[static_cast<std::size_t>(i)].data == data) return i;
  }
  return -1;
}

// ----- States -----

ListViewNotify ListCtrl::MakeNotify(int code, int item, int subItem, Point point) const {
  ListViewNotify n;
  n.code = code;
  n.iItem = item;
  n.iSubItem = subItem;
  n.ptAction = point;
  // For an index without a row, such as the -1 used for the whole list, this is 0.
  n.lParam = GetItemData(item);
  return n;
}

// Setting the state a row already has succeeds without any message. Otherwise the parent gets
// LVN_ITEMCHANGING before the write and LVN_ITEMCHANGED after it, and a non-zero answer to the
// first leaves the row as it was.
bool ListCtrl::ChangeState(int item, unsigned state) {
  if (!Valid(item)) return false;
  const unsigned old = rows_[static_cast<std::size_t>(item)].state;
  if (old == state) return true;
  ListViewNotify n = MakeNotify(LVN_ITEMCHANGING, item, 0, {});
  n.uNewState = state;
  n.uOldState = old;
  n.uChanged = LVIF_STATE;
  if (NotifyParent(n) != 0 || !Valid(item)) return false;
  rows_[static_cast<std::size_t>(item)].state = state;
  NotifyChanged(WindowChange::Selection);
  n.code = LVN_ITEMCHANGED;
  NotifyParent(n);
  return true;
}

// Only the bits in mask change, and they take their values from state. An item of -1 applies the
// change to all rows.
bool ListCtrl::SetItemState(int item, unsigned state, unsigned mask) {
  if (item == -1) {
    bool all = true;
    // The call stands before && so that a refusal on one row does not keep the later rows from
    // being tried.
    for (int i = 0; i < GetItemCount(); ++i) all = SetItemState(i, state, mask) && all;
    return all;
  }
  if (!Valid(item)) return false;
  // The other rows are deselected first, so the parent hears about the old selection going before
  // the new one arrives.
  if ((mask & state & LVIS_SELECTED) != 0 && SingleSelection()) {
    for (int i = 0; i < GetItemCount(); ++i) {
      if (i != item && (GetItemState(i, LVIS_SELECTED) != 0)) ChangeState(i, rows_[static_cast<std::size_t>(i)].state & ~LVIS_SELECTED);
    }
  }
  // Focus is taken from the other rows whatever the selection style.
  if ((mask & state & LVIS_FOCUSED) != 0) {
    for (int i = 0; i < GetItemCount(); ++i) {
      if (i != item && (GetItemState(i, LVIS_FOCUSED) != 0)) ChangeState(i, rows_[static_cast<std::size_t>(i)].state & ~LVIS_FOCUSED);
    }
  }
  // The messages sent by the loops above may have led the parent to delete rows.
  if (!Valid(item)) return false;
  // Read after the loops so that changes made by handlers are kept. For a checked, selected and
  // focused row, 0x2003, clearing LVIS_SELECTED gives 0x2001: check and focus survive.
  const unsigned old = rows_[static_cast<std::size_t>(item)].state;
  return ChangeState(item, (old & ~mask) | (state & mask));
}

unsigned ListCtrl::GetItemState(int item, unsigned mask) const {
  return Valid(item) ? rows_[static_cast<std::size_t>(item)].state & mask : 0;
}

bool ListCtrl::GetCheck(int item) const { return GetItemState(item, LVIS_STATEIMAGEMASK) == kCheckOn; }

bool ListCtrl::SetCheck(int item, bool check) {
  return SetItemState(item, check ? kCheckOn : kCheckOff, LVIS_STATEIMAGEMASK);
}

// A row must meet all the flags given; with none of them the next row is returned. Passing the
// previous result as start walks through the selection.
int ListCtrl::GetNextItem(int start, unsigned flags) const {
  for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i) {
    const unsigned state = rows_[static_cast<std::size_t>(i)].state;
    if ((flags & LVNI_SELECTED) != 0 && (state & LVIS_SELECTED) == 0) continue;
    if ((flags & LVNI_FOCUSED) != 0 && (state & LVIS_FOCUSED) == 0) continue;
    return i;
  }
  return -1;
}

int ListCtrl::GetSelectedCount() const {
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; }));
}

int ListCtrl::SetSelectionMark(int item) {
  const int previous = selectionMark_;
  selectionMark_ = item;
  return previous;
}

int ListCtrl::GetCountPerPage() const {
  // Counts whole rows: a client height of 120 less a 24 header leaves 96, which holds 5 rows of
  // 18.
  return std::max(0, (GetClientRect().Height() - GetHeaderHeight()) / GetRowHeight());
}

bool ListCtrl::EnsureVisible(int item, bool) {
  if (!Valid(item)) return false;
  // At least 1, so that in a window too low for a full row the item still becomes the top one.
  const int page = std::max(1, GetCountPerPage());
  if (item < top_) top_ = item;
  // Scrolls just far enough to make the item the last full row: with 5 rows per page and top_ at
  // 0, item 7 gives top_ 3, showing 3 to 7.
  if (item >= top_ + page) top_ = item - page + 1;
  NotifyChanged(WindowChange::Content);
  return true;
}

// Passing -1 clears the selection and leaves the focus where it is.
void ListCtrl::SelectOnly(int item) {
  for (int i = 0; i < GetItemCount(); ++i) {
    if (i != item && GetItemState(i, LVIS_SELECTED) != 0) SetItemState(i, 0, LVIS_SELECTED);
  }
  if (Valid(item)) SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The ends may come in either order, but to is the row that gets the focus. Rows already in the
// wanted state cause no messages, since ChangeState returns early for them.
void ListCtrl::SelectRange(int from, int to, bool keepOthers) {
  const int lo = std::min(from, to);
  const int hi = std::max(from, to);
  for (int i = 0; i < GetItemCount(); ++i) {
    const bool inside = i >= lo && i <= hi;
    if (inside) {
      SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    } else if (!keepOthers) {
      SetItemState(i, 0, LVIS_SELECTED);
    }
  }
  Focus(to);
}

void ListCtrl::Focus(int item) {
  if (Valid(item)) SetItemState(item, LVIS_FOCUSED, LVIS_FOCUSED);
}

// ----- Look -----

Style ListCtrl::SetExtendedStyle(Style style) {
  const Style previous = extended_;
  extended_ = style;
  // Rows without a state image get an empty box. Switching the style off leaves the bits in place,
  // so switching it on again shows the earlier checks.
  if ((style & LVS_EX_CHECKBOXES) != 0 && (previous & LVS_EX_CHECKBOXES) == 0) {
    for (Row& row : rows_) {
      if ((row.state & LVIS_STATEIMAGEMASK) == 0) row.state |= kCheckOff;
    }
  }
  NotifyChanged(WindowChange::Style);
  return previous;
}

ImageList* ListCtrl::SetImageList(ImageList* list, int which) {
  // Any kind other than small or state goes to the normal slot. The bare pointer is kept and read
  // later by the geometry methods, so the list must outlive its use here.
  ImageList** slot = which == LVSIL_SMALL ? &smallImages_ : which == LVSIL_STATE ? &stateImages_ : &normalImages_;
  ImageList* previous = *slot;
  *slot = list;
  NotifyChanged(WindowChange::Content);
  return previous;
}

ImageList* ListCtrl::GetImageList(int which) const {
  return which == LVSIL_SMALL ? smallImages_ : which == LVSIL_STATE ? stateImages_ : normalImages_;
}

// ----- Geometry -----

int ListCtrl::GetHeaderHeight() const { return (GetStyle() & LVS_NOCOLUMNHEADER) != 0 ? 0 : kHeaderHeight; }

int ListCtrl::GetRowHeight() const {
  int height = kMinRowHeight;
  // Leaves 2 pixels beyond the icon: 16-high icons keep the minimum of 18, while 32-high ones give
  // 34.
  if (smallImages_ != nullptr) height = std::max(height, smallImages_->GetImageSize().cy + 2);
  return height;
}

int ListCtrl::ColumnLeft(int column) const {
  int x = 0;
  for (int c = 0; c < column && c < GetColumnCount(); ++c) x += columns_[static_cast<std::size_t>(c)].width;
  return x;
}

int ListCtrl::TotalWidth() const { return ColumnLeft(GetColumnCount()); }

Rect ListCtrl::RowRect(int item) const {
  // With a 24 header, 18-high rows and top_ at 3, item 5 starts at 60. Rows scrolled off the top
  // get positions above the first visible row.
  const int top = GetHeaderHeight() + (item - top_) * GetRowHeight();
  return {0, top, std::max(TotalWidth(), 1), top + GetRowHeight()};
}

bool ListCtrl::GetItemRect(int item, Rect* rect, int code) const {
  if (!Valid(item) || rect == nullptr) return false;
  const Rect row = RowRect(item);
  // Column 0 runs from left to right as state icon, small icon, label. With state icons and
  // 16-wide images these start at 0, 18 and 36.
  int x = HasStateIcons() ? kStateIconWidth : 0;
  const int iconWidth = smallImages_ != nullptr ? smallImages_->GetImageSize().cx + 2 : 0;
  switch (code) {
    case LVIR_ICON:
      *rect = {x, row.top, x + iconWidth, row.bottom};
      break;
    case LVIR_LABEL:
      *rect = {x + iconWidth, row.top, std::max(x + iconWidth, GetColumnWidth(0)), row.bottom};
      break;
    default:
      *rect = row;
      break;
  }
  return true;
}

bool ListCtrl::GetSubItemRect(int item, int subItem, int code, Rect* rect) const {
  if (!Valid(item) || rect == nullptr || subItem < 0 || subItem >= std::max(GetColumnCount(), 1)) return false;
  // For LVIR_BOUNDS this is the rectangle of the whole row, not just column 0; CustomDrawPass
  // relies on that and cuts the cell itself.
  if (subItem == 0) return GetItemRect(item, rect, code);
  const Rect row = RowRect(item);
  const int left = ColumnLeft(subItem);
  *rect = {left, row.top, left + GetColumnWidth(subItem), row.bottom};
  return true;
}

// Reports the cell under the point in any column, whatever the full-row style says; HitTest adds
// that restriction.
int ListCtrl::SubItemHitTest(ListHitTestInfo& info) const {
  info.iItem = info.iSubItem = -1;
  info.flags = LVHT_NOWHERE;
  const Point p = info.pt;
  if (p.y < GetHeaderHeight()) return -1;
  // The inverse of RowRect: with a 24 header, 18-high rows and top_ at 3, y = 60 gives item 5.
  const int item = top_ + (p.y - GetHeaderHeight()) / GetRowHeight();
  if (!Valid(item)) {
    info.flags = LVHT_BELOW;
    return -1;
  }
  // Without columns the total width is 0, so a point on a row counts as outside it.
  if (p.x < 0 || p.x >= TotalWidth()) {
    info.flags = LVHT_TORIGHT;
    return -1;
  }
  int column = 0;
  while (column + 1 < GetColumnCount() && p.x >= ColumnLeft(column + 1)) ++column;
  info.iItem = item;
  info.iSubItem = column;
  info.flags = LVHT_ONITEMLABEL;
  if (column == 0) {
    Rect icon;
    GetItemRect(item, &icon, LVIR_ICON);
    // Tested before the image, which begins where the state icon ends.
    if (HasStateIcons() && p.x < kStateIconWidth) {
      info.flags = LVHT_ONITEMSTATEICON;
    } else if (p.x >= icon.left && p.x < icon.right) {
      info.flags = LVHT_ONITEMICON;
    }
  }
  return item;
}

int ListCtrl::HitTest(Point point, unsigned* flags) const {
  ListHitTestInfo info;
  info.pt = point;
  int item = SubItemHitTest(info);
  // Beside column 0 only a full-row list has its row there.
  if (item >= 0 && info.iSubItem > 0 && (extended_ & LVS_EX_FULLROWSELECT) == 0) {
    item = -1;
    info.flags = LVHT_NOWHERE;
  }
  if (flags != nullptr) *flags = info.flags;
  return item;
}

bool ListCtrl::RedrawItems(int first, int last) {
  if (first > last || !Valid(first)) return false;
  Rect top = RowRect(first);
  // Past-the-end values of last are cut to the final row, so a caller may pass a generous bound.
  Rect bottom = RowRect(std::min(last, GetItemCount() - 1));
  InvalidateRect({0, top.top, GetClientRect().right, bottom.bottom});
  return true;
}

// ----- Custom draw -----

LResult ListCtrl::SendCustomDraw(CustomDrawNotify& draw) {
  draw.code = NM_CUSTOMDRAW;
  return NotifyParent(draw);
}

// Walks the visible rows in the platform's custom-draw stages. The answer for the control decides
// whether rows are announced, and a row's answer decides whether its cells are. drawDefault is
// called for each cell nobody has claimed; if it is empty, the pass only sends the messages.
void ListCtrl::CustomDrawPass(Painter* painter, const std::function<void(const ListCellDraw&)>& drawDefault) {
  CustomDrawNotify control;
  control.dwDrawStage = CDDS_PREPAINT;
  control.painter = painter;
  control.rc = GetClientRect();
  const LResult controlAnswer = SendCustomDraw(control);
  if ((controlAnswer & CDRF_SKIPDEFAULT) != 0) return;
  const int columns = std::max(GetColumnCount(), 1);
  // One row more than a page, to cover a last row that is partly visible.
  const int last = std::min(GetItemCount(), top_ + GetCountPerPage() + 1);
  for (int item = top_; item < last; ++item) {
    const Row& row = rows_[static_cast<std::size_t>(item)];
    unsigned itemState = 0;
    if ((row.state & LVIS_SELECTED) != 0) itemState |= CDIS_SELECTED;
    if ((row.state & LVIS_FOCUSED) != 0 && HasFocus()) itemState |= CDIS_FOCUS;
    // One structure serves the whole row, so colours set at the row stage become the starting
    // colours of its cells. A colour set for one cell also carries on to the following cells until
    // it is changed again.
    CustomDrawNotify draw;
    draw.painter = painter;
    draw.dwItemSpec = static_cast<std::uintptr_t>(item);
    draw.uItemState = itemState;
    draw.lItemlParam = row.data;
    draw.clrText = kDefaultColor;
    draw.clrTextBk = kDefaultColor;
    LResult itemAnswer = CDRF_DODEFAULT;
    if ((controlAnswer & CDRF_NOTIFYITEMDRAW) != 0) {
      draw.dwDrawStage = CDDS_ITEMPREPAINT;
      GetItemRect(item, &draw.rc, LVIR_BOUNDS);
      itemAnswer = SendCustomDraw(draw);
      if (!Valid(item)) return;  // a handler changed the rows
    }
    if ((itemAnswer & CDRF_SKIPDEFAULT) == 0) {
      for (int sub = 0; sub < columns; ++sub) {
        ListCellDraw cell{item, sub, {}, GetItemText(item, sub), sub == 0 ? row.image : -1, itemState, draw.clrText, draw.clrTextBk};
        GetSubItemRect(item, sub, LVIR_BOUNDS, &cell.rect);
        // Sub-item 0 came back as the whole row, so its right edge is cut to the column. The
        // rectangle sent to the parent for that cell is not cut.
        if (sub == 0 && GetColumnCount() > 1) cell.rect.right = GetColumnWidth(0);
        if ((itemAnswer & CDRF_NOTIFYSUBITEMDRAW) != 0) {
          draw.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
          draw.iSubItem = sub;
          GetSubItemRect(item, sub, LVIR_BOUNDS, &draw.rc);
          const LResult subAnswer = SendCustomDraw(draw);
          if (!Valid(item)) return;
          // Skips the default drawing of this one cell; the rest of the row goes on.
          if ((subAnswer & CDRF_SKIPDEFAULT) != 0) continue;
          cell.textColor = draw.clrText;
          cell.backColor = draw.clrTextBk;
        }
        if (drawDefault) drawDefault(cell);
      }
    }
    // Sent even when the parent took over drawing the row, as it depends only on the row's own
    // answer.
    if ((itemAnswer & CDRF_NOTIFYPOSTPAINT) != 0) {
      draw.dwDrawStage = CDDS_ITEMPOSTPAINT;
      draw.iSubItem = 0;
      GetItemRect(item, &draw.rc, LVIR_BOUNDS);
      SendCustomDraw(draw);
      if (!Valid(item)) return;
    }
  }
  if ((controlAnswer & CDRF_NOTIFYPOSTPAINT) != 0) {
    control.dwDrawStage = CDDS_POSTPAINT;
    SendCustomDraw(control);
  }
}

// ----- Standard handling -----

void ListCtrl::OnLButtonDown(unsigned flags, Point point) {
  SetFocus();
  ListHitTestInfo info;
  info.pt = point;
  // Two tests are needed: this one gives the sub-item and the exact part hit, while HitTest
  // decides whether the point counts as the row at all.
  SubItemHitTest(info);
  const int item = HitTest(point);
  pressItem_ = item;
  pressSubItem_ = info.iSubItem;
  pressPoint_ = point;
  // The click is reported on release, and a press on empty space is reported too, with item -1.
  clickPending_ = true;
  // A press on the check box toggles it and returns, leaving selection and focus alone.
  if (item >= 0 && info.flags == LVHT_ONITEMSTATEICON && HasCheckBoxes()) {
    SetCheck(item, !GetCheck(item));
    return;
  }
  // In a single-selection list the modifiers are ignored and a press selects just its row.
  const bool ctrl = (flags & MK_CONTROL) != 0 && !SingleSelection();
  const bool shift = (flags & MK_SHIFT) != 0 && !SingleSelection();
  if (item < 0) {
    if (!ctrl) SelectOnly(-1);
    return;
  }
  // The mark does not move, so the range can be adjusted: with the mark at 2, Shift and 5 select 2
  // to 5, then Shift and 4 select 2 to 4. Ctrl keeps the rows outside the range.
  if (shift && Valid(selectionMark_)) {
    SelectRange(selectionMark_, item, ctrl);
  } else if (ctrl) {
    SetItemState(item, GetItemState(item, LVIS_SELECTED) ^ LVIS_SELECTED, LVIS_SELECTED);
    Focus(item);
    selectionMark_ = item;
  } else {
    SelectOnly(item);
    selectionMark_ = item;
  }
}

void ListCtrl::OnLButtonUp(unsigned, Point) {
  // A release without a press here, or after a drag has begun, is not a click.
  if (!clickPending_) return;
  clickPending_ = false;
  ListViewNotify n = MakeNotify(NM_CLICK, pressItem_, pressSubItem_, pressPoint_);
  pressItem_ = -1;
  NotifyParent(n);
}

void ListCtrl::OnMouseMove(unsigned flags, Point point) {
  if (pressItem_ < 0 || (flags & MK_LBUTTON) == 0) return;
  const Size drag = Desktop::Get().GetDriver().DragSize();
  // Leaving the allowance on either axis starts the drag: with a drag size of 4 by 4, a move of 4
  // does nothing and one of 5 begins it.
  if (std::abs(point.x - pressPoint_.x) <= drag.cx && std::abs(point.y - pressPoint_.y) <= drag.cy) return;
  ListViewNotify n = MakeNotify(LVN_BEGINDRAG, pressItem_, 0, point);
  // Cleared before the parent is told, so one press starts one drag and the release sends no
  // NM_CLICK.
  pressItem_ = -1;
  clickPending_ = false;
  NotifyParent(n);
}

void ListCtrl::OnLButtonDblClk(unsigned, Point point) {
  ListHitTestInfo info;
  info.pt = point;
  SubItemHitTest(info);
  ListViewNotify n = MakeNotify(NM_DBLCLK, HitTest(point), info.iSubItem, point);
  NotifyParent(n);
}

void ListCtrl::OnRButtonDown(unsigned, Point point) {
  SetFocus();
  const int item = HitTest(point);
  if (item < 0) {
    SelectOnly(-1);
  } else if (GetItemState(item, LVIS_SELECTED) == 0) {
    SelectOnly(item);
    selectionMark_ = item;
  } else {
    Focus(item);
  }
}

void ListCtrl::OnRButtonUp(unsigned flags, Point point) {
  ListHitTestInfo info;
  info.pt = point;
  SubItemHitTest(info);
  ListViewNotify n = MakeNotify(NM_RCLICK, HitTest(point), info.iSubItem, point);
  // A non-zero answer means the parent has handled the click, and the base class is then not
  // called.
  if (NotifyParent(n) == 0) Window::OnRButtonUp(flags, point);
}

void ListCtrl::OnKeyDown(unsigned key, unsigned, unsigned flags) {
  ListKeyDownNotify keyNotify;
  keyNotify.code = LVN_KEYDOWN;
  keyNotify.wVKey = static_cast<int>(key);
  keyNotify.flags = flags;
  NotifyParent(keyNotify);
  // Looked up after the notification, since the parent may have changed rows or focus while
  // handling the key.
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  int target = -1;
  switch (static_cast<int>(key)) {
    case VK_UP: target = focused < 0 ? 0 : std::max(focused - 1, 0); break;
    case VK_DOWN: target = focused < 0 ? 0 : std::min(focused + 1, GetItemCount() - 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = GetItemCount() - 1; break;
    // Paging moves one row less than a page so that a row of context remains: with 5 rows per
    // page, focus goes from 10 to 6, or to 14 for VK_NEXT.
    case VK_PRIOR: target = std::max(focused - std::max(GetCountPerPage() - 1, 1), 0); break;
    case VK_NEXT: target = std::min(focused + std::max(GetCountPerPage() - 1, 1), GetItemCount() - 1); break;
    case VK_SPACE:
      if (HasCheckBoxes() && Valid(focused)) SetCheck(focused, !GetCheck(focused));
      return;
    default: return;
  }
  // An empty list ends here, as neither 0 nor -1 is a row then.
  if (!Valid(target)) return;
  const KeyState& keys = Desktop::Get().Keys();
  if (keys.IsDown(VK_SHIFT) && !SingleSelection() && Valid(selectionMark_)) {
    SelectRange(selectionMark_, target, false);
  } else if (keys.IsDown(VK_CONTROL) && !SingleSelection()) {
    // Ctrl moves the focus alone; selection and mark stay, so a later Shift range still starts
    // from the old mark.
    Focus(target);
  } else {
    SelectOnly(target);
    selectionMark_ = target;
  }
  EnsureVisible(target);
}

void ListCtrl::OnSetFocus(Window*) {
  NotifyHeader n;
  n.code = NM_SETFOCUS;
  NotifyParent(n);
}

void ListCtrl::OnKillFocus(Window*) {
  NotifyHeader n;
  n.code = NM_KILLFOCUS;
  NotifyParent(n);
}

}  // namespace plat::ui
