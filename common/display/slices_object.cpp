/*
 * Holds the slice settings and applies them to the active files in 3D mode: UpdateSlices builds,
 * keeps or deletes each file's slice segment, then redraws the view. A changed position or plane
 * reaches an existing slice only when rebuild is set.
 */
#include "display/slices_object.h"

#include <vector>

#include "display/slice_table.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "platform/scene/kit.h"

namespace scene = plat::scene;

void CSlicesObject::onitialParam() {
    m_show = 0;
    m_position = 0;
    m_planeType = "X-Plane";
    m_showContour = 1;
    m_showMesh = 1;
    m_showSphere = 0;
}

void CSlicesObject::UpdateSlices(bool rebuild) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    if (document == nullptr) return;
    std::vector<CFileObject*> files;
    document->GetActiveFiles(files);
    for (CFileObject* file : files) {
        if (!file->Is3DMode()) continue;
        file->ShowSliceThroughModel(m_show != 0);
        if (m_show == 0) {
            if (file->GetSliceKey() != scene::kNoKey) {
                scene::Delete_By_Key(file->GetSliceKey());
                // Without this reset the deleted key would pass for an existing slice, and showing
                // slices again would not recompute it.
                file->SetSliceKey(scene::kNoKey);
            }
            continue;
        }
        if (rebuild || file->GetSliceKey() == scene::kNoKey) {
            file->GetSliceTable()->ComputeSlices(m_planeType, m_position);
            file->BuildSlice();
        }
        if (!scene::Open_Segment_By_Key(file->GetSliceKey())) continue;
        // Both start from off, so that a switch turned off since the last call does not leave its
        // part visible.
        scene::Set_Visibility("faces=off, edges=off");
        if (m_showContour) scene::Set_Visibility("faces=on");
        if (m_showMesh) scene::Set_Visibility("edge=on");
        scene::Close_Segment();
    }
    if (document->getModelView() != nullptr) document->getModelView()->update();
}
