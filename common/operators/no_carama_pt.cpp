#include "operators/no_carama_pt.h"

#include <cmath>

#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"

namespace scene = plat::scene;

bool HNoCaramaPT::GetRatio(scene::HBaseView* view, float& ratio) {
    const scene::Point corners[3] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};
    scene::Point pixels[3];
    scene::UseDatabase use(view->GetDatabase());
    scene::Open_Segment_By_Key(view->GetOverwriteKey());
    for (int i = 0; i < 3; ++i) scene::Compute_Coordinates(".", "Local Window", corners[i], "local pixels", pixels[i]);
    scene::Close_Segment();
    const float height = std::fabs(pixels[0].y - pixels[2].y);
    ratio = height > 0 ? std::fabs(pixels[0].x - pixels[1].x) / height : 1.0f;
    return true;
}
