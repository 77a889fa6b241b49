#pragma once
// Keeps labels drawn into the model from covering each other: a label is
// taken only when its box, as the view shows it now, overlaps no label
// taken before; the others are left out.
#include <string>
#include <vector>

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
    };
    std::string m_scenePath;
    plat::scene::Key m_labelSegment;
    std::vector<Box> m_taken;
};
