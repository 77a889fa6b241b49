/*
 * Turns a format text and raw pixel bytes into an Image with its own copy of the pixels, and
 * writes the format back as text. Create sorts the items of the text into a name, one pixel format
 * and remaining options, and checks the size before it allocates. Until everything has passed, the
 * result is nullopt with the reason in `status`.
 */
#include "platform/scene/image.h"

#include <cstring>
#include <utility>

#include "platform/scene/option_text.h"
#include "text.h"

namespace plat::scene {
namespace {

// Several spellings may lead to one format; FormatName writes a single one of them back.
constexpr std::pair<const char*, PixelFormat> kFormats[] = {
    {"rgb", PixelFormat::Rgb},         {"rgba", PixelFormat::Rgba},          {"bgra", PixelFormat::Bgra},
    {"mapped 8", PixelFormat::Mapped8}, {"mapped8", PixelFormat::Mapped8},  {"grayscale", PixelFormat::Grayscale},
    {"greyscale", PixelFormat::Grayscale},
};

constexpr const char* FormatName(PixelFormat format) {
    switch (format) {
    case PixelFormat::Rgb: return "rgb";
    case PixelFormat::Rgba: return "rgba";
    case PixelFormat::Bgra: return "bgra";
    case PixelFormat::Mapped8: return "mapped 8";
    case PixelFormat::Grayscale: return "grayscale";
    }
    return "rgb";
}

// The largest raster accepted, so that a wrong size cannot exhaust memory.
constexpr long long kMaxPixelBytes = 1LL << 30;

std::string Unquoted(std::string_view value) {
    value = text::Trim(value);
    // Only a matching pair is removed: 'wood' in quotes becomes wood, while a lone leading quote
    // stays. The size test keeps a single quote character from counting as both ends.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"' || value.front() == '`') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

}  // namespace

int Image::BytesPerPixel() const {
    switch (format_) {
    case PixelFormat::Rgb: return 3;
    case PixelFormat::Rgba:
    case PixelFormat::Bgra: return 4;
    case PixelFormat::Mapped8:
    case PixelFormat::Grayscale: return 1;
    }
    return 3;
}

std::optional<Image> Image::Create(Point position, std::string_view format, int width, int height,
                                   const void* data, Status& status) {
    std::vector<OptionItem> items;
    status = SplitOptions(format, items);
    if (!status) return std::nullopt;
    Image image;
    image.position_ = position;
    bool formatSeen = false;
    std::vector<OptionItem> options;
    for (const OptionItem& item : items) {
        const std::string name = text::CanonicalName(item.name);
        if (name == "name" && item.value) {
            image.name_ = Unquoted(*item.value);
            continue;
        }
        bool isFormat = false;
        for (const auto& [word, pixelFormat] : kFormats) {
            // A format word counts only without a value, and only one may occur, so "rgb,rgba" is
            // refused. Items that match nothing here go on to the options.
            if (!item.value && name == word) {
                if (formatSeen) {
                    status = Status::Error("two pixel formats in \"" + std::string(format) + "\"");
                    return std::nullopt;
                }
                image.format_ = pixelFormat;
                formatSeen = isFormat = true;
            }
        }
        if (!isFormat) options.push_back(item);
    }
    if (!formatSeen) {
        status = Status::Error("no pixel format in \"" + std::string(format) + "\"");
        return std::nullopt;
    }
    if (status = image.options_.SetItems(options); !status) return std::nullopt;
    // Widened before multiplying: 40000 x 40000 in rgba is 6,400,000,000 bytes, more than a 32-bit
    // int holds, and is refused by the limit.
    const long long bytes = static_cast<long long>(width) * height * image.BytesPerPixel();
    if (width <= 0 || height <= 0 || bytes > kMaxPixelBytes) {
        status = Status::Error("image size " + std::to_string(width) + " x " + std::to_string(height) + " refused");
        return std::nullopt;
    }
    image.width_ = width;
    image.height_ = height;
    image.pixels_.assign(static_cast<std::size_t>(bytes), 0);
    // `data` must hold at least width * height * BytesPerPixel() bytes, with no padding between
    // rows. Null leaves the raster zeroed.
    if (data) std::memcpy(image.pixels_.data(), data, static_cast<std::size_t>(bytes));
    status = Status::Ok();
    return image;
}

std::string Image::FormatText() const {
    std::string textValue = FormatName(format_);
    if (!name_.empty()) {
        // A name with separators, quotes or blanks would be split when read again, so oak wood is
        // written as name='oak wood'; Create strips the quotes.
        const bool plain = name_.find_first_of(",=()'\"` \t") == std::string::npos;
        textValue += ",name=" + (plain ? name_ : "'" + name_ + "'");
    }
    if (!options_.IsEmpty()) textValue += "," + options_.Text();
    return textValue;
}

}  // namespace plat::scene
