/*
 * Lets the user pick the analysis type through four check fields and stores the result as a list
 * of numbers in the active data set. The fields live in a CSettingFields, which exchanges them
 * with the controls, builds the list and saves the settings. OnInitDialog chooses what is shown
 * first, and OnOK writes the choice back.
 */
#include "setup/dlg_analysis_type.h"

#include "files/file_object.h"
#include "setup/active_data_set.h"
#include "setup/english_captions.h"

namespace {
constexpr int kPlaneStress = 1190;
constexpr int kPlaneStrain = 1076;
constexpr int kAxisymmetric = 1178;
constexpr int kThreeDimensional = 1168;

std::vector<SettingField> AnalysisTypeFields() {
    return {
        {kPlaneStress, SettingKind::Check, "PMYL", 0, SettingForm::Integer, "0"},
        {kPlaneStrain, SettingKind::Check, "PMYB", 1, SettingForm::Integer, "0"},
        {kAxisymmetric, SettingKind::Check, "ZDC", 2, SettingForm::Integer, "0"},
        {kThreeDimensional, SettingKind::Check, "SWWT", 3, SettingForm::Integer, "0"},
    };
}
}  // namespace

CDlgAnalysisType::CDlgAnalysisType(plat::ui::Window* parent)
    : Dialog(IDD, parent), m_fields("DlgAnalysisType", AnalysisTypeFields()) {}

void CDlgAnalysisType::DoDataExchange(plat::ui::DataExchange& dx) { m_fields.Exchange(dx); }

bool CDlgAnalysisType::OnInitDialog() {
    // A list given through SetInitData comes first. Without one, a 3D data set starts with the
    // three-dimensional field checked and a plane one with plane stress.
    if (!m_initList.empty()) {
        m_fields.ShowList(m_initList);
    } else if (CFileObject* file = ActiveDataSet()) {
        // The remembered choice would be overruled by the dimension anyway:
        // a data set of the other kind could not use it.
        m_fields.SetCheck(file->Is3DMode() ? kThreeDimensional : kPlaneStress, 1);
    }
    Dialog::OnInitDialog();
    InitEngEdition();
    return true;
}

void CDlgAnalysisType::OnOK() {
    CFileObject* file = ActiveDataSet();
    // Without a data set, or when the exchange fails, nothing is stored and the dialog stays open.
    if (file == nullptr || !UpdateData(true)) return;
    file->SetAnalysisTypeDataList(m_fields.BuildList());
    m_fields.SaveSettings();
    EndDialog(plat::ui::IDOK);
}

void CDlgAnalysisType::InitEngEdition() {
    SetEnglishCaptions(*this, {{0, "Analysis Type"},
                               {kPlaneStress, "Plane stress"},
                               {kPlaneStrain, "Plane strain"},
                               {kAxisymmetric, "Axial symmetry"},
                               {kThreeDimensional, "Three-dimensional problem"},
                               {1079, "Setting"},
                               {plat::ui::IDOK, "OK"},
                               {plat::ui::IDCANCEL, "Cancel"}});
}
