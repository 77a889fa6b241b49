#pragma once
// Drawing a cylinder with three clicks: the centre of its base (which fixes
// the base plane), a point giving the radius, and a point off the base
// plane giving the height and the side it stands on.
#include "operators/draw_on_plane_op.h"

class HIOpDrawCylinder : public CDrawOnPlaneOpBase {
public:
    HIOpDrawCylinder(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDrawCylinder"; }

    HPoint BaseCentre() const { return m_ptBaseCentre; }
    HPoint RadiusPoint() const { return m_ptRadius; }
    HPoint HeightPoint() const { return m_ptHeight; }
    double Radius() const { return m_dRadius; }
    double Height() const { return m_dHeight; }
    // Unit vector from the base plane towards the top.
    HPoint Direction() const { return m_ptDirection; }

protected:
    void Hover(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;
    ClickStep Click(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;

private:
    // Height and direction of a point above the base plane; false (the
    // direction kept) when it lies in the plane or below nothing.
    bool MeasureHeight(HPoint point);

    HPoint m_ptBaseCentre{0, 0, 0};
    HPoint m_ptRadius{0, 0, 0};
    HPoint m_ptHeight{0, 0, 0};
    double m_dRadius = 0;
    double m_dHeight = 0;
    HPoint m_ptDirection{0, 0, 0};
};
