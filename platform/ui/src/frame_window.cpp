/*
 * Arranges the inside of a frame: ribbon on top, status bar at the bottom, docked panes along the
 * sides and the active view in what is left. RecalcLayout cuts these strips one after another off
 * the client area, and runs after a size change or a docking. Ribbon, status bar, view and panes
 * are held as plain pointers and checked against the child list before use, so one whose window
 * has ended is left out.
 */
#include "platform/ui/frame_window.h"

#include <algorithm>

#include "platform/ui/ribbon.h"
#include "platform/ui/status_bar.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(FrameWindow, Window)

namespace {
constexpr int kRibbonHeight = 120;
constexpr int kStatusHeight = 24;
}  // namespace

bool FrameWindow::CreateFrame(std::string_view title, const Rect& rect, Style style) {
  normal_ = rect;
  // Without WS_CHILD the desktop lists the frame among its top-level windows.
  return Window::Create(nullptr, 0, rect, style & ~WS_CHILD, title);
}

// Finds direct children only, and compares addresses without touching `window`, so a stale pointer
// may be passed.
bool FrameWindow::IsChild(const Window* window) const {
  if (window == nullptr) return false;
  const auto& children = GetChildren();
  return std::find(children.begin(), children.end(), window) != children.end();
}

bool FrameWindow::DockPane(DockablePane* pane, unsigned side) {
  if (pane == nullptr || !IsChild(pane)) return false;
  // Side 0 lets the frame choose: the pane's current side if both allow it, otherwise the first
  // allowed in the order below. With top and bottom allowed, a pane at the bottom stays there and
  // a floating one goes to the top.
  if (side == 0) {
    const unsigned allowed = pane->GetEnabledAlignment() & dockingSides_;
    for (unsigned bit : {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM}) {
      if ((allowed & bit) != 0) {
        side = pane->GetCurrentAlignment() != 0 && (allowed & pane->GetCurrentAlignment()) != 0 ? pane->GetCurrentAlignment() : bit;
        break;
      }
    }
  }
  // If no side was allowed above, side is still 0 and is refused here.
  if ((dockingSides_ & side) == 0 || !pane->DockTo(side)) return false;
  // A pane docked again keeps its place in the list, and with it its turn in the layout.
  if (std::find(panes_.begin(), panes_.end(), pane) == panes_.end()) panes_.push_back(pane);
  RecalcLayout();
  return true;
}

std::vector<DockablePane*> FrameWindow::GetPanes() const {
  // Panes whose windows ended are no children any more and are left out.
  std::vector<DockablePane*> live;
  for (DockablePane* pane : panes_) {
    if (IsChild(pane)) live.push_back(pane);
  }
  return live;
}

std::vector<DockablePane*> FrameWindow::GetPanesOnSide(unsigned side) const {
  std::vector<DockablePane*> found;
  for (DockablePane* pane : GetPanes()) {
    if (pane->GetCurrentAlignment() == side) found.push_back(pane);
  }
  return found;
}

RibbonBar* FrameWindow::GetRibbonBar() const { return IsChild(ribbon_) ? ribbon_ : nullptr; }

StatusBar* FrameWindow::GetStatusBar() const { return IsChild(status_) ? status_ : nullptr; }

Window* FrameWindow::GetActiveView() const { return IsChild(view_) ? view_ : nullptr; }

void FrameWindow::RecalcLayout() {
  // `area` is what remains after each strip. A client area of 1000 by 700 with ribbon and status
  // bar leaves 120 to 676; a left pane 200 wide then moves the left edge to 200. Panes earlier in
  // the list get the longer edges.
  Rect area = GetClientRect();
  if (RibbonBar* ribbon = GetRibbonBar(); ribbon != nullptr && (ribbon->GetStyle() & WS_VISIBLE) != 0) {
    ribbon->MoveWindow({area.left, area.top, area.right, area.top + kRibbonHeight}, false);
    area.top += kRibbonHeight;
  }
  if (StatusBar* status = GetStatusBar(); status != nullptr && (status->GetStyle() & WS_VISIBLE) != 0) {
    status->MoveWindow({area.left, area.bottom - kStatusHeight, area.right, area.bottom}, false);
    area.bottom -= kStatusHeight;
  }
  for (DockablePane* pane : GetPanes()) {
    if (!pane->IsPaneVisible()) continue;
    // A pane keeps its own thickness; only its length follows the area.
    const Rect r = pane->GetRect();
    switch (pane->GetCurrentAlignment()) {
      case CBRS_ALIGN_LEFT:
        pane->MoveWindow({area.left, area.top, area.left + r.Width(), area.bottom}, false);
        area.left += r.Width();
        break;
      case CBRS_ALIGN_RIGHT:
        pane->MoveWindow({area.right - r.Width(), area.top, area.right, area.bottom}, false);
        area.right -= r.Width();
        break;
      case CBRS_ALIGN_TOP:
        pane->MoveWindow({area.left, area.top, area.right, area.top + r.Height()}, false);
        area.top += r.Height();
        break;
      case CBRS_ALIGN_BOTTOM:
        pane->MoveWindow({area.left, area.bottom - r.Height(), area.right, area.bottom}, false);
        area.bottom -= r.Height();
        break;
      // A floating pane has no side and takes nothing from the area.
      default:
        break;
    }
  }
  // Strips larger than the client area would turn the rest negative; it is held at zero size
  // instead.
  if (Window* view = GetActiveView()) view->MoveWindow({area.left, area.top, std::max(area.left, area.right), std::max(area.top, area.bottom)}, false);
}

void FrameWindow::OnSize(unsigned, int, int) { RecalcLayout(); }

// Targets are not owned, so one must be removed before it is destroyed.
void FrameWindow::AddCommandTarget(CommandTarget* target) {
  if (target != nullptr && std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
}

void FrameWindow::RemoveCommandTarget(CommandTarget* target) { std::erase(targets_, target); }

bool FrameWindow::OnCmdMsg(int id, int code, CmdUI* ui, bool run) {
  if (Window* view = GetActiveView(); view != nullptr && view->OnCmdMsg(id, code, ui, run)) return true;
  return Window::OnCmdMsg(id, code, ui, run);
}

bool FrameWindow::RouteCommand(int id, int code, CmdUI* ui, bool run) {
  // Asked in the order they were added, until one handles the command.
  for (CommandTarget* target : targets_) {
    if (target->OnCmdMsg(id, code, ui, run)) return true;
  }
  return false;
}

void FrameWindow::UpdateCommandUI() {
  if (RibbonBar* ribbon = GetRibbonBar()) ribbon->UpdateCommandUI(*this);
  if (StatusBar* status = GetStatusBar()) status->UpdateCommandUI(*this);
}

WindowPlacement FrameWindow::GetWindowPlacement() const {
  // While maximised or minimised the current rectangle is not the normal one, so the stored one is
  // returned.
  return {showCmd_, showCmd_ == SW_SHOWNORMAL ? GetRect() : normal_};
}

bool FrameWindow::SetWindowPlacement(const WindowPlacement& placement) {
  // Show commands other than maximised and minimised count as normal. Only then is the window
  // moved; otherwise the rectangle is just kept.
  showCmd_ = placement.showCmd == SW_SHOWMAXIMIZED || placement.showCmd == SW_SHOWMINIMIZED ? placement.showCmd
                                                                                              : SW_SHOWNORMAL;
  normal_ = placement.normalPosition;
  if (showCmd_ == SW_SHOWNORMAL) MoveWindow(normal_);
  NotifyChanged(WindowChange::Geometry);
  return IsCreated();
}

}  // namespace plat::ui
