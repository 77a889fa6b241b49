/*
 * Keeps a model window and its toolkit widget in step in both directions. Attach binds the
 * widget's events and gives it the model's enabled state and place; from then on Changed carries
 * the model's notices to the widget, while size and move events go through PushGeometry into the
 * model. An echo count held during such a push stops the model's answer from moving the widget
 * again. Rectangles are converted on the way, as the widget's parent need not be the window the
 * model counts from.
 */
#include "realisation.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <wx/toplevel.h>

#include "platform/ui/desktop.h"
#include "screen_driver.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {

bool IsTopLevel(const ui::Window& window) { return (window.GetStyle() & ui::WS_CHILD) == 0; }

// Where a widget's client area starts inside its top-level window's client
// area; known also while the top-level window is hidden.
wxPoint OriginInTopLevel(const wxWindow* widget) {
  wxPoint origin(0, 0);
  // The top-level window itself adds nothing. With client origins at zero, a widget at (5, 5) in a
  // panel at (10, 30) gives (15, 35).
  for (const wxWindow* w = widget; w != nullptr && !w->IsTopLevel(); w = w->GetParent()) {
    origin += w->GetPosition() + w->GetClientAreaOrigin();
  }
  return origin;
}

}  // namespace

Realisation::~Realisation() {
  // Goes first: handlers bound through Listen test this token, so events raised by hiding or
  // ending the widget no longer reach an object being destroyed.
  life_.reset();
  if (widget_ == nullptr) return;
  if (widget_->IsTopLevel()) {
    widget_->Hide();
    widget_->Destroy();  // the toolkit ends top-level windows when idle
    return;
  }
  // The widget may be in the middle of one of its events: hide it now, end
  // it when the loop is free (unless its parent has taken it along).
  widget_->Hide();
  if (wxSizer* sizer = widget_->GetContainingSizer()) sizer->Detach(widget_);
  wxWeakRef<wxWindow> widget(widget_);
  wxTheApp->CallAfter([widget] {
    if (widget) widget->Destroy();
  });
}

void Realisation::Attach(wxWindow* widget) {
  widget_ = widget;
  Listen(widget_, wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    event.Skip();
    // Destroy events also travel up from child widgets; only the widget's own may clear the
    // pointer.
    if (event.GetEventObject() == widget_) widget_ = nullptr;
  });
  Listen(widget_, wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    ui::Desktop& desktop = ui::Desktop::Get();
    // The comparison ends the round trip when the model itself gave the focus.
    if (desktop.GetFocus() != &model_ && model_.IsCreated()) desktop.ChangeFocus(&model_);
  });
  Listen(widget_, wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    PushGeometry();
  });
  Listen(widget_, wxEVT_MOVE, [this](wxMoveEvent& event) {
    event.Skip();
    PushGeometry();
  });
  widget_->Enable(model_.IsWindowEnabled());
  // SetPlacedByToolkit must be called before Attach for this first placing to be left out.
  if (!toolkitPlaced_) ApplyGeometry();
}

void Realisation::Changed(ui::WindowChange change) {
  if (widget_ == nullptr) return;
  switch (change) {
    case ui::WindowChange::Text:
      if (!Echoing()) widget_->SetLabel(ToWx(model_.GetWindowText()));
      break;
    case ui::WindowChange::Visibility:
      ApplyVisibility();
      break;
    case ui::WindowChange::Enabled:
      widget_->Enable(model_.IsWindowEnabled());
      break;
    case ui::WindowChange::Geometry:
      if (!Echoing() && !toolkitPlaced_) ApplyGeometry();
      break;
    // Content, for one, is handled by subclasses such as RebuiltOnIdle.
    default:
      break;
  }
}

void Realisation::ApplyVisibility() {
  if (widget_ == nullptr) return;
  const bool show = (model_.GetStyle() & ui::WS_VISIBLE) != 0;
  if (widget_->IsShown() == show) return;
  widget_->Show(show);
  // A sizer gives hidden widgets no room, so the siblings must be laid out again.
  if (toolkitPlaced_ && widget_->GetParent() != nullptr && widget_->GetContainingSizer() != nullptr) {
    widget_->GetParent()->Layout();
  }
}

void Realisation::Invalidated() {
  if (widget_ != nullptr) widget_->Refresh(false);
}

void Realisation::PaintNow() {
  if (widget_ == nullptr) return;
  widget_->Refresh(false);
  // Refresh only marks the area as stale; Update paints it before returning.
  widget_->Update();
}

std::string Realisation::ShownText() const { return widget_ != nullptr ? FromWx(widget_->GetLabel()) : std::string(); }

wxRect Realisation::ModelRectInWidgetParent() const {
  const ui::Rect r = model_.GetRect();
  if (IsTopLevel(model_) || widget_ == nullptr || widget_->GetParent() == nullptr) return ToWx(r);
  wxWindow* modelHost = driver_.Find(model_.GetParent()) != nullptr ? driver_.Find(model_.GetParent())->ChildHost() : nullptr;
  wxWindow* parent = widget_->GetParent();
  if (modelHost == nullptr || modelHost == parent) return ToWx(r);
  // Both origins must lie in the same top-level window. With the model's host at (10, 40) and the
  // parent at (10, 30), the offset is (0, 10), so a model position of (5, 5) becomes (5, 15).
  const wxPoint offset = OriginInTopLevel(modelHost) - OriginInTopLevel(parent);
  return ToWx(r.Offset(offset.x, offset.y));
}

ui::Rect Realisation::WidgetRectInModelParent() const {
  if (IsTopLevel(model_)) {
    const wxPoint origin = widget_->ClientToScreen(wxPoint(0, 0));
    const wxSize size = widget_->GetClientSize();
    return ui::Rect::FromSize(origin.x, origin.y, size.x, size.y);
  }
  const wxRect r = widget_->GetRect();
  ui::Rect rect = FromWx(r);
  wxWindow* modelHost = driver_.Find(model_.GetParent()) != nullptr ? driver_.Find(model_.GetParent())->ChildHost() : nullptr;
  wxWindow* parent = widget_->GetParent();
  if (modelHost == nullptr || parent == nullptr || modelHost == parent) return rect;
  // The reverse offset: (0, -10) in the same example, taking (5, 15) back to (5, 5).
  const wxPoint offset = OriginInTopLevel(parent) - OriginInTopLevel(modelHost);
  return rect.Offset(offset.x, offset.y);
}

void Realisation::PushGeometry() {
  if (widget_ == nullptr || !model_.IsCreated()) return;
  // Only where the toolkit decides, or the user moved a top-level window.
  if (!toolkitPlaced_ && !IsTopLevel(model_)) return;
  // A hidden top-level window leaves the model's rectangle as it is.
  if (IsTopLevel(model_) && !widget_->IsShown()) return;
  const ui::Rect rect = WidgetRectInModelParent();
  if (rect == model_.GetRect()) return;
  EchoGuard guard(*this);
  model_.MoveWindow(rect, false);
}

void Realisation::ApplyGeometry() {
  if (widget_ == nullptr) return;
  const wxRect r = ModelRectInWidgetParent();
  if (IsTopLevel(model_)) {
    widget_->SetClientSize(r.GetSize());
    widget_->Move(r.GetPosition());
  } else {
    widget_->SetSize(r);
  }
}

}  // namespace plat::wx::detail
