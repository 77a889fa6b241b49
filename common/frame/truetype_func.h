#pragma once
// Unit conversions of the TrueType texts of marks.
class CTirn3DCommonTrueTypeFunc {
public:
    static CTirn3DCommonTrueTypeFunc* GetInstance();

    // points = millimetres / 25.4 * 72; returns 1.
    int UnitConversionMMToPt(const double millimetres, double& points);
    // millimetres = points * 0.3527778; returns 1.
    int UnitConversionPoundToMM(const double points, double& millimetres);

private:
    CTirn3DCommonTrueTypeFunc() = default;
};
