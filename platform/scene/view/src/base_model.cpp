/*
 * Gives a model its own segment in the include library of the database current at construction,
 * deletes that segment on destruction if it still exists, and writes the model through the output
 * handler found for a file extension. The key stored by the constructor is what the other two work
 * on.
 */
#include "platform/scene/view/base_model.h"

#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/view/utility.h"

namespace plat::scene {

HBaseModel::HBaseModel(const char* name) : database_(CurrentDatabase()) {
    std::string path;
    if (name && *name) {
        path = std::string("?Include Library/") + name;
    } else {
        for (int n = 0;; ++n) {
            path = "?Include Library/model_" + std::to_string(n);
            Status status;
            // Stops at the first path that does not resolve: with model_0 and model_1 taken, the
            // new segment is model_2.
            if (!database_.Tree().Resolve(database_.Tree().Root(), path, false, status)) break;
        }
    }
    modelKey_ = Create_Segment(path);
}

HBaseModel::~HBaseModel() {
    UseDatabase use(database_);
    if (database_.Tree().FindSegment(modelKey_)) Delete_By_Key(modelKey_);
}

HFileIOResult HBaseModel::WriteWithOptions(const std::filesystem::path& file, HBaseView* view,
                                           HOutputHandlerOptions* options) {
    if (file.empty()) return HIO_BadFileName;
    std::string extension = HUtility::FindFileNameExtension(file.string());
    if (extension.empty()) extension = "hmf";
    HOutputHandler* handler = HDB::GetHIOManager()->GetOutputHandler(extension);
    if (!handler) return HIO_NoHandler;
    // A given view does the writing itself, before the handler's output style is asked.
    if (view) return view->FileOutput(file, handler, options);
    if (handler->GetOutputStyle() != HOutputHandler::Model) return HIO_NoHandler;
    UseDatabase use(database_);
    return handler->FileOutputByKey(file, modelKey_, options);
}

}  // namespace plat::scene
