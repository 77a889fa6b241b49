#pragma once
// The program's model: writes the model, or a picture of it through the
// program's view.
#include <filesystem>

#include "platform/scene/view/base_model.h"

class HTqBaseView;

class HTqBaseModel : public plat::scene::HBaseModel {
public:
    explicit HTqBaseModel(const char* name = nullptr) : HBaseModel(name) {}

    // 5 for no name or one longer than 4097 characters, 4 without a handler
    // for the extension ("hmf" when there is none); with a view, that view's
    // FileOutput; without one, the model segment through a model handler
    // (4 for any other). The model segment's user value records the kind of
    // model: 1 static, 2 LMV.
    plat::scene::HFileIOResult WriteWithOptions(const std::filesystem::path& file, HTqBaseView* view,
                                                plat::scene::HOutputHandlerOptions* options, int deleteImage,
                                                plat::scene::Key* imageKey);
    plat::scene::HFileIOResult WriteWithOptions(const std::filesystem::path& file, plat::scene::HBaseView* view,
                                                plat::scene::HOutputHandlerOptions* options) override;
};
