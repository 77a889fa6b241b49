#pragma once
// The small drawings that stand for a line type or an arrow head: in a
// grid row beside the property's name, and in the rows of its drop-down
// list. A sample is 46 pixels wide; its label follows it.
#include <string>
#include <vector>

#include "platform/ui/types.h"

namespace plat::ui {
class Painter;
}

constexpr int kSampleWidth = 46;

// Line type `type` (the pen style: 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot) from x to x + 45 on row y; false, drawing nothing, for
// any other type.
bool DrawLineSample(plat::ui::Painter& painter, int x, int y, int type);

// Arrow head `type` (0 none, 1 plain, 2 square, 3 round, 4 triangle,
// 5 diamond, 6 open) on a line from x to x + 45 on row y: at the right end
// for a start arrow, else at the left; false, drawing nothing, for any
// other type.
bool DrawArrowSample(plat::ui::Painter& painter, int x, int y, int type, bool startArrow);

// The name at `index`, empty outside the list.
std::string SampleName(const std::vector<std::string>& names, int index);

// A colour swatch inset in `rect` (5 pixels from its left, top and bottom,
// 115 from its right) and `label` in the last 110 pixels of the row.
void DrawColorSample(plat::ui::Painter& painter, const plat::ui::Rect& rect, const std::string& label,
                     plat::ui::ColorRef color);

// The label beside a sample drawn at the left of `rect`.
void DrawSampleLabel(plat::ui::Painter& painter, plat::ui::Rect rect, const std::string& text);
