// The colour-level tool: a click on the model adds the value under it as a
// level of the current variable.
#include "operators/add_color_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "face_fixture.h"
#include "frame/tq_model_view.h"
#include "markup/kq_paper.h"
#include "frame/tq_resource_guard.h"
#include "mesh/cell.h"
#include "mesh/element.h"
#include "platform/scene/view/event_info.h"
#include "platform/system/numbers.h"
#include "platform/ui/cursor.h"
#include "platform/ui/desktop.h"

namespace operators_test {
namespace {

namespace scene = plat::scene;

// In the triangle the values are 0, 10 and 20 at p0, p1 and p2. The point (1, 1) is halfway
// between p1 and p2, giving 15; (0.5, 0.5) is a quarter of the way along each side from p0, giving
// 2.5 + 5 = 7.5. The centre of the rectangle gets the mean of 0, 2, 3 and 1, which is 1.5. The
// last three cases must give no value at all.
TEST(ValueOnAFace, InterpolatesOverTrianglesAndQuadrilaterals) {
    struct Case {
        const char* name;
        std::vector<MPoint3> corners;
        std::vector<double> values;
        MPoint3 point;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"triangle, midpoint of p1-p2", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {0, 10, 20}, {1, 1, 0}, 15.0},
        {"triangle, inside", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {0, 10, 20}, {0.5, 0.5, 0}, 7.5},
        {"rectangle", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, {0, 2, 3, 1}, {1, 0.5, 0}, 1.5},
        {"rectangle standing in x-z", {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}}, {0, 2, 3, 1}, {1, 0, 0.5}, 1.5},
        {"point on p0: zero length", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {0, 10, 20}, {0, 0, 0}, std::nullopt},
        {"quadrilateral with p0 = p1", {{0, 0, 0}, {0, 0, 0}, {2, 1, 0}, {0, 1, 0}}, {0, 2, 3, 1}, {1, 0.5, 0}, std::nullopt},
        {"five corners", {{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 0, 0, 0, 0}, {1, 1, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = HIOpAddColorLevel::InterpolateOnFace(
            c.corners.data(), c.values.data(), static_cast<int>(c.corners.size()), c.point);
        // Stops the test on a mismatch, so that the expected value is read below only when there
        // is one.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.name;
        if (value) {
            EXPECT_NEAR(*value, *c.value, 1e-5) << c.name;
        }
    }
}

class ColorLevelTool : public MeshView {
protected:
    // The tool was made with the fixture's model view, so it is taken off here, before the members
    // of the base class are destroyed.
    ~ColorLevelTool() override { view_.SetTqOperator(nullptr); }

    // The data set opened with its node variable "F" current, fitted.
    void Open(bool threeD, const std::function<double(const CCell&)>& field) {
        AddNodeVariable("F", field);
        file_->SetModeType(threeD ? TIRN_MODE_3D : TIRN_MODE_2D);
        document_.GetShowProp().m_nContour = 1;
        Complete();
        document_.GetTirnContour().SetCurrentConName("F");
        // Every test starts in node mode; those for another mode switch after Open, when the
        // levels already exist.
        document_.GetShowProp().SetShowMode(NODE_MODE);
        document_.UpdateContourMap();
        file_->UpdateFile();
        view_.SetProjMode(scene::ProjOrthographic);
        view_.SetViewMode(threeD ? scene::HViewIso : scene::HViewXY, false, false);
        ModelView()->OnViewZoomwindow();
        view_.SetTqOperator(new HIOpAddColorLevel(ModelView(), 32790));
    }
    CContourData* Variable() {
        return document_.GetTirnContour().GetContourDataCol()->GetContourData("F");
    }
    std::vector<double> Levels() {
        std::vector<double> levels;
        // Levels are stored as text, so comparisons by number have to parse them first.
        for (const std::string& text : Variable()->GetValueList()) levels.push_back(plat::sys::AtoF(text));
        return levels;
    }
    bool HasLevel(double value, double tolerance = 1e-9) {
        for (double level : Levels()) {
            if (std::fabs(level - value) <= tolerance) return true;
        }
        return false;
    }

    // Takes window coordinates and goes through the view's event handling, as a real mouse event
    // would. Rounding to whole pixels shifts the point by up to half a pixel, which is why several
    // tests compute the expected value from the marker instead of the point asked for.
    int Send(scene::HEventType type, const scene::Point& window, unsigned flags = 0) {
        scene::HEventInfo event(&view_);
        scene::Point pixel;
        // The scene segment must be open while "." is used as the path for the conversion.
        scene::Open_Segment_By_Key(view_.GetSceneKey());
        scene::Compute_Coordinates(".", "local window", window, "local pixels", pixel);
        scene::Close_Segment();
        event.SetPoint(type, static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)), flags);
        return view_.HandleEvent(event);
    }
    // Press and release come at the same point with no move between them, which makes this a click
    // and not a drag.
    void ClickOn(const scene::Point& world) {
        const scene::Point window = InWindow(world);
        Send(scene::HE_LButtonDown, window, scene::MVO_LBUTTON);
        Send(scene::HE_LButtonUp, window);
    }
    // The marker of the last click; none before the first.
    std::optional<scene::Point> Marker() const {
        scene::Point at;
        bool found = false;
        const std::string path = scene::Show_Segment(ModelView()->GetPaper()->Get3DSymbolKey()) + "/TempAddColorLevel";
        scene::Begin_Contents_Search(path, "markers");
        scene::Key key = scene::kNoKey;
        std::string type;
        while (scene::Find_Contents(type, key)) {
            // Show_Marker stands first so that it runs for each marker found; with the operands
            // swapped, the first hit would end the reading. With several markers the last one read
            // is returned.
            found = scene::Show_Marker(key, at) || found;
        }
        scene::End_Contents_Search();
        return found ? std::optional<scene::Point>(at) : std::nullopt;
    }
};

TEST_F(ColorLevelTool, AClickOnAPlateAddsTheValueThereToTheLevelsAndTheBar) {
    AddPlate(3);
    Open(false, [](const CCell& c) { return 2 * c.GetData(0); });  // F = 2x
    ClickOn({1.3f, 0.6f, 0});
    ASSERT_TRUE(Marker().has_value());
    EXPECT_NEAR(Marker()->x, 1.3f, 1e-2);
    // F is 2x, so a marker near x = 1.3 means a level near 2.6.
    const double clicked = 2 * Marker()->x;
    EXPECT_TRUE(HasLevel(clicked, 1e-2)) << "levels of F";
    bool onBar = false;
    for (const std::string& text : document_.GetTirnContour().GetColorBar()->GetList()) {
        onBar = onBar || (std::fabs(plat::sys::AtoF(text) - clicked) < 1e-2 && std::fabs(plat::sys::AtoF(text) - 2.5) > 1e-3);
    }
    EXPECT_TRUE(onBar) << "a band edge of the colour bar";
}

TEST_F(ColorLevelTool, SmallValuesKeepTheirDigits) {
    AddPlate(3);
    Open(false, [](const CCell& c) { return 1e-5 * c.GetData(0); });
    ClickOn({1.234f, 0.5f, 0});
    ASSERT_TRUE(Marker().has_value());
    // Not "0.000012": the level keeps the digits of the value clicked.
    EXPECT_TRUE(HasLevel(1e-5 * Marker()->x, 1e-10)) << Marker()->x;
}

TEST_F(ColorLevelTool, TheFrontFaceGivesTheValueNotTheFaceBehindIt) {
    AddBrick(2, 1, 1);
    // The 10z term sets top and bottom 10 apart at the same x, so a tolerance of 0.05 cannot mix
    // them up.
    Open(true, [](const CCell& c) { return c.GetData(0) + 10 * c.GetData(2); });
    ClickOn({1.3f, 0.5f, 1});  // on top (11.3), over the bottom (1.3)
    EXPECT_TRUE(HasLevel(11.3, 0.05));
    EXPECT_FALSE(HasLevel(1.3, 0.05));
}

TEST_F(ColorLevelTool, AWallFacingAlongXAndYGivesItsValue) {
    // One cube turned 45 degrees about z: its sides face (1, 1, 0) and the like.
    const double r = std::sqrt(0.5);
    const int ids[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int n = 0; n < 8; ++n) {
        // Turns (x, y) into ((x - y)r, (x + y)r): node 2 goes from (1, 0) to (0.707, 0.707) and
        // node 3 from (1, 1) to (0, 1.414). The side between them lies in the plane x + y = 1.414.
        AddNode(n + 1, (ids[n][0] - ids[n][1]) * r, (ids[n][0] + ids[n][1]) * r, ids[n][2]);
    }
    AddElement(1, {1, 2, 3, 4, 5, 6, 7, 8});
    // The field depends on height alone, so the level found tells at which z the wall was hit;
    // halfway up it is 3.5 + 0.123 = 3.623.
    Open(true, [](const CCell& c) { return 7 * c.GetData(2) + 0.123; });
    scene::HCamera camera;
    view_.GetCamera(camera);
    // Looking at the side through nodes 2, 3, 7, 6 (normal (1, 1, 0)) square on.
    const scene::Point middle{static_cast<float>(r), static_cast<float>(2 * r), 0.5f};
    // This point lies in front of the wall. The line of sight through it, along (-1, -1, 0), meets
    // the wall at about (0.354, 1.061, 0.5), the centre of the side.
    camera.target = middle;
    camera.position = {middle.x + 10, middle.y + 10, middle.z};
    camera.up = {0, 0, 1};
    view_.SetCamera(camera);
    ClickOn(middle);
    ASSERT_TRUE(Marker().has_value());
    EXPECT_NEAR(Marker()->z, 0.5f, 0.01f);
    EXPECT_TRUE(HasLevel(7 * Marker()->z + 0.123, 0.01));
}

TEST_F(ColorLevelTool, AReleaseAfterADragAddsNothing) {
    AddPlate(3);
    Open(false, [](const CCell& c) { return 2 * c.GetData(0); });
    const std::vector<double> before = Levels();
    const scene::Point from = InWindow({1.3f, 0.6f, 0}), to = InWindow({1.7f, 0.6f, 0});
    Send(scene::HE_LButtonDown, from, scene::MVO_LBUTTON);
    // The move with the button held is what turns this press and release into a drag.
    Send(scene::HE_MouseMove, to, scene::MVO_LBUTTON);
    Send(scene::HE_LButtonUp, to);
    EXPECT_EQ(Levels(), before);
    EXPECT_FALSE(Marker().has_value());
    // A click after the drag must work again, so no drag state may be left over; at x = 1.7 the
    // value is 3.4.
    ClickOn({1.7f, 0.6f, 0});
    EXPECT_TRUE(HasLevel(3.4, 0.02));
}

TEST_F(ColorLevelTool, MaterialModeOnlyMovesTheMarker) {
    AddPlate(3);
    Open(false, [](const CCell& c) { return 2 * c.GetData(0); });
    // Switched after Open, so there is a list of levels that could change. The marker check shows
    // that the click did reach the model.
    document_.GetShowProp().SetShowMode(MATERIAL_MODE);
    const std::vector<double> before = Levels();
    ClickOn({1.3f, 0.6f, 0});
    EXPECT_EQ(Levels(), before);
    ASSERT_TRUE(Marker().has_value());
    EXPECT_NEAR(Marker()->x, 1.3f, 1e-2);
}

TEST_F(ColorLevelTool, ElementModeTakesTheValueOfTheElementUnderTheClick) {
    AddPlate(3);
    CContourData* perElement = file_->GetContourDatas()->CreateContourData("E");
    for (CElement* element : elements_->GetElements()) {
        // Each element gets a value of its own, 100.25 times its number, so element 2, under the
        // click at x = 1.5, has 200.5. The entry may be null and is then skipped.
        if (element) element->SetData(perElement->GetIndex(), 100.25 * element->GetElementID());
    }
    Open(false, [](const CCell& c) { return c.GetData(0); });
    document_.GetShowProp().SetShowMode(ELEMENT_MODE);
    // Without a current variable of that name nothing is added.
    document_.GetTirnContour().SetCurrentConName("none");
    ClickOn({1.5f, 0.5f, 0});
    document_.GetTirnContour().SetCurrentConName("E");
    CContourData* levels = document_.GetTirnContour().GetContourDataCol()->GetContourData("E");
    ASSERT_NE(levels, nullptr);
    // The click made while the current name was "none" must have left this list alone; this also
    // shows that 200.5 was not there from the start.
    EXPECT_EQ(std::count(levels->GetValueList().begin(), levels->GetValueList().end(), "200.5"), 0);
    ClickOn({1.5f, 0.5f, 0});
    EXPECT_EQ(std::count(levels->GetValueList().begin(), levels->GetValueList().end(), "200.5"), 1);
}

TEST_F(ColorLevelTool, ElementModeOfNodeResultsTakesTheMeanOfTheElementsNodes) {
    AddPlate(3);
    Open(false, [](const CCell& c) { return 10 * c.GetData(0) + c.GetData(1); });
    document_.GetShowProp().SetShowMode(ELEMENT_MODE);
    // The nodes of element 2 hold 10, 20, 21 and 11, whose mean is 62 / 4 = 15.5. Interpolating at
    // the clicked point would give 12.7, so the two ways cannot be confused.
    ClickOn({1.2f, 0.7f, 0});  // element 2: x from 1 to 2, y from 0 to 1
    const CContourDatas& variables = *document_.GetTirnContour().GetContourDataCol();
    // The list is looked up under the name that is current after the click, not under a fixed "F".
    const std::list<std::string>& levels = variables.GetContourData(variables.GetCurrentContourDataName())->GetValueList();
    EXPECT_EQ(std::count(levels.begin(), levels.end(), "15.5"), 1);
}

TEST_F(ColorLevelTool, TheCrossCursorWhileInstalledTheArrowAfter) {
    AddPlate(1);
    Open(false, [](const CCell& c) { return c.GetData(0); });
    // A mouse move is sent before the cursor is checked, as no click is made in this test.
    Send(scene::HE_MouseMove, {0, 0, 0});
    EXPECT_EQ(plat::ui::Desktop::Get().GetCursor(), plat::ui::LoadStandardCursor(plat::ui::IDC_CROSS));
    view_.SetTqOperator(nullptr);
    EXPECT_EQ(plat::ui::Desktop::Get().GetCursor(), plat::ui::LoadStandardCursor(plat::ui::IDC_ARROW));
    // Without a click there must be no marker, neither from the move nor from taking the tool off.
    EXPECT_FALSE(Marker().has_value());
}

}  // namespace
}  // namespace operators_test
