/*
 * Edits the document's sphere settings and has the spheres drawn or removed. Choosing a variable,
 * ticking a placement box or typing a scale goes into the settings object straight away, while a
 * typed display range gets there only through the checks that Apply runs. Refill loads the
 * controls from the current data set and notes the scale that Cancel later puts back. The active
 * document is looked up anew by each method that needs it, so the dialog keeps no pointer to it.
 */
#include "display/dlg_insert_sphere.h"

#include <optional>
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
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"

namespace ui = plat::ui;

namespace {

// Null when there is no application object or no active document; callers test for that before
// they reach the settings.
CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// CheckInput reads these texts back and compares them with the variable's range, so the digits
// matter: with the usual six decimals a limit of 0.0000001 would come back as 0.
std::string LongNumberText(double value) {
    std::string text = plat::sys::Format("%.18f", value);
    CComFunction::DeleteZero(text);
    return text;
}

}  // namespace

CDlgInsertSphere::CDlgInsertSphere(ui::Window* parent) : Dialog(kTemplate, parent) {
    // Done while the dialog object is built, before Refill can copy the scale into the edit and
    // m_shownScale.
    if (CTqDocument* document = ActiveDocument()) document->GetShereSetParam()->InitDefaultScale();
    Map().OnCommand(1178, [this] { OnApply(); });
    Map().OnCommand(1169, [this] { OnReset(); });
    Map().OnControl(ui::CBN_SELCHANGE, 1261, [this] { SelectVariable(); });
    Map().OnControl(ui::EN_CHANGE, 1166, [this] { OnScaleChanged(); });
    // The two placement boxes ask for no redraw here; OnApply reads their stored state when it
    // decides whether the spheres go on the model.
    Map().OnCommand(1054, [this] {
        if (CTqDocument* document = ActiveDocument()) document->GetShereSetParam()->ShowOnSlice(IsDlgButtonChecked(1054));
    });
    Map().OnCommand(1238, [this] {
        if (CTqDocument* document = ActiveDocument()) document->GetShereSetParam()->ShowOnBlank(IsDlgButtonChecked(1238));
    });
}

bool CDlgInsertSphere::OnInitDialog() {
    Dialog::OnInitDialog();
    if (!CSystemConfig::GetInstance()->IsCHSLang()) {
        SetWindowText("Insert Sphere");
        const std::pair<int, const char*> captions[] = {
            {2067, "Setting"}, {2099, "Radius variable"}, {2102, "Min value"}, {2103, "Max value"},
            {2105, "Display range"}, {2100, "Min value"}, {2101, "Max value"}, {2104, "Scale factor"},
            {1054, "Show on section only"}, {1178, "Apply"}, {1169, "Reset"}, {1, "OK"}, {2, "Cancel"}};
        for (const auto& [id, text] : captions) SetDlgItemText(id, text);
        UpdateData(true);
    }
    return true;
}

void CDlgInsertSphere::ShowDlg(int nCmdShow) {
    ShowWindow(nCmdShow);
    if (nCmdShow == ui::SW_SHOW) Refill();
}

void CDlgInsertSphere::Refill() {
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (file == nullptr) return;
    m_fileId = file->GetFileID();
    auto* variables = static_cast<ui::ComboBox*>(GetDlgItem(1261));
    variables->ResetContent();
    for (const auto& variable : file->GetContourDatas()->GetContourDatas()) {
        const std::string& name = variable->GetName();
        // Unnamed variables and the node number column are not offered as a radius. Each entry
        // carries a borrowed pointer to its variable, which SelectVariable reads back, so list
        // positions need not match positions in the contour data.
        if (name.empty() || plat::sys::EqualsNoCase(name, "Node Num")) continue;
        variables->SetItemDataPtr(variables->AddString(name), variable.get());
    }
    variables->SetCurSel(0);
    // Called directly so that the labels, the edits and the settings match entry 0. This also sets
    // the display range back to the variable's full range each time the dialog is shown.
    SelectVariable();

    CSphereObject& settings = *document->GetShereSetParam();
    // Showing the scale must not round the stored one.
    m_shownScale = settings.GetScale();
    // Writing the edit fires its change handler. Without the flag a stored scale of 2.37, shown as
    // "2.4", would be stored back as 2.4.
    m_refilling = true;
    SetDlgItemText(1166, plat::sys::Format("%0.1f", static_cast<double>(static_cast<float>(settings.GetScale()))));
    m_refilling = false;
    // A placement box can be used only while its slices or blanking are shown; otherwise it is
    // disabled and its check mark is left as it was.
    const bool slices = document->GetSlicesObj()->IsShow() != 0;
    GetDlgItem(1054)->EnableWindow(slices);
    if (slices) CheckDlgButton(1054, settings.IsShowOnSlice());
    const bool blanking = document->GetBlankObj().IsShow() != 0;
    GetDlgItem(1238)->EnableWindow(blanking);
    if (blanking) CheckDlgButton(1238, settings.IsShowOnBlank());
}

void CDlgInsertSphere::SelectVariable() {
    CTqDocument* document = ActiveDocument();
    auto* variables = static_cast<ui::ComboBox*>(GetDlgItem(1261));
    const int selected = variables->GetCurSel();
    const CContourData* variable = selected >= 0 ? variables->GetItemDataPtr<CContourData>(selected) : nullptr;
    if (document == nullptr || variable == nullptr) return;
    // A variable no node gave a value has no range: an empty one at 0, not
    // the inverted start values the display range would be made of.
    m_dataMaximum = variable->HasRange() ? variable->GetMaxValue() : 0.0;
    m_dataMinimum = variable->HasRange() ? variable->GetMinValue() : 0.0;
    SetDlgItemText(1179, LongNumberText(m_dataMinimum));
    SetDlgItemText(1180, LongNumberText(m_dataMaximum));
    SetDlgItemText(1207, LongNumberText(m_dataMinimum));
    SetDlgItemText(1122, LongNumberText(m_dataMaximum));
    CSphereObject& settings = *document->GetShereSetParam();
    settings.SetVariableName(variable->GetName());
    settings.SetMaxValue(m_dataMaximum);
    settings.SetMinValue(m_dataMinimum);
}

void CDlgInsertSphere::OnScaleChanged() {
    CTqDocument* document = ActiveDocument();
    if (m_refilling || document == nullptr) return;
    // A text that is no number keeps the stored scale; Apply names it.
    if (const std::optional<double> scale = ui::ParseNumberEntry(GetDlgItemText(1166))) {
        document->GetShereSetParam()->SetScale(*scale);
    }
}

// Checks the scale first, then the range, and stores the range only when everything has passed.
// Without a document it returns true, which is why OnApply tests the document again.
bool CDlgInsertSphere::CheckInput() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return true;
    CSphereObject& settings = *document->GetShereSetParam();
    if (!ui::ReadNumberField(*this, 1166)) return false;
    // The stored scale is tested rather than the text, because OnScaleChanged has already stored
    // each number typed.
    if (settings.GetScale() <= 0) {
        ui::MessageBox("输入的缩放比数据不能小于0，请重新输入!", ui::MB_OK);
        return false;
    }
    const std::optional<double> typedMinimum = ui::ReadNumberField(*this, 1207);
    if (!typedMinimum) return false;
    const std::optional<double> typedMaximum = ui::ReadNumberField(*this, 1122);
    if (!typedMaximum) return false;
    double minimum = *typedMinimum;
    double maximum = *typedMaximum;
    // A limit outside the data on its own side is pulled in, and the edit shows it. With data from
    // 0 to 100, typed limits of -5 and 120 become 0 and 100.
    if (minimum < m_dataMinimum) {
        minimum = m_dataMinimum;
        SetDlgItemText(1207, LongNumberText(minimum));
    }
    if (maximum > m_dataMaximum) {
        maximum = m_dataMaximum;
        SetDlgItemText(1122, LongNumberText(maximum));
    }
    const char* refusal = nullptr;
    // What the pulling leaves to refuse is a minimum above the data, a maximum below it, a
    // reversed range or an empty one. With data from 0 to 100, a minimum of 150 is refused, not
    // pulled. A variable with a single value has no range that passes.
    if (minimum < m_dataMinimum || minimum > m_dataMaximum) {
        refusal = "范围中的最小值输入错误，请输入一个居于最大值最小值中间的数值!";
    } else if (maximum < m_dataMinimum || maximum > m_dataMaximum) {
        refusal = "范围中的最大值输入错误，请输入一个居于最大值最小值中间的数值!";
    } else if (minimum > maximum) {
        refusal = "范围中的最大值最小值输入错误，务必输入的最小值小于输入的最大值!";
    } else if (minimum == maximum) {
        refusal = "范围中的最大值最小值相同，无法插入球!";
    }
    if (refusal != nullptr) {
        ui::MessageBox(refusal, ui::MB_OK);
        return false;
    }
    settings.SetMaxValue(maximum);
    settings.SetMinValue(minimum);
    // From here on Cancel returns to the applied scale, not to the one the dialog opened with.
    m_shownScale = settings.GetScale();
    return true;
}

// Tests only that the three texts are numbers; it draws nothing and does not store the typed
// range. A refused field returns before the base call.
void CDlgInsertSphere::OnOK() {
    for (int id : {1166, 1207, 1122}) {
        if (!ui::ReadNumberField(*this, id)) return;
    }
    Dialog::OnOK();
}

void CDlgInsertSphere::OnCancel() {
    if (CTqDocument* document = ActiveDocument()) document->GetShereSetParam()->SetScale(m_shownScale);
    Dialog::OnCancel();
}

void CDlgInsertSphere::OnApply() {
    if (!CheckInput()) return;
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    CSphereObject& settings = *document->GetShereSetParam();
    std::vector<CFileObject*> files;
    document->GetActiveFiles(files);
    for (CFileObject* file : files) {
        if (file->GetSphere() == nullptr) return;
        // Spheres go on the whole model only when neither the slice nor the blanking placement is
        // chosen.
        settings.ShowOnModel(settings.IsShowOnSlice() || settings.IsShowOnBlank() ? 0 : 1);
        file->GetSphere()->DrawShpere(file);
    }
    CComFunction::Update();
}

// Goes through the whole file list, not just the active files that OnApply draws. The variable,
// scale and range stay in the settings for the next Apply.
void CDlgInsertSphere::OnReset() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    for (CFileObject* file : document->GetFileList()) file->GetSphere()->removeShpere();
    document->GetShereSetParam()->ShowOnModel(0);
    document->GetShereSetParam()->SetDrawn(0);
    CComFunction::Update();
}
