/*
 * Edits one chart through m_pMark, with the series list's selection deciding which series a change
 * applies to. A handler reads its control, passes the value to the chart and forces a redraw.
 * ShowSeries goes the other way and fills the controls from the chart. While code writes to
 * controls, m_bFilling is true, and the change handlers that test it return at once, so displayed
 * values are not stored back. Marker size and fill belong to the whole chart and reach the series
 * through ReapplyMarkers.
 */
#include "output/dlg_operate_curve.h"

#include <algorithm>
#include <utility>

#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "output/kq_mark_curve_plotting.h"
#include "platform/system/numbers.h"
#include "platform/ui/button.h"
#include "platform/ui/color_button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "platform/ui/number_entry.h"

namespace ui = plat::ui;

namespace {

constexpr int kSeriesList = 2236, kColor = 2237, kMarkerList = 2240, kMarkerSize = 2242, kMarkerSpin = 2243;
constexpr int kFill = 2245, kVisible = 2246, kName = 2247, kLineWidth = 2248, kLineWidthSpin = 2249;
// Position and text both carry meaning: the list position is the kind handed to ModifyCurveStytle,
// while the text is matched against what GetCurveStytle returns. A changed order or wording has to
// agree with the chart on both.
const char* const kMarkerKinds[] = {"无", "三角形", "矩形", "圆形"};
const ui::NumberRange kSizeRange = ui::NumberRange::NotNegative().InFloat();

// Packs the three components with x in the lowest byte, cutting off fractions: (255, 128, 0) gives
// 255 + 128 * 256 = 33023, or 0x0080FF.
ui::ColorRef ButtonColour(const CKqMarkCurvePlotting::HPoint& c) {
    const auto byte = [](float v) { return static_cast<ui::ColorRef>(static_cast<int>(v) & 0xFF); };
    return byte(c.x) | byte(c.y) << 8 | byte(c.z) << 16;
}

}  // namespace

CDlgOperateCurve::CDlgOperateCurve(CKqMarkCurvePlotting* mark, ui::Window* parent)
    : CDlgCurveColumns(IDD, parent), m_pMark(mark) {
    Map().OnControl(ui::CBN_SELCHANGE, kSeriesList, [this] { OnSeriesSelChange(); });
    Map().OnControl(ui::CBN_SELCHANGE, kMarkerList, [this] { OnMarkerSelChange(); });
    Map().OnCommand(kColor, [this] { OnColor(); });
    Map().OnCommand(kFill, [this] { OnFill(); });
    Map().OnCommand(kVisible, [this] { OnVisible(); });
    Map().OnControl(ui::EN_CHANGE, kMarkerSize, [this] { OnMarkerSizeChange(); });
    Map().OnControl(ui::EN_CHANGE, kName, [this] { OnNameChange(); });
    Map().OnControl(ui::EN_CHANGE, kLineWidth, [this] { OnLineWidthChange(); });
    RefuseSizeOnLeave(kMarkerSize, [this] { return MarkerSizeText(); });
    // The selected series is looked up when the field is left, not here, so the restored width
    // belongs to the series shown at that moment.
    RefuseSizeOnLeave(kLineWidth, [this] { return LineWidthText(SelectedSeries()); });
    // The marker size moves in steps of 0.5 with two decimals, the line width below in steps of 1
    // with one decimal, the same decimals MarkerSizeText and LineWidthText use.
    Map().OnNotify(ui::UDN_DELTAPOS, kMarkerSpin, [this](ui::NotifyHeader& header, ui::LResult& result) {
        result = 0;
        OnSpin(kMarkerSize, 0.5, "%0.2f", header);
    });
    Map().OnNotify(ui::UDN_DELTAPOS, kLineWidthSpin, [this](ui::NotifyHeader& header, ui::LResult& result) {
        result = 0;
        OnSpin(kLineWidth, 1.0, "%0.1f", header);
    });
}

void CDlgOperateCurve::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    SetWindowText("Edit Curve");
    const std::pair<int, const char*> captions[] = {
        {2253, "Setting"}, {2254, "Curve:"},  {2255, "Color:"},           {2256, "Sign:"},   {2257, "Size:"},
        {kFill, "Sign Fill"}, {kVisible, "Curve Show"}, {2259, "Name:"}, {2260, "Variable Control"},
        {2261, "x-Axis:"}, {2262, "y-Axis:"}, {2263, "Secondary:"},       {2264, "Curve:"},  {kAdd, "Add:"}};
    for (const auto& [id, text] : captions) SetDlgItemText(id, text);
}

bool CDlgOperateCurve::OnInitDialog() {
    CDlgCurveColumns::OnInitDialog();
    InitEngEdition();
    if (m_pMark == nullptr) return true;
    m_bFilling = true;
    // The lists have to hold their entries before SelectColumn can select the chart's current
    // columns in them.
    FillColumnLists(*m_pMark);
    auto* markers = GetDlgItemAs<ui::ComboBox>(kMarkerList);
    for (const char* kind : kMarkerKinds) markers->AddString(kind);
    SelectColumn(kXList, m_pMark->GetXPrimary());
    SelectColumn(kYList, m_pMark->GetYPrimary());
    SetDlgItemText(kSeriesText, FurtherSeriesText(*m_pMark));
    SelectColumn(kSecondYList, m_pMark->GetYSecondary());
    SetDlgItemText(kMarkerSize, MarkerSizeText());
    // The flag is a plain bool and does not nest: ShowSeries clears it at its end. It is therefore
    // called after this block, as inside it the remaining writes would lose their guard.
    m_bFilling = false;
    RefillSeriesList(0);
    ShowSeries(0);
    return true;
}

void CDlgOperateCurve::ShowSeries(int i) {
    m_bFilling = true;
    GetDlgItemAs<ui::ColorButton>(kColor)->SetColor(ButtonColour(m_pMark->GetCurveColor(i)));
    // The marker kind is selected by its text, since the chart returns the kind as a string and
    // not as a list position.
    GetDlgItemAs<ui::ComboBox>(kMarkerList)->SelectString(0, m_pMark->GetCurveStytle(i));
    GetDlgItemAs<ui::Button>(kFill)->SetCheck(m_pMark->IsSymboFill() ? 1 : 0);
    GetDlgItemAs<ui::Button>(kVisible)->SetCheck(m_pMark->GetCurveVisible(i) ? 1 : 0);
    SetDlgItemText(kName, m_pMark->GetCurveName(i));
    // Writing the width must not write it back to the series as its
    // rounded text (0.25 would become 0.3).
    SetDlgItemText(kLineWidth, LineWidthText(i));
    m_bFilling = false;
}

void CDlgOperateCurve::RefillSeriesList(int index) {
    auto* list = GetDlgItemAs<ui::ComboBox>(kSeriesList);
    list->ResetContent();
    const auto& names = m_pMark->GetCurveNames();
    for (std::size_t i = 0; i < names.size(); ++i) list->InsertString(static_cast<int>(i), names[i]);
    // An index outside the new list falls back to the first entry: index 3 with three series left
    // selects 0. With no series there is nothing to select, which is why handlers test for a
    // negative selection.
    list->SetCurSel(index >= 0 && index < list->GetCount() ? index : 0);
}

int CDlgOperateCurve::SelectedSeries() const { return GetDlgItemAs<ui::ComboBox>(kSeriesList)->GetCurSel(); }

// The selection is read before RefillSeriesList empties the list, so the same position stays
// selected if it still exists.
void CDlgOperateCurve::OnSeriesChanged() { RefillSeriesList(SelectedSeries()); }

void CDlgOperateCurve::OnSeriesSelChange() {
    if (m_pMark == nullptr) return;
    ShowSeries(SelectedSeries());
}

void CDlgOperateCurve::OnColor() {
    const int a = SelectedSeries();
    if (m_pMark == nullptr || a < 0) return;
    m_pMark->ModifyCurveColor(a, GetDlgItemAs<ui::ColorButton>(kColor)->GetColor());
    CComFunction::ForceUpdate();
}

void CDlgOperateCurve::OnMarkerSelChange() {
    const int a = SelectedSeries();
    // The guard keeps a kind that ShowSeries selects from being applied to the chart again.
    if (m_pMark == nullptr || a < 0 || m_bFilling) return;
    m_pMark->ModifyCurveStytle(a, GetDlgItemAs<ui::ComboBox>(kMarkerList)->GetCurSel());
    CComFunction::ForceUpdate();
}

void CDlgOperateCurve::OnVisible() {
    const int a = SelectedSeries();
    if (m_pMark == nullptr || a < 0) return;
    m_pMark->ModifyCurveVisible(a, GetDlgItemAs<ui::Button>(kVisible)->GetCheck() != 0);
    CComFunction::ForceUpdate();
}

void CDlgOperateCurve::OnNameChange() {
    const int a = SelectedSeries();
    if (m_pMark == nullptr || a < 0 || m_bFilling) return;
    const std::string name = GetDlgItemText(kName);
    // An emptied field leaves the series its last name, so clearing the text to type a new one
    // never produces a nameless series.
    if (name.empty()) return;
    m_pMark->ModifyCurveName(a, name);
    // The list holds copies of the names, so it is rebuilt after each edit, and passing the index
    // keeps the edited series selected for the next keystroke.
    RefillSeriesList(a);
    CComFunction::ForceUpdate();
}

void CDlgOperateCurve::OnLineWidthChange() {
    const int a = SelectedSeries();
    if (m_pMark == nullptr || a < 0 || m_bFilling) return;
    const std::optional<float> width = TypedSize(kLineWidth);
    // Text that is no size yet, such as a half-typed number, is passed over in silence here; the
    // message waits until the field is left.
    if (!width) return;
    m_pMark->ModfiyCurveLineWidth(a, *width);
    CComFunction::ForceUpdate();
}

// An empty result means the text is no number or lies outside the range. Zero is a valid size, so
// callers test for the presence of a value and not for its truth.
std::optional<float> CDlgOperateCurve::TypedSize(int editId) const {
    const std::optional<double> size = ui::ParseNumberEntry(GetDlgItemText(editId), kSizeRange);
    return size ? std::optional<float>(static_cast<float>(*size)) : std::nullopt;
}

void CDlgOperateCurve::RefuseSizeOnLeave(int editId, std::function<std::string()> shown) {
    // The callback runs only after a refusal and fetches the chart's value then. With "abc" typed
    // over a width of 2, the message appears and the field returns to 2.0.
    Map().OnControl(ui::EN_KILLFOCUS, editId, [this, editId, shown = std::move(shown)] {
        if (m_pMark == nullptr || m_bFilling || TypedSize(editId)) return;
        ui::ShowMessageBox(ui::NumberEntryMessage(), {}, ui::MB_ICONEXCLAMATION, this);
        // Showing the size again stores nothing.
        m_bFilling = true;
        SetDlgItemText(editId, shown());
        m_bFilling = false;
    });
}

std::string CDlgOperateCurve::LineWidthText(int series) const {
    // The text is for display only: one decimal can differ from the stored width, so it is written
    // to the field under m_bFilling.
    return m_pMark != nullptr && series >= 0 ? plat::sys::Format("%0.1f", m_pMark->GetLegendWidth(series)) : std::string();
}

std::string CDlgOperateCurve::MarkerSizeText() const {
    return m_pMark != nullptr ? plat::sys::Format("%0.2f", m_pMark->GetSymboSize()) : std::string();
}

void CDlgOperateCurve::ReapplyMarkers() {
    const auto* markers = GetDlgItemAs<ui::ComboBox>(kMarkerList);
    // The count comes from the series list control, so that list has to be filled and in step with
    // the chart before this runs.
    const int count = GetDlgItemAs<ui::ComboBox>(kSeriesList)->GetCount();
    for (int i = 0; i < count; ++i) {
        // The search starts at the top of the list and needs the full text. A kind that is not
        // found gives a negative index, which is raised to 0, the entry for no marker.
        const int kind = markers->FindStringExact(-1, m_pMark->GetCurveStytle(i));
        m_pMark->ModifyCurveStytle(i, std::max(kind, 0));
    }
    CComFunction::ForceUpdate();
}

void CDlgOperateCurve::OnMarkerSizeChange() {
    if (m_pMark == nullptr || m_bFilling) return;
    const std::optional<float> size = TypedSize(kMarkerSize);
    if (!size) return;
    // The new size has to be in the chart before the markers are applied again, because they take
    // it up at that point.
    m_pMark->SetSymboSize(*size);
    ReapplyMarkers();
}

void CDlgOperateCurve::OnFill() {
    if (m_pMark == nullptr) return;
    m_pMark->SetSymboFill(GetDlgItemAs<ui::Button>(kFill)->GetCheck() != 0);
    ReapplyMarkers();
}

void CDlgOperateCurve::OnSpin(int editId, double factor, const char* format, const ui::NotifyHeader& header) {
    // The upper arrow reports -1: it raises the value.
    const int step = -static_cast<const ui::UpDownNotify&>(header).iDelta;
    // The value is held at zero, the lowest size TypedSize accepts: 1.50 with one upper step
    // becomes 2.00, while 0.20 with one lower step becomes 0.00 and not -0.30.
    const double value = std::max(0.0, CComFunction::atod_Tool(GetDlgItemText(editId)) + factor * step);
    // Nothing is stored here directly: m_bFilling is not set, so writing the text sets off the
    // field's change handler, which passes the size to the chart as if it had been typed.
    SetDlgItemText(editId, plat::sys::Format(format, value));
}
