#pragma once
// The two-click line dialogs: the plain line, the reinforced 2D line and the
// selection line. Each shows x and y of both ends; the lines lie in z = 0.
#include "foundation/mpoint3.h"
#include "shapes/dlg_draw_mark.h"

class CKqMark3DLine;
class CKqMarkSelectionLine;
class CKqMarkZQ3DLine;

class CDlgDrawLineEntry : public CDlgDrawMarkBase {
public:
    void SetStartPoint(HPoint p);
    void SetEndPoint(HPoint p);
    void CreateFromInput() override;

protected:
    struct Ids {
        int startX, startY, endX, endY;
    };
    CDlgDrawLineEntry(int templateId, CTqModelView* owner, plat::ui::Window* parent, Ids ids,
                      const char* operatorName, int operatorId, Buttons buttons = {});
    // Makes the mark from the two ends, z = 0.
    virtual void MakeLine(const MPoint3& start, const MPoint3& end) = 0;

    Ids m_ids;
};

class CDlgDrawLine : public CDlgDrawLineEntry {
public:
    static constexpr int IDD = 2100;
    CDlgDrawLine(CTqModelView* owner, plat::ui::Window* parent);

protected:
    void MakeLine(const MPoint3& start, const MPoint3& end) override;
    plat::scene::HBaseOperator* NewOperator(CTqModelView* view, int operatorId) override;
};

class CDlgDrawZQLine : public CDlgDrawLineEntry {
public:
    static constexpr int IDD = 7329;
    CDlgDrawZQLine(CTqModelView* owner, plat::ui::Window* parent);

protected:
    void MakeLine(const MPoint3& start, const MPoint3& end) override;
    plat::scene::HBaseOperator* NewOperator(CTqModelView* view, int operatorId) override;
};

// "应用" first divides the elements into the two sides of the line made
// last; the close box ends the tool and keeps the boxes.
class CDlgDrawSelectionLine : public CDlgDrawLineEntry {
public:
    static constexpr int IDD = 7332;
    static constexpr int kApplyId = 2401;
    static constexpr int kCancelId = 2400;
    CDlgDrawSelectionLine(CTqModelView* owner, plat::ui::Window* parent);

protected:
    void MakeLine(const MPoint3& start, const MPoint3& end) override;
    plat::scene::HBaseOperator* NewOperator(CTqModelView* view, int operatorId) override;
    void OnApply() override;
    void OnClose() override;
};
