// Geometric tests of elements against points, segments, cylinders, arcs,
// planes and boxes.
#include <gtest/gtest.h>

#include "mesh_fixture.h"

namespace {

using mesh_test::MeshFixture;

// Makes two protected helpers of CElement callable, so that they can be tested without going
// through a whole element.
class ExposedElement : public CElement {
public:
    using CElement::CElement;
    using CElement::GetTetrahedronVolume;
    using CElement::IsInsideTriangle;
};

class Geometry : public MeshFixture {
protected:
    // Two unit squares side by side (2D) or two unit cubes (3D).
    void TwoSquares() {
        // Sets the mode before the elements are added. Nodes 2 and 5 are the ends of the edge the
        // two squares share.
        file_->SetModeType(TIRN_MODE_2D);
        AddNode(1, 0, 0, 0);
        AddNode(2, 1, 0, 0);
        AddNode(3, 2, 0, 0);
        AddNode(4, 0, 1, 0);
        AddNode(5, 1, 1, 0);
        AddNode(6, 2, 1, 0);
        AddElement(1, {1, 2, 5, 4});
        AddElement(2, {2, 3, 6, 5});
    }
    void TwoCubes() { AddBrick(2, 1, 1); }
    // The element must exist, as the pointer is dereferenced without a check.
    const CElement& E(int id) const { return *elements_->GetElementById(id); }
};

TEST_F(Geometry, PointsInTwoDimensionalElements) {
    TwoSquares();
    EXPECT_EQ(E(1).IsPointInsideElement({0.5, 0.5, 0}), 1);
    EXPECT_EQ(E(1).IsPointInsideElement({1, 0.5, 0}), 1) << "the shared edge belongs to both";
    EXPECT_EQ(E(2).IsPointInsideElement({1, 0.5, 0}), 1);
    EXPECT_EQ(E(2).IsPointInsideElement({0.5, 0.5, 0}), 0);
    // The point lies 5e-9 beyond the corner (1, 1), so it is accepted only through the tolerance.
    EXPECT_EQ(E(1).IsPointInsideElement({1 + 5e-9, 1, 0}), 1) << "a corner within 1e-8";
    EXPECT_EQ(E(1).IsPointInsideElement({0.5, 0.5, 3}), 1) << "a point above the element projects into it";
}

// Points on a slanted edge two quadrilaterals share, as a probe line's
// division points fall on it: rounding never puts one outside both.
TEST_F(Geometry, APointOnASlantedSharedEdgeLiesInAnElement) {
    file_->SetModeType(TIRN_MODE_2D);
    // The ends of the shared edge. With such coordinates most division points cannot be
    // represented exactly and fall slightly to one side of it.
    const MPoint3 a(9.659258, -2.588190, 0), b(11.5911, 3.10583, 0);
    AddNode(1, 7.2, -3.1, 0);
    AddNode(2, a.x, a.y, 0);
    AddNode(3, b.x, b.y, 0);
    AddNode(4, 8.4, 2.9, 0);
    AddNode(5, 13.8, -2.2, 0);
    AddNode(6, 14.1, 3.7, 0);
    AddElement(1, {1, 2, 3, 4});
    AddElement(2, {2, 5, 6, 3});
    int outside = 0;
    for (int k = 0; k <= 1000; ++k) {
        const double t = k / 1000.0;
        const MPoint3 on(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0);
        // Counts a point only when both elements reject it; being accepted by both is fine on a
        // shared edge.
        outside += E(1).IsPointInsideElement(on) == 0 && E(2).IsPointInsideElement(on) == 0;
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(E(1).IsPointInsideElement({12.0, 0.0, 0}), 0) << "well beside the edge stays outside";
}

TEST_F(Geometry, PointsInThreeDimensionalElements) {
    TwoCubes();
    EXPECT_EQ(E(1).IsPointInsideElement({0.5, 0.5, 0.5}), 1);
    // The face x = 1 belongs to both cubes, just as the shared edge does in 2D.
    EXPECT_EQ(E(1).IsPointInsideElement({1, 0.3, 0.7}), 1);
    EXPECT_EQ(E(2).IsPointInsideElement({1, 0.3, 0.7}), 1);
    EXPECT_EQ(E(2).IsPointInsideElement({0.5, 0.5, 0.5}), 0);
    EXPECT_EQ(E(1).IsPointInsideElement({0.5, 0.5, 1.01}), 0);

    // A prism is not tested.
    elements_->SetElementSize(3);
    // Repeating nodes 4 and 10 folds the hexahedron into a prism. The point tested lies within its
    // triangle, as 0.2 + 0.2 < 1, so the 0 comes from the shape and not from the position.
    AddElement(3, {1, 2, 4, 4, 7, 8, 10, 10});
    EXPECT_EQ(E(3).IsPointInsideElement({0.2, 0.2, 0.5}), 0);
}

TEST_F(Geometry, SegmentThroughTwoDimensionalElementsSharesItsCrossings) {
    TwoSquares();
    std::vector<MPoint3> points;
    std::map<std::string, int> crossings;
    // The line enters at x = 0 and leaves at x = 1. The crossing map is keyed by the node ids of
    // an edge, so the neighbour finds the point on 2-5 already recorded and adds only x = 2.
    EXPECT_EQ(E(1).IsCrossElementByLine({-1, 0.5, 0}, {3, 0.5, 0}, points, crossings), 1);
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(crossings.count("2-5-"), 1u);
    EXPECT_EQ(E(2).IsCrossElementByLine({-1, 0.5, 0}, {3, 0.5, 0}, points, crossings), 1);
    EXPECT_EQ(points.size(), 3u) << "the shared edge's point is not added again";
    EXPECT_DOUBLE_EQ(points.back().x, 2);

    std::vector<MPoint3> none;
    // A new map for a new line: the key names only the edge, so answers kept from another line
    // would be taken as valid for this one.
    std::map<std::string, int> fresh;
    EXPECT_EQ(E(1).IsCrossElementByLine({0.2, 2, 0}, {0.8, 3, 0}, none, fresh), 0);
}

TEST_F(Geometry, SegmentThroughThreeDimensionalElementsRecordsMisses) {
    TwoCubes();
    std::vector<MPoint3> points;
    std::map<std::string, int> crossings;
    EXPECT_EQ(E(1).IsCrossElementByLine({0.5, 0.5, -1}, {0.5, 0.5, 2}, points, crossings), 1);
    EXPECT_EQ(points.size(), 2u);
    // One entry for each face of the hexahedron, including the four the line misses.
    EXPECT_EQ(crossings.size(), 6u);
    // The shared face was found not crossed; the neighbour takes that answer.
    EXPECT_EQ(crossings.at("2-5-8-11-"), 0);
    // Forces a false hit to show that the map is consulted first: the line runs at x = 0.5 and
    // never reaches cube 2, yet the cube reports a crossing. No point is added, because none is
    // computed.
    crossings.at("2-5-8-11-") = 1;
    EXPECT_EQ(E(2).IsCrossElementByLine({0.5, 0.5, -1}, {0.5, 0.5, 2}, points, crossings), 1)
        << "a stored answer is not computed again";
    EXPECT_EQ(points.size(), 2u);
}

TEST_F(Geometry, Cylinder) {
    TwoCubes();
    // The axis runs along the cube's edge, with two nodes exactly on it. Even so a radius of 0
    // finds nothing.
    EXPECT_EQ(E(1).IsCrossElementByCylinder({-1, 0, 0}, {3, 0, 0}, 0.1), 1);
    EXPECT_EQ(E(1).IsCrossElementByCylinder({-1, 0, 0}, {3, 0, 0}, 0), 0);
    // The corners are about 0.71 from this axis, beyond the radius of 0.5.
    EXPECT_EQ(E(1).IsCrossElementByCylinder({0.5, 0.5, -1}, {0.5, 0.5, 2}, 0.5), 0)
        << "only nodes count, not the cylinder through the middle";
    // The axis stops at x = 0.5 while the nodes of cube 2 begin at x = 1, so being close to the
    // extended line is not enough.
    EXPECT_EQ(E(2).IsCrossElementByCylinder({-3, 0, 0}, {0.5, 0, 0}, 0.1), 0) << "nodes beyond the axis end";
}

TEST_F(Geometry, Arc) {
    TwoSquares();
    // Circle about (0, 3) of radius 2.5; chord y = 1 from x = -1 to 1; the
    // segment lies on the side away from the centre.
    EXPECT_EQ(E(1).IsCrossElementByArc({0, 3, 0}, {0, -1, 0}, 2.5, {-1, 1, 0}, {1, 1, 0}), 1)
        << "a node on the chord line counts whatever the direction";
    // Chord y = 0.5 has a node within the radius on each side: (0, 1) is 2 from the centre and (0,
    // 0) exactly 3. So this direction and its opposite both succeed.
    EXPECT_EQ(E(1).IsCrossElementByArc({0, 3, 0}, {0, 1, 0}, 3.0, {-1, 0.5, 0}, {1, 0.5, 0}), 1);
    EXPECT_EQ(E(1).IsCrossElementByArc({0, 3, 0}, {0, -1, 0}, 3.0, {-1, 0.5, 0}, {1, 0.5, 0}), 1);
    // The nearest node of square 2, (1, 1), is about 2.24 from the centre, more than 2.1.
    EXPECT_EQ(E(2).IsCrossElementByArc({0, 3, 0}, {0, 1, 0}, 2.1, {-1, 0.5, 0}, {1, 0.5, 0}), 0)
        << "nodes outside the radius or the chord";
}

TEST_F(Geometry, Planes) {
    TwoCubes();
    const std::vector<MPoint3> across{{0.5, -1, -1}, {0.5, 2, -1}, {0.5, 2, 2}, {0.5, -1, 2}};
    // The plane x = 0.5 cuts cube 1, which spans 0..1, and misses cube 2, which spans 1..2. Both
    // forms of the test must agree on this.
    EXPECT_EQ(E(1).IsCrossElementByPlane_new(across), 1);
    EXPECT_EQ(E(2).IsCrossElementByPlane_new(across), 0);
    EXPECT_EQ(E(1).IsCrossElementByPlane(across), 1);
    EXPECT_EQ(E(2).IsCrossElementByPlane(across), 0);
    // Three points instead of four give 0 in both forms, although this triangle lies in the cube's
    // bottom face.
    EXPECT_EQ(E(1).IsCrossElementByPlane_new({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), 0);
    EXPECT_EQ(E(1).IsCrossElementByPlane({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), 0);

    // The older form counts a node within 1e-7 of the plane as touching it.
    const auto at = [](double x) {
        return std::vector<MPoint3>{{x, -1, -1}, {x, 2, -1}, {x, 2, 2}, {x, -1, 2}};
    };
    // Cube 2 ends at x = 2, so the plane lies just outside it but within the 1e-7 tolerance.
    EXPECT_EQ(E(2).IsCrossElementByPlane(at(2 + 5e-8)), 1);
    EXPECT_EQ(E(2).IsCrossElementByPlane(at(2 + 1e-3)), 0);
    // A plane outside the quadrilateral's reach: no foot inside it.
    const std::vector<MPoint3> small{{0.5, 5, 5}, {0.5, 6, 5}, {0.5, 6, 6}, {0.5, 5, 6}};
    EXPECT_EQ(E(1).IsCrossElementByPlane(small), 0);
    EXPECT_EQ(E(1).IsCrossElementByPlane_new(small), 0);
}

TEST_F(Geometry, BoxesVolumesAndOwnership) {
    TwoCubes();
    const Box3 box = E(2).GetBox();
    EXPECT_EQ(box.m_min.x, 1);
    EXPECT_EQ(box.m_max.x, 2);
    // Node 3 is at x = 2, on the far side of cube 2; node 1, at x = 0, belongs to cube 1 alone.
    EXPECT_TRUE(E(2).IsOwerCell(3));
    EXPECT_FALSE(E(2).IsOwerCell(1));
    // One corner is enough: of the cube's eight only (1, 1, 1) lies in this box.
    EXPECT_TRUE(E(1).IsBelongBox(Box3({0.5, 0.5, 0.5}, {5, 5, 5})));
    EXPECT_FALSE(E(1).IsBelongBox(Box3({0.2, 0.2, 0.2}, {0.8, 0.8, 0.8})))
        << "a box inside the element holds none of its corners";

    elements_->SetElementSize(3);
    // None of these node ids exists, so nothing lowers the box's starting minimum.
    AddElement(3, {301, 302, 303});
    EXPECT_EQ(E(3).GetBox().m_min.x, 2147483647) << "no node resolves: the empty box";

    ExposedElement probe(file_);
    const MPoint3 o(0, 0, 0), a(1, 0, 0), b(0, 1, 0), c(0, 0, 1);
    EXPECT_DOUBLE_EQ(probe.GetTetrahedronVolume(o, a, b, c), 1.0 / 6);
    // Reversing the corners gives the same positive volume, so callers need not order them.
    EXPECT_DOUBLE_EQ(probe.GetTetrahedronVolume(c, b, a, o), 1.0 / 6);
    const MPoint3 flat[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // The point lies on the line between the corners, but with no area to compare it is rejected.
    // Only a point on a corner, such as (2, 0, 0), still counts as inside.
    EXPECT_FALSE(probe.IsInsideTriangle(flat, {0.5, 0, 0})) << "a triangle without area";
    EXPECT_TRUE(probe.IsInsideTriangle(flat, {2, 0, 0}));
}

}  // namespace
