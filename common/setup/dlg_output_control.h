#pragma once
// The output control of the current data set: which results the solver
// writes and how often.
#include <vector>

#include "platform/ui/dialog.h"
#include "setup/setting_fields.h"

class CDlgOutPutControl : public plat::ui::Dialog {
public:
    static constexpr int IDD = 342;
    explicit CDlgOutPutControl(plat::ui::Window* parent = nullptr);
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
