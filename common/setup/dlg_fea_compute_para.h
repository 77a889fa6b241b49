#pragma once
// How the solver is run: serially, or through the MPI launcher with a
// process count. Edits the application's CFEAComputePara, which is never saved.
#include <string>

#include "platform/ui/dialog.h"

class CDlgFEAComputePara : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2020;
    static constexpr int kSerial = 2016;
    static constexpr int kParallel = 2017;
    static constexpr int kProcessCount = 2019;
    explicit CDlgFEAComputePara(plat::ui::Window* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnOK() override;

private:
    std::string m_processCount;
};

// The machine's processor count; 1 when it cannot be told.
int ProcessorCount();
