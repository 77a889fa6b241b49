/*
 * Serves three circle dialogs: two that create marks and one that draws the outline of a new
 * model. The mark dialogs share reading and writing of centre and radius through a base class and
 * differ in the mark they create. The model dialog instead remembers the scene key of its outline,
 * and that key decides whether an edit redraws and whether OK must draw first.
 */
#include "shapes/dlg_draw_circles.h"

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "operators/draw_circle_ops.h"
#include "platform/scene/kit.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "shapes/crossed_elements.h"
#include "shapes/kq_mark3d_circle.h"
#include "shapes/kq_mark3d_zq_circle.h"
#include "shapes/mesh_outline_segments.h"

namespace scene = plat::scene;

namespace {

// Pairs each box with the message for it, so the ids must come in the order x, y, radius.
const std::vector<std::pair<int, const char*>> CircleChecks(int x, int y, int radius) {
    return {{x, "请输入起点x数据!"}, {y, "请输入起点y数据!"}, {radius, "请输入半径"}};
}

}  // namespace

// ---- what the two circle marks share ----

CDlgDrawCircleMarkBase::CDlgDrawCircleMarkBase(int templateId, CTqModelView* owner, plat::ui::Window* parent,
                                               std::array<int, 3> edits, std::string operatorName, int operatorId)
    : CDlgDrawMarkBase(templateId, owner, parent, {edits.begin(), edits.end()}, std::move(operatorName), operatorId,
                       {}),
      m_edits(edits) {}

void CDlgDrawCircleMarkBase::SetCenterPoint(HPoint centre, HPoint normal) {
    // The normal has no box of its own, so it is kept here until CreateFromInput builds the mark.
    m_normal = normal;
    WriteValue(m_edits[0], centre.x);
    WriteValue(m_edits[1], centre.y);
}

void CDlgDrawCircleMarkBase::SetRadius(double radius) { WriteValue(m_edits[2], radius); }

bool CDlgDrawCircleMarkBase::ReadInput(MPoint3& centre, float& radius) const {
    // Both outputs stay untouched when the check fails, so callers must stop on false.
    if (!CheckEdits(CircleChecks(m_edits[0], m_edits[1], m_edits[2]), {m_edits[2]})) return false;
    // The dialog has no z box; the centre is placed at z = 0.
    centre = MPoint3(GetEditValue(m_edits[0]), GetEditValue(m_edits[1]), 0);
    radius = static_cast<float>(GetEditValue(m_edits[2]));
    return true;
}

// ---- the circle ----

CDlgDrawCircle::CDlgDrawCircle(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawCircleMarkBase(IDD, owner, parent, {2310, 2311, 2313}, "HIOpDrawCircle", 12) {
    OnValueEdit(2310, &CKqMark3DCircle::setFirstxValue, true);
    OnValueEdit(2311, &CKqMark3DCircle::setFirstyValue);
    OnSizeEdit(2313, &CKqMark3DCircle::setRadiusValue, region_items::Kind::Radius);
}

void CDlgDrawCircle::CreateFromInput() {
    MPoint3 centre;
    float radius = 0;
    if (!ReadInput(centre, radius)) return;
    // Typed input leaves the normal alone, so the one last stored by SetCenterPoint still applies.
    const MPoint3 normal(m_normal.x, m_normal.y, m_normal.z);
    MakeMark<CKqMark3DCircle>([&](CKqMark3DCircle& mark) { mark.Create(centre, radius, normal); }, "3D圆",
                              "结构单元");
}

plat::scene::HBaseOperator* CDlgDrawCircle::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDrawCircle(view, operatorId);
}

// ---- the reinforced circle ----

CDlgDrawZQCircle::CDlgDrawZQCircle(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawCircleMarkBase(IDD, owner, parent, {2346, 2347, 2348}, "HIOpDrawZQCircle", 20) {
    OnValueEdit(2346, &CKqMark3DZQCircle::setFirstxValue);
    OnValueEdit(2347, &CKqMark3DZQCircle::setFirstyValue);
    OnSizeEdit(2348, &CKqMark3DZQCircle::setRadiusValue, region_items::Kind::Radius);
}

void CDlgDrawZQCircle::CreateFromInput() {
    MPoint3 read;
    float radius = 0;
    if (!ReadInput(read, radius)) return;
    // This mark is created from a float point, unlike the plain circle, which takes the centre in
    // double precision.
    const HPoint centre{static_cast<float>(read.x), static_cast<float>(read.y), 0};
    MakeMark<CKqMark3DZQCircle>([&](CKqMark3DZQCircle& mark) { mark.Create(centre, radius, m_normal); }, "3D圆",
                                "增强结构单元");
}

plat::scene::HBaseOperator* CDlgDrawZQCircle::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDrawZQCircle(view, operatorId);
}

// ---- the circle outline of a new model ----

CDlgDrawCircleModel::CDlgDrawCircleModel(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgShapeEntry(IDD, owner, parent, {2370, 2371, 2372}, "HIOpDrawCircleModel") {
    // Each box reports its changes, but RedrawFromInput acts on them just while an outline key is
    // held.
    for (int id : {2370, 2371, 2372}) Map().OnControl(plat::ui::EN_CHANGE, id, [this] { RedrawFromInput(); });
    Map().OnCommand(plat::ui::IDOK, [this] {
        // Values typed without the tool draw the outline first.
        if (m_outlineKey == scene::kNoKey) {
            // CreateFromInput returns nothing, so the boxes are checked here first; a failed check
            // leaves the dialog open instead of reaching OnOK.
            if (!CheckEdits(CircleChecks(2370, 2371, 2372), {2372})) return;
            CreateFromInput();
        }
        // Dropping the key does not delete anything from the scene: the accepted outline stays,
        // and later edits no longer redraw it.
        m_outlineKey = scene::kNoKey;
        Dialog::OnOK();
    });
    Map().OnCommand(plat::ui::IDCANCEL, [this] { Dialog::OnCancel(); });
}

void CDlgDrawCircleModel::ShowAndClear(int showCommand) {
    ShowWindow(showCommand);
    // Forgotten first, so that emptying the boxes redraws nothing.
    m_outlineKey = scene::kNoKey;
    ClearEdits();
}

// The normal is ignored, because DrawCircle is given a centre and a radius and nothing else.
void CDlgDrawCircleModel::SetCenterPoint(HPoint centre, HPoint) {
    WriteValue(2370, centre.x);
    WriteValue(2371, centre.y);
}

void CDlgDrawCircleModel::SetRadius(double radius) { WriteValue(2372, radius); }

void CDlgDrawCircleModel::OnClose() {
    // The key is forgotten before the base class closes the dialog, so later changes to the boxes
    // cannot redraw this outline.
    m_outlineKey = scene::kNoKey;
    Dialog::OnClose();
}

void CDlgDrawCircleModel::RedrawFromInput() {
    // Before a first outline exists, typing draws nothing and half-filled boxes raise no check; OK
    // draws from the typed values then.
    if (m_outlineKey != scene::kNoKey) CreateFromInput();
}

void CDlgDrawCircleModel::CreateFromInput() {
    const CFileObject* file = CurrentRegionDataSet();
    if (file == nullptr || file->GetKey() == scene::kNoKey) return;
    // When the check fails during a redraw, the method leaves before drawing, so the held key is
    // unchanged.
    if (!CheckEdits(CircleChecks(2370, 2371, 2372), {2372})) return;
    const HPoint centre{static_cast<float>(GetEditValue(2370)), static_cast<float>(GetEditValue(2371)), 0};
    const auto radius = static_cast<float>(GetEditValue(2372));
    // One outline per data set: a new one replaces the last.
    if (GetOwnerView() != nullptr) m_outlineKey = mesh_outline::DrawCircle(file->GetKey(), centre, radius);
    CComFunction::ForceUpdate();
}
