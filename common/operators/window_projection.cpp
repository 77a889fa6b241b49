/*
 * Reads a view's world-to-window matrix once at construction and uses it to project points and to
 * test boxes, so an object made before a camera change keeps the old projection.
 */
#include "operators/window_projection.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/kit.h"
#include "platform/scene/maths.h"
#include "platform/scene/view/base_view.h"

namespace scene = plat::scene;

CWindowProjection::CWindowProjection(scene::HBaseView* view) : m_matrix(scene::kIdentityMatrix) {
    if (view == nullptr || !scene::Open_Segment_By_Key(view->GetSceneKey())) return;
    // Going back to the identity also overwrites whatever a failed call left in the matrix.
    if (!scene::Compute_Transform(".", "world", "local window", m_matrix)) m_matrix = scene::kIdentityMatrix;
    scene::Close_Segment();
}

scene::Point CWindowProjection::ToWindow(const scene::Point& world) const { return scene::TransformPoint(world, m_matrix); }

bool CWindowProjection::MayHold(const scene::Box& box, const scene::Point& windowPoint) const {
    if (box.IsEmpty()) return false;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner pick min or max per axis: corner 5 is binary 101, which takes max.x,
        // min.y and max.z.
        const scene::Point p{(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                             (corner & 4) ? box.max.z : box.min.z};
        const double w = p.x * double(m_matrix[3]) + p.y * double(m_matrix[7]) + p.z * double(m_matrix[11]) + m_matrix[15];
        // The homogeneous w is not positive at or behind the eye, where dividing by it gives no
        // usable rectangle, so the box stays a candidate.
        if (w <= 0) return true;
        const scene::Point q = ToWindow(p);
        minX = std::min(minX, double(q.x)), maxX = std::max(maxX, double(q.x));
        minY = std::min(minY, double(q.y)), maxY = std::max(maxY, double(q.y));
    }
    // A margin for the rounding of the corners and of the faces' own points.
    const double margin = 1e-5 * (1 + std::max({std::abs(minX), std::abs(maxX), std::abs(minY), std::abs(maxY)}));
    return windowPoint.x >= minX - margin && windowPoint.x <= maxX + margin && windowPoint.y >= minY - margin &&
           windowPoint.y <= maxY + margin;
}
