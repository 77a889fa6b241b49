#pragma once
// Drawing by two opposite corners: the outline of a new 2D model, the
// reinforced rectangle mark (both flat in the x-y plane) and the outline of
// a new 3D box along the axes. They take mouse world positions only.
#include "operators/draw_op_base.h"

class HIOpDrawRectangle : public CDrawOpBase {
public:
    HIOpDrawRectangle(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDrawRectangle"; }

    HPoint First() const { return m_ptFirst; }
    HPoint Second() const { return m_ptSecond; }

protected:
    struct NoViewMode {};
    HIOpDrawRectangle(CTqModelView* modelView, int number, NoViewMode);
    void Hover(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;
    ClickStep Click(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;

private:
    HPoint m_ptFirst{0, 0, 0};
    HPoint m_ptSecond{0, 0, 0};
    // The second corner follows the moves; a click before any move takes it.
    bool m_bSecondMoved = false;
    // Whether this tool feeds the outline dialog of a new model (the
    // reinforced rectangle feeds its own).
    bool m_bFeedsOutline = false;
};

// Fills its entry dialog with the corners.
class HIOpDrawJGZQRectangle : public HIOpDrawRectangle {
public:
    HIOpDrawJGZQRectangle(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDrawJGZQRectangle"; }

protected:
    void Hover(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;
    ClickStep Click(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;
};

// Makes the current data set 3D: the box is the outline of a 3D model.
class HIOpDraw3DBox : public CDrawOpBase {
public:
    HIOpDraw3DBox(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDraw3DBox"; }

    HPoint First() const { return m_ptFirst; }
    HPoint Second() const { return m_ptSecond; }

protected:
    void Hover(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;
    ClickStep Click(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;

private:
    HPoint m_ptFirst{0, 0, 0};
    HPoint m_ptSecond{0, 0, 0};
};
