#include "frame/truetype_func.h"

CTirn3DCommonTrueTypeFunc* CTirn3DCommonTrueTypeFunc::GetInstance() {
    static CTirn3DCommonTrueTypeFunc instance;
    return &instance;
}

int CTirn3DCommonTrueTypeFunc::UnitConversionMMToPt(const double millimetres, double& points) {
    points = millimetres * 0.0393700788 * 72;
    return 1;
}

int CTirn3DCommonTrueTypeFunc::UnitConversionPoundToMM(const double points, double& millimetres) {
    millimetres = points * 0.3527778;
    return 1;
}
