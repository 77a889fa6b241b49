#pragma once
// The kinds of geometry a segment holds, each as plain data.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/scene/image.h"
#include "platform/scene/shell.h"
#include "platform/scene/status.h"
#include "platform/scene/types.h"

namespace plat::scene {

enum class GeometryType {
    Line,
    Polyline,
    Polygon,
    Circle,
    CircularArc,
    Ellipse,
    Cylinder,
    Sphere,
    Marker,
    Text,
    Shell,
    Mesh,
    Image,
};
inline constexpr int kGeometryTypeCount = static_cast<int>(GeometryType::Image) + 1;

// The key type name: "line", "polyline", "polygon", "circle", "circular arc",
// "ellipse", "cylinder", "sphere", "marker", "text", "shell", "mesh", "image".
std::string_view GeometryTypeName(GeometryType type);

struct LineData {
    Point start;
    Point end;
};
struct PolylineData {
    std::vector<Point> points;
};
struct PolygonData {
    std::vector<Point> points;
};
struct CircleData {
    Point centre;
    float radius = 0;
    Vector normal{0, 0, 1};
};
// The arc from `start` through `middle` to `end`.
struct CircularArcData {
    Point start;
    Point middle;
    Point end;
};
// `major` and `minor` are points on the ellipse at the ends of its axes.
struct EllipseData {
    Point centre;
    Point major;
    Point minor;
};
struct CylinderData {
    Point first;
    Point second;
    float radius = 0;
    std::string caps = "both";  // "both", "first", "second" or "none"
};
struct SphereData {
    Point centre;
    float radius = 0;
    Vector axis{0, 1, 0};
    Vector ortho{1, 0, 0};
};
struct MarkerData {
    Point position;
};
struct TextData {
    Point position;
    std::string text;  // UTF-8
    bool unicode = false;
};
// rows x columns points, row by row.
struct MeshData {
    int rows = 0;
    int columns = 0;
    std::vector<Point> points;
};

using GeometryData = std::variant<LineData, PolylineData, PolygonData, CircleData, CircularArcData, EllipseData,
                                  CylinderData, SphereData, MarkerData, TextData, Shell, MeshData, Image>;

GeometryType TypeOf(const GeometryData& data);

// The circle through three points (nullopt when they lie on one line).
std::optional<CircleData> CircleThrough(const Point& a, const Point& b, const Point& c);

// The canonical caps word, or nullopt.
std::optional<std::string> CanonicalCaps(std::string_view caps);

// Replaces points [offset, offset + deleteCount) of a point list by `inserted`.
Status EditPointList(std::vector<Point>& points, int offset, int deleteCount, std::span<const Point> inserted);

// The box around the geometry in its own coordinates (a text or an image
// counts by its insertion point).
Box LocalBounds(const GeometryData& data);

}  // namespace plat::scene
