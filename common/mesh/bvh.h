#pragma once
// The bounding-volume hierarchy over the element boxes of a 3D data set:
// it answers which elements have a box that spans a coordinate on one axis
// (the slices ask it for the elements a plane x, y or z = c may cut).
#include <atomic>
#include <list>
#include <memory>
#include <vector>

#include "foundation/box3.h"

struct BVHNode {
    BVHNode(Box3 box, int depth, std::vector<int> ids) : depth(depth), box(box), ids(std::move(ids)) {}

    bool IsLeaf() const { return !left && !right; }

    int depth;
    Box3 box;
    // The elements of a leaf. A node that is split hands its list to its
    // children (the queries read leaves only): an element is listed once.
    std::vector<int> ids;
    std::unique_ptr<BVHNode> left;
    std::unique_ptr<BVHNode> right;
};

// Whether [min, max] spans x, its ends counting within 1e-13.
bool IntervalSpans(double min, double max, double x);

// Builds a hierarchy from boxes taken beforehand, so that the build touches
// no table of the data set: the root holds every listed element and is
// always split; a child is split further while it holds more than 200
// elements and its parent lies above depth 9. Each split sorts by box centre
// on the axis of the node box's greatest extent (the first of equal ones)
// and gives the first half (rounded down) to the left child.
class CBVHBuilder {
public:
    static constexpr std::size_t kLeafSize = 200;
    static constexpr int kSplitDepthLimit = 9;

    // boxes[id] is the box of element id; ids lists the elements, in order.
    CBVHBuilder(std::vector<Box3> boxes, std::vector<int> ids);

    // Null when `stop` was raised meanwhile.
    std::unique_ptr<BVHNode> Build(const std::atomic<bool>& stop);

private:
    bool Split(BVHNode& node, const std::atomic<bool>& stop);
    std::unique_ptr<BVHNode> MakeChild(std::vector<int> ids, int depth) const;

    std::vector<Box3> m_boxes;
    std::vector<int> m_ids;
};
