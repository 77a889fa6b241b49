// The selection set: keys and lists, and the highlight it shows and takes back.
#include "platform/scene/view/selection_set.h"
#include "view_fixture.h"

namespace plat::scene {
namespace {

using testing::Opened;
using testing::ViewTest;

// Checks a selection set against a small scene of three sibling segments with one marker each. The
// first segment carries its own colours and attribute lock while the other two have none, so a
// restored state can be told from a cleared one. The tests select through the set, then ask the
// set or read the segments back from the database.
class Selections : public ViewTest {
protected:
    Selections() {
        Opened open(view_.GetOverwriteKey());
        for (Key& part : parts_) {
            part = Open_Segment("");
            Insert_Marker(0, 0, 0);
            Close_Segment();
        }
        Opened first(parts_[0]);
        Set_Color("faces=red,markers=blue");
        Set_Rendering_Options("attribute lock = visibility");
    }

    std::string ColourOf(Key key) {
        Opened open(key);
        return Show_Color();
    }
    std::string LockOf(Key key) {
        Opened open(key);
        return Show_One_Rendering_Option("attribute lock");
    }

    HSelectionSet set_{&view_};
    Key parts_[3] = {};
};

TEST_F(Selections, KeysAndListsAreSelectedOnce) {
    set_.Select(parts_[1], 0, nullptr, false);
    set_.Select(parts_[1], 0, nullptr, false);
    EXPECT_EQ(set_.GetSize(), 1);
    const Key list[2] = {parts_[0], parts_[2]};
    const Key include[1] = {42};
    // New keys go to the end: parts_[1] is at 0, the list adds parts_[0] at 1 and parts_[2] at 2,
    // and position 3 lies past the end.
    set_.Select(list, 2, 1, include, false);
    EXPECT_EQ(set_.GetSize(), 3);
    EXPECT_EQ(set_.GetAt(1), parts_[0]);
    EXPECT_EQ(set_.GetAt(3), kNoKey);
    EXPECT_EQ(set_.GetIncludeKeys(parts_[2]), std::vector<Key>{42});
    EXPECT_TRUE(set_.DeSelect(parts_[0], false));
    EXPECT_FALSE(set_.DeSelect(parts_[0], false));
    EXPECT_FALSE(set_.IsSelected(parts_[0]));
    EXPECT_TRUE(set_.IsSelected(parts_[2]));
    // Neither key is added: 3 less the one deselected leaves 2.
    set_.Select(kNoKey, 0, nullptr, false);
    set_.Select(987654, 0, nullptr, false);  // no such key
    EXPECT_EQ(set_.GetSize(), 2);
    set_.DeSelectAll();
    EXPECT_EQ(set_.GetSize(), 0);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Selections, TheHighlightIsShownAndTakenBack) {
    HPixelRGBA face;
    // The 0.5 reads back as 0.501961, which is 128/255, so the value passes through 8-bit steps.
    face.Setf(0, 1, 0, 0.5f);
    set_.SetSelectionFaceColor(face);
    set_.SetSelectionEdgeColor({255, 0, 255, 0});
    set_.SetSelectionMarkerColor({0, 0, 255, 0});
    EXPECT_EQ(set_.HighlightColourText(),
              "faces=(diffuse=(r=0 g=1 b=0),transmission=(r=0.501961 g=0.501961 b=0.501961)),edges=(r=1 g=0 b=1),"
              "lines=(r=1 g=0 b=1),text=(r=1 g=0 b=1),markers=(r=0 g=0 b=1)");

    const std::string before = ColourOf(parts_[0]);
    set_.Select(parts_[0], 0, nullptr, true);
    EXPECT_NE(ColourOf(parts_[0]), before);
    // The segment's own lock on visibility stays, with the colour lock added beside it.
    EXPECT_EQ(LockOf(parts_[0]), "(visibility,color=(faces,edges,lines,markers,text))");
    {
        // The lock makes what lies below show the highlight too.
        Opened open(parts_[0]);
        Begin_Contents_Search(".", "markers");
        std::string type;
        Key marker = kNoKey;
        Find_Contents(type, marker);
        End_Contents_Search();
        Open_Geometry(marker);
        // A colour set on the marker itself would normally win over its segment's; the net colour
        // stays the highlight's blue.
        Set_Color("markers=yellow");
        EXPECT_EQ(PShow_One_Net_Color("markers"), "(r=0 g=0 b=1)");
        Close_Geometry();
    }
    set_.DeSelect(parts_[0], false);
    EXPECT_EQ(ColourOf(parts_[0]), before);
    EXPECT_EQ(LockOf(parts_[0]), "visibility");

    set_.Select(parts_[1], 0, nullptr, false);
    set_.SetSelectionMarkerColor({255, 0, 0, 0});
    // The segment is already selected when the colour changes, so this call has to bring the new
    // colour to it.
    set_.UpdateHighlightStyle();
    {
        Opened open(parts_[1]);
        EXPECT_EQ(Show_One_Color("markers"), "(r=1 g=0 b=0)");
    }
    set_.DeSelectAll();
    // Empty texts show the highlight removed, with nothing left in its place.
    EXPECT_EQ(ColourOf(parts_[1]), "");
    EXPECT_EQ(LockOf(parts_[1]), "");
}

TEST_F(Selections, ASelectionOutlivesItsSegment) {
    set_.Select(parts_[2], 0, nullptr, false);
    // The key stays in the set after its segment is gone, and taking it out must not log an error.
    Delete_By_Key(parts_[2]);
    EXPECT_TRUE(set_.DeSelect(parts_[2], false));
    EXPECT_TRUE(TakeLog().empty());
}

}  // namespace
}  // namespace plat::scene
