#pragma once
// The insert-vector dialog: the three result variables that make the
// arrows' U, V and W components, their colouring and the two size ratios.
// Choices reach the document's vector settings at once; Apply draws the
// arrows of the current data set.
#include "platform/ui/dialog.h"
#include "platform/ui/notify.h"

class CDlgSelectVariables : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 2021;

    explicit CDlgSelectVariables(plat::ui::Window* parent = nullptr);

    // Shows or hides; SW_SHOW refills the lists and edits from the settings.
    void ShowDlg(int nCmdShow);

protected:
    bool OnInitDialog() override;

private:
    void Refill();
    void FillComponents();
    void StoreComponents();
    void OnColorTypeChanged();
    void OnColorChosen();
    // Adds -delta * step to the edit's number; a result not above 0 is ignored.
    void SpinRatio(int edit, const plat::ui::NotifyHeader& header, plat::ui::LResult& result, double step);
    void OnApply();
};
