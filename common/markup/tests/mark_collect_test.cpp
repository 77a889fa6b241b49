// The document's marks: ownership, lookups, deletion and the rebuild from
// the view's segment tree.
#include <gtest/gtest.h>

#include "../../frame/tests/view_stack_fixture.h"
#include "markup/kq_paper.h"
#include "markup/mark_collect.h"
#include "markup/mark_style.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "test_marks.h"

namespace {

namespace scene = plat::scene;
using mark_test::TestMark2D;

// Fixture on a real view stack. The styles are made before Init() runs. The destructor body runs
// before the members go, and the ViewStack base goes last, so marks_ is destroyed while view_
// still exists.
class Collection : public view_test::ViewStack {
protected:
    Collection() {
        CMarkStyle::MarkStytleInitial();
        Init();
    }
    ~Collection() override { CMarkStyle::MarkStytleInitial(); }

    // A saved mark in the group segment below "drawings" (a new one when
    // missing), not collected.
    TestMark2D* Made(const std::string& group = "Draw2DMark/Symbol") {
        // Create() runs with the group segment open, which places the mark's segment directly
        // below it; the group path is relative to the view's overwrite segment. The pointer is
        // unowned until a test hands it to marks_ or to a unique_ptr.
        auto* mark = new TestMark2D(&view_);
        scene::Open_Segment_By_Key(view_.GetOverwriteKey());
        scene::Open_Segment("drawings/" + group);
        mark->Create({{"P1", {0, 0, 0}}, {"P2", {5, 0, 0}}});
        scene::Close_Segment();
        scene::Close_Segment();
        return mark;
    }

    plat::ui::HeadlessDriver driver_;
    plat::ui::ScopedDriver useDriver_{driver_};
    plat::ui::ClassRegistration registration_{TestMark2D::ClassInfo()};
    // Declared last, so destroyed first, while the class registration and the headless driver are
    // still in place.
    CKqMarkCollect marks_;
};

TEST_F(Collection, MarksAreHeldOnceAndFoundByKeyAndExactGuid) {
    TestMark2D* first = Made();
    EXPECT_TRUE(marks_.Add(first));
    // A repeated Add() of the same object still answers true, so the return value does not tell
    // whether the list grew.
    EXPECT_TRUE(marks_.Add(first));
    EXPECT_EQ(marks_.GetMarkuObjList().size(), 1u) << "added twice, listed once";

    TestMark2D* twin = Made();
    // Two objects with one GUID are both listed. The GUID lookup goes on answering the first,
    // while the key lookup still tells them apart.
    twin->SetGuid(first->getGuid());
    marks_.Add(twin);
    EXPECT_EQ(marks_.GetMarkuObjList().size(), 2u);
    EXPECT_EQ(marks_.FindByGuid(first->getGuid()), first) << "the first keeps the GUID";
    EXPECT_EQ(marks_.FindMarkObjectByKey(twin->GetMarkKey()), twin);

    std::string lower = first->getGuid();
    // The GUID lookup compares case exactly. The cast to unsigned char is needed because
    // std::tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(marks_.FindByGuid(lower), nullptr);
    TestMark2D unsaved;
    marks_.Add(&unsaved);
    EXPECT_EQ(marks_.FindMarkObjectByKey(scene::kNoKey), nullptr) << "even with a mark without key";
    // The mark lives on the stack, so it must leave the collection before the scope ends.
    // DeleteByGuid() only takes it out of the list and does not destroy it.
    marks_.DeleteByGuid(unsaved.getGuid());

    TestMark2D nameless;
    nameless.SetGuid("");
    // An empty GUID is refused on the way in and on the way out, each with its own message box,
    // and the list stays at the two marks from above.
    EXPECT_FALSE(marks_.Add(&nameless));
    marks_.DeleteByDataObj(&nameless);
    ASSERT_EQ(driver_.MessageBoxes().size(), 2u);
    EXPECT_EQ(driver_.MessageBoxes()[0].text, "添加的对象的Guid有误。");
    EXPECT_EQ(driver_.MessageBoxes()[1].text, "对象中的Guid有误。");
    EXPECT_EQ(marks_.GetMarkuObjList().size(), 2u);
}

TEST_F(Collection, DeletingRemovesObjectSegmentAndIndex) {
    TestMark2D* kept = Made();
    TestMark2D* gone = Made();
    marks_.Add(kept);
    marks_.Add(gone);
    // Key and GUID are copied first, because DeleteByDataObj() destroys a mark the collection
    // holds.
    const scene::Key key = gone->GetMarkKey();
    const std::string guid = gone->getGuid();
    marks_.DeleteByDataObj(gone);
    EXPECT_EQ(scene::Show_Key_Type(key), "");
    EXPECT_EQ(marks_.FindByGuid(guid), nullptr);
    EXPECT_EQ(marks_.GetMarkuObjList().size(), 1u);

    // A mark owned elsewhere is not the collection's to delete.
    TestMark2D* foreign = Made();
    const scene::Key foreignKey = foreign->GetMarkKey();
    marks_.DeleteByDataObj(foreign);
    EXPECT_FALSE(marks_.Holds(foreign));
    EXPECT_EQ(scene::Show_Key_Type(foreignKey), "segment");
    EXPECT_EQ(foreign->GetMarkKey(), foreignKey);
    // Still alive after the refused deletion, so the test has to free it.
    delete foreign;

    // Taken out by GUID: the caller owns the mark and its segment stays.
    const scene::Key keptKey = kept->GetMarkKey();
    marks_.DeleteByGuid(kept->getGuid());
    EXPECT_TRUE(marks_.GetMarkuObjList().empty());
    EXPECT_EQ(scene::Show_Key_Type(keptKey), "segment");
    delete kept;
}

TEST_F(Collection, RebuildFindsMarksInEachGroupOnce) {
    const char* groups[] = {"draw3DMark/SectionView",   "draw3DMark/PMI",
                            "draw3DMark/measure/twoPointdistance", "draw3DMark/measure/PointToFacedistance",
                            "draw3DMark/3DSymbol",      "Draw2DMark/Marked/Label",
                            "Draw2DMark/Marked/TechnicalRequirements", "Draw2DMark/Symbol",
                            "Draw2DMark/Number",        "Draw2DMark/MagneticLine",
                            "Draw2DMark/Environment",   "Draw2DMark/Path",
                            "Draw2DMark/Panel",         "Draw2DMark/CutFaces",
                            "Draw2DMark/IntersectLines", "Draw2DMark/Illumination",
                            "Draw2DMark/Camara",        "Draw2DMark/Coordinate"};
    // The test keeps these objects. The rebuild makes its own objects from the same segments, so
    // original and rebuilt mark share a key but not an address.
    std::vector<std::unique_ptr<TestMark2D>> originals;
    for (const char* group : groups) originals.emplace_back(Made(group));
    // One level too deep, and a plain segment beside the marks: not marks.
    scene::Open_Segment_By_Key(originals[7]->GetMarkKey());
    // Index 7 is the mark in "Draw2DMark/Symbol", so "inner" lies inside a mark's own segment.
    // Neither it, nor "nested", nor the mark below "nested" may add to the 18 found.
    scene::Open_Segment("inner");
    scene::Close_Segment();
    scene::Close_Segment();
    std::unique_ptr<TestMark2D> deeper(Made("Draw2DMark/Symbol/nested"));

    marks_.ReBuildAllDataObject(&view_);
    ASSERT_EQ(marks_.GetMarkuObjList().size(), std::size(groups));
    auto mark = marks_.GetMarkuObjList().begin();
    for (const auto& original : originals) {
        // The list is compared position by position, so a change in the order in which the rebuild
        // visits the groups fails here.
        EXPECT_EQ((*mark)->GetMarkKey(), original->GetMarkKey()) << "in the order of the groups";
        EXPECT_EQ((*mark)->getGuid(), original->getGuid());
        EXPECT_EQ((*mark)->GetView(), &view_);
        ++mark;
    }
    EXPECT_EQ(marks_.FindMarkObjectByKey(deeper->GetMarkKey()), nullptr);

    // Again, into a collection that holds them: no second object per segment.
    marks_.ReBuildAllDataObject(&view_);
    EXPECT_EQ(marks_.GetMarkuObjList().size(), std::size(groups));
}

TEST_F(Collection, RebuildOnAViewWithoutDrawingsMakesTheGroupsOnly) {
    // With the whole drawing tree gone the rebuild has to create the group segments again and
    // finds no mark in them.
    scene::Delete_By_Key(modelView_->GetPaper()->GetDrawingKey());
    marks_.ReBuildAllDataObject(&view_);
    EXPECT_TRUE(marks_.GetMarkuObjList().empty());
    const std::string drawings = scene::Show_Segment(view_.GetOverwriteKey()) + "/drawings";
    EXPECT_NE(scene::Find_Segment_Key(drawings + "/draw3DMark/measure/PointToFacedistance"), scene::kNoKey);
    EXPECT_NE(scene::Find_Segment_Key(drawings + "/Draw2DMark/Camara"), scene::kNoKey);
    // A null view must be tolerated; the call only has to return.
    marks_.ReBuildAllDataObject(nullptr);
}

TEST_F(Collection, ARebuiltMarkWithoutGuidIsRefusedAndDestroyed) {
    std::unique_ptr<TestMark2D> original(Made());
    scene::Open_Segment_By_Key(original->GetMarkKey());
    // The segment still reads as a mark, but the object rebuilt from it has no GUID, so adding it
    // fails with the one message box counted below. The original object stays with its unique_ptr.
    scene::UnSet_One_User_Option("kq_guid");
    scene::Close_Segment();
    marks_.ReBuildAllDataObject(&view_);
    EXPECT_TRUE(marks_.GetMarkuObjList().empty());
    EXPECT_EQ(driver_.MessageBoxes().size(), 1u);
}

}  // namespace
