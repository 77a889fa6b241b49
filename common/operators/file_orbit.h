#pragma once
// What the orbits about the current data set share: the middle of the data
// set they turn about, the quicker render mode of a drag and the flag that
// marks a drag as one undoable camera change.
#include "operators/camera_drag.h"
#include "platform/scene/view/camera_operators.h"

class HOpFileOrbit : public plat::scene::HOpCameraOrbit {
public:
    using HBaseView = plat::scene::HBaseView;
    using HEventInfo = plat::scene::HEventInfo;
    using HPoint = plat::scene::Point;

    // The kit's orbit on the view, not repeating, capturing the mouse.
    explicit HOpFileOrbit(HBaseView* view);

    // The middle of the current data set's segment: 1; without an active
    // document, current data set or segment 0, and `centre` stays.
    int GetFileMiddlePoint(HPoint& centre);
    // A drag marks itself as one camera change to undo from its first step
    // to its release.
    void RecordUndoCameraItem();
    void SetRecordUndoFlag(int flag) { m_nRecordUndo = flag; }

protected:
    DragRenderMode m_renderMode;
    HPoint m_ptCenter;  // world
    int m_nRecordUndo = 0;
};
