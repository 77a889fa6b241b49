#pragma once
// The pixels and depths one band of rows draws into, and the drawing of
// single primitives clipped to that band.
#include <cstdint>

#include "platform/render/draw_list.h"

namespace plat::render::detail {

struct Band {
    int width = 0, height = 0;  // of the whole frame
    int top = 0, bottom = 0;    // rows of this band
    std::uint8_t* colour = nullptr;  // RGBA rows of the whole frame
    float* depth = nullptr;

    // Depth-tested: an opaque colour replaces the pixel and its depth, a
    // translucent one blends and leaves the depth.
    void Plot(int x, int y, float z, const Rgba& c, bool writeDepth) const
    {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        if (z > depth[i]) return;
        std::uint8_t* p = colour + i * 4;
        if (writeDepth) depth[i] = z;
        if (c.a >= 1) {
            p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b);
            return;
        }
        if (c.a <= 0) return;
        p[0] = ToByte(p[0] / 255.0f + (c.r - p[0] / 255.0f) * c.a);
        p[1] = ToByte(p[1] / 255.0f + (c.g - p[1] / 255.0f) * c.a);
        p[2] = ToByte(p[2] / 255.0f + (c.b - p[2] / 255.0f) * c.a);
    }

    // An opaque colour already in bytes: the common case of large shells.
    void PlotOpaque(int x, int y, float z, const std::uint8_t* rgb) const
    {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        if (z > depth[i]) return;
        depth[i] = z;
        std::uint8_t* p = colour + i * 4;
        p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2];
    }

    static std::uint8_t ToByte(float v)
    {
        // NaN, which far-out geometry can produce, comes out black.
        return static_cast<std::uint8_t>(!(v > 0) ? 0 : v >= 1 ? 255 : static_cast<int>(v * 255.0f + 0.5f));
    }
};

void DrawFace(const Band& band, const FaceBatch& batch, std::size_t face, bool writeDepth);
void DrawFaceEdges(const Band& band, const EdgeBatch& edges, std::size_t face, bool writeDepth);
void DrawLine(const Band& band, ScreenPoint from, ScreenPoint to, const Rgba& colour, const DepthMap& depth,
              bool writeDepth);
void DrawArea(const Band& band, const AreaPrimitive& area, bool writeDepth);
void DrawMask(const Band& band, const MaskPrimitive& mask);
void DrawImage(const Band& band, const ImagePrimitive& image);

}  // namespace plat::render::detail
