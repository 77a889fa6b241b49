#pragma once
// Orbits a 3D data set about its middle with a left-button drag: the
// program's rotate tool, and the orbit of the camera manipulator. A 2D data
// set is not orbited.
#include "operators/file_orbit.h"

class HOpViewRotate : public HOpFileOrbit {
public:
    explicit HOpViewRotate(HBaseView* view);
    const char* GetName() override { return "HOpViewRotate"; }

    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;

    bool IsAction() { return true; }
};
