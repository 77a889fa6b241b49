/*
 * Converts between millimetres and points and measures mark texts on the sheet, through one shared
 * instance that holds no state.
 */
#include "frame/truetype_func.h"

#include <cmath>

#include "foundation/com_function.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"

CTirn3DCommonTrueTypeFunc* CTirn3DCommonTrueTypeFunc::GetInstance() {
    static CTirn3DCommonTrueTypeFunc instance;
    return &instance;
}

int CTirn3DCommonTrueTypeFunc::UnitConversionMMToPt(const double millimetres, double& points) {
    // The first factor turns millimetres into inches, the second inches into points: 25.4 mm gives
    // about 72 points.
    points = millimetres * 0.0393700788 * 72;
    return 1;
}

int CTirn3DCommonTrueTypeFunc::UnitConversionPoundToMM(const double points, double& millimetres) {
    millimetres = points * 0.3527778;
    return 1;
}

int CTirn3DCommonTrueTypeFunc::ComputeTextLengthByTextkey(const plat::scene::Key& textKey, float& length,
                                                          float& height) {
    if (textKey == plat::scene::kNoKey) return 0;
    float width = 0, tall = 0;
    plat::scene::Compute_Text_Extent_By_Key(textKey, width, tall);
    // Both window points go through the same conversion and are subtracted, so an offset of the
    // sheet cancels out, and fabs removes the direction of the axes.
    const plat::scene::Point origin = CComFunction::WindowPtToNoCamaraPt(plat::scene::Point(0, 0, 0));
    const plat::scene::Point corner = CComFunction::WindowPtToNoCamaraPt(plat::scene::Point(2 * width, 2 * tall, 0));
    length = std::fabs(corner.x - origin.x);
    height = std::fabs(corner.y - origin.y);
    return 1;
}

float CTirn3DCommonTrueTypeFunc::GetTextFontPaperHightByShowHight(float shown) {
    const plat::scene::HBaseView* view = CComFunction::GetBaseView();
    // Example: a shown height of 0.02 gives 4.2 mm.
    return view != nullptr && view->GetModel() != nullptr ? shown * 210.0f : 5.0f;
}
