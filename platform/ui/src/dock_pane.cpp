/*
 * A pane that is docked to one side of a frame or floats, with side_ holding one alignment bit or
 * 0. DockTo only records the side and leaves the moving to the frame's layout.
 */
#include "platform/ui/dock_pane.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(DockablePane, Window)

bool DockablePane::Create(std::string_view caption, Window* frame, const Rect& rect, bool hasGripper, int id, Style style,
                          unsigned tabbedStyle, unsigned paneStyle) {
  gripper_ = hasGripper;
  tabbedStyle_ = tabbedStyle;
  paneStyle_ = paneStyle;
  side_ = style & CBRS_ALIGN_ANY;
  if (side_ != 0) {
    // Only one side at a time: the first named.
    for (unsigned bit : {CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM}) {
      if ((side_ & bit) != 0) {
        side_ = bit;
        break;
      }
    }
  }
  // The low half of the style carries the alignment bits read above; only the high half is passed
  // on as window style.
  const Style windowStyle = (style & 0xFFFF0000u) | WS_CHILD;
  return Window::Create(frame, id, rect, windowStyle, caption);
}

bool DockablePane::DockTo(unsigned side) {
  if ((enabledSides_ & side) == 0) return false;
  side_ = side;
  NotifyChanged(WindowChange::Geometry);
  return true;
}

void DockablePane::FloatPane(const Rect& rect) {
  side_ = 0;
  MoveWindow(rect);
}

void DockablePane::ShowPane(bool show, bool, bool activate) {
  ShowWindow(show ? SW_SHOW : SW_HIDE);
  active_ = show && activate;
}

}  // namespace plat::ui
