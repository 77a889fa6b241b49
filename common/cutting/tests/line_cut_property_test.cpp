// Seeded random quadrilateral meshes cut along random segments: after every
// run the mesh keeps its area and its sense, the crack elements lie on the
// segment with no area, every edge is shared, on the boundary, or a face of
// the crack, the two faces never share a node but at the tips, and the new
// nodes are numbered without gaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "cut_fixture.h"
#include "cutting/line_cut.h"
#include "cutting/line_cut_run.h"

namespace {

// An n by n grid of unit cells with its lower left corner at (offset, offset). Inner nodes move by
// at most jitter in x and in y. At a jitter of 0.2 each corner of a quadrilateral still turns
// left, its cross product being at least 0.6 * 0.6 - 0.4 * 0.4 = 0.2, so no cell is concave or
// folded; a larger value needs the same estimate.
struct MeshSpec {
    int n;
    double offset;
    double jitter;
    bool sparse;
    bool triangles = false;  // some cells split in two
};

// Shoelace sum, positive for corners listed counter-clockwise and 2 for the unit square. Products
// are taken relative to the first corner, because near 1e6 the raw ones reach 1e12 and their
// rounding would swamp area checks of 1e-9. The list must not be empty.
double TwiceArea(const std::vector<MPoint3>& p) {
    double twice = 0;
    const MPoint3& o = p.front();
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        twice += (p[j].x - o.x) * (p[i].y - o.y) - (p[i].x - o.x) * (p[j].y - o.y);
    return twice;
}

class LineCutProperties : public cut_test::CutFixture {
protected:
    // Expects emptied tables and leaves the bounds that RandomSegment and the checks read, so it
    // runs before them. The random choices come from rng, so one more draw here changes the later
    // meshes and segments of a seed.
    void BuildMesh(const MeshSpec& spec, std::mt19937& rng) {
        std::uniform_real_distribution<double> jitter(-spec.jitter, spec.jitter);
        const int n = spec.n;
        std::vector<int> id(static_cast<std::size_t>((n + 1) * (n + 1)));
        int next = 0;
        // Sparse ids step by 1 to 3, for instance 2, 3, 6, while dense ones run 1, 2, 3.
        // Afterwards next is the largest id.
        for (int& k : id) k = spec.sparse ? (next += 1 + static_cast<int>(rng() % 3)) : ++next;
        cells_->SetCellSize(next + 1);
        elements_->SetElementSize(2 * n * n);
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                // Boundary nodes stay put, so the outline remains the exact square that OnBoundary
                // and StrictlyInsideMesh compare with.
                const bool inner = i > 0 && j > 0 && i < n && j < n;
                AddNode(id[static_cast<std::size_t>(i + (n + 1) * j)], spec.offset + i + (inner ? jitter(rng) : 0),
                        spec.offset + j + (inner ? jitter(rng) : 0), 0);
            }
        const auto node = [&](int i, int j) { return id[static_cast<std::size_t>(i + (n + 1) * j)]; };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const std::vector<int> quad = {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
                std::vector<std::vector<int>> shapes = {quad};
                // About one cell in four is split along the diagonal from quad[0] to quad[2],
                // which leaves both halves counter-clockwise. Without triangles the && stops
                // before rng is drawn.
                if (spec.triangles && rng() % 4 == 0)
                    shapes = {{quad[0], quad[1], quad[2]}, {quad[0], quad[2], quad[3]}};
                for (auto& shape : shapes) {
                    // Meshes of other programs start their elements at any corner.
                    std::rotate(shape.begin(), shape.begin() + static_cast<std::ptrdiff_t>(rng() % shape.size()),
                                shape.end());
                    ElementOf(shape, 1 + static_cast<int>(rng() % 3));
                }
            }
        low_ = spec.offset;
        high_ = spec.offset + n;
        jittered_ = spec.jitter > 0;
    }

    // A grid position computed from indices, not looked up: i and j may pass n, and jittered inner
    // nodes lie elsewhere.
    MPoint3 Node(int i, int j) const { return MPoint3(low_ + i, low_ + j, 0); }
    // Draws ids until one is in use, since sparse numbering leaves holes; the table must hold at
    // least one node.
    MPoint3 RandomNode(std::mt19937& rng) const {
        for (;;) {
            const CCell* cell = cells_->GetCellById(1 + static_cast<int>(rng() % static_cast<unsigned>(cells_->GetLastCellId())));
            if (cell) return cell->GetCellPoint();
        }
    }
    double Any(std::mt19937& rng) const { return std::uniform_real_distribution<double>(low_ - 1.5, high_ + 1.5)(rng); }
    int Row(std::mt19937& rng) const { return static_cast<int>(rng() % static_cast<unsigned>(high_ - low_ + 1)); }

    // Kinds 0 to 3 suit any mesh. Kinds 4 to 6 follow grid lines, which only an unjittered mesh
    // has, so a jittered one gets a segment ending inside instead. The kind goes into the failure
    // text.
    std::pair<MPoint3, MPoint3> RandomSegment(std::mt19937& rng, std::string& kind) const {
        const unsigned how = rng() % 7;
        std::uniform_real_distribution<double> unit(0.05, 0.95);
        switch (how) {
            case 0:
                kind = "free";
                return {{Any(rng), Any(rng), 0}, {Any(rng), Any(rng), 0}};
            case 1: {
                kind = "ending at a node";
                return {RandomNode(rng), {Any(rng), Any(rng), 0}};
            }
            case 2: {
                kind = "through a node";
                const MPoint3 v = RandomNode(rng);
                const MPoint3 far(Any(rng), Any(rng), 0);
                // The far end mirrored in v makes v the midpoint: v = (2, 3) and far = (0, 1) give
                // (4, 5).
                return {far, {2 * v.x - far.x, 2 * v.y - far.y, 0}};
            }
            case 3: {
                kind = "ending on a boundary edge";
                const double along = low_ + Row(rng) * 0 + unit(rng) * (high_ - low_);
                return {{Any(rng), Any(rng), 0}, {along, low_, 0}};
            }
            default:
                break;
        }
        if (jittered_) {
            kind = "free, ending inside";
            return {{Any(rng), Any(rng), 0}, {low_ + unit(rng) * (high_ - low_), low_ + unit(rng) * (high_ - low_), 0}};
        }
        const int r = Row(rng);
        if (how == 4) {
            kind = "along a row of edges, whole";
            const int a = Row(rng), b = Row(rng);
            // Equal columns would give a segment without length, so the end moves to the next
            // column and wraps: with n = 6, column 6 becomes 0.
            return {Node(a, r), Node(a == b ? (b + 1) % (static_cast<int>(high_ - low_) + 1) : b, r)};
        }
        if (how == 5) {
            kind = "along a column of edges, partly";
            // The start lies between 0.9 below and 0.9 above the bottom side, so it falls outside
            // the mesh or part of the way along the first edge.
            return {{low_ + r, low_ - 1 + unit(rng) * 2, 0}, {low_ + r, Any(rng), 0}};
        }
        kind = "diagonal";
        const int a = Row(rng), b = Row(rng);
        const int k = 1 + static_cast<int>(rng() % 3);
        return {Node(a, b), Node(a + k, b + k)};
    }

    // Each id must be in the node table. Nodes that exist only in a key map cannot be read here,
    // so cut elements are measured after the run.
    std::vector<MPoint3> Polygon(const CElement* e) const {
        std::vector<MPoint3> p;
        std::vector<int> ids;
        e->GetCellIds(ids);
        for (int id : ids) p.push_back(cells_->GetCellById(id)->GetCellPoint());
        return p;
    }

    // The key map of one pass over the elements: one node under a corner or
    // tip key, two under an edge key, ids following the table's last id.
    void CheckKeyMap(const MPoint3& l1, const MPoint3& l2, const std::string& what) {
        // One list and one key map serve the whole pass, so neighbours meet each other's nodes as
        // they do in a run.
        LineCutElements out1;
        std::vector<CElement*> out2;
        LineCutNodeMap nodes;
        std::size_t count = 0;
        for (const CElement* e : elements_->GetElements())
            if (e) {
                e->IsCrossElementByLine(l1, l2, out1, out2, nodes);
                ++count;
            }
        // An element contributes at least one entry, its copy if it is not cut.
        EXPECT_GE(out1.size(), count) << what;
        std::set<int> ids;
        for (const auto& [key, inner] : nodes) {
            // "3_4" is an edge and gets a node for each face. "3" is a corner and "-1_-1" a tip:
            // the leading minus sets a tip apart from an edge.
            const bool pair = key.find('_') != std::string::npos && key[0] != '-';
            EXPECT_EQ(inner.size(), pair ? 2u : 1u) << what << " key " << key;
            for (const auto& [id, node] : inner) ids.insert(id);
        }
        if (!ids.empty()) {
            // Smallest id, largest id and count together leave no room for a gap. The table's last
            // id is read after the pass, so this also relies on the pass not adding nodes to the
            // table.
            EXPECT_EQ(*ids.begin(), cells_->GetLastCellId() + 1) << what;
            EXPECT_EQ(*ids.rbegin(), cells_->GetLastCellId() + static_cast<int>(ids.size())) << what;
        }
    }

    // Splits the offset from a into a distance across the line and a position along it. Both are
    // divided by the length, so a and b must differ.
    bool OnSegment(const MPoint3& p, const MPoint3& a, const MPoint3& b, double tolerance) const {
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        const double off = std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / length;
        const double along = (dx * (p.x - a.x) + dy * (p.y - a.y)) / length;
        return off < tolerance && along > -tolerance && along < length + tolerance;
    }
    // Both ends must lie on the same side of the square; a chord from the left side to the bottom
    // does not count. The tolerance grows with the coordinate, from 1e-9 at 0 to about 1e-3 at
    // 1e6.
    bool OnBoundary(const MPoint3& a, const MPoint3& b) const {
        const auto at = [](double v, double w) { return std::fabs(v - w) < 1e-9 * (1 + std::fabs(w)); };
        return (at(a.x, low_) && at(b.x, low_)) || (at(a.x, high_) && at(b.x, high_)) ||
               (at(a.y, low_) && at(b.y, low_)) || (at(a.y, high_) && at(b.y, high_));
    }
    bool StrictlyInsideMesh(const MPoint3& p) const {
        return p.x > low_ + 1e-6 && p.x < high_ - 1e-6 && p.y > low_ + 1e-6 && p.y < high_ - 1e-6;
    }

    // Takes its measurements first, then runs the cut on the data set itself, so the mesh has to
    // be rebuilt before the next call.
    void CheckRun(const MPoint3& l1, const MPoint3& l2, const std::string& what) {
        if (cut_test::Same(l1, l2)) return;
        CheckKeyMap(l1, l2, what);
        double areaBefore = 0;
        for (const CElement* e : elements_->GetElements())
            if (e) areaBefore += TwiceArea(Polygon(e)) / 2;
        const int lastId = cells_->GetLastCellId();
        std::vector<std::vector<int>> before;
        for (const CElement* e : elements_->GetElements())
            if (e) before.push_back(e->GetOrigCellIds());
        std::vector<int> joints;
        if (!CutDataSetAlongLine(document_, *file_, l1, l2, joints)) {
            // Refused for a triangle on the segment: nothing changed.
            EXPECT_EQ(MessageBoxTexts().back(), "切割线穿过三角形单元，无法生成节理单元!") << what;
            std::vector<std::vector<int>> after;
            for (const CElement* e : elements_->GetElements())
                if (e) after.push_back(e->GetOrigCellIds());
            EXPECT_EQ(after, before) << what;
            EXPECT_EQ(cells_->GetLastCellId(), lastId) << what;
            EXPECT_TRUE(joints.empty()) << what;
            ++refused_;
            return;
        }
        const std::set<int> jointIds(joints.begin(), joints.end());
        for (int id = lastId + 1; id <= cells_->GetLastCellId(); ++id)
            EXPECT_NE(cells_->GetCellById(id), nullptr) << what << ": new ids without gaps";

        // Coordinates near 1e6 still hold 1e-10: the checks are absolute.
        const double tolerance = 1e-9, onLine = 1e-6;
        double areaAfter = 0;
        std::map<std::pair<int, int>, int> edges;
        // Edges are kept as (smaller id, larger id), so two elements that walk an edge in opposite
        // directions count under one entry.
        std::set<std::pair<int, int>> crackFaces;
        std::map<int, int> sides;  // node on the segment -> sides of the elements using it (bit 1 left, 2 right)
        const double dx = l2.x - l1.x, dy = l2.y - l1.y, length = std::hypot(dx, dy);
        for (const CElement* e : elements_->GetElements()) {
            if (!e) continue;
            const std::vector<MPoint3> p = Polygon(e);
            std::vector<int> ids;
            e->GetCellIds(ids);
            const double area = TwiceArea(p) / 2;
            if (jointIds.count(e->GetElementID())) {
                EXPECT_LT(std::fabs(area), onLine) << what << ": a crack element has no area";
                for (const MPoint3& q : p) EXPECT_TRUE(OnSegment(q, l1, l2, onLine)) << what << ": crack node off the segment";
                for (std::size_t i = 0; i < ids.size(); ++i)
                    crackFaces.insert(std::minmax(ids[i], ids[(i + 1) % ids.size()]));
                // Crack elements stay out of the edge counts and sides: they use nodes of both
                // faces and would make an open crack look closed.
                continue;
            }
            EXPECT_GT(area, tolerance) << what << ": element " << e->GetElementID() << " inverted or flat";
            areaAfter += area;
            MPoint3 centre;
            for (const MPoint3& q : p) centre = MPoint3(centre.x + q.x / p.size(), centre.y + q.y / p.size(), 0);
            // Positive when the centre is left of l1 to l2. Divided by length it is a distance,
            // hence the limit of 1e-9 * length below, which leaves out elements too close to the
            // line to have a side.
            const double cross = dx * (centre.y - l1.y) - dy * (centre.x - l1.x);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                ++edges[std::minmax(ids[i], ids[(i + 1) % ids.size()])];
                if (OnSegment(p[i], l1, l2, onLine) && std::fabs(cross) > 1e-9 * length)
                    sides[ids[i]] |= cross > 0 ? 1 : 2;
            }
        }
        EXPECT_NEAR(areaAfter, areaBefore, 1e-6 * areaBefore) << what;
        for (const auto& [edge, count] : edges) {
            // A node hanging on a neighbour's edge would show here, as the long edge and its two
            // halves would each be used once.
            if (count == 2) continue;
            const MPoint3 a = cells_->GetCellById(edge.first)->GetCellPoint();
            const MPoint3 b = cells_->GetCellById(edge.second)->GetCellPoint();
            const bool crackFace = OnSegment(a, l1, l2, onLine) && OnSegment(b, l1, l2, onLine) &&
                                   crackFaces.count(edge) > 0;
            EXPECT_TRUE(count == 1 && (OnBoundary(a, b) || crackFace))
                << what << ": edge " << edge.first << "-" << edge.second << " used " << count << " times at (" << a.x
                << ", " << a.y << ")-(" << b.x << ", " << b.y << ")";
        }
        for (const auto& [id, bits] : sides) {
            const MPoint3 q = cells_->GetCellById(id)->GetCellPoint();
            const bool tip = cut_test::Same(q, l1) || cut_test::Same(q, l2);
            if (tip) {
                // On the boundary a tip may have elements on one side only, for example when the
                // segment runs along the bottom, so only inner tips must join both sides.
                if (StrictlyInsideMesh(q)) {
                    EXPECT_EQ(bits, 3) << what << ": the tip node " << id << " closes the crack";
                }
            } else if (StrictlyInsideMesh(q)) {
                EXPECT_NE(bits, 3) << what << ": node " << id << " at (" << q.x << ", " << q.y << ") on both faces";
            }
        }
    }

    // One generator runs through all segments, so repeating case #s means starting again from the
    // seed and passing through the cases before it.
    void Trial(const MeshSpec& spec, unsigned seed, int segments) {
        std::mt19937 rng(seed);
        for (int s = 0; s < segments; ++s) {
            elements_->RemoveAllElement();
            cells_->Clear();
            lastElement_ = 0;
            BuildMesh(spec, rng);
            std::string kind;
            const auto [l1, l2] = RandomSegment(rng, kind);
            char text[256];
            // Seventeen significant digits give back the exact doubles when the text is read.
            std::snprintf(text, sizeof text, "seed %u #%d %s (%.17g, %.17g)-(%.17g, %.17g)", seed, s, kind.c_str(), l1.x,
                          l1.y, l2.x, l2.y);
            CheckRun(l1, l2, text);
            // The failure flag holds for the whole test, so later trials of the same test also
            // stop after their first segment.
            if (HasFailure()) return;
        }
    }

    double low_ = 0, high_ = 0;
    bool jittered_ = false;
    // Counts over all trials of one test.
    int refused_ = 0;
};

TEST_F(LineCutProperties, StructuredMeshes) {
    for (unsigned seed = 1; seed <= 6; ++seed) Trial({6, 0, 0, seed % 2 == 0}, seed, 40);
}

TEST_F(LineCutProperties, JitteredMeshes) {
    for (unsigned seed = 11; seed <= 16; ++seed) Trial({6, 0, 0.2, seed % 2 == 0}, seed, 30);
}

TEST_F(LineCutProperties, MeshesWithTriangles) {
    // Odd seeds keep the grid straight and even ones jitter it, so triangles meet segments along
    // edges as well as free ones.
    for (unsigned seed = 31; seed <= 34; ++seed) Trial({6, 0, seed % 2 ? 0.0 : 0.2, false, true}, seed, 40);
    // Without a single refusal the unchanged-mesh branch of CheckRun would never have been tested.
    EXPECT_GT(refused_, 0);
}

TEST_F(LineCutProperties, FarFromTheOrigin) {
    Trial({8, 1e6, 0, true}, 21, 40);
    // Doubles near 1e6 are about 1e-10 apart and 0.3 has no exact binary form, so grid coordinates
    // here carry rounding.
    Trial({8, 1e6 + 0.3, 0.15, false}, 22, 30);
}

}  // namespace
