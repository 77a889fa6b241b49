// Key types, owners, existence, contents and segment searches.
#include "scene_fixture.h"

namespace plat::scene {
namespace {

using testing::Opened;
using testing::SceneTest;

class Searches : public SceneTest {};

// Runs one whole contents search and returns the types in the order found. A search that cannot
// begin gives the single entry "refused", which keeps it apart from a valid search with no
// matches. Such a search is not ended, because none was opened.
std::vector<std::string> FoundTypes(std::string_view segments, std::string_view types) {
    std::vector<std::string> found;
    if (!Begin_Contents_Search(segments, types)) return {"refused"};
    std::string type;
    Key key = kNoKey;
    while (Find_Contents(type, key)) found.push_back(type);
    End_Contents_Search();
    return found;
}

TEST_F(Searches, KeyTypeNamesOfEveryKind) {
    const Key library = Create_Segment("/library");
    Opened s("/all");
    const Point p3[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // A face list holds a corner count followed by that many point indices, so this is one
    // triangle over p3 and its length is 4, not 3.
    const int face[4] = {3, 0, 1, 2};
    const Point mesh[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const std::uint8_t pixel[3] = {1, 2, 3};
    // The initialisers run in order while s is open, so each inserted item lands in that segment
    // and is owned by it.
    const std::pair<Key, const char*> cases[] = {
        {s.key(), "segment"},
        {Include_Segment_By_Key(library), "include"},
        {Conditional_Style_By_Key(library, "selected"), "style"},
        {Insert_Line(0, 0, 0, 1, 1, 1), "line"},
        {Insert_Polyline(3, p3), "polyline"},
        {Insert_Polygon(3, p3), "polygon"},
        {Insert_Circle_By_Radius({0, 0, 0}, 1, {0, 0, 1}), "circle"},
        {Insert_Circular_Arc({1, 0, 0}, {0, 1, 0}, {-1, 0, 0}), "circular arc"},
        {Insert_Ellipse({0, 0, 0}, {2, 0, 0}, {0, 1, 0}), "ellipse"},
        {Insert_Cylinder({0, 0, 0}, {0, 0, 1}, 0.5, "both"), "cylinder"},
        {Insert_Sphere({0, 0, 0}, 1), "sphere"},
        {Insert_Marker(0, 0, 0), "marker"},
        {Insert_Text(0, 0, 0, "label"), "text"},
        {Insert_Shell(3, p3, 4, face), "shell"},
        {Insert_Mesh(2, 2, mesh), "mesh"},
        {Insert_Image(0, 0, 0, "rgb", 1, 1, pixel), "image"},
    };
    for (const auto& [key, type] : cases) {
        EXPECT_EQ(Show_Key_Type(key), type);
        // The segment itself is in the table too, but its owner is its parent rather than itself.
        if (key != s.key()) {
            EXPECT_EQ(Show_Owner_By_Key(key), s.key()) << type;
        }
    }
    // The root is the top of the tree, so it has no owner, and asking for one is not an error: the
    // log stays empty.
    EXPECT_EQ(Show_Owner_By_Key(Find_Segment_Key("/")), kNoKey);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(Show_Key_Type(kNoKey), "");
    EXPECT_EQ(Show_Key_Type(123456789), "");
    // One line for each of the two keys that name nothing; the check above has already emptied the
    // log.
    EXPECT_EQ(TakeLog().size(), 2u);
}

TEST_F(Searches, ContentsSearchFiltersByType) {
    {
        Opened s("/rectgeom");
        const Point quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        Insert_Polygon(4, quad);
        Insert_Line(0, 0, 0, 1, 1, 0);
        Insert_Line(1, 0, 0, 0, 1, 0);
        Insert_Polyline(4, quad);
        // The subsegment is created between the polyline and the marker, so the expected lists
        // show that a search keeps creation order even across segments and geometry.
        Create_Segment("sub");
        Insert_Marker(0, 0, 0);
    }
    struct Case {
        const char* types;
        std::vector<std::string> expected;
    };
    // Singular and plural names are equal, empty text means everything, and a "no" item takes
    // types away from those chosen before it. A name that is not a kind of content is refused,
    // even "color", which the existence queries accept.
    const Case cases[] = {
        {"polygons", {"polygon"}},
        {"lines", {"line", "line"}},
        {"line", {"line", "line"}},
        {"polyline", {"polyline"}},
        {"markers", {"marker"}},
        {"ellipse", {}},
        {"segments", {"segment"}},
        {"geometry", {"polygon", "line", "line", "polyline", "marker"}},
        {"everything", {"polygon", "line", "line", "polyline", "segment", "marker"}},
        {"", {"polygon", "line", "line", "polyline", "segment", "marker"}},
        {"geometry, no lines", {"polygon", "polyline", "marker"}},
        {"polygon, marker", {"polygon", "marker"}},
        {"color", {"refused"}},
        {"sprockets", {"refused"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FoundTypes("/rectgeom", c.types), c.expected) << c.types;
    EXPECT_EQ(TakeLog().size(), 2u);
}

TEST_F(Searches, SearchesNestAndSkipDeletedItems) {
    Opened s("/s");
    const Key first = Insert_Marker(0, 0, 0);
    const Key second = Insert_Marker(1, 0, 0);
    // The contents search stays open while a segment search runs inside it. The inner search must
    // end without disturbing the outer one.
    ASSERT_TRUE(Begin_Contents_Search(".", "markers"));
    ASSERT_TRUE(Begin_Segment_Search("/*"));
    int segments = 0;
    Show_Segment_Count(segments);
    EXPECT_EQ(segments, 1);
    End_Segment_Search();
    // The search has already begun when its first item is deleted, so both the count and the walk
    // must leave that item out instead of handing back a dead key.
    Delete_By_Key(first);
    int count = 0;
    Show_Contents_Count(count);
    EXPECT_EQ(count, 1);
    std::string type;
    Key key = kNoKey;
    ASSERT_TRUE(Find_Contents(type, key));
    EXPECT_EQ(key, second);
    EXPECT_FALSE(Find_Contents(type, key));
    EXPECT_TRUE(End_Contents_Search());
    EXPECT_FALSE(End_Contents_Search());
    EXPECT_FALSE(Find_Contents(type, key));
    // The two lines come from ending and reading a search when none is open. Reaching the end of
    // an open search also returns false but logs nothing.
    EXPECT_EQ(TakeLog().size(), 2u);
}

TEST_F(Searches, SegmentSearchGivesFullPaths) {
    {
        Opened mark("/mark/ContralPoints");
        Create_Segment("LeftTop");
        Create_Segment("RightTop");
        Create_Segment("Centre");
        // An empty name creates a new segment with a generated name starting with "@", which
        // becomes the fourth child.
        Open_Segment("");
        Close_Segment();
    }
    Opened points("/mark/ContralPoints");
    std::vector<std::string> paths;
    ASSERT_TRUE(Begin_Segment_Search("*"));
    int count = 0;
    Show_Segment_Count(count);
    std::string path;
    while (Find_Segment(path)) paths.push_back(path);
    End_Segment_Search();
    EXPECT_EQ(count, 4);
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0], "/mark/ContralPoints/LeftTop");
    EXPECT_EQ(paths[1], "/mark/ContralPoints/RightTop");
    // Only the first 21 characters are compared, up to and including the "@", since the rest of
    // the name is generated.
    EXPECT_EQ(paths[3].substr(0, 21), "/mark/ContralPoints/@");

    const std::pair<const char*, int> patterns[] = {{"*top", 2}, {"/mark/...", 6}, {"../*", 1}, {"nothing", 0}};
    for (const auto& [pattern, expected] : patterns) {
        ASSERT_TRUE(Begin_Segment_Search(pattern));
        Show_Segment_Count(count);
        End_Segment_Search();
        EXPECT_EQ(count, expected) << pattern;
    }
}

TEST_F(Searches, ExistenceCountsWhatIsSetLocally) {
    Opened mark("/mark");
    Set_User_Options("kq_type='markobj'");
    Set_Color("faces=red");
    Set_Modelling_Matrix(kIdentityMatrix);
    Insert_Marker(0, 0, 0);
    Insert_Line(0, 0, 0, 1, 1, 1);
    // Opened while /mark is open, so the relative name gives /mark/child. The first table asks
    // about this open segment, the second reaches its parent by key.
    Opened child("child");
    Set_User_Options("kq_contral_point");
    const std::pair<const char*, int> cases[] = {
        {"user options=kq_contral_point", 1},
        {"user option= kq_type", 0},  // only inherited here
        {"color", 0},
        {"geometry", 0},
    };
    for (const auto& [filter, expected] : cases) EXPECT_EQ(Show_Existence(filter), expected) << filter;
    const Key markKey = mark.key();
    // The result is a count, not a flag: "everything" adds one user option setting, the colour,
    // the matrix, two pieces of geometry and one subsegment to 6.
    const std::pair<const char*, int> markCases[] = {
        {"user option= kq_type", 1},
        {"color", 1},
        {"modelling matrix", 1},
        {"rendering options", 0},
        {"geometry", 2},
        {"markers", 1},
        {"segments", 1},
        {"color, geometry", 3},
        {"everything", 6},
    };
    for (const auto& [filter, expected] : markCases) EXPECT_EQ(Show_Existence_By_Key(markKey, filter), expected) << filter;
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(Show_Existence("nonsense"), 0);
    EXPECT_EQ(Show_Existence_By_Key(424242, "color"), 0);
    // An unknown filter and an unknown key each give 0 and one log line, whereas a valid filter
    // that finds nothing is silent.
    EXPECT_EQ(TakeLog().size(), 2u);
}

}  // namespace
}  // namespace plat::scene
