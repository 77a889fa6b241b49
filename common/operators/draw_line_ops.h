#pragma once
// Drawing a line with two clicks: the plain line, the selection line that
// bounds regions of elements, and the reinforced line, which stays flat on
// a 2D data set even where the cursor hits the model.
#include "operators/draw_op_base.h"
#include "operators/shape_entry.h"

class CDlgDrawLineEntry;

class HIOpDrawLine : public CDrawOpBase {
public:
    HIOpDrawLine(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDrawLine"; }

    HPoint First() const { return m_ptFirst; }
    HPoint Second() const { return m_ptSecond; }

protected:
    // Shows the tool's entry dialog, which follows the ends.
    HIOpDrawLine(CTqModelView* modelView, int number, ShapeEntryFn<CDlgDrawLineEntry> entry);
    void Hover(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;
    ClickStep Click(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) override;
    // Where the line's ends are taken.
    virtual HPoint EndPoint(CDrawCursorPoint& cursor);
    // Gives the segment the look of the text-box default style; 0 for the
    // key -1, else 1. Offered to derived tools; the line tools draw their
    // band in their own look.
    int SetDefualtProp(plat::scene::Key key);

private:
    HPoint m_ptFirst{0, 0, 0};
    HPoint m_ptSecond{0, 0, 0};
    ShapeEntryFn<CDlgDrawLineEntry> m_entry;
};

class HIOpDrawSelectionLine : public HIOpDrawLine {
public:
    HIOpDrawSelectionLine(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDrawSelectionLine"; }
};

class HIOpDrawZQLine : public HIOpDrawLine {
public:
    HIOpDrawZQLine(CTqModelView* modelView, int number);
    const char* GetName() override { return "HIOpDrawZQLine"; }

protected:
    HPoint EndPoint(CDrawCursorPoint& cursor) override;
};
