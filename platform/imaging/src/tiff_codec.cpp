// TIFF through libtiff, from and to memory. libtiff's messages go to
// handlers of each open file (not the process-wide ones), which keep the
// first error as the reason and drop warnings, so nothing reaches stderr.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "codecs.h"

namespace plat::img::detail {
namespace {

// The bytes libtiff reads from (input) or writes into (output).
struct Stream {
    ByteView input;
    // Null while decoding; whether it is set decides which of the callbacks below may move data.
    Bytes* output = nullptr;
    // May lie past the end after a seek; a read there returns nothing, and a write grows the
    // output to reach it.
    std::uint64_t position = 0;

    std::uint64_t size() const { return output ? output->size() : input.size(); }
};

// Classic TIFF addresses 32 bits; a write past that is an error, not a
// reason to allocate.
constexpr std::uint64_t kMaxOutputSize = std::uint64_t{1} << 32;

// Copies what is left when fewer bytes remain than asked for: with 10 left, a request for 16
// returns 10. The position is compared before the subtraction, which would otherwise wrap around.
tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* stream = static_cast<Stream*>(handle);
    if (stream->output || count < 0 || stream->position >= stream->input.size()) return 0;
    const auto n = std::min<std::uint64_t>(static_cast<std::uint64_t>(count), stream->input.size() - stream->position);
    std::memcpy(buffer, stream->input.data() + stream->position, n);
    stream->position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* stream = static_cast<Stream*>(handle);
    if (!stream->output || count < 0) return -1;
    // The sum cannot wrap: seeks and writes both keep an output position at or below
    // kMaxOutputSize, and count is a non-negative signed value.
    const std::uint64_t end = stream->position + static_cast<std::uint64_t>(count);
    if (end > kMaxOutputSize) return -1;
    // The exception is turned into a failed write here, since it must not unwind through libtiff's
    // C code.
    try {
        if (end > stream->output->size()) stream->output->resize(end);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    std::memcpy(stream->output->data() + stream->position, buffer, static_cast<std::size_t>(count));
    stream->position = end;
    return count;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* stream = static_cast<Stream*>(handle);
    const std::uint64_t base = whence == SEEK_CUR ? stream->position : whence == SEEK_END ? stream->size() : 0;
    // From position 100 a step of -8 arrives as 2^64 - 8, and the sum wraps to 92. Stepping back
    // past the start gives a huge target instead: the check below refuses it for output, and for
    // input the next read returns 0.
    const std::uint64_t target = base + offset;  // toff_t is unsigned: a step back wraps around
    if (target > kMaxOutputSize && stream->output) return static_cast<toff_t>(-1);
    stream->position = target;
    return target;
}

// The Stream belongs to whoever called Open, so there is nothing to release.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<Stream*>(handle)->size(); }
// Returning 0 declines memory mapping, which makes libtiff fetch its data through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

int KeepFirstError(TIFF*, void* userData, const char* module, const char* format, va_list arguments)
{
    auto* error = static_cast<std::string*>(userData);
    if (error->empty()) {
        // Longer messages are cut to 511 characters and stay terminated.
        char text[512];
        std::vsnprintf(text, sizeof text, format, arguments);
        *error = module && *module ? std::string(module) + ": " + text : std::string(text);
    }
    return 1;  // handled: the process-wide handlers stay silent
}

int DropWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Closing a file in write mode can still call the stream and error callbacks, so both objects must
// outlive the handle. The callers declare them before it for that reason.
struct CloseTiff {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, CloseTiff>;

struct FreeOptions {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// Ties a libtiff handle to the caller's stream and error text, which libtiff keeps as raw
// pointers. Returns null on failure, with `error` still empty if libtiff gave no message. The
// options are needed only during the open call and are freed on return.
TiffHandle Open(Stream& stream, const char* mode, std::string& error)
{
    const std::unique_ptr<TIFFOpenOptions, FreeOptions> options(TIFFOpenOptionsAlloc());
    if (!options) {
        error = "out of memory";
        return nullptr;
    }
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), KeepFirstError, &error);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), DropWarning, nullptr);
    return TiffHandle(TIFFClientOpenExt("memory", mode, &stream, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                        MapProc, UnmapProc, options.get()));
}

// T must be exactly the type libtiff uses for the tag, because the value is written through an
// untyped variadic pointer. A tag that is absent and has no default leaves the zero from the
// initialisation.
template <typename T>
T Field(TIFF* tiff, ttag_t tag)
{
    T value{};
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
}

// 8-bit RGB or RGB with straight alpha in strips: read row by row as stored,
// so the values come back exactly (the general path premultiplies).
bool IsPlainRgb(TIFF* tiff)
{
    const auto samples = Field<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL);
    std::uint16_t extraCount = 0;
    std::uint16_t* extraKinds = nullptr;
    // The kinds array belongs to libtiff and is set only when the tag is present, so the test
    // below checks the count before looking at it. Four samples without a declared straight alpha
    // go to ReadAnyLayout.
    TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds);
    const bool straightAlpha = samples == 4 && extraCount == 1 && extraKinds[0] == EXTRASAMPLE_UNASSALPHA;
    return !TIFFIsTiled(tiff) && Field<std::uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE) == 8 &&
           Field<std::uint16_t>(tiff, TIFFTAG_PHOTOMETRIC) == PHOTOMETRIC_RGB &&
           Field<std::uint16_t>(tiff, TIFFTAG_PLANARCONFIG) == PLANARCONFIG_CONTIG &&
           (samples == 3 || straightAlpha);
}

bool ReadPlainRgb(TIFF* tiff, Image& image)
{
    const std::size_t samples = Field<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL);
    const std::size_t width = static_cast<std::size_t>(image.width);
    // TIFFReadScanline fills a whole scanline, whatever size the buffer has, so the two sizes must
    // agree first. A row of 37 pixels with 4 samples needs 148 bytes.
    if (static_cast<std::uint64_t>(TIFFScanlineSize64(tiff)) != width * samples) return false;
    Bytes line(width * samples);
    for (int y = 0; y < image.height; ++y) {
        if (TIFFReadScanline(tiff, line.data(), static_cast<std::uint32_t>(y), 0) < 0) return false;
        std::uint8_t* target = image.Pixel(0, y);
        for (std::size_t x = 0; x < width; ++x, target += 4) {
            std::memcpy(target, &line[x * samples], 3);
            target[3] = samples == 4 ? line[x * samples + 3] : 255;
        }
    }
    return true;
}

// Any other layout through libtiff's RGBA reader, which gives colours
// premultiplied by alpha; they are divided back out (a no-op where alpha is
// 255, as it is for every picture without an alpha sample).
bool ReadAnyLayout(TIFF* tiff, Image& image)
{
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // The last argument stops at the first read error, so a damaged strip fails the load instead
    // of leaving a gap. The top-left orientation makes raster index i match the pixel at byte i *
    // 4 of the image.
    if (!TIFFReadRGBAImageOriented(tiff, static_cast<std::uint32_t>(image.width),
                                   static_cast<std::uint32_t>(image.height), raster.data(), ORIENTATION_TOPLEFT, 1)) {
        return false;
    }
    for (std::size_t i = 0; i < raster.size(); ++i) {
        const std::uint32_t pixel = raster[i];
        std::uint8_t* target = image.rgba.data() + i * 4;
        const unsigned alpha = TIFFGetA(pixel);
        const unsigned colours[3] = {TIFFGetR(pixel), TIFFGetG(pixel), TIFFGetB(pixel)};
        for (int c = 0; c < 3; ++c) {
            // Half of alpha is added for rounding: colour 100 at alpha 128 gives (25500 + 64) /
            // 128 = 199. Alpha 0 holds no colour and would divide by zero, so it becomes black. A
            // colour above its alpha would pass 255, which the clamp on the next line catches.
            const unsigned value = alpha ? (colours[c] * 255 + alpha / 2) / alpha : 0;
            target[c] = static_cast<std::uint8_t>(std::min(value, 255u));
        }
        target[3] = static_cast<std::uint8_t>(alpha);
    }
    return true;
}

// The pixel bits over the best ratio of the file's compression: PackBits
// 128 bytes in 2, LZW at most 4096 bytes in a code of 9 bits or more,
// deflate 258 bytes in two one-bit codes, JPEG a bit per 8 x 8 block of a
// sample, the fax codings a bit per row. A compression not listed here is
// not bounded.
double LeastTiffDataBits(TIFF* tiff, std::uint32_t width, std::uint32_t height)
{
    const auto samples = Field<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL);
    const auto bitsPerSample = Field<std::uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE);
    // Computed in double because the product of declared sizes can overflow 32 bits. An 8192 x
    // 8192 picture with three 8-bit samples has 1610612736 bits; under LZW the bound is 442368
    // bits, or 55296 bytes.
    const double pixelBits = static_cast<double>(width) * height * std::max<std::uint16_t>(samples, 1) * bitsPerSample;
    switch (Field<std::uint16_t>(tiff, TIFFTAG_COMPRESSION)) {
    case COMPRESSION_NONE: return pixelBits;
    case COMPRESSION_PACKBITS: return pixelBits / 64.0;
    case COMPRESSION_LZW: return pixelBits / (4096.0 * 8.0 / 9.0);
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return pixelBits / (258.0 * 8.0 / 2.0);
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG: return pixelBits / (64.0 * std::max<std::uint16_t>(bitsPerSample, 1));
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4: return height;
    default: return 0.0;
    }
}

}  // namespace

// Works from cheap checks to costly ones: the header, then the declared size, then whether the
// file is long enough for it, and only then the pixel buffer. A tiny file claiming a huge picture
// is therefore turned away before its pixels are allocated.
LoadResult DecodeTiff(ByteView bytes)
{
    std::string error;
    Stream stream{bytes};
    const TiffHandle tiff = Open(stream, "r", error);
    if (!tiff) return Failure("TIFF: " + (error.empty() ? std::string("cannot read the header") : error));
    const auto width = Field<std::uint32_t>(tiff.get(), TIFFTAG_IMAGEWIDTH);
    const auto height = Field<std::uint32_t>(tiff.get(), TIFFTAG_IMAGELENGTH);
    if (!IsAcceptableReadSize(width, height)) {
        return Failure("TIFF size " + std::to_string(width) + " x " + std::to_string(height) + " is not acceptable");
    }
    if (CannotHold(bytes, LeastTiffDataBits(tiff.get(), width, height)))
        return TooLittleData("TIFF", width, height, bytes);
    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(std::size_t{width} * height * 4);
    const bool read = IsPlainRgb(tiff.get()) ? ReadPlainRgb(tiff.get(), image) : ReadAnyLayout(tiff.get(), image);
    // KeepFirstError has filled `error` during the read if libtiff reported a reason.
    if (!read) return Failure("TIFF: " + (error.empty() ? std::string("cannot read the pixels") : error));
    return {std::move(image), {}};
}

bool EncodeTiff(const Image& image, Bytes& out, std::string& error)
{
    // Writing starts at position 0 and only ever grows the buffer, so older, longer contents would
    // leave a tail behind the new file.
    out.clear();
    Stream stream{{}, &out};
    const TiffHandle tiff = Open(stream, "w", error);
    // Prefers libtiff's own message over the general one. `error` must be empty on entry, because
    // KeepFirstError leaves any existing text alone.
    const auto fail = [&](const char* what) {
        error = "TIFF: " + (error.empty() ? std::string(what) : error);
        return false;
    };
    if (!tiff) return fail("cannot start the file");

    // An opaque picture is stored with three samples, and ReadPlainRgb puts the 255 back.
    const bool alpha = !IsOpaque(image);
    const std::uint16_t samples = alpha ? 4 : 3;
    TIFF* t = tiff.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The predictor tag belongs to the LZW codec, so libtiff knows it only once the compression
    // has been set.
    TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (alpha) {
        // Marks the fourth sample as straight alpha, which is what IsPlainRgb looks for, so the
        // colours come back without a division.
        const std::uint16_t kind = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &kind);
    }
    // The default strip size is worked out from the scanline size, so this has to follow the
    // width, sample and bit depth tags.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));

    const std::size_t width = static_cast<std::size_t>(image.width);
    Bytes line(width * samples);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* source = image.Pixel(0, y);
        // Copying only `samples` bytes leaves out the alpha byte of an opaque picture.
        for (std::size_t x = 0; x < width; ++x) std::memcpy(&line[x * samples], source + x * 4, samples);
        if (TIFFWriteScanline(t, line.data(), static_cast<std::uint32_t>(y), 0) < 0) return fail("cannot write a row");
    }
    // Flushed explicitly because TIFFClose returns nothing, and a failure to write the last strip
    // or the directory would go unnoticed.
    if (!TIFFFlush(t)) return fail("cannot finish the file");
    return true;
}

}  // namespace plat::img::detail
