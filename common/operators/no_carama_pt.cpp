/*
 * Converts window points to sheet points from the window's pixel shape and the paper size, so no
 * camera setting enters the sum.
 */
#include "operators/no_carama_pt.h"

#include <cmath>

#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "markup/kq_paper.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"

namespace scene = plat::scene;

bool HNoCaramaPT::GetRatio(scene::HBaseView* view, float& ratio) { return ComputeAspectRatio(view, ratio); }

bool HNoCaramaPT::ComputeAspectRatio(scene::HBaseView* view, float& ratio) {
    // Lower left, lower right and upper left: the first two give the width, the first and third
    // the height.
    const scene::Point corners[3] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};
    scene::Point pixels[3];
    scene::UseDatabase use(view->GetDatabase());
    scene::Open_Segment_By_Key(view->GetOverwriteKey());
    for (int i = 0; i < 3; ++i) scene::Compute_Coordinates(".", "Local Window", corners[i], "local pixels", pixels[i]);
    scene::Close_Segment();
    const float height = std::fabs(pixels[0].y - pixels[2].y);
    // A window without height counts as square; one with height but no width gives 0, which
    // WindowPtToNoCamaraPt refuses.
    ratio = height > 0 ? std::fabs(pixels[0].x - pixels[1].x) / height : 1.0f;
    return true;
}

scene::Point HNoCaramaPT::WindowPtToNoCamaraPt(CTqModelView* modelView, scene::Point windowPoint) {
    if (windowPoint.z > 0.001f || !modelView || !modelView->getTqBaseView()) return {0, 0, 0};
    float r = 0;
    ComputeAspectRatio(modelView->getTqBaseView(), r);
    const CKqPaper* paper = modelView->GetPaper();
    if (r == 0 || !paper) return {0, 0, 0};
    const float width = paper->GetPaperWidth(), height = paper->GetPaperHeight();
    const float y = (windowPoint.y + 1) * height / 2;
    // With r = 2 and a sheet of 300 by 200 the window is 400 sheet units wide, so x = -1 gives
    // -50, left of the sheet, and x = 0 gives 150, its middle.
    const float x = ((windowPoint.x + 1) * r - (r - width / height)) * height / 2;
    return {x, y, 0};
}
