/*
 * Grows a box around points or other boxes; an empty box takes its first point as both corners,
 * and adding an empty box changes nothing.
 */
#include "platform/scene/types.h"

#include <algorithm>

namespace plat::scene {

void Box::Add(const Point& p) {
    if (IsEmpty()) {
        min = max = p;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Box::Add(const Box& other) {
    if (other.IsEmpty()) return;
    Add(other.min);
    Add(other.max);
}

}  // namespace plat::scene
