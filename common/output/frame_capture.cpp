/*
 * Renders the active view into an off-screen image and writes the pixels to an AVI file. Begin
 * builds the image and driver segments, the bitmap and the writer; each CaptureStepFrames call
 * then draws once, converts the raster into the bitmap and hands it to the writer repeatedly.
 * Finish closes the writer and drops the bitmap, while the segments live until the next setup or
 * the destructor. The written-frame count links the last two: Finish reads it to decide whether
 * the file stays.
 */
#include "output/frame_capture.h"

#include <cmath>

#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "output/avi_util.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/utility.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"

namespace scene = plat::scene;

bool HIOUtilityAVI::bIsExport = false;

namespace {

HTqBaseView* ActiveView() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    return modelView ? modelView->getTqBaseView() : nullptr;
}

bool IsHiddenLineMode(int renderMode) { return renderMode == 4 || renderMode == 6 || renderMode == 20; }

// The key is widened to pointer size before %p prints it; the driver options take the image key in
// this form.
std::string PointerText(scene::Key key) {
    return plat::sys::FormatC("%s%p", scene::HUtility::extra_pointer_format(),
                              reinterpret_cast<void*>(static_cast<std::intptr_t>(key)));
}

}  // namespace

float PaperAspect() {
    constexpr float kSheet = 297.0f / 210.0f;
    scene::HBaseView* view = CComFunction::GetBaseView();
    if (view == nullptr) return kSheet;
    scene::Point corners[3] = {CComFunction::NoCamaraPtToWindowPt({0, 0, 0}),
                               CComFunction::NoCamaraPtToWindowPt({297, 0, 0}),
                               CComFunction::NoCamaraPtToWindowPt({0, 210, 0})};
    if (!scene::Open_Segment_By_Key(view->GetOverwriteKey())) return kSheet;
    // Converted in place while the overwrite segment is open, since "." means the open segment and
    // the result depends on its window.
    for (scene::Point& corner : corners) scene::Compute_Coordinates(".", "local window", corner, "local pixels", corner);
    scene::Close_Segment();
    const float a = std::fabs(corners[1].x - corners[0].x);
    const float b = std::fabs(corners[2].y - corners[0].y);
    const float aspect = a / b;
    // A zero height gives infinity or NaN and a zero width gives 0; these fall back to the sheet's
    // own ratio. Corners 594 pixels apart across and 420 down give 594 / 420 = 1.414.
    return std::isfinite(aspect) && aspect > 0 ? aspect : kSheet;
}

// The fraction is cut off, not rounded: 24 -> 41.67 -> 41 ms.
int FramePeriodFor(int frameRate) { return static_cast<int>(1000.0f / static_cast<float>(frameRate)); }

CAviCapture::~CAviCapture() {
    Finish();
    DeleteSegments();
}

// The image was inserted inside the image segment and goes with it, so its key is only reset.
// Clearing the keys makes a second call do nothing.
void CAviCapture::DeleteSegments() {
    if (m_imageSegment != scene::kNoKey) scene::Delete_By_Key(m_imageSegment);
    if (m_driverKey != scene::kNoKey) scene::Delete_By_Key(m_driverKey);
    m_imageSegment = m_imageKey = m_driverKey = scene::kNoKey;
}

bool CAviCapture::SetupCapture(int width, int height) {
    HTqBaseView* view = ActiveView();
    if (view == nullptr) return false;
    DeleteSegments();
    scene::Open_Segment("/");
    m_imageSegment = scene::Open_Segment("AviOutputImageSegment");
    m_imageKey = scene::Insert_Image(0, 0, 0, "rgba", width, height, nullptr);
    scene::Close_Segment();
    scene::Close_Segment();

    // The options are read while the view's segment is open and set on the driver segment later,
    // so that the video is drawn with the view's own settings.
    scene::Open_Segment_By_Key(view->GetViewKey());
    const std::string driverOptions = scene::Show_Driver_Options();
    std::string hiddenLine;
    if (IsHiddenLineMode(view->GetRenderMode()))
        hiddenLine = "hsra = hidden line, hidden line removal options = (" +
                     scene::PShow_One_Net_Rendering_Option("hidden line removal options") + ")";
    const std::string antiAlias = scene::PShow_One_Net_Rendering_Option("anti-aliasing");
    scene::Close_Segment();

    m_driverKey = scene::Open_Segment(plat::sys::FormatC("?driver/%s/image", "opengl"));
    scene::Set_Window_Frame("off");
    if (!hiddenLine.empty()) scene::Set_Rendering_Options(hiddenLine);
    if (!antiAlias.empty()) scene::Set_Rendering_Options("anti-alias = (" + antiAlias + ")");
    if (!driverOptions.empty()) scene::Set_Driver_Options(driverOptions);
    scene::Set_Driver_Options(plat::sys::FormatC(
        "isolated,no gamma correction,use window id = %s,subscreen = (-1, 1, -1, 1),debug = %ld",
        PointerText(m_imageKey).c_str(), 1048576L));
    scene::HPoint top, bottom;
    view->GetWindowColor(top, bottom);
    scene::Set_Color(plat::sys::FormatC("windows=(r=%f g=%f b=%f), window contrast = (r=%f g=%f b=%f)", top.x, top.y,
                                        top.z, bottom.x, bottom.y, bottom.z));
    scene::Set_Window_Pattern("s");
    scene::Include_Segment_By_Key(view->GetSceneKey());
    scene::Close_Segment();
    return true;
}

bool CAviCapture::Begin(const std::filesystem::path& file, int width, int height, int frameRate,
                        std::string& message) {
    // Runs before the count is reset, because Finish still needs the old count to decide whether
    // an earlier file is kept.
    Finish();
    m_error.clear();
    m_framesWritten = 0;
    std::optional<CFrameBitmap> bitmap = CFrameBitmap::Create(width, height);
    if (!bitmap) {
        message = "视频尺寸过大，无法生成视频！";
        return false;
    }
    if (!SetupCapture(width, height)) return false;
    m_bitmap = std::move(*bitmap);
    if (file.empty()) {
        message = "没有定义文件名，无法生成视频！";
        Finish();
        return false;
    }
    std::string reason;
    m_pWriter = CreateAvi(file, FramePeriodFor(frameRate), &reason);
    if (m_pWriter == nullptr) {
        message = plat::ui::ShownText("输出动画文件名有误，无法生成视频！") + "\n" + file.string() + "\n" + reason;
        Finish();
        return false;
    }
    // Set only once the writer exists, so that after a codec failure Finish removes the new,
    // frameless file and not one from an earlier run.
    m_file = file;
    AviCompressOptions options;
    options.fccHandler = "x264";
    if (ApplyAviCompression(m_pWriter, &m_bitmap, &options) != AVIERR_OK) {
        message = plat::ui::ShownText("视频编码器无法使用，无法生成视频！") + "\n" + file.string() + "\n" + AviLastError(m_pWriter);
        Finish();
        return false;
    }
    return true;
}

bool CAviCapture::CaptureStepFrames(int frameRate) {
    if (!m_bitmap.IsValid() || m_imageKey == scene::kNoKey || ActiveView() == nullptr) return false;
    // Taken before the drawing but read after it: the pointer leads to the image's raster, which
    // the update fills.
    const auto* rgba = static_cast<const std::uint8_t*>(scene::Show_Geometry_Pointer(m_imageKey, "rgba rasters"));
    if (rgba == nullptr) return false;
    scene::Open_Segment_By_Key(m_driverKey);
    scene::Set_Heuristics("incremental updates = on");
    // The scene holds still for the whole step: one rendering serves all its frames.
    const bool drawn = scene::Update_One_Display(".");
    scene::UnSet_One_Heuristic("incremental updates");
    scene::Close_Segment();
    if (!drawn) {
        m_error = "the view could not be drawn into the frame";
        return false;
    }
    m_bitmap.FillFromRgba(rgba);
    // One frame more than the rate: at 20 a step gets 21 frames of 50 ms, 1.05 s. Frames written
    // before a failure stay counted, so Finish keeps the file.
    for (int f = 0; f <= frameRate; ++f) {
        if (AddAviFrame(m_pWriter, &m_bitmap) != AVIERR_OK) {
            m_error = AviLastError(m_pWriter);
            if (m_error.empty()) m_error = "the frame was refused";
            return false;
        }
        ++m_framesWritten;
    }
    return true;
}

bool CAviCapture::Finish() {
    bool finished = true;
    if (m_pWriter != nullptr) {
        finished = CloseAvi(m_pWriter) == AVIERR_OK;
        // Cleared even when closing failed, so a repeated call skips the writer and returns true.
        m_pWriter = nullptr;
        if (m_framesWritten == 0) {
            std::error_code ignored;
            std::filesystem::remove(m_file, ignored);
        }
    }
    // An invalid bitmap makes CaptureStepFrames refuse until the next Begin.
    m_bitmap = CFrameBitmap{};
    return finished;
}
