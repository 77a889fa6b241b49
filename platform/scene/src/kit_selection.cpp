// Facade: coordinate conversion and selection.
#include "call.h"
#include "platform/scene/kit.h"
#include "platform/scene/selection.h"
#include "platform/scene/window_mapping.h"

namespace plat::scene {
namespace {

using detail::Call;

// Combines the net attributes of the segment, gathered from the root down, with the window it is
// shown in.
std::optional<WindowMapping> MappingOf(const Call& call, std::string_view segment) {
    const Segment* found = call.SegmentByPath(segment, false);
    if (!found) return std::nullopt;
    return WindowMapping(NetResolver::ForItem(*found), call.Db().WindowOf(*found));
}

std::optional<CoordinateSystem> SystemOf(const Call& call, std::string_view name) {
    const auto system = FindCoordinateSystem(name);
    if (!system) call.Fail("unknown coordinate system \"" + std::string(name) + "\"");
    return system;
}

// Common part of the three selection calls. It returns the number of hits, so 0 can mean either a
// failure or that nothing was hit.
int Select(const Call& call, std::string_view display, std::string_view start, std::string_view action,
           const SelectionRegion& region) {
    Database& db = call.Db();
    // Old hits are dropped before anything can fail, so after an error the Show_Selection calls
    // can't answer from an earlier selection.
    db.SelectionHits().clear();
    db.SelectionIndex() = 0;
    const Segment* displaySegment = call.SegmentByPath(display, false);
    // The start segment is looked up once the display is known to exist, so one call reports one
    // failed lookup.
    const Segment* startSegment = displaySegment ? call.SegmentByPath(start, false) : nullptr;
    if (!startSegment) return 0;
    SelectionOptions options;
    // The net heuristics of the display segment are read first, and the action text is then read
    // on top of them.
    options.ReadHeuristics(NetResolver::ForItem(*displaySegment));
    if (!call.Check(options.Read(action))) return 0;
    db.SelectionHits() = ComputeSelection(*displaySegment, *startSegment, db.WindowOf(*displaySegment), options, region, db.Metrics());
    return static_cast<int>(db.SelectionHits().size());
}

// The pointer refers into the database's list of hits and is valid until the next selection
// replaces that list. An empty list fails the test too, since index 0 is not below size 0.
const SelectionHit* CurrentHit(const Call& call) {
    Database& db = call.Db();
    if (db.SelectionIndex() >= db.SelectionHits().size()) {
        call.Fail("no selection");
        return nullptr;
    }
    return &db.SelectionHits()[db.SelectionIndex()];
}

}  // namespace

bool Compute_Coordinates(std::string_view segment, std::string_view inSystem, const Point& in,
                         std::string_view outSystem, Point& out) {
    Call call("Compute_Coordinates");
    // Each step runs if the one before it succeeded, so the first problem is the one reported, and
    // out keeps its value on failure.
    const auto from = SystemOf(call, inSystem);
    const auto to = from ? SystemOf(call, outSystem) : std::nullopt;
    const auto mapping = to ? MappingOf(call, segment) : std::nullopt;
    if (!mapping) return false;
    const auto converted = mapping->Convert(*from, in, *to);
    if (!converted) return call.Fail("the modelling matrix cannot be inverted");
    out = *converted;
    return true;
}

bool Compute_Transform(std::string_view segment, std::string_view inSystem, std::string_view outSystem, Matrix& out) {
    Call call("Compute_Transform");
    const auto from = SystemOf(call, inSystem);
    const auto to = from ? SystemOf(call, outSystem) : std::nullopt;
    const auto mapping = to ? MappingOf(call, segment) : std::nullopt;
    if (!mapping) return false;
    // Empty when the conversion would need the inverse of a modelling matrix that has none. A
    // valid result is narrowed to floats below.
    const auto matrix = mapping->Transform(*from, *to);
    if (!matrix) return call.Fail("the modelling matrix cannot be inverted");
    out = ToFloat(*matrix);
    return true;
}

int Compute_Selection(std::string_view display, std::string_view start, std::string_view action, double x, double y) {
    Call call("Compute_Selection");
    return Select(call, display, start, action, SelectionRegion::AtPoint(x, y));
}

// The order is left, right, bottom, top. All four are doubles, so swapped arguments still compile.
int Compute_Selection_By_Area(std::string_view display, std::string_view start, std::string_view action, double left,
                              double right, double bottom, double top) {
    Call call("Compute_Selection_By_Area");
    return Select(call, display, start, action, SelectionRegion::Area(left, right, bottom, top));
}

int Compute_Selection_By_Polyline(std::string_view display, std::string_view start, std::string_view action, int count,
                                  const Point* points) {
    Call call("Compute_Selection_By_Polyline");
    // Checked before the pointer range is formed below, which needs a valid array and a count that
    // isn't negative.
    if (count < 1 || !points) {
        call.Fail("a polyline needs at least one point");
        // Select isn't reached on this path, so the old hits are cleared here. With an empty list
        // CurrentHit refuses at any index.
        call.Db().SelectionHits().clear();
        return 0;
    }
    return Select(call, display, start, action, SelectionRegion::Polyline(std::vector<Point>(points, points + count)));
}

// Moves to the next hit and stays on the last one. With three hits the index goes from 0 to 1 to
// 2, and the next call returns false without reporting an error.
bool Find_Related_Selection() {
    Database& db = CurrentDatabase();
    // Adding 1 to the index, instead of taking 1 from the size, avoids unsigned wrap-around when
    // there are no hits.
    if (db.SelectionIndex() + 1 >= db.SelectionHits().size()) return false;
    ++db.SelectionIndex();
    return true;
}

bool Show_Selection_Original_Key(Key& key) {
    Call call("Show_Selection_Original_Key");
    const SelectionHit* hit = CurrentHit(call);
    if (hit) key = hit->key;
    return hit != nullptr;
}

bool Show_Selection_Element(Key& key, int& offset1, int& offset2, int& offset3) {
    Call call("Show_Selection_Element");
    const SelectionHit* hit = CurrentHit(call);
    if (!hit) return false;
    key = hit->element;
    offset1 = hit->offset1, offset2 = hit->offset2, offset3 = hit->offset3;
    return true;
}

bool Show_Selection_Keys(int& count, std::vector<Key>& keys) {
    Call call("Show_Selection_Keys");
    const SelectionHit* hit = CurrentHit(call);
    if (!hit) return false;
    // The path is copied, so the caller may keep it after the next selection.
    keys = hit->path;
    count = static_cast<int>(keys.size());
    return true;
}

bool Show_Selection_Position(float& windowX, float& windowY, float& windowZ, float& x, float& y, float& z) {
    Call call("Show_Selection_Position");
    const SelectionHit* hit = CurrentHit(call);
    if (!hit) return false;
    windowX = hit->window.x, windowY = hit->window.y, windowZ = hit->window.z;
    x = hit->world.x, y = hit->world.y, z = hit->world.z;
    return true;
}

}  // namespace plat::scene
