#pragma once
// What the draw-curve dialog and the curve edit dialog share: three column
// lists (x and y of the first series, the second y axis), the further
// series as the text "x:y;x:y;" in edit 2185, and the add-curve button.
// Every choice goes to the chart at once and redraws it.
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

class CCurveData;
class CKqMarkCurvePlotting;

class CDlgCurveColumns : public plat::ui::Dialog {
public:
    static constexpr int kXList = 3015, kYList = 3019, kSecondYList = 2052, kSeriesText = 2185, kAdd = 2234;

    // "x:y;" for every pair whose two columns are set.
    static std::string FurtherSeriesText(const CKqMarkCurvePlotting& mark);
    // The pieces of `text` cut at ";" that hold "x:y" with both names columns
    // of the chart's table, in order; other pieces are dropped.
    static void ParseFurtherSeries(const std::string& text, const CKqMarkCurvePlotting& mark,
                                   std::vector<CCurveData*>& xs, std::vector<CCurveData*>& ys);

protected:
    CDlgCurveColumns(int templateId, plat::ui::Window* parent);

    // The chart the dialog works on, or null.
    virtual CKqMarkCurvePlotting* CurveMark() = 0;
    // After the further series changed (the edit dialog refills its series list).
    virtual void OnSeriesChanged() {}

    // The three lists get the table's column names and an empty entry each.
    void FillColumnLists(const CKqMarkCurvePlotting& mark);
    // Selects the column's name in the list (prefix, case ignored) when set.
    void SelectColumn(int listId, const CCurveData* column);

    // Set while the dialog writes its own controls: their change
    // notifications must not edit the chart.
    bool m_bFilling = false;

private:
    CCurveData* SelectedColumn(int listId);
    void OnPrimarySelChange(bool x);
    void OnSecondSelChange();
    void OnSeriesTextChange();
    void OnAdd();
    void Redraw(CKqMarkCurvePlotting& mark);
};
