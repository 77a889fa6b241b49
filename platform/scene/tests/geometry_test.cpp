// Geometry other than shells, images, bounds, text extents, helpers and displays.
#include "platform/scene/utility.h"
#include "scene_fixture.h"

namespace plat::scene {
namespace {

using testing::Opened;
using testing::SceneTest;

class Geometries : public SceneTest {};

TEST_F(Geometries, PolygonsAndPolylinesAreEditedInPlace) {
    Opened s("/rect");
    const Point quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const Key polygon = Insert_Polygon(4, quad);
    const Point moved[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // The arguments are the start, the number of points to remove and the number to insert.
    // Removing 4 and inserting 4 at position 0 replaces the whole outline, and the count stays 4.
    ASSERT_TRUE(Edit_Polygon(polygon, 0, 4, 4, moved));
    std::vector<Point> points;
    ASSERT_TRUE(Show_Polygon(polygon, points));
    EXPECT_EQ(points, std::vector<Point>(moved, moved + 4));
    int count = 0;
    ASSERT_TRUE(Show_Polygon_Count(polygon, count));
    EXPECT_EQ(count, 4);

    // A null pointer is accepted because the count is 0. The empty polyline then grows by an edit
    // that removes nothing and inserts two points.
    const Key polyline = Insert_Polyline(0, nullptr);
    ASSERT_TRUE(Edit_Polyline(polyline, 0, 0, 2, quad));
    ASSERT_TRUE(Show_Polyline_Count(polyline, count));
    EXPECT_EQ(count, 2);
    // Removing 5 points from position 1 runs past the end of a polyline that has only 2.
    EXPECT_FALSE(Edit_Polyline(polyline, 1, 5, 0, nullptr));
    // The edit would change nothing, yet it is refused because the key belongs to a polyline, not
    // a polygon.
    EXPECT_FALSE(Edit_Polygon(polyline, 0, 0, 0, nullptr));
    EXPECT_EQ(TakeLog().size(), 2u);
}

// Geometry goes into a segment: with a geometry open, or nothing open, an
// insertion or a definition is refused with its reason.
TEST_F(Geometries, WithoutAnOpenSegmentNothingIsAddedAndTheReasonIsLogged) {
    const signed char glyph[] = {1, 0};
    EXPECT_FALSE(Define_Glyph("dot", 2, glyph));
    Key line = kNoKey;
    {
        Opened s("/lines");
        line = Insert_Line({0, 0, 0}, {1, 0, 0});
    }
    // Taking the log also empties it, so the later size of 1 counts the refused marker alone.
    std::vector<std::string> log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Define_Glyph: no segment is open"), std::string::npos) << log[0];
    ASSERT_TRUE(Open_Geometry(line));
    EXPECT_EQ(Insert_Marker(0, 0, 0), kNoKey);
    Close_Geometry();
    log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("a geometry is open, not a segment"), std::string::npos) << log[0];
    // The start value -1 cannot be mistaken for the expected 0. The count is taken in the segment
    // that owns the line, where a wrongly accepted marker would have landed.
    int markers = -1;
    {
        Opened s("/lines");
        markers = Show_Existence("markers");
    }
    EXPECT_EQ(markers, 0);
}

TEST_F(Geometries, SimpleGeometryReadsBackAsInserted) {
    Opened s("/shapes");
    Point a, b, c;
    const Key line = Insert_Line(1, 2, 3, 4, 5, 6);
    ASSERT_TRUE(Show_Line(line, a, b));
    EXPECT_EQ(a, Point(1, 2, 3));
    ASSERT_TRUE(Edit_Line(line, {0, 0, 0}, {1, 1, 1}));
    ASSERT_TRUE(Show_Line(line, a, b));
    EXPECT_EQ(b, Point(1, 1, 1));

    const Key marker = Insert_Marker(1, 1, 0);
    ASSERT_TRUE(Edit_Marker(marker, {2, 3, 0}));
    ASSERT_TRUE(Show_Marker(marker, a));
    EXPECT_EQ(a, Point(2, 3, 0));

    // The three points lie on the unit circle around the origin and run anticlockwise seen from
    // positive z, which gives the normal (0, 0, 1).
    const Key circle = Insert_Circle({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    float radius = 0;
    Vector normal;
    ASSERT_TRUE(Show_Circle_By_Radius(circle, a, radius, normal));
    EXPECT_NEAR(a.x, 0, 1e-6);
    EXPECT_NEAR(radius, 1, 1e-6);
    EXPECT_EQ(normal, Vector(0, 0, 1));
    // Three points on one straight line determine no circle, so no key is handed out.
    EXPECT_EQ(Insert_Circle({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), kNoKey);

    // The normal (0, 0, 5) is scaled to length 1. A zero vector cannot be scaled that way, which
    // is why the next insertion is refused.
    const Key normalised = Insert_Circle_By_Radius({0, 0, 0}, 2, {0, 0, 5});
    ASSERT_TRUE(Show_Circle_By_Radius(normalised, a, radius, normal));
    EXPECT_EQ(normal, Vector(0, 0, 1));
    EXPECT_EQ(Insert_Circle_By_Radius({0, 0, 0}, 1, {0, 0, 0}), kNoKey);

    const Key arc = Insert_Circular_Arc({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    ASSERT_TRUE(Show_Circular_Arc(arc, a, b, c));
    EXPECT_EQ(b, Point(0, 1, 0));

    std::string caps;
    Point first, second;
    const Key cylinder = Insert_Cylinder({0, 0, 0}, {0, 0, 2}, 0.5, "BOTH");
    ASSERT_TRUE(Show_Cylinder(cylinder, first, second, radius, caps));
    EXPECT_EQ(caps, "both");
    EXPECT_EQ(Insert_Cylinder({0, 0, 0}, {0, 0, 2}, 0.5, "lids"), kNoKey);
    EXPECT_EQ(Insert_Cylinder({0, 0, 0}, {0, 0, 2}, -1, "none"), kNoKey);

    Vector axis, ortho;
    const Key sphere = Insert_Sphere({1, 1, 1}, 1);
    // No axis was given for the sphere, so the default (0, 1, 0) is read back.
    ASSERT_TRUE(Show_Sphere(sphere, a, radius, axis, ortho));
    EXPECT_EQ(axis, Vector(0, 1, 0));
    // The four entries are the collinear circle, the zero normal, the unknown cap name and the
    // negative radius.
    EXPECT_EQ(TakeLog().size(), 4u);
}

TEST_F(Geometries, TextInEightBitAndUnicode) {
    Opened s("/labels");
    const Key plain = Insert_Text(1, 2, 0, "0.25");
    const Key wide = Insert_Unicode_Text(0, 0, 0, u"打开完成");
    std::string utf8;
    std::u16string utf16;
    Point where;
    // One text can be read in either encoding, whichever call inserted it: the same key yields
    // UTF-16 here and UTF-8 below.
    ASSERT_TRUE(Show_Unicode_Text(wide, where, utf16));
    EXPECT_EQ(utf16, u"打开完成");
    ASSERT_TRUE(Show_Text(wide, where, utf8));
    EXPECT_EQ(utf8, "打开完成");
    ASSERT_TRUE(Edit_Text(plain, "0.5"));
    ASSERT_TRUE(Move_Text(plain, {3, 3, 0}));
    // Moving the text changes its position only; the string set by the edit before it survives.
    ASSERT_TRUE(Show_Text(plain, where, utf8));
    EXPECT_EQ(utf8, "0.5");
    EXPECT_EQ(where, Point(3, 3, 0));
}

TEST_F(Geometries, NamedImagesAndTheirPixels) {
    Opened root("/document/root");
    // Two pixels of three bytes each, in one row.
    const std::uint8_t rgb[6] = {255, 0, 0, 0, 0, 255};
    const Key colormap = Insert_Image(0, 0, 0, "RGB, name = colormap", 2, 1, rgb);
    Set_Visibility("image = off");
    // The edit is merged into the existing options, so the image keeps its name and can still be
    // found. The lookup ignores case and is not affected by the images being invisible.
    ASSERT_TRUE(Edit_Image_Options(colormap, "texture options = (interpolation filter = off)"));
    EXPECT_EQ(database_.Tree().FindNamedImage("Colormap"), colormap);

    Point where;
    std::string format;
    int width = 0, height = 0;
    ASSERT_TRUE(Show_Image_Size(colormap, where, format, width, height));
    EXPECT_EQ(format, "rgb,name=colormap,texture options=(interpolation filter=off)");
    EXPECT_EQ(width, 2);
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(Show_Image(colormap, where, format, width, height, pixels));
    EXPECT_EQ(pixels, std::vector<std::uint8_t>(rgb, rgb + 6));
    // The pointer is handed out only under the name that fits the format: an rgb image has no
    // "rgba rasters". This refusal is logged.
    EXPECT_EQ(Show_Geometry_Pointer(colormap, "rgba rasters"), nullptr);

    // Without pixel data the image still gets its storage, 4 x 3 x 4 = 48 bytes, which makes index
    // 47 the last valid one.
    const Key frame = Insert_Image(0, 0, 0, "rgba", 4, 3, nullptr);
    auto* raster = static_cast<std::uint8_t*>(Show_Geometry_Pointer(frame, "rgba rasters"));
    ASSERT_NE(raster, nullptr);
    raster[47] = 9;  // a renderer writes here
    // The written byte comes back, so the pointer leads to the image's own storage and not to a
    // copy.
    ASSERT_TRUE(Show_Image(frame, where, format, width, height, pixels));
    EXPECT_EQ(pixels.size(), 48u);
    EXPECT_EQ(pixels.back(), 9);

    // A newer image of the same name wins; deleting it uncovers the older.
    const Key newer = Insert_Image(0, 0, 0, "rgb, name=colormap", 1, 1, rgb);
    EXPECT_EQ(database_.Tree().FindNamedImage("colormap"), newer);
    Delete_By_Key(newer);
    EXPECT_EQ(database_.Tree().FindNamedImage("colormap"), colormap);

    EXPECT_EQ(Insert_Image(0, 0, 0, "jpeg", 1, 1, rgb), kNoKey);
    EXPECT_EQ(Insert_Image(0, 0, 0, "rgb", 0, 1, rgb), kNoKey);
    // 100000 x 100000 pixels of 3 bytes would be 30,000,000,000 bytes, far more than 32 bits can
    // count. The size is refused even though no data is passed.
    EXPECT_EQ(Insert_Image(0, 0, 0, "rgb", 100000, 100000, nullptr), kNoKey);
    // The refused raster pointer and the three refused images.
    EXPECT_EQ(TakeLog().size(), 4u);
}

TEST_F(Geometries, CircumcuboidFollowsMatricesIncludesAndExclusions) {
    const Key library = Create_Segment("/include library/unit");
    {
        Opened l(library);
        Insert_Sphere({0, 0, 0}, 1);
    }
    Opened file("/file");
    Insert_Line(0, 0, 0, 1, 1, 1);
    {
        Opened moved("moved");
        Matrix m;
        Compute_Translation_Matrix(10, 0, 0, m);
        Set_Modelling_Matrix(m);
        Insert_Marker(0, 0, 0);
    }
    {
        Opened labels("labels");
        // Without this exclusion the marker at y = 100 would raise the upper bound from 1 to 100.
        Set_Heuristics("exclude bounding");
        Insert_Marker(0, 100, 0);
    }
    {
        Opened probe("probe");
        Matrix m;
        Compute_Translation_Matrix(0, 0, -5, m);
        Set_Modelling_Matrix(m);
        // The included unit sphere takes on the matrix of the including segment, so it spans z
        // from -6 to -4.
        Include_Segment_By_Key(library);
    }
    Point min, max;
    ASSERT_TRUE(Compute_Circumcuboid(".", min, max));
    // The lowest x, y and z all come from the shifted sphere. Of the upper bounds, x = 10 is the
    // moved marker, while z = 1 is the end of the line.
    EXPECT_EQ(min, Point(-1, -1, -6));
    EXPECT_EQ(max, Point(10, 1, 1));
    // An empty segment has no bounds, so the result is false; this is a normal answer and leaves
    // no log entry.
    EXPECT_FALSE(Compute_Circumcuboid_By_Key(Create_Segment("empty"), min, max));
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Geometries, TextExtentUsesTheNetFontAndTheMetrics) {
    Opened s("/bar");
    Set_Text_Font("name='SimSun-GDI-VECTOR',size=0.1 sru");
    const Key label = Insert_Text(0, 0, 0, "abc");
    float width = 0, height = 0;
    ASSERT_TRUE(Compute_Text_Extent_By_Key(label, width, height));
    EXPECT_FLOAT_EQ(width, 0.18f);  // 3 x 0.6 x 0.1 of a square window
    EXPECT_FLOAT_EQ(height, 0.1f);

    const Key wide = Insert_Unicode_Text(0, 0, 0, u"云图\n变量");
    ASSERT_TRUE(Compute_Text_Extent_By_Key(wide, width, height));
    // These characters count as a full size each, not 0.6 as the Latin ones do: 2 x 0.1 for the
    // longer line. Two lines of 0.1 make the height.
    EXPECT_FLOAT_EQ(width, 0.2f);
    EXPECT_FLOAT_EQ(height, 0.2f);
    // The new setting is merged, so the size stays 0.1. Spacing applies between lines only: 0.1 +
    // 0.8 x 0.1 = 0.18.
    Set_Text_Font("line spacing=0.8");
    ASSERT_TRUE(Compute_Text_Extent_By_Key(wide, width, height));
    EXPECT_FLOAT_EQ(height, 0.18f);

    database_.SetMeasureWindow({2000, 1000});
    ASSERT_TRUE(Compute_Text_Extent_By_Key(s.key(), "abc", width, height));
    // The size is relative to the window height, so in a 2 : 1 window the width 0.18 is halved.
    EXPECT_FLOAT_EQ(width, 0.09f);

    // Measures one line at a time and knows nothing of the window: "abc" gives 2 x 0.1 x 3 = 0.6,
    // and the caller divides this by the aspect ratio 2 to reach 0.3.
    struct Doubled : FontMetrics {
        TextSize MeasureLine(std::string_view, std::string_view line, float size) const override {
            return {2 * size * static_cast<float>(line.size()), 2 * size};
        }
    };
    database_.SetFontMetrics(std::make_shared<Doubled>());
    ASSERT_TRUE(Compute_Text_Extent_By_Key(label, width, height));
    EXPECT_FLOAT_EQ(width, 0.3f);
    EXPECT_FLOAT_EQ(height, 0.2f);
    EXPECT_FALSE(Compute_Text_Extent_By_Key(Insert_Marker(0, 0, 0), width, height));
    EXPECT_EQ(TakeLog().size(), 1u);
}

TEST_F(Geometries, BoxAndRectangleHelpers) {
    Opened s("/shapes");
    // The corners are passed in reverse order on purpose; the bounds below must come out sorted
    // all the same.
    const Key box = InsertBox({1, 1, 1}, {0, 0, 0});
    int points = 0, faces = 0;
    Show_Shell_Size(box, points, faces);
    int faceCount = 0;
    Show_Shell_Face_Count(box, faceCount);
    EXPECT_EQ(points, 8);
    EXPECT_EQ(faceCount, 6);
    Point min, max;
    Compute_Circumcuboid_By_Key(box, min, max);
    EXPECT_EQ(min, Point(0, 0, 0));
    EXPECT_EQ(max, Point(1, 1, 1));

    const Key filled = InsertRectangle("preview", 0, 0, 2, 1, 0, true);
    const Key outline = InsertRectangle("preview", 0, 0, 2, 1, 0, false);
    EXPECT_EQ(Show_Key_Type(filled), "polygon");
    EXPECT_EQ(Show_Key_Type(outline), "polyline");
    // The helper puts its geometry into the named segment below the open one, not into the open
    // segment itself.
    EXPECT_EQ(Show_Owner_By_Key(filled), Find_Segment_Key("/shapes/preview"));
    Show_Polyline_Count(outline, points);
    // The outline repeats its first corner to close itself: 4 + 1 points. A polygon closes without
    // that.
    EXPECT_EQ(points, 5);
    // Only "/shapes" is still open, so the helpers have closed the segment they opened.
    EXPECT_EQ(database_.OpenItems().size(), 1u);
}

TEST_F(Geometries, DisplayUpdatesReachTheHandler) {
    const Key driver = Create_Segment("?driver/opengl/image");
    std::vector<Key> drawn;
    EXPECT_FALSE(Update_One_Display("?driver/opengl/image"));  // no renderer yet
    database_.SetDisplayHandler([&](Database&, Key segment) {
        drawn.push_back(segment);
        return true;
    });
    // This only stores the request. The handler is not called yet, as the single entry in drawn
    // shows at the end.
    ASSERT_TRUE(Control_Update("?driver/opengl/image", "redraw everything"));
    EXPECT_EQ(database_.TakeUpdateRequest(driver), "redraw everything=on");
    // Taking a request removes it, so a second call finds none.
    EXPECT_EQ(database_.TakeUpdateRequest(driver), std::nullopt);
    // The handler receives the same key although the path now starts with "/" instead of "?": both
    // spellings name one segment. Its return value becomes the result of the update.
    EXPECT_TRUE(Update_One_Display("/driver/opengl/image"));
    EXPECT_EQ(drawn, std::vector<Key>{driver});
}

}  // namespace
}  // namespace plat::scene
