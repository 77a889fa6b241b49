#pragma once
// The outline of a text box's frame shape fitted to its upright box (four
// corners from the lower left, counter-clockwise): a closed polygon for
// every shape but the ellipse (2) and the underline (6), which the box
// draws as an ellipse item and a line under the box.
#include <vector>

#include "platform/scene/types.h"

std::vector<plat::scene::Point> TextBoxFrameOutline(int shape, const plat::scene::Point box[4]);
