#include "platform/render/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "parallel.h"
#include "raster_target.h"

namespace plat::render {
namespace {

constexpr int kBandRows = 16;
// Sides beyond this are refused: screen coordinates stay well inside the
// range of the fixed-point triangle arithmetic.
constexpr int kMaxSide = 1 << 16;

// Elements of a batch (faces or edges) sorted into the bands they touch.
// Chunks keep the order of the elements: a band visits chunk 0's elements,
// then chunk 1's, each in increasing order.
struct Bins {
    int chunks = 0;
    std::vector<std::vector<std::vector<std::uint32_t>>> perChunk;  // [chunk][band] -> elements
};

template <class RowRange>
Bins BinElements(std::size_t count, int bands, int threads, RowRange rowRange)
{
    Bins bins;
    bins.chunks = static_cast<int>(std::clamp<std::size_t>(count / 8192 + 1, 1, static_cast<std::size_t>(threads) * 4));
    bins.perChunk.assign(static_cast<std::size_t>(bins.chunks),
                         std::vector<std::vector<std::uint32_t>>(static_cast<std::size_t>(bands)));
    detail::ParallelFor(bins.chunks, threads, [&](int chunk) {
        auto& mine = bins.perChunk[static_cast<std::size_t>(chunk)];
        const std::size_t begin = count * static_cast<std::size_t>(chunk) / static_cast<std::size_t>(bins.chunks);
        const std::size_t end = count * static_cast<std::size_t>(chunk + 1) / static_cast<std::size_t>(bins.chunks);
        for (std::size_t e = begin; e < end; ++e) {
            int first = 0, last = -1;
            if (!rowRange(e, first, last)) continue;
            for (int b = first; b <= last; ++b) mine[static_cast<std::size_t>(b)].push_back(static_cast<std::uint32_t>(e));
        }
    });
    return bins;
}

// The bands that rows [minY, maxY] (pixel-centre coordinates) reach; false
// when none.
bool BandRange(float minY, float maxY, int height, int bands, int& first, int& last)
{
    if (!(minY <= maxY) || maxY < -1 || minY > static_cast<float>(height)) return false;
    first = std::clamp(static_cast<int>(std::floor(minY)) / kBandRows, 0, bands - 1);
    last = std::clamp(static_cast<int>(std::ceil(maxY)) / kBandRows, 0, bands - 1);
    return true;
}

template <class Points, class Indices>
bool RangeOf(const Points& points, Indices begin, Indices end, int width, int height, int bands, int& first, int& last)
{
    float minX = std::numeric_limits<float>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
    for (auto i = begin; i != end; ++i) {
        const ScreenPoint& p = points[*i];
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (!(minX <= maxX) || maxX < -1 || minX > static_cast<float>(width)) return false;
    return BandRange(minY, maxY, height, bands, first, last);
}

bool IsTranslucent(const Primitive& primitive)
{
    if (auto faces = std::get_if<std::shared_ptr<FaceBatch>>(&primitive)) return (*faces)->alpha < 1;
    if (auto edges = std::get_if<std::shared_ptr<EdgeBatch>>(&primitive)) return (*edges)->colour.a < 1;
    if (auto line = std::get_if<LinePrimitive>(&primitive)) return line->colour.a < 1;
    if (auto area = std::get_if<AreaPrimitive>(&primitive)) return area->colour.a < 1;
    return true;  // texts and pictures blend their edges
}

void FillBackground(img::Image& image, const DrawList& list)
{
    for (int y = 0; y < image.height; ++y) {
        const float t = image.height > 1 ? static_cast<float>(y) / static_cast<float>(image.height - 1) : 0.0f;
        const Rgba& a = list.backgroundTop;
        const Rgba& b = list.backgroundBottom;
        const std::uint8_t row[4] = {detail::Band::ToByte(a.r + (b.r - a.r) * t), detail::Band::ToByte(a.g + (b.g - a.g) * t),
                                     detail::Band::ToByte(a.b + (b.b - a.b) * t), 255};
        for (int x = 0; x < image.width; ++x) std::copy(row, row + 4, image.Pixel(x, y));
    }
}

}  // namespace

int ThreadCount(int threads)
{
    if (threads > 0) return threads;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

img::Image Rasterize(const DrawList& list, int width, int height, int threads)
{
    if (!img::IsAcceptableSize(width, height) || width > kMaxSide || height > kMaxSide) return {};
    threads = ThreadCount(threads);
    img::Image image = img::Image::Filled(width, height, 0, 0, 0);
    FillBackground(image, list);
    std::vector<float> depth(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 2.0f);
    const int bands = (height + kBandRows - 1) / kBandRows;

    // Per primitive: bins for batches, a band range for the others.
    struct Prepared {
        const Primitive* primitive;
        bool translucent;
        Bins bins;
        int first = 0, last = -1;
    };
    std::vector<Prepared> prepared;
    prepared.reserve(list.primitives.size());
    for (const Primitive& primitive : list.primitives) {
        Prepared p{&primitive, IsTranslucent(primitive), {}, 0, -1};
        if (auto faces = std::get_if<std::shared_ptr<FaceBatch>>(&primitive)) {
            const FaceBatch& b = **faces;
            p.bins = BinElements(b.FaceCount(), bands, threads, [&](std::size_t f, int& first, int& last) {
                return RangeOf(b.points, b.indices.begin() + b.faceStarts[f], b.indices.begin() + b.faceStarts[f + 1],
                               width, height, bands, first, last);
            });
        } else if (auto edges = std::get_if<std::shared_ptr<EdgeBatch>>(&primitive)) {
            const EdgeBatch& b = **edges;
            p.bins = BinElements(b.SegmentCount(), bands, threads, [&](std::size_t s, int& first, int& last) {
                return RangeOf(b.points, b.segments.begin() + static_cast<std::ptrdiff_t>(2 * s),
                               b.segments.begin() + static_cast<std::ptrdiff_t>(2 * s + 2), width, height, bands, first, last);
            });
        } else if (auto line = std::get_if<LinePrimitive>(&primitive)) {
            BandRange(std::min(line->from.y, line->to.y) - 1, std::max(line->from.y, line->to.y) + 1, height, bands, p.first, p.last);
        } else if (auto area = std::get_if<AreaPrimitive>(&primitive)) {
            float minY = std::numeric_limits<float>::infinity(), maxY = -minY;
            for (const auto& contour : area->contours)
                for (const auto& point : contour) minY = std::min(minY, point[1]), maxY = std::max(maxY, point[1]);
            BandRange(minY, maxY, height, bands, p.first, p.last);
        } else if (auto mask = std::get_if<MaskPrimitive>(&primitive)) {
            BandRange(static_cast<float>(mask->top), static_cast<float>(mask->top + mask->height), height, bands, p.first, p.last);
        } else if (auto picture = std::get_if<ImagePrimitive>(&primitive)) {
            if (picture->image && !picture->image->empty())
                BandRange(static_cast<float>(picture->top), static_cast<float>(picture->top + picture->image->height), height,
                          bands, p.first, p.last);
        }
        prepared.push_back(std::move(p));
    }

    detail::ParallelFor(bands, threads, [&](int bandIndex) {
        detail::Band band{width, height, bandIndex * kBandRows, std::min(height, (bandIndex + 1) * kBandRows),
                          image.rgba.data(), depth.data()};
        for (int pass = 0; pass < 2; ++pass) {
            for (const Prepared& p : prepared) {
                if (p.translucent != (pass == 1)) continue;
                const bool writeDepth = pass == 0;
                const auto b = static_cast<std::size_t>(bandIndex);
                if (auto faces = std::get_if<std::shared_ptr<FaceBatch>>(p.primitive)) {
                    for (const auto& chunk : p.bins.perChunk)
                        for (std::uint32_t f : chunk[b]) detail::DrawFace(band, **faces, f, writeDepth);
                    continue;
                }
                if (auto edges = std::get_if<std::shared_ptr<EdgeBatch>>(p.primitive)) {
                    const EdgeBatch& e = **edges;
                    for (const auto& chunk : p.bins.perChunk)
                        for (std::uint32_t s : chunk[b])
                            detail::DrawLine(band, e.points[e.segments[2 * s]], e.points[e.segments[2 * s + 1]], e.colour,
                                             e.depth, writeDepth);
                    continue;
                }
                if (bandIndex < p.first || bandIndex > p.last) continue;
                if (auto line = std::get_if<LinePrimitive>(p.primitive))
                    detail::DrawLine(band, line->from, line->to, line->colour, line->depth, writeDepth);
                else if (auto area = std::get_if<AreaPrimitive>(p.primitive))
                    detail::DrawArea(band, *area, writeDepth);
                else if (auto mask = std::get_if<MaskPrimitive>(p.primitive))
                    detail::DrawMask(band, *mask);
                else if (auto picture = std::get_if<ImagePrimitive>(p.primitive))
                    detail::DrawImage(band, *picture);
            }
        }
    });
    return image;
}

}  // namespace plat::render
