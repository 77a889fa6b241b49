/*
 * Keeps a wxFrame and its frame model in step, in both directions. The frame's vertical sizer
 * holds the ribbon, a dock panel and the status bar; inside the panel a wxAuiManager arranges the
 * docking panes round the active view. Model changes come in through Changed and ChildChanged and
 * are pushed to the toolkit, while the user's closing, maximising and moving come in as toolkit
 * events and are written back to the model. The active view is not placed when it is realised but
 * at idle time, by PlaceView.
 */
#include "frame.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <map>

#include "platform/ui/dock_pane.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/status_bar.h"
#include "screen_driver.h"
#include "top_level.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {

// A child laid out here is in the frame's sizer, in docked_ or in centre_. ChildGone relies on
// that to take it out of the right one.
class FrameRealisation : public Realisation {
 public:
  FrameRealisation(ScreenDriver& driver, ui::FrameWindow& model) : Realisation(driver, model), model_(model) {
    frame_ = new wxFrame(nullptr, wxID_ANY, ToWx(model.GetWindowText()));
    dockArea_ = new wxPanel(frame_, wxID_ANY);
    manager_.SetManagedWindow(dockArea_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(dockArea_, wxSizerFlags(1).Expand());
    frame_->SetSizer(sizer);
    BindTopLevel(*this, frame_, driver);
    Listen(&manager_, wxEVT_AUI_PANE_CLOSE, [this](wxAuiManagerEvent& event) {
      // The user closes a pane: the model hides it, the manager follows.
      event.Veto();
      // The close is vetoed in either case; when the window has no dockable model behind it,
      // nothing is hidden.
      if (ui::Window* pane = Driver().ModelOf(event.GetPane()->window)) {
        if (auto* dockable = dynamic_cast<ui::DockablePane*>(pane)) dockable->ShowPane(false);
      }
    });
    Attach(frame_);
    // Three events lead to TakeMaximised, which returns early when model and window agree, so
    // repeated calls do no harm. Size and move events also keep normal_ up to date. Skip lets the
    // toolkit's own handling go on, such as the sizer's layout on a new size.
    Listen(frame_, wxEVT_MAXIMIZE, [this](wxMaximizeEvent& event) {
      event.Skip();
      TakeMaximised();
    });
    Listen(frame_, wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      TakeMaximised();
    });
    Listen(frame_, wxEVT_MOVE, [this](wxMoveEvent& event) {
      event.Skip();
      TakeMaximised();
    });
  }
  // The manager hooks itself into the dock panel's event handling, so it has to let go of the
  // panel before it is destroyed as a member.
  ~FrameRealisation() override { manager_.UnInit(); }

  // The parent has to match the layout: the frame's sizer places children of the frame, the
  // manager places children of the window it manages.
  wxWindow* HostFor(ui::Window& child) const override {
    if (dynamic_cast<ui::RibbonBar*>(&child) != nullptr || dynamic_cast<ui::StatusBar*>(&child) != nullptr) return frame_;
    return dockArea_;
  }

  // The ribbon is inserted at index 0 and the status bar appended, so the order top to bottom is
  // the same whichever is realised first. A child of another kind is left alone here; if it is the
  // active view, PlaceView takes it up later.
  void ChildRealised(Realisation& child) override {
    ui::Window& model = child.Model();
    wxSizer* sizer = frame_->GetSizer();
    if (dynamic_cast<ui::RibbonBar*>(&model) != nullptr) {
      sizer->Insert(0, child.Widget(), wxSizerFlags(0).Expand());
      child.SetPlacedByToolkit(true);
    } else if (dynamic_cast<ui::StatusBar*>(&model) != nullptr) {
      sizer->Add(child.Widget(), wxSizerFlags(0).Expand());
      child.SetPlacedByToolkit(true);
    } else if (auto* pane = dynamic_cast<ui::DockablePane*>(&model)) {
      wxAuiPaneInfo info;
      // The manager finds panes by name and needs the names to differ. Captions may repeat, so the
      // name is made from the pane's address.
      info.Name(wxString::Format("pane%p", static_cast<void*>(pane))).Caption(ToWx(pane->GetWindowText()));
      // At least 120 by 80: a pane 40 wide and 200 high starts at 120 by 200, and one not yet
      // sized still gets a usable strip.
      info.BestSize(std::max(120, pane->GetRect().Width()), std::max(80, pane->GetRect().Height()));
      info.CloseButton(true).MaximizeButton(false).Show(pane->IsPaneVisible());
      Side(info, *pane);
      manager_.AddPane(child.Widget(), info);
      child.SetPlacedByToolkit(true);
      docked_[&child] = pane->GetCurrentAlignment();
      manager_.Update();
    } else {
      return;
    }
    frame_->Layout();
  }

  void ChildGone(Realisation& child) override {
    if (docked_.erase(&child) > 0 || &child == centre_) {
      manager_.DetachPane(child.Widget());
      // Cleared so that PlaceView later neither detaches a child that is gone nor takes a new view
      // for the one already placed.
      if (&child == centre_) centre_ = nullptr;
      manager_.Update();
    } else if (wxSizer* sizer = frame_->GetSizer(); child.Widget() != nullptr && sizer->GetItem(child.Widget()) != nullptr) {
      sizer->Detach(child.Widget());
      frame_->Layout();
    }
  }

  // Returns true when the change has been dealt with here. For a child in the sizer that is a
  // change of visibility, followed by a new layout that closes or opens its gap; for a docked pane
  // it is visibility, caption and side.
  bool ChildChanged(Realisation& child, ui::WindowChange change) override {
    auto docked = docked_.find(&child);
    if (docked == docked_.end()) {
      if (change == ui::WindowChange::Visibility && frame_->GetSizer()->GetItem(child.Widget()) != nullptr) {
        child.Widget()->Show((child.Model().GetStyle() & ui::WS_VISIBLE) != 0);
        frame_->Layout();
        return true;
      }
      return false;
    }
    auto& pane = static_cast<ui::DockablePane&>(child.Model());
    wxAuiPaneInfo& info = manager_.GetPane(child.Widget());
    switch (change) {
      case ui::WindowChange::Visibility: info.Show(pane.IsPaneVisible()); break;
      case ui::WindowChange::Text: info.Caption(ToWx(pane.GetWindowText())); break;
      case ui::WindowChange::Geometry:
        // Moves of the pane are the manager's own; only a new side counts.
        if (docked->second == pane.GetCurrentAlignment()) return true;
        docked->second = pane.GetCurrentAlignment();
        Side(info, pane);
        break;
      default: return false;
    }
    manager_.Update();
    return true;
  }

  void Changed(ui::WindowChange change) override {
    if (change == ui::WindowChange::Visibility) {
      const bool show = (model_.GetStyle() & ui::WS_VISIBLE) != 0;
      if (show && !frame_->IsShown()) {
        frame_->Show();
        frame_->Layout();
        PushGeometry();
      } else if (!show) {
        frame_->Hide();
      }
      return;
    }
    // While TakeMaximised writes the placement to the model, Echoing() holds, and the window is
    // not maximised or restored a second time.
    if (change == ui::WindowChange::Geometry && !Echoing()) {
      // Restored first, so that the normal place is not undone by the
      // restore; a maximised window keeps its normal place, not the model's
      // rectangle, for when it is restored.
      ShowMaximised();
      if (model_.GetWindowPlacement().showCmd == ui::SW_SHOWMAXIMIZED) return;
    }
    Realisation::Changed(change);
  }

  void PrepareIdle() override {
    if (!model_.IsCreated()) return;
    PlaceView();
    model_.UpdateCommandUI();
  }

  std::string ShownText() const override { return FromWx(frame_->GetTitle()); }

 private:
  // The model's placement says maximised or not: the window follows.
  // Maximised, it keeps its normal place to go back to.
  void ShowMaximised() {
    const ui::WindowPlacement placement = model_.GetWindowPlacement();
    const bool maximised = placement.showCmd == ui::SW_SHOWMAXIMIZED;
    if (frame_->IsMaximized() == maximised) return;
    // The normal place is applied before maximising, because the toolkit goes back to the size the
    // window had at that moment. With a normal position 800 by 600 at left 100, top 50, the window
    // takes that place first and is then maximised. An empty normal position is passed over.
    if (maximised && placement.normalPosition.Width() > 0 && placement.normalPosition.Height() > 0) {
      normal_ = placement.normalPosition;
      frame_->SetClientSize(normal_.Width(), normal_.Height());
      frame_->Move(normal_.left, normal_.top);
    }
    frame_->Maximize(maximised);
  }

  // The user (or the window manager) maximised or restored the window: the
  // model's placement follows, keeping the size the window had before
  // maximising as its normal position.
  void TakeMaximised() {
    // Size and move events also arrive while the window is being set up; the places they report
    // are not recorded.
    if (!frame_->IsShown() || !model_.IsCreated()) return;
    const bool maximised = frame_->IsMaximized();
    // Not touched while maximised, so that normal_ still holds the last place before and can be
    // handed to the model below.
    if (!maximised) normal_ = WidgetRectInModelParent();
    const bool modelMaximised = model_.GetWindowPlacement().showCmd == ui::SW_SHOWMAXIMIZED;
    if (maximised == modelMaximised) return;
    EchoGuard guard(*this);
    model_.SetWindowPlacement({maximised ? ui::SW_SHOWMAXIMIZED : ui::SW_SHOWNORMAL, normal_});
  }

  static void Side(wxAuiPaneInfo& info, const ui::DockablePane& pane) {
    switch (pane.GetCurrentAlignment()) {
      case ui::CBRS_ALIGN_LEFT: info.Left(); break;
      case ui::CBRS_ALIGN_RIGHT: info.Right(); break;
      case ui::CBRS_ALIGN_TOP: info.Top(); break;
      case ui::CBRS_ALIGN_BOTTOM: info.Bottom(); break;
      default: info.Float(); break;
    }
  }

  // The active view fills the middle; the program may name it any time.
  void PlaceView() {
    Realisation* view = Driver().Find(model_.GetActiveView());
    // Runs at every idle pass, so the usual case is a view already in the middle. With no active
    // view, or one without a widget, the old one stays; a docked pane is not moved to the middle.
    if (view == centre_ || view == nullptr || view->Widget() == nullptr || docked_.count(view) != 0) return;
    if (centre_ != nullptr) {
      // Detaching takes the widget out of the manager's layout without destroying it, so the
      // former view can be placed again later.
      manager_.DetachPane(centre_->Widget());
      centre_->SetPlacedByToolkit(false);
    }
    centre_ = view;
    manager_.AddPane(view->Widget(), wxAuiPaneInfo().Name("view").CenterPane().PaneBorder(false));
    view->SetPlacedByToolkit(true);
    view->Widget()->Show();
    manager_.Update();
  }

  ui::FrameWindow& model_;
  wxFrame* frame_;
  wxPanel* dockArea_;
  wxAuiManager manager_;
  std::map<Realisation*, unsigned> docked_;  // the side each pane was put on
  Realisation* centre_ = nullptr;
  ui::Rect normal_;  // the window's place when it was last neither maximised nor minimised
};

}  // namespace

// The cast is not checked: the model passed in must be a ui::FrameWindow.
std::unique_ptr<Realisation> MakeFrame(ScreenDriver& driver, ui::Window& model) {
  return std::make_unique<FrameRealisation>(driver, static_cast<ui::FrameWindow&>(model));
}

}  // namespace plat::wx::detail
