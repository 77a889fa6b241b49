/*
 * Encodes pictures into a single AVI stream through FFmpeg, as H.264 or as raw BGR. The public
 * methods work on one Impl, whose pointers also serve as the state: a format means an open file, a
 * stream means that setup has begun, and headerWritten lets frames in. H.264 pictures pass through
 * ConvertFrame, the encoder and WritePackets, while raw ones are copied straight into a packet.
 * Failures come back as a Status, and Close returns the object to its unopened state, ready for
 * another Open.
 */
#include "platform/video/avi_writer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ffmpeg.h"

namespace plat::video {
namespace {

// Packs four characters with the first in the lowest byte, as AVI stores them: "x264" becomes
// 0x34363278. The casts through unsigned char prevent sign extension. The code must have at least
// four characters.
constexpr std::uint32_t FourCC(std::string_view code)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

constexpr const char* kH264Encoder = "libx264";

Status Failed(const std::string& what, int code) { return Status::Failure(what + ": " + detail::ErrorText(code)); }

}  // namespace

Status EncoderAvailable(std::string_view fourcc)
{
    detail::InstallLogCallback();
    // Raw frames need no encoder, so this answer does not depend on the FFmpeg build.
    if (fourcc == kUncompressed) return {};
    if (fourcc != kH264) return Status::Failure("unknown video codec \"" + std::string(fourcc) + "\"");
    if (!avcodec_find_encoder_by_name(kH264Encoder))
        return Status::Failure("the H.264 encoder libx264 is missing from this FFmpeg build");
    return {};
}

struct AviWriter::Impl {
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* encoder = nullptr;  // null for uncompressed frames
    SwsContext* converter = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int framePeriodMs = 0;
    int width = 0, height = 0;
    int frameCount = 0;
    std::vector<std::uint8_t> padded;  // an odd-sided picture made even
    // Set once avformat_write_header has succeeded; Close writes a trailer only in that case.
    bool headerWritten = false;

    ~Impl() { Release(); }

    // Frees whatever exists and resets the pointers, so it may run after a partial setup and more
    // than once. The frame count is left alone, so FrameCount still answers after Close.
    void Release()
    {
        sws_freeContext(converter);
        converter = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        if (format) {
            // The output must be closed while the format still leads to it, because freeing the
            // context does not close it. The stream belongs to the format, so its pointer is
            // merely cleared below.
            avio_closep(&format->pb);
            avformat_free_context(format);
            format = nullptr;
        }
        stream = nullptr;
        headerWritten = false;
    }

    // Moves all packets the encoder has ready into the file. EAGAIN means it wants another frame
    // first, EOF that it has been flushed; both end the loop as success.
    Status WritePackets()
    {
        for (;;) {
            int received = avcodec_receive_packet(encoder, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return {};
            if (received < 0) return Failed("encoding failed", received);
            // The muxer may have chosen its own time base when the header was written, so the
            // encoder's ticks are converted. Frame 3 at 40 ms per tick would become 120 in a base
            // of 1/1000.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            int written = av_write_frame(format, packet);
            av_packet_unref(packet);
            if (written < 0) return Failed("writing the frame failed", written);
        }
    }

    Status OpenH264Encoder()
    {
        const AVCodec* codec = avcodec_find_encoder_by_name(kH264Encoder);
        if (!codec) return Status::Failure("the H.264 encoder libx264 is missing from this FFmpeg build");
        encoder = avcodec_alloc_context3(codec);
        if (!encoder) return Status::Failure("out of memory");
        // 4:2:0 needs even sides; an odd one gets one more row or column.
        encoder->width = width + (width & 1);
        // Adds the lowest bit: 481 becomes 482, while 480 stays.
        encoder->height = height + (height & 1);
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick lasts one frame, so a frame's number can serve as its timestamp. A period of 40
        // ms gives ticks of 40/1000 s and 25 frames a second.
        encoder->time_base = AVRational{framePeriodMs, 1000};
        encoder->framerate = AVRational{1000, framePeriodMs};
        // AVI keeps no presentation times: frames must leave in order.
        encoder->max_b_frames = 0;
        // The preset is read when the codec is opened, so it has to be set before that.
        av_opt_set(encoder->priv_data, "preset", "veryfast", 0);
        int opened = avcodec_open2(encoder, codec, nullptr);
        if (opened < 0) return Failed("the H.264 encoder refused the stream", opened);
        // Both sides have the padded size, so only the pixel format changes; ConvertFrame must
        // supply the extra row or column beforehand.
        converter = sws_getContext(encoder->width, encoder->height, AV_PIX_FMT_BGR24, encoder->width,
                                   encoder->height, AV_PIX_FMT_YUV420P,
                                   SWS_POINT, nullptr, nullptr, nullptr);
        frame = av_frame_alloc();
        if (!converter || !frame) return Status::Failure("out of memory");
        // av_frame_get_buffer sizes its allocation from these three fields.
        frame->format = encoder->pix_fmt;
        frame->width = encoder->width;
        frame->height = encoder->height;
        if (int got = av_frame_get_buffer(frame, 0); got < 0) return Failed("no frame buffer", got);
        int copied = avcodec_parameters_from_context(stream->codecpar, encoder);
        if (copied < 0) return Failed("the stream took no parameters", copied);
        // Comes after the copy of the encoder's parameters, which would overwrite the tag.
        stream->codecpar->codec_tag = FourCC(kH264);
        return {};
    }

    void SetUncompressedParameters()
    {
        AVCodecParameters* parameters = stream->codecpar;
        parameters->codec_type = AVMEDIA_TYPE_VIDEO;
        parameters->codec_id = AV_CODEC_ID_RAWVIDEO;
        parameters->format = AV_PIX_FMT_BGR24;
        parameters->bits_per_coded_sample = 24;
        parameters->width = width;
        parameters->height = height;
        // BI_RGB. The muxer declares uncompressed frames top-down (a
        // negative height), so rows go in top row first.
        parameters->codec_tag = 0;
    }

    // The picture into the encoder's frame, top row first. An odd side is
    // padded by repeating the last column or row before conversion.
    Status ConvertFrame(const std::uint8_t* bottomUpBgr, std::int64_t stride)
    {
        // The encoder may still hold a reference to the previous picture's buffer; in that case
        // the frame gets a new one instead of overwriting it.
        if (int writable = av_frame_make_writable(frame); writable < 0) return Failed("no frame buffer", writable);
        // The top picture row is the last in the buffer, and a negative stride walks back from it.
        // With 3 rows of 12 bytes, the rows are read at offsets 24, 12 and 0.
        const std::uint8_t* top = bottomUpBgr + (height - 1) * stride;
        int topStride = -static_cast<int>(stride);
        if (frame->width != width || frame->height != height) {
            const int paddedStride = frame->width * 3;
            padded.resize(static_cast<std::size_t>(paddedStride) * frame->height);
            for (int row = 0; row < frame->height; ++row) {
                // The clamp repeats the last row: a picture 3 high is padded to 4, and row 3 reads
                // row 2 again.
                const std::uint8_t* from = top + std::min(row, height - 1) * std::int64_t{topStride};
                std::uint8_t* to = padded.data() + static_cast<std::size_t>(row) * paddedStride;
                std::memcpy(to, from, width * 3);
                // Copies the last pixel into the added column. At width 3, bytes 6 to 8 are
                // repeated at 9 to 11.
                if (frame->width != width) std::memcpy(to + width * 3, to + (width - 1) * 3, 3);
            }
            top = padded.data();
            topStride = paddedStride;
        }
        const std::uint8_t* source[1] = {top};
        const int sourceStride[1] = {topStride};
        sws_scale(converter, source, sourceStride, 0, frame->height, frame->data, frame->linesize);
        return {};
    }
};

AviWriter::AviWriter() : impl_(std::make_unique<Impl>()) {}

// The status is lost here, so a caller who needs to know whether the index was written must call
// Close itself.
AviWriter::~AviWriter() { Close(); }

bool AviWriter::IsOpen() const { return impl_->format != nullptr; }
bool AviWriter::HasStream() const { return impl_->headerWritten; }
int AviWriter::FrameCount() const { return impl_->frameCount; }

Status AviWriter::Open(const std::filesystem::path& file, int framePeriodMs)
{
    detail::InstallLogCallback();
    if (IsOpen()) return Status::Failure("a file is already open");
    if (framePeriodMs <= 0) return Status::Failure("the frame period must be positive");
    Impl& d = *impl_;
    d.framePeriodMs = framePeriodMs;
    d.frameCount = 0;
    const AVOutputFormat* avi = av_guess_format("avi", nullptr, nullptr);
    if (!avi) return Status::Failure("this FFmpeg build cannot write AVI files");
    // "file:" keeps a name with a colon from being taken for a protocol.
    const std::string url = "file:" + file.string();
    int allocated = avformat_alloc_output_context2(&d.format, avi, nullptr, url.c_str());
    if (allocated < 0) return Failed("cannot prepare " + file.string(), allocated);
    int opened = avio_open(&d.format->pb, url.c_str(), AVIO_FLAG_WRITE);
    if (opened < 0) {
        // Without the release the writer would count as open, and another Open would be refused.
        d.Release();
        return Failed("cannot create " + file.string(), opened);
    }
    return {};
}

Status AviWriter::StartStream(std::string_view fourcc, int width, int height)
{
    Impl& d = *impl_;
    if (!IsOpen()) return Status::Failure("no file is open");
    // This also holds after a failed attempt that got as far as creating the stream; the file must
    // then be closed and opened again.
    if (d.stream) return Status::Failure("the stream is already set up");
    // The limit also keeps a raw frame within an int: 16384 pixels make rows of 49152 bytes, and
    // 16384 such rows come to 805306368 bytes.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return Status::Failure("frame size " + std::to_string(width) + " x " + std::to_string(height) +
                               " refused: each side must lie in 1.." + std::to_string(kMaxSide));
    if (fourcc != kH264 && fourcc != kUncompressed)
        return Status::Failure("unknown video codec \"" + std::string(fourcc) + "\"");
    d.width = width;
    d.height = height;
    d.stream = avformat_new_stream(d.format, nullptr);
    d.packet = av_packet_alloc();
    if (!d.stream || !d.packet) return Status::Failure("out of memory");
    d.stream->time_base = AVRational{d.framePeriodMs, 1000};
    d.stream->avg_frame_rate = AVRational{1000, d.framePeriodMs};
    if (fourcc == kH264) {
        if (Status opened = d.OpenH264Encoder(); !opened) return opened;
    } else {
        d.SetUncompressedParameters();
    }
    int written = avformat_write_header(d.format, nullptr);
    if (written < 0) return Failed("cannot write the file header", written);
    d.headerWritten = true;
    return {};
}

Status AviWriter::AddFrame(const std::uint8_t* bottomUpBgr, std::int64_t stride)
{
    Impl& d = *impl_;
    if (!d.headerWritten) return Status::Failure("no stream to write to");
    // The last row's padding is not demanded: at width 5 a stride of 15 is enough, although
    // RowStride gives 16.
    if (!bottomUpBgr || stride < d.width * 3) return Status::Failure("bad frame buffer");
    if (d.encoder) {
        if (Status converted = d.ConvertFrame(bottomUpBgr, stride); !converted) return converted;
        d.frame->pts = d.frameCount;
        int sent = avcodec_send_frame(d.encoder, d.frame);
        if (sent < 0) return Failed("encoding failed", sent);
        if (Status written = d.WritePackets(); !written) return written;
    } else {
        // Rows padded to four bytes as in the bitmap, top row first.
        const std::int64_t size = RowStride(d.width) * d.height;
        if (int made = av_new_packet(d.packet, static_cast<int>(size)); made < 0) return Failed("out of memory", made);
        const std::int64_t row = RowStride(d.width);
        for (int r = 0; r < d.height; ++r) {
            // Reverses the row order: with 3 rows, r = 0 reads buffer row 2. At width 5 each row
            // takes 15 picture bytes and one zero.
            std::memcpy(d.packet->data + r * row, bottomUpBgr + (d.height - 1 - r) * stride, d.width * 3);
            std::memset(d.packet->data + r * row + d.width * 3, 0, row - d.width * 3);
        }
        d.packet->pts = d.packet->dts = av_rescale_q(d.frameCount, AVRational{d.framePeriodMs, 1000}, d.stream->time_base);
        d.packet->stream_index = d.stream->index;
        // A raw frame depends on no other, so each one is a key frame.
        d.packet->flags |= AV_PKT_FLAG_KEY;
        int written = av_write_frame(d.format, d.packet);
        av_packet_unref(d.packet);
        if (written < 0) return Failed("writing the frame failed", written);
    }
    // Counted after the frame went through, so a failed call does not use up a timestamp.
    ++d.frameCount;
    return {};
}

// Closing a writer that is not open succeeds, which lets the destructor follow an explicit Close.
// The first error is the one returned, but the later steps still run.
Status AviWriter::Close()
{
    Impl& d = *impl_;
    if (!IsOpen()) return {};
    Status result;
    if (d.encoder && d.headerWritten) {
        // A null frame flushes the encoder. Its delayed packets must be in the file before the
        // trailer, which writes the index over them.
        int flushed = avcodec_send_frame(d.encoder, nullptr);
        if (flushed < 0) result = Failed("encoding failed", flushed);
        else result = d.WritePackets();
    }
    if (d.headerWritten) {
        int trailer = av_write_trailer(d.format);
        if (trailer < 0 && result) result = Failed("cannot write the index", trailer);
    }
    if (d.format->pb) {
        // Catches write errors that the output context recorded, such as a full disk, and must be
        // read before Release closes it.
        int error = d.format->pb->error;
        if (error < 0 && result) result = Failed("writing the file failed", error);
    }
    d.Release();
    return result;
}

}  // namespace plat::video
