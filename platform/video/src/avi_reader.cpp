/*
 * Decodes the video stream of a file through FFmpeg and reports its codec, size, rate and frame
 * count, with the pictures themselves on request. DecodeAvi opens the file, picks a stream, then
 * alternates between sending a packet and letting Drain collect the finished frames, which Keep
 * converts to RGB. The FFmpeg objects sit in one Decoding, so every early return frees them. A
 * failure is reported in the result's error text, next to whatever had been filled in by then.
 */
#include "platform/video/avi_reader.h"

#include <cstring>
#include <memory>

#include "ffmpeg.h"

namespace plat::video {
namespace {

struct Decoding {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* converter = nullptr;
    // FFmpeg's free functions accept null, so this also works when setup stopped halfway.
    ~Decoding()
    {
        sws_freeContext(converter);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }
};

void Keep(Decoding& d, DecodedVideo& video)
{
    const int width = d.frame->width, height = d.frame->height;
    // The cached context is reused while size and format stay the same and replaced when a frame
    // differs.
    d.converter = sws_getCachedContext(d.converter, width, height, static_cast<AVPixelFormat>(d.frame->format),
                                       width, height, AV_PIX_FMT_RGB24, SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    if (!d.converter) return;
    // Rows are packed without padding: 640 x 480 gives a stride of 1920 and 921600 bytes.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    std::uint8_t* target[1] = {rgb.data()};
    const int targetStride[1] = {width * 3};
    sws_scale(d.converter, d.frame->data, d.frame->linesize, 0, height, target, targetStride);
    video.frames.push_back(std::move(rgb));
}

// One packet may yield no frame or several, so this receives until the decoder wants more input
// (EAGAIN) or is fully flushed (EOF). Both count as success; false means that the error text is
// set.
bool Drain(Decoding& d, DecodedVideo& video, bool keepFrames)
{
    for (;;) {
        int received = avcodec_receive_frame(d.decoder, d.frame);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
        if (received < 0) {
            video.error = "decoding failed: " + detail::ErrorText(received);
            return false;
        }
        ++video.frameCount;
        if (keepFrames) Keep(d, video);
        av_frame_unref(d.frame);
    }
}

}  // namespace

DecodedVideo DecodeAvi(const std::filesystem::path& file, bool keepFrames)
{
    detail::InstallLogCallback();
    DecodedVideo video;
    Decoding d;
    const std::string url = "file:" + file.string();
    if (int opened = avformat_open_input(&d.format, url.c_str(), nullptr, nullptr); opened < 0) {
        video.error = "cannot open " + file.string() + ": " + detail::ErrorText(opened);
        return video;
    }
    if (int found = avformat_find_stream_info(d.format, nullptr); found < 0) {
        video.error = "no stream information: " + detail::ErrorText(found);
        return video;
    }
    const int index = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        video.error = "no video stream";
        return video;
    }
    const AVStream* stream = d.format->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    video.codecName = codec ? codec->name : avcodec_get_name(stream->codecpar->codec_id);
    video.tag = stream->codecpar->codec_tag;
    video.width = stream->codecpar->width;
    video.height = stream->codecpar->height;
    // The average rate can be unset, with a zero numerator; the stream's base rate then stands in.
    video.framesPerSecond = av_q2d(stream->avg_frame_rate.num ? stream->avg_frame_rate : stream->r_frame_rate);
    d.decoder = avcodec_alloc_context3(codec);
    d.frame = av_frame_alloc();
    d.packet = av_packet_alloc();
    if (!codec || !d.decoder || !d.frame || !d.packet ||
        avcodec_parameters_to_context(d.decoder, stream->codecpar) < 0 || avcodec_open2(d.decoder, codec, nullptr) < 0) {
        video.error = "no decoder for " + video.codecName;
        return video;
    }
    while (av_read_frame(d.format, d.packet) >= 0) {
        // The stream index must be read before the packet is unreferenced, which resets its
        // fields.
        bool ours = d.packet->stream_index == index;
        int sent = ours ? avcodec_send_packet(d.decoder, d.packet) : 0;
        av_packet_unref(d.packet);
        if (sent < 0) {
            video.error = "decoding failed: " + detail::ErrorText(sent);
            return video;
        }
        if (ours && !Drain(d, video, keepFrames)) return video;
    }
    // A null packet tells the decoder that the input has ended, so that frames it still holds back
    // come out in the last Drain.
    avcodec_send_packet(d.decoder, nullptr);
    Drain(d, video, keepFrames);
    return video;
}

}  // namespace plat::video
