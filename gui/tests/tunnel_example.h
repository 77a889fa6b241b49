#pragma once
// The bundled tunnel example read into the started program as the
// load-input command reads it, without its folder dialog, and fitted in the
// view: the model the screen tests of marks and bolts draw over.
#include <filesystem>

#include "files/file_object.h"
#include "files/input_folder_io.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"

namespace morvane_test {

inline const std::filesystem::path kTunnelExample =
    std::filesystem::path(PROJECT_DIR) / "examples" / "tunnel_excavation_2d" / "input";

// The data set read, or nullptr when there is no document or the example
// cannot be read.
inline CFileObject* OpenTunnelExample() {
    CTqDocument* document = CTqApplication::getApp() ? CTqApplication::getApp()->getActiveDocument() : nullptr;
    if (document == nullptr) return nullptr;
    document->AdjustBeforeOpenFile(0);
    CFileObject* file = document->AppendFileObjToList(document->BuildFile("input_folder_file"));
    if (!CInputFolderIO(file).Read(kTunnelExample)) return nullptr;
    document->OpenFileCompleted(file);
    CComFunction::Update();
    document->getModelView()->getTqBaseView()->FitWorld();
    return file;
}

}  // namespace morvane_test
