#pragma once
// One item that a selection found (Compute_Selection and its variants).
#include <vector>

#include "platform/scene/types.h"

namespace plat::scene {

struct SelectionHit {
    // What was selected: the geometry, or at the segment level the segment
    // that holds it.
    Key key = kNoKey;
    // The key path innermost first: `key`, the segments above it and the
    // includes on the way, up to the display segment (NetResolver::ForKeyPath
    // reads it back).
    std::vector<Key> path;
    // The geometry that was hit and where on it: for a face of a shell or
    // mesh offset1 is its nearest vertex and offset3 the face number; for an
    // edge or a line, offset1 and offset2 are the vertices at its ends (and
    // offset3 the face of a shell edge); -1 where nothing applies.
    Key element = kNoKey;
    int offset1 = -1, offset2 = -1, offset3 = -1;
    Point window;  // the hit point in window coordinates of the display
    Point world;   // the same point in world coordinates
    double proximity = 0;  // pixels between the hit and the pick (0: on or inside)
    double depth = 0;      // how deep the hit lies; what is drawn in front is smaller
};

}  // namespace plat::scene
