/*
 * Holds the slice position, step, axis range and boxes in members and carries them between the
 * controls and the document's slice settings. A typical handler reads the controls, adjusts and
 * clamps the position, writes the controls back and calls ApplySettings, which updates the slices
 * and then the section spheres. The order matters: each UpdateData(true) overwrites the bound
 * members with what the controls show, so a member changed in code must be written back before the
 * next read. UpdateRange starts over with a new range, step and middle position when the current
 * file's id differs from the remembered one.
 */
#include "display/dlg_slices.h"

#include <cfloat>
#include <vector>

#include "display/contour_data.h"
#include "display/slices_object.h"
#include "display/sphere.h"
#include "display/sphere_object.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "platform/system/numbers.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"

namespace ui = plat::ui;

namespace {

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

std::string NumberText(float value) {
    std::string text = plat::sys::Format("%f", static_cast<double>(value));
    CComFunction::AdjustStrvalue(text);
    return text;
}

// The controls that act only while slices are shown.
constexpr int kSliceControls[] = {1033, 1038, 1037, 1042, 1041, 1039, 1040, 1054, 1};

}  // namespace

CDlgSlices::CDlgSlices(ui::Window* parent) : Dialog(kTemplate, parent) {
    // LoadSettings fills members only and touches no control, so it can run before the window
    // exists.
    LoadSettings();
    Map().OnCommand(1, [this] { OnApply(); });
    Map().OnCommand(1032, [this] { OnShowClicked(); });
    Map().OnControl(ui::CBN_SELCHANGE, 1033, [this] { OnPlaneChanged(); });
    Map().OnNotify(ui::UDN_DELTAPOS, 1037, [this](ui::NotifyHeader& header, ui::LResult&) {
        OnSpin(static_cast<ui::UpDownNotify&>(header).iDelta);
    });
    // While typing a refused step says nothing: the step in use stays.
    Map().OnControl(ui::EN_CHANGE, 1041, [this] {
        if (const auto step = ui::ParseNumberEntry(GetDlgItemText(1041), ui::NumberRange::Positive())) {
            m_step = static_cast<float>(*step);
        }
    });
    // The contour and mesh boxes change only what a slice shows, so they ask for no rebuild; the
    // handlers that change the plane, position or visibility do.
    Map().OnCommand(1039, [this] { TakeControls(); ApplySettings(false); });
    Map().OnCommand(1040, [this] { TakeControls(); ApplySettings(false); });
    Map().OnNotify(ui::NM_RELEASEDCAPTURE, 1042, [this](ui::NotifyHeader&, ui::LResult&) { OnSliderReleased(); });
    Map().OnCommand(1054, [this] { OnSphereClicked(); });
}

void CDlgSlices::DoDataExchange(ui::DataExchange& dx) {
    dx.Check(1032, m_show);
    dx.CBString(1033, m_planeText);
    dx.Control(1042, m_slider);
    dx.Check(1039, m_showContour);
    dx.Check(1040, m_showMesh);
}

bool CDlgSlices::OnInitDialog() {
    Dialog::OnInitDialog();
    UpdateRange();
    SetEnglishCaptions();
    return true;
}

void CDlgSlices::WriteControls() {
    UpdateData(false);
    SetDlgItemText(1038, NumberText(m_position));
    SetDlgItemText(1041, NumberText(m_step));
    SetDlgItemText(1207, NumberText(m_minimum));
    SetDlgItemText(1122, NumberText(m_maximum));
}

bool CDlgSlices::ReadControls() {
    UpdateData(true);
    // Both numbers are parsed before either member is written, so a good position beside a refused
    // step is not kept. The limits of float make the casts below fit. The boxes have been taken by
    // then even on a refusal.
    const auto position = ui::ReadNumberField(*this, 1038, {-FLT_MAX, FLT_MAX});
    if (!position) return false;
    const auto step = ui::ReadNumberField(*this, 1041, {0.0, FLT_MAX, true});
    if (!step) return false;
    m_position = static_cast<float>(*position);
    m_step = static_cast<float>(*step);
    return true;
}

// The boxes as they stand, and the numbers where they are numbers: a
// refusal belongs to Apply, not to the set-up or a display box, where a
// message would come unasked (and, at set-up, again with every focus change).
void CDlgSlices::TakeControls() {
    UpdateData(true);
    if (const auto position = ui::ParseNumberEntry(GetDlgItemText(1038))) m_position = static_cast<float>(*position);
    if (const auto step = ui::ParseNumberEntry(GetDlgItemText(1041), ui::NumberRange::Positive())) {
        m_step = static_cast<float>(*step);
    }
}

int CDlgSlices::ShowDlg(int nCmdShow) {
    ShowWindow(nCmdShow);
    if (nCmdShow == ui::SW_SHOW) {
        LoadSettings();
        // Writing must come before EnableControls, which ends in TakeControls and would otherwise
        // replace the settings just loaded with the controls' old state.
        WriteControls();
        EnableControls(m_show);
    }
    return 1;
}

void CDlgSlices::LoadSettings() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    const CSlicesObject& slices = *document->GetSlicesObj();
    m_show = slices.IsShow();
    // While slices are off the stored position was never cut, and the
    // dialog keeps the one it offers (the middle of the range at first).
    if (m_show) m_position = slices.GetValue();
    m_planeText = slices.GetPlaneType();
    m_showContour = slices.IsShowContour();
    m_showMesh = slices.IsShowMesh();
    m_showSphere = slices.IsShowSphere();
}

std::string CDlgSlices::GetAxisLetter() {
    // Refreshes all the bound members, not just the plane text, so ApplySettings also picks up the
    // boxes through this call.
    UpdateData(true);
    // The part before the dash names the axis: X-axis gives X. Without a dash find returns npos
    // and the whole text is taken.
    return m_planeText.substr(0, m_planeText.find('-'));
}

void CDlgSlices::ReadRange() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    const CFileObject* current = document->GetCurrentFile();
    // Remembering the id here keeps UpdateRange from resetting the position until another file
    // becomes current; -1 stands for no file.
    m_fileId = current ? current->GetFileID() : -1;
    const CContourDatas* variables = document->GetTirnContour().GetContourDataCol();
    // The axis letter is itself looked up as a variable name, and the range of that variable
    // bounds the slice position.
    const CContourData* axis = variables ? variables->GetContourData(GetAxisLetter()) : nullptr;
    if (axis == nullptr) return;
    // Without nodes there is nothing to cut: an empty range at 0, not the
    // inverted start values the position and step would be made of.
    m_minimum = axis->HasRange() ? static_cast<float>(axis->GetMinValue()) : 0.0f;
    m_maximum = axis->HasRange() ? static_cast<float>(axis->GetMaxValue()) : 0.0f;
}

void CDlgSlices::UpdateRange() {
    CTqDocument* document = ActiveDocument();
    const CFileObject* current = document ? document->GetCurrentFile() : nullptr;
    // m_fileId starts at -1, so as long as there is no current file the start values remain.
    if ((current ? current->GetFileID() : -1) == m_fileId) return;
    ReadRange();
    // A range from 10 to 50 gives a step of 2, a position of 30 and the slider at 50.
    m_step = (m_maximum - m_minimum) / 20;
    m_slider.SetRange(0, 100);
    m_position = m_minimum + (m_maximum - m_minimum) / 2;
    // Without extent the slider has nowhere to go.
    m_slider.SetPos(m_maximum > m_minimum ? 50 : 0);
    WriteControls();
    EnableControls(m_show);
}

void CDlgSlices::ClampPosition() {
    if (m_position > m_maximum) m_position = m_maximum;
    if (m_position < m_minimum) m_position = m_minimum;
    // A remainder of rounding, such as 3e-8 after stepping back to the origin, becomes exactly 0.
    if (m_position > -1e-7f && m_position < 1e-7f) m_position = 0;
}

void CDlgSlices::EnableControls(int enable) {
    // The box 1032 that turns slices on is not in the list, so it stays usable while the others
    // are disabled.
    for (int id : kSliceControls) {
        if (ui::Window* control = GetDlgItem(id)) control->EnableWindow(enable != 0);
    }
    TakeControls();
}

int CDlgSlices::SliderOfPosition() const {
    // Also keeps the division below from a zero extent; the negated test catches a NaN bound as
    // well.
    if (!(m_maximum > m_minimum)) return 0;
    // The cast drops the fraction: in a range from 10 to 50 the position 15 is 12.5 percent and
    // gives 12. The exact position stays in m_position, so stepping does not lose it.
    return static_cast<int>((m_position - m_minimum) * 100 / (m_maximum - m_minimum));
}

void CDlgSlices::PositionFromSlider() {
    // The inverse of SliderOfPosition in whole percents: 25 in a range from 10 to 50 gives 20.
    m_position = (m_maximum - m_minimum) * static_cast<float>(m_slider.GetPos()) / 100 + m_minimum;
}

void CDlgSlices::ApplySettings(bool rebuild) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    CSlicesObject& slices = *document->GetSlicesObj();
    // The letter is fetched first because that call reads the controls again; the values stored
    // below are the members after that read.
    slices.SetPlaneType(GetAxisLetter());
    slices.SetValue(m_position);
    slices.Show(m_show);
    slices.ShowContour(m_showContour);
    slices.ShowMesh(m_showMesh);
    slices.UpdateSlices(rebuild);
    // The spheres follow the slices and keep their stored on or off state.
    UpdateSectionSphere(slices.IsShowSphere());
}

void CDlgSlices::UpdateSectionSphere(int state) {
    CTqDocument* document = ActiveDocument();
    const CContourDatas* variables = document ? document->GetTirnContour().GetContourDataCol() : nullptr;
    if (variables == nullptr) return;
    CSphereObject& spheres = *document->GetShereSetParam();
    spheres.ShowOnSlice(state);
    const CContourData* current = variables->GetContourData(variables->GetCurrentContourDataName());
    // The on or off state has been passed on by now, but without a current variable there is no
    // range or name to draw with.
    if (current == nullptr) return;
    spheres.SetMaxValue(current->GetMaxValue());
    spheres.SetMinValue(current->GetMinValue());
    spheres.SetVariableName(current->GetName());
    std::vector<CFileObject*> files;
    document->GetActiveFiles(files);
    // Each active file is redrawn, not just the current one, after the shared range and variable
    // name are set.
    for (CFileObject* file : files) file->GetSphere()->DrawShpere(file);
}

void CDlgSlices::SetEnglishCaptions() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    SetWindowText("Section");
    const std::pair<int, const char*> captions[] = {
        {1032, "Active"}, {2174, "Position setting"}, {2175, "Slice plane"}, {2176, "Position"},
        {2092, "Step length"}, {2177, "Min"}, {2178, "Max"}, {1039, "Show cloud plot"}, {1040, "Show mesh"},
        {1054, "Show section sphere"}, {1, "Apply"}, {2, "Cancel"}};
    for (const auto& [id, text] : captions) SetDlgItemText(id, text);
    TakeControls();
}

void CDlgSlices::OnApply() {
    // A refused number ends the handler before the settings or the slices change.
    if (!ReadControls()) return;
    ClampPosition();
    // Shows the value really used: 70 typed for a range from 10 to 50 is clamped and reads 50.
    WriteControls();
    ApplySettings(true);
}

void CDlgSlices::OnShowClicked() {
    // Takes the new state of the box into m_show, on which the enabling below depends.
    TakeControls();
    EnableControls(m_show);
    ApplySettings(true);
}

void CDlgSlices::OnPlaneChanged() {
    TakeControls();
    ReadRange();
    // The slider's percentage carries over to the new axis: at 50 a range from 0 to 200 gives 100.
    // The step is kept as it stands.
    PositionFromSlider();
    ClampPosition();
    WriteControls();
    ApplySettings(true);
}

void CDlgSlices::OnSpin(int delta) {
    if (!ReadControls()) return;
    // A delta of -1 with a step of 2 moves the position from 30 to 32; clamping then stops it at
    // the ends of the range.
    m_position -= static_cast<float>(delta) * m_step;
    ClampPosition();
    m_slider.SetPos(SliderOfPosition());
    WriteControls();
    ApplySettings(true);
}

void CDlgSlices::OnSliderReleased() {
    TakeControls();
    PositionFromSlider();
    ClampPosition();
    WriteControls();
    ApplySettings(true);
}

void CDlgSlices::OnSphereClicked() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    CSlicesObject& slices = *document->GetSlicesObj();
    // The box 1054 is not bound in DoDataExchange, so the new state is the opposite of the stored
    // one.
    const int shown = slices.IsShowSphere();
    UpdateSectionSphere(!shown);
    slices.ShowSphere(!shown);
}
