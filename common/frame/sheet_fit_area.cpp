/*
 * Finds the part of the window where a fitted model is not covered by the legend. FreeSheetArea
 * turns the paper's size into a window rectangle, clips it to the window and, if LegendBox finds a
 * shown legend overlapping it, returns the largest of the four strips around the legend.
 */
#include "frame/sheet_fit_area.h"

#include <algorithm>
#include <array>

#include "display/color_bar.h"
#include "display/color_map.h"
#include "foundation/com_function.h"
#include "markup/kq_paper.h"
#include "platform/scene/kit.h"

namespace scene = plat::scene;

namespace {

// A strip turned inside out counts as 0; without the clamps, two negative sides would multiply to
// a positive area.
float Area(const WindowArea& a) { return std::max(0.0f, a.right - a.left) * std::max(0.0f, a.top - a.bottom); }

// The legend's box in window units, from its box on the sheet moved to where it is placed.
bool LegendBox(const CColorBar& legend, WindowArea& box) {
    const CColorMap* map = legend.GetColorMap();
    if (map == nullptr || legend.IsShow() == 0 || map->GetMarkKey() == scene::kNoKey) return false;
    scene::Point min, max;
    if (!scene::Compute_Circumcuboid_By_Key(map->GetMarkKey(), min, max)) return false;
    scene::Matrix matrix;
    scene::Open_Segment_By_Key(map->GetMarkKey());
    // Without a matrix of its own the segment is unmoved, so the identity gives a shift of 0.
    if (!scene::Show_Modelling_Matrix(matrix)) scene::Compute_Identity_Matrix(matrix);
    scene::Close_Segment();
    // Elements 12 and 13 are the x and y translation; rotation and scale are not applied to the
    // box.
    const scene::Point shift{matrix[12], matrix[13], 0};
    const scene::Point low = CComFunction::NoCamaraPtToWindowPt({min.x + shift.x, min.y + shift.y, 0});
    const scene::Point high = CComFunction::NoCamaraPtToWindowPt({max.x + shift.x, max.y + shift.y, 0});
    // Sorted again, so the box is well formed even if the conversion flips an axis.
    box = {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
    return true;
}

}  // namespace

WindowArea FreeSheetArea(const CKqPaper* paper, const CColorBar* legend) {
    if (paper == nullptr || paper->IsShow() == 0) return {};
    float width = paper->GetPaperWidth(), height = paper->GetPaperHeight();
    if (paper->GetPaperDirect() == 1) std::swap(width, height);
    const scene::Point low = CComFunction::NoCamaraPtToWindowPt({0, 0, 0});
    const scene::Point high = CComFunction::NoCamaraPtToWindowPt({width, height, 0});
    const WindowArea sheet{std::max(-1.0f, low.x), std::max(-1.0f, low.y), std::min(1.0f, high.x),
                           std::min(1.0f, high.y)};
    // A sheet scrolled wholly out of the window gives the default area, the full window.
    if (Area(sheet) <= 0) return {};
    WindowArea box;
    if (legend == nullptr || !LegendBox(*legend, box)) return sheet;
    // A legend that only touches the sheet's edge takes nothing from it.
    if (box.right <= sheet.left || box.left >= sheet.right || box.top <= sheet.bottom || box.bottom >= sheet.top) {
        return sheet;
    }
    // With a sheet of -1 to 1 both ways and a legend from 0.7 to 0.9 across and -0.5 to 0.5 up,
    // the areas are 3.4, 0.2, 1 and 1, so the left strip wins. The strips overlap at the corners;
    // on a tie the first listed is taken.
    const std::array<WindowArea, 4> sides{{
        {sheet.left, sheet.bottom, box.left, sheet.top},    // left of the legend
        {box.right, sheet.bottom, sheet.right, sheet.top},  // right of it
        {sheet.left, sheet.bottom, sheet.right, box.bottom},  // below it
        {sheet.left, box.top, sheet.right, sheet.top},      // above it
    }};
    return *std::max_element(sides.begin(), sides.end(),
                             [](const WindowArea& a, const WindowArea& b) { return Area(a) < Area(b); });
}
