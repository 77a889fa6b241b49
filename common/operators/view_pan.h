#pragma once
// Pans the view with a left-button drag: the program's pan tool, and the
// pan of the camera manipulator, which feeds it other buttons as the left.
#include "operators/camera_drag.h"
#include "platform/scene/view/camera_operators.h"

class HOpViewPan : public plat::scene::HOpCameraPan {
public:
    using HBaseView = plat::scene::HBaseView;
    using HEventInfo = plat::scene::HEventInfo;

    explicit HOpViewPan(HBaseView* view);
    const char* GetName() override { return "HOpViewPan"; }

    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    // 3 after a drag; the kit's pan release is not called.
    int OnLButtonUp(HEventInfo& event) override;

    // False while a boundary-condition node picker is the view's tool.
    bool IsAction();

private:
    DragRenderMode m_renderMode;
    plat::scene::Point m_ptPress;  // pixels
};
