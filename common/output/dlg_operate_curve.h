#pragma once
// The curve edit dialog of one curve chart: colour, marker kind and size,
// marker fill, visibility, name and line width of each series, and the
// columns the chart plots. Every change goes to the chart at once; OK and
// Cancel only hide the dialog. A size (line width, marker size) is a
// number not below zero: another text changes nothing, and leaving its
// field with it says so and shows the size again. The chart makes it on its first
// double-click and keeps it.
#include <functional>
#include <optional>
#include <string>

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
    // The size typed in `editId`, when it is one.
    std::optional<float> TypedSize(int editId) const;
    // Leaving `editId` with a text that is no size: the message, then the size `shown` writes.
    void RefuseSizeOnLeave(int editId, std::function<std::string()> shown);
    // A series' line width and the marker size as the fields show them.
    std::string LineWidthText(int series) const;
    std::string MarkerSizeText() const;
    void OnFill();
    void OnSpin(int editId, double factor, const char* format, const plat::ui::NotifyHeader& header);

    CKqMarkCurvePlotting* m_pMark;
};
