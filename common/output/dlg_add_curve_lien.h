#pragma once
// The add-curve dialog: adds one further series (an x and a y column) to a
// curve chart, shown at once; Cancel gives the chart back the series it had
// when the dialog opened. Runs modally.
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

class CCurveData;
class CKqMarkCurvePlotting;

class CDlgAddCurveLien : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2078;

    CDlgAddCurveLien(std::string markGuid, plat::ui::Window* parent);

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void InitEngEdition();
    CKqMarkCurvePlotting* FindCurveMark();
    void OnColumnSelChange();
    void OnCurveTextChange();

    std::string m_strMarkGuid;
    std::vector<CCurveData*> m_SavedXSecondary;
    std::vector<CCurveData*> m_SavedYSecondary;
};
