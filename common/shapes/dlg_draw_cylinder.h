#pragma once
// The cylinder dialog: base centre, radius, height; the axis comes from the tool.
#include "shapes/dlg_draw_mark.h"

class CDlgDrawCylinder : public CDlgDrawMarkBase {
public:
    static constexpr int IDD = 7326;
    CDlgDrawCylinder(CTqModelView* owner, plat::ui::Window* parent);

    void SetStartPoint(HPoint p, HPoint normal);
    void SetRadius(double radius);
    void SetHeight(double height);
    void SetAxisDirection(HPoint direction) { m_axis = direction; }
    void CreateFromInput() override;

protected:
    plat::scene::HBaseOperator* NewOperator(CTqModelView* view, int operatorId) override;

private:
    HPoint m_axis{0, 0, 0};
};
