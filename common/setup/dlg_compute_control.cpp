/*
 * Edits two solver limits through a table of fields that ties each control to a settings key and a
 * position in the data set's parameter list. On opening, the fields come from the list given to
 * SetInitData or, if that is empty, from the saved settings. OK builds a new list, stores it in
 * the data set and saves the settings.
 */
#include "setup/dlg_compute_control.h"

#include "files/file_object.h"
#include "setup/active_data_set.h"
#include "setup/english_captions.h"

namespace {
constexpr int kTolerance = 1096;
constexpr int kMaxIterations = 1196;
// List position 0 switches the compute control on for the load-parameter
// writer; position 1 is not read.
constexpr double kComputeControlOn = 1.0;

std::vector<SettingField> ComputeControlFields() {
    return {
        {kTolerance, SettingKind::Text, "SXDDRC", 2, SettingForm::Fixed, "1"},
        {kMaxIterations, SettingKind::Text, "ZDDDBS", 3, SettingForm::Fixed, "500"},
    };
}
}  // namespace

CDlgComputeControl::CDlgComputeControl(plat::ui::Window* parent)
    : Dialog(IDD, parent), m_fields("DlgComputeControl", ComputeControlFields()) {}

void CDlgComputeControl::DoDataExchange(plat::ui::DataExchange& dx) { m_fields.Exchange(dx); }

bool CDlgComputeControl::OnInitDialog() {
    // The fields are filled before the base call, whose exchange puts them into the controls.
    if (!m_initList.empty()) {
        m_fields.ShowList(m_initList);
    } else {
        m_fields.LoadSettings();
    }
    Dialog::OnInitDialog();
    InitEngEdition();
    return true;
}

void CDlgComputeControl::OnOK() {
    if (ActiveDocument() == nullptr || !UpdateData(true)) return;
    std::vector<double> list = m_fields.BuildList();
    // The table fills positions 2 and 3 only, so the switch at position 0 has to be set by hand on
    // each OK.
    list[0] = kComputeControlOn;
    if (CFileObject* file = ActiveDataSet()) file->SetComputeControlDataList(list);
    EndDialog(plat::ui::IDOK);
    m_fields.SaveSettings();
}

void CDlgComputeControl::InitEngEdition() {
    SetEnglishCaptions(*this, {{0, "Calculation control parameter settings"},
                               {2067, "Setting"},
                               {2082, "Plasticity iteration tolerance"},
                               {2083, "Maximum iteration steps"},
                               {plat::ui::IDOK, "OK"},
                               {plat::ui::IDCANCEL, "Cancel"}});
}
