// Segment nodes found from keys, and the selection set's Ctrl and Shift rules.
#include "frame/tq_node.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "view_stack_fixture.h"

namespace view_test {
namespace {

namespace scene = plat::scene;
using Keys = std::vector<scene::Key>;

// Builds nodes with known inner keys, so that the lookup can be tried on the node's own segment, a
// segment below it and a piece of plain geometry.
class Nodes : public ViewStack {
protected:
    // A node with a polyline and a sub-segment.
    struct LineNode : CTqNode {
        // The node's segment is closed after buildHoopsSegment, so it is opened again by key to
        // receive the line and the inner segment. The two closes at the end match the inner open
        // and this one.
        void Build() {
            buildHoopsSegment();
            scene::Open_Segment_By_Key(getKey());
            const scene::Point points[2] = {{0, 0, 0}, {1, 1, 0}};
            line = insertPolyLine(2, points);
            inner = scene::Open_Segment("inner");
            scene::Close_Segment();
            scene::Close_Segment();
        }
        using CTqNode::clear;
        scene::Key line = scene::kNoKey, inner = scene::kNoKey;
    };

    // The node's segment is created inside the open one, here the view's overwrite segment.
    void Build(LineNode& node) {
        scene::Open_Segment_By_Key(view_.GetOverwriteKey());
        node.Build();
        scene::Close_Segment();
    }
};

// The lookup climbs from an inner segment to its node but answers null for geometry, for both
// empty key values and for the segment above the node.
TEST_F(Nodes, ANodeIsFoundFromItsSegmentsOnly) {
    LineNode node;
    Build(node);
    EXPECT_EQ(node.GetMarkType2(), 3);
    EXPECT_EQ(CTqNode::findNodeByKey(node.getKey()), &node);
    EXPECT_EQ(CTqNode::findNodeByKey(node.inner), &node);
    EXPECT_EQ(CTqNode::findNodeByKey(node.line), nullptr) << "a polyline is no segment";
    EXPECT_EQ(CTqNode::findNodeByKey(scene::kNoKey), nullptr);
    EXPECT_EQ(CTqNode::findNodeByKey(0), nullptr);
    EXPECT_EQ(CTqNode::findNodeByKey(view_.GetOverwriteKey()), nullptr);
}

// A node is recorded as text in its segment's user options, and text can be copied or outlive the
// node. The lookup therefore has to confirm what the text claims before it returns a pointer.
TEST_F(Nodes, ACopiedOrStaleMarkFindsNothing) {
    LineNode node;
    Build(node);
    scene::Open_Segment_By_Key(node.getKey());
    const std::string mark = scene::Show_User_Options();
    scene::Close_Segment();
    EXPECT_NE(mark.find("node pointer="), std::string::npos) << mark;

    // The same text on a segment outside the node.
    const scene::Key copy = scene::Open_Segment("/copy");
    scene::Set_User_Options(mark);
    scene::Close_Segment();
    EXPECT_EQ(CTqNode::findNodeByKey(copy), nullptr);

    // A number that names no node, and the mark of a deleted node.
    scene::Open_Segment_By_Key(copy);
    scene::Set_User_Options("node pointer=12345");
    scene::Close_Segment();
    EXPECT_EQ(CTqNode::findNodeByKey(copy), nullptr);
    // The genuine text goes back on the copy before the node is cleared, so that it now names a
    // node whose segments are gone.
    scene::Open_Segment_By_Key(copy);
    scene::Set_User_Options(mark);
    scene::Close_Segment();
    node.clear();
    EXPECT_EQ(scene::Show_Key_Type(node.inner), "");
    EXPECT_EQ(CTqNode::findNodeByKey(copy), nullptr);
}

// Three sibling segments stand for pickable parts, and the modifier keys are set directly in the
// desktop's key state.
class Selection : public ViewStack {
protected:
    Selection() {
        scene::Open_Segment_By_Key(view_.GetOverwriteKey());
        for (const char* name : {"a", "b", "c"}) {
            keys_.push_back(scene::Open_Segment(name));
            scene::Insert_Marker(0, 0, 0);
            scene::Close_Segment();
        }
        scene::Close_Segment();
    }
    // The key state belongs to the desktop, not to the fixture, so a held modifier would leak into
    // the next test.
    ~Selection() override { plat::ui::Desktop::Get().Keys().Clear(); }

    HTqSelectionSet& Set() { return *modelView_->getSelectionSet(); }
    // Clears the keys first, so at most one is down afterwards; 0 means none.
    void Hold(int key) {
        plat::ui::Desktop::Get().Keys().Clear();
        if (key != 0) plat::ui::Desktop::Get().Keys().SetDown(key, true);
    }
    // Answers in the order of keys_, not in the order of selection, so the expected lists are
    // written a, b, c whatever was clicked first.
    Keys Selected() {
        Keys out;
        for (scene::Key key : keys_) {
            if (Set().IsSelected(key)) out.push_back(key);
        }
        return out;
    }
    void Click(scene::Key key) { Set().Select(key, 0, nullptr, false); }

    Keys keys_;
};

// Ctrl and Shift behave alike here: b joins a, a second click on a removes it, and a plain click
// on c drops b.
TEST_F(Selection, CtrlAndShiftToggleAPlainClickReplaces) {
    const scene::Key a = keys_[0], b = keys_[1], c = keys_[2];
    for (int modifier : {plat::ui::VK_CONTROL, plat::ui::VK_SHIFT}) {
        Hold(0);
        Click(a);
        Hold(modifier);
        Click(b);
        EXPECT_EQ(Selected(), (Keys{a, b})) << modifier;
        Click(a);
        EXPECT_EQ(Selected(), (Keys{b})) << modifier;
        Hold(0);
        Click(c);
        EXPECT_EQ(Selected(), (Keys{c})) << modifier;
    }
}

TEST_F(Selection, AClickOnNothing) {
    Click(keys_[0]);
    // A segment key is set beforehand, so that the miss can be seen to reset it while the
    // selection stays.
    Set().setSegmentKey(keys_[0]);
    Hold(plat::ui::VK_CONTROL);
    Click(scene::kNoKey);
    EXPECT_EQ(Selected(), (Keys{keys_[0]})) << "Ctrl keeps the selection";
    EXPECT_EQ(Set().getSegmentKey(), scene::kNoKey);
    EXPECT_EQ(Set().getSelNode(), nullptr);
    Hold(0);
    Click(scene::kNoKey);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(Selection, ListsToggleOrReplace) {
    const scene::Key a = keys_[0], b = keys_[1], c = keys_[2];
    Click(c);
    // The temporary vector lives until the end of the statement, long enough for the call to read
    // its data.
    Set().Select(std::vector<scene::Key>{a, b}.data(), 2, 0, nullptr, false);
    EXPECT_EQ(Selected(), (Keys{a, b}));
    Hold(plat::ui::VK_SHIFT);
    // With Shift each key of the list toggles on its own: from a and b, the list b, c removes b
    // and adds c.
    Set().Select(std::vector<scene::Key>{b, c}.data(), 2, 0, nullptr, false);
    EXPECT_EQ(Selected(), (Keys{a, c}));
}

// Case does not matter, and a name without a level of its own, such as "edge" or the empty text,
// gives 1.
TEST_F(Selection, LevelsByName) {
    for (auto [text, level] : {std::pair{"part", 1}, std::pair{"FACE", 6}, std::pair{"Feature", 8},
                               std::pair{"edge", 1}, std::pair{"", 1}}) {
        EXPECT_EQ(HTqSelectionSet::stringToLevel(text), level) << text;
    }
}

// The second argument decides whether a level is applied or just stored. Level 8 leaves the
// scene's settings as they were, 16 shows lines and 6 hides them.
TEST_F(Selection, ApplyingALevelSetsWhatTheSceneShowsAndRedraws) {
    int redraws = 0;
    view_.SetRepaintHandler([&](scene::HBaseView&) { ++redraws; });
    auto sceneSettings = [&] {
        scene::Open_Segment_By_Key(view_.GetSceneKey());
        const std::string settings = scene::Show_Visibility() + " | " + scene::Show_Selectability();
        scene::Close_Segment();
        return settings;
    };
    const std::string before = sceneSettings();
    Set().setSelectLevel(8, true);
    EXPECT_EQ(Set().getSelectLevel(), 8u);
    EXPECT_EQ(sceneSettings(), before);
    EXPECT_EQ(redraws, 1);

    Set().setSelectLevel(16, true);
    EXPECT_NE(sceneSettings().find("lines=on"), std::string::npos) << sceneSettings();
    Set().setSelectLevel(6, true);
    EXPECT_NE(sceneSettings().find("lines=off"), std::string::npos) << sceneSettings();
    // Stored without being applied: the redraw count stays at 3 and the lines stay off, although
    // level 16 would show them.
    Set().setSelectLevel(16, false);
    EXPECT_EQ(redraws, 3);
    EXPECT_NE(sceneSettings().find("lines=off"), std::string::npos) << "stored only";
}

}  // namespace
}  // namespace view_test
