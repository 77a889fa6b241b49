#pragma once
// Orbits the view about the point of the model under the cursor at the
// press (the camera target when nothing is there), 2D models included: the
// relative orbit of the camera manipulator.
#include "platform/scene/view/camera_operators.h"

class HOpViewRotateRelative : public plat::scene::HOpCameraRelativeOrbit {
public:
    using HBaseView = plat::scene::HBaseView;
    using HEventInfo = plat::scene::HEventInfo;

    HOpViewRotateRelative(HBaseView* view, int doRepeat, int doCapture);
    const char* GetName() override { return "HOpViewRotateRelative"; }

    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    // Only the cursor: the drag stays started and no camera change is reported.
    int OnLButtonUp(HEventInfo& event) override;

private:
    // The world position of the last hit under the pointer; the camera target without one.
    plat::scene::Point PickCentre(const HEventInfo& event);

    plat::scene::Point m_ptCenter;  // world
};
