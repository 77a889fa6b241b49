/*
 * Turns typed corners or a loaded plane file into planes of the current data set. Both routes put
 * the points in order, draw the planes, write the last one's outline back into the edits and
 * refresh the list and the view. A pick in the plane list arrives as a message and only fills the
 * edits. Both routes stop before drawing when the current data set has no segment key.
 */
#include "shapes/dlg_jg_element.h"

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "foundation/geometry.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "platform/scene/types.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"
#include "shapes/dlg_jg_element_help.h"
#include "shapes/kq_mark3d_plane.h"
#include "shapes/plane_drawing.h"
#include "shapes/plane_file.h"
#include "shapes/plane_param.h"

namespace ui = plat::ui;

namespace {

constexpr int kRows = 4;

// The current data set drawn in its segment, or null.
CFileObject* DrawnCurrentFile() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    return file && file->GetKey() != plat::scene::kNoKey ? file : nullptr;
}

// Row 2, axis 1 gives 1472 + 6 + 1 = 1479, so the twelve edit ids must stay consecutive, from 1472
// to 1483.
int EditOf(int row, int axis) { return CDlgJGElement::kFirstCornerEdit + 3 * row + axis; }

}  // namespace

CDlgJGElement::CDlgJGElement(ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnCommand(kLoadCommand, [this] { OnLoadPlaneFile(); });
    Map().OnCommand(ui::IDOK, [this] { OnCreatePlane(); });
    Map().OnCommand(kHelpCommand, [this] { OnShowHelp(); });
    // The plane pointer is used only during the call; the dialog keeps neither it nor ownership of
    // the plane.
    Map().OnMessage(WM_SELECT_JGPLANE, [this](ui::WParam w, ui::LParam) -> ui::LResult {
        OnPlaneSelected(reinterpret_cast<const PlaneParam*>(w));
        return 0;
    });
}

void CDlgJGElement::DoDataExchange(ui::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    dx.Control(CJGElementListCtrl::IDC, m_planeList);
}

bool CDlgJGElement::OnInitDialog() {
    Dialog::OnInitDialog();
    m_planeList.InitColumns();
    return true;
}

// A wholly empty row is skipped and the later ones close up: text in rows 0 and 2 gives two
// corners. A row with only y = 5 typed reads as (0, 5, 0).
std::optional<std::vector<MPoint3>> CDlgJGElement::ReadCorners() {
    std::vector<MPoint3> corners;
    for (int row = 0; row < kRows; ++row) {
        double values[3] = {0, 0, 0};
        bool any = false;
        for (int axis = 0; axis < 3; ++axis) {
            const std::string text = GetDlgItemText(EditOf(row, axis));
            if (text.empty()) continue;
            any = true;
            const std::optional<double> value = ui::ReadNumberField(*this, EditOf(row, axis));
            if (!value) return std::nullopt;
            values[axis] = *value;
        }
        if (any) corners.emplace_back(values[0], values[1], values[2]);
    }
    return corners;
}

// The coordinates pass through float, so 16777217 shows as 16777216.000000, and a plane created
// from the edits takes the shown values.
void CDlgJGElement::ShowRow(int row, const MPoint3& point) {
    const float values[3] = {static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)};
    for (int axis = 0; axis < 3; ++axis) SetDlgItemText(EditOf(row, axis), plat::sys::Format("%f", values[axis]));
}

void CDlgJGElement::ClearRow(int row) {
    for (int axis = 0; axis < 3; ++axis) SetDlgItemText(EditOf(row, axis), "");
}

// The last plane is tested after the drawing, so the test sees the key as the drawing left it.
// Without a key the edits stay as they were.
void CDlgJGElement::DrawAndShowLast(CFileObject& file) {
    DrawJGElementPlanes(file);
    const auto& planes = *file.GetJGElementPlaneParam();
    if (planes.empty() || !planes.back() || planes.back()->m_Key == plat::scene::kNoKey) return;
    const std::vector<MPoint3> outline = planes.back()->GetOutlinePoints(file);
    for (int row = 0; row < kRows && row < static_cast<int>(outline.size()); ++row) ShowRow(row, outline[row]);
    // Two outline points fill rows 0 and 1 only; rows 2 and 3 would otherwise keep the corners of
    // an earlier plane.
    if (outline.size() == 2) {
        ClearRow(2);
        ClearRow(3);
    }
}

// When no path is chosen only the load is skipped; the planes already held are still reordered,
// drawn and listed.
void CDlgJGElement::OnLoadPlaneFile() {
    if (const auto path = ChoosePlaneFile()) LoadJGPlaneFile(*path);
    CFileObject* file = DrawnCurrentFile();
    if (file == nullptr) return;
    for (const auto& plane : *file->GetJGElementPlaneParam()) {
        if (plane) CKqMark3DPlane::ReOrderVectorPts(plane->m_Points);
    }
    DrawAndShowLast(*file);
    m_planeList.UpdateList();
    CComFunction::ForceUpdate();
}

void CDlgJGElement::OnCreatePlane() {
    const std::optional<std::vector<MPoint3>> typed = ReadCorners();
    if (!typed) return;
    std::vector<MPoint3> corners = *typed;
    if (corners.size() < 2) {
        ui::MessageBox("请输入最少2个坐标值才能确定唯一的平面!");
        return;
    }
    // Two corners make a line by design; more on one line make no plane.
    if (corners.size() > 2 && ArePointsOnOneLine(corners)) {
        ui::MessageBox("输入的点在同一条直线上，不能确定平面!");
        return;
    }
    // The data set is looked up after the input checks, so bad corners are reported even with none
    // drawn; good ones then end here silently.
    CFileObject* file = DrawnCurrentFile();
    if (file == nullptr) return;
    auto plane = std::make_unique<PlaneParam>();
    // The points are put in order before they move into the plane, because corners must not be
    // used after the move.
    CKqMark3DPlane::ReOrderVectorPts(corners);
    plane->m_Points = std::move(corners);
    file->GetJGElementPlaneParam()->push_back(std::move(plane));
    DrawAndShowLast(*file);
    m_planeList.UpdateList();
    CComFunction::ForceUpdate();
}

// Shows the stored points, not a computed outline. A plane of three points fills rows 0 to 2 and
// empties row 3.
void CDlgJGElement::OnPlaneSelected(const PlaneParam* plane) {
    if (plane == nullptr) return;
    const std::vector<MPoint3>& points = plane->m_Points;
    for (int row = 0; row < kRows; ++row) {
        if (row < static_cast<int>(points.size())) {
            ShowRow(row, points[row]);
        } else if (row >= 2) {
            ClearRow(row);
        }
    }
}

void CDlgJGElement::OnShowHelp() {
    // Declared before the dialog, the guard is destroyed after it and so spans the whole modal
    // call.
    const CTqResourceGuard guard;
    CDlgJGElementHelp help;
    help.DoModal();
}
