// Segments: paths, keys, opening and closing, deleting, flushing, including.
#include "scene_fixture.h"

namespace plat::scene {
namespace {

using testing::Opened;
using testing::SceneTest;

// Tests start with nothing open, so a relative name begins at the root until a segment is opened.
class Segments : public SceneTest {};

TEST_F(Segments, PathsResolveAsThePartsWriteThem) {
    const Key root = Find_Segment_Key("/");
    // Missing levels are made on the way, so this one call creates view, scene and overwrite.
    const Key overwrite = Create_Segment("/view/scene/overwrite");
    EXPECT_EQ(Show_Segment(root), "/");
    EXPECT_EQ(Show_Segment(overwrite), "/view/scene/overwrite");
    {
        Opened view("/View");  // names match without regard to case
        EXPECT_EQ(Find_Segment_Key("./scene/overwrite"), overwrite);
        EXPECT_EQ(Find_Segment_Key("scene/../scene/./overwrite"), overwrite);
        EXPECT_EQ(Find_Segment_Key(".."), root);
        // Opening also makes the segments that are missing, here two levels below overwrite, and a
        // relative name starts at the open /view.
        const Key opened = Open_Segment("scene/overwrite/selectionconditionincluder/root");
        EXPECT_EQ(opened, Find_Segment_Key("/view/scene/overwrite/selectionconditionincluder/root"));
        Close_Segment();
    }
    // A leading "?" starts at the root just as "/" does, so both spellings reach the same segment.
    const Key style = Create_Segment("?Style Library/Contral_Point_visible");
    EXPECT_EQ(style, Find_Segment_Key("/style library/contral_point_visible"));
    EXPECT_EQ(Show_Segment(Find_Segment_Key("?driver/opengl/image")), "");  // not made by a lookup
    // Both messages come from the line above: the lookup fails, and then Show_Segment is asked
    // about a key that stands for nothing.
    EXPECT_EQ(TakeLog().size(), 2u);
    const Key image = Create_Segment("?driver/opengl/image");
    EXPECT_EQ(Show_Segment(image), "/driver/opengl/image");
}

TEST_F(Segments, NamelessSegmentsHaveKeyPaths) {
    Opened parent("/drawings");
    // An empty name makes a new segment at each call instead of finding the earlier one, so the
    // key is the one way to tell them apart.
    const Key first = Open_Segment("");
    Close_Segment();
    const Key second = Open_Segment("");
    Close_Segment();
    EXPECT_NE(first, second);
    const std::string path = Show_Segment(first);
    EXPECT_EQ(path, "/drawings/@" + std::to_string(first));
    // The path shown for a nameless segment can be given back to a lookup and leads to the same
    // key.
    EXPECT_EQ(Find_Segment_Key(path), first);
    EXPECT_EQ(Find_Segment_Key("@" + std::to_string(second)), second);
    EXPECT_EQ(Find_Segment_Key("/@" + std::to_string(second)), kNoKey);  // not a subsegment of the root
}

TEST_F(Segments, BadPathsAreRefused) {
    // In turn: an empty name, a step above the root, two patterns where a single segment is
    // needed, a key that does not exist and a key that is no number.
    for (const char* path : {"a//b", "/..", "x/*", "a/.../b", "@99999", "@abc"}) {
        EXPECT_EQ(Open_Segment(path), kNoKey) << path;
        EXPECT_EQ(TakeLog().size(), 1u) << path;
    }
    // A refused open must leave nothing open, or the caller's later closes would no longer match
    // its opens.
    EXPECT_TRUE(database_.OpenItems().empty());
}

TEST_F(Segments, OpenClosePairsAndWhereRelativeNamesStart) {
    const Key a = Open_Segment("a");
    const Key b = Open_Segment("b");
    EXPECT_EQ(Show_Segment(b), "/a/b");
    EXPECT_TRUE(Close_Segment());
    // Closing b makes a the innermost open segment again, so c lands beside b and not inside it.
    const Key c = Open_Segment("c");
    EXPECT_EQ(c, Find_Segment_Key("/a/c"));
    EXPECT_TRUE(Close_Segment());
    EXPECT_TRUE(Close_Segment());
    // Three opens have had their three closes, so a fourth finds nothing to close.
    EXPECT_FALSE(Close_Segment());
    EXPECT_FALSE(Set_Color("faces=red"));  // nothing open
    EXPECT_EQ(Insert_Marker(0, 0, 0), kNoKey);
    EXPECT_EQ(TakeLog().size(), 3u);
    EXPECT_EQ(Find_Segment_Key("a"), a);
}

TEST_F(Segments, KeysAreNeverReused) {
    std::vector<Key> keys;
    for (int i = 0; i < 5; ++i) {
        keys.push_back(Create_Segment("s" + std::to_string(i)));
        // Deleting at once gives the database the chance to hand the same key out again, which
        // would show up as a duplicate below.
        ASSERT_TRUE(Delete_By_Key(keys.back()));
    }
    Opened holder("holder");
    // Geometry and segments draw on one set of keys, so a marker's key must differ from the
    // segments' keys too.
    keys.push_back(Insert_Marker(0, 0, 0));
    keys.push_back(holder.key());
    std::sort(keys.begin(), keys.end());
    // Sorting puts equal keys next to each other, so finding no equal neighbours means that the
    // seven keys are distinct.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    EXPECT_TRUE(std::none_of(keys.begin(), keys.end(), [](Key k) { return k == 0 || k == kNoKey; }));
}

TEST_F(Segments, DeleteTakesTheSubtreeAndEveryIncludeOfIt) {
    const Key library = Create_Segment("/lib/shape");
    const Key inner = Create_Segment("/lib/shape/inner");
    Key line = kNoKey, include = kNoKey, otherInclude = kNoKey;
    {
        Opened s(inner);
        line = Insert_Line(0, 0, 0, 1, 1, 1);
    }
    {
        Opened user("/user");
        include = Include_Segment_By_Key(library);
        // This include points inside the deleted tree, not at its top, so the delete has to look
        // for includes of the segments below as well.
        otherInclude = Include_Segment("/lib/shape/inner");
    }
    ASSERT_TRUE(Delete_Segment("/lib/shape"));
    for (const Key gone : {library, inner, line, include, otherInclude}) EXPECT_EQ(Show_Key_Type(gone), "") << gone;
    // Asking for the type of a deleted key logs one message, hence five for the five keys.
    EXPECT_EQ(TakeLog().size(), 5u);
    EXPECT_NE(Find_Segment_Key("/user"), kNoKey);
    EXPECT_NE(Find_Segment_Key("/lib"), kNoKey);
}

TEST_F(Segments, DeletingWhatIsOpenIsRefused) {
    const Key outer = Open_Segment("/outer");
    Open_Segment("inner");
    EXPECT_FALSE(Delete_By_Key(outer));
    EXPECT_FALSE(Delete_Segment("/"));
    // /outer may be open itself, but the flush would delete inner, which is open too; once inner
    // is closed, the same call succeeds.
    EXPECT_FALSE(Flush_Contents("/outer", "segments"));
    EXPECT_EQ(TakeLog().size(), 3u);
    Close_Segment();
    EXPECT_TRUE(Flush_Contents("/outer", "segments"));
    EXPECT_EQ(Find_Segment_Key("/outer/inner"), kNoKey);
    Close_Segment();
    EXPECT_TRUE(Delete_By_Key(outer));
}

TEST_F(Segments, FlushRemovesWhatTheTypesName) {
    struct Case {
        const char* types;
        const char* remains;  // what Show_Existence counts afterwards
    };
    // Each pass starts from a line, a marker, one subsegment, one include and two attributes, so
    // an untouched segment would count 2, 1, 1 and 2. For "color, includes" the include goes and
    // the visibility is the one attribute left.
    const Case cases[] = {
        {"everything", "geometry=0 segments=0 includes=0 attributes=0"},
        {"geometry", "geometry=0 segments=1 includes=1 attributes=2"},
        {"lines", "geometry=1 segments=1 includes=1 attributes=2"},
        {"segments", "geometry=2 segments=0 includes=1 attributes=2"},
        {"attributes", "geometry=2 segments=1 includes=1 attributes=0"},
        {"color, includes", "geometry=2 segments=1 includes=0 attributes=1"},
        {"everything, no segments, no attributes", "geometry=0 segments=1 includes=0 attributes=2"},
    };
    // The target lies outside /flushed, so that emptying /flushed does not delete it and its key
    // serves all the passes.
    const Key target = Create_Segment("/target");
    for (const Case& c : cases) {
        Opened s("/flushed");
        // /flushed outlives a pass, so what the last case left has to go before the counts can be
        // compared.
        Flush_Contents(".", "everything");
        Insert_Line(0, 0, 0, 1, 0, 0);
        Insert_Marker(0, 0, 0);
        Create_Segment("child");
        Include_Segment_By_Key(target);
        Set_Color("lines=red");
        Set_Visibility("lines=on");
        ASSERT_TRUE(Flush_Contents(".", c.types)) << c.types;
        // Joining the four counts into one text makes a failure show them all together.
        const std::string remains = "geometry=" + std::to_string(Show_Existence("geometry")) +
                                    " segments=" + std::to_string(Show_Existence("segments")) +
                                    " includes=" + std::to_string(Show_Existence("includes")) +
                                    " attributes=" + std::to_string(Show_Existence("attributes"));
        EXPECT_EQ(remains, c.remains) << c.types;
    }
    EXPECT_FALSE(Flush_Contents("/target", "wobbles"));
    EXPECT_FALSE(Flush_Contents("/nowhere", "everything"));
    EXPECT_EQ(TakeLog().size(), 2u);
}

TEST_F(Segments, FlushThroughAPatternReachesSubsegments) {
    Key keep = kNoKey;
    {
        Opened point("/mark/ContralPoints/p0");
        Insert_Marker(1, 1, 0);
        keep = Create_Segment("kept");
    }
    {
        Opened point("/mark/ContralPoints/p1");
        Insert_Marker(2, 2, 0);
    }
    // The pattern reaches p0 and p1 below /mark, and "geometry" takes their markers while the
    // segments stay, as the key of "kept" shows at the end.
    ASSERT_TRUE(Flush_Contents("/mark/...", "geometry"));
    Opened mark("/mark");
    ASSERT_TRUE(Begin_Contents_Search("...", "markers"));
    // Starting from -1 means that a 0 must have been written by the call.
    int count = -1;
    Show_Contents_Count(count);
    EXPECT_EQ(count, 0);
    End_Contents_Search();
    EXPECT_EQ(Show_Key_Type(keep), "segment");
}

TEST_F(Segments, IncludesThatWouldLoopAreRefused) {
    const Key a = Create_Segment("/a");
    const Key b = Create_Segment("/a/b");
    {
        Opened c("/c");
        ASSERT_NE(Include_Segment_By_Key(a), kNoKey);
    }
    // Three routes back to b are tried: through its parent a, through c, which includes a, and
    // directly. Following any of them while drawing would not end.
    Opened inB(b);
    EXPECT_EQ(Include_Segment_By_Key(a), kNoKey);   // b is inside a
    EXPECT_EQ(Include_Segment("/c"), kNoKey);       // c includes a, which holds b
    EXPECT_EQ(Include_Segment_By_Key(b), kNoKey);   // itself
    EXPECT_EQ(TakeLog().size(), 3u);
    Opened d("/d");
    // The same /c is accepted here because nothing below it leads to d.
    const Key include = Include_Segment("/c");
    EXPECT_EQ(Show_Include_Segment(include), Find_Segment_Key("/c"));
    EXPECT_EQ(Show_Key_Type(include), "include");
    EXPECT_EQ(Show_Owner_By_Key(include), d.key());
}

TEST_F(Segments, BringToFrontMovesAnItemLast) {
    Opened s("/s");
    const Key points = Create_Segment("ContralPoints");
    const Key marker = Insert_Marker(0, 0, 0);
    const Key line = Insert_Line(0, 0, 0, 1, 1, 1);
    // Subsegments and geometry share one order. It starts as points, marker, line; this call makes
    // it marker, line, points, and the next one line, points, marker.
    ASSERT_TRUE(Bring_To_Front("ContralPoints"));
    ASSERT_TRUE(Bring_To_Front_By_Key(marker));
    Begin_Contents_Search(".", "everything");
    std::vector<Key> order;
    std::string type;
    Key key = kNoKey;
    while (Find_Contents(type, key)) order.push_back(key);
    End_Contents_Search();
    EXPECT_EQ(order, (std::vector<Key>{line, points, marker}));
}

TEST_F(Segments, DatabasesAreIndependentAndTheDefaultCanBeReset) {
    Database other;
    {
        // The calls go to the other database while this object lives and return to the fixture's
        // database when the block ends.
        UseDatabase use(other);
        Create_Segment("/only/in/other");
    }
    EXPECT_EQ(Find_Segment_Key("/only/in/other"), kNoKey);
    TakeLog();
    {
        UseDatabase use(other);
        // The segment is still there on the second visit: leaving the block changes which database
        // is used, not what it holds.
        EXPECT_NE(Find_Segment_Key("/only/in/other"), kNoKey);
    }
}

}  // namespace
}  // namespace plat::scene
