/*
 * Checks picture sizes and fills pictures with one colour at four bytes a pixel; a refused size
 * gives back an empty image instead of an error.
 */
#include "platform/imaging/image.h"

namespace plat::img {

bool IsAcceptableSize(std::int64_t width, std::int64_t height)
{
    // Each side is bounded before the two are multiplied, so huge sides never reach the product.
    return width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels && width * height <= kMaxPixels;
}

bool IsAcceptableReadSize(std::int64_t width, std::int64_t height)
{
    return IsAcceptableSize(width, height) && width <= kMaxReadSide && height <= kMaxReadSide;
}

bool Image::empty() const
{
    // A buffer that does not match the sides also counts as empty: 2 x 3 needs exactly 24 bytes.
    return width <= 0 || height <= 0 ||
           rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

Image Image::Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    Image image;
    if (!IsAcceptableSize(width, height)) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = a;
    }
    return image;
}

}  // namespace plat::img
