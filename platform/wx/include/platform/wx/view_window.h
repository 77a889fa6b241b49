#pragma once
// A window that shows a 3D view: the screen layer realises it as a canvas
// that shows the frames this window renders (through platform/render) at the
// window's size, and feeds it the mouse, wheel and keyboard as any window
// (OnLButtonDown, OnMouseMove, OnMouseWheel, OnKeyDown... with pixel
// positions and MK_* modifier flags), which a view passes on to its event
// manager. Invalidate() asks for a new frame when the event loop is free;
// UpdateWindow() draws one now. Without a screen (tests) it is a plain
// window whose frames can be asked for directly.
#include "platform/imaging/image.h"
#include "platform/ui/window.h"

namespace plat::wx {

class ViewWindow : public ui::Window {
  PLAT_UI_DECLARE_DYNAMIC(ViewWindow)

 public:
  // The picture for a window of `width` x `height` pixels. While the user
  // drags or turns the wheel over a view whose frames take long, the canvas
  // asks for smaller frames and stretches them; a full-size frame follows
  // when the input stops. The picture must stay valid until the next call.
  virtual const img::Image& RenderFrame(int width, int height) = 0;

  // How long the last frame took to render, in milliseconds (0 before any).
  double LastFrameMilliseconds() const { return lastFrameMs_; }
  void SetLastFrameMilliseconds(double ms) { lastFrameMs_ = ms; }

 private:
  double lastFrameMs_ = 0;
};

}  // namespace plat::wx
