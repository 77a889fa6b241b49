/*
 * Runs the sequence shared by the record dialogs: ReadRecord's list fills the fields before
 * Dialog::OnInitDialog exchanges them with the controls, and OK passes the edited list to
 * WriteRecord, then saves the settings and closes.
 */
#include "setup/dlg_record_param.h"

CDlgRecordParam::CDlgRecordParam(int templateId, const char* section, std::vector<SettingField> rows,
                                 std::string captionStem)
    : Dialog(templateId), m_fields(section, std::move(rows)), m_captionStem(std::move(captionStem)) {}

bool CDlgRecordParam::OnInitDialog() {
    if (!m_captionStem.empty()) SetWindowText(m_captionStem + " For " + "Materal Number " + m_materialNo);
    m_fields.ShowList(ReadRecord());
    Dialog::OnInitDialog();
    InitEngEdition();
    return true;
}

void CDlgRecordParam::DoDataExchange(plat::ui::DataExchange& dx) { m_fields.Exchange(dx); }

void CDlgRecordParam::OnOK() {
    // When the exchange fails, the record and settings stay untouched and the dialog remains open.
    if (!UpdateData(true)) return;
    WriteRecord(m_fields.BuildList());
    m_fields.SaveSettings();
    EndDialog(plat::ui::IDOK);
}
