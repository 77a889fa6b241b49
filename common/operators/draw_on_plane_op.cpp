/*
 * Supplies the normal of the plane a shape lies in: the z axis, unless the current file is in 3D
 * mode, where the face under the click decides.
 */
#include "operators/draw_on_plane_op.h"

#include "files/file_object.h"
#include "operators/face_under_cursor.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/view/event_info.h"

namespace scene = plat::scene;

void CDrawOnPlaneOpBase::FixPlane(const scene::HEventInfo& event) {
    const CFileObject* file = CurrentFile();
    if (file && file->Is3DMode()) {
        ComputeNormal(event.GetMouseWindowPos());
    } else {
        m_ptNormal = {0, 0, 1};
    }
}

void CDrawOnPlaneOpBase::ComputeNormal(HPoint windowPoint) {
    if (!GetView() || !scene::Open_Segment_By_Key(GetView()->GetSceneKey())) return;
    // The projection is read from the open segment, so the view's scene segment is opened for this
    // one query and closed before the face search.
    const std::string projection = scene::Show_Camera_Projection();
    scene::Close_Segment();
    if (projection != "orthographic" && projection != "perspective") return;
    const CFileObject* file = CurrentFile();
    if (!file || !file->Is3DMode()) return;
    const CFaceUnderCursor face = FindFaceUnderCursor(m_pModelView, windowPoint, *file);
    if (face.Found()) m_ptNormal = face.normal;
}
