#pragma once
// Zooms the view with a left-button drag (up zooms in): the program's zoom
// tool, and the zoom of the camera manipulator.
#include "operators/camera_drag.h"
#include "platform/scene/view/camera_operators.h"

class HOpViewZoom : public plat::scene::HOpCameraZoom {
public:
    using HBaseView = plat::scene::HBaseView;
    using HEventInfo = plat::scene::HEventInfo;

    explicit HOpViewZoom(HBaseView* view);
    const char* GetName() override { return "HOpViewZoom"; }

    int OnLButtonDownAndMove(HEventInfo& event) override;
    // 3 after a drag; the kit's zoom release is not called.
    int OnLButtonUp(HEventInfo& event) override;

private:
    DragRenderMode m_renderMode;
};
