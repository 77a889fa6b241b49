/*
 * Connects a dialog's corner and extent edits with an outline drawn in the current data set. The
 * coordinates live in the edits: the view's tool or the user fills them, and Draw reads them
 * through ReadCorners and hands the points to the derived class's DrawOutline. The key that call
 * answers also switches live editing on, since RedrawFromInput does nothing while m_outlineKey is
 * kNoKey. A typed extent is turned into a new second coordinate, so the drawing depends on the
 * corners alone.
 */
#include "shapes/mesh_outline_dialog.h"

#include <cmath>
#include <utility>
#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "platform/ui/messages.h"

namespace ui = plat::ui;

namespace {

constexpr float kSameExtent = 1e-5f;

const char* const kEmptyCornerMessages[6] = {"请输入第一点x数据!", "请输入第一点y数据!", "请输入第一点z数据!",
                                             "请输入第二点x数据!", "请输入第二点y数据!", "请输入第二点z数据!"};

// Answers a reference, so one call serves for reading and writing a coordinate; an axis other than
// 0 and 1 is taken as z.
float& Axis(HPoint& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

std::vector<int> EditsOf(const std::array<int, 3>& first, const std::array<int, 3>& second,
                         const std::array<int, 3>& extents) {
    std::vector<int> ids(first.begin(), first.end());
    ids.insert(ids.end(), second.begin(), second.end());
    for (int id : extents) {
        if (id != 0) ids.push_back(id);
    }
    return ids;
}

}  // namespace

CMeshOutlineDialog::CMeshOutlineDialog(const Layout& layout, CTqModelView* modelView, ui::Window* parent)
    : CDlgShapeEntry(layout.templateId, modelView, parent, EditsOf(layout.first, layout.second, layout.extents),
                     layout.toolName),
      m_layout(layout) {
    for (int axis = 0; axis < m_layout.editableAxes; ++axis) {
        Map().OnControl(ui::EN_CHANGE, m_layout.first[axis], [this] { RedrawFromInput(); });
        Map().OnControl(ui::EN_CHANGE, m_layout.second[axis], [this] { RedrawFromInput(); });
        Map().OnControl(ui::EN_CHANGE, m_layout.extents[axis], [this, axis] { OnExtentChange(axis); });
    }
}

void CMeshOutlineDialog::ShowAndClear(int showCommand) {
    ShowWindow(showCommand);
    // The key goes before the edits are emptied, so that RedrawFromInput ignores any change this
    // sets off.
    ForgetOutline();
    ClearEdits();
}

void CMeshOutlineDialog::SetFirstPoint(HPoint p) {
    for (int axis = 0; axis < 3; ++axis) WriteValue(m_layout.first[axis], Axis(p, axis));
}

void CMeshOutlineDialog::SetSecondPoint(HPoint p) {
    for (int axis = 0; axis < 3; ++axis) WriteValue(m_layout.second[axis], Axis(p, axis));
    for (int axis = 0; axis < 3; ++axis) {
        if (m_layout.extents[axis] == 0) continue;
        // The first corner is read back from its edit, so it has to be filled before the second:
        // with 2 there and 5 in p, the extent becomes 3.
        const auto first = static_cast<float>(GetEditValue(m_layout.first[axis]));
        WriteValue(m_layout.extents[axis], std::fabs(first - Axis(p, axis)));
    }
}

void CMeshOutlineDialog::CreateFromInput() { Draw(true); }

void CMeshOutlineDialog::RedrawFromInput() {
    if (m_outlineKey != plat::scene::kNoKey) Draw(false);
}

bool CMeshOutlineDialog::ReadCorners(HPoint& first, HPoint& second, bool withMessages) const {
    // A hidden axis (z of a flat outline) cannot be typed: empty, it is 0.
    std::vector<std::pair<int, const char*>> checks;
    // n % 3 is the axis, and n < 3 marks the first corner. With two editable axes, n = 2 and n = 5
    // are skipped and four edits are checked.
    for (int n = 0; n < 6; ++n) {
        if (n % 3 >= m_layout.editableAxes) continue;
        checks.emplace_back(n < 3 ? m_layout.first[n] : m_layout.second[n - 3], kEmptyCornerMessages[n]);
    }
    if (withMessages && !CheckEdits(checks)) return false;
    for (const auto& check : checks) {
        if (GetEditText(check.first).empty()) return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The points are written only after all checks have passed, so a false answer leaves them
        // as the caller set them.
        Axis(first, axis) = static_cast<float>(GetEditValue(m_layout.first[axis]));
        Axis(second, axis) = static_cast<float>(GetEditValue(m_layout.second[axis]));
    }
    return true;
}

bool CMeshOutlineDialog::Draw(bool withMessages) {
    CTqApplication* app = CTqApplication::getApp();
    const CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    const CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    // Having no data set to draw into is not an input error: the answer is true, and OnOK goes on.
    if (file == nullptr || file->GetKey() == plat::scene::kNoKey) return true;
    HPoint first{0, 0, 0}, second{0, 0, 0};
    if (!ReadCorners(first, second, withMessages)) return false;
    if (GetOwnerView() != nullptr) m_outlineKey = DrawOutline(file->GetKey(), first, second);
    CComFunction::ForceUpdate();
    return true;
}

void CMeshOutlineDialog::OnOK() {
    if (m_outlineKey == plat::scene::kNoKey && !Draw(true)) return;
    CDlgShapeEntry::OnOK();
    // The outline is drawn: the view leaves click mode.
    EndOwnTool();
}

void CMeshOutlineDialog::OnExtentChange(int axis) {
    if (ExtentNeedsOutline() && m_outlineKey == plat::scene::kNoKey) return;
    HPoint first{0, 0, 0}, second{0, 0, 0};
    if (!ReadCorners(first, second, false)) return;
    const float current = std::fabs(Axis(second, axis) - Axis(first, axis));
    const auto extent = static_cast<float>(std::fabs(GetEditValue(m_layout.extents[axis])));
    // An extent that equals the corners' present distance, such as one SetSecondPoint has just
    // written, changes nothing, and neither does one of about 0. With corners at x = 2 and x = 5,
    // typing 3 stops here, while 4 goes on to SecondForExtent.
    if (std::fabs(extent - current) < kSameExtent || extent < kSameExtent) return;
    // Only the second corner's edit is written; drawing is left to that edit's EN_CHANGE handler.
    WriteValue(m_layout.second[axis], SecondForExtent(axis, Axis(first, axis), Axis(second, axis), extent));
}
