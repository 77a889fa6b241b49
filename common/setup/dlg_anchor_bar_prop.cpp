/*
 * Shows one bolt's end points, the elements it crosses and the points where it meets them, all
 * filled in once when the dialog opens. The bolt is only borrowed and must outlive the dialog.
 */
#include "setup/dlg_anchor_bar_prop.h"

#include "frame/system_config.h"
#include "platform/system/numbers.h"
#include "platform/ui/list_box.h"
#include "setup/anchor_bar.h"

namespace ui = plat::ui;

CDlgAnchorBarProp::CDlgAnchorBarProp(CAnchorBar* bolt, ui::Window* parent) : Dialog(IDD, parent), m_bolt(bolt) {}

void CDlgAnchorBarProp::InitEngEdition() {
    // The captions in the dialog resource serve Chinese; any other language setting gets the
    // English ones.
    if (CSystemConfig::GetInstance()->GetLanguage() == "CHS") return;
    SetWindowText("Anchor Attribute");
    const std::pair<int, const char*> captions[] = {
        {2064, "Line:"}, {2065, "Intersect Element ID"}, {2066, "Intersect Point"}, {1, "OK"}, {2, "Cancel"}};
    for (const auto& [id, text] : captions) SetDlgItemText(id, text);
    UpdateData(true);
}

bool CDlgAnchorBarProp::OnInitDialog() {
    Dialog::OnInitDialog();
    InitEngEdition();
    if (m_bolt == nullptr) return false;
    const MPoint3 s = m_bolt->GetStartPoint();
    const MPoint3 e = m_bolt->GetEndPoint();
    SetDlgItemText(1472, plat::sys::Format("Start:%f,%f,%f;End：%f,%f,%f", s.x, s.y, s.z, e.x, e.y, e.z));
    // Must come before both lists are read, because it works out the elements and points they
    // show.
    m_bolt->ComputeIntersectPoints();
    auto* elements = static_cast<ui::ListBox*>(GetDlgItem(1268));
    elements->InsertString(0, plat::sys::Format("Element Count:%d", static_cast<int>(m_bolt->GetElementList().size())));
    // Row 0 holds the count, so the entries start at row 1; a bolt that crosses nothing shows just
    // the count of 0.
    int position = 1;
    for (int id : m_bolt->GetElementList()) elements->InsertString(position++, plat::sys::Format("ID:%d", id));
    auto* points = static_cast<ui::ListBox*>(GetDlgItem(1093));
    const std::vector<MPoint3>& meeting = m_bolt->GetIntersectPoints();
    points->InsertString(0, plat::sys::Format("Point Count:%d", static_cast<int>(meeting.size())));
    position = 1;
    for (const MPoint3& p : meeting) points->InsertString(position++, plat::sys::Format("x=%f,y=%f,z=%f", p.x, p.y, p.z));
    return true;
}
