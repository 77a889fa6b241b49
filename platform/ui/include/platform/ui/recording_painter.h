#pragma once
// A painter that draws nothing and writes down what it was asked to draw,
// one readable line per call, so that tests can check what a paint handler
// or owner-drawn item did ("line 0,5 45,5 pen=0 1 ff0000").
#include <string>
#include <vector>

#include "platform/ui/painter.h"

namespace plat::ui {

class RecordingPainter : public Painter {
 public:
  void SetPen(const Pen& pen) override;
  void SetBrush(const Brush& brush) override;
  void SetFont(const Font& font) override;
  void SetTextColor(ColorRef color) override;
  void SetBkColor(ColorRef color) override;
  void SetBkTransparent(bool transparent) override;
  void DrawLine(Point from, Point to) override;
  void DrawPolyline(const std::vector<Point>& points) override;
  void DrawPolygon(const std::vector<Point>& points) override;
  void DrawRectangle(const Rect& rect) override;
  void DrawEllipse(const Rect& rect) override;
  void FillRect(const Rect& rect, ColorRef color) override;
  void SetPixel(Point point, ColorRef color) override;
  void DrawText(std::string_view text, const Rect& box, unsigned format) override;
  void TextOut(Point origin, std::string_view text) override;
  Size GetTextExtent(std::string_view text) override;
  void DrawImage(const ImageList& list, int index, Point origin) override;
  void DrawBitmap(int bitmapId, const Rect& dest) override;
  void DrawPixels(const Rect& dest, int width, int height, const std::vector<std::uint8_t>& rgba) override;

  const std::vector<std::string>& Calls() const { return calls_; }
  // The recorded calls that start with `prefix` ("text", "line", ...).
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const;
  void Clear() { calls_.clear(); }

  const Pen& CurrentPen() const { return pen_; }
  const Brush& CurrentBrush() const { return brush_; }
  ColorRef CurrentTextColor() const { return textColor_; }
  ColorRef CurrentBkColor() const { return bkColor_; }

 private:
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  std::string PenText() const;
  std::string BrushText() const;

  std::vector<std::string> calls_;
  Pen pen_;
  Brush brush_;
  Font font_;
  ColorRef textColor_ = 0;
  ColorRef bkColor_ = Rgb(255, 255, 255);
};

}  // namespace plat::ui
