#pragma once
// Reading and writing pictures: BMP, PNG, JPEG and TIFF.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/imaging/image.h"

namespace plat::img {

enum class Format { Bmp, Png, Jpeg, Tiff };

// By the file's extension, without regard to case: .bmp .png .jpg .jpeg
// .tif .tiff; nothing for any other.
std::optional<Format> FormatFromExtension(const std::filesystem::path& file);

struct LoadResult {
    std::optional<Image> image;
    std::string error;  // set when there is no image
};

// The format is told by the file's content, not its name. A damaged file
// gives an error (or, where its format allows, the part that could be read).
LoadResult Load(const std::filesystem::path& file);

// The encoder is chosen by the file's extension. BMP is written 24-bit when
// every pixel is opaque and 32-bit otherwise; PNG and TIFF keep alpha; JPEG
// drops it. False, with the reason in `error` when given, for an unknown
// extension, an empty image or a file that cannot be written.
bool Save(const Image& image, const std::filesystem::path& file, std::string* error = nullptr,
          int jpegQuality = 90);

}  // namespace plat::img
