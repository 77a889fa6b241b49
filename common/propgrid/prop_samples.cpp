/*
 * Draws small blue samples of line types and arrow heads, the label beside them, and colour
 * swatches with their text. The samples work in offsets from a left edge x on a middle row y, and
 * the label starts kSampleWidth pixels into the row, so sample and label share one rectangle
 * without further measuring. The functions keep no state, but they leave their pen and brush set
 * in the painter.
 */
#include "propgrid/prop_samples.h"

#include <algorithm>

#include "platform/ui/desktop.h"
#include "platform/ui/painter.h"

namespace ui = plat::ui;

namespace {

constexpr ui::ColorRef kSampleBlue = ui::Rgb(0, 0, 255);

}  // namespace

bool DrawLineSample(ui::Painter& painter, int x, int y, int type) {
    // The check comes before the pen is set, so a refused type leaves the painter as it was.
    if (type < 0 || type > 4) return false;
    painter.SetPen({type, 1, kSampleBlue});
    const auto segment = [&](int a, int b) { painter.DrawLine({x + a, y}, {x + b, y}); };
    switch (type) {
    case 1:
        // The pattern repeats every 11 pixels, a dash of 5 and a gap of 6, with dashes starting at
        // 0, 11, 22, 33 and 44.
        for (int i = 0; i <= 44; i += 11) segment(i, i + 5);
        break;
    case 2:
        for (int i = 0; i <= 44; i += 4) painter.SetPixel({x + i, y}, kSampleBlue);
        break;
    case 3:
        // One period is 17 pixels: a dash from 0 to 10 and a dot from 12 to 14, then a gap of 3.
        for (int i = 0; i <= 34; i += 17) {
            segment(i, i + 10);
            segment(i + 12, i + 14);
        }
        break;
    case 4:
        // The same period of 17 holds a dash from 0 to 8 and two dots, at 10 and 13.
        for (int i = 0; i <= 34; i += 17) {
            segment(i, i + 8);
            segment(i + 10, i + 11);
            segment(i + 13, i + 14);
        }
        break;
    default:
        segment(0, 45);
        break;
    }
    return true;
}

bool DrawArrowSample(ui::Painter& painter, int x, int y, int type, bool startArrow) {
    if (type < 0 || type > 6) return false;
    painter.SetPen({ui::PS_SOLID, 1, kSampleBlue});
    painter.SetBrush(ui::Brush::Solid(kSampleBlue));
    const auto line = [&](int a, int b) { painter.DrawLine({x + a, y}, {x + b, y}); };
    // Head shapes drawn at the right end; the left-end forms mirror them
    // about the sample's middle, with the line always full length.
    const auto at = [&](int dx, int dy) { return ui::Point{startArrow ? x + dx : x + 45 - dx, y + dy}; };
    // The line starts at offset 0 for both directions. For a head at the right end it stops where
    // the head begins, for example at 37; for a head at the left it runs its full length beneath
    // the head, which is drawn later in the same blue and hides the overlap.
    const bool shortLine = startArrow;
    switch (type) {
    case 1:
        line(0, 45);
        painter.DrawPolygon({at(37, 5), at(45, 0), at(37, -5), at(41, 0)});
        break;
    case 2: {
        line(0, shortLine ? 37 : 45);
        // Mirroring swaps the corners: offsets 37 and 45 become x + 8 and x + 0 for an end arrow.
        // The min and max below put left before right again; the y values are not mirrored and
        // need no sorting.
        const ui::Point a = at(37, -4), b = at(45, 4);
        painter.DrawRectangle({std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y});
        break;
    }
    case 3: {
        line(0, shortLine ? 37 : 45);
        const ui::Point a = at(37, -4), b = at(45, 4);
        painter.DrawEllipse({std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y});
        break;
    }
    case 4:
        line(0, shortLine ? 39 : 45);
        painter.DrawPolygon({at(39, -3), at(45, 0), at(39, 3)});
        break;
    case 5:
        line(0, shortLine ? 37 : 45);
        painter.DrawPolygon({at(37, 0), at(41, -4), at(45, 0), at(41, 4)});
        break;
    // The open head is two strokes meeting at the tip, not a polygon, so the brush fills nothing.
    case 6:
        line(0, 45);
        painter.DrawLine(at(37, 4), at(45, 0));
        painter.DrawLine(at(37, -4), at(45, 0));
        break;
    default:
        line(0, 45);
        break;
    }
    return true;
}

// A negative index, such as the -1 of an empty selection, gives an empty string just as one past
// the end does.
std::string SampleName(const std::vector<std::string>& names, int index) {
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : "";
}

// The rectangle is a copy, so moving its left edge does not reach the caller. A row starting at
// 100 has its text start at 146.
void DrawSampleLabel(ui::Painter& painter, ui::Rect rect, const std::string& text) {
    rect.left += kSampleWidth;
    painter.DrawText(ui::ShownNumberedText(text), rect, ui::DT_SINGLELINE | ui::DT_VCENTER);
}

void DrawColorSample(ui::Painter& painter, const ui::Rect& rect, const std::string& label, ui::ColorRef color) {
    // In a row from 100,40 to 300,58 the swatch covers 105,45 to 185,53 and the text starts at
    // 190. A row 120 pixels wide or less leaves the swatch no width.
    painter.FillRect({rect.left + 5, rect.top + 5, rect.right - 115, rect.bottom - 5}, color);
    painter.DrawText(label, {rect.right - 110, rect.top, rect.right - 1, rect.bottom}, ui::DT_SINGLELINE | ui::DT_VCENTER);
}
