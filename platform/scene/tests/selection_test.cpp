// Selection by point, area and polyline; the face index of shells.
#include <algorithm>
#include <set>

#include "platform/scene/selection.h"
#include "scene_fixture.h"

namespace plat::scene {
namespace {

using testing::Opened;
using testing::SceneTest;

constexpr const char* kDisplay = "/driver/test/window";

// A 200 x 200 window looking at the plane z = 0 from -z through a field of
// 10 x 10 around the origin: window x = world x / 5, window y = world y / 5.
class Selection : public SceneTest {
protected:
    // Builds the display, its camera and an empty "scene" segment for each test. The display is
    // open only inside this constructor, so a test starts with no segment open and must name its
    // paths in full.
    Selection() {
        display_ = Create_Segment(kDisplay);
        database_.SetWindowSize(display_, {200, 200});
        Opened open(display_);
        Camera camera;
        camera.position = {0, 0, -10};
        camera.fieldWidth = camera.fieldHeight = 10;
        camera.projection = "orthographic";
        Set_Camera(camera);
        Create_Segment("scene");
    }

    // Selects at a world point of the plane z = 0.
    int PickWorld(float x, float y, std::string_view action = "v") {
        // The display has to be open, since "." and "./scene" are resolved from it. The result of
        // the selection outlives this scope, so callers can query it after the display has closed.
        Opened open(display_);
        return Compute_Selection(".", "./scene", action, x / 5, y / 5);
    }

    // Collects the original key of each hit in the order of the current selection. The first call
    // only finds out whether there is a hit; after that the loop reads the current one before
    // stepping on, so the first hit is not skipped.
    std::vector<Key> AllOriginalKeys() {
        std::vector<Key> keys;
        Key key = kNoKey;
        if (!Show_Selection_Original_Key(key)) return keys;
        do {
            Show_Selection_Original_Key(key);
            keys.push_back(key);
        } while (Find_Related_Selection());
        return keys;
    }

    // An n x n grid of unit quadrilaterals from (x0, y0), face k = row * n + column.
    static Key InsertGrid(int n, float x0, float y0, float z = 0) {
        std::vector<Point> points;
        for (int r = 0; r <= n; ++r) {
            for (int c = 0; c <= n; ++c) points.push_back({x0 + static_cast<float>(c) / n * 8, y0 + static_cast<float>(r) / n * 8, z});
        }
        std::vector<int> faces;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                // Each row has n + 1 points, one more than it has cells. With n = 2, the cell at
                // row 1, column 1 starts at point 4, and its corners run round it as 4, 5, 8, 7.
                const int a = r * (n + 1) + c;
                faces.insert(faces.end(), {4, a, a + 1, a + n + 2, a + n + 1});
            }
        }
        return Insert_Shell(static_cast<int>(points.size()), points.data(), static_cast<int>(faces.size()), faces.data());
    }

    Key display_ = kNoKey;
};

TEST_F(Selection, ClickingAShellFaceGivesItsKeyAndFace) {
    // A pixel covers 10 / 200 = 0.05 world units and a cell about 0.027, so several faces lie
    // within the pick tolerance and the one under the point itself has to win.
    constexpr int n = 300;  // 90,000 faces, 8 x 8 world units from (-4, -4)
    Key grid = kNoKey, part = kNoKey;
    {
        Opened open(std::string(kDisplay) + "/scene/part");
        part = open.key();
        grid = InsertGrid(n, -4, -4);
    }
    const float cell = 8.0f / n;
    struct Case {
        int row, column;
    };
    // The half added to row and column aims at the middle of a cell. Row 150, column 7 must give
    // face 150 * 300 + 7 = 45007.
    for (const Case c : {Case{0, 0}, Case{150, 7}, Case{299, 299}, Case{42, 281}}) {
        ASSERT_EQ(PickWorld(-4 + (c.column + 0.5f) * cell, -4 + (c.row + 0.5f) * cell, "selection level = entity"), 1);
        Key key = kNoKey;
        int vertex = -1, other = -1, face = -1;
        ASSERT_TRUE(Show_Selection_Element(key, vertex, other, face));
        EXPECT_EQ(key, grid);
        EXPECT_EQ(face, c.row * n + c.column);
        Key original = kNoKey;
        Show_Selection_Original_Key(original);
        EXPECT_EQ(original, grid);
    }
    // At the segment level the segment holding the shell is selected.
    ASSERT_EQ(PickWorld(0.01f, 0.01f, "selection level = segment"), 1);
    Key original = kNoKey;
    Show_Selection_Original_Key(original);
    EXPECT_EQ(original, part);
    // The grid ends at x = 4, so this point is 0.5 units or 10 pixels outside, beyond the
    // tolerance.
    EXPECT_EQ(PickWorld(4.5f, 0), 0);  // beside the grid
}

TEST_F(Selection, HitsReportWhereTheyAre) {
    Key shell = kNoKey;
    {
        Opened open(std::string(kDisplay) + "/scene");
        // The grid lies at z = 2, off the plane that PickWorld aims at. The orthographic camera
        // keeps x and y the same at any depth, so only the reported z shows where the surface was
        // met.
        shell = InsertGrid(2, -4, -4, 2);
    }
    ASSERT_EQ(PickWorld(1, 1.5f, "selection level = entity"), 1);
    float wx, wy, wz, x, y, z;
    ASSERT_TRUE(Show_Selection_Position(wx, wy, wz, x, y, z));
    // The first three values are window coordinates, 1 / 5 and 1.5 / 5, and the last three are the
    // world position.
    EXPECT_NEAR(wx, 0.2f, 1e-3f);
    EXPECT_NEAR(wy, 0.3f, 1e-3f);
    EXPECT_NEAR(x, 1, 1e-3f);
    EXPECT_NEAR(y, 1.5f, 1e-3f);
    EXPECT_NEAR(z, 2, 1e-3f);
    Key key;
    int vertex, other, face;
    Show_Selection_Element(key, vertex, other, face);
    EXPECT_EQ(key, shell);
    EXPECT_EQ(face, 3);    // the upper right of four faces
    // Face 3 has the corners 4, 5, 8 and 7 at (0, 0), (4, 0), (4, 4) and (0, 4). From (1, 1.5),
    // corner 4 is about 1.8 away and the next nearest, 7, about 2.7.
    EXPECT_EQ(vertex, 4);  // the grid's middle point is the nearest corner
}

// A cylinder is picked on its side within its radius, and seen end on only
// through the caps it has: the first cap is the one at its first point. A
// sphere is picked within its radius.
TEST_F(Selection, CylindersAndSpheresArePickedOnTheirSurfaces) {
    Key side = kNoKey, sphere = kNoKey;
    {
        Opened open(std::string(kDisplay) + "/scene");
        side = Insert_Cylinder({-4, 3, 0}, {4, 3, 0}, 1, "none");
        sphere = Insert_Sphere({0, -3, 0}, 1);
    }
    // A limit of 0 related selections leaves just the main hit, so its key can be compared
    // directly.
    const std::string options = "selection level = entity, related selection limit = 0";
    const struct {
        float x, y;
        // Misses lie well past the tolerance: (0, 4.3) is 0.3 units or 6 pixels above the
        // cylinder's edge, and (4.5, 3) is 10 pixels past its end.
        Key expected;
    } points[] = {
        {0, 3.5f, side}, {3.5f, 2.2f, side}, {0, 4.3f, kNoKey}, {4.5f, 3, kNoKey},
        {0.5f, -3.5f, sphere}, {0, -4.3f, kNoKey},
    };
    for (const auto& p : points) {
        const int hits = PickWorld(p.x, p.y, options);
        Key key = kNoKey;
        // With no hit the key stays kNoKey, so the same comparison covers the points that must
        // miss.
        if (hits > 0) Show_Selection_Original_Key(key);
        EXPECT_EQ(key, p.expected) << p.x << ", " << p.y;
    }

    const struct {
        const char* caps;
        bool hit;
        float z;  // of the hit: the first point lies nearer the camera
    } ends[] = {{"none", false, 0}, {"both", true, -1}, {"first", true, -1}, {"second", true, 1}};
    // The tube's axis runs along the view direction. The pick is about 0.36 units from that axis,
    // inside the radius of 1 and well away from the wall, so only a cap can be hit. With just the
    // second cap, the ray passes the open near end and meets z = 1.
    for (const auto& end : ends) {
        Key tube = kNoKey;
        {
            Opened open(std::string(kDisplay) + "/scene");
            tube = Insert_Cylinder({-3, 0, -1}, {-3, 0, 1}, 1, end.caps);
        }
        const int hits = PickWorld(-3.2f, 0.3f, options);
        EXPECT_EQ(hits > 0, end.hit) << end.caps;
        if (hits > 0) {
            Key key = kNoKey;
            Show_Selection_Original_Key(key);
            EXPECT_EQ(key, tube) << end.caps;
            float wx, wy, wz, x, y, z;
            ASSERT_TRUE(Show_Selection_Position(wx, wy, wz, x, y, z));
            EXPECT_NEAR(z, end.z, 1e-3f) << end.caps;
        }
        // The next tube takes the same place, so this one has to go or it would answer the
        // following pick.
        Delete_By_Key(tube);
    }
}

TEST_F(Selection, VisualSelectionDropsWhatAFaceHides) {
    Key front = kNoKey, behind = kNoKey, grid = kNoKey;
    {
        Opened open(std::string(kDisplay) + "/scene");
        // Seen from the camera at z = -10, the marker at z = -1, the grid at 0 and the marker at 1
        // lie 9, 10 and 11 units away along one line of sight. That is the sorted order expected
        // below.
        front = Insert_Marker(1, 1, -1);
        behind = Insert_Marker(1, 1, 1);
        grid = InsertGrid(2, -4, -4);
    }
    const std::string options = "selection level = entity, no related selection limit, selection sorting";
    ASSERT_EQ(PickWorld(1, 1, options + ", visual selection = on"), 2);
    EXPECT_EQ(AllOriginalKeys(), (std::vector<Key>{front, grid}));
    ASSERT_EQ(PickWorld(1, 1, options + ", visual selection = off"), 3);
    EXPECT_EQ(AllOriginalKeys(), (std::vector<Key>{front, grid, behind}));
}

TEST_F(Selection, AnAreaSelectsExactlyTheEnclosedMarkers) {
    std::set<Key> inside;
    {
        Opened open(std::string(kDisplay) + "/scene");
        for (int x = -2; x <= 2; ++x) {
            for (int y = -2; y <= 2; ++y) {
                const Key marker = Insert_Marker(x, y, 0);
                // Of the 25 markers, three columns and four rows lie inside, which gives the 12
                // hits. The area's edges fall halfway between markers, so none is on the border.
                if (std::abs(x) <= 1 && y >= -1 && y <= 2) inside.insert(marker);
            }
        }
    }
    Opened open(display_);
    // World x from -1.5 to 1.5 and y from -1.5 to 2.5.
    ASSERT_EQ(Compute_Selection_By_Area(".", "./scene", "selection level = entity, no related selection limit", -0.3, 0.3, -0.3, 0.5),
              12);
    const std::vector<Key> found = AllOriginalKeys();
    // Compared as sets, because no sorting was asked for and the order of the hits is not part of
    // this check.
    EXPECT_EQ(std::set<Key>(found.begin(), found.end()), inside);
}

TEST_F(Selection, APolylineSelectsWhatItCrosses) {
    Key crossed = kNoKey;
    {
        Opened open(std::string(kDisplay) + "/scene");
        crossed = Insert_Line(-1, -3, 0, -1, 3, 0);
        Insert_Line(2, -3, 0, 2, 3, 0);
    }
    Opened open(display_);
    // The stroke is given in window coordinates. It passes x = -1, where the first line stands,
    // and ends at x = 1, short of the second line at x = 2.
    const Point stroke[3] = {{-0.4f, 0, 0}, {0, 0.1f, 0}, {0.2f, 0, 0}};  // world x from -2 to 1
    ASSERT_EQ(Compute_Selection_By_Polyline(".", "./scene", "selection level = entity, no related selection limit", 3, stroke), 1);
    Key key = kNoKey;
    Show_Selection_Original_Key(key);
    EXPECT_EQ(key, crossed);
}

// One library segment is included twice, so the marker's key alone cannot tell which copy was
// picked. The key path must name the include that was followed, and resolving attributes along it
// must give that copy's colour.
TEST_F(Selection, IncludedSegmentsReportTheirRoad) {
    Key library = kNoKey, marker = kNoKey, second = kNoKey;
    {
        Opened open("/include library/part");
        library = open.key();
        marker = Insert_Marker(0, 0, 0);
    }
    {
        Opened open(std::string(kDisplay) + "/scene/first");
        Include_Segment_By_Key(library);
    }
    {
        Opened open(std::string(kDisplay) + "/scene/second");
        Matrix shift;
        Compute_Translation_Matrix(3, 0, 0, shift);
        Set_Modelling_Matrix(shift);
        Set_Color("markers=red");
        second = Include_Segment_By_Key(library);
    }
    // The marker sits at the origin of the library, so the unshifted copy appears at x = 0 and
    // only the copy moved by 3 is under this pick.
    ASSERT_EQ(PickWorld(3, 0, "selection level = entity"), 1);
    int count = 0;
    std::vector<Key> keys;
    ASSERT_TRUE(Show_Selection_Keys(count, keys));
    ASSERT_EQ(count, static_cast<int>(keys.size()));
    // The path runs from the picked geometry outwards to the display, with the key of the include
    // between them.
    EXPECT_EQ(keys.front(), marker);
    EXPECT_NE(std::find(keys.begin(), keys.end(), second), keys.end());
    EXPECT_EQ(keys.back(), display_);
    Status status;
    const auto net = NetResolver::ForKeyPath(database_.Tree(), keys, status);
    ASSERT_TRUE(net) << status.Reason();
    // The red is set on the segment that includes the library, not in the library, so it is found
    // only if the resolver goes through the second include.
    EXPECT_EQ(net->Colour("markers").diffuse->rgb, (Rgb{1, 0, 0}));
    float wx, wy, wz, x, y, z;
    Show_Selection_Position(wx, wy, wz, x, y, z);
    // The position is in world space after the shift; within the library the marker is at x = 0.
    EXPECT_NEAR(x, 3, 1e-3f);
}

TEST_F(Selection, VisibilityAndSelectabilityDecide) {
    Key marker = kNoKey;
    {
        Opened open(std::string(kDisplay) + "/scene/part");
        marker = Insert_Marker(0, 0, 0);
    }
    struct Case {
        const char* visibility;
        const char* selectability;
        const char* action;
        int hits;
    };
    // An empty setting is left unset. A selectability naming "v" answers that action but not "^",
    // and it overrides "everything=off" for markers. Hidden markers are not picked unless the "!"
    // form asks for them.
    const Case cases[] = {
        {"", "", "v", 1},
        {"markers=off", "", "v", 0},
        {"", "markers=off", "v", 0},
        {"", "everything=off,markers=v", "v", 1},
        {"", "markers=v", "^", 0},
        {"markers=off", "markers=v!", "v", 1},
        {"", "markers=on", "*", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.visibility) + " / " + c.selectability + " / " + c.action);
        {
            Opened open(std::string(kDisplay) + "/scene/part");
            // The segment lives through all the cases, so both settings are cleared first;
            // otherwise one case would leak into the next.
            UnSet_Visibility();
            UnSet_Selectability();
            if (*c.visibility) Set_Visibility(c.visibility);
            if (*c.selectability) Set_Selectability(c.selectability);
        }
        EXPECT_EQ(PickWorld(0, 0, c.action), c.hits);
    }
    EXPECT_EQ(PickWorld(0, 0.4f), 0);  // 8 pixels away
    EXPECT_EQ(PickWorld(0, 0.3f), 1);  // 6 pixels away: the marker's radius of 4 and 3 pixels of tolerance
    (void)marker;
}

TEST_F(Selection, OptionsComeFromTheDisplayAndTheAction) {
    {
        Opened open(std::string(kDisplay) + "/scene");
        // Four markers on one line of sight, differing only in depth, so a pick can reach all of
        // them and the options alone decide how many count.
        for (int i = 0; i < 4; ++i) Insert_Marker(0, 0, i);
    }
    EXPECT_EQ(PickWorld(0, 0, "selection level = entity"), 1);  // no related selections by default
    {
        Opened open(display_);
        Set_Heuristics("related selection limit = 2, selection level = entity");
    }
    // The limit counts hits beyond the main one, so a limit of 2 gives 3.
    EXPECT_EQ(PickWorld(0, 0), 3);
    // The action overrides the display's limit but still takes the entity level from it.
    EXPECT_EQ(PickWorld(0, 0, "no related selection limit"), 4);
    // All four markers lie in the same segment, so at segment level they merge into one hit.
    EXPECT_EQ(PickWorld(0, 0, "selection level = segment, no related selection limit"), 1);
    EXPECT_EQ(PickWorld(0, 0, "selection level = nowhere"), 0);
    EXPECT_EQ(PickWorld(0, 0, "nonsense = 3"), 0);
    // A bad value and an unknown option each refuse the selection with one log line.
    EXPECT_EQ(TakeLog().size(), 2u);
    Key key = kNoKey;
    // A refused selection leaves nothing to read, not even the hits of the last successful pick.
    EXPECT_FALSE(Show_Selection_Original_Key(key));
    EXPECT_FALSE(Find_Related_Selection());
}

TEST_F(Selection, WindowSpaceAndFrontLayers) {
    Key overlay = kNoKey, model = kNoKey;
    {
        Opened open(std::string(kDisplay) + "/scene");
        // World (2, 2) falls on window (0.4, 0.4), exactly where the overlay marker is drawn, so
        // one pick reaches both.
        model = Insert_Marker(2, 2, -5);  // nearest to the camera of the scene
    }
    {
        // Drawn in front of everything, through the unit camera.
        Opened open(std::string(kDisplay) + "/scene/overlay");
        Set_Rendering_Options("depth range = (0,0), mask transform = camera");
        // At z = 9 this marker is farther away than the model at -5. It must still come first,
        // because its depth range of (0,0) puts it in front whatever its distance.
        overlay = Insert_Marker(0.4f, 0.4f, 9);
    }
    ASSERT_EQ(PickWorld(2, 2, "selection level = entity, no related selection limit"), 2);
    EXPECT_EQ(AllOriginalKeys(), (std::vector<Key>{overlay, model}));
}

TEST(FaceIndexTest, VisitsOnlyTheFacesNearAQuery) {
    constexpr int n = 200;
    std::vector<Point> points;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c) points.push_back({static_cast<float>(c), static_cast<float>(r), 0});
    }
    std::vector<int> faces;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int a = r * (n + 1) + c;
            faces.insert(faces.end(), {4, a, a + 1, a + n + 2, a + n + 1});
        }
    }
    // The negative count marks a loop that continues the face before it. The number of faces stays
    // n * n, while the last face's end moves on to cover these four entries.
    faces.insert(faces.end(), {-3, 0, 1, n + 1});  // a hole of the last face
    const FaceIndex index(points, faces);
    ASSERT_EQ(index.Faces().size(), static_cast<std::size_t>(n * n));
    EXPECT_EQ(index.Faces().back().end, faces.size());
    // Near the first corner and near the last one: every split's either half
    // is reached.
    for (const auto& [x, y] : {std::pair{10, 20}, {190, 180}}) {
        std::vector<std::uint32_t> visited;
        const float px = x + 0.5f, py = y + 0.5f;
        // The first callback decides from a box whether anything inside can matter, and the second
        // receives the faces that remain. The half added above puts the point in the middle of a
        // cell, away from shared edges.
        index.Query([&](const Box& box) { return box.min.x <= px && box.max.x >= px && box.min.y <= py && box.max.y >= py; },
                    [&](std::uint32_t face) { visited.push_back(face); });
        // Cell (10, 20) is face 20 * 200 + 10 = 4010.
        const auto wanted = static_cast<std::uint32_t>(y * n + x);
        EXPECT_NE(std::find(visited.begin(), visited.end(), wanted), visited.end()) << x << ", " << y;
        // Visiting some neighbours is allowed, but at most 16 of the 40,000 faces, which a plain
        // scan of the list could not meet.
        EXPECT_LE(visited.size(), 16u);
    }
}

}  // namespace
}  // namespace plat::scene
