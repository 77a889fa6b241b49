#pragma once
// Drawing a horseshoe (a tunnel outline) with three clicks in the plane
// through the first point: the two ends of the chord, then the wall height.
// The walls stand on the side of the chord where the third point is, the
// half-circle arch on the other side. The second and third clicks take the
// values of the last move.
#include "operators/draw_on_plane_op.h"
#include "operators/shape_entry.h"

class CDlgDrawHorseshoeEntry;

class HIOpDrawMTShape : public CDrawOnPlaneOpBase {
public:
    HIOpDrawMTShape(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDrawMTShape"; }

    HPoint First() const { return m_ptFirst; }
    HPoint Second() const { return m_ptSecond; }
    HPoint Third() const { return m_ptThird; }
    float Radius() const { return m_fRadius; }

protected:
    // Shows the tool's entry dialog, which follows the points.
    HIOpDrawMTShape(CTqModelView* modelView, int number, ShapeEntryFn<CDlgDrawHorseshoeEntry> entry);
    void Hover(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;
    ClickStep Click(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;

private:
    // Where the viewing line through the cursor meets the shape's plane;
    // false when the plane is seen edge-on.
    bool CursorInPlane(const plat::scene::HEventInfo& event, HPoint& point) const;
    // A chord within 5 degrees of one of the plane's two axes is made
    // parallel to it.
    void SnapSecondPoint();
    void DrawOutline();

    HPoint m_ptFirst{0, 0, 0};
    HPoint m_ptSecond{0, 0, 0};
    HPoint m_ptThird{0, 0, 0};
    float m_fRadius = 0;
    ShapeEntryFn<CDlgDrawHorseshoeEntry> m_entry;
};

class HIOpDrawZQMTShape : public HIOpDrawMTShape {
public:
    HIOpDrawZQMTShape(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDrawZQMTShape"; }
};
