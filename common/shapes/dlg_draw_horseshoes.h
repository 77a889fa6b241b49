#pragma once
// The horseshoe dialogs, plain and reinforced: three points (z kept) and a
// radius. A horseshoe whose first point is its second has no chord to
// stand on and is refused.
#include "foundation/mpoint3.h"
#include "shapes/dlg_draw_mark.h"

class CDlgDrawHorseshoeEntry : public CDlgDrawMarkBase {
public:
    void SetFirstPoint(HPoint p) { WritePoint(0, p); }
    void SetSecondPoint(HPoint p) { WritePoint(1, p); }
    void SetThirdPoint(HPoint p) { WritePoint(2, p); }
    void SetRadius(float radius) { WriteValue(m_firstId + 9, radius); }
    void SetNormal(HPoint n) { m_normal = MPoint3(n.x, n.y, n.z); }
    void CreateFromInput() override;

protected:
    // The ten boxes are numbered in a row from `firstId`: p1 x, y, z, p2, p3, radius.
    CDlgDrawHorseshoeEntry(int templateId, CTqModelView* owner, plat::ui::Window* parent, int firstId,
                           const char* operatorName, int operatorId);
    virtual void MakeHorseshoe(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, double radius) = 0;

    int m_firstId;
    // Typed without the tool, a horseshoe lies in the x-y plane.
    MPoint3 m_normal{0, 0, 1};

private:
    void WritePoint(int index, HPoint p);
};

class CDlgDrawMTShape : public CDlgDrawHorseshoeEntry {
public:
    static constexpr int IDD = 7323;
    CDlgDrawMTShape(CTqModelView* owner, plat::ui::Window* parent);

protected:
    void MakeHorseshoe(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, double radius) override;
    plat::scene::HBaseOperator* NewOperator(CTqModelView* view, int operatorId) override;
};

class CDlgDrawZQMTShape : public CDlgDrawHorseshoeEntry {
public:
    static constexpr int IDD = 7328;
    CDlgDrawZQMTShape(CTqModelView* owner, plat::ui::Window* parent);

protected:
    void MakeHorseshoe(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, double radius) override;
    plat::scene::HBaseOperator* NewOperator(CTqModelView* view, int operatorId) override;
};
