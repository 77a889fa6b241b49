// Pictures and other output of the program's view.
#include <algorithm>
#include <cstdint>
#include <system_error>

#include "foundation/com_file_func.h"
#include "display/color_bar.h"
#include "foundation/com_function.h"
#include "frame/contour_object.h"
#include "frame/document.h"
#include "frame/logo_image.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "markup/kq_paper.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/utility.h"
#include "platform/system/numbers.h"

namespace fs = std::filesystem;
namespace scene = plat::scene;
using scene::HFileIOResult;

namespace {

// Pictures narrower than this are rendered 2000 wide, lower than 600 are
// rendered 1000 high, and scaled down afterwards; the floor never makes a
// side longer than kLargestFloorSide (a 10 x 1000 picture would otherwise
// ask for 2000 x 200000 pixels).
constexpr int kNarrowPicture = 1000;
constexpr int kLowPicture = 600;
constexpr std::int64_t kLargestFloorSide = 8192;

struct RenderSize {
    int width = 0, height = 0;
    bool scaled = false;  // rendered at another size and scaled to the request
};

// Chooses the size to draw at. 500 x 400 becomes 2000 x 1600; 1200 x 500 becomes 2400 x 1000; 1200
// x 800 stays as it is. Width and height must be positive, since each may be a divisor; FileOutput
// checks this for pictures.
RenderSize SizeToRender(int w, int h) {
    // 64 bits, because 2000 times a height above about a million no longer fits an int.
    std::int64_t width = w, height = h;
    if (w < kNarrowPicture) {
        width = 2000;
        height = 2000LL * h / w;
    } else if (h < kLowPicture) {
        width = 1000LL * w / h;
        height = 1000;
    } else {
        return {w, h, false};
    }
    const std::int64_t longest = std::max(width, height);
    // The enlargement is cut back so that the longer side is 8192: 10 x 1000 first gives 2000 x
    // 200000, then 81 x 8192. A request already that long, such as 500 x 9000, is drawn at its own
    // size.
    if (longest > kLargestFloorSide) {
        const std::int64_t requested = std::max(w, h);
        if (requested >= kLargestFloorSide) return {w, h, false};
        width = std::max<std::int64_t>(w, w * kLargestFloorSide / requested);
        height = std::max<std::int64_t>(h, h * kLargestFloorSide / requested);
    }
    return {static_cast<int>(width), static_cast<int>(height), true};
}

bool IsHiddenLineMode(int renderMode) { return renderMode == 4 || renderMode == 6 || renderMode == 20; }

// What the preparation changed, so that the restoration puts it back.
struct Prepared {
    // Set only when the sheet was showing, so a sheet already hidden stays hidden afterwards.
    bool paperHidden = false;
    std::string axisVisibility;
    CColorBar* hiddenColorBar = nullptr;
};

// A successful OpenLogoSegment is balanced by the two closes; when it fails nothing is closed.
void SetLogoVisibility(const CKqPaper& paper, const char* visibility) {
    if (!OpenLogoSegment(paper)) return;
    // Clears the earlier setting first. Otherwise the "everything=off" set before output would
    // still hold when the restoring call names only cutting planes and cut edges.
    scene::UnSet_Visibility();
    scene::Set_Visibility(visibility);
    scene::Close_Segment();
    scene::Close_Segment();
}

// The view's own drawing settings for the picture's driver.
struct ViewLook {
    std::string driverOptions, renderingOptions, heuristics, colour, antiAliasing;
};

// Collects the settings as texts while the view's segment is open, so that WritePicture can apply
// them to another segment. If the segment cannot be opened, all of them stay empty.
ViewLook ReadLook(scene::HBaseView& view) {
    ViewLook look;
    if (!scene::Open_Segment_By_Key(view.GetViewKey())) return look;
    look.driverOptions = scene::Show_Driver_Options();
    look.renderingOptions = scene::Show_Rendering_Options();
    look.heuristics = scene::Show_Heuristics();
    // Without a colour set on the view's segment, the text is built from the two window colours,
    // so the picture gets the same background gradient.
    if (scene::Show_Existence("color") > 0) {
        look.colour = scene::Show_Color();
    } else {
        scene::Point top, bottom;
        view.GetWindowColor(top, bottom);
        look.colour = plat::sys::FormatC("windows=(r=%f g=%f b=%f), window contrast = (r=%f g=%f b=%f)", top.x, top.y,
                                         top.z, bottom.x, bottom.y, bottom.z);
    }
    look.antiAliasing = scene::PShow_One_Net_Rendering_Option("anti-aliasing");
    scene::Close_Segment();
    return look;
}

}  // namespace

HFileIOResult HTqBaseView::FileOutput(const fs::path& file, HOutputHandler* handler, HOutputHandlerOptions* options) {
    return FileOutput(file, handler, options, 1, nullptr);
}

HFileIOResult HTqBaseView::FileOutput(const fs::path& file, HOutputHandler* handler, HOutputHandlerOptions* options,
                                      int deleteImage, Key* imageKey) {
    // All these checks come before anything in the scene is changed, so they can return without
    // restoring. Past the preparation below, a failure has to go into result and run on to the
    // restoring steps.
    if (!handler) return scene::HIO_NoHandler;
    if (file.empty()) return scene::HIO_BadFileName;
    if (!options) return scene::HIO_BadOptions;
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    CKqPaper* paper = modelView ? modelView->GetPaper() : nullptr;
    if (!paper) return scene::HIO_NoContext;
    const int width = static_cast<int>(options->outputWidth);
    const int height = static_cast<int>(options->outputHeight);
    // The size matters only to the image style; other styles may come with a zero size.
    if (handler->GetOutputStyle() == HOutputHandler::Image && (width <= 0 || height <= 0)) return scene::HIO_BadOptions;

    scene::UseDatabase use(GetDatabase());
    const CSystemConfig& config = *CSystemConfig::GetInstance();
    Prepared prepared;
    if (paper->IsShow()) {
        paper->HidePaper();
        prepared.paperHidden = true;
    }
    // The logo setting chooses one of two treatments: hidden here, or kept and scaled by
    // TempDealWithInput.
    if (!config.m_bOutputLogo) SetLogoVisibility(*paper, "everything=off");
    // Keeps the triad's visibility in prepared; the mode 1 call after the output needs the same
    // string.
    TempDealWithInput(width, height, 0, 0, prepared.axisVisibility);
    CColorBar* colorBar = document->GetTirnContour().GetColorBar();
    if (colorBar && !config.m_bOutputColorBar && colorBar->IsShow()) {
        colorBar->Hide();
        prepared.hiddenColorBar = colorBar;
    }

    options->view = this;
    HFileIOResult result = scene::HIO_NoHandler;
    switch (handler->GetOutputStyle()) {
    case HOutputHandler::Model: {
        // Declared outside the if because the handler uses it through options during the whole
        // call.
        scene::HCamera camera;
        if (!options->camera) {
            GetCamera(camera);
            options->camera = &camera;
        }
        // A key given in the options limits the output to that part; otherwise the whole scene is
        // written.
        result = handler->FileOutputByKey(file, options->key == scene::kNoKey ? GetSceneKey() : options->key, options);
        // The local camera ends with this block, so the pointer must not stay in the caller's
        // options. A camera the caller supplied is left in place.
        if (options->camera == &camera) options->camera = nullptr;
        break;
    }
    case HOutputHandler::Image: result = WritePicture(file, handler, options, deleteImage, imageKey); break;
    case HOutputHandler::Hardcopy: result = WriteHardcopy(file, handler, options); break;
    case HOutputHandler::Html: result = WriteHtml(file, handler, options); break;
    default: break;
    }

    // Runs whatever the result was, so a failed write also gives the view back its sheet, logos,
    // triad and colour bar.
    if (prepared.paperHidden) paper->ShowPaper();
    if (!config.m_bOutputLogo) SetLogoVisibility(*paper, "cutting planes = off,cut edges=off");
    TempDealWithInput(width, height, 0, 1, prepared.axisVisibility);
    if (prepared.hiddenColorBar) prepared.hiddenColorBar->Show();
    return result;
}

// Empty also when the view's segment cannot be opened. Callers take empty as no hidden-line
// drawing: WritePicture sets no such option and WriteHardcopy falls back to the handler's
// algorithm.
std::string HTqBaseView::HiddenLineOption() const {
    if (!IsHiddenLineMode(GetRenderMode()) || !scene::Open_Segment_By_Key(GetViewKey())) return {};
    const std::string options = scene::PShow_One_Net_Rendering_Option("hidden line removal options");
    scene::Close_Segment();
    return "hsra = hidden line, hidden line removal options = (" + options + ")";
}

// Draws the scene into an image held in memory, has the handler write that image, and scales the
// file down when it was drawn larger than asked. The image and the driver that draws into it live
// in separate segments, so the driver can go while the image stays for the caller.
HFileIOResult HTqBaseView::WritePicture(const fs::path& file, HOutputHandler* handler, HOutputHandlerOptions* options,
                                        int deleteImage, Key* imageKey) {
    // These values go into the driver's physical size and resolution below, so zero is refused
    // before any segment is made.
    if (options->windowWidth == 0.0f || options->windowHeight == 0.0f || options->imageDpi == 0) {
        return scene::HIO_BadOptions;
    }
    const std::string extension = file.extension().string();
    const ViewLook look = ReadLook(*this);
    const std::string hiddenLine = HiddenLineOption();
    // The view's address in the segment names keeps the output segments of two views apart.
    const std::string address = plat::sys::FormatC("%p", static_cast<const void*>(this));

    const RenderSize size = SizeToRender(static_cast<int>(options->outputWidth), static_cast<int>(options->outputHeight));
    // The temporary file is named from the same extension as the target, and the scaling step then
    // writes the real one.
    const fs::path renderPath = size.scaled ? CComFunction::GetTempFileNameA(extension) : file;

    const Key holder = scene::Open_Segment("?driver/null/hbaseview_" + address);
    const Key image = scene::Insert_Image(0, 0, 0, "rgb", size.width, size.height, nullptr);
    scene::Close_Segment();
    if (imageKey) *imageKey = image;

    const Key driver = scene::Open_Segment("?driver/image/hbaseview_" + address);
    scene::Set_Window_Frame("off");
    if (!hiddenLine.empty()) scene::Set_Rendering_Options(hiddenLine);
    if (!look.antiAliasing.empty()) {
        scene::Set_Rendering_Options(plat::sys::FormatC("anti-alias = (%s), %s", look.antiAliasing.c_str(),
                                                        options->forceGrayscale ? "force grayscale = on"
                                                                                : "force grayscale = off"));
    }
    if (!look.driverOptions.empty()) scene::Set_Driver_Options(look.driverOptions);
    if (!look.renderingOptions.empty()) scene::Set_Rendering_Options(look.renderingOptions);
    if (!look.heuristics.empty()) scene::Set_Heuristics(look.heuristics);
    // Set after the view's own driver options, so that the window, subscreen and size of the
    // picture win over whatever was copied. The window id is the image's key written as a pointer,
    // which directs the drawing into that image. The factor 2.54 turns inches into centimetres: a
    // width of 10 becomes 25.4.
    scene::Set_Driver_Options(plat::sys::FormatC(
        "debug = %ld,use window id = %s%p,subscreen = (-1, 1, -1, 1),isolated,no gamma correction,"
        "physical size = (%g, %g),hardcopy resolution = %d",
        0L, scene::HUtility::extra_pointer_format(), reinterpret_cast<void*>(static_cast<std::intptr_t>(image)),
        options->windowWidth * 2.54, options->windowHeight * 2.54, options->imageDpi));
    scene::Set_Color(look.colour);
    scene::Set_Window_Pattern("Down");
    // The scene is included, not copied, so the picture shows what FileOutput has just hidden or
    // scaled, and deleting the driver leaves the scene alone.
    scene::Include_Segment_By_Key(GetSceneKey());
    scene::Control_Update(".", "redraw everything");
    // Draws now; the image must be filled before the handler reads it.
    scene::Update_One_Display(".");
    scene::Close_Segment();

    // A failed image insertion becomes a result rather than a return, so the segments are still
    // deleted.
    HFileIOResult result = image == scene::kNoKey ? scene::HIO_Fail : handler->FileOutputFromImageKey(renderPath, image, options);
    // The driver draws the scene while it exists; the picture is taken.
    scene::Delete_By_Key(driver);
    // Deleting the holder deletes the image in it, so the key handed out above is taken back. With
    // deleteImage 0 both remain, and removing the image is up to the caller.
    if (deleteImage != 0) {
        scene::Delete_By_Key(holder);
        if (imageKey) *imageKey = scene::kNoKey;
    }
    if (size.scaled) {
        // Scaling is tried only on a picture that was written. The temporary file is removed in
        // either case, and a failure to remove it does not change the result.
        if (result == scene::HIO_OK &&
            !CComFileFunc::AdjustImageSize(renderPath, file, static_cast<int>(options->outputWidth),
                                           static_cast<int>(options->outputHeight))) {
            result = scene::HIO_Fail;
        }
        std::error_code ignored;
        fs::remove(renderPath, ignored);
    }
    return result;
}

HFileIOResult HTqBaseView::WriteHardcopy(const fs::path& file, HOutputHandler* handler, HOutputHandlerOptions* options) {
    std::string hsra = HiddenLineOption();
    if (hsra.empty()) {
        // A handler that names no algorithm of its own gets "painters".
        const char* algorithm = handler->GetOutputDefaultHSRA();
        hsra = plat::sys::FormatC("hsra = %s", algorithm ? algorithm : "painters");
    }
    options->hsraOptions = hsra;
    scene::Point top, bottom;
    GetWindowColor(top, bottom);
    // Only the top colour is passed on; the bottom colour of a gradient is not used here.
    options->windowColor = top;
    return handler->FileOutputByKey(file, GetSceneKey(), options);
}

HFileIOResult HTqBaseView::WriteHtml(const fs::path& file, HOutputHandler* handler, HOutputHandlerOptions* options) {
    // The page comes with a stream file beside it, so the handler for that is looked up before the
    // page is written.
    HOutputHandler* hsf = scene::HDB::GetHIOManager()->GetOutputHandler("hsf");
    if (!hsf) return scene::HIO_NoHandler;
    HFileIOResult result = handler->FileOutputByKey(file, GetOverwriteKey(), options);
    if (result != scene::HIO_OK) return result;
    const std::string name = file.string();
    // The companion takes the page's name: "out/report.html" gives "out/report.hsf".
    const std::size_t dot = name.rfind('.');
    return hsf->FileOutputByKey(name.substr(0, dot) + ".hsf", GetOverwriteKey(), options);
}

// Called in pairs with the same saved string, mode 0 before the output and mode 1 after it.
// Without a drawing sheet neither call does anything.
void HTqBaseView::TempDealWithInput(int width, int height, int, int mode, std::string& saved) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    CKqPaper* paper = modelView ? modelView->GetPaper() : nullptr;
    if (!paper) return;
    if (scene::Open_Segment_By_Key(GetAxisTriadKey())) {
        if (mode == 0) {
            saved = scene::Show_Visibility();
            scene::Set_Visibility("everything=off");
        } else if (mode == 1) {
            // Removes the "everything=off" of mode 0. An empty saved text means there was nothing
            // to put back, so the triad then follows its parent segments again.
            scene::UnSet_Visibility();
            if (!saved.empty()) scene::Set_Visibility(saved);
        }
        scene::Close_Segment();
    }
    if (!CSystemConfig::GetInstance()->m_bOutputLogo) return;
    if (mode == 0) {
        // The sheet is 297 x 210, A4 landscape in millimetres; the distance between its opposite
        // corners gives its present size in pixels.
        const scene::Point sheet = SheetPixelDistance(*this, {0, 0, 0}, {297, 210, 0});
        // 1217.7 is the sheet's width at the screen scale: 297 x 41 / 10.
        if (sheet.y > 0) SetLogoImageScale(*paper, width / 1217.7f, (sheet.x / 1217.7f) * (height / sheet.y));
    } else if (mode == 1) {
        ScaleLogoToScreen(*this, *paper, kLogoScaleDivisor);
    }
}
