/*
 * Resizes a picture in two passes, first along the rows and then along the columns, which costs
 * far less than weighing a full block of source pixels for each target pixel. Each axis gets a
 * kernel that lists, for every target index, the source pixels and their weights. The passes work
 * on floats with colours premultiplied by alpha, and the result is turned back into straight bytes
 * only at the end.
 */
#include "platform/imaging/scale.h"

#include <algorithm>
#include <cmath>

namespace plat::img {
namespace {

struct Tap {
    int source;
    float weight;
};

// For each target index along one axis, the source indices it draws from.
using Kernel = std::vector<std::vector<Tap>>;

// Each target pixel averages the source interval it covers, partly covered
// source pixels in proportion.
Kernel BoxKernel(int from, int to)
{
    Kernel kernel(static_cast<std::size_t>(to));
    // Source pixels per target pixel. From 5 to 2 it is 2.5: the first target takes 0.4, 0.4 and
    // 0.2 of pixels 0, 1 and 2, the second 0.2, 0.4 and 0.4 of pixels 2, 3 and 4.
    const double span = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * span;
        // Rounding could carry the last interval slightly past the source, so it is cut there.
        const double end = std::min<double>((i + 1) * span, from);
        for (int s = static_cast<int>(start); s < from && s < end; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(start, s);
            if (covered > 0) kernel[static_cast<std::size_t>(i)].push_back({s, static_cast<float>(covered / span)});
        }
    }
    return kernel;
}

// Pixel centres map onto pixel centres; beyond the outer centres the edge
// pixel is repeated, so the corners keep their colour.
Kernel BilinearKernel(int from, int to)
{
    Kernel kernel(static_cast<std::size_t>(to));
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        // From 2 to 4 the positions are -0.25, 0.25, 0.75 and 1.25; the outer two are clamped to 0
        // and 1.
        const double at = std::clamp((i + 0.5) * ratio - 0.5, 0.0, from - 1.0);
        const int left = static_cast<int>(at);
        const double fraction = at - left;
        auto& taps = kernel[static_cast<std::size_t>(i)];
        taps.push_back({left, static_cast<float>(1 - fraction)});
        // At the last source pixel the fraction is 0, so the neighbour beyond the edge is never
        // listed.
        if (fraction > 0) taps.push_back({left + 1, static_cast<float>(fraction)});
    }
    return kernel;
}

Kernel KernelFor(int from, int to)
{
    // Chosen for each axis separately, so a picture can shrink in width and grow in height in the
    // same call.
    return to < from ? BoxKernel(from, to) : BilinearKernel(from, to);
}

// Four floats a pixel, colours premultiplied by alpha.
struct Plane {
    int width = 0, height = 0;
    std::vector<float> values;

    // The cast comes before the multiplication, so large planes are indexed in size_t and not in
    // int.
    float* At(int x, int y) { return values.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

Plane Premultiplied(const Image& image)
{
    Plane plane{image.width, image.height, std::vector<float>(image.rgba.size())};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const float alpha = image.rgba[i + 3] / 255.0f;
        // Weighting by alpha keeps the hidden colour of transparent pixels from bleeding into
        // their neighbours. Alpha itself stays on the 0 to 255 scale: colour 200 at alpha 128 is
        // stored as about 100.4.
        for (int c = 0; c < 3; ++c) plane.values[i + c] = image.rgba[i + c] * alpha;
        plane.values[i + 3] = image.rgba[i + 3];
    }
    return plane;
}

Plane ResampleRows(Plane& source, const Kernel& kernel)
{
    Plane target{static_cast<int>(kernel.size()), source.height, {}};
    // The taps are added up in place, so the plane must start at zero.
    target.values.assign(static_cast<std::size_t>(target.width) * target.height * 4, 0.0f);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < target.width; ++x) {
            float* out = target.At(x, y);
            for (const Tap& tap : kernel[static_cast<std::size_t>(x)]) {
                const float* in = source.At(tap.source, y);
                for (int c = 0; c < 4; ++c) out[c] += in[c] * tap.weight;
            }
        }
    }
    return target;
}

Plane ResampleColumns(Plane& source, const Kernel& kernel)
{
    Plane target{source.width, static_cast<int>(kernel.size()), {}};
    target.values.assign(static_cast<std::size_t>(target.width) * target.height * 4, 0.0f);
    for (int y = 0; y < target.height; ++y) {
        for (const Tap& tap : kernel[static_cast<std::size_t>(y)]) {
            const float* in = source.At(0, tap.source);
            float* out = target.At(0, y);
            // A vertical tap has the same weight across the row, so whole rows are added at once,
            // in memory order.
            for (std::size_t i = 0; i < static_cast<std::size_t>(target.width) * 4; ++i) out[i] += in[i] * tap.weight;
        }
    }
    return target;
}

std::uint8_t ToByte(float value)
{
    // Float sums can land slightly outside the byte range; without the clamp the cast would wrap
    // 256 to 0.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

Image Straight(const Plane& plane)
{
    Image image;
    image.width = plane.width;
    image.height = plane.height;
    image.rgba.resize(plane.values.size());
    for (std::size_t i = 0; i < plane.values.size(); i += 4) {
        const float alpha = plane.values[i + 3];
        // Undoes the premultiplying: 100.4 * 255 / 128 is 200 again. The unrounded alpha is used
        // to stay exact, and fully transparent pixels become black instead of dividing by zero.
        for (int c = 0; c < 3; ++c) image.rgba[i + c] = alpha > 0 ? ToByte(plane.values[i + c] * 255.0f / alpha) : 0;
        image.rgba[i + 3] = ToByte(alpha);
    }
    return image;
}

}  // namespace

Image Scale(const Image& image, int newWidth, int newHeight)
{
    // An empty source or a refused size yields an empty image, which callers must check for.
    if (image.empty() || !IsAcceptableSize(newWidth, newHeight)) return {};
    Plane source = Premultiplied(image);
    Plane rows = ResampleRows(source, KernelFor(image.width, newWidth));
    return Straight(ResampleColumns(rows, KernelFor(image.height, newHeight)));
}

}  // namespace plat::img
