#pragma once
// A model window as the screen shows it: the widget made for it, how the
// two follow each other (the model's changes into the widget, the user's
// actions into the model) and who decides where the widget stands.
#include <wx/window.h>

#include <memory>
#include <string>

#include "platform/ui/window.h"

namespace plat::wx::detail {

class ScreenDriver;

class Realisation {
 public:
  Realisation(ScreenDriver& driver, ui::Window& model) : driver_(driver), model_(model) {}
  virtual ~Realisation();
  Realisation(const Realisation&) = delete;
  Realisation& operator=(const Realisation&) = delete;

  ui::Window& Model() const { return model_; }
  wxWindow* Widget() const { return widget_; }
  ScreenDriver& Driver() const { return driver_; }
  // The widget whose client area the model's child rectangles count from.
  virtual wxWindow* ChildHost() const { return widget_; }
  // The parent widget for the widget of a new child window.
  virtual wxWindow* HostFor(ui::Window&) const { return ChildHost(); }
  // A change of a child that this window's widget handles (a docked pane
  // shown or hidden through the docking manager); false leaves it to the child.
  virtual bool ChildChanged(Realisation&, ui::WindowChange) { return false; }

  // Sizers or the frame's docking place the widget; the model follows the
  // screen and the model's own moves are left to them.
  bool PlacedByToolkit() const { return toolkitPlaced_; }
  void SetPlacedByToolkit(bool placed) { toolkitPlaced_ = placed; }

  // The model changed.
  virtual void Changed(ui::WindowChange change);
  virtual void Invalidated();
  virtual void PaintNow();
  // Called when the event loop is idle: state the model does not announce.
  virtual void Idle() {}
  // Before Idle of every window: frames run their update handlers here.
  virtual void PrepareIdle() {}
  // The text the widget shows, for tests.
  virtual std::string ShownText() const;
  // A child window was realised (frames dock panes, place the ribbon).
  virtual void ChildRealised(Realisation&) {}
  // A child window is about to lose its widget.
  virtual void ChildGone(Realisation&) {}

  // Copies where the widget stands into the model's rectangle.
  void PushGeometry();
  // Puts the widget where the model says, unless the toolkit places it.
  virtual void ApplyGeometry();
  void ApplyVisibility();

 protected:
  // Handlers of the widget's events run only while this realisation lives:
  // a widget outlives its realisation until the event loop ends it, and a
  // model handler may end the window in the middle of an event.
  template <class Event, class Handler>
  void Listen(wxEvtHandler* source, const wxEventTypeTag<Event>& type, Handler handler) {
    std::weak_ptr<int> alive = life_;
    source->Bind(type, [alive, handler](Event& event) {
      if (alive.expired()) {
        event.Skip();
        return;
      }
      handler(event);
    });
  }
  // Whether this realisation still lives after a call into the model.
  std::weak_ptr<int> Alive() const { return life_; }
  // Takes the widget made for the model (before the first Changed): common
  // bindings (focus, size, destruction), the model's state.
  void Attach(wxWindow* widget);
  // True while the model is being told what the user did, so that its
  // change notices are not sent back to the widget.
  bool Echoing() const { return echo_ > 0; }
  class EchoGuard {
   public:
    explicit EchoGuard(Realisation& r) : r_(r) { ++r_.echo_; }
    ~EchoGuard() { --r_.echo_; }
    EchoGuard(const EchoGuard&) = delete;
    EchoGuard& operator=(const EchoGuard&) = delete;

   private:
    Realisation& r_;
  };
  // The rectangle of the model window in the coordinates of the widget's
  // parent, and back.
  wxRect ModelRectInWidgetParent() const;
  ui::Rect WidgetRectInModelParent() const;

 private:
  ScreenDriver& driver_;
  ui::Window& model_;
  wxWindow* widget_ = nullptr;
  bool toolkitPlaced_ = false;
  int echo_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace plat::wx::detail
