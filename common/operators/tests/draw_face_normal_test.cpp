// The plane of a cylinder or horseshoe started on a 3D mesh: the face under
// the first click gives its normal, as the first three nodes of that face
// give it; a camera projection other than orthographic or perspective
// leaves the normal alone. And the polygon test the face search uses.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "face_fixture.h"
#include "foundation/geometry.h"
#include "frame/tq_base_view.h"
#include "operators/draw_cylinder.h"
#include "operators/draw_mt_shape.h"
#include "platform/scene/view/event_info.h"

namespace operators_test {
namespace {

namespace scene = plat::scene;

class DrawFaceNormalTest : public MeshView {
protected:
    // A left click at the window point of a world point.
    void ClickAt(CDrawOnPlaneOpBase& tool, const scene::Point& world) {
        const scene::Point w = InWindow(world);
        const int x = static_cast<int>((w.x + 1) * 400), y = static_cast<int>((1 - w.y) * 200);
        scene::HEventInfo event(&view_);
        event.SetPoint(scene::HE_LButtonUp, x, y, 0);
        EXPECT_EQ(tool.OnLButtonUp(event), 3);
    }
};

TEST_F(DrawFaceNormalTest, TheClickedFrontFaceGivesTheNormal) {
    AddBrick(2, 2, 2);
    DrawAndFit(true);
    struct Case {
        scene::Point at;
        scene::Point axis;  // the face's normal direction
    };
    // The iso view sees the top (z = 2), the side x = 2 and the side y = 2;
    // behind each lie faces whose projection also holds the cursor.
    for (const Case& c : {Case{{1.5f, 1.5f, 2}, {0, 0, 1}}, Case{{2, 0.5f, 1.5f}, {1, 0, 0}},
                          Case{{0.5f, 2, 0.5f}, {0, 1, 0}}}) {
        SCOPED_TRACE(c.axis.x + 2 * c.axis.y + 3 * c.axis.z);
        HIOpDrawCylinder cylinder(ModelView(), 18);
        ClickAt(cylinder, c.at);
        const scene::Point n = cylinder.Normal();
        EXPECT_FLOAT_EQ(std::abs(n.x), c.axis.x);
        EXPECT_FLOAT_EQ(std::abs(n.y), c.axis.y);
        EXPECT_FLOAT_EQ(std::abs(n.z), c.axis.z);
        HIOpDrawMTShape horseshoe(ModelView(), 14);
        ClickAt(horseshoe, c.at);
        EXPECT_EQ(horseshoe.Normal(), n);
    }
}

TEST_F(DrawFaceNormalTest, TheNormalIsThatOfTheFacesFirstThreeNodesUnnormalised) {
    // One hexahedron with edges of 2: a face normal of length 4.
    int id = 0;
    for (float z : {0.0f, 2.0f}) {
        for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 2.0f}, {0.0f, 2.0f}}) AddNode(++id, x, y, z);
    }
    AddElement(1, {1, 2, 3, 4, 5, 6, 7, 8});
    DrawAndFit(true);
    HIOpDrawCylinder cylinder(ModelView(), 18);
    ClickAt(cylinder, {1, 1, 2});
    EXPECT_EQ(cylinder.Normal().x, 0);
    EXPECT_EQ(cylinder.Normal().y, 0);
    EXPECT_FLOAT_EQ(std::abs(cylinder.Normal().z), 4);
}

TEST_F(DrawFaceNormalTest, AStretchedCameraLeavesTheNormal) {
    AddBrick(2, 2, 2);
    DrawAndFit(true);
    const scene::Point side{2, 0.5f, 1.5f};
    view_.SetProjMode(scene::ProjStretched);
    HIOpDrawCylinder cylinder(ModelView(), 18);
    ClickAt(cylinder, side);
    EXPECT_EQ(cylinder.Normal(), (scene::Point{0, 0, 1}));
}

TEST(InsidePolygonTest, BorderCountsInsideAndTwoPointsAreNoPolygon) {
    const MPoint3 triangle[3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
    const double up[3] = {0, 0, 1};
    struct Case {
        double q[3];
        int count;
        int inside;
    };
    const Case cases[] = {
        {{1, 1, 0}, 3, 1},   // inside
        {{2, 0, 0}, 3, 1},   // on an edge
        {{2, 2, 0}, 3, 1},   // on the slanted edge
        {{4, 0, 0}, 3, 1},   // a corner
        {{3, 3, 0}, 3, 0},   // outside
        {{6, 0, 0}, 3, 0},   // on an edge's extension, beyond its end
        {{1, 0, 0}, 2, 0},   // two points make no polygon
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInsidePolygon(triangle, c.count, up, c.q), c.inside) << c.q[0] << ", " << c.q[1] << " / " << c.count;
    }
}

}  // namespace
}  // namespace operators_test
