// The boundary dialog's surface pickers: outline edges of a 2D mesh by
// rectangle, element faces of a 3D mesh by rectangle or click.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "mesh/element.h"
#include "operators/select_cell_node_by_boudary_2d_face.h"
#include "operators/select_cell_node_by_boudary_face.h"
#include "picker_fixture.h"

namespace operators_test {
namespace {

class SurfacePicker : public PickerView {
protected:
    void StartFacePicking() { dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kSelectFacesId, 0); }
    void ChooseRemove() { dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kRemoveSelectId, 0); }
    void ChooseAdd() { dialog_.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kAddSelectId, 0); }
};

using Edge = std::pair<int, int>;

class EdgePicker : public SurfacePicker {
protected:
    // Two unit squares: elements 1 (nodes 1, 2, 5, 4) and 2 (2, 3, 6, 5).
    HIOpSelectCellNodeByBoudary2DFace* Start() {
        AddPlate(2);
        Show(false);
        StartFacePicking();
        return InstalledAs<HIOpSelectCellNodeByBoudary2DFace>();
    }
    static std::vector<std::pair<Edge, int>> Edges(const HIOpSelectCellNodeByBoudary2DFace& picker) {
        std::vector<std::pair<Edge, int>> edges;
        for (std::size_t k = 0; k < picker.GetFirstNodes().size(); ++k) {
            edges.push_back({{picker.GetFirstNodes()[k]->GetCellId(), picker.GetSecondNodes()[k]->GetCellId()},
                             picker.GetEdgeElements()[k]->GetElementID()});
        }
        return edges;
    }
};

// Boxes add up while the dialog stays open; only the outline's edges are
// taken, never the edge the two squares share.
TEST_F(EdgePicker, BoxesAddOutlineEdgesWhileTheDialogStaysOpen) {
    HIOpSelectCellNodeByBoudary2DFace* picker = Start();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(dialog_.IsWindowVisible());
    DragAround({{0, 0, 0}, {1, 1, 0}});
    const std::vector<std::pair<Edge, int>> left = {{{1, 4}, 1}, {{4, 5}, 1}, {{2, 1}, 1}};
    EXPECT_EQ(Edges(*picker), left);
    EXPECT_TRUE(dialog_.IsWindowVisible());
    DragAround({{1, 0, 0}, {2, 1, 0}});
    const std::vector<std::pair<Edge, int>> all = {{{1, 4}, 1}, {{4, 5}, 1}, {{2, 1}, 1},
                                                   {{5, 6}, 2}, {{6, 3}, 2}, {{3, 2}, 2}};
    EXPECT_EQ(Edges(*picker), all);
    EXPECT_EQ(MarkerCount(*picker, "lines"), 6);
    EXPECT_EQ(dialog_.PickedEdgeCount(), 6u);
    // The picked edges: green lines of weight 2 over everything.
    scene::Open_Segment_By_Key(picker->GetMarkerKey());
    EXPECT_EQ(scene::PShow_One_Net_Color("lines"), "green");
    float weight = 0;
    EXPECT_TRUE(scene::Show_Line_Weight(weight));
    EXPECT_FLOAT_EQ(weight, 2.0f);
    scene::Close_Segment();
    // The same rectangle again adds nothing twice; pressing the pick button
    // again goes on with the same picks.
    DragAround({{0, 0, 0}, {2, 1, 0}});
    EXPECT_EQ(Edges(*picker), all);
    StartFacePicking();
    EXPECT_EQ(InstalledAs<HIOpSelectCellNodeByBoudary2DFace>(), picker);
    EXPECT_EQ(dialog_.PickedEdgeCount(), 6u);
    EXPECT_TRUE(dialog_.IsWindowVisible());
}

TEST_F(EdgePicker, RemovingTakesOutTheEdgesWithBothEndsInside) {
    HIOpSelectCellNodeByBoudary2DFace* picker = Start();
    DragAround({{0, 0, 0}, {2, 1, 0}});
    ASSERT_EQ(Edges(*picker).size(), 6u);
    ChooseRemove();
    DragAround({{1, 0, 0}, {2, 1, 0}});  // the right square
    EXPECT_EQ(Edges(*picker), (std::vector<std::pair<Edge, int>>{{{1, 4}, 1}, {{4, 5}, 1}, {{2, 1}, 1}}));
    DragAround({{0, 0, 0}, {1, 0, 0}});  // node 1 and node 2: edge 2-1 has both ends, 1-4 one
    EXPECT_EQ(Edges(*picker).size(), 2u);
    DragAround({{0, 0, 0}, {2, 1, 0}});
    EXPECT_TRUE(Edges(*picker).empty());
    EXPECT_EQ(MarkerCount(*picker, "lines"), 0);
    EXPECT_EQ(dialog_.PickedEdgeCount(), 0u);
}

// Unpicking everything forgets each edge's element too: a later pick is
// paired with its own element.
TEST_F(EdgePicker, UnpickingAllForgetsTheEdgesAndTheirElements) {
    HIOpSelectCellNodeByBoudary2DFace* picker = Start();
    DragAround({{0, 0, 0}, {1, 1, 0}});
    ASSERT_EQ(Edges(*picker).size(), 3u);
    picker->DeSelectAll();
    EXPECT_TRUE(Edges(*picker).empty());
    EXPECT_TRUE(picker->GetEdgeElements().empty());
    EXPECT_EQ(MarkerCount(*picker, "lines"), 0);
    DragAround({{1, 0, 0}, {2, 1, 0}});
    EXPECT_EQ(Edges(*picker), (std::vector<std::pair<Edge, int>>{{{5, 6}, 2}, {{6, 3}, 2}, {{3, 2}, 2}}));
    EXPECT_EQ(picker->GetEdgeElements().size(), 3u);
}

class FacePicker : public SurfacePicker {
protected:
    // Two unit cubes side by side along x, elements 1 and 2.
    HIOpSelectCellNodeByBoudaryFace* Start(bool front = false) {
        AddBrick(2, 1, 1);
        Show(true, front);
        StartFacePicking();
        return InstalledAs<HIOpSelectCellNodeByBoudaryFace>();
    }
    // The local face of the element at the plane of the axis (0 x, 1 y, 2 z) and value.
    int FaceAt(int elementId, int axis, double value) const {
        const CElement* element = elements_->GetElementById(elementId);
        for (int face : element->GetVisibleFaceIndexs()) {
            std::vector<int> ids;
            element->GetFaceIds(face, ids);
            if (std::all_of(ids.begin(), ids.end(), [&](int id) { return cells_->GetCellById(id)->GetData(axis) == value; })) {
                return face;
            }
        }
        return -1;
    }
    std::vector<int> FacesOf(const HIOpSelectCellNodeByBoudaryFace& picker, int elementId) const {
        const auto found = picker.GetSelectedFaces().find(elements_->GetElementById(elementId));
        return found == picker.GetSelectedFaces().end() ? std::vector<int>{} : found->second;
    }
};

TEST_F(FacePicker, AClickTakesTheFrontFaceUnderTheCursor) {
    HIOpSelectCellNodeByBoudaryFace* picker = Start();
    ASSERT_NE(picker, nullptr);
    LeftClick(PixelOf({1.5f, 0.5f, 1}));  // the top of element 2, over faces on the far side
    ASSERT_EQ(picker->GetSelectedFaces().size(), 1u);
    EXPECT_EQ(FacesOf(*picker, 2), (std::vector<int>{FaceAt(2, 2, 1)}));
    EXPECT_EQ(dialog_.PickedFaceCount(), 1u);
    EXPECT_EQ(MarkerCount(*picker, "polygons"), 1);

    // Again in add mode: no second entry. In remove mode: gone; a face not
    // picked stays unpicked.
    LeftClick(PixelOf({1.5f, 0.5f, 1}));
    EXPECT_EQ(FacesOf(*picker, 2).size(), 1u);
    ChooseRemove();
    LeftClick(PixelOf({0.5f, 0.5f, 1}));
    EXPECT_EQ(FacesOf(*picker, 2).size(), 1u);
    EXPECT_TRUE(FacesOf(*picker, 1).empty());
    LeftClick(PixelOf({1.5f, 0.5f, 1}));
    EXPECT_TRUE(picker->GetSelectedFaces().empty());
    EXPECT_EQ(MarkerCount(*picker, "polygons"), 0);
    EXPECT_EQ(dialog_.PickedFaceCount(), 0u);
}

TEST_F(FacePicker, ADragOfAFewPixelsIsARectangleNotAClick) {
    HIOpSelectCellNodeByBoudaryFace* picker = Start();
    const Pixel at = PixelOf({1.5f, 0.5f, 1});
    LeftDrag(at, {at.x + 3, at.y + 2});
    EXPECT_TRUE(picker->GetSelectedFaces().empty());
    LeftClick(at);
    EXPECT_EQ(picker->GetSelectedFaces().size(), 1u);
}

TEST_F(FacePicker, ARectangleTakesOnlyFacesWithEveryNodeInside) {
    HIOpSelectCellNodeByBoudaryFace* picker = Start(true);
    // From the front the square of element 1 holds all its faces' nodes;
    // the faces of element 2 reach beyond it.
    DragAround({{0, 0, 0}, {1, 1, 0}});
    ASSERT_EQ(picker->GetSelectedFaces().size(), 1u);
    std::vector<int> faces = FacesOf(*picker, 1);
    std::sort(faces.begin(), faces.end());
    std::vector<int> expected = {FaceAt(1, 0, 0), FaceAt(1, 1, 0), FaceAt(1, 1, 1), FaceAt(1, 2, 0), FaceAt(1, 2, 1)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(faces, expected);
    EXPECT_EQ(MarkerCount(*picker, "polygons"), 5);
}

}  // namespace
}  // namespace operators_test
