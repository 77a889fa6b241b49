#pragma once
// The encoders and decoders behind Load and Save. Each works on bytes in
// memory, so reading and writing files happens in one place.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/imaging/image_file.h"

namespace plat::img::detail {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Decoders never throw for bad data: they give an error instead.
LoadResult DecodeBmp(ByteView bytes);
LoadResult DecodePng(ByteView bytes);
LoadResult DecodeJpeg(ByteView bytes);
LoadResult DecodeTiff(ByteView bytes);

// Encoders take a non-empty image; false with the reason in `error`.
bool EncodeBmp(const Image& image, Bytes& out, std::string& error);
bool EncodePng(const Image& image, Bytes& out, std::string& error);
bool EncodeJpeg(const Image& image, int quality, Bytes& out, std::string& error);
bool EncodeTiff(const Image& image, Bytes& out, std::string& error);

bool IsOpaque(const Image& image);

inline LoadResult Failure(std::string error)
{
    return {std::nullopt, std::move(error)};
}

// A file declaring a picture whose data, packed as tightly as its coding can
// pack them, take more than the file's bytes: refused before any pixel is
// allocated, so a few bytes claiming a large picture cost nothing.
// `leastDataBits` is the fewest bits the coding can hold the pixels in.
inline bool CannotHold(ByteView bytes, double leastDataBits)
{
    return leastDataBits > 8.0 * static_cast<double>(bytes.size());
}

inline LoadResult TooLittleData(const char* format, std::int64_t width, std::int64_t height, ByteView bytes)
{
    return Failure(std::string(format) + " size " + std::to_string(width) + " x " + std::to_string(height) +
                   " needs more data than the " + std::to_string(bytes.size()) + " bytes of the file hold");
}

}  // namespace plat::img::detail
