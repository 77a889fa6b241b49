/*
 * Builds the demonstration's main window and connects its controls to the 3D view. The frame's
 * constructor maps the ribbon's commands to calls on the view it owns; Build then creates the
 * windows, lays them out and starts a timer that moves the progress bar and shows the view's frame
 * count. LoadResources has to run before Build, because the ribbon and the sample dialog are made
 * from resources by number.
 */
#include "demo_app.h"

#include "mesh_view.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_map.h"
#include "platform/ui/resources.h"

namespace plat::wx::demo {

namespace {
constexpr int kTemplate = 100;
constexpr int kRibbon = 200;
constexpr unsigned kProgressTimer = 1;
}  // namespace

bool LoadResources(const std::string& folder, std::string* error) {
  ui::ResourceModule& module = ui::Desktop::Get().GetResources().AddModule("wx_demo");
  return module.LoadFile(std::filesystem::path(folder) / "demo.uires", error);
}

SampleDialog::SampleDialog(ui::Window* parent) : Dialog(kTemplate, parent) {}

// The same calls serve both directions, members to controls and back, so each number must match a
// control of the template.
void SampleDialog::DoDataExchange(ui::DataExchange& dx) {
  dx.Text(1001, name);
  dx.Text(1002, faces);
  dx.Check(1010, edges);
  dx.Radio(1011, projection);
  dx.CBString(1020, colourMap);
}

void TreePane::OnSize(unsigned, int cx, int cy) {
  // Build creates the pane before its tree, so a size message may come while there is no tree
  // window to move.
  if (tree.IsCreated()) tree.MoveWindow(0, 0, cx, cy);
}

DemoFrame::DemoFrame() : view_(std::make_unique<MeshView>()) {
  Map().OnCommand(ID_FIT, [this] { view_->ResetCamera(); });
  Map().OnCommand(ID_SAMPLE_DIALOG, [this] { OpenSampleDialog(); });
  Map().OnCommand(ID_EDGES, [this] { view_->SetEdges(!view_->Edges()); });
  Map().OnUpdateCommandUI(ID_EDGES, [this](ui::CmdUI& ui) { ui.SetCheck(view_->Edges() ? 1 : 0); });
  Map().OnCommand(ID_PROJECTION, [] {});
  Map().OnCommand(ID_ANGLE, [this] {
    if (auto* angle = ribbon_.FindByIDAs<ui::RibbonEdit>(ID_ANGLE)) {
      // Starting from the reset camera makes the angle absolute: entering 30 twice gives the same
      // view, not 60 degrees.
      view_->ResetCamera();
      // The leading "0" lets an empty edit read as 0, where stod would throw; "30" becomes "030",
      // about 0.52 radians.
      view_->Orbit(std::stod("0" + angle->GetEditText()) * 3.14159265 / 180.0, 0);
    }
  });
  Map().OnCommand(ID_TOP, [this] { view_->Orbit(0, -0.6); });
  Map().OnCommand(ID_FRONT, [this] { view_->Orbit(0, 0.6); });
  Map().OnCommand(ID_EXIT, [this] { SendMessage(ui::WM_CLOSE); });
}

DemoFrame::~DemoFrame() {
  // Members are destroyed after this body, so the window goes while the bars, pane and view it
  // uses still exist.
  if (IsCreated()) DestroyWindow();
}

bool DemoFrame::Build() {
  if (!CreateFrame("屏幕层演示 Screen layer demonstration", ui::Rect::FromSize(100, 100, 1100, 760))) return false;
  ui::Desktop::Get().SetMainWindow(this);
  EnableDocking(ui::CBRS_ALIGN_ANY);
  ribbon_.Create(this, 0, {}, ui::WS_CHILD | ui::WS_VISIBLE);
  ribbon_.LoadFromResource(kRibbon);
  SetRibbonBar(&ribbon_);

  status_.Create(this, 0, {}, ui::WS_CHILD | ui::WS_VISIBLE);
  auto* text = status_.AddElement(std::make_unique<ui::RibbonStatusBarPane>(ID_STATUS_TEXT, "就绪 Ready"), "状态");
  static_cast<ui::RibbonStatusBarPane*>(text)->SetFixedTextWidth(260);
  auto progress = std::make_unique<ui::RibbonProgressBar>(ID_STATUS_PROGRESS, 160, 16);
  progress->SetRange(0, 100);
  // The move leaves the local pointer empty; OnTimer finds the bar again by its id.
  status_.AddExtendedElement(std::move(progress), "进度");
  SetStatusBar(&status_);

  pane_.Create("模型树 Model tree", this, ui::Rect::FromSize(0, 0, 220, 400), true, 0,
               ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_LEFT);
  pane_.EnableDocking(ui::CBRS_ALIGN_ANY);
  DockPane(&pane_);
  pane_.tree.Create(&pane_, 5001, ui::Rect::FromSize(0, 0, 220, 400),
                    ui::WS_CHILD | ui::WS_VISIBLE | ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT |
                        ui::TVS_SHOWSELALWAYS);
  ui::TreeItem model = pane_.tree.InsertItem("模型 Model");
  ui::TreeItem rock = pane_.tree.InsertItem("岩体 Rock mass", model);
  pane_.tree.InsertItem("节理 Joints", model);
  pane_.tree.InsertItem("锚杆 Bolts", model);
  pane_.tree.InsertItem("网格 Mesh (40000)", rock);
  pane_.tree.Expand(model, ui::TVE_EXPAND);
  pane_.tree.SelectItem(rock);

  view_->Create(this, 0, ui::Rect::FromSize(220, 120, 800, 560), ui::WS_CHILD | ui::WS_VISIBLE);
  SetActiveView(view_.get());
  // Comes after the bars, the pane and the active view are set, so one layout takes them all in.
  RecalcLayout();
  SetTimer(kProgressTimer, 100);
  ShowWindow(ui::SW_SHOW);
  return true;
}

void DemoFrame::OnTimer(unsigned id) {
  if (id != kProgressTimer) return;
  auto* progress = status_.FindByIDAs<ui::RibbonProgressBar>(ID_STATUS_PROGRESS);
  if (progress == nullptr) return;
  // Runs 0, 2, ... 100 and back to 0: 51 ticks of 100 ms, about 5 seconds a round.
  progress->SetPos(progress->GetPos() >= progress->GetRangeMax() ? 0 : progress->GetPos() + 2);
  if (auto* text = status_.FindByID(ID_STATUS_TEXT)) {
    text->SetText("帧 Frame " + std::to_string(view_->FramesRendered()) + ", " +
                  std::to_string(static_cast<int>(view_->LastFrameMilliseconds())) + " ms");
  }
}

void DemoFrame::OpenSampleDialog() {
  SampleDialog dialog(this);
  dialog.edges = view_->Edges();
  lastDialogResult_ = dialog.DoModal();
  // Only IDOK changes the view; any other answer is just kept for LastDialogResult.
  if (lastDialogResult_ == ui::IDOK) view_->SetEdges(dialog.edges);
}

}  // namespace plat::wx::demo
