/*
 * Keeps one set of display radii, made on first request and scaled to the model's extent in "X".
 * The radii do not follow a later change of model by themselves: that takes ResetInstance or
 * another call of OnitialAnchorLineRadius.
 */
#include "setup/anchor_bar_param.h"

#include <cmath>

#include "display/contour_data.h"
#include "frame/document.h"
#include "setup/active_data_set.h"

std::unique_ptr<CAnchorBarParam> CAnchorBarParam::m_AnchorBarParam;

CAnchorBarParam::CAnchorBarParam() { OnitialAnchorLineRadius(); }

CAnchorBarParam* CAnchorBarParam::GetInstance() {
    if (!m_AnchorBarParam) m_AnchorBarParam.reset(new CAnchorBarParam());
    return m_AnchorBarParam.get();
}

void CAnchorBarParam::ResetInstance() { m_AnchorBarParam.reset(); }

void CAnchorBarParam::OnitialAnchorLineRadius() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr || document->GetCurrentFile() == nullptr) return;
    const CContourDatas* variables = document->GetTirnContour().GetContourDataCol();
    const CContourData* x = variables != nullptr ? variables->GetContourData("X") : nullptr;
    if (x == nullptr) return;
    // "X" from -200 to 300 gives 500, so both radii become 1. The early returns above leave the
    // radii as they are, 1 and 8 on a new instance.
    const float size = static_cast<float>(std::fabs(x->GetMaxValue() - x->GetMinValue()));
    m_fLineRadius = size / 500;
    m_fPointRadius = size / 500;
}
