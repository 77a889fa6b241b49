#pragma once
// What the rasteriser draws: primitives already projected to the pixels of
// the frame, in drawing order. The scene walker builds a DrawList from a
// scene; benchmarks and tests may build one directly.
//
// Screen coordinates: whole numbers are pixel centres, y grows downwards.
// Depth: each primitive carries a raw depth (affine in screen space) and a
// DepthMap that turns it into the frame's depth from 0 (near) to 1 (far).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

#include "platform/imaging/image.h"

namespace plat::render {

struct Rgb {
    float r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

struct ScreenPoint {
    float x = 0, y = 0, z = 0;
};

// depth = rangeNear + clamp(z * scale + offset, 0, 1) * (rangeFar - rangeNear) - bias
struct DepthMap {
    float scale = 1, offset = 0;
    float rangeNear = 0, rangeFar = 1;
    float bias = 0;  // pulls lines and edges in front of the faces they lie on

    float Apply(float z) const
    {
        float t = z * scale + offset;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return rangeNear + t * (rangeFar - rangeNear) - bias;
    }
};

// The faces of one shell or mesh: polygons over shared points, each drawn as
// a fan of triangles. Colour = base x light, with alpha for the whole batch.
//
// Faces are kept in the kit's face-list form: a corner count followed by
// that many point numbers. The list may be the scene's own (borrowed, so
// that a large shell is not copied each frame; the batch is then valid only
// while the shell is unchanged) or `ownList`.
struct FaceBatch {
    std::vector<ScreenPoint> points;
    const std::int32_t* list = nullptr;
    std::vector<std::int32_t> ownList;
    std::vector<std::uint32_t> faceOffsets;  // where each face's count stands in the list

    enum class Base { Constant, PerFace, PerVertex, ColourMap };
    Base base = Base::Constant;
    Rgb constant;
    std::vector<Rgb> faceColours;    // Base::PerFace
    std::vector<Rgb> vertexColours;  // Base::PerVertex, by point
    bool interpolateColours = true;  // false: each face takes its vertices' mean colour
    std::vector<float> parameters;   // Base::ColourMap: the parameter of each point, 0 to 1
    std::vector<Rgb> colourMap;      // Base::ColourMap: parameter p picks entry floor(p * size)
    bool interpolateParameters = true;  // false: each face takes its vertices' mean parameter

    // Light intensity; empty means full light.
    std::vector<float> faceLight;    // flat shading, by face
    std::vector<float> vertexLight;  // Gouraud shading, by point

    float alpha = 1;
    DepthMap depth;

    // Working space of whoever fills the batch, kept with it so that a batch
    // reused for the next frame needs no new memory.
    std::vector<std::array<float, 3>> scratch;

    std::size_t FaceCount() const { return faceOffsets.size(); }
    // Empties the batch for reuse, keeping its memory.
    void Reset();
    const std::int32_t* List() const { return list ? list : ownList.data(); }
    // Appends a face to `ownList`.
    void AddFace(std::initializer_list<std::int32_t> corners);
};

// The outlines of a batch's faces as 1-pixel lines (the edges of a shell).
struct EdgeBatch {
    std::shared_ptr<const FaceBatch> faces;
    Rgba colour;
    DepthMap depth;
};

// A 1-pixel line, both ends drawn.
struct LinePrimitive {
    ScreenPoint from, to;
    Rgba colour;
    DepthMap depth;
};

// A filled area (wide lines, polygons, circles, markers, arrowheads) whose
// raw depth is the plane z = dzdx * x + dzdy * y + z0; contours are filled
// with the non-zero rule, sampled at pixel centres.
struct AreaPrimitive {
    std::vector<std::vector<std::array<float, 2>>> contours;
    float dzdx = 0, dzdy = 0, z0 = 0;
    Rgba colour;
    DepthMap depth;
};

// Coverage (0 to 255) at one depth: a text.
struct MaskPrimitive {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
    float z = 0;
    Rgba colour;
    DepthMap depth;
};

// A picture at one depth, blended by its alpha and multiplied by `tint`.
struct ImagePrimitive {
    int left = 0, top = 0;
    std::shared_ptr<const img::Image> image;
    float z = 0;
    Rgba tint{1, 1, 1, 1};
    DepthMap depth;
};

using Primitive = std::variant<std::shared_ptr<FaceBatch>, std::shared_ptr<EdgeBatch>, LinePrimitive,
                               AreaPrimitive, MaskPrimitive, ImagePrimitive>;

struct DrawList {
    // Drawn in order; translucent primitives (alpha below 1), texts and
    // pictures after all others, in their own order, without writing depth.
    std::vector<Primitive> primitives;
    // The window behind everything: `top` to `bottom` when a gradient.
    Rgba backgroundTop{1, 1, 1, 1};
    Rgba backgroundBottom{1, 1, 1, 1};
};

}  // namespace plat::render
