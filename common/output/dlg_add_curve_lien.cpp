/*
 * Adds one more series to a curve chart, picked from two column lists or typed as "x:y", and shows
 * it at once. The lists only write the text field; the field's change handler is the one place
 * that edits the chart, so picking and typing pass the same checks. The chart is looked up by its
 * guid in each handler instead of being kept as a pointer. The series copied at opening are both
 * the base of each new choice and what Cancel writes back.
 */
#include "output/dlg_add_curve_lien.h"

#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "output/curve_mark_lookup.h"
#include "output/kq_mark_curve_plotting.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"

namespace ui = plat::ui;

namespace {

constexpr int kXList = 2231, kYList = 2232, kCurveText = 2233;

std::string SelectedText(const ui::ComboBox& list) { return list.GetLBText(list.GetCurSel()); }

}  // namespace

CDlgAddCurveLien::CDlgAddCurveLien(std::string markGuid, ui::Window* parent)
    : Dialog(IDD, parent), m_strMarkGuid(std::move(markGuid)) {
    Map().OnControl(ui::CBN_SELCHANGE, kXList, [this] { OnColumnSelChange(); });
    Map().OnControl(ui::CBN_SELCHANGE, kYList, [this] { OnColumnSelChange(); });
    Map().OnControl(ui::EN_CHANGE, kCurveText, [this] { OnCurveTextChange(); });
}

void CDlgAddCurveLien::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    SetWindowText("Add Curve");
    SetDlgItemText(2250, "x-Axis");
    SetDlgItemText(2251, "y-Axis");
    SetDlgItemText(2252, "Curve");
    SetDlgItemText(ui::IDOK, "OK");
    SetDlgItemText(ui::IDCANCEL, "Cancel");
}

CKqMarkCurvePlotting* CDlgAddCurveLien::FindCurveMark() { return FindCurveMarkByGuid(m_strMarkGuid); }

bool CDlgAddCurveLien::OnInitDialog() {
    Dialog::OnInitDialog();
    InitEngEdition();
    CKqMarkCurvePlotting* mark = FindCurveMark();
    // Without a chart the dialog still opens, with empty lists and nothing saved.
    if (mark == nullptr) return true;
    m_SavedXSecondary = mark->GetXSecondaryX();
    m_SavedYSecondary = mark->GetXSecondaryY();
    if (const CCurveObject* table = mark->GetCurveObj()) {
        for (int id : {kXList, kYList}) {
            auto* list = GetDlgItemAs<ui::ComboBox>(id);
            for (const CCurveData* column : table->GetDatas()) list->AddString(column->GetName());
        }
    }
    return true;
}

void CDlgAddCurveLien::OnColumnSelChange() {
    const std::string x = SelectedText(*GetDlgItemAs<ui::ComboBox>(kXList));
    const std::string y = SelectedText(*GetDlgItemAs<ui::ComboBox>(kYList));
    // Changing the field's text raises its change notification, and that adds the series; "ey" and
    // "Sy" give "ey:Sy".
    if (!x.empty() && !y.empty()) SetDlgItemText(kCurveText, x + ":" + y);
}

void CDlgAddCurveLien::OnCurveTextChange() {
    CKqMarkCurvePlotting* mark = FindCurveMark();
    if (mark == nullptr || mark->GetCurveObj() == nullptr) return;
    const std::string text = GetDlgItemText(kCurveText);
    const std::size_t colon = text.find(':');
    // Both names must be there: ":Sy" has its colon at 0, and in "ey:" colon + 1 equals the length
    // 3. A half-typed pair therefore leaves the chart as it is.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return;
    CCurveData* x = mark->FindData(text.substr(0, colon));
    CCurveData* y = mark->FindData(text.substr(colon + 1));
    // A name the table does not know keeps the last valid choice on the chart.
    if (x == nullptr || y == nullptr) return;
    // Every choice starts again from the series the chart had at opening,
    // so one opening adds at most one series.
    std::vector<CCurveData*> xs = m_SavedXSecondary, ys = m_SavedYSecondary;
    xs.push_back(x);
    ys.push_back(y);
    mark->SetXSecondary(xs, ys);
    mark->ReDrawCurve();
    CComFunction::ForceUpdate();
}

void CDlgAddCurveLien::OnCancel() {
    CKqMarkCurvePlotting* mark = FindCurveMark();
    // Without the chart there is nothing to give back; the dialog still
    // closes, so the user is never left with a Cancel that does nothing.
    if (mark != nullptr) {
        mark->SetXSecondary(m_SavedXSecondary, m_SavedYSecondary);
        mark->ReDrawCurve();
        CComFunction::ForceUpdate();
    }
    Dialog::OnCancel();
}
