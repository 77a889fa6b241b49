#pragma once
// Plain value types shared by every window of the layer: points, sizes and
// rectangles in pixels, colours in the 0x00BBGGRR form the library's code
// stores and compares, and the integer types that carry message parameters.
#include <algorithm>
#include <cstdint>

namespace plat::ui {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;
// Item data of list, combo, tree and grid items: wide enough for a pointer.
using ItemData = std::uintptr_t;

// Colours as 0x00BBGGRR, red in the low byte.
using ColorRef = std::uint32_t;
constexpr ColorRef Rgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }
// "No colour" where an operation takes an optional colour (the font item).
inline constexpr ColorRef kNoColor = 0xFFFFFFFFu;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Left and top inside, right and bottom outside, as the class library counts.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static Rect FromSize(int x, int y, int cx, int cy) { return {x, y, x + cx, y + cy}; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  Point TopLeft() const { return {left, top}; }
  Point BottomRight() const { return {right, bottom}; }
  Point Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  Rect Inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  Rect Intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    return r.IsEmpty() ? Rect{} : r;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Packing of a point into a message parameter, as mouse messages carry it.
constexpr LParam MakeLParam(int low, int high) {
  return static_cast<LParam>(static_cast<std::uint32_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
constexpr WParam MakeWParam(int low, int high) {
  return static_cast<WParam>(static_cast<std::uint32_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
constexpr int LowWord(std::uintptr_t v) { return static_cast<int>(v & 0xFFFF); }
constexpr int HighWord(std::uintptr_t v) { return static_cast<int>((v >> 16) & 0xFFFF); }
// Signed coordinates of a packed point.
constexpr Point PointFromLParam(LParam l) {
  return {static_cast<std::int16_t>(l & 0xFFFF), static_cast<std::int16_t>((l >> 16) & 0xFFFF)};
}
constexpr LParam PointToLParam(Point p) { return MakeLParam(p.x, p.y); }

// Font description as the font chooser and the font item hand it over.
struct LogFont {
  long lfHeight = 0;
  long lfWidth = 0;
  long lfEscapement = 0;
  long lfOrientation = 0;
  long lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  char lfFaceName[32] = {};  // at most 31 bytes and a terminating zero
  friend bool operator==(const LogFont&, const LogFont&) = default;
};

}  // namespace plat::ui
