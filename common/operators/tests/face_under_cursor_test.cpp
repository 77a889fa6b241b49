#include "operators/face_under_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "face_fixture.h"
#include "mesh/element.h"
#include "operators/window_projection.h"

namespace operators_test {
namespace {

namespace scene = plat::scene;

class FaceUnderCursorTest : public MeshView {};

// The local face of the element whose nodes are exactly these (in any order).
int FaceWithNodes(const CElement& element, std::vector<int> nodes) {
    std::sort(nodes.begin(), nodes.end());
    for (int face : element.GetVisibleFaceIndexs()) {
        std::vector<int> ids;
        element.GetFaceIds(face, ids);
        std::sort(ids.begin(), ids.end());
        if (ids == nodes) return face;
    }
    return -1;
}

TEST_F(FaceUnderCursorTest, FrontFaceOfAClosedBodyWinsOverTheFacesBehindIt) {
    AddBrick(2, 2, 2);  // nodes 1 + i + 3 (j + 3 k), unit cubes
    DrawAndFit(true);
    // The iso view looks down on the top: the middle of the top face of the
    // element at the far corner (x, y from 1 to 2) also covers faces of the
    // bottom and of the sides behind it.
    const scene::Point window = InWindow({1.5f, 1.5f, 2});
    const CFaceUnderCursor found = FindFaceUnderCursor(ModelView(), window, *file_);
    ASSERT_TRUE(found.Found());
    EXPECT_GT(found.hits, 0);
    EXPECT_EQ(found.element->GetElementID(), 8);
    EXPECT_EQ(found.face, FaceWithNodes(*found.element, {23, 24, 26, 27}));
    EXPECT_NEAR(found.modelPoint.z, 2.0f, 1e-3);
    // The plane: unnormalised normal along z, through a node of the face.
    EXPECT_FLOAT_EQ(found.planePoint.z, 2.0f);
    EXPECT_FLOAT_EQ(found.normal.x, 0.0f);
    EXPECT_FLOAT_EQ(found.normal.y, 0.0f);
    EXPECT_FLOAT_EQ(std::abs(found.normal.z), 1.0f);
}

TEST_F(FaceUnderCursorTest, ShellSearchChoosesWhatTheFullScanChooses) {
    AddBrick(3, 3, 3);
    DrawAndFit(true);
    // The same mesh in a data set that is not drawn has no shell and is
    // scanned face by face.
    CFileObject* drawn = file_;
    file_ = document_.AppendFileObjToList(document_.BuildFile("copy.3dtirn"));
    cells_ = file_->GetCellTable();
    elements_ = file_->GetElementTable();
    AddBrick(3, 3, 3);
    Seal();
    ASSERT_NE(drawn->GetShellKey(), scene::kNoKey);
    ASSERT_EQ(file_->GetShellKey(), scene::kNoKey);

    int found = 0;
    for (int i = 0; i <= 40; ++i) {
        for (int j = 0; j <= 20; ++j) {
            // A grid across the window that also falls on edges and corners.
            const scene::Point window{-1.0f + i * 0.05f, -1.0f + j * 0.1f, 0};
            const CFaceUnderCursor fast = FindFaceUnderCursor(ModelView(), window, *drawn);
            const CFaceUnderCursor full = FindFaceUnderCursor(ModelView(), window, *file_);
            ASSERT_EQ(fast.Found(), full.Found()) << window.x << " " << window.y;
            if (!fast.Found()) continue;
            ++found;
            EXPECT_EQ(fast.element->GetElementID(), full.element->GetElementID()) << window.x << " " << window.y;
            EXPECT_EQ(fast.face, full.face) << window.x << " " << window.y;
        }
    }
    EXPECT_GT(found, 50);
}

TEST_F(FaceUnderCursorTest, NothingBesideTheModelOrWithoutAView) {
    AddBrick(1, 1, 1);
    DrawAndFit(true);
    const CFaceUnderCursor beside = FindFaceUnderCursor(ModelView(), {0.98f, 0.98f, 0}, *file_);
    EXPECT_FALSE(beside.Found());
    EXPECT_LE(beside.hits, 0);
    EXPECT_FALSE(FindFaceUnderCursor(nullptr, {0, 0, 0}, *file_).Found());
}

TEST_F(FaceUnderCursorTest, HiddenElementsAreNotDisplayed) {
    AddBrick(2, 1, 1);
    DrawAndFit(true);
    const scene::Point window = InWindow({0.5f, 0.5f, 1});
    ASSERT_EQ(FindFaceUnderCursor(ModelView(), window, *file_).element->GetElementID(), 1);
    elements_->AddHideElementId(1);
    file_->BuildHoops();
    const CFaceUnderCursor found = FindFaceUnderCursor(ModelView(), window, *file_);
    EXPECT_TRUE(!found.Found() || found.element->GetElementID() != 1);
}

TEST_F(FaceUnderCursorTest, OnAPlateTheFirstElementHoldingThePointWins) {
    AddPlate(3);  // unit squares from x = 0 to 3
    DrawAndFit(false);
    const CFaceUnderCursor inside = FindFaceUnderCursor(ModelView(), InWindow({2.5f, 0.5f, 0}), *file_);
    ASSERT_TRUE(inside.Found());
    EXPECT_EQ(inside.element->GetElementID(), 3);
    // On the edge shared by elements 1 and 2 both hold the point.
    const CFaceUnderCursor shared = FindFaceUnderCursor(ModelView(), InWindow({1.0f, 0.5f, 0}), *file_);
    ASSERT_TRUE(shared.Found());
    EXPECT_EQ(shared.element->GetElementID(), 1);
}

TEST(WindowPointInProjectionTest, BorderCountsAsInsideAndTwoPointsAreNoPolygon) {
    const CWindowProjection identity(nullptr);
    const HPoint square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    struct Case {
        HPoint point;
        bool inside;
    } cases[] = {{{0.5f, 0.5f, 0}, true}, {{1, 0.5f, 0}, true}, {{1, 1, 0}, true}, {{1.5f, 0.5f, 0}, false},
                 {{2, 0, 0}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsWindowPointInProjection(identity, c.point, square, 4), c.inside) << c.point.x << " " << c.point.y;
    }
    EXPECT_FALSE(IsWindowPointInProjection(identity, {0.5f, 0, 0}, square, 2));
}

}  // namespace
}  // namespace operators_test
