#pragma once
// The thermo-hydro-mechanical data of the current data set's materials, one
// material at a time. OK saves the shown values into the chosen material
// and keeps the dialog open for the next one.
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "setup/setting_fields.h"

class CDlgTHMMaterialSetting : public plat::ui::Dialog {
public:
    static constexpr int IDD = 344;
    static constexpr int kMaterialListId = 1262;
    explicit CDlgTHMMaterialSetting(plat::ui::Window* parent = nullptr);

    void ShowMaterial(int index);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnSave();

    CSettingFields m_fields;
    plat::ui::ComboBox m_materials;
};
