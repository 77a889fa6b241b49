/*
 * Turns a cylinder that was drawn or typed into a CKqMark3DCylinder mark. The Set methods only
 * fill boxes, apart from the axis, which goes straight to m_axis; CreateFromInput then reads the
 * boxes back and makes the mark through MakeMark. After that the handlers bound in the constructor
 * carry later edits to it.
 */
#include "shapes/dlg_draw_cylinder.h"

#include "operators/draw_cylinder.h"
#include "shapes/kq_mark3d_cylinder.h"

CDlgDrawCylinder::CDlgDrawCylinder(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawMarkBase(IDD, owner, parent, {2341, 2342, 2343, 2344, 2345}, "HIOpDrawCylinder", 12, {}) {
    OnValueEdit(2341, &CKqMark3DCylinder::setFirstxValue);
    OnValueEdit(2342, &CKqMark3DCylinder::setFirstyValue);
    OnValueEdit(2343, &CKqMark3DCylinder::setFirstzValue);
    OnSizeEdit(2344, &CKqMark3DCylinder::setRadiusValue, region_items::Kind::Radius);
    OnSizeEdit(2345, &CKqMark3DCylinder::setHightValue, region_items::Kind::Height);
}

// The normal is not used here: the axis arrives separately, through SetAxisDirection.
void CDlgDrawCylinder::SetStartPoint(HPoint p, HPoint) {
    WriteValue(2341, p.x);
    WriteValue(2342, p.y);
    WriteValue(2343, p.z);
}

void CDlgDrawCylinder::SetRadius(double radius) { WriteValue(2344, radius); }
void CDlgDrawCylinder::SetHeight(double height) { WriteValue(2345, height); }

void CDlgDrawCylinder::CreateFromInput() {
    if (!CheckEdits({{2341, "请输入起点x数据!"},
                     {2342, "请输入起点y数据!"},
                     {2343, "请输入起点z数据!"},
                     {2344, "请输入半径"},
                     {2345, "请输入高度!"}},
                    {2344, 2345})) {
        return;
    }
    const HPoint base{static_cast<float>(GetEditValue(2341)), static_cast<float>(GetEditValue(2342)),
                      static_cast<float>(GetEditValue(2343))};
    const auto radius = static_cast<float>(GetEditValue(2344));
    const auto height = static_cast<float>(GetEditValue(2345));
    // No box shows m_axis, so it is (0, 0, 0) until SetAxisDirection is called and then keeps its
    // last value from shape to shape.
    MakeMark<CKqMark3DCylinder>([&](CKqMark3DCylinder& mark) { mark.Create(base, radius, height, m_axis); },
                                "3D圆柱", "结构单元");
}

plat::scene::HBaseOperator* CDlgDrawCylinder::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDrawCylinder(view, operatorId);
}
