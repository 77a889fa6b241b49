/*
 * Picks an output handler by the file's extension and writes the model through it. The overload
 * for the kit's view type narrows the view and passes on to the full one, asking for the image to
 * be deleted. That one checks name and handler, marks the model segment with its kind, then hands
 * over to the view or, without one, to the handler itself.
 */
#include "frame/tq_base_model.h"

#include "frame/tq_base_view.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/utility.h"

namespace scene = plat::scene;

namespace {
constexpr std::size_t kLongestFileName = 4097;
}

scene::HFileIOResult HTqBaseModel::WriteWithOptions(const std::filesystem::path& file, scene::HBaseView* view,
                                                    scene::HOutputHandlerOptions* options) {
    // A view of another class becomes null in the cast, so the model segment is written instead of
    // a picture.
    return WriteWithOptions(file, dynamic_cast<HTqBaseView*>(view), options, 1, nullptr);
}

scene::HFileIOResult HTqBaseModel::WriteWithOptions(const std::filesystem::path& file, HTqBaseView* view,
                                                    scene::HOutputHandlerOptions* options, int deleteImage,
                                                    scene::Key* imageKey) {
    const std::string name = file.string();
    if (name.empty() || name.size() > kLongestFileName) return scene::HIO_BadFileName;
    std::string extension = scene::HUtility::FindFileNameExtension(name);
    if (extension.empty()) extension = "hmf";
    scene::HOutputHandler* handler = scene::HDB::GetHIOManager()->GetOutputHandler(extension);
    if (!handler) return scene::HIO_NoHandler;
    scene::UseDatabase use(GetDatabase());
    if (scene::Open_Segment_By_Key(GetModelKey())) {
        if (GetStaticModel()) {
            scene::Set_User_Value(1);
        } else if (GetLMVModel()) {
            scene::Set_User_Value(2);
        }
        scene::Close_Segment();
    }
    if (view) return view->FileOutput(file, handler, options, deleteImage, imageKey);
    if (handler->GetOutputStyle() != scene::HOutputHandler::Model) return scene::HIO_NoHandler;
    return handler->FileOutputByKey(file, GetModelKey(), options);
}
