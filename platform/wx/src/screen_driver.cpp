/*
 * Keeps the widget realisations of the model's windows and carries changes between model and
 * toolkit. WindowCreated finds a host, lets MakeRealisation choose the kind of widget, and enters
 * the result in realised_ and byWidget_, two maps that must change together. Later notices look
 * the window up and do nothing for one without a realisation. When the loop is idle, OnIdle lets
 * the realisations catch up, pushes geometry the toolkit decided, and moves the keyboard focus to
 * match the model.
 */
#include "screen_driver.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "bitmaps.h"
#include "canvas.h"
#include "dc_painter.h"
#include "frame.h"
#include "native_controls.h"
#include "painted.h"
#include "platform/ui/color_button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dock_pane.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/status_bar.h"
#include "platform/wx/view_window.h"
#include "top_level.h"

namespace plat::wx::detail {

// Holds a reference to its window, so the timer must be erased before the window ends;
// WindowDestroyed does that.
class ScreenDriver::ModelTimer : public wxTimer {
 public:
  ModelTimer(ui::Window& window, unsigned id) : window_(window), id_(id) {}
  void Notify() override { ui::Desktop::Get().FireTimer(window_, id_); }

 private:
  ui::Window& window_;
  unsigned id_;
};

namespace {

// A painter that draws nowhere, for windows whose widget draws itself.
class NullPainter : public DcPainter {
 public:
  NullPainter() : DcPainter(Dc()) {}

 private:
  static wxDC& Dc() {
    // One pixel shared by the null painters, made at first use because a bitmap needs a running
    // toolkit. The bitmap is declared before the context that draws on it, so it is destroyed
    // after it.
    static wxBitmap bitmap(1, 1);
    static wxMemoryDC dc(bitmap);
    return dc;
  }
};

// For a window without WS_CHILD, GetParent is treated as an owner and not as the host of its
// widget.
bool IsTopLevel(const ui::Window& window) { return (window.GetStyle() & ui::WS_CHILD) == 0; }

// Notes an Escape pressed while the events are handled: a short press is
// over before the keyboard is asked.
class EscapeWatch final : public wxEventFilter {
 public:
  EscapeWatch() { wxEvtHandler::AddFilter(this); }
  ~EscapeWatch() override { wxEvtHandler::RemoveFilter(this); }
  // A copy would remove a filter that it never added.
  EscapeWatch(const EscapeWatch&) = delete;
  EscapeWatch& operator=(const EscapeWatch&) = delete;

  int FilterEvent(wxEvent& event) override {
    // The type is tested first, since the cast holds only for key events. The event is noted and
    // then goes on to its usual handler.
    if (event.GetEventType() == wxEVT_KEY_DOWN && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) pressed = true;
    return Event_Skip;
  }

  bool pressed = false;
};

}  // namespace

// Needs the application object, so the driver can be made only after the toolkit has started.
ScreenDriver::ScreenDriver() { wxTheApp->Bind(wxEVT_IDLE, &ScreenDriver::OnIdle, this); }

ScreenDriver::~ScreenDriver() {
  // Unbound first, so that no idle event reaches a driver that is being taken down.
  wxTheApp->Unbind(wxEVT_IDLE, &ScreenDriver::OnIdle, this);
  ForgetAll();
}

void ScreenDriver::ForgetAll() {
  timers_.clear();
  // Children first, so that no widget outlives its parent's realisation.
  while (!realised_.empty()) {
    // The first entry is the fallback when no leaf is found, so each round removes one and the
    // loop ends. With a frame, a pane in it and a button in the pane, the button goes first, then
    // the pane, then the frame. Owned top-level windows do not count as children.
    auto leaf = realised_.begin();
    for (auto it = realised_.begin(); it != realised_.end(); ++it) {
      bool hasChild = false;
      for (const auto& [window, r] : realised_) {
        if (window->GetParent() == it->first && (window->GetStyle() & ui::WS_CHILD) != 0) hasChild = true;
      }
      if (!hasChild) {
        leaf = it;
        break;
      }
    }
    // The widget is the key of this map, so it is asked for while the realisation still exists.
    byWidget_.erase(leaf->second->Widget());
    realised_.erase(leaf);
  }
  byWidget_.clear();
}

Realisation* ScreenDriver::Find(const ui::Window* window) const {
  if (window == nullptr) return nullptr;
  auto it = realised_.find(window);
  return it != realised_.end() ? it->second.get() : nullptr;
}

wxWindow* ScreenDriver::WidgetOf(const ui::Window* window) const {
  Realisation* r = Find(window);
  return r != nullptr ? r->Widget() : nullptr;
}

ui::Window* ScreenDriver::ModelOf(wxWindow* widget) const {
  for (wxWindow* w = widget; w != nullptr; w = w->GetParent()) {
    if (auto it = byWidget_.find(w); it != byWidget_.end()) return it->second;
    // The search ends at the top-level widget, so a dialog's widget is never taken for part of its
    // owner.
    if (w->IsTopLevel()) break;
  }
  return nullptr;
}

wxWindow* ScreenDriver::OwnerWidget(ui::Window* owner) const {
  // Without an owner the active window serves, and failing that the application's top window,
  // which may be null too.
  if (owner == nullptr) owner = ui::Desktop::Get().GetActiveWindow();
  if (owner != nullptr) {
    if (wxWindow* widget = WidgetOf(owner->GetTopLevelParent())) return widget;
  }
  return wxTheApp->GetTopWindow();
}

wxWindow* ScreenDriver::HostFor(ui::Window& window) const {
  if (IsTopLevel(window)) return OwnerWidget(window.GetParent());
  Realisation* parent = Find(window.GetParent());
  // The parent's realisation chooses the host, which need not be its main widget. Null means that
  // the parent has no realisation yet.
  return parent != nullptr ? parent->HostFor(window) : nullptr;
}

std::unique_ptr<Realisation> ScreenDriver::MakeRealisation(ui::Window& window, wxWindow* host) {
  // The first match wins, so the order matters: a frame without WS_CHILD would otherwise become a
  // plain top-level realisation.
  if (dynamic_cast<ui::FrameWindow*>(&window) != nullptr) return MakeFrame(*this, window);
  if (IsTopLevel(window)) return std::make_unique<TopLevelRealisation>(*this, window, host);
  if (host == nullptr) return nullptr;  // the parent has no widget
  if (dynamic_cast<ViewWindow*>(&window) != nullptr) return MakeCanvas(*this, window, host);
  if (dynamic_cast<ui::RibbonBar*>(&window) != nullptr) return MakeRibbon(*this, window, host);
  if (dynamic_cast<ui::StatusBar*>(&window) != nullptr) return MakeStatusBar(*this, window, host);
  // Colour buttons skip the native controls and are painted; other windows are painted only when
  // MakeNative returns nothing.
  if (dynamic_cast<ui::ColorButton*>(&window) == nullptr) {
    if (auto native = MakeNative(*this, window, host)) return native;
  }
  return MakePainted(*this, window, host);
}

// ----- The model's windows -----

void ScreenDriver::WindowCreated(ui::Window& window) {
  // A child can arrive twice, by its own notice and through the loop over its parent's children;
  // the second time changes nothing.
  if (Find(&window) != nullptr) return;
  std::unique_ptr<Realisation> realisation = MakeRealisation(window, HostFor(window));
  // A child whose parent has no widget yet ends here and gets its turn when the parent is
  // realised.
  if (!realisation) return;
  Realisation* made = realisation.get();
  // Both maps are filled before ChildRealised is called, so the parent can already look the child
  // up.
  byWidget_[made->Widget()] = &window;
  realised_.emplace(&window, std::move(realisation));
  if (!IsTopLevel(window)) {
    if (Realisation* parent = Find(window.GetParent())) parent->ChildRealised(*made);
  }
  // Children made in the window's own OnCreate came before it had a widget.
  const std::vector<ui::Window*> children = window.GetChildren();
  // A button made in a dialog's OnCreate found no host when its own notice came; now the dialog
  // has one. The recursion reaches deeper levels in the same way.
  for (ui::Window* child : children) {
    if (child->IsCreated() && (child->GetStyle() & ui::WS_CHILD) != 0) WindowCreated(*child);
  }
}

void ScreenDriver::WindowDestroyed(ui::Window& window) {
  for (auto it = timers_.begin(); it != timers_.end();) {
    // Done before the lookup below, because a window without a widget can have timers as well.
    it = it->first.first == &window ? timers_.erase(it) : std::next(it);
  }
  auto it = realised_.find(&window);
  if (it == realised_.end()) return;
  if (!IsTopLevel(window)) {
    // The parent is told while the child's realisation still exists, since it receives a reference
    // to it.
    if (Realisation* parent = Find(window.GetParent())) parent->ChildGone(*it->second);
  }
  // A new window could get the same address, and SyncFocus would then think its focus already
  // shown.
  if (focusShown_ == &window) focusShown_ = nullptr;
  byWidget_.erase(it->second->Widget());
  realised_.erase(it);
}

void ScreenDriver::WindowChanged(ui::Window& window, ui::WindowChange change) {
  Realisation* r = Find(&window);
  if (r == nullptr) return;
  if (!IsTopLevel(window)) {
    // The parent is asked first; when it returns true the change is dealt with and the child's own
    // handling is skipped.
    if (Realisation* parent = Find(window.GetParent()); parent != nullptr && parent->ChildChanged(*r, change)) return;
  }
  r->Changed(change);
  // A dialog page shown for the first time lays its controls out.
  if (change == ui::WindowChange::Visibility && !IsTopLevel(window) && dynamic_cast<ui::Dialog*>(&window) != nullptr &&
      r->Widget() != nullptr && r->Widget()->GetSizer() == nullptr && window.IsWindowVisible()) {
    // Only a widget without a sizer comes here, so a page that has been given one is not laid out
    // again.
    LayOutDialogControls(*this, window, r->Widget());
    r->Widget()->Layout();
  }
}

void ScreenDriver::InvalidateWindow(ui::Window& window) {
  if (Realisation* r = Find(&window)) r->Invalidated();
}

void ScreenDriver::PaintNow(ui::Window& window) {
  if (Realisation* r = Find(&window)) r->PaintNow();
}

std::unique_ptr<ui::Painter> ScreenDriver::CreateWindowPainter(ui::Window& window) {
  if (auto* painted = dynamic_cast<PaintedRealisation*>(Find(&window))) {
    if (auto painter = painted->BufferPainter()) return painter;
  }
  // Callers get a painter in every case; without a buffer its drawing goes nowhere.
  return std::make_unique<NullPainter>();
}

std::optional<ui::Pixels> ScreenDriver::CaptureParentBackground(ui::Window& window) {
  ui::Window* parent = window.GetParent();
  const ui::Rect client = window.GetClientRect();
  if (parent == nullptr || client.IsEmpty()) return std::nullopt;
  const ui::Rect rect = window.GetRect();
  // The position comes from the window's rectangle but the size from its client area, so borders
  // do not widen the picture.
  const ui::Rect area = ui::Rect::FromSize(rect.left, rect.top, client.Width(), client.Height());
  if (auto* painted = dynamic_cast<PaintedRealisation*>(Find(parent))) return painted->PictureOf(area);
  wxWindow* widget = WidgetOf(parent);
  if (widget == nullptr) return std::nullopt;
  // A window the toolkit draws shows its background colour there.
  const wxColour back = widget->GetBackgroundColour();
  wxImage plain(area.Width(), area.Height());
  plain.SetRGB(wxRect(0, 0, area.Width(), area.Height()), back.Red(), back.Green(), back.Blue());
  return ToPixels(plain);
}

// ----- Idle -----

void ScreenDriver::OnIdle(wxIdleEvent& event) {
  event.Skip();
  // Handlers may create or end windows: walk a copy.
  std::vector<const ui::Window*> windows;
  windows.reserve(realised_.size());
  for (const auto& [window, r] : realised_) windows.push_back(window);
  for (const ui::Window* window : windows) {
    // The copied pointers serve only as keys: a window ended by an earlier handler is no longer
    // found and is passed over.
    if (Realisation* r = Find(window)) r->PrepareIdle();
  }
  // A second walk, so that each realisation still present has prepared before the first one does
  // its idle work.
  for (const ui::Window* window : windows) {
    if (Realisation* r = Find(window)) {
      r->Idle();
      if (r->PlacedByToolkit()) r->PushGeometry();
    }
  }
  SyncFocus();
}

void ScreenDriver::SyncFocus() {
  const ui::Window* focus = ui::Desktop::Get().GetFocus();
  // Only a change of the model's focus moves the keyboard, so the widget focus is not forced back
  // in every idle round.
  if (focus == focusShown_) return;
  focusShown_ = focus;
  wxWindow* widget = WidgetOf(focus);
  wxWindow* current = wxWindow::FindFocus();
  // An in-place editor the layer opened inside the widget keeps the keys.
  if (current != nullptr && current->GetParent() == widget && byWidget_.count(current) == 0) return;
  if (widget != nullptr && widget->IsShownOnScreen() && current != widget) widget->SetFocus();
}

// ----- Timers, posted messages, cursor, measures -----

void ScreenDriver::StartTimer(ui::Window& window, unsigned id, unsigned elapseMs) {
  auto& timer = timers_[{&window, id}];
  // Starting a running id again replaces its timer; the old one stops when it is destroyed.
  timer = std::make_unique<ModelTimer>(window, id);
  // An interval of 0 becomes 1 ms.
  timer->Start(static_cast<int>(std::max(1u, elapseMs)));
}

void ScreenDriver::StopTimer(ui::Window& window, unsigned id) { timers_.erase({&window, id}); }

void ScreenDriver::MessagePosted() {
  // However many messages are posted before the pump runs, one queued call handles them.
  if (pumpQueued_) return;
  pumpQueued_ = true;
  wxTheApp->CallAfter([this] {
    // Cleared before pumping, so that messages posted by the handlers queue a new pump.
    pumpQueued_ = false;
    ui::Desktop::Get().PumpMessages();
  });
}

void ScreenDriver::ProcessPendingInput() {
  bool pressed = false;
  {
    // The inner block limits the watch to the events handled by this Yield.
    const EscapeWatch watch;
    // The argument makes a nested call return quietly when a Yield is already running.
    wxTheApp->Yield(true);
    pressed = watch.pressed;
  }
  // Key presses of a busy program reach no window: Escape is asked of the
  // keyboard too.
  ui::Desktop::Get().Keys().SetDown(ui::VK_ESCAPE, pressed || wxGetKeyState(WXK_ESCAPE));
}

void ScreenDriver::CursorChanged() {
  const ui::Cursor cursor = ui::Desktop::Get().GetCursor();
  wxStockCursor stock = wxCURSOR_ARROW;
  // The stock numbers are compared only for system cursors, as a resource may use the same number
  // for its own.
  if (!cursor.fromResource) {
    switch (cursor.id) {
      case ui::IDC_IBEAM: stock = wxCURSOR_IBEAM; break;
      case ui::IDC_WAIT: stock = wxCURSOR_WAIT; break;
      case ui::IDC_CROSS: stock = wxCURSOR_CROSS; break;
      case ui::IDC_UPARROW: stock = wxCURSOR_ARROW; break;
      case ui::IDC_SIZENWSE: stock = wxCURSOR_SIZENWSE; break;
      case ui::IDC_SIZENESW: stock = wxCURSOR_SIZENESW; break;
      case ui::IDC_SIZEWE: stock = wxCURSOR_SIZEWE; break;
      case ui::IDC_SIZENS: stock = wxCURSOR_SIZENS; break;
      case ui::IDC_SIZEALL: stock = wxCURSOR_SIZING; break;
      case ui::IDC_NO: stock = wxCURSOR_NO_ENTRY; break;
      case ui::IDC_HAND: stock = wxCURSOR_HAND; break;
      default: break;
    }
  }
  // The library's own cursor files are of a format the toolkit may not
  // read; they show as the cross they mostly stand for.
  if (cursor.fromResource) stock = wxCURSOR_CROSS;
  // The null cursor lifts the global setting, so each widget shows its own again. Unknown numbers
  // end here too, because they keep the arrow.
  wxSetCursor(stock == wxCURSOR_ARROW ? wxNullCursor : wxCursor(stock));
}

ui::Size ScreenDriver::ScreenSize() const {
  const wxSize size = wxGetDisplaySize();
  return {size.x, size.y};
}

unsigned ScreenDriver::DoubleClickTime() const { return 400; }

ui::Size ScreenDriver::DragSize() const {
  const int x = wxSystemSettings::GetMetric(wxSYS_DRAG_X);
  const int y = wxSystemSettings::GetMetric(wxSYS_DRAG_Y);
  // The toolkit gives -1 for a measure it does not know; 4 pixels are used then.
  return {x > 0 ? x : 4, y > 0 ? y : 4};
}

}  // namespace plat::wx::detail
