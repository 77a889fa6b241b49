#pragma once
// An image: a raster placed at a point, with a pixel format, an optional
// name (a named image serves as texture, e.g. "faces=colormap") and options.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/option_setting.h"
#include "platform/scene/status.h"
#include "platform/scene/types.h"

namespace plat::scene {

enum class PixelFormat { Rgb, Rgba, Bgra, Mapped8, Grayscale };

class Image {
public:
    // `format` is the pixel format word ("rgb", "rgba", "bgra", "mapped 8",
    // "grayscale") with options ("RGB, name = colormap"). `data` may be null
    // (the pixels start black and transparent). nullopt when the format or
    // the size is refused, with the reason in `status`.
    static std::optional<Image> Create(Point position, std::string_view format, int width, int height,
                                       const void* data, Status& status);

    Point Position() const { return position_; }
    PixelFormat Format() const { return format_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BytesPerPixel() const;
    // Empty when the image has no name.
    const std::string& Name() const { return name_; }
    // The canonical format text, "rgb,name=colormap"; it is accepted again by Create.
    std::string FormatText() const;

    // Rows from the top, each Width() * BytesPerPixel() bytes.
    std::vector<std::uint8_t>& Pixels() { return pixels_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // Further options ("texture options = (interpolation filter = off)").
    Status SetOptions(std::string_view text) { return options_.Set(text); }
    const OptionSetting& Options() const { return options_; }

private:
    Image() = default;
    Point position_;
    PixelFormat format_ = PixelFormat::Rgb;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    OptionSetting options_{OptionSetting::Style::Switches};
    std::vector<std::uint8_t> pixels_;
};

}  // namespace plat::scene
