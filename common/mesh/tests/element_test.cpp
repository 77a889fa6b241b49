// Elements: node ids, kinds, local faces, normals and node-value extremes.
#include <gtest/gtest.h>

#include <functional>

#include "display/contour_data.h"
#include "mesh_fixture.h"

namespace {

using mesh_test::MeshFixture;

// Makes elements that are not put in the table, so a test can give them any nodes and leave the id
// unset.
class Element : public MeshFixture {
protected:
    // An element filed without its topology, in a data set of the given mode.
    CElement& Make(std::initializer_list<int> nodes, bool threeD) {
        // The mode is set on the data set, not on the element, and stays in force until the next
        // call changes it.
        file_->SetModeType(threeD ? TIRN_MODE_3D : TIRN_MODE_2D);
        // Each element has its own allocation, so references returned earlier stay valid when the
        // vector grows.
        owned_.push_back(std::make_unique<CElement>(file_));
        for (int id : nodes) owned_.back()->AppendCellID(id);
        return *owned_.back();
    }

    // The list is taken by value and handed back, so a test can fill it beforehand and see whether
    // GetFaceIds appends to it or leaves it alone.
    std::vector<int> FaceIds(const CElement& element, int face, std::vector<int> nodes = {}) {
        element.GetFaceIds(face, nodes);
        return nodes;
    }

    std::vector<std::unique_ptr<CElement>> owned_;
};

TEST_F(Element, KindsFollowTheDistinctNodes) {
    struct Case {
        std::initializer_list<int> nodes;
        bool threeD;
        ElementKind kind;
    };
    // The mode and the number of distinct nodes decide the kind. The prism 5 6 7 7 8 9 10 10 has
    // eight entries but six distinct nodes. Seven distinct nodes in 3D, or eight in 2D, match no
    // kind.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, true, ElementKind::Hexahedron},
        {{5, 6, 7, 7, 8, 9, 10, 10}, true, ElementKind::Prism},
        {{1, 2, 3, 4, 5, 5, 5, 5}, true, ElementKind::Pyramid},
        {{1, 2, 3, 3, 4, 4, 4, 4}, true, ElementKind::Tetrahedron},
        {{1, 2, 3, 4}, false, ElementKind::Quadrilateral},
        {{1, 2, 3, 3}, false, ElementKind::Triangle},
        {{1, 2, 3, 4, 5, 6, 7}, true, ElementKind::Unknown},
        {{1, 2, 3, 4, 5, 6, 7, 8}, false, ElementKind::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Make(c.nodes, c.threeD).GetKind(), c.kind) << c.nodes.size();
}

TEST_F(Element, NodeIdsAreCheckedAsTheyCome) {
    CElement& element = Make({}, true);
    EXPECT_FALSE(element.AppendCellID(-3));
    EXPECT_FALSE(element.AppendCellID(0));  // silently
    for (int id = 1; id <= 8; ++id) EXPECT_TRUE(element.AppendCellID(id));
    EXPECT_FALSE(element.AppendCellID(9));
    // Three ids were refused but only two messages appear: one for the negative id and one for the
    // ninth node. The 0 passes without a word.
    EXPECT_EQ(MessageBoxTexts(), (std::vector<std::string>{"加载单元数据时，存在错误的节点号,添加失败!",
                                                           "加载单元数据时，文件存在错误,添加失败!"}));
    EXPECT_EQ(element.GetOrigCellIds().size(), 8u);

    // The list already holds 4. Neither the element's own 4 nor its second 7 is added again.
    std::vector<int> distinct{4};
    Make({5, 6, 7, 7, 4}, true).GetCellIds(distinct);
    EXPECT_EQ(distinct, (std::vector<int>{4, 5, 6, 7}));
}

TEST_F(Element, LocalFacesBothWays) {
    // Without the repeats the prism has the triangle 5 6 7 below and 8 9 10 above. Face numbers
    // refer to these six nodes.
    const CElement& prism = Make({5, 6, 7, 7, 8, 9, 10, 10}, true);
    // A face is recognised by its set of ids, in any order. Two ids do not make a face of a solid,
    // so that lookup gives -1.
    EXPECT_EQ(prism.GetFaceIds(std::vector<int>{9, 8, 10}), 5);
    EXPECT_EQ(prism.GetFaceIds(std::vector<int>{5, 6, 9, 8}), 2);
    EXPECT_EQ(prism.GetFaceIds(std::vector<int>{5, 6}), -1);
    EXPECT_EQ(FaceIds(prism, 3), (std::vector<int>{6, 7, 10, 9}));
    EXPECT_EQ(FaceIds(prism, 6, {42}), std::vector<int>{42}) << "a face it does not have leaves the list";

    const CElement& hex = Make({1, 2, 3, 4, 5, 6, 7, 8}, true);
    EXPECT_EQ(FaceIds(hex, 5), (std::vector<int>{4, 1, 5, 8}));
    // A hexahedron answers an unknown face differently from the prism above: it appends four zeros
    // to the list, so a caller cannot take a longer list as proof of a real face.
    EXPECT_EQ(FaceIds(hex, 7, {9}), (std::vector<int>{9, 0, 0, 0}));
    // The two overloads must undo each other: the ids of a face lead back to its number for all
    // six faces.
    for (int face = 1; face <= 6; ++face) EXPECT_EQ(hex.GetFaceIds(FaceIds(hex, face)), face);

    const CElement& tet = Make({1, 2, 3, 4}, true);
    EXPECT_EQ(FaceIds(tet, 2), (std::vector<int>{2, 4, 1}));
    // A tetrahedron gives three ids even for a number beyond its faces.
    EXPECT_EQ(FaceIds(tet, 9).size(), 3u);

    const CElement& pyramid = Make({1, 2, 3, 4, 5}, true);
    // The pyramid's base is face 5, after the four sides. Side 4 closes the ring from node 4 back
    // to node 1 and the apex 5.
    EXPECT_EQ(pyramid.GetFaceIds(std::vector<int>{1, 2, 3, 4}), 5);
    EXPECT_EQ(FaceIds(pyramid, 4), (std::vector<int>{4, 1, 5}));
}

TEST_F(Element, TwoDimensionalFacesAndEdges) {
    const CElement& quad = Make({11, 12, 13, 14}, false);
    // The number 3 picks nothing here, as the whole element comes back. A quadrilateral is listed
    // from its first node backwards, while the triangle below keeps its order.
    EXPECT_EQ(FaceIds(quad, 3), (std::vector<int>{11, 14, 13, 12})) << "the element is its own face";
    // In 2D a pair of ids is looked up as an edge, in either direction. Edge 2 joins the second
    // and third nodes, and edge 4 closes the ring from the fourth to the first. A single id gives
    // -1.
    EXPECT_EQ(quad.GetFaceIds(std::vector<int>{13, 12}), 2);
    EXPECT_EQ(quad.GetFaceIds(std::vector<int>{11, 13}), 1);
    EXPECT_EQ(quad.GetFaceIds(std::vector<int>{14, 11}), 4);
    EXPECT_EQ(quad.GetFaceIds(std::vector<int>{13, 14}), 3);
    EXPECT_EQ(quad.GetFaceIds(std::vector<int>{13}), -1);

    const CElement& triangle = Make({1, 2, 3}, false);
    EXPECT_EQ(FaceIds(triangle, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(triangle.GetFaceIds(std::vector<int>{3, 1}), 3);
    EXPECT_EQ(triangle.GetFaceIds(std::vector<int>{2, 3}), 2);
}

TEST_F(Element, NominalNormals) {
    // This test adds no nodes, so there are no coordinates to work from: the normals follow from
    // the kind of element and the number of the face or the place of the node.
    const CElement& hex = Make({1, 2, 3, 4, 5, 6, 7, 8}, true);
    EXPECT_EQ(hex.GetFaceNormal(2), HPoint(0, -1, 0));
    EXPECT_EQ(hex.GetFaceNormal(7), HPoint(0, 0, 0));
    // Three faces meet at a corner, but a node id gives just one normal. For node 6 it is the
    // normal of face 2. An id the element does not have gives the zero vector.
    EXPECT_EQ(hex.GetFaceNormalByCellId(1), HPoint(0, 0, -1));
    EXPECT_EQ(hex.GetFaceNormalByCellId(6), HPoint(0, -1, 0));
    EXPECT_EQ(hex.GetFaceNormalByCellId(7), HPoint(1, 0, 0));
    EXPECT_EQ(hex.GetFaceNormalByCellId(8), HPoint(0, 1, 0));
    EXPECT_EQ(hex.GetFaceNormalByCellId(99), HPoint(0, 0, 0));

    const CElement& prism = Make({1, 2, 3, 4, 5, 6}, true);
    EXPECT_EQ(prism.GetFaceNormal(4), HPoint(-1, 0, 0));
    EXPECT_EQ(prism.GetFaceNormalByCellId(6), HPoint(1, 0, 0));
    const CElement& pyramid = Make({1, 2, 3, 4, 5}, true);
    EXPECT_EQ(pyramid.GetFaceNormalByCellId(5), HPoint(0, 0, -1));
    EXPECT_EQ(pyramid.GetFaceNormalByCellId(4), HPoint(1, 0, 0));
    // A tetrahedron answers 0, 0, 1 even for a node it does not have, where the hexahedron gives
    // zero.
    const CElement& tet = Make({1, 2, 3, 4}, true);
    EXPECT_EQ(tet.GetFaceNormal(3), HPoint(0, 0, 1));
    EXPECT_EQ(tet.GetFaceNormalByCellId(99), HPoint(0, 0, 1));

    // A flat element has one normal, 0, 0, -1, whatever face or node is asked for.
    const CElement& quad = Make({1, 2, 3, 4}, false);
    EXPECT_EQ(quad.GetFaceNormal(5), HPoint(0, 0, -1));
    EXPECT_EQ(quad.GetFaceNormalByCellId(99), HPoint(0, 0, -1));
}

TEST_F(Element, RepresentativePoints) {
    AddNode(1, 0, 0, 0);
    AddNode(2, 1, 0, 0);
    AddNode(3, 0, 1, 0);
    AddNode(4, 0, 0, 1);
    AddNode(5, 1, 0, 1);
    AddNode(6, 0, 1, 1);
    // The point is not the centroid. In the triangle 1 2 3 it lies halfway between node 1 and the
    // middle of nodes 2 and 3, which gives 0.25, 0.25 instead of thirds. The prism takes the
    // middle of its two triangles' points, hence z = 0.5.
    const MPoint3 prismMid = Make({1, 2, 3, 4, 5, 6}, true).GetMidPt();
    EXPECT_DOUBLE_EQ(prismMid.x, 0.25);
    EXPECT_DOUBLE_EQ(prismMid.y, 0.25);
    EXPECT_DOUBLE_EQ(prismMid.z, 0.5);
    const MPoint3 triangleMid = Make({1, 2, 3}, false).GetMidPt();
    EXPECT_DOUBLE_EQ(triangleMid.x, 0.25);
    EXPECT_DOUBLE_EQ(triangleMid.y, 0.25);
    // The kinds without a rule of their own: a tetrahedron halves towards its
    // apex, a quadrilateral is the middle of its first diagonal.
    AddNode(7, 1, 1, 0);
    // For the tetrahedron, the base triangle's point 0.25, 0.25, 0 goes halfway to node 4 at 0, 0,
    // 1 and gives 0.125, 0.125, 0.5.
    const struct {
        std::initializer_list<int> nodes;
        bool threeD;
        MPoint3 mid;
    } others[] = {{{1, 2, 3, 4}, true, MPoint3(0.125, 0.125, 0.5)}, {{1, 2, 7, 3}, false, MPoint3(0.5, 0.5, 0)}};
    for (const auto& other : others) {
        const MPoint3 mid = Make(other.nodes, other.threeD).GetMidPt();
        EXPECT_DOUBLE_EQ(mid.x, other.mid.x) << other.threeD;
        EXPECT_DOUBLE_EQ(mid.y, other.mid.y) << other.threeD;
        EXPECT_DOUBLE_EQ(mid.z, other.mid.z) << other.threeD;
    }
    // This call also puts the data set back in 3D mode, which the quadrilateral at the end of the
    // loop left at 2D.
    const CElement& prism = Make({1, 2, 3, 4, 5, 6}, true);
    const MPoint3 top = prism.GetFaceMidPt(5);  // triangle 4 5 6
    EXPECT_DOUBLE_EQ(top.x, 0.25);
    EXPECT_DOUBLE_EQ(top.z, 1);
    const MPoint3 side = prism.GetFaceMidPt(2);  // quadrilateral 1 2 5 4: mid of 1 and 5
    EXPECT_DOUBLE_EQ(side.x, 0.5);
    EXPECT_DOUBLE_EQ(side.z, 0.5);
}

TEST_F(Element, NodeValueExtremes) {
    file_->GetContourDatas()->CreateContourData("Sx");
    AddNode(1, 0, 0, 0);
    AddNode(2, 5, 0, 0);
    AddNode(3, 2, 0, 0);
    // Positions 0 to 2 of a node are its coordinates, so the first value added lands at 3, the
    // position of Sx. Node 3 gets none and counts as 0, which changes neither extreme: -1 and 4.
    cells_->GetCellById(1)->AddCellData(-1);
    cells_->GetCellById(2)->AddCellData(4);
    const CElement& triangle = Make({1, 2, 3}, false);
    EXPECT_EQ(triangle.GetMinValue(0), 0);
    EXPECT_EQ(triangle.GetMaxValue(0), 5);
    EXPECT_EQ(triangle.GetMinValue(3), -1);
    EXPECT_EQ(triangle.GetMaxValue(3), 4);
    EXPECT_EQ(triangle.GetFaceMaxValue("Sx", 1), 4);
    EXPECT_EQ(triangle.GetFaceMinValue("Sy", 1), 0) << "an unknown variable reads 0";

    // With no nodes to compare, the starting limits come back: a minimum far above the maximum.
    const CElement& empty = Make({}, false);
    EXPECT_EQ(empty.GetMinValue(0), 2e63);
    EXPECT_EQ(empty.GetMaxValue(0), -2e63);
}

TEST_F(Element, ValuesCloneAndClear) {
    CElement& element = Make({3, 4, 5}, false);
    element.SetElementID(9);
    element.SetMaterialId(2);
    element.AppendData(7.5);
    element.AddVisibleFaceIndex(1);
    // The same face is stored twice, and one removal takes out one entry, so a single 1 remains.
    element.AddVisibleFaceIndex(1);
    element.RemoveVisibleFaceIndex(1);
    EXPECT_EQ(element.GetVisibleFaceIndexs(), std::vector<int>{1});
    EXPECT_EQ(element.GetData(3), 7.5);
    // Reading past the last value gives 0 and does not lengthen the list, which ends at position
    // 3.
    EXPECT_EQ(element.GetData(4), 0.0);

    // The first variable created gets position 3, where 7.5 was appended, so the name finds it, in
    // any letter case. X is known from the start, while Sx was not created here.
    file_->GetContourDatas()->CreateContourData("Youngs");
    double value = 0;
    EXPECT_EQ(element.GetDataValueByName("youngs", value), 1);
    EXPECT_EQ(value, 7.5);
    EXPECT_EQ(element.GetDataValueByName("X", value), 1);
    EXPECT_EQ(element.GetDataValueByName("Sx", value), 0);
    EXPECT_EQ(element.ToString(), "3,4,5");

    // The copy takes the id, the material and the nodes, but not the appended 7.5 or the visible
    // faces: it has only the three starting values.
    const auto copy = element.Clone();
    EXPECT_EQ(copy->GetElementID(), 9);
    EXPECT_EQ(copy->GetMaterialId(), 2);
    EXPECT_EQ(copy->GetOrigCellIds(), element.GetOrigCellIds());
    EXPECT_EQ(copy->GetElementDatas().size(), 3u);
    EXPECT_TRUE(copy->GetVisibleFaceIndexs().empty());

    element.Clear();
    EXPECT_EQ(element.GetElementID(), -1);
    EXPECT_TRUE(element.GetOrigCellIds().empty());
    EXPECT_EQ(element.GetVisibleFaceSize(), 1) << "Clear keeps the visible faces";
    EXPECT_EQ(element.GetElementDatas(), (std::vector<double>{0, 0, 0})) << "Clear keeps three zeros";
}

// Every element begins with three zero values for X, Y and Z; values stored
// or appended come after them, and a reset gives the three zeros back.
TEST_F(Element, ValuesBeginAsThreeZeros) {
    const std::vector<double> zeros{0, 0, 0};
    // A value stored at 4 lengthens the list to five, with 0 in the gap at 3. One stored at 1
    // replaces the zero there, and a negative position is ignored.
    struct Case {
        const char* change;
        std::function<void(CElement&)> apply;
        std::vector<double> values;
    } const cases[] = {
        {"none", [](CElement&) {}, zeros},
        {"append", [](CElement& e) { e.AppendData(5); }, {0, 0, 0, 5}},
        {"store beyond", [](CElement& e) { e.SetData(4, 2); }, {0, 0, 0, 0, 2}},
        {"store within", [](CElement& e) { e.SetData(1, 7); }, {0, 7, 0}},
        {"store negative", [](CElement& e) { e.SetData(-1, 7); }, zeros},
        {"append and reset", [](CElement& e) { e.AppendData(5), e.ResetDatas(); }, zeros},
    };
    for (const Case& c : cases) {
        CElement& element = Make({1, 2, 3}, false);
        c.apply(element);
        EXPECT_EQ(element.GetElementDatas(), c.values) << c.change;
        EXPECT_EQ(element.GetData(2), c.values[2]) << c.change;
        // The estimate is 8, plus 8 for each value and 4 for each of the three nodes: 44 with
        // three values, 60 with five.
        EXPECT_EQ(element.getMemory(), 8.0 + 8.0 * static_cast<double>(c.values.size()) + 4.0 * 3) << c.change;
    }
}

}  // namespace
