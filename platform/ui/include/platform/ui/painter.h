#pragma once
// The drawing interface that paint handlers and owner-drawn items draw
// through. The layer declares it and never draws itself: the renderer
// (platform/imaging's 2D painter) implements it on screen and for pictures,
// tests use RecordingPainter. Coordinates are client pixels of the window
// being painted.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/types.h"

namespace plat::ui {

class ImageList;

struct Pen {
  int style = PS_SOLID;
  int width = 1;
  ColorRef color = 0;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  bool hollow = false;
  ColorRef color = Rgb(255, 255, 255);
  static Brush Solid(ColorRef c) { return {false, c}; }
  static Brush Hollow() { return {true, 0}; }
  friend bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
  std::string faceName = "MS Shell Dlg";
  double pointSize = 9.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const Font&, const Font&) = default;
};

class Painter {
 public:
  virtual ~Painter() = default;

  virtual void SetPen(const Pen& pen) = 0;
  virtual void SetBrush(const Brush& brush) = 0;
  virtual void SetFont(const Font& font) = 0;
  virtual void SetTextColor(ColorRef color) = 0;
  virtual void SetBkColor(ColorRef color) = 0;
  virtual void SetBkTransparent(bool transparent) = 0;

  // Lines use the pen; closed shapes are filled with the brush (unless it
  // is hollow) and outlined with the pen (unless its style is PS_NULL).
  virtual void DrawLine(Point from, Point to) = 0;
  virtual void DrawPolyline(const std::vector<Point>& points) = 0;
  virtual void DrawPolygon(const std::vector<Point>& points) = 0;
  virtual void DrawRectangle(const Rect& rect) = 0;
  virtual void DrawEllipse(const Rect& rect) = 0;
  virtual void FillRect(const Rect& rect, ColorRef color) = 0;
  virtual void SetPixel(Point point, ColorRef color) = 0;

  // Text in the current font and text colour; DT_* flags for the box form.
  virtual void DrawText(std::string_view text, const Rect& box, unsigned format) = 0;
  virtual void TextOut(Point origin, std::string_view text) = 0;
  virtual Size GetTextExtent(std::string_view text) = 0;

  // Image `index` of an image list, its top-left corner at `origin`.
  virtual void DrawImage(const ImageList& list, int index, Point origin) = 0;
  // A bitmap resource copied into `dest` from its top-left corner, clipped.
  virtual void DrawBitmap(int bitmapId, const Rect& dest) = 0;
  // An RGBA picture (rows top to bottom, width * height * 4 bytes) stretched
  // over `dest`; a buffer that does not match its size draws nothing, and so
  // does a painter that cannot show pixels.
  virtual void DrawPixels(const Rect& dest, int width, int height, const std::vector<std::uint8_t>& rgba) {
    (void)dest, (void)width, (void)height, (void)rgba;
  }

  // The current-position pair the library's drawing code is written with.
  void MoveTo(Point point) { position_ = point; }
  void LineTo(Point point) {
    DrawLine(position_, point);
    position_ = point;
  }
  // A frame whose top and left edges have one colour, right and bottom another.
  void Draw3dRect(const Rect& rect, ColorRef topLeft, ColorRef bottomRight);

 private:
  Point position_;
};

}  // namespace plat::ui
