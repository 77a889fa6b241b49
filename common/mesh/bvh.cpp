#include "mesh/bvh.h"

#include <algorithm>

#include "foundation/com_function.h"

namespace {

double Coordinate(const MPoint3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// The box centre's coordinate on the axis, as Box3::GetCenter works it out:
// worked out as the sort asks, a million elements keep no table of centres.
double Centre(const Box3& box, int axis) { return Coordinate(box.m_min, axis) / 2 + Coordinate(box.m_max, axis) / 2; }

// The axis of the box's greatest extent, the first of equal ones. The box's
// own longest axis is z on any tie, so a cube's half of 100 x 100 x 50 would
// be split across its thinnest side again and again, and a plane x or y = c
// would cross half the leaves.
int SplitAxis(const Box3& box) {
    const MPoint3 d = box.m_max - box.m_min;
    if (d.x >= d.y && d.x >= d.z) return 0;
    return d.y >= d.z ? 1 : 2;
}

}  // namespace

bool IntervalSpans(double min, double max, double x) {
    return (x > min || CComFunction::isEqual(x, min)) && (x < max || CComFunction::isEqual(x, max));
}

CBVHBuilder::CBVHBuilder(std::vector<Box3> boxes, std::vector<int> ids)
    : m_boxes(std::move(boxes)), m_ids(std::move(ids)) {}

std::unique_ptr<BVHNode> CBVHBuilder::Build(const std::atomic<bool>& stop) {
    Box3 rootBox;
    for (int id : m_ids) rootBox.expand(m_boxes[static_cast<std::size_t>(id)]);
    auto root = std::make_unique<BVHNode>(rootBox, 0, std::move(m_ids));
    if (!Split(*root, stop)) return nullptr;
    return root;
}

std::unique_ptr<BVHNode> CBVHBuilder::MakeChild(std::vector<int> ids, int depth) const {
    Box3 box;
    for (int id : ids) box.expand(m_boxes[static_cast<std::size_t>(id)]);
    return std::make_unique<BVHNode>(box, depth, std::move(ids));
}

bool CBVHBuilder::Split(BVHNode& node, const std::atomic<bool>& stop) {
    if (stop.load(std::memory_order_relaxed)) return false;
    const int axis = SplitAxis(node.box);
    std::vector<int> sorted = std::move(node.ids);
    node.ids = {};
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        return Centre(m_boxes[static_cast<std::size_t>(a)], axis) < Centre(m_boxes[static_cast<std::size_t>(b)], axis);
    });
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    node.left = MakeChild(std::vector<int>(sorted.begin(), middle), node.depth + 1);
    node.right = MakeChild(std::vector<int>(middle, sorted.end()), node.depth + 1);
    for (BVHNode* child : {node.left.get(), node.right.get()}) {
        if (child->ids.size() > kLeafSize && node.depth < kSplitDepthLimit && !Split(*child, stop)) return false;
    }
    return true;
}
