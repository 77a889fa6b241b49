/*
 * Allocates a zeroed bitmap for a video frame and converts RGBA pictures into it.
 */
#include "output/frame_bitmap.h"

#include "platform/video/avi_writer.h"

std::optional<CFrameBitmap> CFrameBitmap::Create(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > plat::video::kMaxSide || height > plat::video::kMaxSide) return std::nullopt;
    CFrameBitmap bitmap;
    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(height);
    bitmap.stride = plat::video::RowStride(width);
    bitmap.bits.assign(static_cast<std::size_t>(bitmap.stride * height), 0);
    return bitmap;
}

// The source holds width * height * 4 bytes, and alpha is dropped. At width 5 and height 2 the
// stride is 16, so picture row 0 starts at byte 16 and row 1 at byte 0.
void CFrameBitmap::FillFromRgba(const std::uint8_t* rgba) {
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* from = rgba + static_cast<std::int64_t>(r) * width * 4;
        std::uint8_t* to = bits.data() + (height - 1 - r) * stride;
        for (int c = 0; c < width; ++c, from += 4, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
}
