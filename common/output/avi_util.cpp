/*
 * Writes an AVI file through the platform's video writer and maps its failures to AVI error codes.
 * CreateAvi makes the record, a stream is started by one of the two compression calls or by the
 * first AddAviFrame, and CloseAvi frees the record. A compression must therefore be chosen before
 * the first frame. A failure of the encoder, stream or frame write is kept in the record and
 * blocks further stream calls.
 */
#include "output/avi_util.h"

#include <cstdio>
#include <memory>

#include "frame/tq_log_manager.h"
#include "platform/video/avi_writer.h"
#include "platform/video/log.h"

// Width and height are those of the bitmap that started the stream, and stay zero until then. Once
// error is set, nothing here clears it.
struct TAviUtil {
    plat::video::AviWriter writer;
    int framePeriod = 0;
    std::uint32_t frameCount = 0;
    int width = 0, height = 0;
    bool error = false;
    std::string lastError;
};

namespace {

// The checks every stream operation starts with.
AviResult Check(TAviUtil* avi, const CFrameBitmap* bitmap) {
    // The handle is tested first since the last test reads through it; a bad bitmap is reported
    // ahead of an earlier failure.
    if (avi == nullptr) return AVIERR_BADHANDLE;
    if (bitmap == nullptr || !bitmap->IsValid()) return AVIERR_BADPARAM;
    if (avi->error) return AVIERR_ERROR;
    return AVIERR_OK;
}

AviResult Fail(TAviUtil& avi, AviResult code, std::string reason) {
    avi.error = true;
    avi.lastError = std::move(reason);
    return code;
}

AviResult StartStream(TAviUtil& avi, const CFrameBitmap& bitmap, const std::string& handler) {
    // The encoder is asked for before the writer is touched, so a missing one gets its own code
    // and not AVIERR_FILEWRITE.
    if (plat::video::Status available = plat::video::EncoderAvailable(handler); !available)
        return Fail(avi, AVIERR_NOCOMPRESSOR, available.reason);
    if (plat::video::Status started = avi.writer.StartStream(handler, bitmap.width, bitmap.height); !started)
        return Fail(avi, AVIERR_FILEWRITE, started.reason);
    avi.width = bitmap.width;
    avi.height = bitmap.height;
    return AVIERR_OK;
}

}  // namespace

std::string AviResultName(AviResult result) {
    static const std::pair<AviResult, const char*> names[] = {
        {AVIERR_OK, "AVIERR_OK"},           {AVIERR_UNSUPPORTED, "AVIERR_UNSUPPORTED"},
        {AVIERR_MEMORY, "AVIERR_MEMORY"},   {AVIERR_BADPARAM, "AVIERR_BADPARAM"},
        {AVIERR_BADSIZE, "AVIERR_BADSIZE"}, {AVIERR_BADHANDLE, "AVIERR_BADHANDLE"},
        {AVIERR_FILEWRITE, "AVIERR_FILEWRITE"}, {AVIERR_FILEOPEN, "AVIERR_FILEOPEN"},
        {AVIERR_COMPRESSOR, "AVIERR_COMPRESSOR"}, {AVIERR_NOCOMPRESSOR, "AVIERR_NOCOMPRESSOR"},
        {AVIERR_USERABORT, "AVIERR_USERABORT"}, {AVIERR_ERROR, "AVIERR_ERROR"}};
    for (const auto& [code, name] : names)
        if (code == result) return name;
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
    return text;
}

TAviUtil* CreateAvi(const std::filesystem::path& file, int framePeriodMs, std::string* reason) {
    // The video library's warnings and errors go to the library's log.
    static const bool logged = [] {
        // The static initialiser runs once per process, so further files do not install the sink
        // again.
        plat::video::SetLogSink([](const std::string& line) {
            if (CTqLogManager* log = CTqLogManager::instance()) log->write(line);
        });
        return true;
    }();
    (void)logged;
    auto avi = std::make_unique<TAviUtil>();
    avi->framePeriod = framePeriodMs;
    if (plat::video::Status opened = avi->writer.Open(file, framePeriodMs); !opened) {
        if (reason) *reason = opened.reason;
        // The unique_ptr frees the record here, so the caller has nothing to close.
        return nullptr;
    }
    return avi.release();
}

AviResult SetAviVideoCompression(TAviUtil* avi, const CFrameBitmap* bitmap, AviCompressOptions* options, bool,
                                 plat::ui::Window*) {
    AviCompressOptions local;
    AviCompressOptions& used = options ? *options : local;
    if (AviResult checked = Check(avi, bitmap); checked != AVIERR_OK) return checked;
    if (avi->writer.HasStream()) return AVIERR_COMPRESSOR;
    // Replaces whatever handler the caller passed in, so non-null options tell the caller
    // afterwards what the stream uses.
    used.fccHandler = std::string(plat::video::kUncompressed);
    used.dwFlags = AVICOMPRESSF_VALID;
    return StartStream(*avi, *bitmap, used.fccHandler);
}

AviResult ApplyAviCompression(TAviUtil* avi, const CFrameBitmap* bitmap, const AviCompressOptions* options) {
    if (AviResult checked = Check(avi, bitmap); checked != AVIERR_OK) return checked;
    if (avi->writer.HasStream()) return AVIERR_COMPRESSOR;
    return StartStream(*avi, *bitmap, options ? options->fccHandler : std::string(plat::video::kUncompressed));
}

AviResult AddAviFrame(TAviUtil* avi, const CFrameBitmap* bitmap) {
    if (AviResult checked = Check(avi, bitmap); checked != AVIERR_OK) return checked;
    if (!avi->writer.HasStream()) {
        if (AviResult started = StartStream(*avi, *bitmap, std::string(plat::video::kUncompressed)); started != AVIERR_OK)
            return started;
    }
    // Every frame must have the size of the first.
    if (bitmap->width != avi->width || bitmap->height != avi->height) return AVIERR_BADPARAM;
    // A size mismatch above does not set error, so a later frame of the right size is still
    // accepted; a failed write does set it.
    if (plat::video::Status added = avi->writer.AddFrame(bitmap->bits.data(), bitmap->stride); !added)
        return Fail(*avi, AVIERR_FILEWRITE, added.reason);
    ++avi->frameCount;
    return AVIERR_OK;
}

AviResult CloseAvi(TAviUtil* avi) {
    if (avi == nullptr) return AVIERR_BADHANDLE;
    // Taking ownership first frees the record on either outcome of Close, so the handle is dead
    // even after AVIERR_FILEWRITE.
    std::unique_ptr<TAviUtil> owned(avi);
    plat::video::Status closed = owned->writer.Close();
    return closed ? AVIERR_OK : AVIERR_FILEWRITE;
}

std::uint32_t AviFrameCount(const TAviUtil* avi) { return avi ? avi->frameCount : 0; }

std::string AviLastError(const TAviUtil* avi) { return avi ? avi->lastError : std::string(); }
