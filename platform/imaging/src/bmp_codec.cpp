// Windows bitmaps: read uncompressed 1-, 4- and 8-bit palette, 24-bit and
// 32-bit (plain or with bit-field masks), bottom-up or top-down; written
// bottom-up, 24-bit for an opaque image and 32-bit with alpha otherwise.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "codecs.h"

namespace plat::img::detail {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;
constexpr std::int32_t kPixelsPerMetreAt96Dpi = 3780;

// Builds the value from single bytes, lowest first, so neither the host's byte order nor the
// alignment of `at` matters. There is no bounds check: callers must know that at + 3 lies inside
// `bytes`.
std::uint32_t ReadU32(ByteView bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

std::uint16_t ReadU16(ByteView bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Does not grow `out`, which must already reach past at + 3.
void WriteU32(Bytes& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void WriteU16(Bytes& out, std::size_t at, std::uint16_t value)
{
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// One channel described by a bit mask, scaled to 0..255.
class MaskedChannel {
public:
    // The shift counts the zero bits below the mask, so a channel's value moves down to bit 0 and
    // max_ is the largest it can take: mask 0x0000FF00 gives shift 8 and max_ 255.
    explicit MaskedChannel(std::uint32_t mask)
        : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), max_(mask ? mask >> shift_ : 0)
    {
    }
    bool present() const { return mask_ != 0; }
    std::uint8_t From(std::uint32_t pixel) const
    {
        // An empty mask has max_ 0, which must not reach the division.
        if (!max_) return 0;
        // Rounds to nearest: a 5-bit channel (max_ 31) holding 16 gives (4080 + 15) / 31 = 132.
        // The product is taken in 64 bits because a wide mask times 255 overflows 32.
        return static_cast<std::uint8_t>((std::uint64_t{(pixel & mask_) >> shift_} * 255 + max_ / 2) / max_);
    }

private:
    std::uint32_t mask_;
    int shift_;
    std::uint32_t max_;
};

// Filled and checked by DecodeBmp before any reader runs. The readers index pixel rows without
// further checks, relying on stride * height bytes from pixelOffset lying inside the file.
struct Layout {
    std::int64_t width = 0, height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    // Bytes from one file row to the next, padding included.
    std::size_t stride = 0;
    std::size_t pixelOffset = 0;
};

// Finds where a row of the file lands in the image. Bottom-up with height 3, file row 0 goes to y
// = 2; top-down keeps the order. Image rows are packed at 4 bytes a pixel, without padding.
std::uint8_t* Row(Image& image, const Layout& layout, std::int64_t fileRow)
{
    const std::int64_t y = layout.topDown ? fileRow : layout.height - 1 - fileRow;
    return image.rgba.data() + static_cast<std::size_t>(y * layout.width * 4);
}

LoadResult ReadPalette(ByteView bytes, const Layout& layout, std::size_t infoSize, Image& image)
{
    // The colour table starts right after the info header, whatever that header's size.
    const std::size_t paletteOffset = kFileHeaderSize + infoSize;
    const std::uint32_t used = ReadU32(bytes, kFileHeaderSize + 32);
    const std::size_t maxEntries = std::size_t{1} << layout.bitsPerPixel;
    // A count of zero means a full table, 16 entries at 4 bits. A larger count is cut to what the
    // index can address, which also keeps the loop inside the 256-entry array.
    const std::size_t entries = used == 0 ? maxEntries : std::min<std::size_t>(used, maxEntries);
    if (paletteOffset + entries * 4 > bytes.size()) return Failure("BMP palette is truncated");

    std::array<std::array<std::uint8_t, 4>, 256> palette;
    palette.fill({0, 0, 0, 255});  // indices past the table read black
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t at = paletteOffset + i * 4;
        // Entries are stored blue, green, red; their fourth byte is ignored and every entry is
        // opaque.
        palette[i] = {bytes[at + 2], bytes[at + 1], bytes[at], 255};
    }

    const int bits = layout.bitsPerPixel;
    const unsigned indexMask = (1u << bits) - 1;
    for (std::int64_t row = 0; row < layout.height; ++row) {
        const std::uint8_t* source = bytes.data() + layout.pixelOffset + static_cast<std::size_t>(row) * layout.stride;
        std::uint8_t* target = Row(image, layout, row);
        for (std::int64_t x = 0; x < layout.width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 3 starts at
            // bit 12: byte 1, shifted by 8 - 4 - 4 = 0, so the low half.
            const unsigned index = (source[bit / 8] >> (8 - bits - bit % 8)) & indexMask;
            std::memcpy(target + x * 4, palette[index].data(), 4);
        }
    }
    return {std::move(image), {}};
}

LoadResult ReadTrueColour(ByteView bytes, const Layout& layout, Image& image)
{
    const std::size_t bytesPerPixel = static_cast<std::size_t>(layout.bitsPerPixel) / 8;
    for (std::int64_t row = 0; row < layout.height; ++row) {
        const std::uint8_t* source = bytes.data() + layout.pixelOffset + static_cast<std::size_t>(row) * layout.stride;
        std::uint8_t* target = Row(image, layout, row);
        for (std::int64_t x = 0; x < layout.width; ++x, source += bytesPerPixel, target += 4) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = bytesPerPixel == 4 ? source[3] : 255;
        }
    }
    // The fourth byte of a plain 32-bit bitmap is often left zero by writers
    // that mean no alpha at all; all zero is read as opaque.
    if (bytesPerPixel == 4) {
        bool anyAlpha = false;
        // Looks at alpha bytes only and stops at the first that is not zero.
        for (std::size_t i = 3; i < image.rgba.size() && !anyAlpha; i += 4) anyAlpha = image.rgba[i] != 0;
        if (!anyAlpha) {
            for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
        }
    }
    return {std::move(image), {}};
}

LoadResult ReadBitfields(ByteView bytes, const Layout& layout, std::size_t infoSize, Image& image)
{
    // Masks follow a 40-byte header, or lie inside a larger one.
    const std::size_t masksAt = kFileHeaderSize + kInfoHeaderSize;
    // The fourth mask is read only where the header is long enough to contain it or the
    // compression value announces it; otherwise alpha counts as absent and pixels come out opaque.
    const bool alphaMaskGiven = infoSize >= 56 || layout.compression == kBiAlphaBitfields;
    // Checked here because masks after a 40-byte header lie beyond the range DecodeBmp has tested.
    if (masksAt + (alphaMaskGiven ? 16 : 12) > bytes.size()) return Failure("BMP colour masks are truncated");
    const MaskedChannel red(ReadU32(bytes, masksAt)), green(ReadU32(bytes, masksAt + 4)),
        blue(ReadU32(bytes, masksAt + 8)), alpha(alphaMaskGiven ? ReadU32(bytes, masksAt + 12) : 0);
    for (std::int64_t row = 0; row < layout.height; ++row) {
        const std::size_t start = layout.pixelOffset + static_cast<std::size_t>(row) * layout.stride;
        std::uint8_t* target = Row(image, layout, row);
        for (std::int64_t x = 0; x < layout.width; ++x, target += 4) {
            const std::uint32_t pixel = ReadU32(bytes, start + static_cast<std::size_t>(x) * 4);
            target[0] = red.From(pixel);
            target[1] = green.From(pixel);
            target[2] = blue.From(pixel);
            target[3] = alpha.present() ? alpha.From(pixel) : 255;
        }
    }
    return {std::move(image), {}};
}

}  // namespace

// Checks go from the outside in: signature, header length, picture size, coding, then pixel data.
// Each read or calculation relies on the checks before it, so their order matters.
LoadResult DecodeBmp(ByteView bytes)
{
    // 18 bytes is the least that lets the info header's own size field, at offset 14, be read.
    if (bytes.size() < kFileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M') return Failure("not a BMP file");
    const std::size_t infoSize = ReadU32(bytes, kFileHeaderSize);
    if (infoSize < kInfoHeaderSize) return Failure("unsupported BMP header (" + std::to_string(infoSize) + " bytes)");
    if (kFileHeaderSize + infoSize > bytes.size()) return Failure("BMP header is truncated");

    Layout layout;
    // Both sides are signed 32-bit fields. Casting before widening keeps the sign, so 0xFFFFFFFF
    // becomes -1 and not 4294967295.
    layout.width = static_cast<std::int32_t>(ReadU32(bytes, kFileHeaderSize + 4));
    const std::int64_t rawHeight = static_cast<std::int32_t>(ReadU32(bytes, kFileHeaderSize + 8));
    layout.topDown = rawHeight < 0;
    // Negated in 64 bits, where even the lowest 32-bit height has a positive counterpart.
    layout.height = rawHeight < 0 ? -rawHeight : rawHeight;
    layout.bitsPerPixel = ReadU16(bytes, kFileHeaderSize + 14);
    layout.compression = ReadU32(bytes, kFileHeaderSize + 16);
    layout.pixelOffset = ReadU32(bytes, 10);
    if (!IsAcceptableReadSize(layout.width, layout.height)) {
        return Failure("BMP size " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                       " is not acceptable");
    }

    const int bits = layout.bitsPerPixel;
    const bool palette = (bits == 1 || bits == 4 || bits == 8) && layout.compression == kBiRgb;
    const bool trueColour = (bits == 24 || bits == 32) && layout.compression == kBiRgb;
    const bool bitfields =
        bits == 32 && (layout.compression == kBiBitfields || layout.compression == kBiAlphaBitfields);
    if (!palette && !trueColour && !bitfields) {
        return Failure("unsupported BMP: " + std::to_string(bits) + " bits per pixel, compression " +
                       std::to_string(layout.compression));
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits give (120 + 31) / 32 * 4 = 16
    // bytes, 15 of them pixels.
    layout.stride = static_cast<std::size_t>((layout.width * bits + 31) / 32 * 4);
    const std::uint64_t pixelBytes = std::uint64_t{layout.stride} * static_cast<std::uint64_t>(layout.height);
    // The first test makes the subtraction in the second unable to wrap. The last row must be
    // present with its padding too.
    if (layout.pixelOffset > bytes.size() || pixelBytes > bytes.size() - layout.pixelOffset) {
        return Failure("BMP pixel data is truncated");
    }

    Image image;
    image.width = static_cast<int>(layout.width);
    image.height = static_cast<int>(layout.height);
    // Allocated only once the file is known to hold the pixel data its header declares.
    image.rgba.resize(static_cast<std::size_t>(layout.width * layout.height * 4));
    if (palette) return ReadPalette(bytes, layout, infoSize, image);
    if (bitfields) return ReadBitfields(bytes, layout, infoSize, image);
    return ReadTrueColour(bytes, layout, image);
}

// Sizes the whole file first, then fills in the headers and rows at fixed offsets. On failure
// `out` is left untouched.
bool EncodeBmp(const Image& image, Bytes& out, std::string& error)
{
    const bool withAlpha = !IsOpaque(image);
    const std::size_t bytesPerPixel = withAlpha ? 4 : 3;
    const std::size_t width = static_cast<std::size_t>(image.width);
    const std::size_t height = static_cast<std::size_t>(image.height);
    // Padded to 4 bytes as in the decoder: 5 opaque pixels take 15 bytes and a stride of 16.
    const std::size_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    const std::size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;
    const std::uint64_t fileSize = pixelOffset + std::uint64_t{stride} * height;
    // The header's file size field has 32 bits; the sum is made in 64 so that an excess shows.
    if (fileSize > UINT32_MAX) {
        error = "image too large for BMP";
        return false;
    }

    // Zero filling also supplies the row padding and the header fields not written below, such as
    // the palette count.
    out.assign(static_cast<std::size_t>(fileSize), 0);
    out[0] = 'B';
    out[1] = 'M';
    WriteU32(out, 2, static_cast<std::uint32_t>(fileSize));
    WriteU32(out, 10, static_cast<std::uint32_t>(pixelOffset));
    WriteU32(out, kFileHeaderSize, kInfoHeaderSize);
    WriteU32(out, kFileHeaderSize + 4, static_cast<std::uint32_t>(image.width));
    WriteU32(out, kFileHeaderSize + 8, static_cast<std::uint32_t>(image.height));  // positive: bottom-up
    // The number of colour planes, which the format fixes at 1.
    WriteU16(out, kFileHeaderSize + 12, 1);
    WriteU16(out, kFileHeaderSize + 14, static_cast<std::uint16_t>(bytesPerPixel * 8));
    WriteU32(out, kFileHeaderSize + 16, kBiRgb);
    WriteU32(out, kFileHeaderSize + 20, static_cast<std::uint32_t>(stride * height));
    WriteU32(out, kFileHeaderSize + 24, kPixelsPerMetreAt96Dpi);
    WriteU32(out, kFileHeaderSize + 28, kPixelsPerMetreAt96Dpi);

    for (std::size_t y = 0; y < height; ++y) {
        // The first row in the file is the image's bottom one: with height 3, y = 0 reads image
        // row 2.
        const std::uint8_t* source = image.rgba.data() + (height - 1 - y) * width * 4;
        // Recomputed from the stride for each row, which steps over the padding.
        std::uint8_t* target = out.data() + pixelOffset + y * stride;
        for (std::size_t x = 0; x < width; ++x, source += 4, target += bytesPerPixel) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            if (withAlpha) target[3] = source[3];
        }
    }
    return true;
}

}  // namespace plat::img::detail
