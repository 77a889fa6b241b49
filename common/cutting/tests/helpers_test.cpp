// The helpers every outline cut shares: the point list, the crossing of an
// edge with a side, and the nodes of a pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "cut_fixture.h"
#include "cutting/outline_geometry.h"
#include "cutting/polygon_triangulation.h"

namespace {

using cut_test::CutFixture;

TEST(PointList, ComparesOnlyTheEndsStrictly) {
    std::vector<MPoint3> list = {{0, 0, 0}, {1, 0, 0}};
    CElement::PushBackPointToList(list, {0, 5e-8, 0});
    EXPECT_EQ(list.size(), 2u) << "equal to the first point";
    CElement::PushBackPointToList(list, {1 + 9e-8, 0, 0});
    EXPECT_EQ(list.size(), 2u) << "equal to the last point";
    CElement::PushBackPointToList(list, {0, 1e-7, 0});
    EXPECT_EQ(list.size(), 3u) << "the test is strict";
    CElement::PushBackPointToList(list, {1, 0, 0});
    EXPECT_EQ(list.size(), 4u) << "a repeat in the middle is appended again";
    std::vector<MPoint3> empty;
    CElement::PushBackPointToList(empty, {3, 4, 0});
    EXPECT_EQ(empty.size(), 1u);
}

TEST(SegmentCrossing, SidesAgainstOneEdge) {
    struct Case {
        MPoint3 c, d;
        bool crosses;
        const char* what;
    };
    const Case cases[] = {
        {{1, -1, 0}, {1, 1, 0}, true, "crossing in the middle"},
        {{0, -1, 0}, {0, 1, 0}, false, "crossing at the edge's node"},
        {{1, 0, 0}, {1, 1, 0}, true, "side end on the edge"},
        {{1, 1, 0}, {1, 2, 0}, false, "crossing beyond the side"},
        {{1, 0, 0}, {3, 0, 0}, false, "collinear"},
    };
    for (const Case& c : cases) {
        MPoint3 hit(9, 9, 9);
        EXPECT_EQ(SegmentsIntersect2D({0, 0, 0}, {2, 0, 0}, c.c, c.d, hit), c.crosses) << c.what;
        if (c.crosses) {
            EXPECT_TRUE(cut_test::Same(hit, {1, 0, 0})) << c.what;
        }
    }
}

TEST(SegmentCrossing, StaysOnTheEdgeFarFromTheOrigin) {
    // Rounded to single precision this crossing lies 3.65e-7 off the edge.
    MPoint3 hit;
    ASSERT_TRUE(SegmentsIntersect2D({0, 0, 0}, {200, 60.7, 0}, {100, -10, 0}, {100, 100, 0}, hit));
    MPoint3 foot;
    EXPECT_LT(DistanceOfPointToLine(hit, MPoint3(0, 0, 0), MPoint3(200, 60.7, 0), foot), 1e-9);
    EXPECT_EQ(hit.z, 0.0);
}

class PassNodes : public CutFixture {};

// A sliver 1.2e-7 wide far from the origin, its long side divided by points
// 1.5e-7 apart: with the margin along each edge's line every ear is blocked;
// known to have an area, it is cut into triangles that cover it.
// The same sliver mirrored (its apex on the other side, the order reversed
// to keep the sense) puts the near points beside the other edges of the ears.
std::vector<PolygonCorner> Sliver(bool mirrored) {
    const double side = mirrored ? -1 : 1;
    std::vector<PolygonCorner> sliver = {{{1000, 1000, 0}, 0}, {{1000 + side * 1.2e-7, 1000 + 6e-7, 0}, 1}};
    for (int k = 4; k >= 1; --k) sliver.push_back({{1000, 1000 + k * 1.5e-7, 0}, 6 - k});
    if (mirrored) std::reverse(sliver.begin(), sliver.end());
    return sliver;
}

bool SharesEdge(const std::array<int, 3>& t, int i, int j) {
    const auto has = [&](int v) { return t[0] == v || t[1] == v || t[2] == v; };
    return has(i) && has(j);
}

TEST(Triangulation, CutsASliverNarrowerThanTheMarginWhenItHasAnArea) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "as drawn");
        const std::vector<PolygonCorner> sliver = Sliver(mirrored);
        EXPECT_TRUE(TriangulatePolygon(sliver, 1.0).empty()) << "not known to have an area: left whole";
        const auto triangles = TriangulatePolygon(sliver, 1.0, nullptr, true);
        ASSERT_EQ(triangles.size(), sliver.size() - 2);
        double twice = 0;
        for (const auto& t : triangles) {
            const std::vector<PolygonCorner> piece = {sliver[static_cast<std::size_t>(t[0])],
                                                      sliver[static_cast<std::size_t>(t[1])],
                                                      sliver[static_cast<std::size_t>(t[2])]};
            EXPECT_GT(SignedArea2(piece), 0) << "keeps the polygon's sense";
            twice += SignedArea2(piece);
        }
        EXPECT_NEAR(twice, SignedArea2(sliver), 1e-18);
    }
}

// Cut with the margin near the edges, a sliver still keeps a diagonal the
// caller refuses out of its triangles while another one will do: here a
// strip 1.2e-7 wide with points along its left side, cut from either
// corner of its right side.
TEST(Triangulation, ASliverCutNearItsEdgesHonoursTheRefusedDiagonal) {
    constexpr double w = 1.2e-7, h = 6e-7;
    std::vector<PolygonCorner> strip = {{{1000, 1000, 0}, 0}, {{1000 + w, 1000, 0}, 1}, {{1000 + w, 1000 + h, 0}, 2}};
    for (int k = 4; k >= 1; --k) strip.push_back({{1000, 1000 + k * h / 4, 0}, 7 - k});
    const int n = static_cast<int>(strip.size());
    const auto equal = [](const MPoint3& u, const MPoint3& v) { return u.x == v.x && u.y == v.y; };
    for (int i = 0; i < n; ++i) {
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            const MPoint3 a = strip[static_cast<std::size_t>(i)].point, b = strip[static_cast<std::size_t>(j)].point;
            const DiagonalTest refuse = [&](const MPoint3& u, const MPoint3& v) {
                return !((equal(u, a) && equal(v, b)) || (equal(u, b) && equal(v, a)));
            };
            const auto triangles = TriangulatePolygon(strip, 1.0, refuse, true);
            ASSERT_EQ(triangles.size(), strip.size() - 2);
            for (const auto& t : triangles) EXPECT_FALSE(SharesEdge(t, i, j)) << "refused " << i << "-" << j;
        }
    }
}

TEST_F(PassNodes, NumberFromTheLastIdAndShareEqualPoints) {
    AddNode(120, 0, 0, 0);
    AddNode(7, 1, 1, 0);
    int counter = cells_->GetLastCellId();
    EXPECT_EQ(FindOrCreateNodeAt(counter, pass_, {0.5, 0, 3}), 121);
    EXPECT_EQ(FindOrCreateNodeAt(counter, pass_, {0.5, 1, 0}), 122);
    EXPECT_EQ(FindOrCreateNodeAt(counter, pass_, {0.5 + 9e-8, -9e-8, 0}), 121) << "within 1e-7 on both axes";
    EXPECT_EQ(FindOrCreateNodeAt(counter, pass_, {0.5, 1e-7, 0}), 123) << "strict";
    EXPECT_EQ(FindOrCreateNodeAt(counter, pass_, {0, 0, 0}), 124) << "the node table is not searched";
    ASSERT_EQ(pass_.newNodes.size(), 4u);
    EXPECT_EQ(pass_.newNodes[0]->GetCellPoint().z, 0.0);
    EXPECT_EQ(counter, 124);
}

TEST_F(PassNodes, TheFirstOfSeveralEqualNodesWins) {
    int counter = 0;
    // Two nodes 1.5e-7 apart, both within 1e-7 of the query between them.
    FindOrCreateNodeAt(counter, pass_, {1e3 + 0.4e-7, 0, 0});
    FindOrCreateNodeAt(counter, pass_, {1e3 - 1.1e-7, 0, 0});
    EXPECT_EQ(FindOrCreateNodeAt(counter, pass_, {1e3 - 0.3e-7, 0, 0}), 1);
    int other = 0;
    OutlineCutPass reversed;
    FindOrCreateNodeAt(other, reversed, {1e3 - 1.1e-7, 0, 0});
    FindOrCreateNodeAt(other, reversed, {1e3 + 0.4e-7, 0, 0});
    EXPECT_EQ(FindOrCreateNodeAt(other, reversed, {1e3 - 0.3e-7, 0, 0}), 1);
}

}  // namespace
