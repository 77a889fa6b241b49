#pragma once
// The camera operators of a view. Each works with the left button (a
// manipulator feeds them other buttons as left-button events): press, drag
// steps, release. While a drag moves the camera the view hears
// CameraPositionChanged(false, false) and is updated; the release reports
// CameraPositionChanged(true, true).
#include <memory>

#include "platform/scene/view/base_operator.h"

namespace plat::scene {

// Moves camera and target so that the point under the cursor (on the plane
// of the target) follows the cursor.
class HOpCameraPan : public HBaseOperator {
public:
    explicit HOpCameraPan(HBaseView* view, int doRepeat = 0, int doCapture = 1);
    const char* GetName() override { return "HOpCameraPan"; }
    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;
};

// Dragging up narrows the field (zooms in), dragging down widens it: the
// field is divided by 1 + the upward travel in window units.
class HOpCameraZoom : public HBaseOperator {
public:
    explicit HOpCameraZoom(HBaseView* view, int doRepeat = 0, int doCapture = 1);
    const char* GetName() override { return "HOpCameraZoom"; }
    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;
};

// Turns the camera about a centre (the camera target): a drag across the
// window turns the model half a turn the way the cursor goes, a drag up
// tilts it towards the top.
class HOpCameraOrbit : public HBaseOperator {
public:
    explicit HOpCameraOrbit(HBaseView* view, int doRepeat = 0, int doCapture = 1);
    const char* GetName() override { return "HOpCameraOrbit"; }
    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;

protected:
    // Turns the camera (position, target and up vector) about `centre` by the
    // window travel (dx, dy) since the previous drag step.
    void Turn(const Point& centre, double dx, double dy);

    // The turns (degrees) of the last step about the camera's right (x),
    // up (y) and line of sight (z, none here), and the window position of
    // the previous step.
    float angleX_ = 0, angleY_ = 0, angleZ_ = 0;
    float previousX_ = 0, previousY_ = 0;
};

// Orbits about the point of the model under the cursor at the press (the
// camera target when nothing is there). With the bounding-box flag set, the
// box around the model is shown during the drag.
class HOpCameraRelativeOrbit : public HOpCameraOrbit {
public:
    explicit HOpCameraRelativeOrbit(HBaseView* view, int doRepeat = 0, int doCapture = 1);
    const char* GetName() override { return "HOpCameraRelativeOrbit"; }
    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;

protected:
    bool showBoundingBox_ = true;
    Point centre_;
};

// Forwards buttons to four camera operators it owns: left drag orbits
// (about the picked point when constructed with `relativeOrbitOnLeft`; with
// Shift it pans, with Ctrl it zooms), middle drag pans, right drag zooms, and
// the wheel zooms by 1.1 per notch, out on a forward turn (in when the view
// says SetInvertMouseWheelZoom, as the program's views do). Missing operators
// are made here.
class HOpCameraManipulate : public HBaseOperator {
public:
    HOpCameraManipulate(HBaseView* view, int doRepeat = 0, int doCapture = 1, HBaseOperator* orbit = nullptr,
                        HBaseOperator* pan = nullptr, HBaseOperator* zoom = nullptr,
                        HBaseOperator* relativeOrbit = nullptr, bool relativeOrbitOnLeft = false);
    const char* GetName() override { return "HOpCameraManipulate"; }

    HBaseOperator* GetOrbitOperator() const { return orbit_.get(); }
    HBaseOperator* GetPanOperator() const { return pan_.get(); }
    HBaseOperator* GetZoomOperator() const { return zoom_.get(); }
    HBaseOperator* GetRelativeOrbitOperator() const { return relativeOrbit_.get(); }

    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;
    int OnMButtonDown(HEventInfo& event) override;
    int OnMButtonDownAndMove(HEventInfo& event) override;
    int OnMButtonUp(HEventInfo& event) override;
    int OnRButtonDown(HEventInfo& event) override;
    int OnRButtonDownAndMove(HEventInfo& event) override;
    int OnRButtonUp(HEventInfo& event) override;
    int OnMouseWheel(HEventInfo& event) override;

private:
    HBaseOperator* LeftTarget(const HEventInfo& event) const;

    std::unique_ptr<HBaseOperator> orbit_, pan_, zoom_, relativeOrbit_;
    bool relativeOrbitOnLeft_;
    HBaseOperator* leftDrag_ = nullptr;  // which operator the left press went to
};

// Clicking selects: the hit at the view's selection level goes into the
// view's selection set (Shift or Ctrl toggles it); a click on nothing
// empties the set unless Shift or Ctrl is held.
class HOpSelectAperture : public HBaseOperator {
public:
    explicit HOpSelectAperture(HBaseView* view, int doRepeat = 0, int doCapture = 1);
    const char* GetName() override { return "HOpSelectAperture"; }
    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;
    // Selects at the event's window position; returns the number of hits.
    virtual int HandleSelection(HEventInfo& event);

private:
    Point pressPixel_;
};

}  // namespace plat::scene
