// Shells: checking, face colours, vertex data and editing.
#include "scene_fixture.h"

namespace plat::scene {
namespace {

using testing::Opened;
using testing::SceneTest;

// Two unit squares side by side: points 0-5, faces 0 (0 1 4 3) and 1 (1 2 5 4).
const Point kPoints[6] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
// A face is its vertex count followed by that many point indices, so two squares take 2 x (1 + 4)
// = 10 integers, the length given to Insert_Shell.
const int kFaces[10] = {4, 0, 1, 4, 3, 4, 1, 2, 5, 4};

// /mesh stays open for the whole test, which is why a test can insert further geometry without
// opening a segment first.
class Shells : public SceneTest {
protected:
    // The insert belongs in the body, which runs after segment_ has opened /mesh; an insert needs
    // an open segment to go into.
    Shells() : segment_("/mesh") { shell_ = Insert_Shell(6, kPoints, 10, kFaces); }

    // Reads back the stored list with its counts, so one comparison covers the order of the faces
    // as well as their renumbered indices.
    std::vector<int> FaceList() {
        std::vector<Point> points;
        std::vector<int> faces;
        Show_Shell(shell_, points, faces);
        return faces;
    }

    Opened segment_;
    Key shell_ = kNoKey;
};

TEST_F(Shells, MalformedFaceListsAreRefused) {
    struct Case {
        std::vector<int> faces;
        int pointCount;
    };
    const Case cases[] = {
        {{3, 0, 1}, 6},           // ends inside a face
        {{0}, 6},                 // a face of no vertices
        {{-3, 0, 1, 2}, 6},       // a hole before any face
        {{3, 0, 1, 9}, 6},        // index out of range
        {{3, 0, 1, -1}, 6},       // negative index
        {{3, 0, 1, 2}, -1},       // negative point count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Insert_Shell(c.pointCount, kPoints, static_cast<int>(c.faces.size()), c.faces.data()), kNoKey);
        // TakeLog empties the log as it reads it, so the expected size stays 1 on each pass
        // instead of growing.
        EXPECT_EQ(TakeLog().size(), 1u);
    }
    EXPECT_EQ(Insert_Shell(3, nullptr, 4, kFaces), kNoKey);
    EXPECT_EQ(TakeLog().size(), 1u);
}

TEST_F(Shells, SizesCountFacesNotHoles) {
    // A negative count marks a hole in the face before it: the square 0 2 5 3 takes 5 integers and
    // its triangular hole 1 4 0 takes 4, which makes a length of 9 but one face.
    const int withHole[9] = {4, 0, 2, 5, 3, -3, 1, 4, 0};
    const Key key = Insert_Shell(6, kPoints, 9, withHole);
    int faces = 0, points = 0, length = 0;
    ASSERT_TRUE(Show_Shell_Face_Count(key, faces));
    ASSERT_TRUE(Show_Shell_Size(key, points, length));
    EXPECT_EQ(faces, 1);
    EXPECT_EQ(points, 6);
    EXPECT_EQ(length, 9);
}

TEST_F(Shells, FaceColoursByValue) {
    const Rgb colours[2] = {{1, 0, 0}, {0, 0, 1}};
    ASSERT_TRUE(MSet_Face_Colors_By_Value(shell_, "faces", 0, 2, colours));
    const Rgb green{0, 1, 0};
    // Start 1 and count 1 replace the blue of face 1 and leave face 0 red.
    ASSERT_TRUE(MSet_Face_Colors_By_Value(shell_, "faces", 1, 1, &green));
    std::vector<Rgb> shown;
    ASSERT_TRUE(MShow_Face_Colors_By_Value(shell_, "faces", 0, 2, shown));
    EXPECT_EQ(shown, (std::vector<Rgb>{{1, 0, 0}, {0, 1, 0}}));
    ASSERT_TRUE(MUnSet_Face_Colors(shell_, 0, 1));
    // Face 0 has just lost its colour, and a range is refused as a whole when a face in it has
    // none, although face 1 is still green.
    EXPECT_FALSE(MShow_Face_Colors_By_Value(shell_, "faces", 0, 2, shown));
    EXPECT_FALSE(MSet_Face_Colors_By_Value(shell_, "faces", 1, 2, colours));  // beyond the last face
    EXPECT_FALSE(MSet_Face_Colors_By_Value(shell_, "edges", 0, 1, colours));
    EXPECT_EQ(TakeLog().size(), 3u);
}

TEST_F(Shells, VertexParametersNormalsAndColours) {
    const float parameters[12] = {0, 0, 0.1f, 0, 0.2f, 0, 0.3f, 0, 0.4f, 0, 0.5f, 0};
    ASSERT_TRUE(MSet_Vertex_Parameters(shell_, 0, 6, 2, parameters));
    int width = 0;
    std::vector<float> shown;
    // With two floats a vertex, vertices 2 and 3 are floats 4 to 7 of the array: 0.2, 0, 0.3, 0.
    ASSERT_TRUE(MShow_Vertex_Parameters(shell_, 2, 2, width, shown));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(shown, (std::vector<float>{0.2f, 0, 0.3f, 0}));
    EXPECT_FALSE(MSet_Vertex_Parameters(shell_, 0, 1, 4, parameters));

    const Vector normals[6] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    ASSERT_TRUE(MSet_Vertex_Normals(shell_, 0, 6, normals));
    std::vector<Vector> shownNormals;
    ASSERT_TRUE(MShow_Vertex_Normals(shell_, 5, 1, shownNormals));
    EXPECT_EQ(shownNormals.front(), Vector(0, 0, 1));
    // Vertices 4 to 6 are asked for, but the last of the six is 5.
    EXPECT_FALSE(MSet_Vertex_Normals(shell_, 4, 3, normals));

    // Vertex colours through an open vertex, as the drawing sheet shades its bands.
    ASSERT_TRUE(Open_Geometry(shell_));
    // A vertex is opened inside its open geometry and closed before it, so the two pairs nest.
    ASSERT_TRUE(Open_Vertex(3));
    ASSERT_TRUE(Set_Color("r= 0.011765 g=0.254902 b=0.615686"));
    // An open vertex takes a colour but not a visibility.
    EXPECT_FALSE(Set_Visibility("faces=on"));
    ASSERT_TRUE(Close_Vertex());
    EXPECT_FALSE(Open_Vertex(6));
    ASSERT_TRUE(Close_Geometry());
    // The stored shell is read directly here, because the colour has to be found under the Faces
    // kind although the colour text named no kind.
    const Shell& shell = std::get<Shell>(database_.Tree().FindGeometry(shell_)->Data());
    // Get returns null for a vertex without a colour, so this has to stop the test before the next
    // line dereferences the result.
    ASSERT_NE(shell.VertexColours(VertexColourKind::Faces).Get(3), nullptr);
    EXPECT_FLOAT_EQ(shell.VertexColours(VertexColourKind::Faces).Get(3)->b, 0.615686f);
    EXPECT_EQ(shell.VertexColours(VertexColourKind::Faces).Get(2), nullptr);
    EXPECT_EQ(TakeLog().size(), 4u);
}

TEST_F(Shells, DeletingAPointRemovesTheFacesThatUseItAndRenumbers) {
    const Rgb colours[2] = {{1, 0, 0}, {0, 0, 1}};
    MSet_Face_Colors_By_Value(shell_, "faces", 0, 2, colours);
    // One float a vertex, equal to the vertex's old index, shows after the edit which vertices
    // were kept.
    const float parameters[6] = {0, 1, 2, 3, 4, 5};
    MSet_Vertex_Parameters(shell_, 0, 6, 1, parameters);
    ASSERT_TRUE(Edit_Shell_Points(shell_, 0, 1, 0, nullptr));  // point 0 is used by face 0 only
    // The surviving face was 1 2 5 4 and each index drops by one, giving 0 1 4 3. That is also how
    // the deleted face read, so the blue checked below is what proves that face 1 survived.
    EXPECT_EQ(FaceList(), (std::vector<int>{4, 0, 1, 4, 3}));
    std::vector<Rgb> shown;
    ASSERT_TRUE(MShow_Face_Colors_By_Value(shell_, "faces", 0, 1, shown));
    EXPECT_EQ(shown.front(), (Rgb{0, 0, 1}));
    int width = 0;
    std::vector<float> params;
    ASSERT_TRUE(MShow_Vertex_Parameters(shell_, 0, 5, width, params));
    EXPECT_EQ(params, (std::vector<float>{1, 2, 3, 4, 5}));
}

TEST_F(Shells, InsertingPointsShiftsLaterIndices) {
    const Point extra[2] = {{9, 9, 9}, {8, 8, 8}};
    ASSERT_TRUE(Edit_Shell_Points(shell_, 2, 0, 2, extra));
    // Two points go in before point 2, so indices from 2 up grow by 2 while 0 and 1 stay: 0 1 4 3
    // becomes 0 1 6 5, and 1 2 5 4 becomes 1 4 7 6.
    EXPECT_EQ(FaceList(), (std::vector<int>{4, 0, 1, 6, 5, 4, 1, 4, 7, 6}));
    Point min, max;
    ASSERT_TRUE(Compute_Circumcuboid_By_Key(shell_, min, max));
    // The bounds take in the inserted points although no face uses them.
    EXPECT_EQ(max, Point(9, 9, 9));
    // The shell has 8 points by now, so deleting two from point 7 would run past the end.
    EXPECT_FALSE(Edit_Shell_Points(shell_, 7, 2, 0, nullptr));
    EXPECT_EQ(TakeLog().size(), 1u);
}

TEST_F(Shells, EditingFacesKeepsColoursInStep) {
    const Rgb colours[2] = {{1, 0, 0}, {0, 0, 1}};
    MSet_Face_Colors_By_Value(shell_, "faces", 0, 2, colours);
    const int replacement[8] = {3, 1, 2, 5, 3, 1, 5, 4};
    // The position and the number to delete count faces, while the inserted length counts
    // integers: face 1 gives way to two triangles of 4 integers, hence 8.
    ASSERT_TRUE(Edit_Shell_Faces(shell_, 1, 1, 8, replacement));
    EXPECT_EQ(FaceList(), (std::vector<int>{4, 0, 1, 4, 3, 3, 1, 2, 5, 3, 1, 5, 4}));
    int faces = 0;
    Show_Shell_Face_Count(shell_, faces);
    EXPECT_EQ(faces, 3);
    std::vector<Rgb> shown;
    ASSERT_TRUE(MShow_Face_Colors_By_Value(shell_, "faces", 0, 1, shown));
    EXPECT_FALSE(MShow_Face_Colors_By_Value(shell_, "faces", 1, 1, shown));  // new faces start uncoloured
    const int badFace[4] = {3, 1, 2, 99};
    EXPECT_FALSE(Edit_Shell_Faces(shell_, 0, 0, 4, badFace));
    // Three faces are left, so deleting two from face 2 would reach a fourth.
    EXPECT_FALSE(Edit_Shell_Faces(shell_, 2, 2, 0, nullptr));
    EXPECT_EQ(TakeLog().size(), 3u);
}

TEST_F(Shells, CallsOnTheWrongKindOfKeyAreRefused) {
    const Key marker = Insert_Marker(0, 0, 0);
    const Rgb red{1, 0, 0};
    EXPECT_FALSE(MSet_Face_Colors_By_Value(marker, "faces", 0, 1, &red));
    EXPECT_FALSE(MSet_Vertex_Normals(segment_.key(), 0, 1, nullptr));
    int count = 0;
    EXPECT_FALSE(Show_Polygon_Count(shell_, count));
    // The log is kept in a variable because taking it empties it, and both its size and its first
    // text are needed.
    const auto log = TakeLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "scene: MSet_Face_Colors_By_Value: key " + std::to_string(marker) +
                          " is a marker, not the geometry asked for");
}

}  // namespace
}  // namespace plat::scene
