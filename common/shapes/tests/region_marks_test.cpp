// The eight region shapes: what Create draws and stores, how edits reach
// the drawing, highlighting, and the elements each one names.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "markup/kq_mark_object.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"
#include "propgrid/prop_collection.h"
#include "shapes/kq_mark3d_circle.h"
#include "shapes/kq_mark3d_cylinder.h"
#include "shapes/kq_mark3d_line.h"
#include "shapes/kq_mark3d_mt_shape.h"
#include "shapes/kq_mark3d_plane.h"
#include "shapes/kq_mark3d_zq_circle.h"
#include "shapes/kq_mark3d_zq_mt_shape.h"
#include "shapes/kq_mark3d_zq_rectangle.h"
#include "shapes/horseshoe_mark.h"
#include "shapes_fixture.h"

namespace {

using namespace shapes_test;
using Ids = std::vector<int>;
using HPoint = plat::scene::Point;

// An attribute string as the scene stores it, read back from a scratch segment.
std::string Normalised(const std::function<void()>& set, const std::function<std::string()>& show) {
    // A scratch segment, because the scene rewrites attribute strings: "lines=(r= 1.0 g=0 b=1.0)"
    // reads back as "lines=(r=1 g=0 b=1)". Sending the expected text through the same rewriting
    // makes the two comparable.
    const scene::Key key = scene::Open_Segment("/normalised");
    set();
    const std::string text = show();
    scene::Close_Segment();
    // Deleted again so that the next call starts with an empty segment; attributes left over would
    // mix into its result.
    scene::Delete_By_Key(key);
    return text;
}

std::string ColorOf(scene::Key key) {
    scene::Open_Segment_By_Key(key);
    const std::string text = scene::Show_Color();
    scene::Close_Segment();
    return text;
}

// Counts the items of the given types in the segment itself; "." keeps the search out of its
// subsegments.
int Count(scene::Key key, const std::string& types) {
    int count = 0;
    scene::Open_Segment_By_Key(key);
    scene::Begin_Contents_Search(".", types);
    scene::Show_Contents_Count(count);
    scene::End_Contents_Search();
    scene::Close_Segment();
    return count;
}

// The names of the top entries in their order, where a group counts as one entry and its items are
// not listed.
std::vector<std::string> Captions(const CKqMarkObject& mark) {
    std::vector<std::string> out;
    for (const CKqPropObject* item : *mark.GetPropCollection()->GetList()) out.push_back(item->GetPropDisplayName());
    return out;
}

// One row of the table for each shape: how to make it and what its segment, type and crossed
// elements must be.
struct Kind {
    const char* label;
    // Not unique: the circle and the cylinder both have 2.
    int typeId;
    const char* name;
    const char* visibility;
    const char* color;
    const char* geometry;  // the one kind of geometry the segment holds
    // The horseshoes have 2 because their arch is a polyline of its own, apart from the rest of
    // the outline.
    int geometryCount;
    // Left empty for the reinforced kinds, whose element search is skipped in this test.
    Ids crossedOnTheGrid;  // 4 x 4 unit quadrilaterals from the origin
    std::function<std::unique_ptr<CKqMarkObject>(Shapes&)> make;
};

// A fixture that the table test creates itself, one for each shape. gtest does not drive such an
// object, so only its constructor and destructor run, not SetUp or TearDown. The empty TestBody is
// needed because the base class leaves it abstract.
class RegionMarks : public Shapes {
public:
    // A public way to the fixture's Make for the lambdas in the table, with the mark returned as
    // its base type so that all of them have one signature.
    template <class Mark, class CreateFn>
    std::unique_ptr<CKqMarkObject> MakeMark(CreateFn create) {
        return Make<Mark>(create);
    }
    void TestBody() override {}
};

TEST(RegionMarksTable, EachKindDrawsStoresAndNamesItsElements) {
    // The expected ids follow from the grid, numbered by rows of four from the origin. The line at
    // y = 1.5 runs through the second row, 5 to 8, and its z = 3 plays no part. The plane at x =
    // 2.5 takes the third column: 3, 7, 11, 15. Touching is enough: the horseshoe lists 1, a
    // square that meets its outline only at the corner (1, 1).
    const std::vector<Kind> kinds{
        {"line", 1, "直线", "lines=on", "lines=(r= 1.0 g=0 b=1.0)", "lines", 1, {5, 6, 7, 8},
         [](Shapes& s) {
             return static_cast<RegionMarks&>(s).MakeMark<CKqMark3DLine>(
                 [](CKqMark3DLine& m) { m.Create({-1, 1.5, 3}, {5, 1.5, 3}); });
         }},
        {"circle", 2, "3D圆", "edges=on,faces=off", "edges=(r= 1.0 g=0 b=1.0)", "circles", 1, {6, 7, 10, 11},
         [](Shapes& s) {
             return static_cast<RegionMarks&>(s).MakeMark<CKqMark3DCircle>(
                 [](CKqMark3DCircle& m) { m.Create({2, 2, 0}, 0.5F, {0, 0, 1}); });
         }},
        {"cylinder", 2, "圆柱体", "everything=off,edges=on,faces=on",
         "edges=(r= 1.0 g=0 b=1.0),faces=(r=0 g=1.0 b=1.0)", "cylinders", 1, {6, 7, 10, 11},
         [](Shapes& s) {
             return static_cast<RegionMarks&>(s).MakeMark<CKqMark3DCylinder>(
                 [](CKqMark3DCylinder& m) { m.Create(HPoint{2, 2, -1}, 0.6F, 2.0F, HPoint{0, 0, 1}); });
         }},
        {"horseshoe", 172, "马蹄形", "lines=on,edges=on", "lines=(r= 1.0 g=0 b=1.0),edges=(r= 1.0 g=0 b=1.0)",
         "polylines", 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15},
         [](Shapes& s) {
             return static_cast<RegionMarks&>(s).MakeMark<CKqMark3DMTShape>(
                 [](CKqMark3DMTShape& m) { m.Create({1, 2, 0}, {3, 2, 0}, {1, 1, 0}, 1, {0, 0, 1}); });
         }},
        {"plane", 177, "3D平面", "everything=on",
         "edges = black,faces=green,faces=(transmission=(r= 0.5 g=0.5 b=0.5))", "polygons", 1, {3, 7, 11, 15},
         [](Shapes& s) {
             return static_cast<RegionMarks&>(s).MakeMark<CKqMark3DPlane>([](CKqMark3DPlane& m) {
                 m.Create({2.5, -1, -1}, {2.5, 5, -1}, {2.5, 5, 1}, {2.5, -1, 1});
             });
         }},
        {"reinforced circle", 173, "圆", "edges=on,faces=off", "edges=(r= 1.0 g=0 b=1.0)", "circles", 1, {},
         [](Shapes& s) {
             return static_cast<RegionMarks&>(s).MakeMark<CKqMark3DZQCircle>(
                 [](CKqMark3DZQCircle& m) { m.Create(HPoint{2, 2, 0}, 0.5F, HPoint{0, 0, 1}); });
         }},
        {"reinforced horseshoe", 174, "增强马蹄形", "lines=on,edges=on",
         "lines=(r= 1.0 g=0 b=1.0),edges=(r= 1.0 g=0 b=1.0)", "polylines", 2, {},
         [](Shapes& s) {
             return static_cast<RegionMarks&>(s).MakeMark<CKqMark3DZQMTShape>(
                 [](CKqMark3DZQMTShape& m) { m.Create({1, 2, 0}, {3, 2, 0}, {1, 1, 0}, 1, {0, 0, 1}); });
         }},
        {"reinforced rectangle", 176, "增强矩形", "lines=on,edges=on",
         "lines=(r= 1.0 g=0 b=1.0),edges=(r= 1.0 g=0 b=1.0)", "polylines", 1, {},
         [](Shapes& s) {
             return static_cast<RegionMarks&>(s).MakeMark<CKqMark3DZQRectangle>(
                 [](CKqMark3DZQRectangle& m) { m.Create({1, 1, 0}, {3, 3, 0}); });
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.label);
        // A new fixture for each shape keeps the marks of one out of the scene of the next. The
        // mark is declared after it and so is destroyed before it.
        RegionMarks fixture;
        fixture.Grid(4, 4);
        std::unique_ptr<CKqMarkObject> mark = kind.make(fixture);
        EXPECT_EQ(mark->GetTypeId(), kind.typeId);
        EXPECT_EQ(mark->getName(), kind.name);
        EXPECT_EQ(CKqMarkObject::GetMarkTypeByKey(mark->GetMarkKey()), kind.typeId) << "stored by the save";
        EXPECT_EQ(scene::Show_Owner_By_Key(mark->GetMarkKey()), fixture.SymbolKey());
        EXPECT_EQ(Count(mark->GetMarkKey(), kind.geometry), kind.geometryCount);
        const std::string visibility = kind.visibility;
        const std::string color = kind.color;
        scene::Open_Segment_By_Key(mark->GetMarkKey());
        // The texts are copied while the segment is open and compared after it is closed, because
        // the expected values open a segment of their own.
        const std::string shownVisibility = scene::Show_Visibility();
        const std::string shownColor = scene::Show_Color();
        const std::string depth = scene::Show_One_Rendering_Option("depth range");
        scene::Close_Segment();
        EXPECT_EQ(shownVisibility, Normalised([&] { scene::Set_Visibility(visibility); }, [] {
                      return scene::Show_Visibility();
                  }));
        EXPECT_EQ(shownColor, Normalised([&] { scene::Set_Color(color); }, [] { return scene::Show_Color(); }));
        EXPECT_FALSE(depth.empty());
        if (!kind.crossedOnTheGrid.empty()) {
            Ids ids;
            mark->ComputeCrossElement(ids);
            EXPECT_EQ(ids, kind.crossedOnTheGrid);
            // The second call adds the same ids again, so a caller who wants one mark's elements
            // has to clear the list first. For the line, 4 ids become 8.
            mark->ComputeCrossElement(ids);
            EXPECT_EQ(ids.size(), 2 * kind.crossedOnTheGrid.size()) << "the list is not cleared";
        }
        const std::string own = ColorOf(mark->GetMarkKey());
        // The number of segments open in the scene must be the same after each switch. One left
        // open would receive the drawing and attributes of whatever comes next.
        const std::size_t open = scene::CurrentDatabase().OpenItems().size();
        mark->SetHightLight();
        EXPECT_EQ(scene::CurrentDatabase().OpenItems().size(), open) << "highlighting leaves nothing open";
        EXPECT_EQ(mark->IsHightLight(), 1);
        scene::Open_Segment_By_Key(mark->GetMarkKey());
        const std::string lock = scene::Show_One_Rendering_Option("attribute lock");
        scene::Close_Segment();
        EXPECT_EQ(lock.empty(), kind.typeId == 177) << "every kind but the plane locks its colour: " << lock;
        EXPECT_NE(ColorOf(mark->GetMarkKey()), own);
        mark->UnSetHightLight();
        EXPECT_EQ(mark->IsHightLight(), 0);
        EXPECT_EQ(scene::CurrentDatabase().OpenItems().size(), open) << "unhighlighting leaves nothing open";
        // Removing the highlight sets the style's own restore colour and not the colour read
        // before, so the check takes that value. The cast needs each mark in the table to be a
        // CKqRegionMark.
        const std::string restored = static_cast<CKqRegionMark&>(*mark).GetStyle().restoredColor;
        EXPECT_EQ(ColorOf(mark->GetMarkKey()),
                  Normalised([&] { scene::Set_Color(restored); }, [] { return scene::Show_Color(); }));
    }
}

TEST(RegionMarksTable, ItemsCarryTheirGroupsAndNames) {
    // Built step by step in a lambda because the pairs hold unique pointers, which cannot be
    // copied out of an initializer list.
    const std::vector<std::pair<std::unique_ptr<CKqMarkObject>, std::vector<std::string>>> cases = [] {
        std::vector<std::pair<std::unique_ptr<CKqMarkObject>, std::vector<std::string>>> out;
        out.emplace_back(std::make_unique<CKqMark3DLine>(), std::vector<std::string>{"起点", "终点"});
        out.emplace_back(std::make_unique<CKqMark3DCircle>(), std::vector<std::string>{"起点", "半径"});
        out.emplace_back(std::make_unique<CKqMark3DCylinder>(), std::vector<std::string>{"起点", "参数"});
        out.emplace_back(std::make_unique<CKqMark3DMTShape>(),
                         std::vector<std::string>{"第一点", "第二点", "第三点", "半径"});
        out.emplace_back(std::make_unique<CKqMark3DPlane>(),
                         std::vector<std::string>{"第一点", "第二点", "第三点", "第四点"});
        out.emplace_back(std::make_unique<CKqMark3DZQCircle>(), std::vector<std::string>{"起点", "半径"});
        out.emplace_back(std::make_unique<CKqMark3DZQMTShape>(),
                         std::vector<std::string>{"第一点", "第二点", "第三点", "半径"});
        out.emplace_back(std::make_unique<CKqMark3DZQRectangle>(), std::vector<std::string>{"第一点", "第二点"});
        return out;
    }();
    for (const auto& [mark, groups] : cases) {
        SCOPED_TRACE(mark->getName());
        // The name entry comes first for all kinds, then the shape's own groups in the order the
        // pane shows them.
        std::vector<std::string> expected{"名称"};
        expected.insert(expected.end(), groups.begin(), groups.end());
        EXPECT_EQ(Captions(*mark), expected);
        // These marks are constructed but not created, so their properties exist while nothing is
        // drawn and there is no segment.
        EXPECT_EQ(mark->GetMarkKey(), plat::scene::kNoKey);
    }
}

}  // namespace

namespace {

using namespace shapes_test;

class RegionMarkEdits : public Shapes {};

// The arch polyline: the segment's polyline of 100 points.
std::vector<plat::scene::Point> Arch(plat::scene::Key key) {
    // The segment holds two polylines, and the arch is told from the other by its number of
    // points. If none has that number the result stays empty, which the callers catch by checking
    // the size.
    std::vector<plat::scene::Point> arch;
    scene::Open_Segment_By_Key(key);
    scene::Begin_Contents_Search(".", "polylines");
    std::string type;
    scene::Key item = scene::kNoKey;
    while (scene::Find_Contents(type, item)) {
        std::vector<plat::scene::Point> points;
        scene::Show_Polyline(item, points);
        if (points.size() == CKqHorseshoeMark::kArcPoints) arch = points;
    }
    scene::End_Contents_Search();
    scene::Close_Segment();
    return arch;
}

TEST_F(RegionMarkEdits, EditsOfLessThanTheToleranceLeaveTheDrawing) {
    auto circle = Make<CKqMark3DCircle>([](CKqMark3DCircle& m) { m.Create({1, 1, 0}, 1.0F, {0, 0, 1}); });
    // Reads the radius from the circle in the scene and not from the mark's member. The item is
    // searched for on each call, since a redraw may have replaced it.
    const auto radiusDrawn = [&] {
        scene::Open_Segment_By_Key(circle->GetMarkKey());
        scene::Begin_Contents_Search(".", "circles");
        std::string type;
        scene::Key item = scene::kNoKey;
        scene::Find_Contents(type, item);
        scene::End_Contents_Search();
        scene::Close_Segment();
        plat::scene::Point centre;
        plat::scene::Vector normal;
        float radius = 0;
        scene::Show_Circle_By_Radius(item, centre, radius, normal);
        return radius;
    };
    // A setter only changes the property; Save compares it with the mark and takes it over. The
    // change of 0.9e-5 is below the tolerance of 1e-5, so the radius stays exactly 1.
    circle->setRadiusValue(1 + 0.9e-5);
    circle->Save();
    EXPECT_DOUBLE_EQ(circle->GetRadius(), 1);
    // Just over the tolerance. The extra 1e-12 keeps the rounding of 1 + 1e-5 from deciding the
    // case.
    circle->setRadiusValue(1 + 1e-5 + 1e-12);
    circle->Save();
    EXPECT_DOUBLE_EQ(circle->GetRadius(), 1 + 1e-5 + 1e-12);
    circle->setRadiusValue(3);
    circle->Save();
    EXPECT_FLOAT_EQ(radiusDrawn(), 3);
    // Editing x or y puts the centre into z = 0; the radius alone keeps z.
    auto raised = Make<CKqMark3DCircle>([](CKqMark3DCircle& m) { m.Create({1, 1, 4}, 1.0F, {0, 0, 1}); });
    // A change of the radius alone, so the centre keeps its z of 4 until x is edited below.
    raised->setRadiusValue(2);
    raised->Save();
    EXPECT_DOUBLE_EQ(raised->GetCentre().z, 4);
    raised->setFirstxValue(-5);
    raised->Save();
    EXPECT_DOUBLE_EQ(raised->GetCentre().z, 0);
    EXPECT_DOUBLE_EQ(raised->GetCentre().x, -5) << "no range of its own: -5 stays -5";
}

TEST_F(RegionMarkEdits, TheHorseshoeArch) {
    // A radius below half the chord: the half circle, the member raised, the item as entered.
    auto half = Make<CKqMark3DMTShape>([](CKqMark3DMTShape& m) { m.Create({0, 0, 0}, {4, 0, 0}, {0, -1, 0}, 1, {0, 0, 1}); });
    // The chord is 4 long, so no circle with a radius below 2 can reach both ends. The radius of 1
    // becomes 2 in the mark, while the property still shows the 1 that was entered.
    EXPECT_DOUBLE_EQ(half->GetRadius(), 2);
    EXPECT_DOUBLE_EQ(dynamic_cast<CKqPropDouble*>(half->GetPropCollection()->FindGroupByName("半径")->GetGroup()->front())
                         ->GetValue(),
                     1);
    std::vector<plat::scene::Point> arch = Arch(half->GetMarkKey());
    ASSERT_EQ(arch.size(), 100u);
    // Each point must lie on the circle of radius 2 about the chord's midpoint (2, 0). The third
    // point at y = -1 puts the walls below the chord, so the arch has to be above it.
    for (const auto& p : arch) {
        EXPECT_NEAR(std::hypot(p.x - 2, p.y), 2, 1e-4);
        EXPECT_GE(p.y, -1e-6) << "the arch bulges away from the walls";
    }
    // Just above half the chord (rise below 1e-4): drawn from the midpoint.
    auto flat = Make<CKqMark3DMTShape>(
        [](CKqMark3DMTShape& m) { m.Create({0, 0, 0}, {4, 0, 0}, {0, -1, 0}, 2 + 1e-9, {0, 0, 1}); });
    // With r = 2 + 1e-9 the centre would be sqrt(r * r - 4), about 6.3e-5, away from the chord.
    // That is under the limit of 1e-4, so the midpoint is used, and the tolerance of 1e-12 tells
    // the two apart.
    EXPECT_NEAR(flat->GetArcCentre().x, 2, 1e-12);
    EXPECT_NEAR(flat->GetArcCentre().y, 0, 1e-12);
    // p3 on the chord: no wall height, every point finite.
    auto onChord = Make<CKqMark3DZQMTShape>(
        [](CKqMark3DZQMTShape& m) { m.Create({0, 0, 0}, {4, 0, 0}, {2, 0, 0}, 3, {0, 0, 1}); });
    arch = Arch(onChord->GetMarkKey());
    ASSERT_EQ(arch.size(), 100u);
    // Here the wall has no length, and making a unit direction of it would divide zero by zero;
    // one such value would spoil the whole polyline.
    for (const auto& p : arch) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(RegionMarkEdits, ACylinderAxisOfNoLengthStaysAsGiven) {
    auto cylinder = Make<CKqMark3DCylinder>(
        [](CKqMark3DCylinder& m) { m.Create(HPoint{0, 0, 0}, 1.0F, 2.0F, HPoint{0, 0, 0}); });
    // Editing the centre makes Save draw the cylinder again from the stored axis, so the axis of
    // no length goes through the redraw as well.
    cylinder->setFirstxValue(1);
    cylinder->Save();
    // The zero axis is kept as given and not replaced by a default direction.
    const MPoint3 axis = cylinder->GetAxis();
    EXPECT_EQ(axis.x, 0);
    EXPECT_EQ(axis.y, 0);
    EXPECT_EQ(axis.z, 0);
    plat::scene::Point first, second;
    float radius = 0;
    std::string caps;
    scene::Open_Segment_By_Key(cylinder->GetMarkKey());
    scene::Begin_Contents_Search(".", "cylinders");
    std::string type;
    scene::Key item = scene::kNoKey;
    scene::Find_Contents(type, item);
    scene::End_Contents_Search();
    scene::Close_Segment();
    ASSERT_TRUE(scene::Show_Cylinder(item, first, second, radius, caps));
    // The second end is found from the centre, the height and the axis. Scaling an axis of length
    // zero to 1 would make it not a number.
    EXPECT_TRUE(std::isfinite(second.x) && std::isfinite(second.y) && std::isfinite(second.z));
}

TEST_F(RegionMarkEdits, ABrickIsCrossedInSpaceButNotByACircle) {
    Brick(2);
    std::vector<int> ids;
    // The circle lies round the middle node of the eight bricks, so the empty result comes from
    // the 3D data set and not from a miss.
    auto circle = Make<CKqMark3DCircle>([](CKqMark3DCircle& m) { m.Create({1, 1, 1}, 0.5F, {0, 0, 1}); });
    circle->ComputeCrossElement(ids);
    EXPECT_TRUE(ids.empty());
    auto cylinder = Make<CKqMark3DCylinder>(
        [](CKqMark3DCylinder& m) { m.Create(HPoint{1, 1, -1}, 0.2F, 4.0F, HPoint{0, 0, 1}); });
    // The list is still empty from the circle, so it needs no clearing here; before the later
    // shapes it does, because the ids are appended.
    cylinder->ComputeCrossElement(ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "every brick touches the middle axis";
    ids.clear();
    auto plane = Make<CKqMark3DPlane>(
        [](CKqMark3DPlane& m) { m.Create({-1, -1, 0.5}, {3, -1, 0.5}, {3, 3, 0.5}, {-1, 3, 0.5}); });
    plane->ComputeCrossElement(ids);
    // The plane at z = 0.5 cuts the lower layer, bricks 1 to 4, and stays clear of the upper one,
    // which begins at z = 1.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    ids.clear();
    auto rectangle = Make<CKqMark3DZQRectangle>([](CKqMark3DZQRectangle& m) { m.Create({0, 0, 0}, {1, 1, 0}); });
    rectangle->ComputeCrossElement(ids);
    EXPECT_TRUE(ids.empty()) << "a 3D data set is never cut";
}

}  // namespace

namespace {

using namespace shapes_test;

// Each of the plane's twelve items moves its own corner's own coordinate.
TEST_F(RegionMarkEdits, EachPlaneItemEditsItsOwnCornerAndCoordinate) {
    using Setter = void (CKqMark3DPlane::*)(double);
    // Rows are corners and columns are axes, in the same order as the corners returned and the
    // axes below. A setter in the wrong place would make the test look for the change in another
    // coordinate.
    const Setter setters[4][3] = {
        {&CKqMark3DPlane::setFirstxValue, &CKqMark3DPlane::setFirstyValue, &CKqMark3DPlane::setFirstzValue},
        {&CKqMark3DPlane::setSecondxValue, &CKqMark3DPlane::setSecondyValue, &CKqMark3DPlane::setSecondzValue},
        {&CKqMark3DPlane::setThirdxValue, &CKqMark3DPlane::setThirdyValue, &CKqMark3DPlane::setThirdzValue},
        {&CKqMark3DPlane::setFouthxValue, &CKqMark3DPlane::setFouthyValue, &CKqMark3DPlane::setFouthzValue}};
    double MPoint3::*const axes[3] = {&MPoint3::x, &MPoint3::y, &MPoint3::z};
    for (int corner = 0; corner < 4; ++corner) {
        for (int axis = 0; axis < 3; ++axis) {
            // A new plane for each of the twelve edits, so that one edit cannot hide the error of
            // another.
            auto plane = Make<CKqMark3DPlane>(
                [](CKqMark3DPlane& m) { m.Create({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}); });
            // Starts from the corners the plane reports, and only one number becomes 7. All twelve
            // coordinates are compared, so a setter that also moves something else fails too.
            std::vector<MPoint3> expected = plane->GetCorners();
            expected[static_cast<std::size_t>(corner)].*axes[axis] = 7;
            (plane.get()->*setters[corner][axis])(7);
            // Carries the edited property into the corners. An edit of z lifts one corner out of
            // the plane of the other three, and the 7 must still come back as entered.
            plane->Save();
            const std::vector<MPoint3> corners = plane->GetCorners();
            for (std::size_t k = 0; k < 4; ++k) {
                for (double MPoint3::*a : axes) EXPECT_DOUBLE_EQ(corners[k].*a, expected[k].*a) << corner << axis << k;
            }
        }
    }
}

TEST_F(RegionMarkEdits, AShownOutlineStaysAnOutline) {
    auto circle = Make<CKqMark3DCircle>([](CKqMark3DCircle& m) { m.Create({1, 1, 0}, 1.0F, {0, 0, 1}); });
    auto cylinder = Make<CKqMark3DCylinder>(
        [](CKqMark3DCylinder& m) { m.Create(HPoint{0, 0, 0}, 1.0F, 2.0F, HPoint{0, 0, 1}); });
    // Plain pointers for the loop; the two unique pointers above keep the ownership.
    for (CKqMarkObject* mark : std::vector<CKqMarkObject*>{circle.get(), cylinder.get()}) {
        mark->SetStatus(1);
        mark->Redraw();  // as when its data set is shown
        scene::Open_Segment_By_Key(mark->GetMarkKey());
        // The circle is an outline with its faces off, the cylinder a body with them on. A redraw
        // that turned on the faces of both would fill the circle, so the expected value depends on
        // the mark.
        EXPECT_EQ(scene::Show_One_Visibility("faces"), mark == circle.get() ? "off" : "on") << mark->getName();
        EXPECT_EQ(scene::Show_One_Visibility("edges"), "on");
        scene::Close_Segment();
    }
}

}  // namespace
