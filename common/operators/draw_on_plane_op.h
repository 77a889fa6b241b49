#pragma once
// The frame of the three-click tools whose shape lies in a plane through
// their first point: on a 3D model the plane of the element face under the
// first click, on a 2D one the x-y direction.
#include "operators/draw_op_base.h"

class CDrawOnPlaneOpBase : public CDrawOpBase {
public:
    HPoint Normal() const { return m_ptNormal; }

protected:
    using CDrawOpBase::CDrawOpBase;

    // After the first point is stored: the normal of the face under the
    // click on a 3D data set (kept when no face is there), else (0, 0, 1).
    void FixPlane(const plat::scene::HEventInfo& event);
    // The normal of the displayed face under the window point, only for
    // the camera projections "orthographic" and "perspective".
    void ComputeNormal(HPoint windowPoint);

    HPoint m_ptNormal{0, 0, 1};
};
