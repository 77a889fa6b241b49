/*
 * Scales the logo on the drawing sheet to match the view's zoom. The length of 10 sheet units is
 * measured in pixels, divided by the divisor and written as the image scale of the logo's segment.
 */
#include "frame/logo_image.h"

#include <cmath>

#include "foundation/com_function.h"
#include "markup/kq_paper.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

scene::Point SheetPixelDistance(scene::HBaseView& view, scene::Point a, scene::Point b) {
    scene::Point pixelA, pixelB;
    // Coordinates are computed relative to the open segment, hence this step; if it fails, the
    // distance is 0.
    if (!scene::Open_Segment_By_Key(view.GetOverwriteKey())) return {0, 0, 0};
    scene::Compute_Coordinates(".", "local window", CComFunction::NoCamaraPtToWindowPt(a), "local pixels", pixelA);
    scene::Compute_Coordinates(".", "local window", CComFunction::NoCamaraPtToWindowPt(b), "local pixels", pixelB);
    scene::Close_Segment();
    return {std::fabs(pixelA.x - pixelB.x), std::fabs(pixelA.y - pixelB.y), 0};
}

bool OpenLogoSegment(const CKqPaper& paper) {
    if (!scene::Open_Segment_By_Key(paper.GetDrawingMarkKey())) return false;
    scene::Open_Segment("IconImage");
    return true;
}

void SetLogoImageScale(const CKqPaper& paper, float x, float y) {
    if (!OpenLogoSegment(paper)) return;
    scene::Set_Rendering_Options(plat::sys::FormatC("image scale = (%f, %f)", x, y));
    // Closes "IconImage" first, then the mark segment around it.
    scene::Close_Segment();
    scene::Close_Segment();
}

void ScaleLogoToScreen(scene::HBaseView& view, const CKqPaper& paper, float divisor) {
    // If 10 units span 82 pixels, divisor 41 gives a scale of 2.
    const float d = SheetPixelDistance(view, {0, 0, 0}, {10, 0, 0}).x;
    SetLogoImageScale(paper, d / divisor, d / divisor);
}
