#pragma once
// The slice dialog: slices on and off, the axis of the plane, its position
// by slider, spin or typed value, and what the slice shows. Every change is
// applied to the document's slice settings at once.
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/slider_ctrl.h"

class CDlgSlices : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 322;

    explicit CDlgSlices(plat::ui::Window* parent = nullptr);

    // Shows or hides; SW_SHOW reloads the settings and enables the controls.
    int ShowDlg(int nCmdShow);
    // Reads the axis range again when the current data set changed.
    void UpdateRange();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void LoadSettings();
    std::string GetAxisLetter();
    void ReadRange();
    void ClampPosition();
    void EnableControls(int enable);
    void ApplySettings(bool rebuild);
    void UpdateSectionSphere(int state);
    void SetEnglishCaptions();
    // The numbers in their edits ("%f", trimmed) and back.
    void WriteControls();
    // The position and step typed, by the number rule; false (both kept) on a refusal.
    bool ReadControls();
    void TakeControls();
    // The position as a slider percentage; 0 without extent.
    int SliderOfPosition() const;
    void PositionFromSlider();

    void OnApply();
    void OnShowClicked();
    void OnPlaneChanged();
    void OnSpin(int delta);
    void OnSliderReleased();
    void OnSphereClicked();

    int m_show = 0;
    std::string m_planeText;
    plat::ui::SliderCtrl m_slider;
    float m_step = 0.5f;
    int m_showContour = 1;
    int m_showMesh = 1;
    float m_position = 0;
    float m_minimum = 0;
    float m_maximum = 0;
    int m_showSphere = 0;
    int m_fileId = -1;
};
