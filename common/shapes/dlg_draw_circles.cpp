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

namespace scene = plat::scene;

namespace {

const std::vector<std::pair<int, const char*>> CircleChecks(int x, int y, int radius) {
    return {{x, "请输入起点x数据!"}, {y, "请输入起点y数据!"}, {radius, "请输入半径"}};
}

}  // namespace

// ---- the circle ----

CDlgDrawCircle::CDlgDrawCircle(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawMarkBase(IDD, owner, parent, {2310, 2311, 2313}, "HIOpDrawCircle", 12, {}) {
    OnValueEdit(2310, &CKqMark3DCircle::setFirstxValue, true);
    OnValueEdit(2311, &CKqMark3DCircle::setFirstyValue);
    OnValueEdit(2313, &CKqMark3DCircle::setRadiusValue);
}

void CDlgDrawCircle::SetCenterPoint(HPoint centre, HPoint normal) {
    m_normal = MPoint3(normal.x, normal.y, normal.z);
    WriteValue(2310, centre.x);
    WriteValue(2311, centre.y);
}

void CDlgDrawCircle::SetRadius(double radius) { WriteValue(2313, radius); }

void CDlgDrawCircle::CreateFromInput() {
    if (!CheckEdits(CircleChecks(2310, 2311, 2313))) return;
    const MPoint3 centre(GetEditValue(2310), GetEditValue(2311), 0);
    const auto radius = static_cast<float>(GetEditValue(2313));
    MakeMark<CKqMark3DCircle>([&](CKqMark3DCircle& mark) { mark.Create(centre, radius, m_normal); }, "3D圆",
                              "结构单元");
}

plat::scene::HBaseOperator* CDlgDrawCircle::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDrawCircle(view, operatorId);
}

// ---- the reinforced circle ----

CDlgDrawZQCircle::CDlgDrawZQCircle(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawMarkBase(IDD, owner, parent, {2346, 2347, 2348}, "HIOpDrawZQCircle", 20, {}) {
    OnValueEdit(2346, &CKqMark3DZQCircle::setFirstxValue);
    OnValueEdit(2347, &CKqMark3DZQCircle::setFirstyValue);
    OnValueEdit(2348, &CKqMark3DZQCircle::setRadiusValue);
}

void CDlgDrawZQCircle::SetCenterPoint(HPoint centre, HPoint normal) {
    m_normal = normal;
    WriteValue(2346, centre.x);
    WriteValue(2347, centre.y);
}

void CDlgDrawZQCircle::SetRadius(double radius) { WriteValue(2348, radius); }

void CDlgDrawZQCircle::CreateFromInput() {
    if (!CheckEdits(CircleChecks(2346, 2347, 2348))) return;
    const HPoint centre{static_cast<float>(GetEditValue(2346)), static_cast<float>(GetEditValue(2347)), 0};
    const auto radius = static_cast<float>(GetEditValue(2348));
    MakeMark<CKqMark3DZQCircle>([&](CKqMark3DZQCircle& mark) { mark.Create(centre, radius, m_normal); }, "3D圆",
                                "增强结构单元");
}

plat::scene::HBaseOperator* CDlgDrawZQCircle::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDrawZQCircle(view, operatorId);
}

// ---- the circle outline of a new model ----

CDlgDrawCircleModel::CDlgDrawCircleModel(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgShapeEntry(IDD, owner, parent, {2370, 2371, 2372}, "HIOpDrawCircleModel") {
    for (int id : {2370, 2371, 2372}) Map().OnControl(plat::ui::EN_CHANGE, id, [this] { RedrawFromInput(); });
    Map().OnCommand(plat::ui::IDOK, [this] {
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

void CDlgDrawCircleModel::SetCenterPoint(HPoint centre, HPoint) {
    WriteValue(2370, centre.x);
    WriteValue(2371, centre.y);
}

void CDlgDrawCircleModel::SetRadius(double radius) { WriteValue(2372, radius); }

void CDlgDrawCircleModel::OnClose() {
    m_outlineKey = scene::kNoKey;
    Dialog::OnClose();
}

void CDlgDrawCircleModel::RedrawFromInput() {
    if (m_outlineKey != scene::kNoKey) CreateFromInput();
}

void CDlgDrawCircleModel::CreateFromInput() {
    const CFileObject* file = CurrentRegionDataSet();
    if (file == nullptr || file->GetKey() == scene::kNoKey) return;
    if (!CheckEdits(CircleChecks(2370, 2371, 2372))) return;
    const HPoint centre{static_cast<float>(GetEditValue(2370)), static_cast<float>(GetEditValue(2371)), 0};
    const auto radius = static_cast<float>(GetEditValue(2372));
    if (GetOwnerView() != nullptr && scene::Open_Segment_By_Key(file->GetKey())) {
        scene::Open_Segment(kSegment);
        // One outline per data set: a new one replaces the last.
        scene::Flush_Contents(".", "everything");
        scene::Set_Visibility("lines=on,edges=on,faces=on");
        scene::Set_Color("faces=(r=0 g=0 b=1.0),edges=(r= 1.0 g=0 b=0),lines=(r= 1.0 g=0 b=0)");
        scene::Set_Rendering_Options("depth range=(0,0)");
        scene::Set_Line_Weight(2);
        scene::Set_Edge_Weight(2);
        m_outlineKey = scene::Insert_Circle_By_Radius(centre, radius, scene::Vector{0, 0, 1});
        scene::Close_Segment();
        scene::Close_Segment();
    }
    CComFunction::ForceUpdate();
}
