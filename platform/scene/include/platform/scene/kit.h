#pragma once
// The calls of the 3D graphics kit that the rest of the system makes, with
// the kit's names, over the current database. A refused call (unknown key,
// a key of the wrong kind, a malformed option string, nothing open) writes
// one log line and returns false, kNoKey, 0 or an empty text; it never
// changes anything. README.md lists every call and every option form.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/database.h"
#include "platform/scene/maths.h"
#include "platform/scene/types.h"

namespace plat::scene {

// ---- The current database ----

// The database the calls below work on: the innermost UseDatabase, else a
// process-wide default one.
Database& CurrentDatabase();
// Replaces the default database by a new, empty one.
void ResetDefaultDatabase();

// Makes a database current for its lifetime (restoring the previous one).
class UseDatabase {
public:
    explicit UseDatabase(Database& database);
    ~UseDatabase();
    UseDatabase(const UseDatabase&) = delete;
    UseDatabase& operator=(const UseDatabase&) = delete;

private:
    Database* previous_;
};

// ---- Segments ----

// Opens the segment of the path (relative to the open segment, or to the
// root when none is open), creating missing ones; "" opens a new nameless
// subsegment. Returns its key.
Key Open_Segment(std::string_view path);
bool Open_Segment_By_Key(Key key);
bool Close_Segment();
// Creates the segment (and missing ones on the way) without opening it.
Key Create_Segment(std::string_view path);
// The key of an existing segment; kNoKey (and a log line) when there is none.
Key Find_Segment_Key(std::string_view path);
bool Delete_Segment(std::string_view path);
// Deletes a segment (with everything in it and every include of it),
// geometry, an include or a style.
bool Delete_By_Key(Key key);
// Removes what `types` names ("everything", "geometry", "segments",
// "includes", "attributes", "lines", "color", ...) from each segment of the
// pattern ("." , "...", "a/*").
bool Flush_Contents(std::string_view segments, std::string_view types);
bool Flush_By_Key(Key segment, std::string_view types);
// Draws another segment again inside the open segment; returns the include's key.
Key Include_Segment(std::string_view path);
Key Include_Segment_By_Key(Key segment);
Key Show_Include_Segment(Key include);
// Applies another segment's attributes to the open segment, always or while
// the condition is on ("selected", "!selected"). Returns the style's key.
Key Style_Segment(std::string_view path);
Key Style_Segment_By_Key(Key segment);
Key Conditional_Style(std::string_view path, std::string_view condition);
Key Conditional_Style_By_Key(Key segment, std::string_view condition);
Key Show_Style_Segment(Key style);
// Moves a segment or geometry to the end of its segment (drawn last).
bool Bring_To_Front(std::string_view path);
bool Bring_To_Front_By_Key(Key key);
// The segment that holds the item; kNoKey for the root.
Key Show_Owner_By_Key(Key key);
// The full path of a segment ("/", "/a/b", "/a/@42" for a nameless one).
std::string Show_Segment(Key segment);
// "segment", "include", "style", "line", "polyline", "polygon", "circle",
// "circular arc", "ellipse", "cylinder", "sphere", "marker", "text",
// "shell", "mesh", "image"; "" for an unknown key.
std::string Show_Key_Type(Key key);
// How many of the named things the open segment (or geometry) holds
// locally: attribute names ("color", "modelling matrix"), "user option=name",
// item types ("geometry", "segments", "lines"), "everything".
int Show_Existence(std::string_view filter);
int Show_Existence_By_Key(Key key, std::string_view filter);

// ---- Searches (each Begin pairs with an End; searches nest) ----

bool Begin_Contents_Search(std::string_view segments, std::string_view types);
// The next item found: its key type and key; false when none is left.
bool Find_Contents(std::string& type, Key& key);
bool Show_Contents_Count(int& count);
bool End_Contents_Search();
bool Begin_Segment_Search(std::string_view segments);
// The next segment's full path; false when none is left.
bool Find_Segment(std::string& path);
bool Show_Segment_Count(int& count);
bool End_Segment_Search();

// ---- Geometry attributes ----

// Attribute calls act on an open geometry instead of its segment; on an open
// shell vertex only the colour can be set.
bool Open_Geometry(Key key);
bool Close_Geometry();
bool Open_Vertex(int vertex);
bool Close_Vertex();

// ---- Attributes of the open segment or geometry ----
// Set_ merges into the local setting, UnSet_ removes it, UnSet_One_ removes
// the named part, Show_ reads the local setting, PShow_Net_ the net one
// (inherited down the tree; locks and conditional styles apply).

bool Set_Color(std::string_view text);
bool UnSet_Color();
bool UnSet_One_Color(std::string_view text);
std::string Show_Color();
std::string Show_One_Color(std::string_view kind);
std::string PShow_Net_Color();
std::string PShow_One_Net_Color(std::string_view kind);

// A list of colours: "(r=1 g=0 b=0), (r=0 g=0 b=1)" or "red, blue".
bool Set_Color_Map(std::string_view text);
bool Set_Color_Map_By_Value(std::string_view space, int count, const float* values);
bool UnSet_Color_Map();
std::string Show_Color_Map();
std::string PShow_Net_Color_Map();

bool Set_Visibility(std::string_view text);
bool UnSet_Visibility();
bool UnSet_One_Visibility(std::string_view kinds);
std::string Show_Visibility();
std::string Show_One_Visibility(std::string_view kind);
std::string PShow_Net_Visibility();
std::string PShow_One_Net_Visibility(std::string_view kind);

bool Set_Selectability(std::string_view text);
bool UnSet_Selectability();
bool UnSet_One_Selectability(std::string_view kinds);
std::string Show_Selectability();
std::string Show_One_Selectability(std::string_view kind);
std::string PShow_Net_Selectability();
std::string PShow_One_Net_Selectability(std::string_view kind);

bool Set_Rendering_Options(std::string_view text);
bool UnSet_Rendering_Options();
bool UnSet_One_Rendering_Option(std::string_view text);
std::string Show_Rendering_Options();
std::string Show_One_Rendering_Option(std::string_view name);
std::string PShow_Net_Rendering_Options();
std::string PShow_One_Net_Rendering_Option(std::string_view name);

bool Set_Heuristics(std::string_view text);
bool UnSet_Heuristics();
bool UnSet_One_Heuristic(std::string_view name);
std::string Show_Heuristics();
std::string Show_One_Heuristic(std::string_view name);
std::string PShow_Net_Heuristics();
std::string PShow_One_Net_Heuristic(std::string_view name);

bool Set_Text_Font(std::string_view text);
bool UnSet_Text_Font();
bool UnSet_One_Text_Font(std::string_view name);
std::string Show_Text_Font();
std::string Show_One_Text_Font(std::string_view name);
std::string PShow_Net_Text_Font();
std::string PShow_One_Net_Text_Font(std::string_view name);

// One or two characters: "<", "*" or ">" across, "^", "*" or "v" up and down.
bool Set_Text_Alignment(std::string_view alignment);
bool UnSet_Text_Alignment();
std::string Show_Text_Alignment();
std::string PShow_Net_Text_Alignment();

bool Set_Text_Spacing(double spacing);
bool UnSet_Text_Spacing();
bool Show_Text_Spacing(float& spacing);
bool PShow_Net_Text_Spacing(float& spacing);

// Weights and sizes: a plain factor, or with a unit ("1.0 pt", "2 px").
bool Set_Line_Weight(double weight);
bool Set_Variable_Line_Weight(std::string_view weight);
bool UnSet_Line_Weight();
bool Show_Line_Weight(float& weight);
std::string Show_Variable_Line_Weight();
std::string PShow_Net_Variable_Line_Weight();
bool Set_Edge_Weight(double weight);
bool Set_Variable_Edge_Weight(std::string_view weight);
bool UnSet_Edge_Weight();
bool Show_Edge_Weight(float& weight);
std::string Show_Variable_Edge_Weight();
std::string PShow_Net_Variable_Edge_Weight();
bool Set_Marker_Size(double size);
bool Set_Variable_Marker_Size(std::string_view size);
bool UnSet_Marker_Size();
bool Show_Marker_Size(float& size);
std::string Show_Variable_Marker_Size();
std::string PShow_Net_Variable_Marker_Size();

// Patterns and symbols are kept as given (blanks trimmed): "---", "- -",
// "...", "-.", "-..", "center", "phantom", a defined line style name;
// face patterns "solid", "##", "||", "==", "//", "\\", "::", "<><>", "[] []";
// marker symbols "+", "O", "()", "(*)", ...
bool Set_Line_Pattern(std::string_view pattern);
bool UnSet_Line_Pattern();
std::string Show_Line_Pattern();
std::string PShow_Net_Line_Pattern();
bool Set_Edge_Pattern(std::string_view pattern);
bool UnSet_Edge_Pattern();
std::string Show_Edge_Pattern();
std::string PShow_Net_Edge_Pattern();
bool Set_Face_Pattern(std::string_view pattern);
bool UnSet_Face_Pattern();
std::string Show_Face_Pattern();
std::string PShow_Net_Face_Pattern();
bool Set_Marker_Symbol(std::string_view symbol);
bool UnSet_Marker_Symbol();
std::string Show_Marker_Symbol();
std::string PShow_Net_Marker_Symbol();

bool Set_Modelling_Matrix(const Matrix& matrix);
// Multiplies the local matrix by `matrix` (applied after it).
bool Append_Modelling_Matrix(const Matrix& matrix);
bool UnSet_Modelling_Matrix();
bool Show_Modelling_Matrix(Matrix& matrix);
// The net matrix from object to world coordinates.
bool PShow_Net_Modelling_Matrix(Matrix& matrix);

// User options: "name=value, flag, ..."; values are kept as written. The
// Unicode forms share the same options (stored as UTF-8).
bool Set_User_Options(std::string_view text);
bool Set_Unicode_Options(std::u16string_view text);
bool UnSet_User_Options();
bool UnSet_One_User_Option(std::string_view name);
std::string Show_User_Options();
std::u16string Show_Unicode_Options();
std::string Show_One_User_Option(std::string_view name);
std::u16string Show_One_Unicode_Option(std::u16string_view name);
std::string Show_One_Net_User_Option(std::string_view name);
// `keys` is a key path (innermost first, through includes); empty for the
// open segment or geometry.
std::string PShow_One_Net_User_Option(std::string_view name, std::span<const Key> keys = {});
std::u16string PShow_One_Net_Unicode_Opt(std::u16string_view name, std::span<const Key> keys = {});
std::string PShow_Net_User_Options(std::span<const Key> keys = {});

bool Set_User_Index(long index, const void* data);
bool UnSet_One_User_Index(long index);
bool Show_One_User_Index(long index, void*& data);
bool PShow_One_Net_User_Index(long index, void*& data);
bool Set_User_Value(std::intptr_t value);
bool UnSet_User_Value();
bool Show_User_Value(std::intptr_t& value);

bool Set_Conditions(std::string_view text);
bool UnSet_Conditions();
bool UnSet_One_Condition(std::string_view name);
std::string Show_Conditions();
std::string PShow_Net_Conditions();

// Camera data. Setting one part of a camera starts from the net camera.
bool Set_Camera(const Camera& camera);
bool Set_Camera_Position(float x, float y, float z);
bool Set_Camera_Target(float x, float y, float z);
bool Set_Camera_Up_Vector(float x, float y, float z);
bool Set_Camera_Field(float width, float height);
bool Set_Camera_Projection(std::string_view projection);
bool Set_Camera_Near_Limit(double limit);
bool UnSet_Camera();
bool Show_Camera(Camera& camera);
std::string Show_Camera_Projection();
bool Show_Camera_Position(Point& position);
bool Show_Camera_Target(Point& target);
bool Show_Camera_Up_Vector(Vector& up);
bool Show_Camera_Field(float& width, float& height);
// The nearest camera up the tree, or the default camera.
bool PShow_Net_Camera(Camera& camera);

// Which way x runs on screen: "left" (the default; x is to the right of
// the line of sight with y up, seen from the camera) or "right" (mirrored,
// so that a camera looking along -z sees x to the right).
bool Set_Handedness(std::string_view handedness);
bool UnSet_Handedness();
std::string Show_Handedness();
std::string PShow_Net_Handedness();

// Options of a display (driver) segment, kept as an option list:
// "use window id = 0x2a" (draw into the image of that key), "subscreen =
// (-1, 1, -1, 1)", "hardcopy resolution = 300", "isolated", ...
bool Set_Driver_Options(std::string_view text);
bool UnSet_Driver_Options();
bool UnSet_One_Driver_Option(std::string_view name);
std::string Show_Driver_Options();
std::string Show_One_Driver_Option(std::string_view name);
std::string PShow_Net_Driver_Options();

// The window background: "solid" (the "windows" colour), or a gradient from
// the "windows" colour to the "window contrast" colour ("Down", "Up"); kept
// as given.
bool Set_Window_Pattern(std::string_view pattern);
bool UnSet_Window_Pattern();
std::string Show_Window_Pattern();
std::string PShow_Net_Window_Pattern();
// "on" or "off".
bool Set_Window_Frame(std::string_view frame);
bool UnSet_Window_Frame();
std::string Show_Window_Frame();

// Named definitions on the open segment, found by name from below.
bool Define_Line_Style(std::string_view name, std::string_view definition);
bool UnDefine_Line_Style(std::string_view name);
std::string Show_Line_Style(std::string_view name);
bool Define_Glyph(std::string_view name, int size, const signed char* data);
bool UnDefine_Glyph(std::string_view name);
bool Show_Glyph(std::string_view name, std::vector<signed char>& data);

// ---- Geometry in the open segment (each returns the new key) ----

Key Insert_Line(double x1, double y1, double z1, double x2, double y2, double z2);
Key Insert_Line(const Point& start, const Point& end);
Key Insert_Polyline(int count, const Point* points);
Key Insert_Polygon(int count, const Point* points);
Key Insert_Circle(const Point& first, const Point& second, const Point& third);
Key Insert_Circle_By_Radius(const Point& centre, double radius, const Vector& normal);
Key Insert_Circular_Arc(const Point& start, const Point& middle, const Point& end);
Key Insert_Ellipse(const Point& centre, const Point& major, const Point& minor);
// caps: "both", "first", "second" or "none".
Key Insert_Cylinder(const Point& first, const Point& second, double radius, std::string_view caps);
Key Insert_Sphere(const Point& centre, double radius, const Vector& axis = {0, 1, 0}, const Vector& ortho = {1, 0, 0});
Key Insert_Marker(double x, double y, double z);
Key Insert_Text(double x, double y, double z, std::string_view text);
Key Insert_Unicode_Text(double x, double y, double z, std::u16string_view text);
Key Insert_Shell(int pointCount, const Point* points, int faceListLength, const int* faceList);
Key Insert_Mesh(int rows, int columns, const Point* points);
// `format`: "rgb", "rgba", "bgra", "mapped 8" or "grayscale", with options
// such as "name = colormap". `data` may be null.
Key Insert_Image(double x, double y, double z, std::string_view format, int width, int height, const void* data);

// ---- Reading and editing geometry ----

bool Show_Line(Key key, Point& start, Point& end);
bool Edit_Line(Key key, const Point& start, const Point& end);
bool Show_Polyline_Count(Key key, int& count);
bool Show_Polyline(Key key, std::vector<Point>& points);
// Replaces points [offset, offset + deleteCount) by `insertCount` new ones.
bool Edit_Polyline(Key key, int offset, int deleteCount, int insertCount, const Point* points);
bool Show_Polygon_Count(Key key, int& count);
bool Show_Polygon(Key key, std::vector<Point>& points);
bool Edit_Polygon(Key key, int offset, int deleteCount, int insertCount, const Point* points);
bool Show_Circle_By_Radius(Key key, Point& centre, float& radius, Vector& normal);
bool Show_Circular_Arc(Key key, Point& start, Point& middle, Point& end);
bool Show_Ellipse(Key key, Point& centre, Point& major, Point& minor);
bool Show_Cylinder(Key key, Point& first, Point& second, float& radius, std::string& caps);
bool Show_Sphere(Key key, Point& centre, float& radius, Vector& axis, Vector& ortho);
bool Show_Marker(Key key, Point& position);
bool Edit_Marker(Key key, const Point& position);
bool Show_Text(Key key, Point& position, std::string& text);
bool Show_Unicode_Text(Key key, Point& position, std::u16string& text);
bool Edit_Text(Key key, std::string_view text);
bool Move_Text(Key key, const Point& position);
bool Show_Mesh_Size(Key key, int& rows, int& columns);
bool Show_Mesh(Key key, int& rows, int& columns, std::vector<Point>& points);

bool Show_Shell_Size(Key key, int& pointCount, int& faceListLength);
bool Show_Shell(Key key, std::vector<Point>& points, std::vector<int>& faceList);
bool Show_Shell_Face_Count(Key key, int& faceCount);
bool Edit_Shell_Points(Key key, int offset, int deleteCount, int insertCount, const Point* points);
bool Edit_Shell_Faces(Key key, int offset, int deleteCount, int listLength, const int* list);
// `type` is "faces" (face colours); for vertices "faces", "edges",
// "markers", or "everything" for all three.
bool MSet_Face_Colors_By_Value(Key key, std::string_view type, int offset, int count, const Rgb* colours);
bool MUnSet_Face_Colors(Key key, int offset, int count);
bool MShow_Face_Colors_By_Value(Key key, std::string_view type, int offset, int count, std::vector<Rgb>& colours);
bool MSet_Vertex_Colors_By_Value(Key key, std::string_view type, int offset, int count, const Rgb* colours);
bool MUnSet_Vertex_Colors(Key key, std::string_view type, int offset, int count);
bool MSet_Vertex_Normals(Key key, int offset, int count, const Vector* normals);
bool MUnSet_Vertex_Normals(Key key, int offset, int count);
bool MShow_Vertex_Normals(Key key, int offset, int count, std::vector<Vector>& normals);
bool MSet_Vertex_Parameters(Key key, int offset, int count, int width, const float* parameters);
bool MUnSet_Vertex_Parameters(Key key, int offset, int count);
bool MShow_Vertex_Parameters(Key key, int offset, int count, int& width, std::vector<float>& parameters);

bool Show_Image_Size(Key key, Point& position, std::string& format, int& width, int& height);
bool Show_Image(Key key, Point& position, std::string& format, int& width, int& height,
                std::vector<std::uint8_t>& pixels);
bool Edit_Image_Options(Key key, std::string_view options);
// The pixel memory of an image ("rasters", or "rgba rasters" for an rgba
// image), for a renderer to fill; null otherwise.
void* Show_Geometry_Pointer(Key key, std::string_view data);

// ---- Computations ----

// The box around what the segments of the path draw, in their coordinates.
bool Compute_Circumcuboid(std::string_view segment, Point& min, Point& max);
bool Compute_Circumcuboid_By_Key(Key key, Point& min, Point& max);
// The extent of a text item as fractions of the window width and height.
bool Compute_Text_Extent_By_Key(Key text, float& width, float& height);
// The extent that `text` would have in the segment.
bool Compute_Text_Extent_By_Key(Key segment, std::string_view text, float& width, float& height);

// ---- Coordinates and selection ----
// Systems: "object", "world", "viewpoint", "local window", "outer window",
// "local pixels", "outer pixels" (window_mapping.h). A segment is seen in the
// window of the view whose driver segment holds it (Database::WindowOf).

// Converts a point from one system to another as seen in the segment.
bool Compute_Coordinates(std::string_view segment, std::string_view inSystem, const Point& in,
                         std::string_view outSystem, Point& out);
// The matrix that carries points of one system to the other (with the
// perspective division, as TransformPoint applies it).
bool Compute_Transform(std::string_view segment, std::string_view inSystem, std::string_view outSystem, Matrix& out);

// Selections in the display segment (its window), walking from the start
// segment (a path relative to the open segment). `action` is an action word
// ("v") or selection options ("visual selection = on, selection sorting =
// on, related selection limit = 3, selection level = segment"); options not
// given come from the display's net heuristics. Returns the number of hits;
// the first becomes the current selection.
int Compute_Selection(std::string_view display, std::string_view start, std::string_view action, double x, double y);
// Everything inside the window rectangle.
int Compute_Selection_By_Area(std::string_view display, std::string_view start, std::string_view action, double left,
                              double right, double bottom, double top);
// Everything the polyline (window coordinates) touches.
int Compute_Selection_By_Polyline(std::string_view display, std::string_view start, std::string_view action, int count,
                                  const Point* points);
// Moves to the next hit; false when there is none.
bool Find_Related_Selection();
// The current hit: what was selected (a segment at the segment level, else
// the geometry).
bool Show_Selection_Original_Key(Key& key);
// The geometry hit and where (SelectionHit::offset1 .. offset3).
bool Show_Selection_Element(Key& key, int& offset1, int& offset2, int& offset3);
// The hit's key path, innermost first, with the include keys on the way.
bool Show_Selection_Keys(int& count, std::vector<Key>& keys);
// The hit point in window coordinates of the display and in world coordinates.
bool Show_Selection_Position(float& windowX, float& windowY, float& windowZ, float& x, float& y, float& z);

// ---- Displays ----

// Remembers an update control ("redraw everything") for the renderer.
bool Control_Update(std::string_view segment, std::string_view options);
bool Control_Update_By_Key(Key segment, std::string_view options);
// Asks the display handler to draw the segment's display now.
bool Update_One_Display(std::string_view segment);

}  // namespace plat::scene
