#pragma once
// Writing AVI video files: one video stream, frames handed in as 24-bit
// bottom-up BGR rows (a Windows device-independent bitmap's pixel bits).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace plat::video {

// Four-character codes of the two codecs the writer knows.
inline constexpr std::string_view kH264 = "x264";         // H.264 through libx264
inline constexpr std::string_view kUncompressed = "DIB ";  // raw BGR frames

// Largest side the writer takes; H.264 levels stop below it and a
// bigger frame would not fit an AVI chunk anyway.
inline constexpr int kMaxSide = 16384;

struct Status {
    bool ok = true;
    std::string reason;  // why it failed; empty on success
    explicit operator bool() const { return ok; }
    static Status Failure(std::string reason) { return {false, std::move(reason)}; }
};

// Bytes of one frame row: three per pixel, padded to a multiple of four.
// 64-bit so that no side the writer refuses later can overflow it.
constexpr std::int64_t RowStride(std::int64_t width) { return (width * 3 + 3) & ~std::int64_t{3}; }

// True when `fourcc` names a codec this program can encode now; otherwise
// the reason (unknown code, encoder missing from the FFmpeg build).
Status EncoderAvailable(std::string_view fourcc);

// One AVI file being written. Open creates the file; StartStream fixes codec
// and size and writes the header; AddFrame appends; Close writes the index
// so that the file plays. The destructor closes a file still open.
class AviWriter {
public:
    AviWriter();
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // The frame period in milliseconds gives 1000 / period frames a second.
    Status Open(const std::filesystem::path& file, int framePeriodMs);
    Status StartStream(std::string_view fourcc, int width, int height);
    // `bottomUpBgr` holds height rows of `stride` bytes, the last picture
    // row first. An odd side of an H.264 stream is padded by repeating its
    // last row or column.
    Status AddFrame(const std::uint8_t* bottomUpBgr, std::int64_t stride);
    Status Close();

    bool IsOpen() const;
    bool HasStream() const;
    int FrameCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat::video
