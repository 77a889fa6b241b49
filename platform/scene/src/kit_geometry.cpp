// Facade: inserting, reading and editing geometry.
#include <limits>

#include "call.h"
#include "kinds.h"
#include "platform/scene/kit.h"
#include "text.h"

namespace plat::scene {
namespace {

using detail::Call;

// Common last step of the Insert functions. The data is taken by value and moved into the tree, so
// a long point list handed over with std::move is not copied again. With no open segment nothing
// is added and the result is kNoKey.
Key InsertInto(const Call& call, GeometryData data) {
    Segment* segment = call.OpenSegment();
    if (!segment) return kNoKey;
    return call.Tree().AddGeometry(*segment, std::move(data)).GetKey();
}

// A span of `count` points, or nullopt (logged) for a negative count or a
// missing array.
template <class T>
std::optional<std::span<const T>> Array(const Call& call, long long count, const T* values, const char* what) {
    // The count arrives as a long long so that a product such as 2000000000 * 3 can be compared
    // with the int limit before anything narrows it. A null pointer is accepted when the count is
    // 0 and gives an empty span.
    if (count < 0 || count > std::numeric_limits<int>::max() || (count > 0 && !values)) {
        call.Fail(std::string("bad ") + what + " array (count " + std::to_string(count) + ")");
        return std::nullopt;
    }
    return std::span<const T>(values, static_cast<std::size_t>(count));
}

// Makes the Call itself under the name it is given, so Insert_Polyline and Insert_Polygon must not
// make one of their own.
Key InsertPoints(std::string_view name, int count, const Point* points, bool polygon) {
    Call call(name);
    const auto span = Array(call, count, points, "point");
    if (!span) return kNoKey;
    // The points are copied into a vector the geometry will own, so the caller's array is not
    // needed after the call.
    std::vector<Point> list(span->begin(), span->end());
    return polygon ? InsertInto(call, PolygonData{std::move(list)}) : InsertInto(call, PolylineData{std::move(list)});
}

// Shared by Edit_Polyline and Edit_Polygon. The flag picks the data type the key is looked up as,
// and both types then meet in one pointer to their point list, so the edit itself is written once.
bool EditPoints(std::string_view name, Key key, int offset, int deleteCount, int insertCount, const Point* points,
                bool polygon) {
    Call call(name);
    std::vector<Point>* list = nullptr;
    if (polygon) {
        if (auto* data = call.GeometryData<PolygonData>(key)) list = &data->points;
    } else if (auto* data = call.GeometryData<PolylineData>(key)) {
        list = &data->points;
    }
    // Runs even when the key lookup gave no list, so a bad array is logged in that case too.
    const auto inserted = Array(call, insertCount, points, "point");
    // The offset and delete count are not tested here; EditPointList judges them, and its status
    // becomes the return value through Check.
    return list && inserted && call.Check(EditPointList(*list, offset, deleteCount, *inserted));
}

// Base of the simple Show functions: looks the key up as a T and runs read on it. When the lookup
// fails read never runs, so the caller's output arguments keep their old values.
template <class T, class Read>
bool ShowData(std::string_view name, Key key, Read read) {
    Call call(name);
    const T* data = call.GeometryData<T>(key);
    if (!data) return false;
    read(*data);
    return true;
}

// Writable counterpart of ShowData. The change must return a Status, which Check turns into the
// bool result; a change that cannot fail returns Status::Ok().
template <class T, class Change>
bool EditData(std::string_view name, Key key, Change change) {
    Call call(name);
    T* data = call.GeometryData<T>(key);
    if (!data) return false;
    return call.Check(change(*data));
}

// The vertex colour arrays a type text names: "faces", "edges", "markers",
// or "everything"/"geometry" for all three.
std::optional<std::vector<VertexColourKind>> VertexKinds(const Call& call, std::string_view type) {
    // Comparison uses the canonical form, while the failure message below quotes the text as the
    // caller wrote it.
    const std::string kind = kinds::Canonical(type);
    if (kind == "faces") return std::vector{VertexColourKind::Faces};
    if (kind == "edges") return std::vector{VertexColourKind::Edges};
    if (kind == "markers") return std::vector{VertexColourKind::Markers};
    if (kind == "everything" || kind == "geometry") {
        return std::vector{VertexColourKind::Faces, VertexColourKind::Edges, VertexColourKind::Markers};
    }
    call.Fail("unknown vertex colour type \"" + std::string(type) + "\"");
    return std::nullopt;
}

// Copies count elements from offset on into out, where size is the number of elements the range
// may cover. It succeeds only if each element in the range has a value, so one unset element fails
// the whole read.
template <class T>
bool ShowPerElement(const Call& call, const PerElement<T>& values, int offset, int count, std::size_t size,
                    std::vector<T>& out) {
    // The negative tests come first because a negative int cast to size_t turns into a huge
    // number. The sum is made in size_t, as two large ints could overflow. With size 5, offset 3
    // and count 2 give 5 and pass, while count 3 gives 6 and is refused.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > size) {
        return call.Fail("range " + std::to_string(offset) + " + " + std::to_string(count) + " out of 0 to " +
                         std::to_string(size));
    }
    // Values gather in a local vector, so out is untouched if a later element turns out to have
    // none.
    std::vector<T> shown;
    for (int i = offset; i < offset + count; ++i) {
        const T* value = values.Get(static_cast<std::size_t>(i));
        if (!value) return call.Fail("element " + std::to_string(i) + " has no value");
        shown.push_back(*value);
    }
    out = std::move(shown);
    return true;
}

}  // namespace

// ---- Inserting ----

Key Insert_Line(double x1, double y1, double z1, double x2, double y2, double z2) {
    // Narrows to float and hands over to the Point overload, which makes the only Call; making one
    // here too would open two for one insertion.
    return Insert_Line(Point(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(z1)),
                       Point(static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(z2)));
}

Key Insert_Line(const Point& start, const Point& end) {
    Call call("Insert_Line");
    return InsertInto(call, LineData{start, end});
}

Key Insert_Polyline(int count, const Point* points) { return InsertPoints("Insert_Polyline", count, points, false); }

Key Insert_Polygon(int count, const Point* points) { return InsertPoints("Insert_Polygon", count, points, true); }

Key Insert_Circle(const Point& first, const Point& second, const Point& third) {
    Call call("Insert_Circle");
    const auto circle = CircleThrough(first, second, third);
    // Three points on one line, such as (0,0,0), (1,0,0) and (2,0,0), have no circle through them,
    // so nothing is inserted.
    if (!circle) {
        call.Fail("the three points lie on one line");
        return kNoKey;
    }
    return InsertInto(call, *circle);
}

Key Insert_Circle_By_Radius(const Point& centre, double radius, const Vector& normal) {
    Call call("Insert_Circle_By_Radius");
    CircleData circle{centre, static_cast<float>(radius), {}};
    // Written as !(radius >= 0) so that NaN is refused too, which radius < 0 would let through; a
    // radius of 0 is accepted. The test reads the double, because -1e-50 would already be -0 as a
    // float and pass. Compute_Normalized_Vector also fills circle.normal, so this condition
    // completes the data.
    if (!(radius >= 0) || !Compute_Normalized_Vector(normal, circle.normal)) {
        call.Fail("negative radius or zero normal");
        return kNoKey;
    }
    return InsertInto(call, circle);
}

Key Insert_Circular_Arc(const Point& start, const Point& middle, const Point& end) {
    Call call("Insert_Circular_Arc");
    // The three points are stored as given; unlike Insert_Circle, no circle is worked out here.
    return InsertInto(call, CircularArcData{start, middle, end});
}

Key Insert_Ellipse(const Point& centre, const Point& major, const Point& minor) {
    Call call("Insert_Ellipse");
    return InsertInto(call, EllipseData{centre, major, minor});
}

Key Insert_Cylinder(const Point& first, const Point& second, double radius, std::string_view caps) {
    Call call("Insert_Cylinder");
    // The canonical caps are what gets stored, so Show_Cylinder may return a different spelling
    // from the one passed in.
    const auto canonicalCaps = CanonicalCaps(caps);
    // Both causes share one message, which quotes the caps even when the radius was at fault. A
    // NaN radius is refused as well.
    if (!canonicalCaps || !(radius >= 0)) {
        call.Fail("bad cylinder caps \"" + std::string(caps) + "\" or negative radius");
        return kNoKey;
    }
    return InsertInto(call, CylinderData{first, second, static_cast<float>(radius), *canonicalCaps});
}

Key Insert_Sphere(const Point& centre, double radius, const Vector& axis, const Vector& ortho) {
    Call call("Insert_Sphere");
    SphereData sphere{centre, static_cast<float>(radius), {}, {}};
    // The two normalising calls write sphere.axis and sphere.ortho, which start out empty, so both
    // must have run before the insertion. A failure of either one is reported as a zero axis.
    if (!(radius >= 0) || !Compute_Normalized_Vector(axis, sphere.axis) ||
        !Compute_Normalized_Vector(ortho, sphere.ortho)) {
        call.Fail("negative radius or zero axis");
        return kNoKey;
    }
    return InsertInto(call, sphere);
}

Key Insert_Marker(double x, double y, double z) {
    Call call("Insert_Marker");
    return InsertInto(call, MarkerData{{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}});
}

Key Insert_Text(double x, double y, double z, std::string_view textValue) {
    Call call("Insert_Text");
    // The last field is false here and true in Insert_Unicode_Text; it records which of the two
    // functions made the text.
    return InsertInto(call, TextData{{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                                     std::string(textValue), false});
}

Key Insert_Unicode_Text(double x, double y, double z, std::u16string_view textValue) {
    Call call("Insert_Unicode_Text");
    // Text is held as UTF-8 whichever function inserted it, so the UTF-16 input is converted
    // before it is stored.
    return InsertInto(call, TextData{{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                                     text::Utf16ToUtf8(textValue), true});
}

Key Insert_Shell(int pointCount, const Point* points, int faceListLength, const int* faceList) {
    Call call("Insert_Shell");
    const auto pointSpan = Array(call, pointCount, points, "point");
    // The face list is examined only if the points passed, so one bad call logs one array failure.
    // An empty faceSpan therefore stands for either failure, and the single test below covers
    // both.
    const auto faceSpan = pointSpan ? Array(call, faceListLength, faceList, "face list") : std::nullopt;
    if (!faceSpan) return kNoKey;
    Status status;
    // Create judges whether points and face list fit together; when it gives no shell, the reason
    // is in status and is logged before returning.
    auto shell = Shell::Create(*pointSpan, *faceSpan, status);
    if (!shell) {
        call.Fail(status.Reason());
        return kNoKey;
    }
    return InsertInto(call, std::move(*shell));
}

Key Insert_Mesh(int rows, int columns, const Point* points) {
    Call call("Insert_Mesh");
    // This must come before rows * columns is formed as an int below: 65536 x 65536 is 4294967296,
    // which does not fit. The cast makes the test itself work in long long. The largest product
    // allowed is 268435456, for example 16384 x 16384. A single row or column is accepted.
    if (rows < 1 || columns < 1 || static_cast<long long>(rows) * columns > (1LL << 28)) {
        call.Fail("bad mesh size " + std::to_string(rows) + " x " + std::to_string(columns));
        return kNoKey;
    }
    const auto span = Array(call, rows * columns, points, "point");
    if (!span) return kNoKey;
    return InsertInto(call, MeshData{rows, columns, std::vector<Point>(span->begin(), span->end())});
}

Key Insert_Image(double x, double y, double z, std::string_view format, int width, int height, const void* data) {
    Call call("Insert_Image");
    Status status;
    // The data pointer goes to Create without an Array check, as its length is not a parameter;
    // whatever Create refuses comes back through status.
    auto image = Image::Create({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, format, width,
                               height, data, status);
    if (!image) {
        call.Fail(status.Reason());
        return kNoKey;
    }
    return InsertInto(call, std::move(*image));
}

// ---- Reading and editing ----

bool Show_Line(Key key, Point& start, Point& end) {
    return ShowData<LineData>("Show_Line", key, [&](const LineData& d) {
        start = d.start;
        end = d.end;
    });
}

// Replaces both ends at once; there is no way to keep one except by passing its present value
// again.
bool Edit_Line(Key key, const Point& start, const Point& end) {
    return EditData<LineData>("Edit_Line", key, [&](LineData& d) {
        d = {start, end};
        return Status::Ok();
    });
}

bool Show_Polyline_Count(Key key, int& count) {
    return ShowData<PolylineData>("Show_Polyline_Count", key,
                                  [&](const PolylineData& d) { count = static_cast<int>(d.points.size()); });
}

// The caller gets a copy that replaces the vector's old contents, so changing it does not alter
// the geometry; Edit_Polyline does that.
bool Show_Polyline(Key key, std::vector<Point>& points) {
    return ShowData<PolylineData>("Show_Polyline", key, [&](const PolylineData& d) { points = d.points; });
}

bool Edit_Polyline(Key key, int offset, int deleteCount, int insertCount, const Point* points) {
    return EditPoints("Edit_Polyline", key, offset, deleteCount, insertCount, points, false);
}

// Polygons and polylines are separate data types, so a key inserted with Insert_Polyline has to be
// read with the polyline functions.
bool Show_Polygon_Count(Key key, int& count) {
    return ShowData<PolygonData>("Show_Polygon_Count", key,
                                 [&](const PolygonData& d) { count = static_cast<int>(d.points.size()); });
}

bool Show_Polygon(Key key, std::vector<Point>& points) {
    return ShowData<PolygonData>("Show_Polygon", key, [&](const PolygonData& d) { points = d.points; });
}

bool Edit_Polygon(Key key, int offset, int deleteCount, int insertCount, const Point* points) {
    return EditPoints("Edit_Polygon", key, offset, deleteCount, insertCount, points, true);
}

// For a circle made by Insert_Circle_By_Radius, the normal read here is the one
// Compute_Normalized_Vector produced, not the vector the caller passed.
bool Show_Circle_By_Radius(Key key, Point& centre, float& radius, Vector& normal) {
    return ShowData<CircleData>("Show_Circle_By_Radius", key, [&](const CircleData& d) {
        centre = d.centre;
        radius = d.radius;
        normal = d.normal;
    });
}

bool Show_Circular_Arc(Key key, Point& start, Point& middle, Point& end) {
    return ShowData<CircularArcData>("Show_Circular_Arc", key, [&](const CircularArcData& d) {
        start = d.start;
        middle = d.middle;
        end = d.end;
    });
}

bool Show_Ellipse(Key key, Point& centre, Point& major, Point& minor) {
    return ShowData<EllipseData>("Show_Ellipse", key, [&](const EllipseData& d) {
        centre = d.centre;
        major = d.major;
        minor = d.minor;
    });
}

bool Show_Cylinder(Key key, Point& first, Point& second, float& radius, std::string& caps) {
    return ShowData<CylinderData>("Show_Cylinder", key, [&](const CylinderData& d) {
        first = d.first;
        second = d.second;
        radius = d.radius;
        caps = d.caps;
    });
}

bool Show_Sphere(Key key, Point& centre, float& radius, Vector& axis, Vector& ortho) {
    return ShowData<SphereData>("Show_Sphere", key, [&](const SphereData& d) {
        centre = d.centre;
        radius = d.radius;
        axis = d.axis;
        ortho = d.ortho;
    });
}

bool Show_Marker(Key key, Point& position) {
    return ShowData<MarkerData>("Show_Marker", key, [&](const MarkerData& d) { position = d.position; });
}

bool Edit_Marker(Key key, const Point& position) {
    return EditData<MarkerData>("Edit_Marker", key, [&](MarkerData& d) {
        d.position = position;
        return Status::Ok();
    });
}

bool Show_Text(Key key, Point& position, std::string& textValue) {
    return ShowData<TextData>("Show_Text", key, [&](const TextData& d) {
        position = d.position;
        textValue = d.text;
    });
}

// Converts from the stored UTF-8 without looking at how the text was inserted, so it also reads
// text from Insert_Text.
bool Show_Unicode_Text(Key key, Point& position, std::u16string& textValue) {
    return ShowData<TextData>("Show_Unicode_Text", key, [&](const TextData& d) {
        position = d.position;
        textValue = text::Utf8ToUtf16(d.text);
    });
}

// Changes the string alone: the position and the flag set at insertion stay as they were.
bool Edit_Text(Key key, std::string_view textValue) {
    return EditData<TextData>("Edit_Text", key, [&](TextData& d) {
        d.text = std::string(textValue);
        return Status::Ok();
    });
}

bool Move_Text(Key key, const Point& position) {
    return EditData<TextData>("Move_Text", key, [&](TextData& d) {
        d.position = position;
        return Status::Ok();
    });
}

bool Show_Mesh_Size(Key key, int& rows, int& columns) {
    return ShowData<MeshData>("Show_Mesh_Size", key, [&](const MeshData& d) {
        rows = d.rows;
        columns = d.columns;
    });
}

// The points come back in the order they were given to Insert_Mesh, rows * columns of them.
bool Show_Mesh(Key key, int& rows, int& columns, std::vector<Point>& points) {
    return ShowData<MeshData>("Show_Mesh", key, [&](const MeshData& d) {
        rows = d.rows;
        columns = d.columns;
        points = d.points;
    });
}

// ---- Shells ----

bool Show_Shell_Size(Key key, int& pointCount, int& faceListLength) {
    return ShowData<Shell>("Show_Shell_Size", key, [&](const Shell& s) {
        pointCount = static_cast<int>(s.Points().size());
        faceListLength = static_cast<int>(s.FaceList().size());
    });
}

bool Show_Shell(Key key, std::vector<Point>& points, std::vector<int>& faceList) {
    return ShowData<Shell>("Show_Shell", key, [&](const Shell& s) {
        points = s.Points();
        faceList = s.FaceList();
    });
}

bool Show_Shell_Face_Count(Key key, int& faceCount) {
    return ShowData<Shell>("Show_Shell_Face_Count", key, [&](const Shell& s) { faceCount = s.FaceCount(); });
}

// The edit goes through the shell's own method rather than EditPointList, so the shell can refuse
// it, and its status decides the result.
bool Edit_Shell_Points(Key key, int offset, int deleteCount, int insertCount, const Point* points) {
    Call call("Edit_Shell_Points");
    Shell* shell = call.GeometryData<Shell>(key);
    const auto inserted = Array(call, insertCount, points, "point");
    return shell && inserted && call.Check(shell->EditPoints(offset, deleteCount, *inserted));
}

// The delete count and offset are passed on as they are; only the inserted list is checked here,
// for a negative length or a missing array.
bool Edit_Shell_Faces(Key key, int offset, int deleteCount, int listLength, const int* list) {
    Call call("Edit_Shell_Faces");
    Shell* shell = call.GeometryData<Shell>(key);
    const auto inserted = Array(call, listLength, list, "face list");
    return shell && inserted && call.Check(shell->EditFaces(offset, deleteCount, *inserted));
}

bool MSet_Face_Colors_By_Value(Key key, std::string_view type, int offset, int count, const Rgb* colours) {
    Call call("MSet_Face_Colors_By_Value");
    // The type is tested before the key is looked up, so a wrong type is reported even if the key
    // is bad as well.
    if (kinds::Canonical(type) != "faces") return call.Fail("face colours are of type \"faces\", not \"" + std::string(type) + "\"");
    Shell* shell = call.GeometryData<Shell>(key);
    // Array is called only for its check and the span is dropped; SetFaceColours then takes the
    // raw pointer. The order keeps a null array with a positive count from reaching the shell.
    return shell && Array(call, count, colours, "colour") && call.Check(shell->SetFaceColours(offset, count, colours));
}

bool MUnSet_Face_Colors(Key key, int offset, int count) {
    Call call("MUnSet_Face_Colors");
    Shell* shell = call.GeometryData<Shell>(key);
    return shell && call.Check(shell->UnsetFaceColours(offset, count));
}

bool MShow_Face_Colors_By_Value(Key key, std::string_view type, int offset, int count, std::vector<Rgb>& colours) {
    Call call("MShow_Face_Colors_By_Value");
    if (kinds::Canonical(type) != "faces") return call.Fail("face colours are of type \"faces\", not \"" + std::string(type) + "\"");
    const Shell* shell = call.GeometryData<Shell>(key);
    // The range is counted in faces here, whereas the vertex functions pass the number of points
    // as the size.
    return shell && ShowPerElement(call, shell->FaceColours(), offset, count, shell->FaceCount(), colours);
}

bool MSet_Vertex_Colors_By_Value(Key key, std::string_view type, int offset, int count, const Rgb* colours) {
    Call call("MSet_Vertex_Colors_By_Value");
    const auto slots = VertexKinds(call, type);
    // An unknown type leaves slots empty and so shell null. The one test of shell below then
    // covers both failures, and slots can be dereferenced after it.
    Shell* shell = slots ? call.GeometryData<Shell>(key) : nullptr;
    if (!shell || !Array(call, count, colours, "colour")) return false;
    // The same colours go into each array the type names, so "everything" writes them three times.
    // The loop ends at the first refusal, and kinds already handled keep their new colours.
    for (const VertexColourKind slot : *slots) {
        if (!call.Check(shell->SetVertexColours(slot, offset, count, colours))) return false;
    }
    return true;
}

bool MUnSet_Vertex_Colors(Key key, std::string_view type, int offset, int count) {
    Call call("MUnSet_Vertex_Colors");
    const auto slots = VertexKinds(call, type);
    Shell* shell = slots ? call.GeometryData<Shell>(key) : nullptr;
    if (!shell) return false;
    // Clears the same range in each named kind and, as when setting, stops at the first one the
    // shell refuses.
    for (const VertexColourKind slot : *slots) {
        if (!call.Check(shell->UnsetVertexColours(slot, offset, count))) return false;
    }
    return true;
}

bool MSet_Vertex_Normals(Key key, int offset, int count, const Vector* normals) {
    Call call("MSet_Vertex_Normals");
    Shell* shell = call.GeometryData<Shell>(key);
    // The count is in vertices, with one Vector for each, so it serves directly as the array
    // length.
    return shell && Array(call, count, normals, "normal") && call.Check(shell->SetVertexNormals(offset, count, normals));
}

bool MUnSet_Vertex_Normals(Key key, int offset, int count) {
    Call call("MUnSet_Vertex_Normals");
    Shell* shell = call.GeometryData<Shell>(key);
    return shell && call.Check(shell->UnsetVertexNormals(offset, count));
}

bool MShow_Vertex_Normals(Key key, int offset, int count, std::vector<Vector>& normals) {
    Call call("MShow_Vertex_Normals");
    const Shell* shell = call.GeometryData<Shell>(key);
    // Succeeds only if each vertex in the range has a value in VertexNormals(); one without makes
    // the call fail and leaves normals unchanged.
    return shell && ShowPerElement(call, shell->VertexNormals(), offset, count, shell->Points().size(), normals);
}

// The array holds width floats per vertex, so 10 vertices of width 3 need 30 floats.
bool MSet_Vertex_Parameters(Key key, int offset, int count, int width, const float* parameters) {
    Call call("MSet_Vertex_Parameters");
    Shell* shell = call.GeometryData<Shell>(key);
    // The product is made in long long so it cannot overflow before Array tests it. Raising width
    // to at least 1 keeps the check honest: count -2 with width -3 would otherwise give 6 and
    // pass, and width 0 would let a null array through. The width itself goes on unchanged for
    // SetVertexParameters to judge.
    return shell && Array(call, static_cast<long long>(count) * std::max(width, 1), parameters, "parameter") &&
           call.Check(shell->SetVertexParameters(offset, count, width, parameters));
}

bool MUnSet_Vertex_Parameters(Key key, int offset, int count) {
    Call call("MUnSet_Vertex_Parameters");
    Shell* shell = call.GeometryData<Shell>(key);
    return shell && call.Check(shell->UnsetVertexParameters(offset, count));
}

bool MShow_Vertex_Parameters(Key key, int offset, int count, int& width, std::vector<float>& parameters) {
    Call call("MShow_Vertex_Parameters");
    const Shell* shell = call.GeometryData<Shell>(key);
    // Parameters are stored as three floats per vertex whatever the width, so they are read whole
    // first and trimmed below.
    std::vector<std::array<float, 3>> values;
    if (!shell || !ShowPerElement(call, shell->VertexParameters(), offset, count, shell->Points().size(), values)) {
        return false;
    }
    // Reached only after the read has succeeded, so a failed call changes neither width nor
    // parameters.
    width = shell->ParameterWidth();
    parameters.clear();
    // Keeps the first width floats of each triple and packs them without gaps, the layout
    // MSet_Vertex_Parameters takes. With width 2, three vertices give 6 floats, and vertex i of
    // the range starts at index 2 * i.
    for (const auto& value : values) parameters.insert(parameters.end(), value.begin(), value.begin() + width);
    return true;
}

// ---- Images ----

bool Show_Image_Size(Key key, Point& position, std::string& format, int& width, int& height) {
    return ShowData<Image>("Show_Image_Size", key, [&](const Image& image) {
        position = image.Position();
        format = image.FormatText();
        width = image.Width();
        height = image.Height();
    });
}

bool Show_Image(Key key, Point& position, std::string& format, int& width, int& height,
                std::vector<std::uint8_t>& pixels) {
    return ShowData<Image>("Show_Image", key, [&](const Image& image) {
        position = image.Position();
        format = image.FormatText();
        width = image.Width();
        height = image.Height();
        pixels = image.Pixels();
    });
}

bool Edit_Image_Options(Key key, std::string_view options) {
    // Unlike the other edits made through EditData, this one can be refused: the status of
    // SetOptions is passed back.
    return EditData<Image>("Edit_Image_Options", key, [&](Image& image) { return image.SetOptions(options); });
}

// Gives direct access to an image's pixels instead of the copy made by Show_Image. The pointer is
// only good for as long as the storage behind Pixels() stays in place, so it should not be kept
// across calls that may replace or remove the image.
void* Show_Geometry_Pointer(Key key, std::string_view data) {
    Call call("Show_Geometry_Pointer");
    Image* image = call.GeometryData<Image>(key);
    if (!image) return nullptr;
    const std::string what = text::CanonicalName(data);
    // Plain "rasters" fits any pixel format, while "rgba rasters" is granted only if the image
    // really is Rgba, so a caller asking for it can rely on the layout. Any other request is
    // logged and gives null.
    if (what == "rasters" || (what == "rgba rasters" && image->Format() == PixelFormat::Rgba)) {
        return image->Pixels().data();
    }
    call.Fail("no \"" + std::string(data) + "\" in an image of format " + image->FormatText());
    return nullptr;
}

}  // namespace plat::scene
