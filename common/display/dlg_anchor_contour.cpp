/*
 * Lets the user scale the bolt display and choose which bolt lines are visible. Scale texts pass
 * from the edits through ScalesAreNumbers and UpdateData to ApplyScales, which sets them on every
 * data set of the document. The Show box and the group list act on the current data set only. Both
 * spin controls share OnSpin, which changes one text and then applies the scales just as the Apply
 * button does.
 */
#include "display/dlg_anchor_contour.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "platform/system/numbers.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"
#include "setup/anchor_table.h"

namespace ui = plat::ui;

namespace {

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// Null when the application, the document or the current data set is missing; it is looked up
// afresh for each action, so the dialog holds no table that could go away.
CAnchorTable* CurrentBolts() {
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    return file ? file->GetAnchorTable() : nullptr;
}

}  // namespace

CDlgAnchorContour::CDlgAnchorContour(ui::Window* parent) : Dialog(kTemplate, parent) {
    // IDOK serves as the Apply button: its handler applies the scales without closing the dialog.
    Map().OnCommand(ui::IDOK, [this] { OnApply(); });
    Map().OnCommand(2036, [this] { OnShowBolts(); });
    Map().OnControl(ui::CBN_SELCHANGE, 2043, [this] { OnSelchangeGroup(); });
    Map().OnNotify(ui::UDN_DELTAPOS, 2039,
                   [this](ui::NotifyHeader& header, ui::LResult& result) { OnSpin(m_scale, header, result); });
    Map().OnNotify(ui::UDN_DELTAPOS, 2040,
                   [this](ui::NotifyHeader& header, ui::LResult& result) { OnSpin(m_pointFactor, header, result); });
}

void CDlgAnchorContour::DoDataExchange(ui::DataExchange& dx) {
    dx.Control(2043, m_groups);
    dx.Control(2217, m_list);
    dx.Text(2032, m_scale);
    dx.Text(2033, m_pointFactor);
    dx.Text(2042, m_step);
    dx.Check(2036, m_show);
}

bool CDlgAnchorContour::OnInitDialog() {
    Dialog::OnInitDialog();
    // Without a bolt table the texts keep their defaults from the class and the group list stays
    // empty.
    if (const CAnchorTable* bolts = CurrentBolts()) {
        m_scale = plat::sys::Format("%lf", bolts->GetRadiusScale());
        m_pointFactor = plat::sys::Format("%lf", bolts->GetPointScale());
        std::vector<int> groups = bolts->GetGroupNumbers();
        std::sort(groups.begin(), groups.end());
        for (int group : groups) m_groups.AddString(std::to_string(group));
        m_groups.AddString("All");
        // "All" is added after the sorted groups, so its index equals their number: groups 2, 5, 7
        // put it at index 3. OnSelchangeGroup recognises it by that index.
        m_groups.SetCurSel(static_cast<int>(groups.size()));
    }
    m_list.InitColumns();
    m_list.ShowAllLines();
    if (!CSystemConfig::GetInstance()->IsCHSLang()) {
        SetWindowText("AB Cloud Map");
        const std::pair<int, const char*> captions[] = {{2036, "Visible"}, {2060, "Ratio:"}, {2061, "Grow Rate:"},
                                                        {2062, "Anchor Group:"}, {1, "Apply"}, {2, "Cancel"}};
        for (const auto& [id, text] : captions) SetDlgItemText(id, text);
        // The edits still hold the texts the dialog opened with.
        UpdateData(true);
    }
    UpdateData(false);
    return true;
}

bool CDlgAnchorContour::ScalesAreNumbers() {
    // The point factor's field is shown only where there are points.
    for (int id : {2032, 2033, 2042}) {
        const ui::Window* field = GetDlgItem(id);
        if (field != nullptr && field->IsWindowVisible() && !ui::ReadNumberField(*this, id, ui::NumberRange::Positive())) {
            return false;
        }
    }
    return true;
}

void CDlgAnchorContour::ApplyScales() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    document->UpdateContourMap();
    // A text that does not parse leaves its scale untouched on every data set, while the other
    // scale is still set and the files are still updated.
    const std::optional<double> scale = ui::ParseNumberEntry(m_scale, ui::NumberRange::Positive());
    const std::optional<double> pointFactor = ui::ParseNumberEntry(m_pointFactor, ui::NumberRange::Positive());
    for (CFileObject* file : document->GetFileList()) {
        if (scale) file->GetAnchorTable()->SetRadiusScale(*scale);
        if (pointFactor) file->GetAnchorTable()->SetPointScale(*pointFactor);
        file->UpdateFile();
    }
}

void CDlgAnchorContour::OnApply() {
    if (!ScalesAreNumbers()) return;
    UpdateData(true);
    ApplyScales();
}

void CDlgAnchorContour::OnShowBolts() {
    UpdateData(true);
    if (CAnchorTable* bolts = CurrentBolts()) bolts->Show(m_show != 0);
}

// An iDelta of -1 with step 1 turns 10 into 11. The number check comes first because the parsed
// values are dereferenced below without a test.
void CDlgAnchorContour::OnSpin(std::string& text, const ui::NotifyHeader& header, ui::LResult& result) {
    result = 0;
    if (!ScalesAreNumbers()) return;
    // text refers to one of the dialog's own members, so this call also refreshes it from the edit
    // before it is parsed.
    UpdateData(true);
    const int delta = static_cast<const ui::UpDownNotify&>(header).iDelta;
    const float change = static_cast<float>(-delta * *ui::ParseNumberEntry(m_step));
    const double value = *ui::ParseNumberEntry(text) + change;
    // Going down from 1 by a step of 1 would give 0, so the edit and the scale stay at 1.
    if (value <= 0) return;
    text = plat::sys::Format("%f", value);
    UpdateData(false);
    ApplyScales();
}

void CDlgAnchorContour::OnSelchangeGroup() {
    CAnchorTable* bolts = CurrentBolts();
    if (bolts == nullptr) return;
    const int selected = m_groups.GetCurSel();
    // Holds only while the number of groups is the same as when OnInitDialog filled the list.
    const bool all = selected == static_cast<int>(bolts->GetGroupNumbers().size());
    // With nothing selected the group is 0, and only lines of group 0 remain visible.
    const int group = all || selected < 0 ? 0 : CComFunction::atoi_Tool(m_groups.GetLBText(selected));
    for (CAnchorLine* line : bolts->GetLines()) {
        line->visible = all || line->group == group;
        line->UpdateVisibility();
    }
    if (all) {
        m_list.ShowAllLines();
    } else {
        m_list.ShowGroupLines(group);
    }
    // One redraw after the loop covers all the changed lines.
    CComFunction::Update();
}
