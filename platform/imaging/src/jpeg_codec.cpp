// JPEG through libjpeg-turbo. libjpeg reports a fatal error by calling
// error_exit, which must not return; ours longjmps back to the function that
// called into the library. Those functions (marked "jump target" below) hold
// no object with a destructor, so the jump skips no C++ cleanup; the
// libjpeg objects live in RAII holders in the callers' frames.
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

#include "codecs.h"

namespace plat::img::detail {
namespace {

// Progressive files with thousands of scans take very long to decode for
// no picture anyone makes; refuse them like a damaged file.
constexpr int kMaxScans = 1000;

struct ErrorManager {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it is ours too
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpWithMessage(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (a file cut short, corrupt entropy data) do not stop decoding:
// what was decoded is kept and the rest is grey, as other viewers show it.
void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

void InstallErrorManager(ErrorManager& errors, j_common_ptr info)
{
    info->err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpWithMessage;
    errors.base.emit_message = IgnoreMessage;
    errors.base.output_message = IgnoreOutput;
    errors.message[0] = '\0';
}

void LimitScans(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans) {
        auto* errors = reinterpret_cast<ErrorManager*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
        std::longjmp(errors->jump, 1);
    }
}

class Decompressor {
public:
    Decompressor()
    {
        std::memset(&info, 0, sizeof info);
        InstallErrorManager(errors, reinterpret_cast<j_common_ptr>(&info));
        progress.progress_monitor = LimitScans;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }  // safe on a half-made object
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct info;
    ErrorManager errors;
    jpeg_progress_mgr progress{};
};

// Writes the compressed stream into a Bytes buffer that grows as needed.
struct VectorDestination {
    jpeg_destination_mgr base;  // first, so libjpeg's pointer to it is ours too
    Bytes* out;
};

constexpr std::size_t kFirstOutputChunk = 64 * 1024;

void StartOutput(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
    destination->out->resize(kFirstOutputChunk);
    destination->base.next_output_byte = destination->out->data();
    destination->base.free_in_buffer = destination->out->size();
}

boolean GrowOutput(j_compress_ptr info)  // called only when the buffer is full
{
    auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
    const std::size_t used = destination->out->size();
    bool grown = true;
    try {
        destination->out->resize(used * 2);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) ERREXIT(info, JERR_OUT_OF_MEMORY);
    destination->base.next_output_byte = destination->out->data() + used;
    destination->base.free_in_buffer = destination->out->size() - used;
    return TRUE;
}

void FinishOutput(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
    destination->out->resize(destination->out->size() - destination->base.free_in_buffer);
}

class Compressor {
public:
    explicit Compressor(Bytes& out)
    {
        std::memset(&info, 0, sizeof info);
        InstallErrorManager(errors, reinterpret_cast<j_common_ptr>(&info));
        destination.base.init_destination = StartOutput;
        destination.base.empty_output_buffer = GrowOutput;
        destination.base.term_destination = FinishOutput;
        destination.out = &out;
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    jpeg_compress_struct info;
    ErrorManager errors;
    VectorDestination destination{};
};

bool IsCmyk(const jpeg_decompress_struct& info)
{
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// Jump target.
bool ReadHeader(Decompressor& d, ByteView bytes)
{
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.info);
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.info, TRUE);
    // libjpeg converts everything to RGBA but CMYK, which is converted here.
    d.info.out_color_space = IsCmyk(d.info) ? JCS_CMYK : JCS_EXT_RGBA;
    return true;
}

void CmykToRgba(std::uint8_t* row, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, row += 4) {
        // Adobe's files store the inks inverted: 255 means no ink.
        const unsigned k = inverted ? row[3] : 255u - row[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned ink = inverted ? row[c] : 255u - row[c];
            row[c] = static_cast<std::uint8_t>((ink * k + 127) / 255);
        }
        row[3] = 255;
    }
}

// Huffman coding gives every 8 x 8 block of a component at least one bit
// (its DC difference), so the component with the most blocks bounds the
// data. Arithmetic coding can spend less than a bit on a block: no bound.
double LeastJpegDataBits(const jpeg_decompress_struct& info)
{
    if (info.arith_code) return 0.0;
    double blocks = 0.0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        blocks = std::max(blocks, static_cast<double>(component.width_in_blocks) * component.height_in_blocks);
    }
    return blocks;
}

// Jump target.
bool ReadPixels(Decompressor& d, Image& image)
{
    if (setjmp(d.errors.jump)) return false;
    jpeg_start_decompress(&d.info);
    if (d.info.output_width != static_cast<JDIMENSION>(image.width) ||
        d.info.output_height != static_cast<JDIMENSION>(image.height) || d.info.output_components != 4) {
        std::snprintf(d.errors.message, sizeof d.errors.message, "unexpected output layout");
        return false;
    }
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = image.rgba.data() + std::size_t{d.info.output_scanline} * d.info.output_width * 4;
        jpeg_read_scanlines(&d.info, &row, 1);
        if (d.info.out_color_space == JCS_CMYK) CmykToRgba(row, d.info.output_width, d.info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

// Jump target.
bool Compress(Compressor& c, const Image& image, int quality)
{
    if (setjmp(c.errors.jump)) return false;
    jpeg_create_compress(&c.info);
    c.info.dest = &c.destination.base;
    c.info.image_width = static_cast<JDIMENSION>(image.width);
    c.info.image_height = static_cast<JDIMENSION>(image.height);
    c.info.input_components = 4;
    c.info.in_color_space = JCS_EXT_RGBA;  // the alpha byte is skipped
    jpeg_set_defaults(&c.info);
    jpeg_set_quality(&c.info, quality, TRUE);
    jpeg_start_compress(&c.info, TRUE);
    while (c.info.next_scanline < c.info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.rgba.data() + std::size_t{c.info.next_scanline} * image.width * 4);
        jpeg_write_scanlines(&c.info, &row, 1);
    }
    jpeg_finish_compress(&c.info);
    return true;
}

}  // namespace

LoadResult DecodeJpeg(ByteView bytes)
{
    Decompressor d;
    if (!ReadHeader(d, bytes)) return Failure(std::string("JPEG: ") + d.errors.message);
    if (!IsAcceptableReadSize(d.info.image_width, d.info.image_height)) {
        return Failure("JPEG size " + std::to_string(d.info.image_width) + " x " +
                       std::to_string(d.info.image_height) + " is not acceptable");
    }
    if (CannotHold(bytes, LeastJpegDataBits(d.info)))
        return TooLittleData("JPEG", d.info.image_width, d.info.image_height, bytes);
    Image image;
    image.width = static_cast<int>(d.info.image_width);
    image.height = static_cast<int>(d.info.image_height);
    image.rgba.resize(std::size_t{d.info.image_width} * d.info.image_height * 4);
    if (!ReadPixels(d, image)) return Failure(std::string("JPEG: ") + d.errors.message);
    return {std::move(image), {}};
}

bool EncodeJpeg(const Image& image, int quality, Bytes& out, std::string& error)
{
    Compressor c(out);
    if (!Compress(c, image, std::clamp(quality, 1, 100))) {
        error = std::string("JPEG: ") + c.errors.message;
        return false;
    }
    return true;
}

}  // namespace plat::img::detail
