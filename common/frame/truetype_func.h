#pragma once
// Unit conversions and measuring of the TrueType texts of marks.
#include "platform/scene/types.h"

class CTirn3DCommonTrueTypeFunc {
public:
    static CTirn3DCommonTrueTypeFunc* GetInstance();

    // points = millimetres / 25.4 * 72; returns 1.
    int UnitConversionMMToPt(const double millimetres, double& points);
    // millimetres = points * 0.3527778; returns 1.
    int UnitConversionPoundToMM(const double points, double& millimetres);
    // The size of a text item in sheet millimetres of the active view: its
    // extent in the window carried onto the sheet. 0 for key -1, nothing set.
    int ComputeTextLengthByTextkey(const plat::scene::Key& textKey, float& length, float& height);
    // A shown height as paper millimetres of the 210 mm sheet when the
    // active view has a model; 5.0 otherwise.
    float GetTextFontPaperHightByShowHight(float shown);

private:
    CTirn3DCommonTrueTypeFunc() = default;
};
