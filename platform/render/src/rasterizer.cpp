/*
 * Turns a draw list into pixels by cutting the image into horizontal bands and drawing the bands
 * in parallel. A first stage walks the primitives in list order and notes which bands each may
 * reach: a batch is sorted face by face into lists per band, other primitives get a range of
 * bands. Each band then clears its own rows of the shared colour and depth buffers and draws what
 * was noted for it, opaque primitives before translucent ones. Within a pass the order is that of
 * the list, whatever the number of threads.
 */
#include "platform/render/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "parallel.h"
#include "platform/system/worker_pool.h"
#include "raster_target.h"

namespace plat::render {
namespace {

// Rows per band, the unit of parallel work. An image of 100 rows has (100 + 15) / 16 = 7 bands,
// the last one 4 rows high.
constexpr int kBandRows = 16;
// Sides beyond this are refused: screen coordinates stay well inside the
// range of the fixed-point triangle arithmetic.
constexpr int kMaxSide = 1 << 16;

// Elements of a batch (faces or edges) sorted into the bands they touch.
// Chunks keep the order of the elements: a band visits chunk 0's elements,
// then chunk 1's, each in increasing order.
struct Bins {
    // Stays 0, with `perChunk` empty, for primitives that are not batches, so the loops over
    // chunks find nothing to do.
    int chunks = 0;
    std::vector<std::vector<std::vector<std::uint32_t>>> perChunk;  // [chunk][band] -> elements
};

// `rowRange(e, first, last)` sets the bands element `e` reaches, or returns false to drop it. It
// is called from several threads at once. Each chunk fills lists of its own, so no lock is needed.
template <class RowRange>
Bins BinElements(std::size_t count, int bands, int threads, RowRange rowRange)
{
    Bins bins;
    // 20000 elements make 20000 / 8192 + 1 = 3 chunks. `threads` must be at least 1, or the
    // clamp's upper bound falls below its lower one.
    bins.chunks = static_cast<int>(std::clamp<std::size_t>(count / 8192 + 1, 1, static_cast<std::size_t>(threads) * 4));
    bins.perChunk.assign(static_cast<std::size_t>(bins.chunks),
                         std::vector<std::vector<std::uint32_t>>(static_cast<std::size_t>(bands)));
    detail::ParallelFor(bins.chunks, threads, [&](int chunk) {
        auto& mine = bins.perChunk[static_cast<std::size_t>(chunk)];
        // A chunk ends where the next begins, so no element is lost or taken twice: 10 elements in
        // 3 chunks split at 0, 3, 6 and 10.
        const std::size_t begin = count * static_cast<std::size_t>(chunk) / static_cast<std::size_t>(bins.chunks);
        const std::size_t end = count * static_cast<std::size_t>(chunk + 1) / static_cast<std::size_t>(bins.chunks);
        for (std::size_t e = begin; e < end; ++e) {
            int first = 0, last = -1;
            if (!rowRange(e, first, last)) continue;
            // An element across several bands is listed in each of them; every band draws its own
            // part.
            for (int b = first; b <= last; ++b) mine[static_cast<std::size_t>(b)].push_back(static_cast<std::uint32_t>(e));
        }
    });
    return bins;
}

// The bands that rows [minY, maxY] (pixel-centre coordinates) reach; false
// when none.
bool BandRange(float minY, float maxY, int height, int bands, int& first, int& last)
{
    // Written as a negation so that NaN is refused too, as is the inverted infinite range that
    // callers start from when there are no points.
    if (!(minY <= maxY) || maxY < -1 || minY > static_cast<float>(height)) return false;
    // Clamped while still floating point: a far coordinate fits no int.
    const float top = std::max(minY, 0.0f), bottom = std::min(maxY, static_cast<float>(height));
    // Rows 14.5 to 33.2 give 14 / 16 = 0 and 34 / 16 = 2, so bands 0 to 2. The clamp matters at
    // the lower border: with 32 rows, a `minY` of 32 would give band 2 where the last is 1.
    first = std::clamp(static_cast<int>(std::floor(top)) / kBandRows, 0, bands - 1);
    last = std::clamp(static_cast<int>(std::ceil(bottom)) / kBandRows, 0, bands - 1);
    return true;
}

// The bands a face of the batch reaches; false when it is off the frame.
bool FaceRange(const FaceBatch& batch, std::size_t face, int width, int height, int bands, int& first, int& last)
{
    // `list[0]` holds the number of corners and the point numbers follow it.
    const std::int32_t* list = batch.List() + batch.faceOffsets[face];
    float minX = std::numeric_limits<float>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
    for (std::int32_t i = 1; i <= list[0]; ++i) {
        const ScreenPoint& p = batch.points[static_cast<std::size_t>(list[i])];
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (!(minX <= maxX) || maxX < -1 || minX > static_cast<float>(width)) return false;
    return BandRange(minY, maxY, height, bands, first, last);
}

// Decides the pass in which `Rasterizer::Draw` draws the primitive, and with it whether depth is
// written.
bool IsTranslucent(const Primitive& primitive)
{
    if (auto faces = std::get_if<std::shared_ptr<FaceBatch>>(&primitive)) return (*faces)->alpha < 1;
    if (auto edges = std::get_if<std::shared_ptr<EdgeBatch>>(&primitive)) return (*edges)->colour.a < 1;
    if (auto line = std::get_if<LinePrimitive>(&primitive)) return line->colour.a < 1;
    if (auto area = std::get_if<AreaPrimitive>(&primitive)) return area->colour.a < 1;
    return true;  // texts and pictures blend their edges
}

// The window colour and the farthest depth in the band's rows.
void ClearBand(const detail::Band& band, const DrawList& list)
{
    for (int y = band.top; y < band.bottom; ++y) {
        // Measured over the whole image, not the band, so that the gradient runs on across band
        // borders. Row 50 of 101 gets 0.5; an image of one row takes the top colour.
        const float t = band.height > 1 ? static_cast<float>(y) / static_cast<float>(band.height - 1) : 0.0f;
        const Rgba& a = list.backgroundTop;
        const Rgba& b = list.backgroundBottom;
        const std::uint8_t row[4] = {detail::Band::ToByte(a.r + (b.r - a.r) * t), detail::Band::ToByte(a.g + (b.g - a.g) * t),
                                     detail::Band::ToByte(a.b + (b.b - a.b) * t), 255};
        const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(band.width);
        const std::size_t bytes = static_cast<std::size_t>(band.width) * 4;
        std::uint8_t* line = band.colour + start * 4;
        // For 5 pixels, 20 bytes, the copies below extend the filled part from 4 bytes to 8, 16
        // and 20. A copy is no longer than what is already filled, so source and target do not
        // overlap.
        std::copy(row, row + 4, line);
        // The first pixel copied onto twice as many each time.
        for (std::size_t done = 4; done < bytes; done *= 2) std::copy_n(line, std::min(done, bytes - done), line + done);
        // 2 lies beyond the range of 0 to 1 over which `BuildDrawList` spreads the depths.
        std::fill_n(band.depth + start, band.width, 2.0f);
    }
}

}  // namespace

// Zero or a negative number asks for as many threads as there are usable cores.
int ThreadCount(int threads)
{
    if (threads > 0) return threads;
    // A process held to a few cores (taskset, a container) gets no more.
    return static_cast<int>(sys::UsableCores());
}

img::Image Rasterize(const DrawList& list, int width, int height, int threads)
{
    Rasterizer rasterizer;
    rasterizer.Draw(list, width, height, threads);
    return rasterizer.TakeImage();
}

// The result refers to `image_`, which the next call overwrites. A refused size leaves it empty.
const img::Image& Rasterizer::Draw(const DrawList& list, int width, int height, int threads)
{
    if (!img::IsAcceptableSize(width, height) || width > kMaxSide || height > kMaxSide) {
        image_ = {};
        return image_;
    }
    threads = ThreadCount(threads);
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    image_.width = width;
    image_.height = height;
    image_.rgba.resize(pixels * 4);
    // Only the number of pixels counts: a buffer made for 200 by 100 serves 100 by 200 as well.
    if (depthSize_ != pixels) {
        // Not cleared here: each band clears its own rows, in parallel.
        depth_.reset(new float[pixels]);
        depthSize_ = pixels;
    }
    const int bands = (height + kBandRows - 1) / kBandRows;

    // Per primitive: bins for batches, a band range for the others.
    struct Prepared {
        // Points into the caller's list, which must stay unchanged until the bands are done.
        const Primitive* primitive;
        bool translucent;
        Bins bins;
        // An empty range, kept by primitives off the frame, so that no band draws them.
        int first = 0, last = -1;
    };
    std::vector<Prepared> prepared;
    prepared.reserve(list.primitives.size());
    for (const Primitive& primitive : list.primitives) {
        Prepared p{&primitive, IsTranslucent(primitive), {}, 0, -1};
        const FaceBatch* batch = nullptr;
        if (auto faces = std::get_if<std::shared_ptr<FaceBatch>>(&primitive)) batch = faces->get();
        // Edges are drawn face by face, so an edge batch is sorted by the faces it refers to.
        if (auto edges = std::get_if<std::shared_ptr<EdgeBatch>>(&primitive)) batch = (*edges)->faces.get();
        if (batch) {
            p.bins = BinElements(batch->FaceCount(), bands, threads, [&](std::size_t f, int& first, int& last) {
                return FaceRange(*batch, f, width, height, bands, first, last);
            });
        } else if (auto line = std::get_if<LinePrimitive>(&primitive)) {
            // A row is added at either end: a level line at 15.5 covers 14.5 to 16.5 and is
            // offered to bands 0 and 1.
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
                          image_.rgba.data(), depth_.get()};
        ClearBand(band, list);
        // Opaque primitives come first and write depth. Translucent ones follow in list order
        // without writing it, so they can be hidden by opaque ones but leave no depth to hide each
        // other.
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
                    for (const auto& chunk : p.bins.perChunk)
                        for (std::uint32_t f : chunk[b]) detail::DrawFaceEdges(band, **edges, f, writeDepth);
                    continue;
                }
                // Batches were handled above through their bins; the others are picked by their
                // band range.
                if (bandIndex < p.first || bandIndex > p.last) continue;
                // Masks and pictures count as translucent, so they are met only in the pass
                // without depth writing and take no flag for it.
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
    return image_;
}

}  // namespace plat::render
