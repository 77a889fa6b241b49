#pragma once
// A model: the segment that holds what views of it show ("?Include
// Library/model_N"), included in each view's scene.
#include <filesystem>

#include "platform/scene/database.h"
#include "platform/scene/view/io_manager.h"

namespace plat::scene {

class HBaseModel {
public:
    // `name` names the model segment; null gives "model_N". The model lives
    // in the current database.
    explicit HBaseModel(const char* name = nullptr);
    virtual ~HBaseModel();
    HBaseModel(const HBaseModel&) = delete;
    HBaseModel& operator=(const HBaseModel&) = delete;

    Key GetModelKey() const { return modelKey_; }
    Database& GetDatabase() const { return database_; }

    // Kinds of model that a model writer records.
    void SetStaticModel(bool on) { static_ = on; }
    bool GetStaticModel() const { return static_; }
    void SetLMVModel(bool on) { lmv_ = on; }
    bool GetLMVModel() const { return lmv_; }

    // Writes through the handler of the file's extension: a picture of the
    // view, or the model segment for a model handler. HIO_BadFileName for an
    // empty name, HIO_NoHandler without a handler (or for a picture without
    // a view).
    virtual HFileIOResult WriteWithOptions(const std::filesystem::path& file, HBaseView* view,
                                           HOutputHandlerOptions* options);

private:
    Database& database_;
    Key modelKey_ = kNoKey;
    bool static_ = false;
    bool lmv_ = false;
};

}  // namespace plat::scene
