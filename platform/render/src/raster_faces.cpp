// Faces as fans of triangles, sampled at pixel centres with the top-left
// rule in 1/256-pixel fixed point, so that faces sharing an edge neither
// leave a gap nor draw a pixel twice.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "raster_target.h"

namespace plat::render::detail {
namespace {

// A corner of a face with what is interpolated across it: colour (or the
// colour-map parameter in c[0]) and light.
struct Corner {
    float x, y, z;
    std::array<float, 4> a;  // c0, c1, c2, light
};

// Coordinates beyond this many pixels are cut off before the fixed-point
// arithmetic, which must not overflow.
constexpr float kGuard = 1 << 19;

// Rounds to the nearest 1/256 pixel (halves upwards) without a library call.
std::int64_t Fixed(float v)
{
    const double scaled = static_cast<double>(v) * 256.0 + 0.5;
    const auto truncated = static_cast<std::int64_t>(scaled);
    return truncated - (static_cast<double>(truncated) > scaled ? 1 : 0);
}
std::int64_t FloorDiv256(std::int64_t v) { return v >= 0 ? v / 256 : -((-v + 255) / 256); }

// Clips a convex polygon to the side of the line `axis` = `bound` where
// sign * (value - bound) <= 0. The cut corners lie exactly on the line, and
// the rest is interpolated in double precision, so that coordinates many
// orders of magnitude beyond the guard band still cut cleanly.
std::vector<Corner> ClipPolygon(const std::vector<Corner>& in, int axis, float bound, float sign)
{
    auto value = [axis](const Corner& c) { return static_cast<double>(axis == 0 ? c.x : c.y); };
    auto inside = [&](const Corner& c) { return sign * (value(c) - bound) <= 0; };
    std::vector<Corner> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % in.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia == ib) continue;
        const double t = (bound - value(a)) / (value(b) - value(a));
        auto lerp = [t](float from, float to) { return static_cast<float>(from + (static_cast<double>(to) - from) * t); };
        Corner c;
        c.x = axis == 0 ? bound : lerp(a.x, b.x);
        c.y = axis == 1 ? bound : lerp(a.y, b.y);
        c.z = lerp(a.z, b.z);
        for (std::size_t k = 0; k < 4; ++k) c.a[k] = lerp(a.a[k], b.a[k]);
        out.push_back(c);
    }
    return out;
}

std::vector<Corner> ClipToGuard(std::vector<Corner> polygon)
{
    for (int axis = 0; axis < 2; ++axis) {
        polygon = ClipPolygon(polygon, axis, -kGuard, -1);
        polygon = ClipPolygon(polygon, axis, kGuard, 1);
    }
    return polygon;
}

struct Shader {
    const FaceBatch& batch;
    float alpha;

    // The colour-map entry of a parameter.
    int Entry(float parameter) const
    {
        const auto n = static_cast<int>(batch.colourMap.size());
        const float scaled = parameter * static_cast<float>(n);
        if (!(scaled > 0)) return 0;
        return scaled >= static_cast<float>(n - 1) ? n - 1 : static_cast<int>(scaled);
    }

    Rgba Colour(const std::array<float, 4>& a) const
    {
        const float light = a[3];
        if (batch.base == FaceBatch::Base::ColourMap) {
            const Rgb& c = batch.colourMap[static_cast<std::size_t>(Entry(a[0]))];
            return {c.r * light, c.g * light, c.b * light, alpha};
        }
        return {a[0] * light, a[1] * light, a[2] * light, alpha};
    }
};

void DrawTriangle(const Band& band, const Corner& c0, Corner c1, Corner c2, const Shader& shader, bool writeDepth)
{
    std::int64_t x0 = Fixed(c0.x), y0 = Fixed(c0.y);
    std::int64_t x1 = Fixed(c1.x), y1 = Fixed(c1.y);
    std::int64_t x2 = Fixed(c2.x), y2 = Fixed(c2.y);
    std::int64_t area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
    if (area == 0) return;
    if (area < 0) {
        std::swap(c1, c2), std::swap(x1, x2), std::swap(y1, y2);
        area = -area;
    }
    const std::int64_t minX = std::max<std::int64_t>(0, FloorDiv256(std::min({x0, x1, x2}) + 255));
    const std::int64_t maxX = std::min<std::int64_t>(band.width - 1, FloorDiv256(std::max({x0, x1, x2})));
    const std::int64_t minY = std::max<std::int64_t>(band.top, FloorDiv256(std::min({y0, y1, y2}) + 255));
    const std::int64_t maxY = std::min<std::int64_t>(band.bottom - 1, FloorDiv256(std::max({y0, y1, y2})));
    if (minX > maxX || minY > maxY) return;

    // E_ab(p) = (bx - ax)(py - ay) - (by - ay)(px - ax), positive inside.
    struct Edge {
        std::int64_t value, stepX, stepY, bias;
    };
    auto edge = [&](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
        const std::int64_t dx = bx - ax, dy = by - ay;
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        return Edge{dx * (minY * 256 - ay) - dy * (minX * 256 - ax), -dy * 256, dx * 256, topLeft ? 0 : -1};
    };
    Edge e0 = edge(x1, y1, x2, y2), e1 = edge(x2, y2, x0, y0), e2 = edge(x0, y0, x1, y1);
    const float inverseArea = 1.0f / static_cast<float>(area);
    const float z0 = c0.z, dz1 = c1.z - c0.z, dz2 = c2.z - c0.z;
    std::array<float, 4> a0 = c0.a, d1{}, d2{};
    bool uniform = true;
    for (std::size_t k = 0; k < 4; ++k) {
        d1[k] = c1.a[k] - a0[k], d2[k] = c2.a[k] - a0[k];
        uniform = uniform && d1[k] == 0 && d2[k] == 0;
    }
    // A small face of a colour-mapped shell usually lies within one entry
    // of the map: then it is one colour, whatever its parameters.
    if (!uniform && shader.batch.base == FaceBatch::Base::ColourMap && d1[3] == 0 && d2[3] == 0) {
        const int i0 = shader.Entry(c0.a[0]);
        uniform = i0 == shader.Entry(c1.a[0]) && i0 == shader.Entry(c2.a[0]);
    }
    // Depth and the interpolated values are affine across the screen: each
    // row starts from its barycentric weights and steps by the gradient.
    const float l1x = static_cast<float>(e1.stepX) * inverseArea, l2x = static_cast<float>(e2.stepX) * inverseArea;
    const float dzdx = dz1 * l1x + dz2 * l2x;
    std::array<float, 4> dadx;
    for (std::size_t k = 0; k < 4; ++k) dadx[k] = d1[k] * l1x + d2[k] * l2x;

    auto scan = [&](auto plot) {
        for (std::int64_t y = minY; y <= maxY; ++y) {
            std::int64_t w0 = e0.value, w1 = e1.value, w2 = e2.value;
            const float l1 = static_cast<float>(w1) * inverseArea, l2 = static_cast<float>(w2) * inverseArea;
            float z = z0 + dz1 * l1 + dz2 * l2;
            std::array<float, 4> a;
            for (std::size_t k = 0; k < 4; ++k) a[k] = a0[k] + d1[k] * l1 + d2[k] * l2;
            for (std::int64_t x = minX; x <= maxX; ++x) {
                if (((w0 + e0.bias) | (w1 + e1.bias) | (w2 + e2.bias)) >= 0) plot(static_cast<int>(x), static_cast<int>(y), z, a);
                w0 += e0.stepX, w1 += e1.stepX, w2 += e2.stepX;
                z += dzdx;
                for (std::size_t k = 0; k < 4; ++k) a[k] += dadx[k];
            }
            e0.value += e0.stepY, e1.value += e1.stepY, e2.value += e2.stepY;
        }
    };
    const Rgba flat = shader.Colour(a0);
    if (uniform && writeDepth && flat.a >= 1) {
        const std::uint8_t bytes[3] = {Band::ToByte(flat.r), Band::ToByte(flat.g), Band::ToByte(flat.b)};
        scan([&](int x, int y, float z, const std::array<float, 4>&) { band.PlotOpaque(x, y, z, bytes); });
    } else if (uniform) {
        scan([&](int x, int y, float z, const std::array<float, 4>&) { band.Plot(x, y, z, flat, writeDepth); });
    } else if (shader.batch.base == FaceBatch::Base::ColourMap && writeDepth && shader.alpha >= 1) {
        const std::vector<Rgb>& map = shader.batch.colourMap;
        scan([&](int x, int y, float z, const std::array<float, 4>& a) {
            const Rgb& c = map[static_cast<std::size_t>(shader.Entry(a[0]))];
            const std::uint8_t bytes[3] = {Band::ToByte(c.r * a[3]), Band::ToByte(c.g * a[3]), Band::ToByte(c.b * a[3])};
            band.PlotOpaque(x, y, z, bytes);
        });
    } else {
        scan([&](int x, int y, float z, const std::array<float, 4>& a) { band.Plot(x, y, z, shader.Colour(a), writeDepth); });
    }
}
}  // namespace

void DrawFace(const Band& band, const FaceBatch& batch, std::size_t face, bool writeDepth)
{
    const std::int32_t* list = batch.List() + batch.faceOffsets[face];
    const auto n = static_cast<std::size_t>(list[0]);
    const std::int32_t* pointNumbers = list + 1;
    if (n < 3) return;
    // Most faces of a large shell cover a pixel or two: one whose box holds
    // no pixel centre of the band is skipped before any other work. The box
    // is taken of the corners as the triangles will snap them, so that a
    // corner that snaps onto a pixel centre keeps its pixel.
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (std::size_t i = 0; i < n; ++i) {
        const ScreenPoint& s = batch.points[static_cast<std::size_t>(pointNumbers[i])];
        minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
    }
    if (!(minX <= maxX) || !(minY <= maxY)) return;
    if (maxX < -1 || minX > static_cast<float>(band.width) || maxY < static_cast<float>(band.top - 1) ||
        minY > static_cast<float>(band.bottom))
        return;
    if (minX >= -kGuard && maxX <= kGuard && minY >= -kGuard && maxY <= kGuard) {
        const std::int64_t left = FloorDiv256(Fixed(minX) + 255), right = FloorDiv256(Fixed(maxX));
        const std::int64_t top = FloorDiv256(Fixed(minY) + 255), bottom = FloorDiv256(Fixed(maxY));
        if (left > right || top > bottom || bottom < band.top || top > band.bottom - 1 || right < 0 || left > band.width - 1)
            return;
    }
    // What the face holds the same at every corner.
    std::array<float, 4> faceValues{batch.constant.r, batch.constant.g, batch.constant.b,
                                    batch.faceLight.empty() ? 1.0f : batch.faceLight[face]};
    if (batch.base == FaceBatch::Base::PerFace) {
        const Rgb& c = batch.faceColours[face];
        faceValues[0] = c.r, faceValues[1] = c.g, faceValues[2] = c.b;
    }
    const bool perVertexColour = batch.base == FaceBatch::Base::PerVertex;
    const bool colourMap = batch.base == FaceBatch::Base::ColourMap;
    const bool interpolate = perVertexColour ? batch.interpolateColours : batch.interpolateParameters;
    Corner stack[8];
    std::vector<Corner> heap;
    Corner* corners = stack;
    if (n > 8) {
        heap.resize(n);
        corners = heap.data();
    }
    bool outside = false;
    std::array<float, 3> mean{};
    for (std::size_t i = 0; i < n; ++i) {
        const auto p = static_cast<std::size_t>(pointNumbers[i]);
        const ScreenPoint& s = batch.points[p];
        Corner& c = corners[i];
        c.x = s.x, c.y = s.y, c.z = batch.depth.Apply(s.z);
        c.a = faceValues;
        if (perVertexColour) {
            const Rgb& v = batch.vertexColours[p];
            c.a[0] = v.r, c.a[1] = v.g, c.a[2] = v.b;
        } else if (colourMap) {
            c.a[0] = batch.parameters[p];
        }
        if (!batch.vertexLight.empty()) c.a[3] = batch.vertexLight[p];
        for (std::size_t k = 0; k < 3; ++k) mean[k] += c.a[k];
        outside = outside || std::abs(c.x) > kGuard || std::abs(c.y) > kGuard;
    }
    if ((perVertexColour || colourMap) && !interpolate) {
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t k = 0; k < 3; ++k) corners[i].a[k] = mean[k] / static_cast<float>(n);
    }
    const Shader shader{batch, batch.alpha};
    if (outside) {
        const std::vector<Corner> clipped = ClipToGuard(std::vector<Corner>(corners, corners + n));
        for (std::size_t i = 1; i + 1 < clipped.size(); ++i)
            DrawTriangle(band, clipped[0], clipped[i], clipped[i + 1], shader, writeDepth);
        return;
    }
    for (std::size_t i = 1; i + 1 < n; ++i) DrawTriangle(band, corners[0], corners[i], corners[i + 1], shader, writeDepth);
}

namespace {

// How far the depth of a face changes over the pixels an edge's stepped
// line may lie off the exact edge, in the edge's depth units: a face seen
// at a slant is nearer there than the edge by more than a fixed bias, so the
// edge is pulled in front by this much more (at most kMostSlopeBias, so that
// a face seen edge-on does not bring its edges through the model).
float SlopeBias(const FaceBatch& batch, const std::int32_t* list, const DepthMap& depth)
{
    constexpr float kPixelsOff = 1.5f;
    constexpr float kMostSlopeBias = 0.005f;
    const std::int32_t n = list[0];
    // Newell's normal of the polygon in screen x, y and depth z.
    double nx = 0, ny = 0, nz = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const ScreenPoint& a = batch.points[static_cast<std::size_t>(list[1 + i])];
        const ScreenPoint& b = batch.points[static_cast<std::size_t>(list[1 + (i + 1) % n])];
        nx += (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.z) + b.z);
        ny += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
        nz += (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.y) + b.y);
    }
    if (std::fabs(nz) < 1e-12) return kMostSlopeBias;
    const double slope = (std::fabs(nx) + std::fabs(ny)) / std::fabs(nz) *
                         std::fabs(static_cast<double>(depth.scale) * (depth.rangeFar - depth.rangeNear));
    return static_cast<float>(std::min(slope * kPixelsOff, static_cast<double>(kMostSlopeBias)));
}

}  // namespace

void DrawFaceEdges(const Band& band, const EdgeBatch& edges, std::size_t face, bool writeDepth)
{
    const FaceBatch& batch = *edges.faces;
    const std::int32_t* list = batch.List() + batch.faceOffsets[face];
    const std::int32_t n = list[0];
    DepthMap depth = edges.depth;
    if (depth.bias > 0) depth.bias += SlopeBias(batch, list, depth);
    for (std::int32_t i = 0; i < n; ++i) {
        const ScreenPoint& a = batch.points[static_cast<std::size_t>(list[1 + i])];
        const ScreenPoint& b = batch.points[static_cast<std::size_t>(list[1 + (i + 1) % n])];
        DrawLine(band, a, b, edges.colour, depth, writeDepth);
    }
}

}  // namespace plat::render::detail
