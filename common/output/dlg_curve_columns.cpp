/*
 * Turns the choices in the column lists and the typed series text into changes of the chart and
 * redraws it after each one. The handlers ask CurveMark() for the chart afresh and do nothing when
 * it is null. Further series pass through the text field in both directions: FurtherSeriesText
 * writes the chart's pairs as text, and the field's change handler parses the text and replaces
 * the chart's pairs. A format change in one of these two must be matched in the other.
 */
#include "output/dlg_curve_columns.h"

#include "foundation/com_function.h"
#include "frame/tq_resource_guard.h"
#include "output/dlg_add_curve_lien.h"
#include "output/kq_mark_curve_plotting.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"

namespace ui = plat::ui;

CDlgCurveColumns::CDlgCurveColumns(int templateId, ui::Window* parent) : Dialog(templateId, parent) {
    Map().OnControl(ui::CBN_SELCHANGE, kXList, [this] { OnPrimarySelChange(true); });
    Map().OnControl(ui::CBN_SELCHANGE, kYList, [this] { OnPrimarySelChange(false); });
    Map().OnControl(ui::CBN_SELCHANGE, kSecondYList, [this] { OnSecondSelChange(); });
    Map().OnControl(ui::EN_CHANGE, kSeriesText, [this] { OnSeriesTextChange(); });
    Map().OnCommand(kAdd, [this] { OnAdd(); });
}

// The pairs (ey, Sy) and (ey, Sx) give "ey:Sy;ey:Sx;". The loop ends with the shorter list, so a
// column without a partner is left out.
std::string CDlgCurveColumns::FurtherSeriesText(const CKqMarkCurvePlotting& mark) {
    std::string text;
    const auto& xs = mark.GetXSecondaryX();
    const auto& ys = mark.GetXSecondaryY();
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
        if (xs[i] != nullptr && ys[i] != nullptr) text += xs[i]->GetName() + ":" + ys[i]->GetName() + ";";
    }
    return text;
}

// Found pairs are appended, so the caller passes empty vectors. In "a:b;c;d:e" the piece "c" has
// no colon and is dropped, which leaves a:b and d:e if the table has those columns.
void CDlgCurveColumns::ParseFurtherSeries(const std::string& text, const CKqMarkCurvePlotting& mark,
                                          std::vector<CCurveData*>& xs, std::vector<CCurveData*>& ys) {
    std::size_t start = 0;
    // The "<=" lets a trailing ";" yield one last empty piece, which is dropped; start then moves
    // past the end and the loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        const std::size_t colon = piece.find(':');
        if (colon != std::string::npos && colon > 0 && colon + 1 < piece.size()) {
            CCurveData* x = mark.FindData(piece.substr(0, colon));
            CCurveData* y = mark.FindData(piece.substr(colon + 1));
            if (x != nullptr && y != nullptr) {
                // Both vectors grow together, so that xs[i] and ys[i] remain one series.
                xs.push_back(x);
                ys.push_back(y);
            }
        }
        start = end + 1;
    }
}

void CDlgCurveColumns::FillColumnLists(const CKqMarkCurvePlotting& mark) {
    for (int id : {kXList, kYList, kSecondYList}) {
        auto* list = GetDlgItemAs<ui::ComboBox>(id);
        // Emptying first lets the lists be refilled without doubled names. Without a table each
        // list still gets its empty entry.
        list->ResetContent();
        if (const CCurveObject* table = mark.GetCurveObj()) {
            for (const CCurveData* column : table->GetDatas()) list->AddString(column->GetName());
        }
        list->AddString("");
    }
}

void CDlgCurveColumns::SelectColumn(int listId, const CCurveData* column) {
    if (column != nullptr) GetDlgItemAs<ui::ComboBox>(listId)->SelectString(0, column->GetName());
}

// Null stands for the empty entry, a missing chart and an unknown name alike; the callers decide
// what it means.
CCurveData* CDlgCurveColumns::SelectedColumn(int listId) {
    const auto* list = GetDlgItemAs<ui::ComboBox>(listId);
    const std::string name = list->GetLBText(list->GetCurSel());
    CKqMarkCurvePlotting* mark = CurveMark();
    return name.empty() || mark == nullptr ? nullptr : mark->FindData(name);
}

void CDlgCurveColumns::Redraw(CKqMarkCurvePlotting& mark) {
    mark.ReDrawCurve();
    CComFunction::ForceUpdate();
}

void CDlgCurveColumns::OnPrimarySelChange(bool x) {
    CKqMarkCurvePlotting* mark = CurveMark();
    if (mark == nullptr) return;
    CCurveData* column = SelectedColumn(x ? kXList : kYList);
    // The empty entry changes nothing: the first series needs both columns.
    if (column == nullptr) return;
    if (x) mark->SetXPrimary(column);
    else mark->SetYPrimary(column);
    Redraw(*mark);
}

void CDlgCurveColumns::OnSecondSelChange() {
    CKqMarkCurvePlotting* mark = CurveMark();
    if (mark == nullptr) return;
    CCurveData* column = SelectedColumn(kSecondYList);
    // Unlike the first series, the empty entry is passed on here, as null.
    mark->SetYSecondary(column);
    // Only a column that still reports the default position is placed here; any other position is
    // kept. With an x maximum of 0.05 the axis goes to (0.05, 0).
    if (column != nullptr && column->IsDefaultSecondCoord()) {
        // The second axis stands at the right end of the x column; a chart
        // without an x column puts it at x = 0.
        const CCurveData* x = mark->GetXPrimary();
        column->SetSecondOriginCoordX(x != nullptr ? x->GetMaxValue() : 0.0);
        column->SetSecondOriginCoordY(0);
    }
    Redraw(*mark);
}

void CDlgCurveColumns::OnSeriesTextChange() {
    if (m_bFilling) return;
    CKqMarkCurvePlotting* mark = CurveMark();
    if (mark == nullptr || mark->GetCurveObj() == nullptr) return;
    std::vector<CCurveData*> xs, ys;
    ParseFurtherSeries(GetDlgItemText(kSeriesText), *mark, xs, ys);
    // The parsed pairs replace the former ones as a whole, so a series whose name is half typed
    // leaves the chart until the name is complete again.
    mark->SetXSecondary(xs, ys);
    Redraw(*mark);
    OnSeriesChanged();
}

void CDlgCurveColumns::OnAdd() {
    CKqMarkCurvePlotting* mark = CurveMark();
    if (mark == nullptr) return;
    const CTqResourceGuard guard;
    CDlgAddCurveLien dialog(mark->getGuid(), this);
    // The add dialog edits the chart itself and has put the old series back on Cancel, so the text
    // needs rebuilding only after OK.
    if (dialog.DoModal() != ui::IDOK) return;
    // The chart may be gone once the modal loop has returned.
    if (CKqMarkCurvePlotting* still = CurveMark()) SetDlgItemText(kSeriesText, FurtherSeriesText(*still));
}
