/*
 * Splits a mouse move into one handler for each set of held buttons; left with right is tested
 * first, since the test for left alone would otherwise take that pair.
 */
#include "platform/scene/view/base_operator.h"

namespace plat::scene {

HBaseOperator::HBaseOperator(HBaseView* view, int doRepeat, int doCapture)
    : view_(view), doRepeat_(doRepeat), doCapture_(doCapture) {}

int HBaseOperator::OnMouseMove(HEventInfo& event) {
    if (event.LButton() && event.RButton()) return OnLRButtonDownAndMove(event);
    if (event.LButton()) return OnLButtonDownAndMove(event);
    if (event.MButton()) return OnMButtonDownAndMove(event);
    if (event.RButton()) return OnRButtonDownAndMove(event);
    return OnNoButtonDownAndMove(event);
}

}  // namespace plat::scene
