#pragma once
// The main frame: holds the ribbon bar, the status bar, the docking panes
// and the active view, lays them out, and routes commands: the active view
// first, then the frame's own map, then the targets added (the document,
// the application). UpdateCommandUI runs the update handlers for every
// element of the ribbon and the status bar, as the idle loop does.
#include <string_view>
#include <vector>

#include "platform/ui/dock_pane.h"
#include "platform/ui/window.h"

namespace plat::ui {

class RibbonBar;
class StatusBar;

enum class DockingMode { Standard, Smart };

struct WindowPlacement {
  int showCmd = SW_SHOWNORMAL;  // SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED
  Rect normalPosition;
};

class FrameWindow : public Window {
  PLAT_UI_DECLARE_DYNAMIC(FrameWindow)

 public:
  bool CreateFrame(std::string_view title, const Rect& rect,
                   Style style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN);

  void EnableDocking(unsigned sides) { dockingSides_ = sides & CBRS_ALIGN_ANY; }
  unsigned GetDockingSides() const { return dockingSides_; }
  void EnableAutoHidePanes(unsigned sides) { autoHideSides_ = sides & CBRS_ALIGN_ANY; }
  unsigned GetAutoHideSides() const { return autoHideSides_; }
  void SetDockingMode(DockingMode mode) { dockingMode_ = mode; }
  DockingMode GetDockingMode() const { return dockingMode_; }
  // Docks the pane (a child of this frame) to `side`, or to the first side
  // both the pane and the frame allow when `side` is 0.
  bool DockPane(DockablePane* pane, unsigned side = 0);
  std::vector<DockablePane*> GetPanes() const;
  std::vector<DockablePane*> GetPanesOnSide(unsigned side) const;
  // Places the ribbon at the top, the status bar at the bottom, the shown
  // docked panes along their sides and the view in what is left.
  void RecalcLayout();

  void SetRibbonBar(RibbonBar* ribbon) { ribbon_ = ribbon; }
  RibbonBar* GetRibbonBar() const;
  void SetStatusBar(StatusBar* status) { status_ = status; }
  StatusBar* GetStatusBar() const;
  void SetActiveView(Window* view) { view_ = view; }
  Window* GetActiveView() const;

  void AddCommandTarget(CommandTarget* target);
  void RemoveCommandTarget(CommandTarget* target);
  bool OnCmdMsg(int id, int code, CmdUI* ui, bool run = true) override;
  void UpdateCommandUI();

  WindowPlacement GetWindowPlacement() const;
  bool SetWindowPlacement(const WindowPlacement& placement);

 protected:
  bool RouteCommand(int id, int code, CmdUI* ui, bool run) override;
  void OnSize(unsigned type, int cx, int cy) override;

 private:
  bool IsChild(const Window* window) const;
  unsigned dockingSides_ = 0;
  unsigned autoHideSides_ = 0;
  DockingMode dockingMode_ = DockingMode::Standard;
  std::vector<DockablePane*> panes_;
  RibbonBar* ribbon_ = nullptr;
  StatusBar* status_ = nullptr;
  Window* view_ = nullptr;
  std::vector<CommandTarget*> targets_;
  int showCmd_ = SW_SHOWNORMAL;
  Rect normal_;
};

}  // namespace plat::ui
