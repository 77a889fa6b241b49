#pragma once
// Drawing a circle in the x-y direction with two clicks, centre then a point
// on the rim: the circle mark, the reinforced circle (centre flattened too)
// and the circular outline of a new 2D model.
#include "operators/draw_op_base.h"
#include "operators/shape_entry.h"

class CCircleEntry;

class HIOpDrawCircle : public CDrawOpBase {
public:
    HIOpDrawCircle(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDrawCircle"; }

    HPoint First() const { return m_ptFirst; }
    HPoint Second() const { return m_ptSecond; }

protected:
    // Shows the tool's entry dialog; `followMoves`: the moves fill it too.
    HIOpDrawCircle(CTqModelView* modelView, int number, const char* firstPrompt, ShapeEntryFn<CCircleEntry> entry,
                   bool followMoves);
    void Hover(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;
    ClickStep Click(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;
    virtual HPoint CentrePoint(CDrawCursorPoint& cursor);
    virtual HPoint RimPoint(CDrawCursorPoint& cursor);

private:
    HPoint m_ptFirst{0, 0, 0};
    HPoint m_ptSecond{0, 0, 0};
    ShapeEntryFn<CCircleEntry> m_entry;
    bool m_bFollowMoves;
};

class HIOpDrawZQCircle : public HIOpDrawCircle {
public:
    HIOpDrawZQCircle(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDrawZQCircle"; }

protected:
    HPoint CentrePoint(CDrawCursorPoint& cursor) override;
};

// Takes mouse world positions only: the model is not there yet.
class HIOpDrawCircleModel : public HIOpDrawCircle {
public:
    HIOpDrawCircleModel(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDrawCircleModel"; }

protected:
    HPoint CentrePoint(CDrawCursorPoint& cursor) override;
    HPoint RimPoint(CDrawCursorPoint& cursor) override;
};
