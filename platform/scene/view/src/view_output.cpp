// File output of a view: pictures through an image driver, model output by key.
#include <cmath>

#include "platform/imaging/image.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/system/numbers.h"

namespace plat::scene {
namespace {

// The picture size the options ask for: the output size, else the window's
// physical size at the resolution.
bool PictureSize(const HOutputHandlerOptions& options, int& width, int& height) {
    width = static_cast<int>(options.outputWidth);
    height = static_cast<int>(options.outputHeight);
    if (width <= 0 || height <= 0) {
        width = static_cast<int>(std::lround(options.windowWidth * options.imageDpi));
        height = static_cast<int>(std::lround(options.windowHeight * options.imageDpi));
    }
    return img::IsAcceptableSize(width, height);
}

}  // namespace

HFileIOResult HBaseView::FileOutput(const std::filesystem::path& file, HOutputHandler* handler,
                                    HOutputHandlerOptions* options) {
    if (!handler) return HIO_NoHandler;
    if (file.empty()) return HIO_BadFileName;
    if (!options) return HIO_BadOptions;
    options->view = this;
    UseDatabase use(database_);
    switch (handler->GetOutputStyle()) {
    case HOutputHandler::Model:
        return handler->FileOutputByKey(file, options->key == kNoKey ? sceneKey_ : options->key, options);
    case HOutputHandler::Image: {
        int width = 0, height = 0;
        if (!PictureSize(*options, width, height)) return HIO_BadOptions;
        // The picture: an image in a segment of its own, drawn by an image
        // driver that includes the scene with the view's window colours.
        const Key holder = Create_Segment("?driver/null/" + std::to_string(viewKey_) + "_output");
        Open_Segment_By_Key(holder);
        const Key image = Insert_Image(0, 0, 0, "rgba", width, height, nullptr);
        Close_Segment();
        HPoint top, bottom;
        GetWindowColor(top, bottom);
        const Key driver = Open_Segment("?driver/image/" + std::to_string(viewKey_) + "_output");
        Set_Driver_Options(sys::FormatC("use window id = 0x%llx, hardcopy resolution = %d",
                                        static_cast<unsigned long long>(image), options->imageDpi));
        Set_Color(sys::FormatC("windows=(r=%g g=%g b=%g),window contrast=(r=%g g=%g b=%g)", top.x, top.y, top.z,
                               bottom.x, bottom.y, bottom.z));
        Set_Window_Pattern(top == bottom ? "solid" : "Down");
        Include_Segment_By_Key(sceneKey_);
        Close_Segment();
        HFileIOResult result = HIO_Fail;
        if (image != kNoKey && Update_One_Display(Show_Segment(driver))) {
            result = handler->FileOutputFromImageKey(file, image, options);
        }
        Delete_By_Key(driver);
        Delete_By_Key(holder);
        return result;
    }
    default: return HIO_NoHandler;
    }
}

}  // namespace plat::scene
