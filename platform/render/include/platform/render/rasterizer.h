#pragma once
// Draws a DrawList into an RGBA picture with a depth buffer. The frame is cut
// into bands of rows that threads draw independently; every pixel sees the
// primitives in the same order whatever the number of threads, so the
// picture is the same for 1 and for N threads.
#include "platform/imaging/image.h"
#include "platform/render/draw_list.h"

namespace plat::render {

// The number of threads `threads` stands for: 0 means every core.
int ThreadCount(int threads);

// An empty image when the size is not acceptable (img::IsAcceptableSize).
img::Image Rasterize(const DrawList& list, int width, int height, int threads = 0);

}  // namespace plat::render
