#pragma once
// The mouse styles of the camera manipulator: which tool the middle button
// drives with which modifier key (none, Ctrl, Shift, Alt), and what the right
// button does.
//
//   style       middle          Ctrl  Shift  Alt              right button
//   SOLIDWORKS  orbit           pan   zoom   picked orbit     -
//   PROE        orbit           zoom  pan    picked orbit     -
//   CATIA       pan (orbit      zoom  orbit  picked orbit     held: changes the middle drag
//               while right held)
//   UG          orbit (pan      zoom  pan    picked orbit     held: changes the middle drag
//               while right held)
//   default     pan             orbit zoom   picked orbit     drag orbits
//
// Two or more modifier keys drive nothing. The held right button changes
// only a middle drag without modifier keys.
#include "operators/camera_manipulate.h"

class CKqSolidWorkMouseOperator : public HIOpCameraManipulate {
public:
    using HIOpCameraManipulate::HIOpCameraManipulate;
    int OnMButtonDown(HEventInfo& event) override;
    int OnMButtonUp(HEventInfo& event) override;
    int OnMButtonDownAndMove(HEventInfo& event) override;

private:
    ModifierColumns Middle() const;
};

class CKqProEMouseOperator : public HIOpCameraManipulate {
public:
    using HIOpCameraManipulate::HIOpCameraManipulate;
    int OnMButtonDown(HEventInfo& event) override;
    int OnMButtonUp(HEventInfo& event) override;
    int OnMButtonDownAndMove(HEventInfo& event) override;

private:
    ModifierColumns Middle() const;
};

class CKqCatiaMouseOperator : public HIOpCameraManipulate {
public:
    using HIOpCameraManipulate::HIOpCameraManipulate;
    int OnMButtonDown(HEventInfo& event) override;
    int OnMButtonUp(HEventInfo& event) override;
    int OnMButtonDownAndMove(HEventInfo& event) override;
    int OnRButtonDown(HEventInfo& event) override;
    int OnRButtonUp(HEventInfo& event) override;

private:
    ModifierColumns Middle() const;
    int m_nRButtonDown = 0;
};

class CKqUGMouseOperator : public HIOpCameraManipulate {
public:
    using HIOpCameraManipulate::HIOpCameraManipulate;
    int OnMButtonDown(HEventInfo& event) override;
    int OnMButtonUp(HEventInfo& event) override;
    int OnMButtonDownAndMove(HEventInfo& event) override;
    int OnRButtonDown(HEventInfo& event) override;
    int OnRButtonUp(HEventInfo& event) override;

private:
    ModifierColumns Middle() const;
    int m_nRButtonDown = 0;
};

// The program's own style.
class CKqPevrelMouseOperator : public HIOpCameraManipulate {
public:
    using HIOpCameraManipulate::HIOpCameraManipulate;
    int OnMButtonDown(HEventInfo& event) override;
    int OnMButtonUp(HEventInfo& event) override;
    int OnMButtonDownAndMove(HEventInfo& event) override;
    int OnRButtonDown(HEventInfo& event) override;
    int OnRButtonUp(HEventInfo& event) override;
    // Moves closer than a pixel to the press point are ignored.
    int OnRButtonDownAndMove(HEventInfo& event) override;

private:
    ModifierColumns Middle() const;
    plat::scene::Point m_ptRButtonDown;  // pixels
};
