#pragma once
// A video frame as the AVI writer takes it: a 24-bit bottom-up BGR bitmap
// whose rows are padded to a multiple of four bytes.
#include <cstdint>
#include <optional>
#include <vector>

struct CFrameBitmap {
    int width = 0;
    int height = 0;
    std::int64_t stride = 0;  // bytes per row
    std::vector<std::uint8_t> bits;

    // Null for a side outside what the video writer takes.
    static std::optional<CFrameBitmap> Create(std::int64_t width, std::int64_t height);
    bool IsValid() const { return width > 0 && height > 0 && bits.size() == static_cast<std::size_t>(stride * height); }

    // The top-down RGBA picture of the same size into the bitmap: picture
    // row r goes to bitmap row height - 1 - r as blue, green, red.
    void FillFromRgba(const std::uint8_t* rgba);
};
