#pragma once
// An 8-bit RGBA picture in memory: rows top to bottom, no padding, colours
// not premultiplied by alpha.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::img {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    // Also true for an image whose buffer does not match its size.
    bool empty() const;

    // An image of that size in one colour; empty when a side is not positive
    // or the size exceeds kMaxPixels.
    static Image Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a = 255);

    // The four bytes of pixel (x, y); the caller keeps x and y inside the image.
    std::uint8_t* Pixel(int x, int y) { return rgba.data() + Offset(x, y); }
    const std::uint8_t* Pixel(int x, int y) const { return rgba.data() + Offset(x, y); }

private:
    std::size_t Offset(int x, int y) const
    {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
};

// The largest picture the library makes or reads (1 GiB of RGBA): a file
// that claims more is refused rather than allowed to exhaust memory.
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

// True when width and height are positive and their product is at most
// kMaxPixels.
bool IsAcceptableSize(std::int64_t width, std::int64_t height);

// The widest and tallest picture read from a file (the 3D view's own limit).
// A reader checks the size a file declares before it allocates anything, so
// a few bytes claiming a huge picture cost nothing.
inline constexpr std::int64_t kMaxReadSide = 8192;

// IsAcceptableSize, with neither side over kMaxReadSide.
bool IsAcceptableReadSize(std::int64_t width, std::int64_t height);

}  // namespace plat::img
