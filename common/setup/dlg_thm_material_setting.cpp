/*
 * Edits six thermal values per material, chosen by id in a combo box. OnInitDialog fills the box
 * and shows the last material, ShowMaterial copies a material's values into the fields, and OnSave
 * writes them back. Changing the material does not save, so unsaved entries are overwritten by the
 * next material's values.
 */
#include "setup/dlg_thm_material_setting.h"

#include "files/file_object.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "setup/active_data_set.h"
#include "setup/material.h"
#include "setup/material_table.h"

namespace {
// The fourth entry of each row is the value's place in the list. It must agree with the order in
// ShowMaterial and with v[0] to v[5] in OnSave, or values land in the wrong property.
std::vector<SettingField> THMFields() {
    return {
        {1224, SettingKind::Text, "", 0, SettingForm::Exponent},
        {1209, SettingKind::Text, "", 1, SettingForm::Exponent},
        {1213, SettingKind::Text, "", 2, SettingForm::Exponent},
        {1133, SettingKind::Text, "", 3, SettingForm::Exponent},
        {1215, SettingKind::Text, "", 4, SettingForm::Exponent},
        {1218, SettingKind::Text, "", 5, SettingForm::Exponent},
    };
}
}  // namespace

// The values are never remembered in UISetting.ini: the section stays unused.
CDlgTHMMaterialSetting::CDlgTHMMaterialSetting(plat::ui::Window* parent) : Dialog(IDD, parent), m_fields("", THMFields()) {
    Map().OnControl(plat::ui::CBN_SELCHANGE, kMaterialListId, [this] { ShowMaterial(m_materials.GetCurSel()); });
}

void CDlgTHMMaterialSetting::DoDataExchange(plat::ui::DataExchange& dx) {
    dx.Control(kMaterialListId, m_materials);
    m_fields.Exchange(dx);
}

bool CDlgTHMMaterialSetting::OnInitDialog() {
    Dialog::OnInitDialog();
    CFileObject* file = ActiveDataSet();
    CMaterialTable* table = file ? file->GetMaterialTable() : nullptr;
    if (table == nullptr) return true;
    if (table->GetMaterialList().empty()) {
        plat::ui::MessageBox("系统中未定义任何材料，请定义材料后，再使用该功能!", plat::ui::MB_OK);
        EndDialog(plat::ui::IDCANCEL);
        return true;
    }
    for (const auto& [id, material] : table->GetMaterialList()) {
        if (!material) continue;
        const int index = m_materials.InsertString(-1, plat::sys::Format("%d", id));
        // The box holds bare pointers to materials the table owns, so the table must keep them
        // while the dialog is open.
        m_materials.SetItemDataPtr(index, material.get());
    }
    // The last entry is preselected: index 2 of three. If no entry was added the index is -1,
    // which ShowMaterial ignores.
    m_materials.SetCurSel(m_materials.GetCount() - 1);
    ShowMaterial(m_materials.GetCount() - 1);
    return true;
}

void CDlgTHMMaterialSetting::ShowMaterial(int index) {
    if (index < 0 || index >= m_materials.GetCount()) return;
    const auto* material = m_materials.GetItemDataPtr<CMaterial>(index);
    if (material == nullptr) return;
    const CTHMMatrialData& data = *material->GetTHMMatrialData();
    m_fields.ShowList({data.m_dKxx, data.m_dKyy, data.m_dKzz, data.m_dSpecificHeat, data.m_dHeatCapacity,
                       data.m_dExpansion});
    // ShowList only sets the field values; this call moves them into the controls.
    UpdateData(false);
}

// Enter and OK save; only Cancel, Esc and the close box end the dialog.
void CDlgTHMMaterialSetting::OnOK() { OnSave(); }

void CDlgTHMMaterialSetting::OnSave() {
    const int index = m_materials.GetCurSel();
    auto* material = index >= 0 ? m_materials.GetItemDataPtr<CMaterial>(index) : nullptr;
    // If the exchange refuses the input, the material keeps its old values and no success message
    // appears.
    if (material == nullptr || !UpdateData(true)) return;
    const std::vector<double> v = m_fields.BuildList();
    material->GetTHMMatrialData()->AppendKWData(v[0], v[1], v[2], v[3], v[4], v[5]);
    plat::ui::MessageBox(plat::sys::Format(plat::ui::ShownText("Matrial Id %d : THM数据保存成功!").c_str(), material->GetId()), plat::ui::MB_OK);
}
