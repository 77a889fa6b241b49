#pragma once
// The curve edit dialog of one curve chart: colour, marker kind and size,
// marker fill, visibility, name and line width of each series, and the
// columns the chart plots. Every change goes to the chart at once; OK and
// Cancel only hide the dialog. The chart makes it on its first
// double-click and keeps it.
#include "output/dlg_curve_columns.h"

class CDlgOperateCurve : public CDlgCurveColumns {
public:
    static constexpr int IDD = 3020;

    CDlgOperateCurve(CKqMarkCurvePlotting* mark, plat::ui::Window* parent);

protected:
    bool OnInitDialog() override;
    void OnOK() override { ShowWindow(plat::ui::SW_HIDE); }
    void OnCancel() override { ShowWindow(plat::ui::SW_HIDE); }
    CKqMarkCurvePlotting* CurveMark() override { return m_pMark; }
    void OnSeriesChanged() override;

private:
    void InitEngEdition();
    // The per-series controls from series i, without their change handling.
    void ShowSeries(int i);
    // The series list from the chart's names, selecting `index` (0 when it is gone).
    void RefillSeriesList(int index);
    // The selected series, or -1.
    int SelectedSeries() const;
    // Every series' marker kind applied again, so its markers take a new size or fill.
    void ReapplyMarkers();
    void OnSeriesSelChange();
    void OnColor();
    void OnMarkerSelChange();
    void OnVisible();
    void OnNameChange();
    void OnLineWidthChange();
    void OnMarkerSizeChange();
    void OnFill();
    void OnSpin(int editId, double factor, const char* format, const plat::ui::NotifyHeader& header);

    CKqMarkCurvePlotting* m_pMark;
};
