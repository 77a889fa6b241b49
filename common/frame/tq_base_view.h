#pragma once
// The program's 3D view. Beside the view's own operator (the camera) it
// holds one program operator (a drawing or picking tool), so both work at
// once; and it writes pictures and other output with the program's rules for
// what a picture holds (logos, model, colour bar, drawing sheet, axis triad)
// and for the smallest size it renders.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/view/base_view.h"

class HTqBaseView : public plat::scene::HBaseView {
public:
    using HBaseOperator = plat::scene::HBaseOperator;
    using HOutputHandler = plat::scene::HOutputHandler;
    using HOutputHandlerOptions = plat::scene::HOutputHandlerOptions;
    using HFileIOResult = plat::scene::HFileIOResult;
    using Key = plat::scene::Key;

    // The kit view's arguments, passed on unchanged.
    explicit HTqBaseView(plat::scene::HBaseModel* model, const char* alias = nullptr, const char* driverType = nullptr,
                         const char* instanceName = nullptr, void* windowHandle = nullptr, void* colormap = nullptr,
                         void* clipOverride = nullptr, void* windowHandle2 = nullptr, const char* driverPath = nullptr);
    ~HTqBaseView() override;

    // Ends the held program operator (deleted) and installs the new one (may
    // be null) as a mouse listener of priority 5; the view owns it. Handing
    // over the operator already held changes nothing.
    void SetTqOperator(HBaseOperator* op);
    HBaseOperator* GetTqOperator() const { return m_pTqOperator.get(); }

    // The kit's report of a camera change, then the 2D coordinate axes of
    // the active document follow the new camera.
    void CameraPositionChanged(bool emitMessage = false, bool smoothTransition = false) override;

    // Writes the picture or model through the handler: 1 written, 3 no active
    // document, model view or drawing sheet, 4 no handler or a style not
    // handled, 5 no file name, 6 no options or an unusable picture size;
    // other values come from the handler. The view is left as it was found.
    // With deleteImage 0 the picture's image stays and imageKey (when given)
    // receives it.
    HFileIOResult FileOutput(const std::filesystem::path& file, HOutputHandler* handler, HOutputHandlerOptions* options,
                             int deleteImage, Key* imageKey);
    HFileIOResult FileOutput(const std::filesystem::path& file, HOutputHandler* handler,
                             HOutputHandlerOptions* options) override;

    // Prepares the view for a picture of width x height pixels (mode 0) or
    // restores it afterwards (mode 1): the axis triad's visibility goes into
    // and comes back from `saved`, and the logos are scaled to the picture
    // and back to the screen.
    void TempDealWithInput(int width, int height, int unused, int mode, std::string& saved);

private:
    HFileIOResult WritePicture(const std::filesystem::path& file, HOutputHandler* handler,
                               HOutputHandlerOptions* options, int deleteImage, Key* imageKey);
    HFileIOResult WriteHardcopy(const std::filesystem::path& file, HOutputHandler* handler,
                                HOutputHandlerOptions* options);
    HFileIOResult WriteHtml(const std::filesystem::path& file, HOutputHandler* handler, HOutputHandlerOptions* options);
    // The hidden-line option of the render modes that draw hidden lines; empty otherwise.
    std::string HiddenLineOption() const;

    std::unique_ptr<HBaseOperator> m_pTqOperator;
};
