#pragma once
// The curve dialogs keep the GUID of the chart they work on, not a pointer:
// the user may delete the chart elsewhere at any time.
#include <string>

class CKqMarkCurvePlotting;

// The curve chart with this GUID in the active document's marks; null
// without a document or such a chart, and then `guid` is emptied, so the
// dialog stays idle until it is given another chart.
CKqMarkCurvePlotting* FindCurveMarkByGuid(std::string& guid);
