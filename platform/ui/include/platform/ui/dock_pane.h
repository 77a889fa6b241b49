#pragma once
// Docking panes of a frame: a captioned child window docked to a side of
// the frame (or floating, or hidden), shown and hidden by the program or
// the user. The frame keeps the panes and their sides (frame_window.h).
#include <string>
#include <string_view>

#include "platform/ui/window.h"

namespace plat::ui {

// Bar styles: the sides a pane may dock to or docks to, and the look of
// bars (the low word of a pane's creation style, beside its window styles).
inline constexpr unsigned CBRS_ALIGN_LEFT = 0x1000;
inline constexpr unsigned CBRS_ALIGN_TOP = 0x2000;
inline constexpr unsigned CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr unsigned CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr unsigned CBRS_ALIGN_ANY = 0xF000;
inline constexpr unsigned CBRS_BORDER_LEFT = 0x0100;
inline constexpr unsigned CBRS_BORDER_TOP = 0x0200;
inline constexpr unsigned CBRS_BORDER_RIGHT = 0x0400;
inline constexpr unsigned CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr unsigned CBRS_BORDER_ANY = 0x0F00;
inline constexpr unsigned CBRS_TOOLTIPS = 0x0010;
inline constexpr unsigned CBRS_FLYBY = 0x0020;
inline constexpr unsigned CBRS_FLOAT_MULTI = 0x0040;
inline constexpr unsigned CBRS_HIDE_INPLACE = 0x0008;
inline constexpr unsigned CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr unsigned CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
inline constexpr unsigned CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr unsigned CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
inline constexpr unsigned CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
// The gripper of a bar (a bar style, not a window style).
inline constexpr unsigned CBRS_GRIPPER = 0x00400000;
// Tab styles and pane styles, kept for the realisation.
inline constexpr unsigned AFX_CBRS_REGULAR_TABS = 0x20;
inline constexpr unsigned AFX_CBRS_FLOAT = 0x1;
inline constexpr unsigned AFX_CBRS_AUTOHIDE = 0x2;
inline constexpr unsigned AFX_CBRS_RESIZE = 0x4;
inline constexpr unsigned AFX_CBRS_CLOSE = 0x8;
inline constexpr unsigned AFX_DEFAULT_DOCKING_PANE_STYLE = AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE;

class DockablePane : public Window {
  PLAT_UI_DECLARE_DYNAMIC(DockablePane)

 public:
  // Makes the pane's window in `frame`; the low word of `style` carries
  // bar styles (its docking side, CBRS_ALIGN_*), the high word window styles.
  bool Create(std::string_view caption, Window* frame, const Rect& rect, bool hasGripper, int id, Style style,
              unsigned tabbedStyle = AFX_CBRS_REGULAR_TABS, unsigned paneStyle = AFX_DEFAULT_DOCKING_PANE_STYLE);

  void EnableDocking(unsigned sides) { enabledSides_ = sides & CBRS_ALIGN_ANY; }
  unsigned GetEnabledAlignment() const { return enabledSides_; }
  unsigned GetCurrentAlignment() const { return side_; }  // 0 while floating
  bool IsFloating() const { return side_ == 0; }
  bool HasGripper() const { return gripper_; }
  unsigned GetTabbedStyle() const { return tabbedStyle_; }
  unsigned GetPaneStyle() const { return paneStyle_; }
  bool IsAutoHideMode() const { return autoHide_; }
  void SetAutoHideMode(bool on) { autoHide_ = on; }
  // Docks to one side; false when the side is not enabled.
  bool DockTo(unsigned side);
  void FloatPane(const Rect& rect);

  // Shows or hides the pane (a hidden pane keeps its side).
  void ShowPane(bool show, bool delay = false, bool activate = true);
  bool IsPaneVisible() const { return IsCreated() && (GetStyle() & WS_VISIBLE) != 0; }
  bool IsActive() const { return active_; }

  // Places the pane's children; the base does nothing.
  virtual void AdjustLayout() {}

 private:
  unsigned enabledSides_ = 0;
  unsigned side_ = 0;
  bool gripper_ = true;
  unsigned tabbedStyle_ = AFX_CBRS_REGULAR_TABS;
  unsigned paneStyle_ = AFX_DEFAULT_DOCKING_PANE_STYLE;
  bool autoHide_ = false;
  bool active_ = false;
};

}  // namespace plat::ui
