/*
 * Checks the spheres drawn at the nodes of a data set, on the model and on its slices. The drawing
 * tests build a mesh with a variable T, put variable, range and places into the settings held by
 * the document, call DrawShpere and read the result back from the scene. The settings outlast a
 * draw, so a later step changes only what it is about.
 */
#include "display/sphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "display/slices_object.h"
#include "display/sphere_object.h"
#include "display/tests/contour_line_fixture.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "mesh/cell.h"

namespace display_test {
namespace {

struct DrawnSphere {
    float radius;
    scene::Point centre;
    std::string colour;
};

class SphereTest : public DisplayFixture {
protected:
    CSphereObject& Settings() { return *document_.GetShereSetParam(); }
    void UseVariable(const std::string& name, double min, double max) {
        Settings().SetVariableName(name);
        Settings().SetMinValue(min);
        Settings().SetMaxValue(max);
    }
    std::vector<DrawnSphere> Spheres() {
        std::vector<DrawnSphere> spheres;
        for (scene::Key key : KeysIn("Sphere", "segments")) {
            scene::Open_Segment_By_Key(key);
            scene::Matrix m{};
            scene::Show_Modelling_Matrix(m);
            // Each sphere is a segment with its own matrix: m[0], the x scale, is the radius, and
            // m[12] to m[14], the translation, are the node's position.
            spheres.push_back({m[0], scene::Point(m[12], m[13], m[14]), scene::Show_One_Color("faces")});
            EXPECT_EQ(scene::Show_One_Rendering_Option("attribute lock"), "color");
            scene::Close_Segment();
        }
        return spheres;
    }
};

TEST_F(SphereTest, RadiusAndColourFollowTheValue) {
    Renew();
    AddPlate(4);
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });  // 0 .. 4
    Complete();
    Settings().SetBaseSize(2.0);
    struct Case {
        double scale;
        double radiusAt4;  // the maximum: the full size times the scale
    } cases[] = {{1.5, 3.0}, {0.0, 2.0}, {-1.0, 2.0}};
    // A scale of zero or below counts as 1, so the radius at the maximum is then the base size
    // 2.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Settings().SetScale(c.scale);
        Settings().ShowOnModel(1);
        UseVariable("T", 1.0, 4.0);
        file_->GetSphere()->DrawShpere(file_);
        std::map<float, DrawnSphere> byX;
        for (const DrawnSphere& sphere : Spheres()) byX.emplace(sphere.centre.x, sphere);
        // x = 0 lies below the display range; each node has one sphere however many elements share it.
        ASSERT_EQ(byX.size(), 4u);
        // Four x positions with two plate nodes each; byX keeps one of each pair. The radius at x
        // = 1 is 1/4 of the largest, so it follows the variable's 0 .. 4 and not the display range
        // 1 .. 4, whose lower end would give 0.
        EXPECT_EQ(Spheres().size(), 8u);
        EXPECT_NEAR(byX.at(4.0f).radius, c.radiusAt4, 1e-5);
        EXPECT_NEAR(byX.at(1.0f).radius, c.radiusAt4 / 4, 1e-5);
        EXPECT_EQ(byX.at(1.0f).colour, "(r=0 g=0 b=1)");
        EXPECT_EQ(byX.at(4.0f).colour, "(r=1 g=0 b=0)");
    }
    UseVariable("T", 0.0, 4.0);  // the variable's minimum gives no sphere
    file_->GetSphere()->DrawShpere(file_);
    EXPECT_EQ(Spheres().size(), 8u);
    EXPECT_EQ(Settings().IsDrawn(), 1);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SphereTest, SliceAndModelNodesWithTheSameIdBothKeepTheirSpheres) {
    Renew();
    AddBrick(2, 2, 2);
    AddNodeVariable("T", [](const CCell& c) { return 1 + c.GetData(0); });  // 1 .. 3
    Complete();
    CSlicesObject& slices = *document_.GetSlicesObj();
    slices.Show(1);
    slices.SetPlaneType("X");
    slices.SetValue(0.5f);
    slices.UpdateSlices(true);
    UseVariable("T", 1.5, 3.0);
    Settings().ShowOnSlice(1);
    file_->GetSphere()->DrawShpere(file_);
    EXPECT_EQ(Spheres().size(), 9u);  // the nine plane nodes at T = 1.5
    // The plane has 3 x 3 nodes at x = 0.5, the model 3 x 3 at each of x = 1 and x = 2; x = 0 has
    // T = 1, below the range. If equal ids replaced each other, fewer than 27 would remain.
    Settings().ShowOnModel(1);
    file_->GetSphere()->DrawShpere(file_);
    EXPECT_EQ(Spheres().size(), 9u + 18u);  // and the model nodes at x = 1 and 2

    file_->BuildHoops();  // the spheres' segment went with the data set's
    slices.UpdateSlices(false);
    file_->GetSphere()->DrawShpere(file_);
    EXPECT_EQ(Spheres().size(), 27u);

    Settings().ShowOnModel(0);
    Settings().ShowOnSlice(0);
    file_->GetSphere()->DrawShpere(file_);
    EXPECT_TRUE(Spheres().empty());
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SphereTest, ShowingSpheresNeverDrawnDoesNothing) {
    Renew();
    AddPlate(1);
    Complete();
    // Show acts only on spheres that DrawShpere has made: without them no segment appears and the
    // state stays hidden.
    file_->GetSphere()->Show(true);
    EXPECT_EQ(file_->GetSphere()->IsShow(), 0);
    EXPECT_EQ(file_->GetSphere()->GetKey(), scene::kNoKey);
}

}  // namespace
}  // namespace display_test
