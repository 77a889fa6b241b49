#include "canvas.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <chrono>
#include <cmath>

#include "painted.h"
#include "platform/wx/view_window.h"

namespace plat::wx::detail {

namespace {

// A frame that takes longer than this while the user moves the view is
// rendered smaller next time.
constexpr double kInteractiveBudgetMs = 40;
// How long after the last input the full-size frame is drawn.
constexpr int kRestMs = 250;

class CanvasRealisation : public PaintedRealisation {
 public:
  CanvasRealisation(ScreenDriver& driver, ViewWindow& model, wxWindow* host)
      : PaintedRealisation(driver, model, host), view_(model), rest_(Widget()) {
    // A new size needs a new frame; the old one stays up meanwhile.
    Listen(Widget(), wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      Stale();
    });
    Listen(Widget(), wxEVT_TIMER, [this](wxTimerEvent&) {
      interacting_ = false;
      if (scale_ < 1.0) Stale();
    });
    Stale();
  }

  void Invalidated() override { Stale(); }

  void PaintNow() override {
    RenderFrame();
    PaintedRealisation::PaintNow();
  }

  void Idle() override {
    if (stale_ && Widget() != nullptr && Widget()->IsShownOnScreen()) RenderFrame();
  }

  std::string ShownText() const override { return {}; }

 protected:
  bool FocusOnClick() const override { return true; }

  void Draw(DcPainter& painter, wxDC& dc) override {
    if (frame_.IsOk()) dc.DrawBitmap(frame_, 0, 0, false);
    // Overlays a view paints over its frame.
    view_.Paint(painter);
  }

  void OnMouse(wxMouseEvent& event) override {
    if (event.Dragging() || event.GetEventType() == wxEVT_MOUSEWHEEL || event.ButtonDown()) {
      interacting_ = true;
      rest_.StartOnce(kRestMs);
    }
    PaintedRealisation::OnMouse(event);
  }

 private:
  void Stale() {
    stale_ = true;
    wxWakeUpIdle();
  }

  void RenderFrame() {
    wxWindow* widget = Widget();
    if (widget == nullptr) return;
    const wxSize size = widget->GetClientSize();
    if (size.x <= 0 || size.y <= 0) return;
    stale_ = false;
    // Full-size frames that take longer than the budget make the frames of
    // an interaction smaller by the square root of the excess.
    scale_ = 1.0;
    if (interacting_ && fullFrameMs_ > kInteractiveBudgetMs) {
      scale_ = std::clamp(std::sqrt(kInteractiveBudgetMs / fullFrameMs_), 0.2, 1.0);
    }
    const int width = std::max(1, static_cast<int>(size.x * scale_));
    const int height = std::max(1, static_cast<int>(size.y * scale_));
    const auto start = std::chrono::steady_clock::now();
    const img::Image& picture = view_.RenderFrame(width, height);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    view_.SetLastFrameMilliseconds(ms);
    if (scale_ >= 1.0) {
      fullFrameMs_ = ms;
    } else {
      fullFrameMs_ = std::max(fullFrameMs_ * 0.5, ms / (scale_ * scale_));
    }
    if (picture.empty() || picture.width != width || picture.height != height) return;
    wxImage image(width, height, false);
    unsigned char* rgb = image.GetData();
    const std::uint8_t* rgba = picture.rgba.data();
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < pixels; ++i) {
      rgb[3 * i] = rgba[4 * i];
      rgb[3 * i + 1] = rgba[4 * i + 1];
      rgb[3 * i + 2] = rgba[4 * i + 2];
    }
    if (width != size.x || height != size.y) image.Rescale(size.x, size.y, wxIMAGE_QUALITY_BILINEAR);
    frame_ = wxBitmap(image);
    PaintedRealisation::Invalidated();
  }

  ViewWindow& view_;
  wxTimer rest_;
  wxBitmap frame_;
  bool stale_ = true;
  bool interacting_ = false;
  double scale_ = 1.0;
  double fullFrameMs_ = 0;
};

}  // namespace

std::unique_ptr<Realisation> MakeCanvas(ScreenDriver& driver, ui::Window& model, wxWindow* host) {
  return std::make_unique<CanvasRealisation>(driver, static_cast<ViewWindow&>(model), host);
}

}  // namespace plat::wx::detail
