/*
 * Shows a scene view in a window and turns mouse, wheel and key input into the view's events.
 * SetView joins the two through a repaint handler, and the stored pointer is tested before
 * anything is sent, so the window also works with no view. Button and move messages pass through
 * SendPoint, while the wheel and the keys build their own event. Nothing here deletes the view: it
 * must stay alive until SetView replaces it or the window ends.
 */
#include "platform/wx/scene_view_window.h"

#include "platform/scene/view/display.h"
#include "platform/scene/view/event_info.h"
#include "platform/ui/keys.h"

namespace plat::wx {

PLAT_UI_IMPLEMENT_DYNAMIC(SceneViewWindow, ViewWindow)

namespace {

// The mouse flags of the window messages and of the view's events share
// their bits; Alt is only in the key table.
unsigned EventFlags(unsigned flags) {
  // Other bits of the message are dropped, so Alt can come only from the key state below.
  unsigned result = flags & (scene::MVO_LBUTTON | scene::MVO_RBUTTON | scene::MVO_MBUTTON | scene::MVO_SHIFT | scene::MVO_CONTROL);
  if (ui::GetKeyState(ui::VK_MENU) < 0) result |= scene::MVO_ALT;
  return result;
}

}  // namespace

// The repaint handler captures this window, so a view that lives longer must lose it here.
SceneViewWindow::~SceneViewWindow() { SetView(nullptr); }

void SceneViewWindow::SetView(scene::HBaseView* view) {
  // The old view is still called at this point, so it must not be deleted before it is replaced.
  if (view_ != nullptr) view_->SetRepaintHandler(nullptr);
  view_ = view;
  if (view_ == nullptr) return;
  view_->SetRepaintHandler([this](scene::HBaseView&) { Invalidate(false); });
  // Before creation there is no client area to measure; OnSize passes the size on later.
  if (IsCreated()) view_->SetWindowSize(GetClientRect().Width(), GetClientRect().Height());
  Invalidate(false);
}

const img::Image& SceneViewWindow::RenderFrame(int width, int height) {
  // The caller gets a reference to frame_, so the next call replaces the picture it refers to.
  frame_ = view_ != nullptr ? scene::RenderView(*view_, width, height) : img::Image::Filled(width, height, 255, 255, 255);
  return frame_;
}

void SceneViewWindow::OnSize(unsigned, int cx, int cy) {
  // An empty client area is not passed on, so the view keeps its last usable size.
  if (view_ != nullptr && cx > 0 && cy > 0) view_->SetWindowSize(cx, cy);
}

int SceneViewWindow::SendPoint(scene::HEventType type, unsigned flags, ui::Point point) {
  if (view_ == nullptr) return 0;
  scene::HEventInfo event(view_);
  event.SetPoint(type, point.x, point.y, EventFlags(flags));
  return view_->HandleEvent(event);
}

void SceneViewWindow::OnLButtonDown(unsigned flags, ui::Point point) {
  SetFocus();
  // With the capture, moves and the release still arrive when a drag leaves the window.
  SetCapture();
  SendPoint(scene::HE_LButtonDown, flags, point);
}

void SceneViewWindow::OnLButtonUp(unsigned flags, ui::Point point) {
  SendPoint(scene::HE_LButtonUp, flags, point);
  // The view may have moved the capture elsewhere while handling the event, so only our own is
  // released.
  if (GetCapture() == this) ReleaseCapture();
}

void SceneViewWindow::OnLButtonDblClk(unsigned flags, ui::Point point) { SendPoint(scene::HE_LButtonDblClk, flags, point); }

void SceneViewWindow::OnRButtonDown(unsigned flags, ui::Point point) {
  SetFocus();
  SendPoint(scene::HE_RButtonDown, flags, point);
}

void SceneViewWindow::OnRButtonUp(unsigned flags, ui::Point point) {
  // The view's operators answer the right button; the context menu follows.
  SendPoint(scene::HE_RButtonUp, flags, point);
  ViewWindow::OnRButtonUp(flags, point);
}

void SceneViewWindow::OnRButtonDblClk(unsigned flags, ui::Point point) { SendPoint(scene::HE_RButtonDblClk, flags, point); }

void SceneViewWindow::OnMButtonDown(unsigned flags, ui::Point point) {
  SetCapture();
  SendPoint(scene::HE_MButtonDown, flags, point);
}

void SceneViewWindow::OnMButtonUp(unsigned flags, ui::Point point) {
  SendPoint(scene::HE_MButtonUp, flags, point);
  if (GetCapture() == this) ReleaseCapture();
}

void SceneViewWindow::OnMouseMove(unsigned flags, ui::Point point) { SendPoint(scene::HE_MouseMove, flags, point); }

bool SceneViewWindow::OnMouseWheel(unsigned flags, int delta, ui::Point screen) {
  // False tells the caller that the wheel was not used; with a view the answer is true whatever
  // HandleEvent returns.
  if (view_ == nullptr) return false;
  // The wheel brings a screen position, unlike the other mouse messages, and the view expects
  // client coordinates.
  const ui::Point point = ScreenToClient(screen);
  scene::HEventInfo event(view_);
  event.SetMouseWheel(point.x, point.y, delta, EventFlags(flags));
  view_->HandleEvent(event);
  return true;
}

void SceneViewWindow::OnKeyDown(unsigned key, unsigned repeat, unsigned flags) {
  if (view_ == nullptr) return;
  scene::HEventInfo event(view_);
  // Key flags go on unchanged, since EventFlags knows only the mouse messages' bits.
  event.SetKey(scene::HE_KeyDown, key, repeat, flags);
  view_->HandleEvent(event);
}

void SceneViewWindow::OnKeyUp(unsigned key, unsigned repeat, unsigned flags) {
  if (view_ == nullptr) return;
  scene::HEventInfo event(view_);
  event.SetKey(scene::HE_KeyUp, key, repeat, flags);
  view_->HandleEvent(event);
}

}  // namespace plat::wx
