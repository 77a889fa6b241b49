#pragma once
// The general loading process of the current data set: confining pressures
// and their increments along x, y and z, and two displacement loading rates
// with their load steps. Spins beside the pressures and increments step them
// by an editable stride.
#include <vector>

#include "platform/ui/dialog.h"
#include "setup/setting_fields.h"

namespace plat::ui {
struct UpDownNotify;
}

class CDlgLoadControl : public plat::ui::Dialog {
public:
    static constexpr int IDD = 336;
    explicit CDlgLoadControl(plat::ui::Window* parent = nullptr);
    void SetInitData(const std::vector<double>& list) { m_initList = list; }

    double GetPressureStride() const { return m_pressureStride; }
    double GetIncrementStride() const { return m_incrementStride; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnSpin(int box, const double& stride, const plat::ui::UpDownNotify& notify);
    void ReadStrides();
    void InitEngEdition();

    CSettingFields m_fields;
    std::vector<double> m_initList;
    double m_pressureStride = 1000000.0;
    double m_incrementStride = 500000.0;
};
