#pragma once
// A window showing a view of platform/scene: its frames are the view's
// pictures (RenderView) at the window's size, the view's window size
// follows the window, the view's updates ask the screen for a new frame,
// and the mouse, wheel and keyboard go to the view's event manager (its
// operators) with pixel positions and the buttons and modifier keys held.
// A program's view class derives from it and may add its own handling
// before or after calling these.
#include "platform/scene/view/base_view.h"
#include "platform/wx/view_window.h"

namespace plat::wx {

class SceneViewWindow : public ViewWindow {
  PLAT_UI_DECLARE_DYNAMIC(SceneViewWindow)

 public:
  ~SceneViewWindow() override;
  // The view shown (not owned; null shows nothing). Its repaint handler is
  // taken over while it is shown here.
  void SetView(scene::HBaseView* view);
  scene::HBaseView* GetView() const { return view_; }

  const img::Image& RenderFrame(int width, int height) override;

 protected:
  void OnSize(unsigned type, int cx, int cy) override;
  void OnLButtonDown(unsigned flags, ui::Point point) override;
  void OnLButtonUp(unsigned flags, ui::Point point) override;
  void OnLButtonDblClk(unsigned flags, ui::Point point) override;
  void OnRButtonDown(unsigned flags, ui::Point point) override;
  void OnRButtonUp(unsigned flags, ui::Point point) override;
  void OnRButtonDblClk(unsigned flags, ui::Point point) override;
  void OnMButtonDown(unsigned flags, ui::Point point) override;
  void OnMButtonUp(unsigned flags, ui::Point point) override;
  void OnMouseMove(unsigned flags, ui::Point point) override;
  bool OnMouseWheel(unsigned flags, int delta, ui::Point screen) override;
  void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
  void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;

  // Sends a mouse event to the view; answers the listeners' result.
  int SendPoint(scene::HEventType type, unsigned flags, ui::Point point);

 private:
  scene::HBaseView* view_ = nullptr;
  img::Image frame_;
};

}  // namespace plat::wx
