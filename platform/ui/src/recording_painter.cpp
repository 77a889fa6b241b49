/*
 * Turns drawing calls into lines of text instead of pixels, so a drawing can be read and compared
 * as strings. The setters only change the current pen, brush, font and colors; a shape or text
 * call then builds a line from its name, its coordinates and the state it uses, and hands it to
 * Record. State must therefore be set before the call it should affect. CallsStartingWith searches
 * the lines held in calls_.
 */
#include "platform/ui/recording_painter.h"

#include <cstdio>

#include "text_metrics.h"

namespace plat::ui {

namespace {

// Masks to 24 bits, so the result has exactly six digits and fits the buffer: 0xFF gives "0000ff",
// and bits above the low 24 never show.
std::string Hex(ColorRef color) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%06x", static_cast<unsigned>(color & 0xFFFFFF));
  return buffer;
}

std::string PointText(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string RectText(const Rect& r) { return PointText(r.TopLeft()) + " " + PointText(r.BottomRight()); }

// Puts a space before every point but the first, as in "1,2 3,4". An empty list gives an empty
// text.
std::string PointsText(const std::vector<Point>& points) {
  std::string text;
  for (const Point& p : points) text += (text.empty() ? "" : " ") + PointText(p);
  return text;
}

}  // namespace

std::string RecordingPainter::PenText() const {
  return "pen=" + std::to_string(pen_.style) + " " + std::to_string(pen_.width) + " " + Hex(pen_.color);
}

std::string RecordingPainter::BrushText() const { return brush_.hollow ? "brush=hollow" : "brush=" + Hex(brush_.color); }

void RecordingPainter::SetPen(const Pen& pen) { pen_ = pen; }
void RecordingPainter::SetBrush(const Brush& brush) { brush_ = brush; }
void RecordingPainter::SetFont(const Font& font) { font_ = font; }
void RecordingPainter::SetTextColor(ColorRef color) { textColor_ = color; }
void RecordingPainter::SetBkColor(ColorRef color) { bkColor_ = color; }
void RecordingPainter::SetBkTransparent(bool) {}

void RecordingPainter::DrawLine(Point from, Point to) {
  Record("line " + PointText(from) + " " + PointText(to) + " " + PenText());
}

void RecordingPainter::DrawPolyline(const std::vector<Point>& points) {
  Record("polyline " + PointsText(points) + " " + PenText());
}

void RecordingPainter::DrawPolygon(const std::vector<Point>& points) {
  Record("polygon " + PointsText(points) + " " + PenText() + " " + BrushText());
}

void RecordingPainter::DrawRectangle(const Rect& rect) {
  Record("rectangle " + RectText(rect) + " " + PenText() + " " + BrushText());
}

void RecordingPainter::DrawEllipse(const Rect& rect) {
  Record("ellipse " + RectText(rect) + " " + PenText() + " " + BrushText());
}

void RecordingPainter::FillRect(const Rect& rect, ColorRef color) { Record("fill " + RectText(rect) + " " + Hex(color)); }

void RecordingPainter::SetPixel(Point point, ColorRef color) { Record("pixel " + PointText(point) + " " + Hex(color)); }

// The text comes last because it may contain spaces itself, so everything before it still splits
// cleanly.
void RecordingPainter::DrawText(std::string_view text, const Rect& box, unsigned format) {
  Record("text " + RectText(box) + " " + std::to_string(format) + " " + Hex(textColor_) + " " + std::string(text));
}

void RecordingPainter::TextOut(Point origin, std::string_view text) {
  Record("textout " + PointText(origin) + " " + Hex(textColor_) + " " + std::string(text));
}

Size RecordingPainter::GetTextExtent(std::string_view text) {
  return {detail::TextWidthPixels(text), detail::kTextHeightPixels};
}

void RecordingPainter::DrawImage(const ImageList&, int index, Point origin) {
  Record("image " + std::to_string(index) + " " + PointText(origin));
}

void RecordingPainter::DrawBitmap(int bitmapId, const Rect& dest) {
  Record("bitmap " + std::to_string(bitmapId) + " " + RectText(dest));
}

void RecordingPainter::DrawPixels(const Rect& dest, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Four bytes are needed per pixel, so a 2x2 image must bring 16. The sizes are widened before
  // multiplying so that large ones do not overflow int. A mismatch leaves no line at all.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return;
  }
  Record("pixels " + std::to_string(width) + "x" + std::to_string(height) + " " + RectText(dest));
}

// Returns copies in the order of calls_. An empty prefix matches everything, and "text" also
// matches "textout" lines, so add the trailing space to tell them apart.
std::vector<std::string> RecordingPainter::CallsStartingWith(std::string_view prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : calls_) {
    if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
  }
  return found;
}

}  // namespace plat::ui
