#pragma once
// The colour-map editor page of the colour-bar settings: the Hueband
// control shows the current map with its control points; the page picks the
// base map, selects a point, sets its colour with three sliders and follows
// drags of points in the control, copying every change into the colour bar
// of the active document and recolouring the model.
#include <string>

#include "display/color_map_slider_ctrl.h"
#include "hueband/hueband_ctrl.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"

class CColorBar;

class CDlgColorMap : public plat::ui::Dialog {
public:
    static constexpr int IDD = 313;

    explicit CDlgColorMap(plat::ui::Window* parent = nullptr);

    CHuebandCtrl& GetHuebandCtrl() { return m_wndColorMap; }
    // The index of the control's map with that name (case ignored), 0 when none.
    int GetTypeByColorMapName(const std::string& name) const;
    // The entry of the base-map box whose name gives the type, 0 when none.
    int GetItemByColorType(const int& type) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void InitColorMapWnd();
    void OnitialSlider();
    void OnitialColorMapCombox();
    void OnitialSplinePointCombox();
    void UpdateSlider();
    void InitEngEdition();
    void UpDateSplinePointColor();
    void UpdateOsgColorMap();
    // The colour bar's map: its stops and spans become the control's.
    void CopyColorBarToCtrl(const CColorBar& bar);
    // The control's colours and spans become the colour bar's.
    void CopyCtrlColorsToColorBar(CColorBar& bar);
    void CopyCtrlSpansToColorBar(CColorBar& bar);
    void ReadSliders(long rgb[3]) const;

    void OnCbnSelchangeComboColorType();
    void OnCbnSelchangeComboSelectVector();
    void OnBnClickedResetColor();
    void OnNMCustomdrawSlider(const plat::ui::SliderCtrl& slider, int label, plat::ui::LResult& result);
    plat::ui::LResult OnMoveColorMapSliderCtrl();
    plat::ui::LResult OnSelectSplinePoint();
    plat::ui::LResult OnAfterDragSplinePoint();

    int m_nCurType = 0;
    plat::ui::ComboBox m_comboColorType;   // 1000
    plat::ui::ComboBox m_comboSplinePoint; // 1003
    CHuebandCtrl m_wndColorMap;
    CColorMapSliderCtrl m_sliderRed;    // 1001
    CColorMapSliderCtrl m_sliderGreen;  // 1004
    CColorMapSliderCtrl m_sliderBlue;   // 1005
};
