#pragma once
// The logo pictures on the drawing sheet ("IconImage" in the sheet's 2D-mark
// segment) and their scale: on screen a logo is shown at d / 41 of its pixel
// size, d being the pixel length of 10 sheet millimetres.
#include "platform/scene/types.h"

class CKqPaper;
namespace plat::scene {
class HBaseView;
}

inline constexpr float kLogoScaleDivisor = 41.0f;

// The absolute pixel differences in x and y between two sheet points as
// the view shows them.
plat::scene::Point SheetPixelDistance(plat::scene::HBaseView& view, plat::scene::Point a, plat::scene::Point b);
// Sets "image scale = (x, y)" on the logo segment.
void SetLogoImageScale(const CKqPaper& paper, float x, float y);
// Opens the sheet's logo segment (made when missing); false without a sheet
// tree. The caller closes two segments after a true answer.
bool OpenLogoSegment(const CKqPaper& paper);
// The screen scale with the divisor.
void ScaleLogoToScreen(plat::scene::HBaseView& view, const CKqPaper& paper, float divisor);
