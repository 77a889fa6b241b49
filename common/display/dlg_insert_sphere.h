#pragma once
// The insert-sphere dialog: the sphere variable, the display range, the
// scale and the slice-only placement of the document's sphere probe; Apply
// draws the spheres of every shown data set, Reset removes them all.
#include "platform/ui/dialog.h"

class CDlgInsertSphere : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 402;

    explicit CDlgInsertSphere(plat::ui::Window* parent = nullptr);

    // Shows or hides; SW_SHOW refills the dialog from the current data set.
    void ShowDlg(int nCmdShow);

protected:
    bool OnInitDialog() override;

private:
    void Refill();
    // The selected variable's range into the labels, the edits and the settings.
    void SelectVariable();
    // The typed range, checked and pulled into the variable's range; false
    // after a message.
    bool CheckInput();
    void OnApply();
    void OnReset();
    void OnScaleChanged();
    // OK refuses a scale or a display range that is no number; Cancel gives back the scale
    // the dialog was shown with or last applied, which typing had changed.
    void OnOK() override;
    void OnCancel() override;

    int m_fileId = -1;
    double m_dataMaximum = 0;
    double m_dataMinimum = 0;
    // Set while the dialog writes its own edits, so that they store nothing.
    bool m_refilling = false;
    double m_shownScale = 0;
};
