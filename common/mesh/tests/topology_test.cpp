// Topology: the first element fixes the mode, faces toggle in the face-key
// map, and the survivors become the visible faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "mesh_fixture.h"
#include "setup/material_table.h"

namespace {

using mesh_test::MeshFixture;

class Topology : public MeshFixture {
protected:
    // Two layers of four nodes at z = 0 and z = 1, each numbered round the square, which is the
    // corner order a hexahedron takes. With firstId 9 the lower layer is 9 to 12 and the upper 13
    // to 16.
    void AddUnitCubeNodes(int firstId, double x0) {
        for (int k = 0; k < 2; ++k) {
            AddNode(firstId + 4 * k + 0, x0, 0, k);
            AddNode(firstId + 4 * k + 1, x0 + 1, 0, k);
            AddNode(firstId + 4 * k + 2, x0 + 1, 1, k);
            AddNode(firstId + 4 * k + 3, x0, 1, k);
        }
    }
};

TEST_F(Topology, OneHexahedronShowsSixFaces) {
    AddUnitCubeNodes(1, 0);
    CElement* hex = AddElement(1, {1, 2, 3, 4, 5, 6, 7, 8});
    // No mode was set by hand: building the topology of this first element did it.
    EXPECT_TRUE(file_->IsOnitialModeType());
    EXPECT_EQ(file_->Is3DMode(), 1);
    file_->BuildModel();
    std::vector<int> faces = hex->GetVisibleFaceIndexs();
    // The list comes in face-key order, which is not what this test is about, so it is sorted
    // before comparing.
    std::sort(faces.begin(), faces.end());
    EXPECT_EQ(faces, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Topology, EachElementsFacesComeInTheOrderOfTheirKeys) {
    // Node ids out of step with the local numbering, so that key order and
    // face order differ; element ids that differ in each group of eleven bits
    // the faces are sorted by.
    const int ids[] = {1, (1 << 11) + 1, (1 << 22) + 1};
    // Room for the largest id, 4194305, which is far above the fixture's 400 slots.
    ASSERT_TRUE(elements_->SetElementSize(ids[2] + 1));
    std::vector<CElement*> hexes;
    for (int i = 0; i < 3; ++i) {
        AddUnitCubeNodes(1 + 8 * i, 2.0 * i);
        std::vector<int> nodes{8, 3, 6, 1, 7, 2, 5, 4};
        // Shifts the nodes to 1..8, 9..16 and 17..24; the cubes also stand apart in x, so they
        // share no face and each keeps all six.
        for (int& node : nodes) node += 8 * i;
        // The fixture's AddElement would build the topology at once. Here the elements are only
        // filed, so that the order of building can be chosen below.
        auto element = std::make_unique<CElement>(file_);
        element->SetElementID(ids[i]);
        for (int node : nodes) element->AppendCellID(node);
        hexes.push_back(element.get());
        ASSERT_EQ(elements_->AddElement(std::move(element)), 1);
    }
    // Built last to first, so that the map does not hold them in id order.
    for (auto it = hexes.rbegin(); it != hexes.rend(); ++it) (*it)->BuildTopo();
    file_->BuildModel();
    for (CElement* hex : hexes) {
        std::vector<std::pair<CFaceKey, int>> keyed;
        for (int face = 1; face <= 6; ++face) {
            std::vector<int> nodes;
            hex->GetFaceIds(face, nodes);
            keyed.emplace_back(CFaceKey(nodes), face);
        }
        // The expected order is worked out from the keys themselves. The six faces have different
        // nodes, so no two keys tie and the face number never decides.
        std::sort(keyed.begin(), keyed.end());
        std::vector<int> expected;
        for (const auto& entry : keyed) expected.push_back(entry.second);
        // Guards the test itself: if key order were the same as face order, a list left unsorted
        // would pass as well.
        ASSERT_NE(expected, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(hex->GetVisibleFaceIndexs(), expected) << hex->GetElementID();
    }
}

// All three elements have the same four nodes and so the same key. The first adds the face, the
// second removes it, and the third adds it again under its own id.
TEST_F(Topology, AFaceMetAgainIsRemovedAndAThirdTimeBelongsToTheLast) {
    file_->SetModeType(TIRN_MODE_2D);
    // Gives the points (1,0), (0,0), (1,1) and (0,1), so the node order 1, 2, 4, 3 runs round a
    // unit square.
    for (int id = 1; id <= 4; ++id) AddNode(id, id % 2, id / 3, 0);
    for (int id = 1; id <= 3; ++id) AddElement(id, {1, 2, 4, 3});
    file_->BuildModel();
    EXPECT_TRUE(elements_->GetElementById(1)->GetVisibleFaceIndexs().empty());
    EXPECT_TRUE(elements_->GetElementById(2)->GetVisibleFaceIndexs().empty());
    EXPECT_EQ(elements_->GetElementById(3)->GetVisibleFaceIndexs(), std::vector<int>{1});
}

TEST_F(Topology, TwoHexahedraSharingAFaceShowTen) {
    AddBrick(2, 1, 1);
    file_->BuildModel();
    // Two elements of six faces make 12; the shared one is toggled twice and leaves both, so 12 -
    // 2 = 10.
    EXPECT_EQ(VisibleFaceCount(), 10);
    // The shared face is face 3 of the first element and face 5 of the second.
    const std::vector<int>& first = elements_->GetElementById(1)->GetVisibleFaceIndexs();
    const std::vector<int>& second = elements_->GetElementById(2)->GetVisibleFaceIndexs();
    EXPECT_EQ(std::count(first.begin(), first.end(), 3), 0);
    EXPECT_EQ(std::count(second.begin(), second.end(), 5), 0);
}

TEST_F(Topology, TheFaceKeysSeparateTheirIds) {
    // Two triangles whose sorted ids would both read 12345 as plain digits.
    file_->SetModeType(TIRN_MODE_2D);
    // The largest id, 345, still fits the fixture's 400 slots.
    for (int id : {1, 2, 23, 45, 345}) AddNode(id, id, id % 7, 0);
    AddElement(1, {1, 2, 345});
    AddElement(2, {1, 23, 45});
    file_->BuildModel();
    // If both triangles had one key, the second would remove the first one's face and both lists
    // would be empty.
    EXPECT_EQ(elements_->GetElementById(1)->GetVisibleFaceIndexs(), std::vector<int>{1});
    EXPECT_EQ(elements_->GetElementById(2)->GetVisibleFaceIndexs(), std::vector<int>{1});
}

TEST_F(Topology, TheFirstElementFixesTheMode) {
    struct Case {
        const char* what;
        std::initializer_list<int> nodes;
        int is3D;
    };
    const Case cases[] = {
        {"four coplanar nodes", {1, 2, 3, 4}, 0},
        {"four nodes off a plane", {1, 2, 3, 5}, 1},
        {"a node missing from the table", {1, 2, 3, 99}, 1},
        {"three nodes", {1, 2, 3}, 0},
        {"two coincident nodes", {1, 2, 6, 3}, 0},
        {"five nodes", {1, 2, 3, 4, 5}, 1},
    };
    for (const Case& c : cases) {
        // Every case needs a data set of its own, because the mode stays fixed once the first
        // element has set it.
        CFileObject file(1, "case");
        CCellTable& cells = *file.GetCellTable();
        cells.SetCellSize(10);
        // Nodes 1 to 4 are a unit square in the plane z = 0 and node 5 lies above node 1, so
        // swapping 4 for 5 takes the four nodes off the plane.
        cells.BuildCell(1, 0, 0, 0);
        cells.BuildCell(2, 1, 0, 0);
        cells.BuildCell(3, 1, 1, 0);
        cells.BuildCell(4, 0, 1, 0);
        cells.BuildCell(5, 0, 0, 1);
        cells.BuildCell(6, 1, 0, 0);  // where node 2 is
        CElement element(&file);
        for (int id : c.nodes) element.AppendCellID(id);
        // The element is never filed in a table; building its topology is enough to fix the mode.
        element.BuildTopo();
        EXPECT_TRUE(file.IsOnitialModeType()) << c.what;
        EXPECT_EQ(file.Is3DMode(), c.is3D) << c.what;
    }
}

TEST_F(Topology, ALaterElementFollowsTheFixedMode) {
    AddBrick(1, 1, 1);  // nodes 1..8
    // The brick has already fixed the mode as 3D, so 2D is set by hand before the new elements
    // come in. The brick is only needed for its nodes, which stay when the elements are removed.
    file_->SetModeType(TIRN_MODE_2D);
    elements_->RemoveAllElement();
    elements_->SetElementSize(2);
    AddElement(1, {1, 2, 4, 3});                 // a planar quadrilateral: 2D, one face
    AddElement(2, {1, 2, 4, 3, 5, 6, 8, 7});     // eight nodes toggle nothing in 2D
    file_->BuildModel();
    EXPECT_EQ(elements_->GetElementById(1)->GetVisibleFaceSize(), 1);
    EXPECT_EQ(elements_->GetElementById(2)->GetVisibleFaceSize(), 0);
}

TEST_F(Topology, AFaceMetThreeTimesStaysWithTheThird) {
    AddBrick(1, 1, 1);
    // The brick's own element has already entered these six faces. They must go with it: left in
    // the map, they would be met four times in all and nothing would show.
    elements_->RemoveAllElement();
    elements_->SetElementSize(3);
    for (int id = 1; id <= 3; ++id) AddElement(id, {1, 2, 3, 4, 5, 6, 7, 8});
    file_->BuildModel();
    EXPECT_EQ(elements_->GetElementById(1)->GetVisibleFaceSize(), 0);
    EXPECT_EQ(elements_->GetElementById(2)->GetVisibleFaceSize(), 0);
    // An odd number of meetings leaves a face in the map, and it belongs to the element that met
    // it last.
    EXPECT_EQ(elements_->GetElementById(3)->GetVisibleFaceSize(), 6);
}

TEST_F(Topology, DegenerateShapesShowTheirOwnFaces) {
    // Set before the first element is built, so the mode does not depend on its shape.
    file_->SetModeType(TIRN_MODE_3D);
    AddBrick(1, 1, 1);
    elements_->RemoveAllElement();
    elements_->SetElementSize(3);
    // A prism and a tetrahedron given in the solver's padded forms.
    AddElement(1, {1, 2, 3, 3, 5, 6, 7, 7});  // prism 1 2 3 / 5 6 7
    // Its faces 2 3 6, 2 3 4, 2 4 6 and 3 4 6 match none of the prism's, so nothing cancels and
    // both elements show their full number of faces.
    AddElement(2, {2, 3, 6, 6, 4, 4, 4, 4});  // tetrahedron 2 3 6 4
    file_->BuildModel();
    EXPECT_EQ(elements_->GetElementById(1)->GetVisibleFaceSize(), 5);
    EXPECT_EQ(elements_->GetElementById(2)->GetVisibleFaceSize(), 4);
}

TEST_F(Topology, TheMaterialFilterRebuildsBoundaryFacesOfShownMaterials) {
    AddBrick(2, 1, 1);
    // AddBrick gives every element material 1, so the second one is changed afterwards.
    elements_->GetElementById(2)->SetMaterialId(2);
    file_->BuildModel();
    CMaterialTable& materials = *file_->GetMaterialTable();
    materials.BuildDefualtMaterial(1);
    materials.BuildDefualtMaterial(2);
    materials.FindMaterialById(2)->SetVisible(false);
    // Before this call element 1 shows five faces, as the shared one was cancelled by element 2.
    // With material 2 hidden only element 1 counts, and its sixth face comes back.
    materials.FilterMaterial(*elements_);
    EXPECT_EQ(elements_->GetElementById(1)->GetVisibleFaceSize(), 6) << "the face towards the hidden one shows";
    EXPECT_EQ(elements_->GetElementById(2)->GetVisibleFaceSize(), 0);
}

}  // namespace
