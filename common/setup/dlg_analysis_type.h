#pragma once
// The analysis type of the current data set: plane stress, plane strain,
// axisymmetric (hidden) or three-dimensional.
#include <vector>

#include "platform/ui/dialog.h"
#include "setup/setting_fields.h"

class CDlgAnalysisType : public plat::ui::Dialog {
public:
    static constexpr int IDD = 332;
    explicit CDlgAnalysisType(plat::ui::Window* parent = nullptr);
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
