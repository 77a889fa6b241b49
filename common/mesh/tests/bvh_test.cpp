// The bounding-volume hierarchy: its shape, its queries, and its worker
// thread's life against the table's.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "mesh/bvh.h"
#include "mesh_fixture.h"

namespace {

using mesh_test::MeshFixture;

// The tree and a scan may return ids in different orders, so they are compared as sets. This also
// hides duplicates, which need a check on the list's size.
std::set<int> AsSet(const std::list<int>& ids) { return {ids.begin(), ids.end()}; }

// The elements the leaves list, left to right.
std::vector<int> LeafIds(const BVHNode& node) {
    // Only leaves hold ids; for a split node the lists of its children are joined, left before
    // right.
    if (node.IsLeaf()) return node.ids;
    std::vector<int> ids;
    for (const BVHNode* child : {node.left.get(), node.right.get()}) {
        if (child == nullptr) continue;
        const std::vector<int> below = LeafIds(*child);
        ids.insert(ids.end(), below.begin(), below.end());
    }
    return ids;
}

// Boxes of unit cubes in a row along x: element i spans [i - 1, i].
std::vector<Box3> RowOfBoxes(int count, std::vector<int>& ids) {
    // Boxes are indexed by element id, so slot 0 is an unused filler and the vector is one longer
    // than the count.
    std::vector<Box3> boxes(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        boxes[static_cast<std::size_t>(i)] = Box3(MPoint3(i - 1, 0, 0), MPoint3(i, 1, 1));
        ids.push_back(i);
    }
    return boxes;
}

TEST(BVHBuilder, TheRootIsAlwaysSplit) {
    std::vector<int> ids;
    std::vector<Box3> boxes = RowOfBoxes(150, ids);
    std::atomic<bool> stop{false};
    // 150 ids are fewer than the 200 at which a child stays a leaf, so this split happens only
    // because the node is the root.
    const auto root = CBVHBuilder(boxes, ids).Build(stop);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->ids.empty()) << "a split node hands its elements to its children";
    ASSERT_TRUE(root->left && root->right);
    EXPECT_EQ(root->left->ids.size(), 75u);
    EXPECT_EQ(root->right->ids.size(), 75u);
    EXPECT_TRUE(root->left->IsLeaf());
    EXPECT_TRUE(root->right->IsLeaf());
    EXPECT_EQ(root->left->depth, 1);
    // The centres run from 0.5 to 149.5, so the lower half is exactly ids 1 to 75.
    EXPECT_EQ(*std::max_element(root->left->ids.begin(), root->left->ids.end()), 75) << "smaller centres go left";
}

TEST(BVHBuilder, ChildrenSplitAboveTwoHundred) {
    std::vector<int> ids;
    std::vector<Box3> boxes = RowOfBoxes(802, ids);
    std::atomic<bool> stop{false};
    const auto root = CBVHBuilder(boxes, ids).Build(stop);
    // 802 halves to 401 and 401, and 401 to 200 and 201. A node of 200 stays a leaf while one of
    // 201 is split again, which fixes the limit from both sides.
    const BVHNode& child = *root->left;  // 401 ids at depth 1
    ASSERT_FALSE(child.IsLeaf());
    EXPECT_TRUE(child.ids.empty());
    EXPECT_EQ(child.left->ids.size(), 200u);
    // The right grandchild is split and has no ids of its own, so its elements are gathered from
    // the leaves below it.
    EXPECT_EQ(LeafIds(*child.right).size(), 201u);
    EXPECT_TRUE(child.left->IsLeaf());
    EXPECT_FALSE(child.right->IsLeaf());
}

// Each split goes across the node's greatest extent, the first of equal
// ones: a cube first along x, its halves then along y, z and x again, so
// that the leaves a plane crosses are few whichever axis it is normal to.
TEST(BVHBuilder, SplitsGoAcrossTheGreatestExtentTheFirstOfEqualOnes) {
    constexpr int kSide = 16;
    // One filler box keeps the vector index equal to the id, as ids start at 1.
    std::vector<Box3> boxes(1);
    std::vector<int> ids;
    for (int k = 0; k < kSide; ++k)
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                boxes.emplace_back(MPoint3(i, j, k), MPoint3(i + 1, j + 1, k + 1));
                ids.push_back(static_cast<int>(boxes.size()) - 1);
            }
    std::atomic<bool> stop{false};
    const auto root = CBVHBuilder(boxes, ids).Build(stop);
    ASSERT_TRUE(root);
    const auto extent = [](const BVHNode& node) { return node.box.m_max - node.box.m_min; };
    // Following left children, the 4096 cubes shrink to 2048, 1024, 512 and 256, as boxes of
    // 8x16x16, 8x8x16, 8x8x8 and 4x8x8. The extents show which axis each split took.
    const MPoint3 half = extent(*root->left);
    EXPECT_EQ(half.x, kSide / 2) << "the cube is halved along x";
    EXPECT_EQ(half.y, kSide);
    const MPoint3 quarter = extent(*root->left->left);
    EXPECT_EQ(quarter.x, kSide / 2);
    EXPECT_EQ(quarter.y, kSide / 2) << "a tie of y and z goes to y";
    EXPECT_EQ(quarter.z, kSide);
    const MPoint3 eighth = extent(*root->left->left->left);
    EXPECT_EQ(eighth.z, kSide / 2);
    EXPECT_EQ(extent(*root->left->left->left->left).x, kSide / 4) << "a tie of all three goes to x";

    // A plane x = c through the cube crosses one leaf in four or fewer.
    int leaves = 0, crossed = 0;
    // Walks the tree with an explicit stack; the order of visits does not matter because only
    // totals are kept.
    std::vector<const BVHNode*> open{root.get()};
    while (!open.empty()) {
        const BVHNode* node = open.back();
        open.pop_back();
        if (!node->IsLeaf()) {
            open.push_back(node->left.get());
            open.push_back(node->right.get());
            continue;
        }
        ++leaves;
        // 5.5 lies inside a layer of cubes, so no leaf merely touches the plane. The 4x8x8 nodes
        // split once more into 4x4x8 leaves of 128 cubes, 32 in all, and the plane meets the 8 of
        // them that span x 4..8.
        crossed += node->box.m_min.x < 5.5 && 5.5 < node->box.m_max.x ? 1 : 0;
    }
    EXPECT_LE(crossed * 4, leaves) << crossed << " of " << leaves;
}

TEST(BVHBuilder, NoNodeDeeperThanTen) {
    std::vector<int> ids;
    // Halving 300000 ten times leaves about 293 ids per node, still above 200, so it is the depth
    // limit and not the size that ends the splitting.
    std::vector<Box3> boxes = RowOfBoxes(300000, ids);
    std::atomic<bool> stop{false};
    const auto root = CBVHBuilder(boxes, ids).Build(stop);
    const BVHNode* node = root.get();
    int depth = 0;
    while (!node->IsLeaf()) {
        node = node->left.get();
        ++depth;
    }
    EXPECT_EQ(depth, 10);
    EXPECT_GT(node->ids.size(), 200u);

    stop = true;
    // The flag is already raised when Build starts, and the result is null rather than a partial
    // tree.
    EXPECT_EQ(CBVHBuilder(boxes, ids).Build(stop), nullptr) << "a raised stop abandons the build";
}

TEST(BVH, AnIntervalSpansItsEnds) {
    EXPECT_TRUE(IntervalSpans(1, 2, 2));
    // The ends are widened by a small tolerance: 5e-14 beyond an end still counts, 1e-12 does not.
    EXPECT_TRUE(IntervalSpans(1, 2, 2 + 5e-14));
    EXPECT_FALSE(IntervalSpans(1, 2, 2 + 1e-12));
    EXPECT_TRUE(IntervalSpans(1, 2, 1 - 5e-14));
}

// Compares the table's own queries with a plain scan over the same elements.
class Hierarchy : public MeshFixture {
protected:
    std::list<int> Query(float x, int axis) const {
        std::list<int> out;
        elements_->GetIntersectElements(x, axis, out);
        return out;
    }
    // The reference answer: visits the ids in ascending order and tests each box with
    // IntervalSpans, so values on a box face are judged with the same tolerance.
    std::list<int> Scan(float x, int axis) const {
        std::list<int> out;
        for (int id = 1; id <= elements_->GetElementSize(); ++id) {
            const CElement* element = elements_->GetElementById(id);
            if (element == nullptr) continue;
            double min = 0, max = 0;
            element->GetBox().GetBoxValue(min, max, axis);
            if (IntervalSpans(min, max, x)) out.push_back(id);
        }
        return out;
    }
};

TEST_F(Hierarchy, QueriesEqualAFullScanWhileAndAfterTheBuild) {
    AddBrick(12, 10, 8);
    // Starts the worker as well, so the query that follows may run before the tree is ready and
    // must not depend on it.
    file_->BuildModel();
    // Asked at once, most likely while the worker runs: a scan in id order.
    const std::list<int> during = Query(3.5f, 0);
    elements_->WaitForBVHBuild();
    ASSERT_TRUE(elements_->IsBVHBuilt());
    // The values cover the mesh's two ends, an inner face, the inside of a layer and a place
    // beyond the mesh, where both answers are empty.
    for (float x : {0.0f, 3.0f, 3.5f, 12.0f, 12.5f}) {
        EXPECT_EQ(AsSet(Query(x, 0)), AsSet(Scan(x, 0))) << x;
    }
    EXPECT_EQ(AsSet(during), AsSet(Query(3.5f, 0)));
    const std::string log = services_test::ReadFile(sandbox_.Bin() / "TIRN3D.log");
    EXPECT_NE(log.find("start build BVH tree"), std::string::npos);
    EXPECT_LT(log.find("start build BVH tree"), log.find("end build BVH tree"));
    // A plane inside one x layer meets 10 * 8 bricks. Counting the raw list also shows that no id
    // is returned twice.
    EXPECT_EQ(Query(3.5f, 0).size(), 80u);
    EXPECT_EQ(AsSet(Query(2.0f, 5)), AsSet(Scan(2.0f, 2))) << "any other axis is z";
    // y = 4 is the face between two layers, so both of them are returned.
    EXPECT_EQ(Query(4.0f, 1).size(), 2u * 12 * 8) << "an element whose box ends at the coordinate is returned";

    std::list<int> out{-7};
    elements_->GetIntersectElements(0.5f, 0, out);
    EXPECT_EQ(out.front(), -7) << "ids are appended";
}

TEST_F(Hierarchy, TwoDimensionalDataSetsGetOneToo) {
    file_->SetModeType(TIRN_MODE_2D);
    // Node id lies at (id, id, 0), so the boxes span x 1..3 and 2..4 and overlap at 2.5. The nodes
    // lie on one line, which does not matter to a query that looks at boxes.
    for (int id = 1; id <= 4; ++id) AddNode(id, id, id, 0);
    AddElement(1, {1, 2, 3});
    AddElement(2, {2, 3, 4});
    file_->BuildModel();
    elements_->WaitForBVHBuild();
    EXPECT_TRUE(elements_->IsBVHBuilt());
    EXPECT_EQ(Query(2.5f, 0), (std::list<int>{1, 2}));
}

TEST_F(Hierarchy, AnEmptyThreeDimensionalTable) {
    file_->SetModeType(TIRN_MODE_3D);
    elements_->SetElementSize(0);
    // Called directly because no model is built here. Even without elements the build has to
    // finish and leave a root, as the checks below dereference it.
    elements_->BuildBVHTree();
    elements_->WaitForBVHBuild();
    ASSERT_TRUE(elements_->IsBVHBuilt());
    EXPECT_TRUE(LeafIds(*elements_->GetBVHRoot()).empty());
    EXPECT_TRUE(Query(0, 0).empty());
}

TEST_F(Hierarchy, OneBuildPerFillAndARefillDropsIt) {
    AddBrick(4, 4, 4);
    file_->BuildModel();
    elements_->WaitForBVHBuild();
    const BVHNode* first = elements_->GetBVHRoot();
    ASSERT_NE(first, nullptr);
    elements_->BuildBVHTree();  // a second call starts nothing
    // The pointer is compared, so a rebuild that produced an equal tree in a new place would
    // normally be noticed too.
    EXPECT_EQ(elements_->GetBVHRoot(), first);

    // A cutting command refills the table with fewer elements.
    elements_->RemoveAllElement();
    // The old tree names elements that are now gone, so it must be dropped together with them.
    EXPECT_FALSE(elements_->IsBVHBuilt());
    elements_->SetElementSize(2);
    // The nodes of the 4x4x4 block are still there: with 5 nodes to a row and 25 to a layer, these
    // eight are the corners of its first brick. Slot 2 stays empty.
    AddElement(1, {1, 2, 7, 6, 26, 27, 32, 31});
    EXPECT_EQ(Query(0.5f, 0), std::list<int>{1}) << "no removed element is reached";
    file_->BuildModel();
    elements_->WaitForBVHBuild();
    EXPECT_TRUE(elements_->IsBVHBuilt());
    // The refilled table gets a new tree, and its empty slot is not listed in it.
    EXPECT_EQ(LeafIds(*elements_->GetBVHRoot()), std::vector<int>{1});
}

TEST_F(Hierarchy, TheTableMayGoWhileTheWorkerRuns) {
    // 27000 elements make it likely that the build is still running when the data set is
    // destroyed. The test is mainly that this neither crashes nor hangs.
    AddBrick(30, 30, 30);
    file_->BuildModel();
    document_.ClearFile();  // destroys the data set at once
    EXPECT_EQ(document_.GetFileCount(), 0);
}

}  // namespace

namespace {

// Ids of every element whose box meets the segment, by a plain scan of all.
std::vector<int> ScanAlong(const CElementTable& elements, const MPoint3& a, const MPoint3& b) {
    // Ids are added in ascending order and at most once each, since the sampling stops at the
    // first point found in a box.
    std::vector<int> out;
    for (int id = 1; id <= elements.GetElementSize(); ++id) {
        const CElement* element = elements.GetElementById(id);
        if (element == nullptr) continue;
        const Box3 box = element->GetBox();
        // Sample the segment finely: enough for unit cubes and these segments.
        for (int step = 0; step <= 2000; ++step) {
            // The 14 long segment below is sampled every 0.007, far finer than a unit cube. A box
            // clipped over a shorter stretch than the spacing could be missed.
            const double t = step / 2000.0;
            const MPoint3 p(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
            if (box.IsInBox(p)) {
                out.push_back(id);
                break;
            }
        }
    }
    return out;
}

}  // namespace

TEST_F(Hierarchy, SegmentQueriesEqualTheScanInIdOrder) {
    AddBrick(12, 10, 8);
    file_->BuildModel();
    const std::pair<MPoint3, MPoint3> segments[] = {
        {MPoint3(0.3, 0.7, 0.2), MPoint3(11.6, 9.1, 7.4)},  // across the block
        {MPoint3(3.5, -2, 4.5), MPoint3(3.5, 12, 4.5)},     // straight through, beyond both sides
        {MPoint3(2.0, 3.0, 1.0), MPoint3(2.0, 3.0, 6.0)},   // along an edge shared by four bricks
        {MPoint3(20, 20, 20), MPoint3(30, 30, 30)},         // outside the mesh
    };
    // Filled before the wait, while the tree may not exist yet, and compared at the end with the
    // answer to the same segment from the finished tree.
    std::vector<int> during;
    elements_->GetElementsAlongSegment(segments[0].first, segments[0].second, during);
    elements_->WaitForBVHBuild();
    ASSERT_TRUE(elements_->IsBVHBuilt());
    for (const auto& [a, b] : segments) {
        std::vector<int> found;
        elements_->GetElementsAlongSegment(a, b, found);
        // Vectors are compared here and not sets, so the query must return ascending ids without
        // duplicates, whatever order the tree is walked in.
        EXPECT_EQ(found, ScanAlong(*elements_, a, b)) << a.x << " " << a.y << " " << a.z;
    }
    std::vector<int> after;
    elements_->GetElementsAlongSegment(segments[0].first, segments[0].second, after);
    EXPECT_EQ(during, after) << "the scan before the build answers the same";
}
