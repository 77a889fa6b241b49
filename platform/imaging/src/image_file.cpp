/*
 * Moves pictures between disk and memory, with the codecs working only on byte buffers. Loading
 * reads the whole file and picks the decoder from its first bytes, so a wrong extension does no
 * harm. Saving has no bytes to inspect and picks the encoder from the extension instead. Failures
 * come back as text with the quoted file name in front; the codecs supply just the reason.
 */
#include "platform/imaging/image_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "codecs.h"
#include "platform/system/encoding.h"

namespace plat::img {
namespace {

using detail::ByteView;
using detail::Bytes;

bool StartsWith(ByteView bytes, std::string_view signature)
{
    // The length test comes first, so a file shorter than the signature is never read past its
    // end. The cast matters where char is signed: '\x89' would be -119 there and never equal the
    // byte 137.
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

std::optional<Format> FormatFromSignature(ByteView bytes)
{
    using namespace std::string_view_literals;
    if (StartsWith(bytes, "BM"sv)) return Format::Bmp;
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n"sv)) return Format::Png;
    if (StartsWith(bytes, "\xFF\xD8\xFF"sv)) return Format::Jpeg;
    // The sv suffix keeps the zero byte: these signatures are four bytes long, where a plain C
    // string would end at the zero.
    if (StartsWith(bytes, "II*\0"sv) || StartsWith(bytes, "MM\0*"sv) ||  // classic TIFF
        StartsWith(bytes, "II+\0"sv) || StartsWith(bytes, "MM\0+"sv)) {   // BigTIFF
        return Format::Tiff;
    }
    return std::nullopt;
}

LoadResult Decode(Format format, ByteView bytes)
{
    switch (format) {
    case Format::Bmp: return detail::DecodeBmp(bytes);
    case Format::Png: return detail::DecodePng(bytes);
    case Format::Jpeg: return detail::DecodeJpeg(bytes);
    case Format::Tiff: return detail::DecodeTiff(bytes);
    }
    return detail::Failure("unknown format");
}

bool Encode(Format format, const Image& image, int jpegQuality, Bytes& out, std::string& error)
{
    switch (format) {
    case Format::Bmp: return detail::EncodeBmp(image, out, error);
    case Format::Png: return detail::EncodePng(image, out, error);
    case Format::Jpeg: return detail::EncodeJpeg(image, jpegQuality, out, error);
    case Format::Tiff: return detail::EncodeTiff(image, out, error);
    }
    error = "unknown format";
    return false;
}

std::string Quoted(const std::filesystem::path& file)
{
    return "'" + file.string() + "'";
}

}  // namespace

namespace detail {

bool IsOpaque(const Image& image)
{
    // Alpha is every fourth byte, starting at index 3. An image without pixels counts as opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

}  // namespace detail

std::optional<Format> FormatFromExtension(const std::filesystem::path& file)
{
    static constexpr std::array<std::pair<std::string_view, Format>, 6> kExtensions = {{
        {".bmp", Format::Bmp},
        {".png", Format::Png},
        {".jpg", Format::Jpeg},
        {".jpeg", Format::Jpeg},
        {".tif", Format::Tiff},
        {".tiff", Format::Tiff},
    }};
    // Lower case first, so ".JPG" finds ".jpg"; the table holds lower-case names only.
    const std::string extension = plat::sys::ToLowerAscii(file.extension().string());
    for (const auto& [name, format] : kExtensions) {
        if (extension == name) return format;
    }
    return std::nullopt;
}

LoadResult Load(const std::filesystem::path& file)
{
    std::error_code code;
    // Tested before opening, because some platforms open a folder as a stream and fail only on
    // reading. The error_code overloads return false on trouble instead of throwing.
    if (std::filesystem::is_directory(file, code)) return detail::Failure(Quoted(file) + " is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) return detail::Failure(Quoted(file) + (std::filesystem::exists(file, code) ? " cannot be read" : " does not exist"));
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return detail::Failure(Quoted(file) + " cannot be read");

    const std::optional<Format> format = FormatFromSignature(bytes);
    if (!format) return detail::Failure(Quoted(file) + " is not a BMP, PNG, JPEG or TIFF picture");
    LoadResult result = Decode(*format, bytes);
    if (!result.image) result.error = Quoted(file) + ": " + result.error;
    return result;
}

bool Save(const Image& image, const std::filesystem::path& file, std::string* error, int jpegQuality)
{
    // The caller may pass a null error pointer and then learns only that saving failed.
    const auto fail = [&](const std::string& reason) {
        if (error) *error = Quoted(file) + ": " + reason;
        return false;
    };
    const std::optional<Format> format = FormatFromExtension(file);
    if (!format) return fail("unknown picture extension \"" + file.extension().string() + "\"");
    if (image.empty()) return fail("no picture to write");

    Bytes bytes;
    std::string reason;
    // Encoding finishes in memory before the file is opened, since opening truncates it: a picture
    // that cannot be encoded leaves an existing file untouched.
    if (!Encode(*format, image, jpegQuality, bytes, reason)) return fail(reason);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot be opened for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so a full disk may show only here; the stream is
    // therefore tested after it.
    out.close();
    if (!out) return fail("could not be written completely");
    return true;
}

}  // namespace plat::img
