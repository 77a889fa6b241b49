/*
 * Builds a tree of nested boxes over the faces of a face list. The list is first cut into one
 * range and one box per face; then order_, a permutation of the face numbers, is halved again and
 * again, and a node covers a run of count entries in it from first. A stack of pending nodes takes
 * the place of recursion.
 */
#include "platform/scene/face_index.h"

#include <algorithm>
#include <cstdlib>

namespace plat::scene {
namespace {

constexpr std::uint32_t kLeafFaces = 8;

float Axis(const Point& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

}  // namespace

FaceIndex::FaceIndex(std::span<const Point> points, std::span<const int> faceList) {
    std::vector<Box> boxes;
    std::vector<Point> centres;
    for (std::size_t i = 0; i < faceList.size();) {
        const int count = faceList[i];
        const std::size_t length = static_cast<std::size_t>(std::abs(count));
        // A count is followed by that many point indices, and a negative count continues the face
        // before it. In {4,0,1,2,3,-3,4,5,6} the second loop extends the first, giving one face
        // with the range 0 to 9. The first loop starts a face whatever its sign, because back()
        // needs an element.
        if (count > 0 || faces_.empty()) {
            faces_.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i)});
            boxes.emplace_back();
        }
        for (std::size_t k = i + 1; k <= i + length && k < faceList.size(); ++k) {
            const int p = faceList[k];
            if (p >= 0 && static_cast<std::size_t>(p) < points.size()) boxes.back().Add(points[static_cast<std::size_t>(p)]);
        }
        i += length + 1;
        faces_.back().end = static_cast<std::uint32_t>(std::min(i, faceList.size()));
    }
    if (faces_.empty()) return;
    for (const Box& box : boxes) {
        // A face without valid points gets the origin as its centre, which keeps centres in step
        // with faces_.
        centres.push_back(box.IsEmpty() ? Point{} : (box.min + box.max) * 0.5f);
    }
    order_.resize(faces_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;

    // Top-down median splits along the longest side of each node's box.
    nodes_.push_back({});
    std::vector<std::uint32_t> pending{0};
    nodes_[0].count = static_cast<std::uint32_t>(order_.size());
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        // Worked on as a copy and written back at the end, because adding the children may
        // reallocate nodes_.
        Node node = nodes_[index];
        Box centreBox;
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            node.box.Add(boxes[order_[i]]);
            centreBox.Add(centres[order_[i]]);
        }
        if (node.count > kLeafFaces && !centreBox.IsEmpty()) {
            const Point extent = centreBox.max - centreBox.min;
            const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
            const auto begin = order_.begin() + node.first;
            const auto middle = begin + node.count / 2;
            // Puts the smaller centres before the middle without sorting fully. Splitting by count
            // shrinks a node even when all centres coincide: 21 faces give 10 and 11, then 5 and
            // 5, and 5 and 6.
            std::nth_element(begin, middle, begin + node.count, [&](std::uint32_t a, std::uint32_t b) {
                return Axis(centres[a], axis) < Axis(centres[b], axis);
            });
            node.left = static_cast<std::int32_t>(nodes_.size());
            node.right = node.left + 1;
            const std::uint32_t half = node.count / 2;
            nodes_.push_back({Box{}, node.first, half, -1, -1});
            nodes_.push_back({Box{}, node.first + half, node.count - half, -1, -1});
            pending.push_back(static_cast<std::uint32_t>(node.left));
            pending.push_back(static_cast<std::uint32_t>(node.right));
        }
        nodes_[index] = node;
    }
}

}  // namespace plat::scene
