#pragma once
// Off-screen capture of the active view into AVI frames: an "rgba" image
// under "AviOutputImageSegment", the image driver "?driver/opengl/image"
// that renders the view's scene into it, the frame bitmap and the writer.
// One capture serves one export, between Begin and Finish.
#include <cstdint>
#include <filesystem>
#include <string>

#include "output/frame_bitmap.h"
#include "platform/scene/types.h"

struct TAviUtil;

// Set while a video export runs; the export settings dialogs refuse to
// start another meanwhile.
class HIOUtilityAVI {
public:
    static bool bIsExport;
};

// Width-to-height factor of the 297 x 210 drawing sheet on screen; 297/210
// without a view or a sheet to measure.
float PaperAspect();

// int(1000.0 / frame rate) in single precision: 20 -> 50 ms, 15 -> 66 ms.
int FramePeriodFor(int frameRate);

class CAviCapture {
public:
    CAviCapture() = default;
    ~CAviCapture();
    CAviCapture(const CAviCapture&) = delete;
    CAviCapture& operator=(const CAviCapture&) = delete;

    // The image and driver segments for the active view at the video size
    // (those of an earlier call replaced); false without an active view.
    bool SetupCapture(int width, int height);
    // Capture, frame bitmap and the AVI file with an "x264" stream. False
    // with `message` set to what the user is told, everything released.
    bool Begin(const std::filesystem::path& file, int width, int height, int frameRate, std::string& message);
    // Renders the view once and writes it frameRate + 1 times. False when
    // a frame could not be made or written (see Error).
    bool CaptureStepFrames(int frameRate);
    // Closes the file (its index written); a file without frames is
    // removed. Safe to call again. False when the file could not be finished.
    bool Finish();

    TAviUtil* GetWriter() const { return m_pWriter; }
    CFrameBitmap* GetFrameBitmap() { return m_bitmap.IsValid() ? &m_bitmap : nullptr; }
    std::uint8_t* GetFrameBits() { return m_bitmap.IsValid() ? m_bitmap.bits.data() : nullptr; }
    plat::scene::Key GetImageKey() const { return m_imageKey; }
    plat::scene::Key GetDriverKey() const { return m_driverKey; }
    std::uint32_t FramesWritten() const { return m_framesWritten; }
    const std::string& Error() const { return m_error; }

private:
    void DeleteSegments();

    plat::scene::Key m_imageSegment = plat::scene::kNoKey;
    plat::scene::Key m_imageKey = plat::scene::kNoKey;
    plat::scene::Key m_driverKey = plat::scene::kNoKey;
    CFrameBitmap m_bitmap;
    TAviUtil* m_pWriter = nullptr;
    std::filesystem::path m_file;
    std::uint32_t m_framesWritten = 0;
    std::string m_error;
};
