/*
 * Gathers three points and a radius for the plain and the reinforced horseshoe, which differ in
 * their mark class, box numbers, type text and tool. The shared entry class addresses its boxes by
 * their distance from m_firstId, checks them, and hands the result to the MakeHorseshoe of the
 * derived dialog. That one builds its own kind of mark with the normal kept in m_normal. Once the
 * mark exists, the handlers bound in each constructor pass single edits on to it.
 */
#include "shapes/dlg_draw_horseshoes.h"

#include "operators/draw_mt_shape.h"
#include "platform/ui/common_dialogs.h"
#include "shapes/kq_mark3d_mt_shape.h"
#include "shapes/kq_mark3d_zq_mt_shape.h"

namespace {

// Builds the box list from the argument alone, because the base class needs it before m_firstId
// has been set.
std::vector<int> TenIds(int first) {
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(first + i);
    return ids;
}

}  // namespace

CDlgDrawHorseshoeEntry::CDlgDrawHorseshoeEntry(int templateId, CTqModelView* owner, plat::ui::Window* parent,
                                               int firstId, const char* operatorName, int operatorId)
    : CDlgDrawMarkBase(templateId, owner, parent, TenIds(firstId), operatorName, operatorId, {}),
      m_firstId(firstId) {}

// Each point takes three boxes in a row, so index must be 0, 1 or 2. With m_firstId 2314, index 1
// writes x, y and z to 2317, 2318 and 2319.
void CDlgDrawHorseshoeEntry::WritePoint(int index, HPoint p) {
    WriteValue(m_firstId + 3 * index, p.x);
    WriteValue(m_firstId + 3 * index + 1, p.y);
    WriteValue(m_firstId + 3 * index + 2, p.z);
}

void CDlgDrawHorseshoeEntry::CreateFromInput() {
    // The order must follow the boxes, since message i is paired with box m_firstId + i.
    static const char* const kMessages[9] = {"请输入第一点x数据!", "请输入第一点y数据!", "请输入第一点z数据!",
                                             "请输入第二点x数据!", "请输入第二点y数据!", "请输入第二点z数据!",
                                             "请输入第三点x数据!", "请输入第三点y数据!", "请输入第三点z数据!"};
    std::vector<std::pair<int, const char*>> checks;
    // Covers the nine coordinates only; the radius, the tenth box, may stay empty and is checked
    // on its own below.
    for (int i = 0; i < 9; ++i) checks.emplace_back(m_firstId + i, kMessages[i]);
    if (!CheckEdits(checks)) return;
    const int radiusEdit = m_firstId + 9;
    const std::string radius = GetEditText(radiusEdit);
    // A radius that was typed must be a number in the ArchRadius range, the same range the edit
    // handler applies later. Otherwise the field is refused and no mark is made.
    if (!radius.empty() && !plat::ui::ParseNumberEntry(radius, region_items::EntryRangeOf(region_items::Kind::ArchRadius))) {
        plat::ui::RefuseField(*this, radiusEdit, plat::ui::NumberEntryMessage());
        return;
    }
    MPoint3 points[3];
    for (int i = 0; i < 3; ++i) {
        points[i] = MPoint3(GetEditValue(m_firstId + 3 * i), GetEditValue(m_firstId + 3 * i + 1),
                            GetEditValue(m_firstId + 3 * i + 2));
    }
    // Without a chord the walls and the arch have no direction.
    if (points[0].equal(points[1])) {
        plat::ui::MessageBox("第一点和第二点不能重合!");
        return;
    }
    // The radius is not required: an empty box gives 0, the half circle on the chord.
    MakeHorseshoe(points[0], points[1], points[2], GetEditValue(radiusEdit));
}

// ---- the plain horseshoe ----

CDlgDrawMTShape::CDlgDrawMTShape(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawHorseshoeEntry(IDD, owner, parent, 2314, "HIOpDrawMTShape", 12) {
    // These numbers must stay in step with the first id handed to the base, 2314: the base reads
    // the boxes by offset, while the handlers name them one by one.
    OnValueEdit(2314, &CKqMark3DMTShape::setFirstxValue);
    OnValueEdit(2315, &CKqMark3DMTShape::setFirstyValue);
    OnValueEdit(2316, &CKqMark3DMTShape::setFirstzValue);
    OnValueEdit(2317, &CKqMark3DMTShape::setSecondxValue);
    OnValueEdit(2318, &CKqMark3DMTShape::setSecondyValue);
    OnValueEdit(2319, &CKqMark3DMTShape::setSecondzValue);
    OnValueEdit(2320, &CKqMark3DMTShape::setThirdxValue);
    OnValueEdit(2321, &CKqMark3DMTShape::setThirdyValue);
    OnValueEdit(2322, &CKqMark3DMTShape::setThirdzValue);
    // Emptying this box once the mark is drawn leaves the mark's radius as it was; an empty box
    // means 0 only while the mark is being made.
    OnSizeEdit(2323, &CKqMark3DMTShape::setRadiusValue, region_items::Kind::ArchRadius);
}

void CDlgDrawMTShape::MakeHorseshoe(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, double radius) {
    MakeMark<CKqMark3DMTShape>([&](CKqMark3DMTShape& mark) { mark.Create(p1, p2, p3, radius, m_normal); },
                               "3D马蹄形", "结构单元");
}

plat::scene::HBaseOperator* CDlgDrawMTShape::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDrawMTShape(view, operatorId);
}

// ---- the reinforced horseshoe ----

CDlgDrawZQMTShape::CDlgDrawZQMTShape(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawHorseshoeEntry(IDD, owner, parent, 2349, "HIOpDrawZQMTShape", 23) {
    // The same layout starting at 2349, so the radius box is 2349 + 9 = 2358.
    OnValueEdit(2349, &CKqMark3DZQMTShape::setFirstxValue);
    OnValueEdit(2350, &CKqMark3DZQMTShape::setFirstyValue);
    OnValueEdit(2351, &CKqMark3DZQMTShape::setFirstzValue);
    OnValueEdit(2352, &CKqMark3DZQMTShape::setSecondxValue);
    OnValueEdit(2353, &CKqMark3DZQMTShape::setSecondyValue);
    OnValueEdit(2354, &CKqMark3DZQMTShape::setSecondzValue);
    OnValueEdit(2355, &CKqMark3DZQMTShape::setThirdxValue);
    OnValueEdit(2356, &CKqMark3DZQMTShape::setThirdyValue);
    OnValueEdit(2357, &CKqMark3DZQMTShape::setThirdzValue);
    OnSizeEdit(2358, &CKqMark3DZQMTShape::setRadiusValue, region_items::Kind::ArchRadius);
}

void CDlgDrawZQMTShape::MakeHorseshoe(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, double radius) {
    MakeMark<CKqMark3DZQMTShape>([&](CKqMark3DZQMTShape& mark) { mark.Create(p1, p2, p3, radius, m_normal); },
                                 "3D马蹄形", "增强结构单元");
}

plat::scene::HBaseOperator* CDlgDrawZQMTShape::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDrawZQMTShape(view, operatorId);
}
