// The mark base: type registry, segment storage, picking, highlight and
// visibility; the 2D mark's control points.
#include <gtest/gtest.h>

#include <cctype>

#include "../../frame/tests/view_stack_fixture.h"
#include "frame/command_object.h"
#include "markup/kq_mark_object.h"
#include "markup/kq_paper.h"
#include "markup/mark_style.h"
#include "platform/scene/view/display.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "propgrid/prop_collection.h"
#include "test_marks.h"

namespace {

namespace scene = plat::scene;
using mark_test::TestMark2D;

// Claims type number 2 together with Cylinder, which lets the registry test see which of two
// classes with one number gets made.
class Circle : public CKqMarkObject {
    PLAT_UI_DECLARE_DYNAMIC(Circle)
public:
    Circle() { m_nType = 2; }
};
PLAT_UI_IMPLEMENT_SERIAL(Circle, CKqMarkObject, 2)

class Cylinder : public CKqMarkObject {
    PLAT_UI_DECLARE_DYNAMIC(Cylinder)
public:
    Cylinder() { m_nType = 2; }
};
PLAT_UI_IMPLEMENT_SERIAL(Cylinder, CKqMarkObject, 2)

class TextBox : public CKqMark2DObject {
    PLAT_UI_DECLARE_DYNAMIC(TextBox)
public:
    TextBox() { m_nType = 6; }
};
PLAT_UI_IMPLEMENT_SERIAL(TextBox, CKqMark2DObject, 6)

class Command : public CCommandObject {
    PLAT_UI_DECLARE_DYNAMIC(Command)
public:
    // Number 201 belongs to a command. It sits in the same registry as the marks, yet must never
    // come out of the mark factory.
    Command() : CCommandObject(201) {}
    bool Run(std::int64_t, std::uint64_t) override { return true; }
    bool Undo() override { return true; }
    bool Redo() override { return true; }
};
PLAT_UI_IMPLEMENT_SERIAL(Command, CCommandObject, 201)

// A scene of its own, with the mark styles made anew in it.
class Marks : public ::testing::Test {
protected:
    Marks() {
        // The members are already constructed here, so scene_ is the database in use. The sink
        // goes in before the styles are made, and messages from that step are caught too.
        scene_.SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
        CMarkStyle::MarkStytleInitial();
    }
    ~Marks() override { CMarkStyle::MarkStytleInitial(); }

    // A saved test mark in a new segment below "/marks".
    TestMark2D& Made(std::vector<TestMark2D::NamedPoint> points = {{"P1", {10, 10, 0}}, {"P2", {20, 10, 0}}}) {
        // Each mark is held through a unique_ptr, so the returned reference stays good when later
        // calls make the vector grow.
        marks_.push_back(std::make_unique<TestMark2D>());
        scene::Open_Segment("/marks");
        marks_.back()->Create(points);
        scene::Close_Segment();
        return *marks_.back();
    }

    // Reads the net value, which includes what the segment inherits. String values come back in
    // single quotes, so an option stored as empty reads as '' and differs from a missing one.
    std::string NetOption(scene::Key key, std::string_view name) {
        scene::Open_Segment_By_Key(key);
        std::string value = scene::PShow_One_Net_User_Option(name);
        scene::Close_Segment();
        return value;
    }

    plat::ui::HeadlessDriver driver_;
    plat::ui::ScopedDriver useDriver_{driver_};
    scene::Database scene_;
    scene::UseDatabase use_{scene_};
    std::vector<std::string> log_;
    plat::ui::ClassRegistration registration_{TestMark2D::ClassInfo()};
    // Declared last, so the marks are destroyed first, while the database, the log and the class
    // registration still exist.
    std::vector<std::unique_ptr<TestMark2D>> marks_;
};

TEST_F(Marks, ATypeIdCreatesOnlyAMarkOfItsRegisteredClass) {
    // The order matters: both classes claim number 2, and Cylinder, registered later, is the one
    // FromType(2) makes.
    const plat::ui::ClassRegistration circle{Circle::ClassInfo()}, cylinder{Cylinder::ClassInfo()};
    const plat::ui::ClassRegistration textBox{TextBox::ClassInfo()}, command{Command::ClassInfo()};
    struct Case {
        int type;
        const plat::ui::RuntimeClass* made;
    };
    // Numbers 0 and 180 have no class here. Number 201 has one, but it is not a mark, so the
    // factory answers null for it as well.
    for (const Case& c : {Case{2, &Cylinder::ClassInfo()}, Case{6, &TextBox::ClassInfo()}, Case{0, nullptr},
                          Case{180, nullptr}, Case{201, nullptr}}) {
        const std::unique_ptr<CKqMarkObject> mark = CKqMarkObject::FromType(c.type);
        EXPECT_EQ(mark ? mark->GetRuntimeClass() : nullptr, c.made) << c.type;
    }
    EXPECT_EQ(CKqMarkObject::GetRuntimeClassFromType(201), &Command::ClassInfo()) << "one registry for both";
    // The two base classes cannot be created through the registry, though the next test constructs
    // the first one directly.
    EXPECT_FALSE(CKqMarkObject::ClassInfo().IsCreatable());
    EXPECT_FALSE(CKqMark2DObject::ClassInfo().IsCreatable());
}

TEST_F(Marks, ANewMarkHasTheBaseIdentity) {
    const CKqMarkObject mark;
    EXPECT_EQ(mark.GetTypeId(), 6);
    EXPECT_EQ(mark.GetVersion(), 100);
    EXPECT_EQ(mark.GetStatus(), -1);
    EXPECT_EQ(mark.GetMarkKey(), scene::kNoKey);
    const std::string guid = mark.getGuid();
    ASSERT_EQ(guid.size(), 36u);
    // Dashes at 8, 13, 18 and 23 split the 36 characters into groups of 8, 4, 4, 4 and 12.
    for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(guid[i], '-');
    for (std::size_t i = 0; i < guid.size(); ++i) {
        // Positions 14 to 17 are the third group, whose letters are lower case while the others
        // are upper case, as in 0A1B2C3D-0000-00ab-0000-000000000001. Digits pass both checks.
        const bool thirdGroup = i >= 14 && i < 18;
        EXPECT_FALSE(thirdGroup ? std::isupper(static_cast<unsigned char>(guid[i])) != 0
                                : std::islower(static_cast<unsigned char>(guid[i])) != 0)
            << guid << " at " << i;
    }
    CKqPropCollection* props = mark.GetPropCollection();
    ASSERT_EQ(props->GetSize(), 1);
    EXPECT_EQ(props->GetList()->front()->GetPropDisplayName(), "名称");
    // The property must point back to the mark it was made for, not to a copy or to nothing.
    EXPECT_EQ(props->GetList()->front()->GetParentObj(), &mark);
}

TEST_F(Marks, SavedOptionsRebuildTheMarkOnAFreshObject) {
    TestMark2D& mark = Made();
    mark.SetType("结构单元");
    mark.SetGuid("0A1B2C3D-0000-00ab-0000-000000000001");
    mark.SetStatus(1);
    mark.SetTextScale(2.5f);
    // The checks below read through a second object, so they see just what reached the segment,
    // not the state of this one.
    mark.Save();
    EXPECT_EQ(NetOption(mark.GetMarkKey(), "kq_type"), "'markobj'");
    EXPECT_EQ(NetOption(mark.GetMarkKey(), "type"), "'结构单元'");
    EXPECT_EQ(NetOption(mark.GetMarkKey(), "subtype"), "''");

    // FromKey() picks the class from the type number stored in the segment, then reads the rest,
    // so the result is a TestMark2D and not a bare base object.
    const std::unique_ptr<CKqMarkObject> read = CKqMarkObject::FromKey(mark.GetMarkKey(), nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_NE(dynamic_cast<TestMark2D*>(read.get()), nullptr);
    EXPECT_EQ(read->GetVersion(), 100);
    EXPECT_EQ(read->getGuid(), "0A1B2C3D-0000-00ab-0000-000000000001") << "the case is kept";
    EXPECT_EQ(read->GetType(), "结构单元");
    EXPECT_EQ(read->GetSubType(), "");
    EXPECT_EQ(read->GetStatus(), 1);
    EXPECT_FLOAT_EQ(read->GetTextScale(), 2.5f);
    // The control points come back too, read from the mark's sub-segments.
    EXPECT_EQ(static_cast<TestMark2D*>(read.get())->GetContralPoints()->GetlistContralPoints().size(), 2u);

    // A segment without subtype reads "标记"; another version reads nothing.
    scene::Open_Segment_By_Key(mark.GetMarkKey());
    scene::UnSet_One_User_Option("subtype");
    scene::Close_Segment();
    EXPECT_EQ(CKqMarkObject::FromKey(mark.GetMarkKey(), nullptr)->GetSubType(), "标记");
    // Rewrites only the stored type and version. The object is still made and reports version 101,
    // but type and status keep the values of a new mark, since the other options are read for a
    // known version only.
    CKqMarkObject::SetMarkTypeByKey(mark.GetMarkKey(), TestMark2D::kTypeId, 101);
    const std::unique_ptr<CKqMarkObject> other = CKqMarkObject::FromKey(mark.GetMarkKey(), nullptr);
    EXPECT_EQ(other->GetVersion(), 101);
    EXPECT_EQ(other->GetType(), "");
    EXPECT_EQ(other->GetStatus(), -1);
    // The streamed log_.front() is evaluated only if the check fails, so it never touches an empty
    // vector.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(Marks, WithoutASegmentNothingIsWrittenAndBadKeysAreRefused) {
    TestMark2D unsaved;
    // Save() on a mark without a key must not create a segment.
    unsaved.Save();
    EXPECT_EQ(scene::Find_Segment_Key("/marks"), scene::kNoKey);
    EXPECT_EQ(CKqMarkObject::FromKey(scene::kNoKey, nullptr), nullptr);
    const scene::Key plain = scene::Create_Segment("/plain");
    EXPECT_EQ(CKqMarkObject::FromKey(plain, nullptr), nullptr) << "no type: no mark";

    scene::Open_Segment_By_Key(plain);
    // A marker's key is valid in the scene but names geometry, not a segment. That gives type -1
    // and a message box.
    const scene::Key marker = scene::Insert_Marker(0, 0, 0);
    scene::Close_Segment();
    EXPECT_EQ(CKqMarkObject::GetMarkTypeByKey(marker), -1);
    // Exactly one box, from the marker: refusing kNoKey and the plain segment above stays silent.
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver_.MessageBoxes()[0].text, "不是一个段，需要特殊处理方可！");
    // Deleting a mark that has no segment answers 0 and reports the bad key.
    EXPECT_EQ(unsaved.DeleteSelf(0), 0);
    EXPECT_EQ(driver_.MessageBoxes().back().text, "删除时，对象的key值有误！");
}

TEST_F(Marks, APickedKeyIsRaisedToItsMark) {
    TestMark2D& mark = Made();
    // The point's segment lies two levels below the mark, and the marker is the geometry inside
    // it. FindRoot() climbs from either to the mark and returns the mark's own key unchanged.
    const scene::Key point = scene::Find_Segment_Key(scene::Show_Segment(mark.GetMarkKey()) + "/ContralPoints/P1");
    const scene::Key marker = mark.GetContralPoints()->FindContralPointByName("P1")->GetContralPointKey();
    for (scene::Key key : {mark.GetMarkKey(), point, marker}) {
        EXPECT_EQ(CKqMarkObject::FindRoot(key), mark.GetMarkKey()) << key;
    }
    EXPECT_EQ(CKqMarkObject::IsMarkObject(point), 1) << "net: sub-segments answer too";
    EXPECT_EQ(CKqMarkObject::IsMarkObject(marker), 0) << "not a segment";
    EXPECT_EQ(CKqMark2DObject::IsContralPointKey(point), 1);
    EXPECT_EQ(CKqMark2DObject::IsContralPointKey(mark.GetMarkKey()), 0);
    // No mark lies on the way up from here, so the climb ends with kNoKey.
    const scene::Key outside = scene::Create_Segment("/other/deeper");
    EXPECT_EQ(CKqMarkObject::FindRoot(outside), scene::kNoKey);
    EXPECT_EQ(CKqMarkObject::IsMarkObject(outside), 0);
    EXPECT_EQ(CKqMarkObject::FindRoot(scene::kNoKey), scene::kNoKey);
}

TEST_F(Marks, HighlightAndRedrawReadBackAsNetAttributes) {
    TestMark2D& mark = Made();
    const scene::Key point = scene::Find_Segment_Key(scene::Show_Segment(mark.GetMarkKey()) + "/ContralPoints/P1");
    // Runs the query while the key's segment is open, since the PShow calls answer for the open
    // segment.
    auto net = [&](scene::Key key, auto show) {
        scene::Open_Segment_By_Key(key);
        std::string value = show();
        scene::Close_Segment();
        return value;
    };
    mark.SetHightLight();
    EXPECT_EQ(mark.IsHightLight(), 1);
    // Read at a control point's segment, not at the mark, to show that the highlight reaches the
    // segments below through inheritance.
    EXPECT_EQ(net(point, [] { return scene::PShow_One_Net_Color("lines"); }), "red");
    EXPECT_NE(net(point, [] { return scene::PShow_One_Net_Rendering_Option("attribute lock"); }), "");
    mark.UnSetHightLight();
    EXPECT_EQ(mark.IsHightLight(), 0);
    EXPECT_EQ(net(point, [] { return scene::PShow_One_Net_Color("lines"); }), "")
        << "the base unsets the colour; a mark restyles itself with its own";
    EXPECT_EQ(net(point, [] { return scene::PShow_One_Net_Rendering_Option("attribute lock"); }), "");

    mark.Redraw();  // status -1: hidden and locked
    EXPECT_EQ(net(point, [] { return scene::PShow_One_Net_Visibility("lines"); }), "off");
    // Status 1 turns the mark's lines on again, so Redraw() also has to undo the hiding and
    // locking left by the call before it.
    mark.SetStatus(1);
    mark.Redraw();
    EXPECT_EQ(net(mark.GetMarkKey(), [] { return scene::PShow_One_Net_Visibility("lines"); }), "on");
    EXPECT_EQ(net(point, [] { return scene::PShow_One_Net_Visibility("markers"); }), "off")
        << "control points stay hidden";
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(Marks, ADeletedSegmentIsForgotten) {
    // Both ways of deletion must leave the mark without a key: DeleteSelf() in the first pass,
    // ClearMySelf() in the second.
    for (int clear : {0, 1}) {
        TestMark2D& mark = Made();
        const scene::Key key = mark.GetMarkKey();
        EXPECT_EQ(clear ? mark.ClearMySelf() : mark.DeleteSelf(0), 1);
        EXPECT_EQ(scene::Show_Key_Type(key), "");
        EXPECT_EQ(mark.GetMarkKey(), scene::kNoKey) << clear;
        // Emptied here so that the check below judges the three following calls alone. With the
        // key forgotten they have nothing to open and must log nothing.
        log_.clear();
        mark.Save();
        mark.Redraw();
        mark.SetHightLight();
        EXPECT_TRUE(log_.empty()) << "nothing reaches the deleted segment: " << log_.front();
    }
    // back() is the mark of the second pass, the one cleared by ClearMySelf().
    EXPECT_FALSE(marks_.back()->GetContralPoints()->HasContralPoint()) << "ClearMySelf drops the points";
}

TEST_F(Marks, ControlPointsArePickedWithinFourMillimetres) {
    CKqContralPoints points;
    points.AddPoint("A", 0, 0, 0);
    points.AddPoint("B", 4, 0, 0);
    points.AddPoint("hidden", 6, 0, 0);
    // An invisible point cannot be picked, even when it is the nearest.
    points.FindContralPointByName("hidden")->SetVisible(0);
    struct Case {
        float x;
        const char* found;
    };
    // The limit is exclusive: 3.99 from A hits, 4.0 misses. At x = 2 both points are 2 away and A,
    // added first, wins. At x = 8 the hidden point is 2 away and is skipped, while B is exactly 4
    // away, so nothing is found. At x = 6 the hidden point is hit dead on, yet B answers.
    for (const Case& c : {Case{-3.99f, "A"}, Case{-4.0f, ""}, Case{2.0f, "A"}, Case{7.99f, "B"}, Case{8.0f, ""},
                          Case{6.0f, "B"}}) {
        EXPECT_EQ(points.FindContralPoint(c.x, 0, 0), c.found) << c.x;
    }
    CKqContralPoints empty;
    EXPECT_EQ(empty.FindContralPoint(0, 0, 0), "");
}

TEST_F(Marks, ThePointsOfAMarkArePickedThroughItsMatrix) {
    TestMark2D& mark = Made({{"P1", {0, 0, 0}}});
    scene::Open_Segment_By_Key(mark.GetMarkKey());
    scene::Matrix shift = scene::kIdentityMatrix;
    // Element 12 is the translation along x, so P1, stored at 0, appears at x = 100. A pick at 102
    // is then 2 away and hits, and a pick at 2 is 98 away and misses.
    shift[12] = 100;
    scene::Set_Modelling_Matrix(shift);
    scene::Close_Segment();
    EXPECT_EQ(mark.FindMarkPoint(&mark, 102, 0, 0), "P1");
    EXPECT_EQ(mark.FindMarkPoint(&mark, 2, 0, 0), "");
    // This overload knows no matrix and measures against the stored coordinates, where 2 is 2 away
    // from P1.
    EXPECT_EQ(mark.FindMarkPoint(2, 0, 0), "P1") << "without the mark: plain distances";
}

TEST_F(Marks, NamesAreUniqueByConventionAndFoundIgnoringCase) {
    CKqContralPoints points;
    points.AddPoint("P1", 0, 0, 0);
    // A repeated name brings a message box, but the point is added all the same.
    points.AddPoint("P1", 5, 0, 0);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver_.MessageBoxes()[0].text, "控制点重名");
    EXPECT_EQ(points.GetlistContralPoints().size(), 2u);
    // The exact spelling finds the point added last, at 5. Another case falls back to a scan of
    // the list, which meets the one at 0 first.
    EXPECT_EQ(points.FindContralPointByName("P1")->X(), 5);
    EXPECT_EQ(points.FindContralPointByName("p1")->X(), 0) << "the list scan meets the first";
    // Removes one point per call, the one the exact lookup answers. The older point then takes
    // over the name, and the second call removes that one.
    points.DeleteContralPointByName("P1");
    EXPECT_EQ(points.FindContralPointByName("P1")->X(), 0);
    points.DeleteContralPointByName("P1");
    EXPECT_EQ(points.FindContralPointByName("P1"), nullptr);

    CKqContralPoint nameless("", 0, 0, 0);
    scene::Open_Segment("/cp");
    // Without a name Create() reports and builds nothing, so the key stays unset.
    nameless.Create();
    scene::Close_Segment();
    EXPECT_EQ(driver_.MessageBoxes().back().text, "控制点没有名称！");
    EXPECT_EQ(nameless.GetContralPointKey(), scene::kNoKey);
}

TEST_F(Marks, PointsAreRebuiltFromTheSegmentAndMoveTheirMarkers) {
    TestMark2D& mark = Made();
    CKqContralPoints read;
    EXPECT_EQ(read.ParseContralPoint(mark.GetMarkKey()), 1);
    ASSERT_EQ(read.GetlistContralPoints().size(), 2u);
    CKqContralPoint* p2 = read.FindContralPointByName("P2");
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->X(), 20);
    // The point moves from (20, 10) by (1, 2) to (21, 12). The position is then read from the
    // marker in the scene, to show that the move did not stop at the object's own coordinates.
    p2->MovePoint(1, 2, 0);
    scene::Point at;
    ASSERT_TRUE(scene::Show_Marker(p2->GetContralPointKey(), at));
    EXPECT_EQ(at.x, 21);
    EXPECT_EQ(at.y, 12);
    CKqContralPoint unbuilt("Q", 1, 1, 1);
    unbuilt.SetPoint(5, 5, 5);
    EXPECT_EQ(unbuilt.X(), 1) << "no marker yet: nothing changes";

    // A mark segment without points gets an empty "ContralPoints".
    const scene::Key bare = scene::Create_Segment("/bare");
    // Parsing replaces the two points read before, so none are left after a segment that has none.
    // The answer is still 1; only a missing key gives 0.
    EXPECT_EQ(read.ParseContralPoint(bare), 1);
    EXPECT_FALSE(read.HasContralPoint());
    EXPECT_NE(scene::Find_Segment_Key("/bare/ContralPoints"), scene::kNoKey);
    EXPECT_EQ(read.ParseContralPoint(scene::kNoKey), 0);

    const std::unique_ptr<CKqMark2DObject> pasted = CKqMark2DObject::PasteFromKeyTemp(mark.GetMarkKey());
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted->getGuid(), mark.getGuid()) << "a paste takes no identity";
    EXPECT_EQ(pasted->GetContralPoints()->GetlistContralPoints().size(), 2u);
    // The segment has control point storage by now but no mark type, so there is nothing to paste.
    EXPECT_EQ(CKqMark2DObject::PasteFromKeyTemp(bare), nullptr);
    EXPECT_EQ(mark.AttatchSelectType(0x80000), 1);
    EXPECT_EQ(CKqMarkObject().AttatchSelectType(0x80000), 0);
}

// The control points on a real view: drawn only while the mark is selected.
class MarksOnAView : public view_test::ViewStack {
protected:
    MarksOnAView() {
        CMarkStyle::MarkStytleInitial();
        Init();
    }
    ~MarksOnAView() override { CMarkStyle::MarkStytleInitial(); }

    // Blue pixels around the window point of the sheet's centre.
    int BluePixels() {
        // Renders the view and counts in a 20 by 20 pixel square around (400, 200). A pixel counts
        // as blue when its third channel is above 150 and the other two are below 100.
        const plat::img::Image picture = scene::RenderView(view_);
        int count = 0;
        for (int y = 190; y < 210; ++y) {
            for (int x = 390; x < 410; ++x) {
                const std::uint8_t* p = picture.Pixel(x, y);
                count += p[2] > 150 && p[0] < 100 && p[1] < 100;
            }
        }
        return count;
    }

    plat::ui::ClassRegistration registration_{TestMark2D::ClassInfo()};
};

TEST_F(MarksOnAView, ControlPointsShowOnlyWhileSelected) {
    TestMark2D mark(&view_);
    scene::Open_Segment_By_Key(modelView_->GetPaper()->GetSymbolKey());
    // (148.5, 105) is half of the 297 x 210 sheet. The mark is created below the sheet's symbol
    // group to inherit its transform, which takes this point to the window's centre, where
    // BluePixels() looks.
    mark.Create({{"P1", {148.5f, 105, 0}}});
    scene::Close_Segment();
    mark.SetStatus(1);
    mark.Redraw();
    // Being visible through status 1 and a redraw is not enough: the points wait for
    // ShowContralPoint(1).
    EXPECT_EQ(BluePixels(), 0);
    mark.ShowContralPoint(1);
    EXPECT_GT(BluePixels(), 0);
    mark.ShowContralPoint(0);
    EXPECT_EQ(BluePixels(), 0);
}

}  // namespace
