#pragma once
// What the camera tools share while a drag lasts: a quicker render mode,
// their cursors, and the middle of the current data set they turn about.
#include "platform/scene/types.h"

namespace plat::scene {
class HBaseView;
}

// The library's cursor resources of the orbit and zoom drags.
inline constexpr int kOrbitCursorResource = 2017;
inline constexpr int kZoomCursorResource = 2018;

// Shows one of the library's own cursors (looked up with the library's
// resources current) or one of the standard ones.
void SetLibraryCursor(int resourceId);
void SetStandardCursor(int id);

// While a drag lasts the hidden-line modes (4 and 20) give way to their
// quicker forms (6 and 21); the mode found is restored at the release.
class DragRenderMode {
public:
    void Lower(plat::scene::HBaseView& view);
    void Restore(plat::scene::HBaseView& view);

private:
    bool m_lowered = false;
    int m_saved = 0;
};

// The middle of the box round the current data set's segment, in world
// coordinates. False, and `centre` untouched, without an active document,
// a current data set or its segment.
bool GetCurrentFileMiddlePoint(plat::scene::Point& centre);
