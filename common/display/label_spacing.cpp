#include "display/label_spacing.h"

#include "platform/scene/kit.h"

namespace scene = plat::scene;

CLabelSpacing::CLabelSpacing(scene::Key viewScene, scene::Key labelSegment) : m_labelSegment(labelSegment) {
    if (viewScene != scene::kNoKey) m_scenePath = scene::Show_Segment(viewScene);
}

bool CLabelSpacing::Take(const scene::Point& at, const std::string& text) {
    if (m_scenePath.empty()) return true;
    scene::Point window;
    float width = 0, height = 0;
    if (!scene::Compute_Coordinates(m_scenePath, "world", at, "local window", window) ||
        !scene::Compute_Text_Extent_By_Key(m_labelSegment, text, width, height)) {
        return true;
    }
    // The extent is a fraction of the window, which spans 2 in window units;
    // the text is centred on its point.
    const Box box{window.x - width, window.y - height, window.x + width, window.y + height};
    for (const Box& taken : m_taken) {
        if (box.left < taken.right && taken.left < box.right && box.bottom < taken.top && taken.bottom < box.top) {
            return false;
        }
    }
    m_taken.push_back(box);
    return true;
}
