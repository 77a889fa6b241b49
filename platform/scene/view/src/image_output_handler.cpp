/*
 * Writes an image geometry to a picture file. The handler finds the geometry by its key, PictureOf
 * turns the pixel format into RGBA, MakeGrey takes the colour out if asked, and img::Save writes
 * the result. An empty picture stands for an image that cannot be converted and ends as HIO_Fail.
 */
#include "image_output_handler.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/imaging/image_file.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"

namespace plat::scene {
namespace {

// The pixels of an image geometry as an RGBA picture; empty for a mapped image.
img::Image PictureOf(const Image& image) {
    // Alpha starts at 255, so formats without an alpha channel come out opaque.
    img::Image picture = img::Image::Filled(image.Width(), image.Height(), 0, 0, 0, 255);
    if (picture.empty()) return picture;
    const std::size_t bytes = static_cast<std::size_t>(image.BytesPerPixel());
    const std::vector<std::uint8_t>& pixels = image.Pixels();
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // Rows follow each other without padding: in an image 4 pixels wide with 3 bytes per
            // pixel, pixel (1, 2) starts at (2 * 4 + 1) * 3 = 27.
            const std::uint8_t* s = pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width()) + static_cast<std::size_t>(x)) * bytes;
            std::uint8_t* d = picture.Pixel(x, y);
            switch (image.Format()) {
            case PixelFormat::Rgb: d[0] = s[0], d[1] = s[1], d[2] = s[2]; break;
            case PixelFormat::Rgba: d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3]; break;
            case PixelFormat::Bgra: d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = s[3]; break;
            case PixelFormat::Grayscale: d[0] = d[1] = d[2] = s[0]; break;
            case PixelFormat::Mapped8: return {};
            }
        }
    }
    return picture;
}

// Replaces red, green and blue by their weighted sum and leaves alpha alone. The weights add up to
// 1, so white stays 255; pure red gives 76.245, rounded to 76.
void MakeGrey(img::Image& picture) {
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const double luminance = 0.299 * picture.rgba[i] + 0.587 * picture.rgba[i + 1] + 0.114 * picture.rgba[i + 2];
        const auto grey = static_cast<std::uint8_t>(std::clamp(std::lround(luminance), 0L, 255L));
        picture.rgba[i] = picture.rgba[i + 1] = picture.rgba[i + 2] = grey;
    }
}

class ImageOutputHandler final : public HOutputHandler {
public:
    ImageOutputHandler(const char* name, const char* types) : name_(name), types_(types) {}

    const char* GetOutputName() const override { return name_; }
    const char* GetOutputTypesString() const override { return types_; }
    int GetOutputStyle() const override { return Image; }

    HFileIOResult FileOutputFromImageKey(const std::filesystem::path& file, Key key, HOutputHandlerOptions* options) override {
        // The key is looked up in the view's database if a view is given, otherwise in the current
        // one.
        Database& database = options && options->view ? options->view->GetDatabase() : CurrentDatabase();
        const Geometry* geometry = database.Tree().FindGeometry(key);
        // Qualified because inside this class plain Image is the style value that GetOutputStyle
        // returns.
        const auto* image = geometry ? std::get_if<scene::Image>(&geometry->Data()) : nullptr;
        if (!image) return HIO_Fail;
        img::Image picture = PictureOf(*image);
        if (picture.empty()) return HIO_Fail;
        if (options && options->forceGrayscale) MakeGrey(picture);
        return img::Save(picture, file) ? HIO_OK : HIO_Fail;
    }

private:
    const char* name_;
    const char* types_;
};

}  // namespace

void RegisterImageOutputHandlers(HIOManager& manager) {
    manager.RegisterOutputHandler(std::make_unique<ImageOutputHandler>("HIOUtilityBMP", "bmp"));
    manager.RegisterOutputHandler(std::make_unique<ImageOutputHandler>("HIOUtilityPNG", "png"));
    manager.RegisterOutputHandler(std::make_unique<ImageOutputHandler>("HIOUtilityJPEG", "jpg;jpeg"));
    manager.RegisterOutputHandler(std::make_unique<ImageOutputHandler>("HIOUtilityTIFF", "tif;tiff"));
}

}  // namespace plat::scene
