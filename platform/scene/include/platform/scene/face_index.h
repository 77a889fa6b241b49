#pragma once
// A bounding-volume hierarchy over the faces of a shell, in the shell's own
// coordinates, so that picking looks only at the faces near the pick instead
// of at every face of a large shell.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/scene/types.h"

namespace plat::scene {

class FaceIndex {
public:
    // Where one face (with the holes that follow it) stands in the face list.
    struct Face {
        std::uint32_t begin = 0;  // its vertex count
        std::uint32_t end = 0;    // one past its last hole
    };

    // The face list holds per face its vertex count and point indices; a
    // negative count starts a hole of the face before (as Shell checks it).
    FaceIndex(std::span<const Point> points, std::span<const int> faceList);

    const std::vector<Face>& Faces() const { return faces_; }

    // Walks the hierarchy: `descend(box)` tells whether anything in the box
    // may matter; `visit(faceNumber)` is called for each face of a kept leaf.
    template <class Descend, class Visit>
    void Query(Descend descend, Visit visit) const {
        if (nodes_.empty()) return;
        std::vector<std::uint32_t> stack{0};
        while (!stack.empty()) {
            const Node& node = nodes_[stack.back()];
            stack.pop_back();
            if (!descend(node.box)) continue;
            if (node.left < 0) {
                for (std::uint32_t i = node.first; i < node.first + node.count; ++i) visit(order_[i]);
            } else {
                stack.push_back(static_cast<std::uint32_t>(node.left));
                stack.push_back(static_cast<std::uint32_t>(node.right));
            }
        }
    }

private:
    struct Node {
        Box box;
        std::uint32_t first = 0, count = 0;  // leaves: faces order_[first, first + count)
        std::int32_t left = -1, right = -1;   // inner nodes: children
    };

    std::vector<Face> faces_;
    std::vector<std::uint32_t> order_;
    std::vector<Node> nodes_;
};

}  // namespace plat::scene
