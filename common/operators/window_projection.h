#pragma once
// Model points carried to the "local window" coordinates of a view's scene
// segment (x and y from -1 to 1 across the window) through one matrix taken
// once, so that a pick over many nodes does not ask the scene database for
// every node.
#include "platform/scene/types.h"

namespace plat::scene {
class HBaseView;
}

class CWindowProjection {
public:
    // The view's "world" to "local window" transform now; the identity
    // without a view.
    explicit CWindowProjection(plat::scene::HBaseView* view);

    // The window point of a world point, as Compute_Coordinates gives it.
    plat::scene::Point ToWindow(const plat::scene::Point& world) const;
    // Whether the window rectangle of the box's projection may hold the
    // window point (x and y); always true when part of the box lies behind
    // the eye of a perspective camera, where the projection folds over.
    bool MayHold(const plat::scene::Box& box, const plat::scene::Point& windowPoint) const;

private:
    plat::scene::Matrix m_matrix;
};
