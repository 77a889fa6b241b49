// PNG through libpng's simplified interface: it keeps its setjmp/longjmp
// error handling inside libpng, reports failures in png_image::message and
// prints nothing, so no C++ frame is ever jumped over.
#include <png.h>

#include <cstring>

#include "codecs.h"

namespace plat::img::detail {
namespace {

// Frees libpng's state however the decode or encode ends.
class PngImage {
public:
    PngImage()
    {
        std::memset(&image_, 0, sizeof image_);
        image_.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image* operator->() { return &image_; }
    png_image* get() { return &image_; }
    std::string Message(const char* fallback) const { return image_.message[0] ? image_.message : fallback; }

private:
    png_image image_;
};

// The pixel bits of the header's bit depth and colour type, deflated at
// deflate's best: 258 bytes in a match of two one-bit codes.
double LeastPngDataBits(ByteView bytes, png_uint_32 width, png_uint_32 height)
{
    // The header chunk comes first: signature (8), length and type (8),
    // width and height (8), then bit depth and colour type.
    const unsigned depth = bytes[24];
    const unsigned channels = bytes[25] == 2 ? 3 : bytes[25] == 4 ? 2 : bytes[25] == 6 ? 4 : 1;
    const double pixelBytes = static_cast<double>(width) * height * depth * channels / 8.0;
    return pixelBytes / 258.0 * 2.0;
}

}  // namespace

LoadResult DecodePng(ByteView bytes)
{
    PngImage png;
    if (!png_image_begin_read_from_memory(png.get(), bytes.data(), bytes.size())) {
        return Failure("PNG: " + png.Message("cannot read the header"));
    }
    if (!IsAcceptableReadSize(png->width, png->height)) {
        return Failure("PNG size " + std::to_string(png->width) + " x " + std::to_string(png->height) +
                       " is not acceptable");
    }
    if (CannotHold(bytes, LeastPngDataBits(bytes, png->width, png->height)))
        return TooLittleData("PNG", png->width, png->height, bytes);
    png->format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png->width);
    image.height = static_cast<int>(png->height);
    image.rgba.resize(PNG_IMAGE_SIZE(*png.get()));
    if (!png_image_finish_read(png.get(), nullptr, image.rgba.data(), 0, nullptr)) {
        return Failure("PNG: " + png.Message("cannot read the pixels"));
    }
    return {std::move(image), {}};
}

bool EncodePng(const Image& image, Bytes& out, std::string& error)
{
    PngImage png;
    png->width = static_cast<png_uint_32>(image.width);
    png->height = static_cast<png_uint_32>(image.height);

    // An opaque picture is stored without the alpha channel, a quarter smaller.
    const bool opaque = IsOpaque(image);
    Bytes rgb;
    if (opaque) {
        rgb.resize(image.rgba.size() / 4 * 3);
        for (std::size_t from = 0, to = 0; from < image.rgba.size(); from += 4, to += 3) {
            std::memcpy(&rgb[to], &image.rgba[from], 3);
        }
    }
    png->format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    const void* pixels = opaque ? rgb.data() : image.rgba.data();

    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(*png.get());
    out.resize(size);
    if (!png_image_write_to_memory(png.get(), out.data(), &size, 0, pixels, 0, nullptr)) {
        error = "PNG: " + png.Message("cannot encode the image");
        return false;
    }
    out.resize(size);
    return true;
}

}  // namespace plat::img::detail
