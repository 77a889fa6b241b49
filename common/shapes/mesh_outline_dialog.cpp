#include "shapes/mesh_outline_dialog.h"

#include <cmath>
#include <cstring>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"

namespace ui = plat::ui;

namespace {

constexpr float kSameExtent = 1e-5f;

const char* const kEmptyCornerMessages[6] = {"请输入第一点x数据!", "请输入第一点y数据!", "请输入第一点z数据!",
                                             "请输入第二点x数据!", "请输入第二点y数据!", "请输入第二点z数据!"};

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

float& Axis(HPoint& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

}  // namespace

CMeshOutlineDialog::CMeshOutlineDialog(const Layout& layout, CTqModelView* modelView, ui::Window* parent)
    : Dialog(layout.templateId, parent), m_layout(layout), m_pModelView(modelView) {
    for (int axis = 0; axis < m_layout.editableAxes; ++axis) {
        Map().OnControl(ui::EN_CHANGE, m_layout.first[axis], [this] { RedrawFromInput(); });
        Map().OnControl(ui::EN_CHANGE, m_layout.second[axis], [this] { RedrawFromInput(); });
        Map().OnControl(ui::EN_CHANGE, m_layout.extents[axis], [this, axis] { OnExtentChange(axis); });
    }
}

CMeshOutlineDialog::~CMeshOutlineDialog() {
    // The tool writes into this dialog: it must not outlive it.
    const CTqDocument* document = ActiveDocument();
    if (m_pModelView == nullptr || document == nullptr || document->getModelView() != m_pModelView) return;
    HTqBaseView* view = m_pModelView->getTqBaseView();
    if (view && view->GetTqOperator() && std::strcmp(view->GetTqOperator()->GetName(), m_layout.toolName) == 0) {
        m_pModelView->localSetTqOperator(nullptr);
    }
}

void CMeshOutlineDialog::ShowAndClear(int showCommand) {
    ShowWindow(showCommand);
    ForgetOutline();
    for (const auto* ids : {&m_layout.first, &m_layout.second, &m_layout.extents}) {
        for (int id : *ids) {
            if (id != 0) SetDlgItemText(id, "");
        }
    }
}

void CMeshOutlineDialog::SetFirstPoint(HPoint p) {
    for (int axis = 0; axis < 3; ++axis) SetDlgItemText(m_layout.first[axis], plat::sys::Format("%f", Axis(p, axis)));
}

void CMeshOutlineDialog::SetSecondPoint(HPoint p) {
    for (int axis = 0; axis < 3; ++axis) SetDlgItemText(m_layout.second[axis], plat::sys::Format("%f", Axis(p, axis)));
    for (int axis = 0; axis < 3; ++axis) {
        if (m_layout.extents[axis] == 0) continue;
        const float first = CComFunction::atof_Tool(GetDlgItemText(m_layout.first[axis]));
        SetDlgItemText(m_layout.extents[axis], plat::sys::Format("%f", std::fabs(first - Axis(p, axis))));
    }
}

void CMeshOutlineDialog::CreateFromInput() { Draw(true); }

void CMeshOutlineDialog::RedrawFromInput() {
    if (m_outlineKey != plat::scene::kNoKey) Draw(false);
}

bool CMeshOutlineDialog::ReadCorners(HPoint& first, HPoint& second, bool withMessages) {
    for (int n = 0; n < 6; ++n) {
        const int id = n < 3 ? m_layout.first[n] : m_layout.second[n - 3];
        const std::string text = GetDlgItemText(id);
        if (text.empty()) {
            if (withMessages) ui::MessageBox(kEmptyCornerMessages[n]);
            return false;
        }
        Axis(n < 3 ? first : second, n % 3) = CComFunction::atof_Tool(text);
    }
    return true;
}

void CMeshOutlineDialog::Draw(bool withMessages) {
    const CTqDocument* document = ActiveDocument();
    const CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (file == nullptr || file->GetKey() == plat::scene::kNoKey) return;
    HPoint first{0, 0, 0}, second{0, 0, 0};
    if (!ReadCorners(first, second, withMessages)) return;
    if (m_pModelView != nullptr) m_outlineKey = DrawOutline(file->GetKey(), first, second);
    CComFunction::ForceUpdate();
}

void CMeshOutlineDialog::OnExtentChange(int axis) {
    if (ExtentNeedsOutline() && m_outlineKey == plat::scene::kNoKey) return;
    HPoint first{0, 0, 0}, second{0, 0, 0};
    if (!ReadCorners(first, second, false)) return;
    const float current = std::fabs(Axis(second, axis) - Axis(first, axis));
    const float extent = std::fabs(CComFunction::atof_Tool(GetDlgItemText(m_layout.extents[axis])));
    if (std::fabs(extent - current) < kSameExtent || extent < kSameExtent) return;
    const float placed = SecondForExtent(axis, Axis(first, axis), Axis(second, axis), extent);
    SetDlgItemText(m_layout.second[axis], plat::sys::Format("%f", placed));
}
