#pragma once
// Keeps labels drawn into the model from covering each other: a label is
// taken only when its box, as the view shows it now, overlaps no label
// taken before; the others are left out. The view's mapping and each text's
// extent are found once, and the boxes taken are kept in a grid of window
// cells, so that a million candidate labels cost about a million steps.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/maths.h"
#include "platform/scene/types.h"

class CLabelSpacing {
public:
    // The boxes are measured in the window of the view whose scene segment
    // is given, with the text settings of the label segment; without a view
    // every label is taken.
    CLabelSpacing(plat::scene::Key viewScene, plat::scene::Key labelSegment);

    // True, and the label's box kept, when the text centred at the world
    // point overlaps no label taken so far.
    bool Take(const plat::scene::Point& at, const std::string& text);

private:
    struct Box {
        float left, bottom, right, top;
        bool Overlaps(const Box& other) const {
            return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
        }
    };
    struct CellRange {
        long long left, bottom, right, top;
    };

    // False when the text has no extent to measure.
    bool Extent(const std::string& text, std::pair<float, float>& extent);
    CellRange Cells(const Box& box) const;
    static long long CellKey(long long column, long long row) { return column * 2'000'003LL + row; }

    bool m_measured = false;  // a view to measure in, and its mapping
    plat::scene::Matrix m_toWindow{};
    plat::scene::Key m_labelSegment;
    std::unordered_map<std::string, std::pair<float, float>> m_extents;  // half width and height by text
    std::vector<Box> m_taken;
    float m_cellWidth = 0, m_cellHeight = 0;  // of the first box taken
    std::unordered_map<long long, std::vector<int>> m_grid;
};
