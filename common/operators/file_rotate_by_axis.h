#pragma once
// Turns the camera about a fixed world axis through the middle of the
// current data set while the left button drags: the ribbon's "rotate about
// x / y / z" tools. Each unit of pointer travel (window units, the larger of
// the x and y steps giving the sense) turns 424.115 degrees, so dragging
// back turns back.
#include "operators/file_orbit.h"

class HOpFileRotateByAixs : public HOpFileOrbit {
public:
    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;

protected:
    HOpFileRotateByAixs(HBaseView* view, const plat::scene::Vector& axis);

private:
    // The pointer from the centre's window position.
    plat::scene::Point Pointer(const HEventInfo& event);

    plat::scene::Vector m_axis;
};

class HOpFileRotateByXAixs : public HOpFileRotateByAixs {
public:
    explicit HOpFileRotateByXAixs(HBaseView* view) : HOpFileRotateByAixs(view, {1, 0, 0}) {}
    const char* GetName() override { return "HOpFileRotateByXAixs"; }
};

class HOpFileRotateByYAixs : public HOpFileRotateByAixs {
public:
    explicit HOpFileRotateByYAixs(HBaseView* view) : HOpFileRotateByAixs(view, {0, 1, 0}) {}
    const char* GetName() override { return "HOpFileRotateByYAixs"; }
};

class HOpFileRotateByZAixs : public HOpFileRotateByAixs {
public:
    explicit HOpFileRotateByZAixs(HBaseView* view) : HOpFileRotateByAixs(view, {0, 0, 1}) {}
    const char* GetName() override { return "HOpFileRotateByZAixs"; }
};
