#pragma once
// The compute control of the current data set: the plasticity iteration
// tolerance (percent) and the maximum iterations of a load step.
#include <vector>

#include "platform/ui/dialog.h"
#include "setup/setting_fields.h"

class CDlgComputeControl : public plat::ui::Dialog {
public:
    static constexpr int IDD = 339;
    explicit CDlgComputeControl(plat::ui::Window* parent = nullptr);
    void SetInitData(const std::vector<double>& list) { m_initList = list; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnOK() override;

private:
    void InitEngEdition();

    CSettingFields m_fields;
    std::vector<double> m_initList;
};
