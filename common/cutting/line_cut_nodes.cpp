/*
 * Finds or makes the nodes of a cut and tests one element edge against the segment. Both node
 * functions look up a key first and raise the caller's counter only for a new node, so elements
 * that share a corner or edge share its nodes. The edge test gathers crossings, corners met and
 * the along-edge flag over successive calls.
 */
#include "cutting/line_cut_nodes.h"

#include <algorithm>
#include <cstdio>

#include "cutting/outline_geometry.h"
#include "foundation/geometry.h"

namespace {

std::unique_ptr<CCell> NewNode(int id, MPoint3 point) { return std::make_unique<CCell>(id, point.x, point.y, 0.0); }

void AppendThroughNode(std::vector<MPoint3>& list, const MPoint3& corner, const MPoint3& l1, const MPoint3& l2) {
    if (ContainsPoint2D(list, corner)) return;
    // At an end one vector is zero and has no direction, hence the separate test. Between ends
    // (0,0) and (5,0), corner (2,0) gives opposite vectors and is added; (7,0) gives equal
    // directions and is not.
    const bool atEnd = SamePoint2D(corner, l2) || SamePoint2D(corner, l1);
    if (atEnd || !IsSameDirect(corner - l1, corner - l2)) list.push_back(corner);
}

}  // namespace

std::size_t CountLineCutNodes(const LineCutNodeMap& nodes) {
    std::size_t count = 0;
    for (const auto& [key, inner] : nodes) count += inner.size();
    return count;
}

void NodeByIdKey(int& counter, LineCutNodeMap& nodes, int id, MPoint3 point, int& outId) {
    auto& entry = nodes[std::to_string(id)];
    if (!entry.empty()) {
        outId = entry.begin()->first;
        return;
    }
    outId = ++counter;
    entry.emplace(outId, NewNode(outId, point));
}

void EdgeNodeKey(int& counter, LineCutNodeMap& nodes, MPoint3 point, int a, int b, int& out1, int& out2) {
    // Sorted so that elements walking the edge in opposite orders, 7-12 and 12-7, build the same
    // key.
    const int lo = std::min(a, b), hi = std::max(a, b);
    char key[32];
    std::snprintf(key, sizeof key, "%d_%d", lo, hi);
    auto& entry = nodes[key];
    if (!entry.empty()) {
        out1 = entry.begin()->first;
        if (entry.size() > 1) out2 = entry.rbegin()->first;
        return;
    }
    out1 = ++counter;
    entry.emplace(out1, NewNode(out1, point));
    // A negative id marks a tip, which gets one node only.
    if (lo < 0) return;
    out2 = ++counter;
    entry.emplace(out2, NewNode(out2, point));
}

bool ContainsPoint2D(const std::vector<MPoint3>& list, MPoint3 point) {
    return std::any_of(list.begin(), list.end(), [&](const MPoint3& p) { return SamePoint2D(p, point); });
}

bool LineCrossesEdge2D(const MPoint3& a, const MPoint3& b, const MPoint3& l1, const MPoint3& l2, MPoint3& hit,
                       std::vector<MPoint3>& throughNodes, bool& alongEdge) {
    const MPoint3 fa = Flat(a), fb = Flat(b), f1 = Flat(l1), f2 = Flat(l2);
    if (IsParall(fa - fb, f1 - f2)) {
        // The flag is only ever set here, so the caller has to start it at false.
        if (!alongEdge && IsPointOnLine(fa, f1, f2) && IsPointOnLine(fb, f1, f2)) alongEdge = true;
        return false;
    }
    // The shared crossing keeps double precision: rounded to single
    // precision, a segment through a corner far from the origin would miss
    // the corner test and leave a node pair a hair from it.
    const bool crosses = SegmentsIntersect2D(fa, fb, f1, f2, hit);
    if (SamePoint2D(hit, fa)) AppendThroughNode(throughNodes, fa, f1, f2);
    else if (SamePoint2D(hit, fb)) AppendThroughNode(throughNodes, fb, f1, f2);
    return crosses;
}
