#pragma once
// Windows the layer draws itself: any window with a paint handler, and the
// controls whose geometry the model owns (lists, trees, property grids,
// sliders, spins, tabs, colour buttons, owner-drawn buttons), drawn to that
// geometry so that the model's hit tests agree with what the user sees.
// The picture is kept in a buffer: a paint of the toolkit shows the buffer,
// an invalidation of the model repaints it, and drawing outside a paint
// (Window::GetPainter) draws into it.
#include <wx/bitmap.h>
#include <wx/window.h>

#include <memory>

#include "dc_painter.h"
#include "platform/ui/driver.h"
#include "realisation.h"

namespace plat::wx::detail {

class PaintedRealisation : public Realisation {
 public:
  PaintedRealisation(ScreenDriver& driver, ui::Window& model, wxWindow* host);

  // Whatever the model shows changed: the picture is drawn again.
  void Changed(ui::WindowChange change) override;
  void Invalidated() override;
  void PaintNow() override;
  std::string ShownText() const override;
  std::unique_ptr<ui::Painter> BufferPainter();
  // What the window draws in `area` of its client area (outside it: its
  // background colour).
  ui::Pixels PictureOf(const ui::Rect& area);

 protected:
  // Draws the model into the buffer; the base lets the window paint itself.
  virtual void Draw(DcPainter& painter, wxDC& dc);
  // The colour the buffer is cleared to before drawing.
  virtual wxColour Background() const;
  // The user's mouse; the base sends it to the model.
  virtual void OnMouse(wxMouseEvent& event);
  // Whether a click gives the widget the keyboard (views do; controls take
  // it through their own handlers).
  virtual bool FocusOnClick() const { return false; }
  wxWindow* Canvas() const { return Widget(); }

 private:
  void OnPaint();
  void OnKey(wxKeyEvent& event, unsigned message);
  void Repaint();
  wxBitmap buffer_;
  bool dirty_ = true;
};

// The painted realisation that suits the model window's class.
std::unique_ptr<Realisation> MakePainted(ScreenDriver& driver, ui::Window& model, wxWindow* host);

}  // namespace plat::wx::detail
