// Markers, texts and images: drawn flat on the screen at their projected
// position, at the depth of that position.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/imaging/font.h"
#include "platform/imaging/scale.h"
#include "platform/scene/colour.h"
#include "platform/scene/text_extent.h"
#include "text_font.h"
#include "walk_context.h"

namespace plat::render::detail {
namespace {

// A relative marker size of 1 is this many pixels at 96 dots per inch.
constexpr double kNormalMarkerPixels = 8;

// Gives the screen position, or nothing when the point cannot be drawn. `depth` is set in either
// case; callers use it to turn sizes in world units into pixels.
std::optional<ScreenPoint> ProjectPoint(const Placed& placed, const scene::Point& point, double& depth)
{
    const ViewPoint v = placed.ToView(point);
    depth = v.depth;
    if (placed.GetProjection().IsPerspective() && v.depth <= placed.GetProjection().NearDepth()) return std::nullopt;
    const ScreenPoint s = placed.GetProjection().ToScreen(v);
    // The limit keeps positions well inside the range of int, which the callers round them to.
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || std::abs(s.x) > 1e7f || std::abs(s.y) > 1e7f) return std::nullopt;
    return s;
}

// Scales corners given for radius 1 by r and moves them to c. Pixel rows count downwards, so a y
// of -1 is the top.
std::vector<std::array<float, 2>> Polygon(const ScreenPoint& c, std::initializer_list<std::array<double, 2>> unitCorners, double r)
{
    std::vector<std::array<float, 2>> corners;
    for (const auto& u : unitCorners) corners.push_back({static_cast<float>(c.x + u[0] * r), static_cast<float>(c.y + u[1] * r)});
    return corners;
}

std::vector<std::array<float, 2>> Circle(const ScreenPoint& c, double r)
{
    // About three corners for each pixel of radius: r = 4 gives 12, and very small circles still
    // get 8.
    const int n = static_cast<int>(std::clamp(r * 3, 8.0, 64.0));
    std::vector<std::array<float, 2>> corners;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        corners.push_back({static_cast<float>(c.x + r * std::cos(a)), static_cast<float>(c.y + r * std::sin(a))});
    }
    return corners;
}

// An outline as a ring: the shape and the same shape shrunk by one pixel,
// the inner one reversed so that the non-zero rule leaves it open.
std::vector<std::vector<std::array<float, 2>>> Ring(std::vector<std::array<float, 2>> outer, const ScreenPoint& c, double r)
{
    std::vector<std::array<float, 2>> inner;
    // At r = 4, k is 0.75 and a corner 4 pixels out moves in to 3. At r = 1 or less the inner
    // shape shrinks to the centre, which leaves the marker filled.
    const double k = r > 1 ? (r - 1) / r : 0;
    for (auto it = outer.rbegin(); it != outer.rend(); ++it)
        inner.push_back({static_cast<float>(c.x + ((*it)[0] - c.x) * k), static_cast<float>(c.y + ((*it)[1] - c.y) * k)});
    return {std::move(outer), std::move(inner)};
}

// A bar of a cross from the centre in a direction, one pixel wide.
std::vector<std::array<float, 2>> Bar(const ScreenPoint& c, double dx, double dy, double r)
{
    const double w = 0.5;
    // Polygon multiplies by r, so the half width is divided by r beforehand; the bar stays one
    // pixel wide at any size. (dx, dy) must have length 1 and r must not be zero, which AddMarker
    // ensures with its minimum of 0.5.
    const double nx = -dy * w, ny = dx * w;
    return Polygon(c, {{-dx + nx / r, -dy + ny / r}, {dx + nx / r, dy + ny / r}, {dx - nx / r, dy - ny / r}, {-dx - nx / r, -dy - ny / r}}, r);
}

// Returns the contours of a symbol, several of them for rings and crosses. An unknown symbol
// becomes a filled circle.
std::vector<std::vector<std::array<float, 2>>> MarkerShape(std::string symbol, const ScreenPoint& c, double r)
{
    // Spaces do not count, so "( * )" is the same as "(*)".
    symbol.erase(std::remove(symbol.begin(), symbol.end(), ' '), symbol.end());
    // The x and y parts of a diagonal of length 1.
    const double d = std::sqrt(0.5);
    // A small square with sides of r / 2, though never under one pixel: r = 4 gives 2 pixels.
    if (symbol == ".") return {Polygon(c, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, std::max(0.5, r / 4))};
    if (symbol == "o" || symbol == "(o)") return Ring(Circle(c, r), c, r);
    if (symbol == "@" || symbol == "(*)" || symbol == "(.)") return {Circle(c, r)};
    if (symbol == "[]") return Ring(Polygon(c, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, r), c, r);
    if (symbol == "#" || symbol == "[*]" || symbol == "[.]") return {Polygon(c, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, r)};
    if (symbol == "<>") return Ring(Polygon(c, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, r), c, r);
    if (symbol == "<*>" || symbol == "<.>") return {Polygon(c, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, r)};
    if (symbol == "/\\") return Ring(Polygon(c, {{0, -1}, {1, 0.8}, {-1, 0.8}}, r), c, r);
    if (symbol == "/*\\" || symbol == "/.\\") return {Polygon(c, {{0, -1}, {1, 0.8}, {-1, 0.8}}, r)};
    // The bars are turned copies of one another and wind the same way, so the non-zero rule keeps
    // the crossing filled.
    if (symbol == "+" || symbol == "(+)") return {Bar(c, 1, 0, r), Bar(c, 0, 1, r)};
    if (symbol == "x" || symbol == "(x)") return {Bar(c, d, d, r), Bar(c, d, -d, r)};
    if (symbol == "*") return {Bar(c, 1, 0, r), Bar(c, 0, 1, r), Bar(c, d, d, r), Bar(c, d, -d, r)};
    return {Circle(c, r)};
}

// Horizontal and vertical placement: 0 left or top, 0.5 centre, 1 right or bottom.
std::pair<double, double> AlignmentOf(const std::optional<std::string>& alignment)
{
    // Characters are read one by one and the last for a direction wins. "^<" is top left, "v>"
    // bottom right, and "*" changes nothing and stays centred.
    double h = 0.5, v = 0.5;
    if (alignment) {
        for (char c : *alignment) {
            if (c == '<') h = 0;
            if (c == '>') h = 1;
            if (c == '^') v = 0;
            if (c == 'v' || c == 'V') v = 1;
        }
    }
    return {h, v};
}

}  // namespace

void AddMarker(const Placed& placed, const scene::MarkerData& marker)
{
    if (!placed.Visible("markers")) return;
    double depth = 0;
    const auto at = ProjectPoint(placed, marker.position, depth);
    if (!at) return;
    const auto size = placed.Net().MarkerSize();
    // Markers grow with the resolution: the normal size is 8 pixels at 96 dpi and 16 at 192.
    const double normal = kNormalMarkerPixels * placed.GetWalk().options.dpi / 96;
    const double diameter = size ? placed.PixelsOf(*size, normal, depth) : normal;
    AreaPrimitive area;
    // The radius is at least half a pixel, so that tiny markers neither vanish nor make Bar divide
    // by zero.
    area.contours = MarkerShape(placed.Net().MarkerSymbol().value_or("(*)"), *at, std::max(diameter / 2, 0.5));
    area.z0 = at->z;
    area.colour = placed.Colour("markers");
    area.depth = placed.Depth(kLineDepthBias);
    placed.Add(std::move(area), at->z, at->z);
}

// Lays out the text, collects its glyphs and rules in one coverage mask, and adds that as a single
// primitive. The mask is in screen pixels, so text is not turned or foreshortened by the camera.
void AddText(const Placed& placed, const scene::TextData& text)
{
    if (text.text.empty() || !placed.Visible("text")) return;
    double depth = 0;
    const auto at = ProjectPoint(placed, text.position, depth);
    if (!at) return;
    const scene::NetResolver& net = placed.Net();
    const auto sizeText = net.Option(scene::AttributeId::TextFont, "size");
    // Stays in force when no size is set or the size cannot be parsed.
    scene::Measure size{scene::kDefaultTextSizeSru, scene::Unit::Sru};
    if (sizeText) {
        if (auto parsed = scene::Measure::Parse(*sizeText)) {
            size = *parsed;
            // A bare number is taken as points.
            if (size.unit == scene::Unit::Relative) size.unit = scene::Unit::Points;
        }
    }
    const double pixels = placed.PixelsOf(size, 1, depth);
    // The first test is negated so that NaN is refused as well. Text under one pixel or over 4096
    // pixels high is left out.
    if (!(pixels >= 1) || pixels > 4096) return;
    const img::Font font = FontStyleOf(net);
    img::FontEngine& fonts = img::FontEngine::Shared();
    const img::TextLayout layout = fonts.Layout(text.text, {pixels, font.bold, font.italic});
    double spacing = 1;
    if (auto lineSpacing = net.Option(scene::AttributeId::TextFont, "line spacing")) {
        const std::vector<double> value = NumbersIn(*lineSpacing);
        // Only a single finite number counts; otherwise the spacing stays 1.
        if (value.size() == 1 && std::isfinite(value[0])) spacing = std::clamp(value[0], 0.1, 100.0);
    }
    const double lineHeight = layout.metrics.lineHeight * spacing;
    // The spacing applies between lines and not to the first one: three lines of 20 pixels at
    // spacing 1.5 need 20 + 2 * 30 = 80.
    const double height = layout.metrics.lineHeight + lineHeight * static_cast<double>(layout.lines.size() - 1);
    const auto [alignX, alignY] = AlignmentOf(net.TextAlignment());

    // A text larger than 64 million pixels is not drawn.
    if (!(layout.width * height < (1 << 26))) return;
    MaskPrimitive mask;
    // Two spare pixels take up rounding of glyph positions; `add` cuts off what still sticks out.
    mask.width = static_cast<int>(std::ceil(layout.width)) + 2;
    mask.height = static_cast<int>(std::ceil(height)) + 2;
    // The fraction decides which part of the block sits on the position: a width of 100 centred on
    // x = 200 starts at 150.
    mask.left = static_cast<int>(std::lround(at->x - alignX * layout.width));
    mask.top = static_cast<int>(std::lround(at->y - alignY * height));
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0);
    auto add = [&](int x, int y, std::uint8_t c) {
        if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) return;
        std::uint8_t& cell = mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) + static_cast<std::size_t>(x)];
        // Taking the maximum lets glyphs and rules overlap without overflowing the byte or wiping
        // out what is already there.
        cell = std::max(cell, c);
    };
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const img::TextLine& line = layout.lines[i];
        // Shorter lines are aligned inside the block like the block itself: a 60 pixel line in a
        // width of 100 starts at 0, 20 or 40.
        const int x0 = static_cast<int>(std::lround((layout.width - line.width) * alignX));
        const int baseline = static_cast<int>(std::lround(layout.metrics.ascent + lineHeight * static_cast<double>(i)));
        for (const auto& placedGlyph : line.glyphs) {
            const img::Glyph& g = *placedGlyph.glyph;
            // g.top counts upwards from the baseline while rows count downwards, hence the
            // subtraction.
            const int gx = x0 + static_cast<int>(std::lround(placedGlyph.x)) + g.left, gy = baseline - g.top;
            for (int r = 0; r < g.height; ++r)
                for (int c = 0; c < g.width; ++c) add(gx + c, gy + r, g.coverage[static_cast<std::size_t>(r * g.width + c)]);
        }
        // Rules thicken with the text, 3 pixels at size 48, and are never thinner than one pixel.
        const int rule = std::max(1, static_cast<int>(std::lround(pixels / 16)));
        auto drawRule = [&](int y) {
            for (int t = 0; t < rule; ++t)
                for (int x = x0; x < x0 + static_cast<int>(std::ceil(line.width)); ++x) add(x, y + t, 255);
        };
        if (font.underline) drawRule(baseline + std::max(1, static_cast<int>(std::lround(layout.metrics.descent * 0.4))));
        if (font.strikeout) drawRule(baseline - static_cast<int>(std::lround(layout.metrics.ascent * 0.3)));
    }
    mask.z = at->z;
    mask.colour = placed.Colour("text");
    mask.depth = placed.Depth(kLineDepthBias);
    placed.Add(std::move(mask), at->z, at->z);
}

// Converts the pixels to RGBA, scales them if asked, and centres the result on the projected
// position. The size is in pixels and does not depend on the distance from the camera.
void AddImage(const Placed& placed, const scene::Image& image)
{
    if (!placed.Visible("images") || image.Width() <= 0 || image.Height() <= 0) return;
    double depth = 0;
    const auto at = ProjectPoint(placed, image.Position(), depth);
    if (!at) return;
    auto picture = std::make_shared<img::Image>(img::Image::Filled(image.Width(), image.Height(), 0, 0, 0, 0));
    if (picture->empty()) return;
    const int bytes = image.BytesPerPixel();
    const std::vector<std::uint8_t>& pixels = image.Pixels();
    // The loops below read width x height pixels without further checks, so a shorter buffer has
    // to be refused here.
    if (pixels.size() < static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) * static_cast<std::size_t>(bytes)) return;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* s = pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width()) + static_cast<std::size_t>(x)) * static_cast<std::size_t>(bytes);
            std::uint8_t* d = picture->Pixel(x, y);
            // The target is always in the order red, green, blue, alpha. Formats without alpha
            // become opaque, and one-byte pixels repeat their value in all three colours.
            switch (image.Format()) {
            case scene::PixelFormat::Rgb: d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255; break;
            case scene::PixelFormat::Rgba: d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3]; break;
            case scene::PixelFormat::Bgra: d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = s[3]; break;
            case scene::PixelFormat::Mapped8:
            case scene::PixelFormat::Grayscale: d[0] = d[1] = d[2] = s[0], d[3] = 255; break;
            }
        }
    }
    double scaleX = 1, scaleY = 1;
    if (auto scale = placed.RenderingOption("image scale")) {
        const std::vector<double> factors = NumbersIn(*scale);
        // One factor serves both directions and a second one replaces it for y. "2 0.5" doubles
        // the width and halves the height; "2 0" uses 2 for both, as 0 is out of range.
        if (!factors.empty() && factors[0] > 0 && factors[0] < 1e4) {
            scaleX = scaleY = factors[0];
            if (factors.size() > 1 && factors[1] > 0 && factors[1] < 1e4) scaleY = factors[1];
        }
    }
    // At least one pixel remains in each direction, however small the factor.
    const int width = std::max(1, static_cast<int>(std::lround(image.Width() * scaleX)));
    const int height = std::max(1, static_cast<int>(std::lround(image.Height() * scaleY)));
    // Checked before scaling, so that a huge factor does not first allocate a huge picture.
    if (!img::IsAcceptableSize(width, height) || width > 1 << 15 || height > 1 << 15) return;
    if (width != image.Width() || height != image.Height())
        picture = std::make_shared<img::Image>(img::Scale(*picture, width, height));
    ImagePrimitive primitive;
    // The image is centred on its position, as the kit places it.
    primitive.left = static_cast<int>(std::lround(at->x - (width - 1) / 2.0));
    // Centres on the middle pixel: a height of 5 at y = 100 starts at 98 and covers 98 to 102.
    primitive.top = static_cast<int>(std::lround(at->y - (height - 1) / 2.0));
    primitive.image = std::move(picture);
    if (auto tint = placed.RenderingOption("image tint")) {
        // A tint that does not parse or names a texture is ignored.
        if (auto colour = scene::ColourValue::Parse(*tint); colour && !colour->texture)
            primitive.tint = {colour->rgb.r, colour->rgb.g, colour->rgb.b, 1};
    }
    primitive.z = at->z;
    // Images take the plain depth, without the line bias that markers and text use.
    primitive.depth = placed.Depth();
    placed.Add(std::move(primitive), at->z, at->z);
}

}  // namespace plat::render::detail
