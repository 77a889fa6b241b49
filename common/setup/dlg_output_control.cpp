/*
 * Edits the five output control values through CSettingFields, which moves them between controls,
 * saved settings and a list of numbers. The list's order is fixed by the positions in
 * OutputControlFields, and the same order is used for the initial list and for the list given to
 * the data set.
 */
#include "setup/dlg_output_control.h"

#include "files/file_object.h"
#include "setup/active_data_set.h"
#include "setup/english_captions.h"

namespace {
std::vector<SettingField> OutputControlFields() {
    return {
        {1097, SettingKind::Check, "WeiYi", 0, SettingForm::Integer, "0"},
        {1163, SettingKind::Check, "YingLi", 1, SettingForm::Integer, "1"},
        {1099, SettingKind::Check, "SuXing", 2, SettingForm::Integer, "1"},
        {1100, SettingKind::Text, "JianJu", 3, SettingForm::FixedAsIs, "1"},
        {1197, SettingKind::Text, "BeiShu", 4, SettingForm::FixedAsIs, "0.0"},
    };
}
}  // namespace

CDlgOutPutControl::CDlgOutPutControl(plat::ui::Window* parent)
    : Dialog(IDD, parent), m_fields("DlgOutputControl", OutputControlFields()) {}

void CDlgOutPutControl::DoDataExchange(plat::ui::DataExchange& dx) { m_fields.Exchange(dx); }

bool CDlgOutPutControl::OnInitDialog() {
    // An empty initial list means that no values were given, so the saved settings are shown.
    // Either source must fill m_fields before Dialog::OnInitDialog exchanges them with the
    // controls.
    if (!m_initList.empty()) {
        m_fields.ShowList(m_initList);
    } else {
        m_fields.LoadSettings();
    }
    Dialog::OnInitDialog();
    InitEngEdition();
    return true;
}

void CDlgOutPutControl::OnOK() {
    // A failed exchange keeps the dialog open and changes nothing. Without a current data set, the
    // inputs are still saved as settings.
    if (!UpdateData(true)) return;
    if (CFileObject* file = ActiveDataSet()) file->SetOutPutControlDataList(m_fields.BuildList());
    EndDialog(plat::ui::IDOK);
    m_fields.SaveSettings();
}

void CDlgOutPutControl::InitEngEdition() {
    SetEnglishCaptions(*this, {{0, "Output control"},
                               {2153, "Setting"},
                               {1163, "Cell mode"},
                               {1099, "Element mode"},
                               {2154, "Output gap"},
                               {2155, "Displacement amplification factor"},
                               {plat::ui::IDOK, "OK"},
                               {plat::ui::IDCANCEL, "Cancel"}});
}
