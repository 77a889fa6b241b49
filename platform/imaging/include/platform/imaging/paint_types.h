#pragma once
// Value types of the 2D painter: colours, points, rectangles and pens.
#include <cstdint>
#include <utility>
#include <vector>

namespace plat::img {

// A straight-alpha colour of 8-bit channels.
struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

// Coordinates in pixels of the target image; (x, y) with whole numbers is the
// centre of pixel (x, y).
struct PointF {
    double x = 0, y = 0;
    friend constexpr bool operator==(const PointF&, const PointF&) = default;
};

// Left and top inside, right and bottom outside.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    static constexpr Rect FromSize(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // Empty (all zero) when the two do not overlap.
    Rect Intersect(const Rect& other) const;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

enum class DashStyle { Solid, Dash, Dot, DashDot, DashDotDot };

// The on and off lengths of a dash style for a pen of that width, as multiples
// of the width (a dash three widths long, a gap one width); empty for Solid.
std::vector<double> DashPattern(DashStyle style, double width);

struct Pen {
    Pen() = default;
    Pen(Colour c, double w = 1, std::vector<double> pattern = {}) : colour(c), width(w), dashes(std::move(pattern)) {}

    Colour colour;
    double width = 1;            // pixels; below 1 draws as 1
    std::vector<double> dashes;  // on, off, on, off ... in pixels; empty is solid
};

enum class FillRule { NonZero, EvenOdd };

}  // namespace plat::img
