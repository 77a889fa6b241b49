#pragma once
// Drawing an axis-aligned rectangle in space by two opposite corners on the
// model. Tab turns it through its three orientations; the cursor marker
// stays where the first click left it until the tool ends.
#include <array>

#include "operators/draw_op_base.h"

class HIOpDraw3DPlane : public CDrawOpBase {
public:
    HIOpDraw3DPlane(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDraw3DPlane"; }
    int OnKeyUp(plat::scene::HEventInfo& event) override;

    // Corner 1 to 4.
    HPoint Corner(int number) const { return m_ptCorners[static_cast<std::size_t>(number - 1)]; }
    int GetPlaneMode() const { return m_nPlaneMode; }

protected:
    void Hover(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;
    ClickStep Click(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;

private:
    std::array<HPoint, 4> m_ptCorners{};
    int m_nPlaneMode = 1;
};
