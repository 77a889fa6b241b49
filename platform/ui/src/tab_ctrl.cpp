/*
 * Models two tab controls: TabCtrl, a strip of labelled tabs with one current index, and
 * TabWindow, which shows one of several page windows above a tab strip. In TabCtrl a mouse press
 * goes through HitTest to UserSelect, which asks the parent before SetCurSel changes the index. In
 * TabWindow, SetActiveTab shows the chosen page, hides the others and has PlacePages fit them to
 * the client area. Both take the strip height from kTabHeight.
 */
#include "platform/ui/tab_ctrl.h"

#include <algorithm>

#include "text_metrics.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(TabCtrl, Window)
PLAT_UI_IMPLEMENT_DYNAMIC(TabWindow, Window)

namespace {
constexpr int kTabHeight = 24;
}

int TabCtrl::InsertItem(int index, std::string_view text, int image) {
  if (index < 0) return -1;
  index = std::min(index, GetItemCount());
  tabs_.insert(tabs_.begin() + index, Tab{std::string(text), image});
  // The first tab becomes current by itself. Later, a tab put at or before the current one pushes
  // it along: with current 1, inserting at 0 makes it 2, so the same tab stays current.
  if (current_ < 0) {
    current_ = 0;
  } else if (current_ >= index) {
    ++current_;
  }
  NotifyChanged(WindowChange::Content);
  return index;
}

bool TabCtrl::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return false;
  tabs_.erase(tabs_.begin() + index);
  if (current_ == index) {
    // The tab that slides into the gap becomes current, or the new last one if the end was
    // removed: of 3 tabs, deleting current 2 leaves 1. No TCN_ notice is sent.
    current_ = tabs_.empty() ? -1 : std::min(index, GetItemCount() - 1);
  } else if (current_ > index) {
    --current_;
  }
  NotifyChanged(WindowChange::Content);
  return true;
}

bool TabCtrl::DeleteAllItems() {
  tabs_.clear();
  current_ = -1;
  NotifyChanged(WindowChange::Content);
  return true;
}

std::string TabCtrl::GetItemText(int index) const {
  return index >= 0 && index < GetItemCount() ? tabs_[static_cast<std::size_t>(index)].text : std::string();
}

bool TabCtrl::SetItemText(int index, std::string_view text) {
  if (index < 0 || index >= GetItemCount()) return false;
  tabs_[static_cast<std::size_t>(index)].text = std::string(text);
  NotifyChanged(WindowChange::Content);
  return true;
}

int TabCtrl::SetCurSel(int index) {
  if (index < 0 || index >= GetItemCount()) return -1;
  const int previous = current_;
  current_ = index;
  NotifyChanged(WindowChange::Selection);
  return previous;
}

bool TabCtrl::GetItemRect(int index, Rect* rect) const {
  if (rect == nullptr || index < 0 || index >= GetItemCount()) return false;
  int x = 2;
  // A tab is its text width plus 16, starting at 2: "Tab" is 3 * 6 + 16 = 34 wide, so it spans 2
  // to 36 and the next tab starts at 36.
  for (int i = 0; i < index; ++i) x += detail::TextWidthPixels(tabs_[static_cast<std::size_t>(i)].text) + 16;
  const int width = detail::TextWidthPixels(tabs_[static_cast<std::size_t>(index)].text) + 16;
  const int top = (GetStyle() & TCS_BOTTOM) != 0 ? GetClientRect().bottom - kTabHeight : 0;
  *rect = {x, top, x + width, top + kTabHeight};
  return true;
}

Rect TabCtrl::AdjustRect(bool larger, const Rect& rect) const {
  const bool bottom = (GetStyle() & TCS_BOTTOM) != 0;
  // The sign turns the same steps round: false takes the strip and a margin of 2 off the given
  // rectangle, true adds them. The strip comes off the bottom with TCS_BOTTOM, otherwise off the
  // top.
  const int dy = larger ? -1 : 1;
  Rect r = rect;
  if (bottom) {
    r.bottom -= dy * kTabHeight;
  } else {
    r.top += dy * kTabHeight;
  }
  return r.Inflate(-dy * 2, -dy * 2);
}

int TabCtrl::HitTest(Point point) const {
  for (int i = 0; i < GetItemCount(); ++i) {
    Rect r;
    if (GetItemRect(i, &r) && r.Contains(point)) return i;
  }
  return -1;
}

void TabCtrl::UserSelect(int index) {
  if (!IsCreated() || !IsWindowEnabled() || index < 0 || index >= GetItemCount() || index == current_) return;
  SetFocus();
  NotifyHeader changing;
  changing.code = TCN_SELCHANGING;
  // A nonzero answer from the parent refuses the change, so SetCurSel must wait for it. Program
  // calls to SetCurSel do not ask.
  if (NotifyParent(changing) != 0) return;
  SetCurSel(index);
  NotifyHeader changed;
  changed.code = TCN_SELCHANGE;
  NotifyParent(changed);
}

void TabCtrl::OnLButtonDown(unsigned, Point point) {
  const int index = HitTest(point);
  if (index >= 0) UserSelect(index);
}

// ----- Tab window -----

int TabWindow::AddTab(Window* page, std::string_view label, int image, bool detachable) {
  if (page == nullptr) return -1;
  pages_.push_back(Page{page, std::string(label), image, detachable});
  NotifyChanged(WindowChange::Content);
  if (active_ < 0) {
    SetActiveTab(0);
  } else {
    // A later page starts hidden but is still placed, so it has the right size when it is first
    // shown.
    page->ShowWindow(SW_HIDE);
    PlacePages();
  }
  return GetTabsNum() - 1;
}

bool TabWindow::RemoveTab(int index) {
  if (index < 0 || index >= GetTabsNum()) return false;
  pages_.erase(pages_.begin() + index);
  if (pages_.empty()) {
    active_ = -1;
  } else if (active_ >= index) {
    SetActiveTab(std::max(active_ - (active_ > index ? 1 : 0), 0));
  }
  NotifyChanged(WindowChange::Content);
  return true;
}

Window* TabWindow::GetTabWnd(int index) const {
  return index >= 0 && index < GetTabsNum() ? pages_[static_cast<std::size_t>(index)].window : nullptr;
}

std::string TabWindow::GetTabLabel(int index) const {
  return index >= 0 && index < GetTabsNum() ? pages_[static_cast<std::size_t>(index)].label : std::string();
}

bool TabWindow::SetActiveTab(int index) {
  if (index < 0 || index >= GetTabsNum()) return false;
  active_ = index;
  for (int i = 0; i < GetTabsNum(); ++i) pages_[static_cast<std::size_t>(i)].window->ShowWindow(i == index ? SW_SHOW : SW_HIDE);
  PlacePages();
  NotifyChanged(WindowChange::Selection);
  return true;
}

void TabWindow::OnSize(unsigned, int, int) { PlacePages(); }

void TabWindow::PlacePages() {
  const Rect c = GetClientRect();
  // The strip lies at the bottom; max keeps the area from turning inside out when the client is
  // less than 24 high.
  const Rect area{c.left, c.top, c.right, std::max(c.top, c.bottom - kTabHeight)};
  for (const Page& page : pages_) {
    // A page that now has another parent is left where it is.
    if (page.window->GetParent() == this) page.window->MoveWindow(area, false);
  }
}

}  // namespace plat::ui
