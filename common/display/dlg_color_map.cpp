/*
 * Keeps three views of a colour map in step: the Hueband control, the page's boxes and sliders,
 * and the colour bar of the active document. On opening, the bar's stops and spans are copied into
 * the control; later edits flow from the control or sliders to the bar, and the shown files are
 * then recoloured. A slider being moved changes the control alone, and the bar gets the colour
 * when the release message arrives. The document and its bar are looked up afresh for each
 * operation, so the page holds no pointer to them.
 */
#include "display/dlg_color_map.h"

#include <algorithm>
#include <cctype>

#include "display/color_bar.h"
#include "display/recolour_model.h"
#include "frame/contour_object.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "hueband/hueband_messages.h"
#include "platform/system/numbers.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "platform/ui/styles.h"

namespace ui = plat::ui;

namespace {

constexpr int kPlaceholder = 2183;
constexpr int kHuebandId = 11111;
constexpr int kRedLabel = 1017, kGreenLabel = 1018, kBlueLabel = 1019;
constexpr int kResetButton = 1007;

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

CColorBar* ActiveColorBar() {
    CTqDocument* document = ActiveDocument();
    return document ? document->GetTirnContour().GetColorBar() : nullptr;
}

// A colour bar whose stops and spans can be read and written: a failed
// change of type leaves the bar without a map.
CColorBar* ActiveColorBarWithMap() {
    CColorBar* bar = ActiveColorBar();
    return bar && bar->GetColorMap() ? bar : nullptr;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    // Passing both end iterators makes std::equal compare lengths too, so a name that is just the
    // beginning of the other does not match. The characters go to tolower as unsigned char because
    // negative values are undefined there.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

CDlgColorMap::CDlgColorMap(ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnControl(ui::CBN_SELCHANGE, 1000, [this] { OnCbnSelchangeComboColorType(); });
    Map().OnControl(ui::CBN_SELCHANGE, 1003, [this] { OnCbnSelchangeComboSelectVector(); });
    Map().OnCommand(kResetButton, [this] { OnBnClickedResetColor(); });
    const struct {
        int id;
        ui::SliderCtrl* slider;
        int label;
    } sliders[] = {{1001, &m_sliderRed, kRedLabel}, {1004, &m_sliderGreen, kGreenLabel}, {1005, &m_sliderBlue, kBlueLabel}};
    for (const auto& s : sliders) {
        // The lambda copies the slider's address and the label id, since the local table is gone
        // once the constructor returns. The sliders are members, so the address stays valid as
        // long as the page does.
        Map().OnNotify(ui::NM_CUSTOMDRAW, s.id, [this, slider = s.slider, label = s.label](ui::NotifyHeader&, ui::LResult& result) {
            OnNMCustomdrawSlider(*slider, label, result);
        });
    }
    Map().OnMessage(kMsgColorMapSliderReleased, [this](ui::WParam, ui::LParam) { return OnMoveColorMapSliderCtrl(); });
    Map().OnMessage(hueband::kMsgSplinePointSelected, [this](ui::WParam, ui::LParam) { return OnSelectSplinePoint(); });
    Map().OnMessage(hueband::kMsgSplinePointsChanged, [this](ui::WParam, ui::LParam) { return OnAfterDragSplinePoint(); });
}

void CDlgColorMap::DoDataExchange(ui::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    dx.Control(1000, m_comboColorType);
    dx.Control(1003, m_comboSplinePoint);
    dx.Control(1001, m_sliderRed);
    dx.Control(1004, m_sliderGreen);
    dx.Control(1005, m_sliderBlue);
}

bool CDlgColorMap::OnInitDialog() {
    Dialog::OnInitDialog();
    CColorBar* bar = ActiveColorBar();
    if (!bar) {
        EndDialog(ui::IDCANCEL);
        return false;
    }
    // The following steps depend on their order: the type picks the control's map, the map's point
    // count fills the point box, and UpdateSlider checks the selected point against the entries of
    // that box.
    m_nCurType = bar->GetColorBarType();
    InitColorMapWnd();
    OnitialSlider();
    OnitialColorMapCombox();
    OnitialSplinePointCombox();
    UpdateSlider();
    InitEngEdition();
    return true;
}

void CDlgColorMap::InitColorMapWnd() {
    const ui::Window* placeholder = GetDlgItem(kPlaceholder);
    // If the template has no placeholder, the control is created with an empty rectangle.
    const ui::Rect rect = placeholder ? ScreenToClient(placeholder->GetWindowRect()) : ui::Rect{};
    m_wndColorMap.Create(this, kHuebandId, rect, ui::WS_CHILD | ui::WS_VISIBLE, "ColorMapCtrol");
}

void CDlgColorMap::OnitialSlider() {
    for (ui::SliderCtrl* slider : {&m_sliderRed, &m_sliderGreen, &m_sliderBlue}) {
        slider->SetPos(0);
        slider->SetRange(0, 255);
    }
    for (int label : {kRedLabel, kGreenLabel, kBlueLabel}) SetDlgItemText(label, "0");
}

void CDlgColorMap::OnitialColorMapCombox() {
    for (long i = 0; i < m_wndColorMap.GetColorMapSize(); ++i) {
        m_comboColorType.AddString(m_wndColorMap.GetColorMapNameByIndex(i));
    }
    // The entry is found by name, because a position in the box need not equal the control's map
    // index.
    m_comboColorType.SetCurSel(GetItemByColorType(m_nCurType));
    m_wndColorMap.SetCurrentColorMap(m_nCurType);
    // The base map is selected first, then the bar's own stops and spans are written over it, so
    // that colours edited earlier reappear instead of the plain base map.
    if (const CColorBar* bar = ActiveColorBarWithMap()) CopyColorBarToCtrl(*bar);
    m_wndColorMap.UpdateColorMap();
}

void CDlgColorMap::CopyColorBarToCtrl(const CColorBar& bar) {
    const std::vector<COLORREF>& colors = bar.GetColorMapList();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        long rgb[3] = {hueband::RedOf(colors[i]), hueband::GreenOf(colors[i]), hueband::BlueOf(colors[i])};
        m_wndColorMap.SetSplinePointColorByIndex(rgb, static_cast<long>(i));
    }
    const std::vector<double>& spans = bar.GetColorRadio();
    for (std::size_t i = 0; i < spans.size(); ++i) {
        m_wndColorMap.SetSplinePointRadioByIndex(spans[i], static_cast<long>(i));
    }
}

void CDlgColorMap::CopyCtrlColorsToColorBar(CColorBar& bar) {
    // The old list is emptied first because the colours are appended one by one; a point for which
    // the control gives no colour is left out.
    bar.ClearColorMap();
    for (long i = 0; i < m_wndColorMap.GetSplinePointCount(); ++i) {
        long rgb[3] = {};
        if (m_wndColorMap.GetSplinePointColorByIndex(rgb, i)) bar.AppendColorToColorMap(rgb);
    }
}

void CDlgColorMap::CopyCtrlSpansToColorBar(CColorBar& bar) {
    std::vector<double> spans;
    // There is one span fewer than there are points: five points give spans 0 to 3, while one
    // point or none gives an empty list.
    for (long i = 0; i + 1 < m_wndColorMap.GetSplinePointCount(); ++i) {
        spans.push_back(m_wndColorMap.GetSplinePointVectorValueByIndex(i));
    }
    bar.UpdateColorMapRadio(std::move(spans));
}

void CDlgColorMap::OnitialSplinePointCombox() {
    const long count = m_wndColorMap.GetSplinePointCount();
    // The entries are just the numbers 1 to count, so a box with the right number of them needs no
    // refill. A count of zero goes on, to empty and grey the box.
    if (count > 0 && m_comboSplinePoint.GetCount() == count) return;
    m_comboSplinePoint.ResetContent();
    // A map without control points (the raw user-defined one) has nothing to pick.
    m_comboSplinePoint.EnableWindow(count > 0);
    // The texts count from 1 but the control's indexes from 0, so the entry "3" stands for point
    // index 2.
    for (long i = 1; i <= count; ++i) m_comboSplinePoint.AddString(plat::sys::FormatC("%ld", i));
    if (count > 0) m_comboSplinePoint.SetCurSel(static_cast<int>(m_wndColorMap.GetCurrentSelectSplinePtIndex()));
}

void CDlgColorMap::UpdateSlider() {
    // All three sliders are greyed first and come back only if the selected point has an entry in
    // the box and the control yields its colour. A map without points therefore leaves nothing to
    // drag.
    for (ui::SliderCtrl* slider : {&m_sliderRed, &m_sliderGreen, &m_sliderBlue}) slider->EnableWindow(false);
    const long selected = m_wndColorMap.GetCurrentSelectSplinePtIndex();
    long rgb[3] = {};
    if (selected < 0 || selected > m_comboSplinePoint.GetCount() - 1 ||
        !m_wndColorMap.GetSplinePointColorByIndex(rgb, selected)) {
        return;
    }
    ui::SliderCtrl* sliders[] = {&m_sliderRed, &m_sliderGreen, &m_sliderBlue};
    const int labels[] = {kRedLabel, kGreenLabel, kBlueLabel};
    for (int c = 0; c < 3; ++c) {
        sliders[c]->EnableWindow(true);
        sliders[c]->SetPos(static_cast<int>(rgb[c]));
        SetDlgItemText(labels[c], plat::sys::FormatC("%ld", rgb[c]));
    }
}

void CDlgColorMap::InitEngEdition() {
    if (!CSystemConfig::GetInstance()->IsCHSLang()) SetDlgItemText(kResetButton, "Reset");
}

int CDlgColorMap::GetTypeByColorMapName(const std::string& name) const {
    for (long i = 0; i < m_wndColorMap.GetColorMapSize(); ++i) {
        if (EqualNoCase(m_wndColorMap.GetColorMapNameByIndex(i), name)) return static_cast<int>(i);
    }
    // Index 0 is also a real map, so callers cannot tell an unknown name from the first one.
    return 0;
}

int CDlgColorMap::GetItemByColorType(const int& type) const {
    for (int item = 0; item < m_comboColorType.GetCount(); ++item) {
        if (GetTypeByColorMapName(m_comboColorType.GetLBText(item)) == type) return item;
    }
    return 0;
}

void CDlgColorMap::ReadSliders(long rgb[3]) const {
    rgb[0] = m_sliderRed.GetPos();
    rgb[1] = m_sliderGreen.GetPos();
    rgb[2] = m_sliderBlue.GetPos();
}

void CDlgColorMap::UpDateSplinePointColor() {
    long rgb[3];
    ReadSliders(rgb);
    m_wndColorMap.SetSplinePointColorByIndex(rgb, m_wndColorMap.GetCurrentSelectSplinePtIndex());
    m_wndColorMap.UpdateColorMap();
}

void CDlgColorMap::UpdateOsgColorMap() {
    CTqDocument* document = ActiveDocument();
    // Without a current file the bar still keeps its new colours, but nothing is recoloured.
    if (document && document->GetCurrentFile()) RecolourShownFiles(*document);
}

void CDlgColorMap::OnCbnSelchangeComboColorType() {
    const int type = GetTypeByColorMapName(m_comboColorType.GetLBText(m_comboColorType.GetCurSel()));
    // Picking the current map again stops here, so the edits made to its points are not
    // overwritten.
    if (type == m_nCurType) return;
    m_nCurType = type;
    // The control switches before the point box and sliders are refreshed, because both read their
    // point count and colour from it.
    m_wndColorMap.SetCurrentColorMap(type);
    m_wndColorMap.UpdateColorMap();
    OnitialSplinePointCombox();
    UpdateSlider();
    CColorBar* bar = ActiveColorBar();
    if (!bar) return;
    // The bar changes type before the copies, as they write into the map it has afterwards. With
    // no bar or no map, the page still shows the new choice but the model is not recoloured.
    bar->ChangeType(type);
    if (!bar->GetColorMap()) return;
    CopyCtrlColorsToColorBar(*bar);
    CopyCtrlSpansToColorBar(*bar);
    UpdateOsgColorMap();
}

void CDlgColorMap::OnCbnSelchangeComboSelectVector() {
    // The selection moves first, since UpdateSlider asks the control which point is current.
    m_wndColorMap.SetCurrentSelectSplinePt(m_comboSplinePoint.GetCurSel());
    m_wndColorMap.UpdateSplinePoint();
    UpdateSlider();
}

void CDlgColorMap::OnBnClickedResetColor() {
    m_wndColorMap.ReSetColor();
    m_wndColorMap.UpdateColorMap();
    UpdateSlider();
    // The model shows the restored colours too, not only the spans.
    if (CColorBar* bar = ActiveColorBarWithMap()) CopyCtrlColorsToColorBar(*bar);
    // Called directly as the second half of the reset: it copies the restored spans and recolours
    // once, after the colours are in place.
    OnAfterDragSplinePoint();
}

// Custom draw comes with each repaint of a slider, not just with a drag, so this must stay cheap:
// it refreshes the label and writes the combined colour of all three sliders to the selected
// point. CDRF_DODEFAULT leaves the drawing itself to the control.
void CDlgColorMap::OnNMCustomdrawSlider(const ui::SliderCtrl& slider, int label, ui::LResult& result) {
    result = ui::CDRF_DODEFAULT;
    SetDlgItemText(label, plat::sys::FormatC("%d", slider.GetPos()));
    UpDateSplinePointColor();
}

ui::LResult CDlgColorMap::OnMoveColorMapSliderCtrl() {
    CColorBar* bar = ActiveColorBarWithMap();
    if (!bar) return 0;
    long rgb[3];
    ReadSliders(rgb);
    // Only the selected point's colour is sent, whereas a change of map or a reset copies the
    // whole list.
    bar->SetSplinePointColorByIndex(rgb, static_cast<int>(m_wndColorMap.GetCurrentSelectSplinePtIndex()));
    UpdateOsgColorMap();
    return 0;
}

ui::LResult CDlgColorMap::OnSelectSplinePoint() {
    const long selected = m_wndColorMap.GetCurrentSelectSplinePtIndex();
    // The index is checked against the box: with five entries, 0 to 4 pass. The answer is 1 when
    // the selection was taken over and 0 when it was ignored.
    if (selected < 0 || selected > m_comboSplinePoint.GetCount() - 1) return 0;
    m_comboSplinePoint.SetCurSel(static_cast<int>(selected));
    UpdateSlider();
    return 1;
}

ui::LResult CDlgColorMap::OnAfterDragSplinePoint() {
    CColorBar* bar = ActiveColorBarWithMap();
    if (!bar) return 0;
    // Only the spans are copied here; colours reach the bar on a slider release, a reset or a
    // change of map.
    CopyCtrlSpansToColorBar(*bar);
    UpdateOsgColorMap();
    return 1;
}
