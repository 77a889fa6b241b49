#pragma once
// The AVI file writer the export dialogs use: open a file, set up its
// compressed video stream, append frames from a frame bitmap, close. The
// results are the classic AVI error codes; once a stream operation fails
// the file can only be closed.
#include <cstdint>
#include <filesystem>
#include <string>

#include "output/frame_bitmap.h"

namespace plat::ui {
class Window;
}

using AviResult = std::int32_t;

// The AVI library's result codes.
inline constexpr AviResult AVIERR_OK = 0;
inline constexpr AviResult AVIERR_UNSUPPORTED = static_cast<AviResult>(0x80044065);
inline constexpr AviResult AVIERR_MEMORY = static_cast<AviResult>(0x80044067);
inline constexpr AviResult AVIERR_BADPARAM = static_cast<AviResult>(0x8004406A);
inline constexpr AviResult AVIERR_BADSIZE = static_cast<AviResult>(0x8004406B);
inline constexpr AviResult AVIERR_BADHANDLE = static_cast<AviResult>(0x8004406C);
inline constexpr AviResult AVIERR_FILEWRITE = static_cast<AviResult>(0x8004406E);
inline constexpr AviResult AVIERR_FILEOPEN = static_cast<AviResult>(0x8004406F);
inline constexpr AviResult AVIERR_COMPRESSOR = static_cast<AviResult>(0x80044070);
inline constexpr AviResult AVIERR_NOCOMPRESSOR = static_cast<AviResult>(0x80044071);
inline constexpr AviResult AVIERR_USERABORT = static_cast<AviResult>(0x800440C6);
inline constexpr AviResult AVIERR_ERROR = static_cast<AviResult>(0x800440C7);

// "AVIERR_BADPARAM" and so on; the number in hexadecimal for other codes.
std::string AviResultName(AviResult result);

// The compressor settings of a video stream: its four-character handler.
struct AviCompressOptions {
    std::string fccHandler = "DIB ";
    unsigned dwFlags = 0;
};
inline constexpr unsigned AVICOMPRESSF_VALID = 8;

struct TAviUtil;

// Null when the file cannot be created; `reason` then says why.
TAviUtil* CreateAvi(const std::filesystem::path& file, int framePeriodMs, std::string* reason = nullptr);
// There is no compressor chooser here (the encoder is built in): with or
// without `showDialog` the stream gets uncompressed frames, as the branch
// without a dialog always did.
AviResult SetAviVideoCompression(TAviUtil* avi, const CFrameBitmap* bitmap, AviCompressOptions* options,
                                 bool showDialog, plat::ui::Window* parent);
// The stream with the options' handler ("x264" or "DIB ") as given.
AviResult ApplyAviCompression(TAviUtil* avi, const CFrameBitmap* bitmap, const AviCompressOptions* options);
AviResult AddAviFrame(TAviUtil* avi, const CFrameBitmap* bitmap);
// Writes the index, frees the record; the pointer is dead afterwards.
AviResult CloseAvi(TAviUtil* avi);

// What the writer knows of its file: frames written so far and the reason
// of the last failure ("" when none).
std::uint32_t AviFrameCount(const TAviUtil* avi);
std::string AviLastError(const TAviUtil* avi);
