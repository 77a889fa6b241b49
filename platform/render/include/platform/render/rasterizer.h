#pragma once
// Draws a DrawList into an RGBA picture with a depth buffer. The frame is cut
// into bands of rows that threads draw independently; every pixel sees the
// primitives in the same order whatever the number of threads, so the
// picture is the same for 1 and for N threads.
#include <cstddef>
#include <memory>

#include "platform/imaging/image.h"
#include "platform/render/draw_list.h"

namespace plat::render {

// The number of threads `threads` stands for: 0 means every core.
int ThreadCount(int threads);

// Keeps its picture and depth buffer from frame to frame, so that a view
// redrawn at the same size allocates nothing.
class Rasterizer {
public:
    // The picture stays valid until the next Draw; empty when the size is
    // not acceptable (img::IsAcceptableSize, sides up to 65536).
    const img::Image& Draw(const DrawList& list, int width, int height, int threads = 0);
    img::Image TakeImage() { return std::move(image_); }

private:
    img::Image image_;
    std::unique_ptr<float[]> depth_;
    std::size_t depthSize_ = 0;
};

// One frame with buffers of its own.
img::Image Rasterize(const DrawList& list, int width, int height, int threads = 0);

}  // namespace plat::render
