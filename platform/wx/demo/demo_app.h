#pragma once
// The screen layer's demonstration (for developers): a frame with a ribbon,
// a docking pane with a tree, a status bar with progress, a 3D view of a
// coloured test mesh that orbits with the mouse, and a sample dialog made
// from a template. The program wx_demo shows it; the gui tests drive it.
#include <memory>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/dock_pane.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/wx/view_window.h"

namespace plat::wx::demo {

// Command numbers of the ribbon.
inline constexpr int ID_FIT = 32801;
inline constexpr int ID_SAMPLE_DIALOG = 32802;
inline constexpr int ID_EDGES = 32803;
inline constexpr int ID_PROJECTION = 32804;
inline constexpr int ID_ANGLE = 32805;
inline constexpr int ID_TOP = 32810;
inline constexpr int ID_FRONT = 32811;
inline constexpr int ID_EXIT = 32900;
inline constexpr int ID_STATUS_TEXT = 40001;
inline constexpr int ID_STATUS_PROGRESS = 40002;

// The sample dialog: its members show in its controls and come back on OK.
class SampleDialog : public ui::Dialog {
 public:
  explicit SampleDialog(ui::Window* parent = nullptr);
  std::string name = "测试网格 test mesh";
  int faces = 40;
  bool edges = false;
  int projection = 0;
  std::string colourMap = "彩虹 Rainbow";

 protected:
  void DoDataExchange(ui::DataExchange& dx) override;
};

class MeshView;

// A docking pane that fills itself with its tree.
class TreePane : public ui::DockablePane {
 public:
  ui::TreeCtrl tree;

 protected:
  void OnSize(unsigned type, int cx, int cy) override;
};

class DemoFrame : public ui::FrameWindow {
 public:
  DemoFrame();
  ~DemoFrame() override;
  bool Build();

  MeshView& View() { return *view_; }
  ui::TreeCtrl& Tree() { return pane_.tree; }
  ui::DockablePane& Pane() { return pane_; }
  ui::RibbonBar& Ribbon() { return ribbon_; }
  ui::StatusBar& Status() { return status_; }
  // What the last sample dialog answered (0 before any).
  int LastDialogResult() const { return lastDialogResult_; }
  void OpenSampleDialog();

 protected:
  void OnTimer(unsigned id) override;

 private:
  ui::RibbonBar ribbon_;
  ui::StatusBar status_;
  TreePane pane_;
  std::unique_ptr<MeshView> view_;
  int lastDialogResult_ = 0;
};

// Loads the demonstration's resources (from `folder`); false with a message
// when they do not parse.
bool LoadResources(const std::string& folder, std::string* error);

}  // namespace plat::wx::demo
