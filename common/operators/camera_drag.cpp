/*
 * Gives the camera tools their cursors, a quicker render mode for the length of a drag, and the
 * centre of the current data set. Lower and Restore work as a pair around the drag and share the
 * saved mode, while the free functions keep no state of their own between calls.
 */
#include "operators/camera_drag.h"

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/view/view_modes.h"
#include "platform/ui/cursor.h"

namespace scene = plat::scene;

void SetLibraryCursor(int resourceId) {
    CTqResourceGuard guard;
    plat::ui::SetCursor(plat::ui::LoadCursor(resourceId));
}

void SetStandardCursor(int id) { plat::ui::SetCursor(plat::ui::LoadStandardCursor(id)); }

void DragRenderMode::Lower(scene::HBaseView& view) {
    const int mode = view.GetRenderMode();
    int quicker = 0;
    if (mode == scene::HRenderHiddenLine) quicker = scene::HRenderFakeHiddenLine;
    if (mode == scene::HRenderShadedHiddenLine) quicker = scene::HRenderShadedHiddenLineFast;
    // Other modes stay as they are and nothing is saved, so the later Restore does nothing. A
    // second Lower that finds the quicker mode already set also ends here and keeps the mode saved
    // first.
    if (quicker == 0) return;
    m_saved = mode;
    m_lowered = true;
    view.SetRenderMode(quicker, false);
}

void DragRenderMode::Restore(scene::HBaseView& view) {
    if (!m_lowered) return;
    m_lowered = false;
    view.SetRenderMode(m_saved, false);
}

bool GetCurrentFileMiddlePoint(scene::Point& centre) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (!file || file->GetKey() == scene::kNoKey) return false;
    scene::Point min, max;
    if (!scene::Open_Segment_By_Key(file->GetKey())) return false;
    const bool measured = scene::Compute_Circumcuboid(".", min, max);
    // Closed before the result is looked at, so a failed measurement does not leave the segment
    // open.
    scene::Close_Segment();
    if (!measured) return false;
    // A box from (0, 0, 0) to (10, 4, 2) gives (5, 2, 1).
    centre = {(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2};
    return true;
}
