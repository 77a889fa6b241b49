#pragma once
// Where the horseshoe outline meets an element's edges, one list per part
// of the outline (the arc, and the sides S1 = Q0-Q1, S2 = Q1-Q2,
// S3 = Q2-Q3), and the polygon of the element's corners with the hits of
// chosen lists placed on the edges whose lines they lie on.
#include <array>
#include <vector>

#include "cutting/circle_walk.h"
#include "foundation/mpoint3.h"

struct ElementCorners;
struct HorseshoeGeometry;

struct HorseshoeHits {
    std::vector<MPoint3> arc;                 // HA: by edge, from each edge's first corner on
    std::array<std::vector<MPoint3>, 3> side;  // H1, H2, H3: at most one per edge
};

HorseshoeHits FindHorseshoeHits(const ElementCorners& corners, const HorseshoeGeometry& g);
// P: for each edge its first corner, the points of the lists (in the order
// given) that lie on the edge's line, then its second corner, dropping a
// point equal to P's first or last one. `corner` tells the corner index at
// a position, -1 for a hit.
CirclePointList PlaceHitsOnEdges(const ElementCorners& corners, const std::vector<const std::vector<MPoint3>*>& lists);
