#pragma once
// The view's camera manipulator: it owns four camera tools (orbit, pan, zoom
// and orbit about the picked point) and passes mouse buttons on to them as
// left-button events, as the program's mouse style says (mouse_styles.h).
// The left button drives a tool only when one is enabled; the wheel zooms
// as the kit's manipulator does. It also keeps the camera to come back to.
#include <string>

#include "platform/scene/camera.h"
#include "platform/scene/view/camera_operators.h"

class HIOpCameraManipulate : public plat::scene::HOpCameraManipulate {
public:
    using HBaseOperator = plat::scene::HBaseOperator;
    using HBaseView = plat::scene::HBaseView;
    using HEventInfo = plat::scene::HEventInfo;

    // The arguments go to the kit's manipulator, which owns the four tools.
    HIOpCameraManipulate(HBaseView* view, int doRepeat, int doCapture, HBaseOperator* orbit, HBaseOperator* pan,
                         HBaseOperator* zoom, HBaseOperator* relativeOrbit, bool flag);

    // The style of that name, without regard to case: "SOLIDWORKS", "PROE",
    // "CATIA" or "UG"; any other name gives the program's own style.
    static HIOpCameraManipulate* CreateMouseOperator(std::string style, HBaseView* view, int doRepeat, int doCapture,
                                                     HBaseOperator* orbit, HBaseOperator* pan, HBaseOperator* zoom,
                                                     HBaseOperator* relativeOrbit, bool flag);
    // The view's operator when it is a manipulator (known by its name), else null.
    static HIOpCameraManipulate* FromView(const HBaseView* view);

    const char* GetName() override { return "HIOpCameraManipulate"; }

    // What the left button drives; setting one clears the other two. The
    // second argument has no effect.
    void SetEnablePan(bool enable, bool message);
    void SetEnableRotate(bool enable, bool message);
    void SetEnableZoom(bool enable, bool message);
    bool IsEnablePan() const { return m_bEnablePan; }
    bool IsEnableRotate() const { return m_bEnableRotate; }
    bool IsEnableZoom() const { return m_bEnableZoom; }

    // Keeps the view's camera.
    void RecordCarema();
    // Back to the kept camera; without one as SetCaremaToOnitialPostion.
    void ResetCamera();
    // The current data set fitted into the active document's view, a 2D one
    // seen from the front (view mode 1).
    void SetCaremaToOnitialPostion();

    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;
    // The styles decide what these do; the base does nothing.
    int OnMButtonDown(HEventInfo&) override { return 0; }
    int OnMButtonUp(HEventInfo&) override { return 0; }
    int OnMButtonDownAndMove(HEventInfo&) override { return 0; }
    int OnRButtonDown(HEventInfo&) override { return 0; }
    int OnRButtonUp(HEventInfo&) override { return 0; }
    int OnRButtonDownAndMove(HEventInfo&) override { return 0; }

    // Whether Ctrl, Shift or Alt was down when the message was sent.
    static bool IsCtrl();
    static bool IsShift();
    static bool IsAlt();

protected:
    // The sub-operators of one row of a style's table, by modifier key.
    struct ModifierColumns {
        HBaseOperator* none;
        HBaseOperator* ctrl;
        HBaseOperator* shift;
        HBaseOperator* alt;
    };
    enum class Phase { Down, Move, Up };

    // The column of the modifier key that alone is down; null with two or more.
    static HBaseOperator* Pick(const ModifierColumns& columns);
    // Passes the event to the tool's left-button handler of that phase; nothing without a tool.
    static void Forward(HBaseOperator* tool, Phase phase, HEventInfo& event);
    // A middle-button release: the tool of the columns, then the arrow cursor.
    static void MiddleRelease(const ModifierColumns& columns, HEventInfo& event);

private:
    // The enabled tool of the left button, or null.
    HBaseOperator* LeftTool() const;

    bool m_bEnablePan = false;
    bool m_bEnableRotate = false;
    bool m_bEnableZoom = false;
    bool m_bCameraRecorded = false;
    plat::scene::Camera m_recordedCamera;
};
