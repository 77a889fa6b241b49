/*
 * Reads picture files into image geometries. One class serves all the formats: its instances
 * differ only in the name and extensions they are given, and img::Load gets just the path. The
 * loaded pixels go into the segment the caller names, and the new key goes back through imageKey.
 */
#include "image_input_handler.h"

#include "platform/imaging/image_file.h"
#include "platform/scene/kit.h"

namespace plat::scene {
namespace {

class ImageInputHandler final : public HInputHandler {
public:
    ImageInputHandler(const char* name, const char* types) : name_(name), types_(types) {}

    const char* GetInputName() const override { return name_; }
    const char* GetInputTypesString() const override { return types_; }
    int GetInputStyle() const override { return Image; }

    HFileIOResult FileInputToImageKey(const std::filesystem::path& file, Key* imageKey, Key segment,
                                      HInputHandlerOptions* options) override {
        // Cleared first, so that a failure leaves no old key with the caller.
        if (imageKey) *imageKey = kNoKey;
        if (file.empty()) return HIO_BadFileName;
        const img::LoadResult loaded = img::Load(file);
        if (!loaded.image) return HIO_Fail;
        std::string format = "rgba";
        // An image name of logo gives "rgba, name = logo".
        if (options && !options->imageName.empty()) format += ", name = " + options->imageName;
        if (!Open_Segment_By_Key(segment)) return HIO_Fail;
        const Key image = Insert_Image(0, 0, 0, format, loaded.image->width, loaded.image->height,
                                       loaded.image->rgba.data());
        // Closed before the result is checked, so the failing path leaves no segment open either.
        Close_Segment();
        if (image == kNoKey) return HIO_Fail;
        if (imageKey) *imageKey = image;
        return HIO_OK;
    }

private:
    const char* name_;
    const char* types_;
};

}  // namespace

void RegisterImageInputHandlers(HIOManager& manager) {
    manager.RegisterInputHandler(std::make_unique<ImageInputHandler>("HIOUtilityPNG", "png"));
    manager.RegisterInputHandler(std::make_unique<ImageInputHandler>("HIOUtilityJPEG", "jpg;jpeg"));
    manager.RegisterInputHandler(std::make_unique<ImageInputHandler>("HIOUtilityBMP", "bmp"));
}

}  // namespace plat::scene
