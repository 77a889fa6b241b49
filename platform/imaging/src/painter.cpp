/*
 * Draws shapes, pictures and text onto a target image, always within a clip rectangle that is kept
 * inside the target. Outlines, polygons and text first collect their coverage in a mask, and the
 * colour is applied in one Composite call at the end. Rectangles, gradients and pictures need no
 * mask and blend pixel by pixel, while Clear and SetPixel overwrite. Most public calls reduce to a
 * few shared routines: Stroke for outlines, FillPolygons for areas and DrawLayout for text.
 */
#include "platform/imaging/painter.h"

#include <algorithm>
#include <cmath>

#include "coverage.h"
#include "platform/imaging/scale.h"
#include "stroke.h"

namespace plat::img {
namespace {

// The pixels a set of points reaches, grown by `margin`; empty for no point
// or a coordinate that is not finite.
Rect BoundsOf(std::span<const PointF> points, double margin)
{
    if (points.empty()) return {};
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const PointF& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Converting a double outside int's range is undefined, so the value is clamped first; a
    // billion also leaves room for the + 1 below.
    auto clampToInt = [](double v) {
        return static_cast<int>(std::clamp(v, -1e9, 1e9));
    };
    // Right and bottom are exclusive, hence the + 1. A single point at x = 2.5 with margin 1 spans
    // 1.5 to 3.5 and gives left 1, right 5.
    return {clampToInt(std::floor(minX - margin)), clampToInt(std::floor(minY - margin)),
            clampToInt(std::ceil(maxX + margin)) + 1, clampToInt(std::ceil(maxY + margin)) + 1};
}

// Whole pixels that a text measure reaches; an absurdly long text stops at
// a billion pixels instead of overflowing.
int WholePixels(double v) { return static_cast<int>(std::ceil(std::clamp(v, 0.0, 1e9))); }

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t)
{
    // With t from 0 to 1 the result stays between a and b. The difference is an int, so a falling
    // ramp works too: 20 to 10 at 0.25 is 17.5, rounded to 18.
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

Painter::Painter(Image& target, FontEngine& fonts) : target_(target), fonts_(fonts) { ResetClip(); }

// Every direct pixel access below relies on this intersection, as the loops do no bounds check of
// their own. An empty target gets an empty clip, which turns drawing into nothing.
void Painter::SetClip(const Rect& clip) { clip_ = target_.empty() ? Rect{} : clip.Intersect({0, 0, target_.width, target_.height}); }

void Painter::ResetClip() { SetClip({0, 0, target_.width, target_.height}); }

void Painter::Clear(Colour colour)
{
    // Overwrites all four channels, alpha included, so a translucent colour replaces what was
    // there instead of blending with it.
    for (int y = clip_.top; y < clip_.bottom; ++y) {
        for (int x = clip_.left; x < clip_.right; ++x) {
            std::uint8_t* p = target_.Pixel(x, y);
            p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
        }
    }
}

void Painter::SetPixel(int x, int y, Colour colour)
{
    if (!clip_.Contains(x, y)) return;
    std::uint8_t* p = target_.Pixel(x, y);
    p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
}

void Painter::Stroke(std::span<const PointF> points, bool closed, const Pen& pen)
{
    // A single point is accepted only for an open line, where it draws a dot; a closed outline
    // needs at least two.
    if (points.size() < 2 && !(points.size() == 1 && !closed)) return;
    const double width = std::max(pen.width, 1.0);
    // Half the pen lies on each side of the line, plus one pixel for soft edges. Cutting the area
    // to the clip keeps the mask small even for far-away points.
    detail::CoverageMask mask(BoundsOf(points, width / 2 + 1).Intersect(clip_));
    if (mask.Area().IsEmpty()) return;
    if (!antialias_ && width < 1.5) {
        // One phase is handed to all segments, so the dash pattern can run on around corners
        // instead of starting afresh at each point.
        double phase = 0;
        if (points.size() == 1) mask.ThinLine(points[0], points[0], {}, phase);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) mask.ThinLine(points[i], points[i + 1], pen.dashes, phase);
        // With two points the closing segment would only retrace the first one.
        if (closed && points.size() > 2) mask.ThinLine(points.back(), points.front(), pen.dashes, phase);
    } else {
        auto dashes = detail::SplitIntoDashes(points, closed, pen.dashes);
        // An unbroken closed outline also needs the join where it closes.
        if (closed && dashes.size() == 1 && points.size() > 2 && dashes[0].size() == points.size() + 1)
            dashes[0].push_back(points[1]);
        for (const auto& dash : dashes) {
            // Pieces are filled one at a time, so overlapping pieces with opposite winding cannot
            // cancel each other under the non-zero rule.
            for (const auto& piece : detail::StrokePieces(dash, width))
                mask.FillPolygon(std::span(&piece, 1), FillRule::NonZero, antialias_);
        }
    }
    mask.Composite(target_, pen.colour);
}

void Painter::DrawLine(PointF from, PointF to, const Pen& pen)
{
    const PointF points[] = {from, to};
    Stroke(points, false, pen);
}

void Painter::DrawPolyline(std::span<const PointF> points, const Pen& pen) { Stroke(points, false, pen); }

void Painter::DrawPolygon(std::span<const PointF> points, const Pen& pen) { Stroke(points, true, pen); }

void Painter::FillPolygon(std::span<const PointF> points, Colour colour, FillRule rule)
{
    const std::vector<PointF> contour(points.begin(), points.end());
    FillPolygons(std::span(&contour, 1), colour, rule);
}

void Painter::FillPolygons(std::span<const std::vector<PointF>> contours, Colour colour, FillRule rule)
{
    // Grows to the union of the contours' bounds. A contour without bounds is skipped, since its
    // zero rectangle would stretch the union to the origin.
    Rect bounds;
    for (const auto& contour : contours) {
        const Rect b = BoundsOf(contour, 1);
        if (b.IsEmpty()) continue;
        bounds = bounds.IsEmpty() ? b
                                  : Rect{std::min(bounds.left, b.left), std::min(bounds.top, b.top),
                                         std::max(bounds.right, b.right), std::max(bounds.bottom, b.bottom)};
    }
    detail::CoverageMask mask(bounds.Intersect(clip_));
    // All contours go in together, because the fill rule must see them at once: that is how an
    // inner contour becomes a hole.
    mask.FillPolygon(contours, rule, antialias_);
    mask.Composite(target_, colour);
}

void Painter::DrawRectangle(const Rect& rect, const Pen& pen)
{
    if (rect.IsEmpty()) return;
    // Right and bottom are exclusive, so the outline runs through the last pixels inside: a
    // rectangle from 0 to 10 is stroked from 0 to 9.
    const double l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    const PointF corners[] = {{l, t}, {r, t}, {r, b}, {l, b}};
    Stroke(corners, true, pen);
}

void Painter::FillRect(const Rect& rect, Colour colour)
{
    const Rect area = rect.Intersect(clip_);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) detail::BlendPixel(target_.Pixel(x, y), colour, colour.a);
}

void Painter::FillGradient(const Rect& rect, Colour from, Colour to, GradientDirection direction)
{
    const Rect area = rect.Intersect(clip_);
    const bool horizontal = direction == GradientDirection::Horizontal;
    // One less than the pixel count, so that the last pixel gets exactly the end colour. Five
    // pixels give 4 steps, and the middle one has t = 2 / 4.
    const int steps = (horizontal ? rect.Width() : rect.Height()) - 1;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // Measured from the full rectangle, not the clipped area, so clipping hides part of
            // the gradient without shifting it. A single pixel takes the start colour.
            const int along = horizontal ? x - rect.left : y - rect.top;
            const double t = steps > 0 ? static_cast<double>(along) / steps : 0.0;
            const Colour c{Mix(from.r, to.r, t), Mix(from.g, to.g, t), Mix(from.b, to.b, t), Mix(from.a, to.a, t)};
            detail::BlendPixel(target_.Pixel(x, y), c, c.a);
        }
    }
}

void Painter::DrawEllipse(const Rect& bounds, const Pen& pen)
{
    if (bounds.IsEmpty()) return;
    const PointF centre{(bounds.left + bounds.right - 1) / 2.0, (bounds.top + bounds.bottom - 1) / 2.0};
    // The radius is half a pixel short of the bounds so that the pen's centre line runs through
    // the outermost pixels: bounds 0 to 10 give centre 4.5, radius 4.5 and a line from 0 to 9.
    const auto polygon = detail::EllipsePolygon(centre, (bounds.Width() - 1) / 2.0, (bounds.Height() - 1) / 2.0);
    Stroke(polygon, true, pen);
}

void Painter::FillEllipse(const Rect& bounds, Colour colour)
{
    if (bounds.IsEmpty()) return;
    const PointF centre{(bounds.left + bounds.right - 1) / 2.0, (bounds.top + bounds.bottom - 1) / 2.0};
    // A fill has no pen width to reach outwards, so it uses the full half width: bounds 0 to 10
    // span -0.5 to 9.5, the outer edges of pixels 0 and 9.
    FillPolygon(detail::EllipsePolygon(centre, bounds.Width() / 2.0, bounds.Height() / 2.0), colour);
}

void Painter::DrawImage(const Image& image, int x, int y)
{
    if (image.empty()) return;
    const Rect area = Rect::FromSize(x, y, image.width, image.height).Intersect(clip_);
    for (int ty = area.top; ty < area.bottom; ++ty) {
        for (int tx = area.left; tx < area.right; ++tx) {
            // The area was cut from the picture's own rectangle, so these source coordinates stay
            // inside the picture even when x or y is negative.
            const std::uint8_t* s = image.Pixel(tx - x, ty - y);
            detail::BlendPixel(target_.Pixel(tx, ty), {s[0], s[1], s[2], 255}, s[3]);
        }
    }
}

void Painter::DrawImage(const Image& image, const Rect& dest)
{
    if (image.empty() || dest.IsEmpty()) return;
    if (image.width == dest.Width() && image.height == dest.Height()) return DrawImage(image, dest.left, dest.top);
    // Scale returns an empty image for a size it refuses, and the other overload then draws
    // nothing.
    DrawImage(Scale(image, dest.Width(), dest.Height()), dest.left, dest.top);
}

GlyphStyle Painter::StyleOf(const Font& font) const { return {FontPixelSize(font, dpi_), font.bold, font.italic}; }

TextSize Painter::MeasureText(std::string_view utf8, const Font& font)
{
    const TextLayout layout = fonts_.Layout(utf8, StyleOf(font));
    // Rounded up, so a box of the measured size is not a fraction too small.
    return {WholePixels(layout.width), WholePixels(layout.height)};
}

void Painter::DrawText(std::string_view utf8, PointF topLeft, const Font& font, Colour colour)
{
    const TextLayout layout = fonts_.Layout(utf8, StyleOf(font));
    const int left = static_cast<int>(std::lround(std::clamp(topLeft.x, -1e9, 1e9)));
    const int top = static_cast<int>(std::lround(std::clamp(topLeft.y, -1e9, 1e9)));
    // The height can be zero because DrawLayout takes only horizontal positions from the box.
    const Rect box = Rect::FromSize(left, top, WholePixels(layout.width), 0);
    DrawLayout(layout, left, top, box, HorizontalAlign::Left, font, colour);
}

void Painter::DrawText(std::string_view utf8, const Rect& box, const Font& font, Colour colour, TextAlign align)
{
    const TextLayout layout = fonts_.Layout(utf8, StyleOf(font));
    const int height = WholePixels(layout.height);
    int top = box.top;
    // Text taller than the box sticks out equally at both ends: height 30 in a box of 20 starts 5
    // above it.
    if (align.vertical == VerticalAlign::Centre) top = box.top + (box.Height() - height) / 2;
    if (align.vertical == VerticalAlign::Bottom) top = box.bottom - height;
    const Rect saved = clip_;
    // The clip is narrowed for this one call and put back below; intersecting keeps the caller's
    // own clip in force.
    if (align.clipToBox) clip_ = clip_.Intersect(box);
    DrawLayout(layout, box.left, top, box, align.horizontal, font, colour);
    clip_ = saved;
}

void Painter::DrawLayout(const TextLayout& layout, int left, int top, const Rect& box, HorizontalAlign align,
                         const Font& font, Colour colour)
{
    const int size = WholePixels(layout.metrics.lineHeight) + 2;
    // The sum is made in double and clamped before the conversion, as a very long text could pass
    // int's range.
    const int right = static_cast<int>(std::clamp(std::max<double>(box.right, left + std::ceil(layout.width)), -2e9, 2e9));
    const Rect reach{std::min(box.left, left) - size, top - size, right + size,
                     static_cast<int>(std::clamp(top + std::ceil(layout.height) + size, -2e9, 2e9))};
    detail::CoverageMask mask(reach.Intersect(clip_));
    if (mask.Area().IsEmpty()) return;
    const double pixelSize = FontPixelSize(font, dpi_);
    // Underline and strikeout grow with the font but never vanish: 32 pixels give 2, 12 pixels
    // give 1.
    const int rule = std::max(1, static_cast<int>(std::lround(pixelSize / 16)));
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        const int lineWidth = WholePixels(line.width);
        // Worked out for each line, so short and long lines of one text are centred or
        // right-aligned separately.
        int x0 = left;
        if (align == HorizontalAlign::Centre) x0 = box.left + (box.Width() - lineWidth) / 2;
        if (align == HorizontalAlign::Right) x0 = box.right - lineWidth;
        // Rounded from the top each time, so fractions do not add up. With ascent 10.4 and line
        // height 14.4 the baselines fall at 10, 25 and 39.
        const int baseline = top + static_cast<int>(std::lround(layout.metrics.ascent + layout.metrics.lineHeight * static_cast<double>(i)));
        for (const auto& placed : line.glyphs) {
            if (placed.x > 1e9) break;  // far beyond any picture
            const Glyph& glyph = *placed.glyph;
            const int gx = x0 + static_cast<int>(std::lround(placed.x)) + glyph.left;
            // glyph.top counts upwards from the baseline while picture rows count downwards, hence
            // the subtraction.
            const int gy = baseline - glyph.top;
            for (int row = 0; row < glyph.height; ++row)
                for (int col = 0; col < glyph.width; ++col)
                    mask.Add(gx + col, gy + row, glyph.coverage[static_cast<std::size_t>(row * glyph.width + col)]);
        }
        auto drawRule = [&](int y) {
            // The rule joins the glyphs' mask, so a translucent colour is not laid on a second
            // time where it crosses a letter.
            for (int t = 0; t < rule; ++t)
                for (int x = x0; x < x0 + lineWidth; ++x) mask.Add(x, y + t, 255);
        };
        if (font.underline) drawRule(baseline + std::max(1, static_cast<int>(std::lround(layout.metrics.descent * 0.4))));
        if (font.strikeout) drawRule(baseline - static_cast<int>(std::lround(layout.metrics.ascent * 0.3)));
    }
    mask.Composite(target_, colour);
}

}  // namespace plat::img
