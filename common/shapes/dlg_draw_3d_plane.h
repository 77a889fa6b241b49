#pragma once
// The plane dialog: four corners typed or filled by the plane tool make a
// four-cornered plane mark; "加载" makes a plane mark of every plane of the
// current data set after reading a plane file into it.
#include "foundation/mpoint3.h"
#include "shapes/dlg_draw_mark.h"

class CDlgDraw3DPlane : public CDlgDrawMarkBase {
public:
    static constexpr int IDD = 2106;
    static constexpr int kLoadCommand = 32809;
    static constexpr int kFirstCornerEdit = 2373;

    CDlgDraw3DPlane(CTqModelView* owner, plat::ui::Window* parent);

    void SetFirstPoint(HPoint p) { WriteCorner(0, p); }
    void SetSecondPoint(HPoint p) { WriteCorner(1, p); }
    void SetThirdPoint(HPoint p) { WriteCorner(2, p); }
    void SetFourthPoint(HPoint p) { WriteCorner(3, p); }
    // Every box may be empty: an empty box reads 0.
    void CreateFromInput() override;
    void OnLoadPlaneFile();

protected:
    plat::scene::HBaseOperator* NewOperator(CTqModelView* view, int operatorId) override;

private:
    void WriteCorner(int corner, HPoint p);
    void WriteCorner(int corner, const MPoint3& p);
    bool MakePlaneMark(const MPoint3& c1, const MPoint3& c2, const MPoint3& c3, const MPoint3& c4);
};
