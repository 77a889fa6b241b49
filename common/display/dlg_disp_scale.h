#pragma once
// The displacement-scale dialog: every data set of the document drawn with
// its nodes moved by their displacements times the factor, while "激活"
// is checked.
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/notify.h"

class CDlgDispScale : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 2037;

    explicit CDlgDispScale(plat::ui::Window* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void OnApply();
    // Adds -delta * increment to the factor; a result not above 0 is ignored.
    void OnSpin(const plat::ui::NotifyHeader& header, plat::ui::LResult& result);

    int m_active = 0;
    std::string m_factor = "0";
    std::string m_increment = "10";
};
