#pragma once
// The bolt contour dialog: the bolt cylinders' display scale of every data
// set, the bolts of the current data set shown or hidden, all bolt lines or
// those of one group, and the list of the lines shown.
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/notify.h"
#include "setup/anchor_line_list_ctrl.h"

class CDlgAnchorContour : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 2023;

    explicit CDlgAnchorContour(plat::ui::Window* parent = nullptr);

    CAnchorLineListCtrl& GetList() { return m_list; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    // Whether the shown scale fields and the step hold numbers above zero;
    // the first that does not is refused with the number-entry message.
    bool ScalesAreNumbers();
    // The scales of the texts to every data set, which then redraws.
    void ApplyScales();
    void OnApply();
    void OnShowBolts();
    void OnSelchangeGroup();
    // Adds -delta * step to the edit's number; a result not above 0 is ignored.
    void OnSpin(std::string& text, const plat::ui::NotifyHeader& header, plat::ui::LResult& result);

    std::string m_scale = "10";
    std::string m_pointFactor = "10";
    std::string m_step = "1";
    int m_show = 1;
    plat::ui::ComboBox m_groups;
    CAnchorLineListCtrl m_list;
};
