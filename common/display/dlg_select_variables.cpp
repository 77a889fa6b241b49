/*
 * Lets the user pick the result variables, colouring and size ratios for vector arrows. ShowDlg
 * refills the controls from the document, and FillComponents picks default components by name and
 * stores them at once. Component and colour choices go straight into the document's vector
 * settings, while the two ratios stay as text in their edits until OnApply reads them. OnApply
 * then stores the ratios, has the current file's vector object draw, and updates the view.
 */
#include "display/dlg_select_variables.h"

#include <optional>
#include <string>
#include <utility>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "foundation/kq_vector.h"
#include "foundation/vector_object.h"
#include "frame/contour_object.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/ui/color_button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"

namespace ui = plat::ui;

namespace {

constexpr int kComponentLists[] = {1021, 1022, 1023};

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

CFileObject* CurrentFile() {
    CTqDocument* document = ActiveDocument();
    return document ? document->GetCurrentFile() : nullptr;
}

// The search is case-sensitive, so callers pass text already in lower case and fragments in lower
// case.
bool Contains(const std::string& lowerText, const char* a, const char* b) {
    return lowerText.find(a) != std::string::npos && lowerText.find(b) != std::string::npos;
}

// A two-dimensional model has no z displacement to offer.
bool IsOffered(const std::string& name, const CFileObject& file) {
    if (name.empty() || plat::sys::EqualsNoCase(name, "Node Num")) return false;
    // In a two-dimensional model a name such as Displacement Z is dropped, since its lower-case
    // form holds both dis and z. The letter counts wherever it stands in the name.
    return file.Is3DMode() || !Contains(plat::sys::ToLowerAscii(name), "dis", "z");
}

// The first entry naming a displacement along the axis, else the fallback entry.
int DisplacementEntry(ui::ComboBox& list, const char* axis, int fallback) {
    // With the entries X, Y, Z, Dis-X the search for x returns 3, because the plain X lacks dis.
    // Without a displacement entry the caller's fallback index comes back unchecked.
    for (int i = 0; i < list.GetCount(); ++i) {
        if (Contains(plat::sys::ToLowerAscii(list.GetLBText(i)), "dis", axis)) return i;
    }
    return fallback;
}

std::string RatioText(double value) {
    std::string text = plat::sys::Format("%f", value);
    CComFunction::AdjustStrvalue(text);
    return text;
}

}  // namespace

CDlgSelectVariables::CDlgSelectVariables(ui::Window* parent) : Dialog(kTemplate, parent) {
    // OnApply takes over the OK command and does not close the dialog, so the user can apply
    // several settings in a row.
    Map().OnCommand(ui::IDOK, [this] { OnApply(); });
    // One handler serves the three lists: a change in one of them stores all the components again.
    for (int list : kComponentLists) Map().OnControl(ui::CBN_SELCHANGE, list, [this] { StoreComponents(); });
    Map().OnControl(ui::CBN_SELCHANGE, 1000, [this] { OnColorTypeChanged(); });
    Map().OnCommand(1183, [this] { OnColorChosen(); });
    Map().OnNotify(ui::UDN_DELTAPOS, 2059,
                   [this](ui::NotifyHeader& header, ui::LResult& result) { SpinRatio(1199, header, result, 1.0); });
    Map().OnNotify(ui::UDN_DELTAPOS, 2388,
                   [this](ui::NotifyHeader& header, ui::LResult& result) { SpinRatio(2387, header, result, 0.1); });
}

bool CDlgSelectVariables::OnInitDialog() {
    Dialog::OnInitDialog();
    if (CTqDocument* document = ActiveDocument()) document->GetVectorObject().OnitialVectorLength();
    static_cast<ui::ColorButton*>(GetDlgItem(1183))->EnableOtherButton("其他...");
    if (!CSystemConfig::GetInstance()->IsCHSLang()) {
        SetWindowText("Insert vector");
        const std::pair<int, const char*> captions[] = {{2161, "Select vector"}, {2162, "Setting"},
                                                        {2163, "Arrow ratio"},   {2164, "Color"},
                                                        {1, "Apply"},            {2, "Cancel"}};
        for (const auto& [id, text] : captions) SetDlgItemText(id, text);
        UpdateData(true);
    }
    return true;
}

void CDlgSelectVariables::ShowDlg(int nCmdShow) {
    ShowWindow(nCmdShow);
    // Refilling on each show replaces ratios that were typed but not applied with the stored ones.
    if (nCmdShow == ui::SW_SHOW) Refill();
}

void CDlgSelectVariables::Refill() {
    FillComponents();
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    const CVectorObject& settings = document->GetVectorObject();
    SetDlgItemText(1199, RatioText(settings.GetArrowScale()));
    SetDlgItemText(2387, RatioText(settings.GetVectorLengthRadio()));
    auto* colorTypes = static_cast<ui::ComboBox*>(GetDlgItem(1000));
    colorTypes->ResetContent();
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    // The order of the two entries is fixed by the settings: the list index is the stored colour
    // type, 0 for a single colour and 1 for interpolation.
    colorTypes->AddString(chinese ? "单一颜色" : "Single color");
    colorTypes->AddString(chinese ? "插值颜色" : "Interpolation color");
    colorTypes->SetCurSel(settings.GetColorType());
    auto* color = static_cast<ui::ColorButton*>(GetDlgItem(1183));
    color->SetColor(settings.GetColor());
    // A single colour can be chosen only for type 0; OnColorTypeChanged keeps the same rule while
    // the dialog is open.
    color->EnableWindow(settings.GetColorType() == 0);
}

void CDlgSelectVariables::FillComponents() {
    ui::ComboBox* lists[3];
    for (int i = 0; i < 3; ++i) {
        lists[i] = static_cast<ui::ComboBox*>(GetDlgItem(kComponentLists[i]));
        // All lists are emptied before the document is tested, so without a document or contour
        // data no old names remain.
        lists[i]->ResetContent();
    }
    CTqDocument* document = ActiveDocument();
    if (document == nullptr || document->GetTirnContour().GetContourDataCol() == nullptr) return;
    const CFileObject* file = document->GetCurrentFile();
    for (const auto& variable : document->GetTirnContour().GetContourDataCol()->GetContourDatas()) {
        if (file == nullptr || !IsOffered(variable->GetName(), *file)) continue;
        // The three lists get the same names in the same order, so an index means the same
        // variable in each of them.
        for (ui::ComboBox* list : lists) list->AddString(variable->GetName());
    }
    // The picks are made anew from the names, not restored from the settings. Without displacement
    // entries the fallbacks 0, 1 and 2 take the first three variables in turn.
    lists[0]->SetCurSel(DisplacementEntry(*lists[0], "x", 0));
    lists[1]->SetCurSel(DisplacementEntry(*lists[1], "y", 1));
    const bool spatial = file != nullptr && file->Is3DMode();
    if (spatial) lists[2]->SetCurSel(DisplacementEntry(*lists[2], "z", 2));
    // A two-dimensional model leaves the third list without a pick and disabled.
    lists[2]->EnableWindow(spatial);
    // On Windows a selection made in code sends no CBN_SELCHANGE, so the defaults reach the
    // settings only through this call.
    StoreComponents();
}

void CDlgSelectVariables::StoreComponents() {
    CTqDocument* document = ActiveDocument();
    const CFileObject* file = CurrentFile();
    // Without a data set the lists are empty: there is no choice to store.
    if (document == nullptr || file == nullptr) return;
    const auto selectedText = [this](int id) {
        auto* list = static_cast<ui::ComboBox*>(GetDlgItem(id));
        const int selected = list->GetCurSel();
        // A list without a selection reports a negative index, which becomes an empty name instead
        // of an index into the list.
        return selected >= 0 ? list->GetLBText(selected) : std::string();
    };
    CVectorObject& settings = document->GetVectorObject();
    settings.SetUDirect(selectedText(1021));
    settings.SetVDirect(selectedText(1022));
    // For a two-dimensional model the stored W name is left untouched.
    if (file->Is3DMode()) settings.SetWDirect(selectedText(1023));
}

void CDlgSelectVariables::OnColorTypeChanged() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    const int type = static_cast<ui::ComboBox*>(GetDlgItem(1000))->GetCurSel();
    document->GetVectorObject().SetColorType(type);
    GetDlgItem(1183)->EnableWindow(type == 0);
}

void CDlgSelectVariables::OnColorChosen() {
    if (CTqDocument* document = ActiveDocument()) {
        document->GetVectorObject().SetColor(static_cast<ui::ColorButton*>(GetDlgItem(1183))->GetColor());
    }
}

void CDlgSelectVariables::SpinRatio(int edit, const ui::NotifyHeader& header, ui::LResult& result, double step) {
    // A zero result lets the up-down control go on with its own position change.
    result = 0;
    const int delta = static_cast<const ui::UpDownNotify&>(header).iDelta;
    // A text that is no number is left for Apply to refuse.
    const std::optional<double> typed = ui::ParseNumberEntry(GetDlgItemText(edit));
    if (!typed) return;
    // A negative delta raises the number: 0.5 with delta -1 and step 0.1 becomes 0.6. From 0.1
    // with delta 1 the result is 0, so the text stays. Only the edit changes here; the settings
    // wait for Apply.
    const double value = *typed - delta * step;
    if (value > 0) SetDlgItemText(edit, plat::sys::Format("%f", value));
}

void CDlgSelectVariables::OnApply() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    CVectorObject& settings = document->GetVectorObject();
    // An empty ratio, or one not above zero, is a tenth; a text that is no
    // number is refused and leaves everything as it was.
    const auto ratio = [this](int edit) -> std::optional<double> {
        const std::string text = GetDlgItemText(edit);
        if (text.find_first_not_of(" \t") == std::string::npos) return 0.1;
        const std::optional<double> value = ui::ReadNumberField(*this, edit);
        if (!value) return std::nullopt;
        return *value > 0 ? *value : 0.1;
    };
    // Both ratios are read before any setting is touched, so a refused second number does not
    // leave the first one stored.
    const std::optional<double> arrowScale = ratio(1199);
    if (!arrowScale) return;
    const std::optional<double> lengthScale = ratio(2387);
    if (!lengthScale) return;
    settings.ResetRange();
    CFileObject* file = document->GetCurrentFile();
    // Without a file or its vector object there is nothing to draw, and the ratios just read are
    // not stored.
    if (file == nullptr || file->GetVector() == nullptr) return;
    // The ratios go into the settings ahead of DrawVector, so that the drawing starts from the new
    // values.
    settings.SetArrowScale(*arrowScale);
    settings.SetVectorLengthRadio(*lengthScale);
    file->GetVector()->DrawVector(file);
    // Reached only after the drawing call; a refused number or an absent file leaves the flag as
    // it was.
    settings.m_nCreated = 1;
    if (CTqModelView* view = document->getModelView()) view->update();
}
