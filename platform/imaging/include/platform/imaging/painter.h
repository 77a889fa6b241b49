#pragma once
// The 2D painter: lines, shapes, fills, pictures and text drawn into an RGBA
// image, for owner-drawn controls, the colour-map editor and the curve
// window. Coordinates are pixels of the image, (x, y) in whole numbers being
// the centre of pixel (x, y); everything drawn is kept inside the clip.
//
// Without antialiasing (the default) shapes are sampled at pixel centres and
// a 1-pixel line sets exactly the pixels of its Bresenham walk, both ends
// included; with it, each pixel is covered by the share of a 4 x 4 grid of
// samples inside the shape. Text is always drawn with grey levels.
#include <span>
#include <string_view>
#include <vector>

#include "platform/imaging/font.h"
#include "platform/imaging/image.h"
#include "platform/imaging/paint_types.h"

namespace plat::img {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Centre, Bottom };
enum class GradientDirection { Horizontal, Vertical };

struct TextAlign {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool clipToBox = false;
};

struct TextSize {
    int width = 0, height = 0;
    friend bool operator==(const TextSize&, const TextSize&) = default;
};

class Painter {
public:
    // The painter draws into `target`, which must outlive it.
    explicit Painter(Image& target, FontEngine& fonts = FontEngine::Shared());

    Image& Target() { return target_; }
    void SetAntialias(bool on) { antialias_ = on; }
    bool Antialias() const { return antialias_; }
    // Resolution for fonts sized in points; 96 unless set.
    void SetDpi(double dpi) { dpi_ = dpi > 0 ? dpi : 96; }
    double Dpi() const { return dpi_; }

    // The clip is always inside the image.
    void SetClip(const Rect& clip);
    void ResetClip();
    const Rect& Clip() const { return clip_; }

    // Sets the pixels inside the clip to `colour`, alpha included, without
    // blending.
    void Clear(Colour colour);
    void SetPixel(int x, int y, Colour colour);

    void DrawLine(PointF from, PointF to, const Pen& pen);
    void DrawPolyline(std::span<const PointF> points, const Pen& pen);
    // The closed outline through the points.
    void DrawPolygon(std::span<const PointF> points, const Pen& pen);
    void FillPolygon(std::span<const PointF> points, Colour colour, FillRule rule = FillRule::NonZero);
    // Several contours filled together, so that inner ones can make holes.
    void FillPolygons(std::span<const std::vector<PointF>> contours, Colour colour, FillRule rule = FillRule::NonZero);

    // The outline runs through the centres of the rectangle's outermost pixels.
    void DrawRectangle(const Rect& rect, const Pen& pen);
    void FillRect(const Rect& rect, Colour colour);
    // `from` at the left (horizontal) or top (vertical) pixels, `to` at the
    // opposite ones, linear in between.
    void FillGradient(const Rect& rect, Colour from, Colour to, GradientDirection direction);
    // The ellipse inside `bounds`: the outline through the centres of its
    // outermost pixels, the fill up to its edges.
    void DrawEllipse(const Rect& bounds, const Pen& pen);
    void FillEllipse(const Rect& bounds, Colour colour);

    // The picture blended by its alpha with its top-left pixel at (x, y).
    void DrawImage(const Image& image, int x, int y);
    // The picture scaled to fill `dest`.
    void DrawImage(const Image& image, const Rect& dest);

    // The box that DrawText fills: the widest line by the number of lines.
    TextSize MeasureText(std::string_view utf8, const Font& font);
    // Text with the top-left corner of its first line at `topLeft`.
    void DrawText(std::string_view utf8, PointF topLeft, const Font& font, Colour colour);
    // Text placed in a box; each line is aligned on its own.
    void DrawText(std::string_view utf8, const Rect& box, const Font& font, Colour colour, TextAlign align = {});

private:
    void Stroke(std::span<const PointF> points, bool closed, const Pen& pen);
    void DrawLayout(const TextLayout& layout, int left, int top, const Rect& box, HorizontalAlign align,
                    const Font& font, Colour colour);
    GlyphStyle StyleOf(const Font& font) const;

    Image& target_;
    FontEngine& fonts_;
    Rect clip_;
    bool antialias_ = false;
    double dpi_ = 96;
};

}  // namespace plat::img
