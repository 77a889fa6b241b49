/*
 * Turns a pick in the window into a list of hits on the geometry of a segment tree.
 * ComputeSelection converts the region to pixels and lets Walker descend through subsegments and
 * includes, with one Placement per level to project points and answer attribute questions. Each
 * geometry is reduced to polygons, segments or discs in pixels, and its best Found becomes a
 * Candidate. The candidates are then filtered for visibility, merged per segment, ordered and cut
 * to the limit, in that sequence. SelectionOptions, read from option text or from heuristics,
 * steers these steps.
 */
#include "platform/scene/selection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "pick_geometry.h"
#include "platform/scene/geometry.h"
#include "platform/scene/measure.h"
#include "platform/scene/tree.h"
#include "platform/scene/window_mapping.h"
#include "text.h"

namespace plat::scene {
namespace {

using detail::Loops;
using detail::P2;
using detail::PixelRegion;
using detail::Rect;
using detail::Touch;

// Includes nested deeper than this are taken for a cycle and not followed.
constexpr std::size_t kMaxDepth = 256;
// Outlines of round geometry are tested as polygons of this many corners.
constexpr int kRoundSteps = 48;
// The diameter in pixels of a marker of the normal size (as drawn).
constexpr double kNormalMarkerPixels = 8;

// The word may hold just the characters v, ^, * and !, with at least one of the first three. So
// "v" and "^!" pass, while "!" alone and the empty word do not. Read relies on this when it looks
// up the action character without checking that one was found.
bool IsActionWord(std::string_view word) {
    return !word.empty() && word.find_first_not_of("v^*!") == std::string_view::npos &&
           word.find_first_of("v^*") != std::string_view::npos;
}

// A point projected to pixels: x and y, the window depth z, and whether it
// lies in front of the eye.
struct Screen {
    P2 p;
    double z = 0;
    bool front = true;
};

// The best place where one piece of geometry meets the region.
struct Found {
    Touch touch;
    double z = 0;
    bool face = false;
    // What the offsets hold depends on the kind of hit. A face gives its nearest corner, -1 and
    // the face number; an edge gives its two corners and the face number; a polyline piece gives
    // its two point numbers and -1; a marker, text or image gives 0, -1, -1.
    int offset1 = -1, offset2 = -1, offset3 = -1;
};

// Nearness to the pick counts first and depth merely breaks an exact tie. The comparison is
// strict, so two equal finds do not replace one another and the earlier one stays.
bool Better(const Found& a, const Found& b) {
    return a.touch.proximity < b.touch.proximity || (a.touch.proximity == b.touch.proximity && a.z < b.z);
}

// The window depth of a planar polygon at a pixel (its screen-space plane).
double PlaneDepth(const std::vector<Screen>& outline, P2 at) {
    // The normal is summed over all edges (Newell's method) rather than taken from three corners,
    // so repeated or collinear corners do not spoil it. The average of the corners serves as the
    // point the plane passes through.
    double nx = 0, ny = 0, nz = 0, cx = 0, cy = 0, cz = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Screen& a = outline[i];
        const Screen& b = outline[(i + 1) % outline.size()];
        nx += (a.p.y - b.p.y) * (a.z + b.z);
        ny += (a.z - b.z) * (a.p.x + b.p.x);
        nz += (a.p.x - b.p.x) * (a.p.y + b.p.y);
        cx += a.p.x, cy += a.p.y, cz += a.z;
    }
    const double n = static_cast<double>(outline.size());
    cx /= n, cy /= n, cz /= n;
    double lowest = std::numeric_limits<double>::max();
    for (const Screen& s : outline) lowest = std::min(lowest, s.z);
    // The test is relative to the other two components, so it does not depend on the polygon's
    // size. The 1e-300 keeps the right side above zero, so an outline collapsed to one point also
    // returns here instead of dividing by zero below.
    if (std::abs(nz) < 1e-12 * (std::abs(nx) + std::abs(ny) + 1e-300)) return lowest;  // seen edge-on
    // Solves the plane equation for z at the pixel. With a normal of (-1, 0, 1000), a centre depth
    // of 0.5 and a pixel 10 to the right of the centre, the depth is 0.5 + 10 / 1000 = 0.51.
    return cz - (nx * (at.x - cx) + ny * (at.y - cy)) / nz;
}

// Gives the bounds in x and y of the eight projected corners; z is stored as 0 and carries no
// meaning. When allFront comes back false, the box does not bound the contents and the caller must
// not reject anything by it.
Box TransformedCorners(const Box& box, const DMatrix& m, bool& allFront, double nearW) {
    Box screen;
    allFront = true;
    // The three bits of the number choose min or max per axis: corner 5 (binary 101) takes max x,
    // min y and max z.
    for (int corner = 0; corner < 8; ++corner) {
        const Point p{(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                      (corner & 4) ? box.max.z : box.min.z};
        const Projected q = Apply(m, p);
        // Written as a negated "greater than" so that a w that is not a number also counts as not
        // in front.
        if (!(q.w > nearW)) allFront = false;
        screen.Add(Point{static_cast<float>(q.x), static_cast<float>(q.y), 0});
    }
    return screen;
}

// Round outlines: a circle, an ellipse, an arc, as points in object space.
std::vector<Point> Ring(const Point& centre, const Vector& u, const Vector& v, double from, double sweep, int steps,
                        bool closed) {
    std::vector<Point> points;
    // A closed ring leaves out the last point, which would repeat the first, because the polygon
    // tests join the last corner to the first themselves. An open one needs both ends: 48 steps
    // give 49 points.
    const int count = closed ? steps : steps + 1;
    for (int i = 0; i < count; ++i) {
        const double angle = from + sweep * i / steps;
        points.push_back(centre + u * static_cast<float>(std::cos(angle)) + v * static_cast<float>(std::sin(angle)));
    }
    return points;
}

// A vector of length zero yields a default Vector instead of a division by zero. The squares are
// summed in double so that large or small float components do not overflow or vanish.
Vector Normalised(const Vector& v) {
    const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    return length > 0 ? v * static_cast<float>(1 / length) : Vector{};
}

Vector CrossOf(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Two unit vectors perpendicular to `normal` and to each other.
std::pair<Vector, Vector> PlaneAxes(const Vector& normal) {
    const Vector n = Normalised(normal);
    // The helper must not be parallel to the normal, or the cross product would vanish. A normal
    // close to the x axis therefore takes the y axis. For the normal (0, 0, 1) the helper is x,
    // which gives u = (0, 1, 0) and v = (-1, 0, 0).
    const Vector helper = std::abs(n.x) < 0.9f ? Vector{1, 0, 0} : Vector{0, 1, 0};
    const Vector u = Normalised(CrossOf(n, helper));
    return {u, CrossOf(n, u)};
}

// Angles are measured from the start point, since u points from the centre to it, so the arc
// begins at angle 0. Where no circle goes through the three points, they are returned as a plain
// polyline.
std::vector<Point> ArcPoints(const CircularArcData& arc) {
    const auto circle = CircleThrough(arc.start, arc.middle, arc.end);
    if (!circle) return {arc.start, arc.middle, arc.end};
    const Vector u = Normalised(arc.start - circle->centre);
    const Vector v = CrossOf(Normalised(circle->normal), u);
    const auto angleOf = [&](const Point& p) {
        const Point d = p - circle->centre;
        double a = std::atan2(double(d.x) * v.x + double(d.y) * v.y + double(d.z) * v.z,
                              double(d.x) * u.x + double(d.y) * u.y + double(d.z) * u.z);
        // atan2 gives angles from -pi to pi; the negative ones are moved up a turn so that the
        // middle and the end can be compared on one scale from 0 to 2 pi.
        return a < 0 ? a + 2 * std::numbers::pi : a;
    };
    double sweep = angleOf(arc.end);
    // If the middle comes after the end, the positive sweep would miss it. With the middle at 270
    // degrees and the end at 90, the sweep becomes 90 - 360 = -270 degrees, which passes the
    // middle at -90.
    if (angleOf(arc.middle) > sweep) sweep -= 2 * std::numbers::pi;  // the arc runs the other way round
    return Ring(circle->centre, u * circle->radius, v * circle->radius, 0, sweep, kRoundSteps, false);
}

// Faces of a closed round body, as quadrilaterals and cap polygons.
std::vector<std::vector<Point>> CylinderFaces(const CylinderData& cylinder) {
    // Both rings are built from the same axes, so corner i of the bottom lies straight across from
    // corner i of the top and the side faces are not twisted. There are 24 side faces; a caps
    // value other than "both", "first" or "second" adds no cap.
    const auto [u, v] = PlaneAxes(cylinder.second - cylinder.first);
    const auto bottom = Ring(cylinder.first, u * cylinder.radius, v * cylinder.radius, 0, 2 * std::numbers::pi, kRoundSteps / 2, true);
    const auto top = Ring(cylinder.second, u * cylinder.radius, v * cylinder.radius, 0, 2 * std::numbers::pi, kRoundSteps / 2, true);
    std::vector<std::vector<Point>> faces;
    for (std::size_t i = 0; i < bottom.size(); ++i) {
        const std::size_t j = (i + 1) % bottom.size();
        faces.push_back({bottom[i], bottom[j], top[j], top[i]});
    }
    if (cylinder.caps == "both" || cylinder.caps == "first") faces.push_back(bottom);
    if (cylinder.caps == "both" || cylinder.caps == "second") faces.push_back(top);
    return faces;
}

// The body is approximated by 12 x 24 = 288 quadrilaterals. In the first and last ring two corners
// of each fall together at the pole, which leaves triangles in effect. The third axis has unit
// length when axis and ortho are perpendicular.
std::vector<std::vector<Point>> SphereFaces(const SphereData& sphere) {
    const Vector axis = Normalised(sphere.axis), ortho = Normalised(sphere.ortho);
    const Vector third = CrossOf(axis, ortho);
    const int rings = 12, sectors = 24;
    const auto at = [&](int ring, int sector) {
        const double phi = std::numbers::pi * ring / rings, theta = 2 * std::numbers::pi * sector / sectors;
        return sphere.centre + (ortho * static_cast<float>(std::sin(phi) * std::cos(theta)) +
                                third * static_cast<float>(std::sin(phi) * std::sin(theta)) +
                                axis * static_cast<float>(std::cos(phi))) * sphere.radius;
    };
    std::vector<std::vector<Point>> faces;
    for (int ring = 0; ring < rings; ++ring) {
        for (int sector = 0; sector < sectors; ++sector) {
            faces.push_back({at(ring, sector), at(ring, sector + 1), at(ring + 1, sector + 1), at(ring + 1, sector)});
        }
    }
    return faces;
}

// Whether a kind of geometry is visible and selectable for the action.
bool Pickable(const NetResolver& net, std::string_view kind, char action) {
    // Without a selectability the visibility decides alone. The words "off" and "on" are settled
    // before the value is searched for the action character. A "!" in the value lets invisible
    // geometry be picked: "v!" accepts action 'v' even when the kind is hidden, but still refuses
    // '^'.
    const auto visibility = net.Visibility(kind);
    const bool visible = !visibility || *visibility != "off";
    const auto selectability = net.Selectability(kind);
    if (!selectability) return visible;
    const std::string value = text::LowerAscii(*selectability);
    if (value == "off") return false;
    if (value == "on") return visible;
    if (value.find(action) == std::string::npos) return false;
    return visible || value.find('!') != std::string::npos;
}

// Reads two numbers with or without brackets and comma. A single number, or one whose second part
// cannot be read, counts for both, so "2" gives (2, 2). An unreadable first number gives nothing.
std::optional<std::pair<double, double>> NumberPair(std::string_view textValue) {
    std::string s(textValue);
    std::replace_if(s.begin(), s.end(), [](char c) { return c == '(' || c == ')' || c == ','; }, ' ');
    const auto blank = s.find_first_not_of(' ');
    if (blank == std::string::npos) return std::nullopt;
    const auto split = s.find(' ', blank);
    // For "(0,0)" the text is now " 0 0 ", and the pieces passed on are " 0" and " 0 ". The blanks
    // stay in them, so ParseNumber has to accept blanks around a number.
    const auto first = text::ParseNumber(s.substr(0, split));
    if (!first) return std::nullopt;
    const auto second = split == std::string::npos ? first : text::ParseNumber(s.substr(split));
    return std::make_pair(*first, second.value_or(*first));
}

// One level of the walk: how its geometry reaches the pixels, and its net
// attributes.
class Placement {
public:
    // mapping_ is built from the member net_, not from the parameter, which has been moved from by
    // then. This works because net_ is declared before mapping_, and members are initialised in
    // the order of their declaration.
    Placement(NetResolver net, MeasureWindow window) : net_(std::move(net)), mapping_(net_, window) {
        toPixels_ = *mapping_.Transform(CoordinateSystem::Object, CoordinateSystem::Pixels);
        if (const auto range = net_.Option(AttributeId::RenderingOptions, "depth range")) {
            // The second number, the far end of the range, decides: "(0,0)" puts the level in
            // front, "(0,1)" does not. Text that holds no number leaves the default.
            if (const auto pair = NumberPair(*range)) inFront_ = pair->second <= 0;
        }
    }

    const NetResolver& Net() const { return net_; }

    // Every geometry of a segment asks the same questions of the same net
    // attributes; resolving them once per level keeps a click on a segment of
    // many thousand polygons cheap.
    bool Pickable(std::string_view kind, char action) const {
        for (const KnownPickable& known : pickable_) {
            if (known.action == action && known.kind == kind) return known.pickable;
        }
        // The qualified name is needed because the member function of the same name hides the free
        // one. The answer is remembered for as long as this Placement lives, so the attributes
        // must not change during the walk.
        const bool pickable = scene::Pickable(net_, kind, action);
        pickable_.push_back({kind, action, pickable});
        return pickable;
    }

    const WindowMapping& Mapping() const { return mapping_; }
    const DMatrix& ToPixels() const { return toPixels_; }
    // Drawn with "depth range = (0,0)": in front of everything.
    bool InFront() const { return inFront_; }

    // A point with front == false lies at or behind the near limit, and its x, y and z must not be
    // used for hit tests. The callers drop the face, segment or label that such a point belongs
    // to.
    Screen Project(const Point& p) const {
        const Projected q = Apply(toPixels_, p);
        return {{q.x, q.y}, q.z, q.w > mapping_.NearW()};
    }

    std::optional<Point> ToWorld(P2 at, double z) const {
        // The inverse is needed just for actual hits, so it is worked out on first use. The outer
        // optional says whether that has been tried and the inner one whether a transform exists,
        // so a failure is remembered and not tried again.
        if (!fromPixels_) fromPixels_ = mapping_.Transform(CoordinateSystem::Pixels, CoordinateSystem::World);
        if (!*fromPixels_) return std::nullopt;
        const Projected q = Apply(**fromPixels_, Point{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(z)});
        return Point{static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)};
    }

    // Pixels of a marker size or similar measure at this level.
    double PixelsOf(const Measure& measure, double normal) const {
        const MeasureWindow window = mapping_.Window();
        switch (measure.unit) {
        case Unit::Relative: return measure.value * normal;
        // Points count 72 to the inch and pixels 96, so 12 points make 16 pixels.
        case Unit::Points: return measure.value * 96.0 / 72.0;
        case Unit::Pixels: return measure.value;
        case Unit::Sru: return measure.value * window.heightPixels;
        // Percent is taken of the normal size given by the caller: 50 percent of the normal marker
        // of 8 pixels is 4 pixels.
        case Unit::Percent: return measure.value / 100 * normal;
        case Unit::Oru:
        case Unit::Wru: return measure.value * std::abs(toPixels_[5]);
        }
        return normal;
    }

private:
    NetResolver net_;
    WindowMapping mapping_;
    DMatrix toPixels_{};
    // This and pickable_ are filled in by const methods without a lock, so one Placement must not
    // be used from several threads at once.
    mutable std::optional<std::optional<DMatrix>> fromPixels_;
    struct KnownPickable {
        std::string_view kind;  // always a literal of the walk
        char action;
        bool pickable;
    };
    mutable std::vector<KnownPickable> pickable_;
    bool inFront_ = false;
};

struct Candidate {
    SelectionHit hit;
    // Marks a hit that can hide others in KeepVisible. Texts and images clear it although they are
    // tested as polygons.
    bool face = false;
    // The position in the sequence in which the walk found the hits. It restores that sequence
    // when sorting is off.
    std::size_t order = 0;
};

class Walker {
public:
    // Options, region and metrics are kept as references and must outlive the walker. The window
    // is copied and must have a width and height above zero, because Test divides by them.
    Walker(const SelectionOptions& options, const PixelRegion& region, MeasureWindow window, const FontMetrics& metrics)
        : options_(options), region_(region), window_(window), metrics_(metrics) {}

    // The last entry of levels must be a Segment, as it is cast to one without a check. Both
    // vectors are shared by the whole recursion: every push is undone after the nested call, so
    // the caller finds them as they were. Keys are appended to route with the innermost last.
    void WalkSegment(std::vector<const Item*>& levels, std::vector<Key>& route) {
        if (levels.size() > kMaxDepth) return;
        const auto& segment = static_cast<const Segment&>(*levels.back());
        // Built once for the segment and shared by its geometries, so the transform and the
        // answers about pickability are not worked out again for each.
        const Placement placement(NetResolver(levels), window_);
        for (const auto& item : segment.Contents()) {
            switch (item->Kind()) {
            case ItemKind::Segment:
                levels.push_back(item.get());
                route.push_back(item->GetKey());
                WalkSegment(levels, route);
                route.pop_back();
                levels.pop_back();
                break;
            case ItemKind::Include: {
                const auto& include = static_cast<const Reference&>(*item);
                // The condition is asked of the segment that holds the include, before the target
                // is entered, so attributes set in the target have no influence on it.
                if (!ConditionHolds(placement.Net(), include.Condition())) break;
                // The target follows the including segment in levels, so its attributes resolve
                // through the place of inclusion and not through the target's own owner. That is
                // why one segment included twice can be hit in two places.
                levels.push_back(&include.Target());
                route.push_back(include.GetKey());
                // An include adds two keys to the route but one entry to levels. With the route
                // [A] it becomes [A, include, target], and the resize below takes both off again.
                route.push_back(include.Target().GetKey());
                WalkSegment(levels, route);
                route.resize(route.size() - 2);
                levels.pop_back();
                break;
            }
            case ItemKind::Style: break;
            case ItemKind::Geometry: {
                const auto& geometry = static_cast<const Geometry&>(*item);
                if (!geometry.LocalAttributes()) {
                    Test(placement, geometry, route);
                    break;
                }
                // Geometry with attributes of its own becomes the last level of a separate
                // Placement. The shared one cannot be used, since its transform and its remembered
                // answers belong to the segment.
                levels.push_back(item.get());
                Test(Placement(NetResolver(levels), window_), geometry, route);
                levels.pop_back();
                break;
            }
            }
        }
    }

    std::vector<Candidate>& Candidates() { return candidates_; }

private:
    // An empty condition holds. A leading "!" reverses the answer: for "!x" the result is true
    // exactly when x is false, because the comparison is then against true.
    static bool ConditionHolds(const NetResolver& net, std::string_view condition) {
        if (condition.empty()) return true;
        const bool negated = condition.front() == '!';
        if (negated) condition.remove_prefix(1);
        return net.Condition(condition) != negated;
    }

    void Offer(std::optional<Found>& best, const Found& found) const {
        if (!best || Better(found, *best)) best = found;
    }

    // A polygon with its outline (and holes), given as projected points.
    void TestPolygon(const Loops& loops, const std::vector<Screen>& outline, const std::vector<int>& outlineIndices,
                     bool faces, bool edges, int faceNumber, std::optional<Found>& best) const {
        if (faces) {
            if (auto touch = region_.TouchPolygon(loops)) {
                Found found{*touch, 0, true, -1, -1, faceNumber};
                // For a point the depth is that of the face's plane at the touched pixel, which
                // the visibility test compares. A rectangle or polyline can meet the face in many
                // places, so its nearest corner in depth stands for it.
                found.z = region_.Shape() == SelectionRegion::Shape::Point ? PlaneDepth(outline, touch->at) : Lowest(outline);
                found.offset1 = NearestCorner(outline, outlineIndices, touch->at);
                Offer(best, found);
            }
        }
        if (edges) {
            // The edges come from the outer outline; the holes in loops count for the face test
            // alone. Each corner is joined to the next and the last to the first.
            for (std::size_t i = 0; i < outline.size(); ++i) {
                const std::size_t j = (i + 1) % outline.size();
                if (auto touch = region_.TouchSegment(outline[i].p, outline[j].p)) {
                    // The depth is interpolated along the edge: from 0.2 to 0.6 at t = 0.25 it is
                    // 0.3. Without an index list the corner's position in the outline serves as
                    // its number.
                    Found found{*touch, outline[i].z + touch->t * (outline[j].z - outline[i].z), false,
                                outlineIndices.empty() ? static_cast<int>(i) : outlineIndices[i],
                                outlineIndices.empty() ? static_cast<int>(j) : outlineIndices[j], faceNumber};
                    Offer(best, found);
                }
            }
        }
    }

    static double Lowest(const std::vector<Screen>& points) {
        double lowest = std::numeric_limits<double>::max();
        for (const Screen& s : points) lowest = std::min(lowest, s.z);
        return lowest;
    }

    // Distance is measured in pixels on the screen, not in space. Of several corners equally near
    // the first wins, and an empty outline gives -1.
    static int NearestCorner(const std::vector<Screen>& outline, const std::vector<int>& indices, P2 at) {
        int best = -1;
        double distance = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const double d = std::hypot(outline[i].p.x - at.x, outline[i].p.y - at.y);
            if (d < distance) distance = d, best = indices.empty() ? static_cast<int>(i) : indices[i];
        }
        return best;
    }

    // Object-space polygons (faces of round bodies, circles, ellipses, a polygon).
    void TestPolygons(const Placement& placement, const std::vector<std::vector<Point>>& polygons, bool faces, bool edges,
                      std::optional<Found>& best) const {
        for (const auto& polygon : polygons) {
            std::vector<Screen> outline;
            for (const Point& p : polygon) outline.push_back(placement.Project(p));
            // Nothing is clipped at the near limit: one corner behind it drops the whole polygon.
            // Two points are still enough for an edge test, while a face needs three, as checked
            // below.
            if (outline.size() < 2 || std::any_of(outline.begin(), outline.end(), [](const Screen& s) { return !s.front; })) continue;
            Loops loops(1);
            for (const Screen& s : outline) loops[0].push_back(s.p);
            TestPolygon(loops, outline, {}, faces && outline.size() >= 3, edges, -1, best);
        }
    }

    void TestPolyline(const Placement& placement, const std::vector<Point>& points, std::optional<Found>& best) const {
        std::vector<Screen> screen;
        for (const Point& p : points) screen.push_back(placement.Project(p));
        for (std::size_t i = 0; i + 1 < screen.size(); ++i) {
            // Just the pieces with an end behind the near limit are left out; the rest of the
            // polyline can still be hit. Pieces keep their numbers, so the offsets refer to the
            // full list of points.
            if (!screen[i].front || !screen[i + 1].front) continue;
            if (auto touch = region_.TouchSegment(screen[i].p, screen[i + 1].p)) {
                Offer(best, Found{*touch, screen[i].z + touch->t * (screen[i + 1].z - screen[i].z), false,
                                  static_cast<int>(i), static_cast<int>(i + 1), -1});
            }
        }
    }

    void TestShell(const Placement& placement, const Shell& shell, bool faces, bool edges, std::optional<Found>& best) const {
        const FaceIndex& index = shell.Faces();
        const auto& list = shell.FaceList();
        const auto& points = shell.Points();
        const double nearW = placement.Mapping().NearW();
        // The index is searched with two callbacks: the first says whether a box of faces is worth
        // entering, the second tests a single face. Boxes away from the region are skipped without
        // projecting their faces.
        index.Query(
            [&](const Box& box) {
                bool allFront = true;
                const Box screen = TransformedCorners(box, placement.ToPixels(), allFront, nearW);
                // A box that reaches behind the near limit has no usable bounds on the screen, so
                // it is entered regardless. The one pixel of growth leaves room for the rounding
                // of the corners to float.
                return !allFront || region_.MayTouch(Rect{screen.min.x, screen.min.y, screen.max.x, screen.max.y}, 1);
            },
            [&](std::uint32_t faceNumber) {
                const FaceIndex::Face& face = index.Faces()[faceNumber];
                Loops loops;
                std::vector<Screen> outline;
                std::vector<int> indices;
                // A face is a run of loops, each a count followed by that many point numbers; the
                // sign of the count is ignored here. In 4,0,1,2,3,-3,4,5,6 the first loop starts
                // at 0 and the next at 0 + 4 + 1 = 5. The check against face.end stops a count
                // that would run into the next face.
                for (std::uint32_t i = face.begin; i < face.end;) {
                    const int count = list[i];
                    const std::uint32_t length = static_cast<std::uint32_t>(std::abs(count));
                    loops.emplace_back();
                    for (std::uint32_t k = i + 1; k <= i + length && k < face.end; ++k) {
                        const Screen s = placement.Project(points[static_cast<std::size_t>(list[k])]);
                        // Leaves the callback, not the search: this face is given up even if the
                        // point belongs to a hole, and the index goes on with the next.
                        if (!s.front) return;
                        loops.back().push_back(s.p);
                        // Only the first loop feeds the outline, which gives the depth, the edges
                        // and the corner numbers.
                        if (i == face.begin) outline.push_back(s), indices.push_back(list[k]);
                    }
                    i += length + 1;
                }
                if (outline.size() < 2) return;
                TestPolygon(loops, outline, indices, faces && outline.size() >= 3, edges, static_cast<int>(faceNumber), best);
            });
    }

    void TestMesh(const Placement& placement, const MeshData& mesh, bool faces, bool edges, std::optional<Found>& best) const {
        std::vector<Screen> screen;
        screen.reserve(mesh.points.size());
        // Points are projected once up front, as an inner one is shared by four cells. The mesh
        // must hold rows * columns points, row by row, since the cells index them without a check.
        for (const Point& p : mesh.points) screen.push_back(placement.Project(p));
        for (int r = 0; r + 1 < mesh.rows; ++r) {
            for (int c = 0; c + 1 < mesh.columns; ++c) {
                // The corners go round the cell, so that neighbours in the list share an edge.
                // With 4 columns the cell at r = 1, c = 2 has the corners 6, 7, 11, 10 and the
                // face number 1 * 3 + 2 = 5.
                const int corners[4] = {r * mesh.columns + c, r * mesh.columns + c + 1, (r + 1) * mesh.columns + c + 1,
                                        (r + 1) * mesh.columns + c};
                std::vector<Screen> outline;
                std::vector<int> indices(corners, corners + 4);
                Loops loops(1);
                for (const int corner : corners) {
                    outline.push_back(screen[static_cast<std::size_t>(corner)]);
                    loops[0].push_back(outline.back().p);
                }
                if (std::any_of(outline.begin(), outline.end(), [](const Screen& s) { return !s.front; })) continue;
                TestPolygon(loops, outline, indices, faces, edges, r * (mesh.columns - 1) + c, best);
            }
        }
    }

    void TestDisc(const Placement& placement, const Point& position, double radius, std::optional<Found>& best) const {
        const Screen at = placement.Project(position);
        if (!at.front) return;
        if (auto touch = region_.TouchDisc(at.p, radius)) Offer(best, Found{*touch, at.z, false, 0, -1, -1});
    }

    // A rectangle of pixels placed at a point (a text or an image).
    void TestBox(const Placement& placement, const Point& position, double width, double height, double alignX,
                 double alignY, std::optional<Found>& best) const {
        const Screen at = placement.Project(position);
        if (!at.front) return;
        // The alignment is the share of the box that lies left of or above the point: a box 40
        // wide at x = 100 with 0.5 starts at 80. The box stays upright in the window and has one
        // depth throughout, whatever the level's rotation.
        const double left = at.p.x - alignX * width, top = at.p.y - alignY * height;
        std::vector<Screen> outline = {{{left, top}, at.z}, {{left + width, top}, at.z},
                                       {{left + width, top + height}, at.z}, {{left, top + height}, at.z}};
        Loops loops(1);
        for (const Screen& s : outline) loops[0].push_back(s.p);
        // Tested into a separate result so that the polygon's corner numbers and face flag can be
        // replaced before the hit is offered.
        std::optional<Found> found;
        TestPolygon(loops, outline, {}, true, true, -1, found);
        if (found) {
            found->face = false;  // a label hides nothing
            found->offset1 = 0, found->offset2 = -1, found->offset3 = -1;
            Offer(best, *found);
        }
    }

    std::optional<Found> Hit(const Placement& placement, const Geometry& geometry) const {
        const NetResolver& net = placement.Net();
        const char action = options_.action;
        std::optional<Found> best;
        // Chooses the test by the type of the data and collects the best find of the whole
        // geometry. A return inside the visitor ends the visitor alone, and best is then still
        // empty. Types without a branch are not hit.
        std::visit(
            [&](const auto& data) {
                using T = std::decay_t<decltype(data)>;
                if constexpr (std::is_same_v<T, LineData>) {
                    if (placement.Pickable("lines", action)) TestPolyline(placement, {data.start, data.end}, best);
                } else if constexpr (std::is_same_v<T, PolylineData>) {
                    if (placement.Pickable("lines", action)) TestPolyline(placement, data.points, best);
                } else if constexpr (std::is_same_v<T, CircularArcData>) {
                    if (placement.Pickable("lines", action)) TestPolyline(placement, ArcPoints(data), best);
                } else if constexpr (std::is_same_v<T, PolygonData>) {
                    TestPolygons(placement, {data.points}, placement.Pickable("faces", action), placement.Pickable("edges", action), best);
                } else if constexpr (std::is_same_v<T, CircleData>) {
                    const auto [u, v] = PlaneAxes(data.normal);
                    TestPolygons(placement, {Ring(data.centre, u * data.radius, v * data.radius, 0, 2 * std::numbers::pi, kRoundSteps, true)},
                                 placement.Pickable("faces", action), placement.Pickable("edges", action), best);
                } else if constexpr (std::is_same_v<T, EllipseData>) {
                    // The major and minor of an ellipse are points on its outline, so the centre
                    // is subtracted to get the two half axes.
                    TestPolygons(placement,
                                 {Ring(data.centre, data.major - data.centre, data.minor - data.centre, 0, 2 * std::numbers::pi, kRoundSteps, true)},
                                 placement.Pickable("faces", action), placement.Pickable("edges", action), best);
                } else if constexpr (std::is_same_v<T, CylinderData>) {
                    // The edges are switched off because the borders between the flat faces come
                    // from the approximation and do not belong to the body. The same holds for the
                    // sphere.
                    if (placement.Pickable("faces", action)) TestPolygons(placement, CylinderFaces(data), true, false, best);
                } else if constexpr (std::is_same_v<T, SphereData>) {
                    if (placement.Pickable("faces", action)) TestPolygons(placement, SphereFaces(data), true, false, best);
                } else if constexpr (std::is_same_v<T, Shell>) {
                    const bool faces = placement.Pickable("faces", action), edges = placement.Pickable("edges", action);
                    if (faces || edges) TestShell(placement, data, faces, edges, best);
                } else if constexpr (std::is_same_v<T, MeshData>) {
                    const bool faces = placement.Pickable("faces", action), edges = placement.Pickable("edges", action);
                    if (faces || edges) TestMesh(placement, data, faces, edges, best);
                } else if constexpr (std::is_same_v<T, MarkerData>) {
                    if (!placement.Pickable("markers", action)) return;
                    const auto size = net.MarkerSize();
                    const double diameter = size ? placement.PixelsOf(*size, kNormalMarkerPixels) : kNormalMarkerPixels;
                    TestDisc(placement, data.position, diameter / 2, best);
                } else if constexpr (std::is_same_v<T, TextData>) {
                    if (data.text.empty() || !placement.Pickable("text", action)) return;
                    const TextSize size = TextExtent(net, data.text, metrics_, window_);
                    const auto [alignX, alignY] = Alignment(net.TextAlignment());
                    // The extent comes as a share of the window, so a width of 0.1 in a window of
                    // 800 pixels is 80 pixels.
                    TestBox(placement, data.position, size.width * window_.widthPixels, size.height * window_.heightPixels,
                            alignX, alignY, best);
                } else if constexpr (std::is_same_v<T, Image>) {
                    if (!placement.Pickable("images", action)) return;
                    double scaleX = 1, scaleY = 1;
                    if (const auto scale = net.Option(AttributeId::RenderingOptions, "image scale")) {
                        // Both factors must be above zero, otherwise the image keeps its own size.
                        // A single number scales both directions.
                        if (const auto pair = NumberPair(*scale); pair && pair->first > 0 && pair->second > 0) {
                            scaleX = pair->first, scaleY = pair->second;
                        }
                    }
                    TestBox(placement, data.Position(), data.Width() * scaleX, data.Height() * scaleY, 0.5, 0.5, best);
                }
            },
            geometry.Data());
        return best;
    }

    // Horizontal and vertical placement of a text on its point, as drawn.
    static std::pair<double, double> Alignment(const std::optional<std::string>& alignment) {
        // Centred unless a character says otherwise, and a later character overrides an earlier
        // one for the same direction. "v<" gives (0, 1): the text starts at the point and stands
        // above it.
        double h = 0.5, v = 0.5;
        for (const char c : alignment.value_or("")) {
            if (c == '<') h = 0;
            if (c == '>') h = 1;
            if (c == '^') v = 0;
            if (c == 'v') v = 1;
        }
        return {h, v};
    }

    void Test(const Placement& placement, const Geometry& geometry, const std::vector<Key>& route) {
        const auto found = Hit(placement, geometry);
        if (!found) return;
        Candidate candidate;
        candidate.order = candidates_.size();
        candidate.face = found->face;
        SelectionHit& hit = candidate.hit;
        hit.element = geometry.GetKey();
        hit.offset1 = found->offset1, hit.offset2 = found->offset2, hit.offset3 = found->offset3;
        hit.proximity = found->touch.proximity;
        // Geometry in front of everything takes the lowest depth there is, so it wins each tie in
        // proximity and is not hidden by ordinary faces. The window and world positions below
        // still use the real depth.
        hit.depth = placement.InFront() ? std::numeric_limits<double>::lowest() : found->z;
        const P2 at = found->touch.at;
        // The pixel's centre is mapped to -1..1 with y turned upwards. In a window of 800 x 600, x
        // = 399.5 gives 400 / 400 - 1 = 0, and y = 0 gives 1 - 0.5 / 300, just under 1.
        hit.window = {static_cast<float>((at.x + 0.5) / (window_.widthPixels / 2.0) - 1),
                      static_cast<float>(1 - (at.y + 0.5) / (window_.heightPixels / 2.0)), static_cast<float>(found->z)};
        hit.world = placement.ToWorld(at, found->z).value_or(Point{});
        // The path runs from the innermost key outwards, the reverse of the route. At the entity
        // level the geometry's key goes in front, so hit.key is the geometry's there and the
        // segment's otherwise. The route must not be empty.
        hit.path.assign(route.rbegin(), route.rend());
        if (options_.level == SelectionLevel::Entity) hit.path.insert(hit.path.begin(), geometry.GetKey());
        hit.key = hit.path.front();
        candidates_.push_back(std::move(candidate));
    }

    const SelectionOptions& options_;
    const PixelRegion& region_;
    MeasureWindow window_;
    const FontMetrics& metrics_;
    std::vector<Candidate> candidates_;
};

// Drops what a nearer face hides at the pick point.
void KeepVisible(std::vector<Candidate>& candidates) {
    double nearest = std::numeric_limits<double>::max(), largest = 0;
    for (const Candidate& c : candidates) {
        if (c.face && c.hit.proximity == 0) nearest = std::min(nearest, c.hit.depth);
        // The lowest depth marks geometry drawn in front and is left out of the scale; counted in,
        // it would make the tolerance so large that nothing was hidden.
        if (c.hit.depth > std::numeric_limits<double>::lowest()) largest = std::max(largest, std::abs(c.hit.depth));
    }
    // No face covers the pick point, so nothing can be hidden and all candidates stay.
    if (nearest == std::numeric_limits<double>::max()) return;
    // The slack grows with the depths in play, so that edges and lines lying on the nearest face
    // survive rounding. With depths up to 1 it is 2e-5. If the nearest face is drawn in front, the
    // sum stays at the lowest value and just other hits drawn in front remain.
    const double tolerance = 1e-5 * (1 + largest);
    std::erase_if(candidates, [&](const Candidate& c) { return c.hit.depth > nearest + tolerance; });
}

// At the segment level, one hit per segment (per road to it): its best one.
void KeepBestPerSegment(std::vector<Candidate>& candidates) {
    std::vector<Candidate> kept;
    for (Candidate& candidate : candidates) {
        // Hits are the same if the whole path agrees, not just the segment's key, so a segment
        // reached through two includes keeps a hit for each.
        const auto same = std::find_if(kept.begin(), kept.end(), [&](const Candidate& k) { return k.hit.path == candidate.hit.path; });
        if (same == kept.end()) {
            kept.push_back(std::move(candidate));
        } else if (candidate.hit.proximity < same->hit.proximity ||
                   (candidate.hit.proximity == same->hit.proximity && candidate.hit.depth < same->hit.depth)) {
            // The order of the first hit is saved before the move overwrites it. With sorting off,
            // the segment thus keeps the place where it was first found, even if a later hit was
            // better.
            const std::size_t order = same->order;
            *same = std::move(candidate);
            same->order = order;
        }
    }
    candidates = std::move(kept);
}

}  // namespace

Status SelectionOptions::Read(std::string_view textValue) {
    OptionSetting setting(OptionSetting::Style::Switches);
    if (Status status = setting.Set(textValue); !status) return status;
    // Changes are gathered in a copy and stored after the last entry has been accepted, so an
    // error halfway leaves the options as they were. Entries are taken in turn, and a later one
    // for the same setting wins.
    SelectionOptions next = *this;
    for (const OptionEntry& entry : setting.Entries()) {
        const std::string value = entry.value.value_or("on");
        if (entry.name == "visual selection") {
            next.visual = IsOnValue(value);
        } else if (entry.name == "selection sorting") {
            next.sorting = IsOnValue(value);
        } else if (entry.name == "related selection limit") {
            const auto limit = text::ParseInteger(value);
            // "off" and "none" remove the limit. A number is checked against the range of int
            // before the cast, which could otherwise change its value.
            if (value == "off" || value == "none") next.relatedLimit.reset();
            else if (limit && *limit >= 0 && *limit <= std::numeric_limits<int>::max()) next.relatedLimit = static_cast<int>(*limit);
            else return Status::Error("related selection limit must be a count, not \"" + value + "\"");
        } else if (entry.name == "selection level") {
            if (value == "segment" || value == "segment tree") next.level = SelectionLevel::Segment;
            else if (value == "entity" || value == "geometry" || value == "subentity") next.level = SelectionLevel::Entity;
            else return Status::Error("unknown selection level \"" + value + "\"");
        } else if (entry.name == "selection proximity") {
            const auto pixels = text::ParseNumber(value);
            if (!pixels || *pixels < 0) return Status::Error("selection proximity must be pixels, not \"" + value + "\"");
            next.proximityPixels = *pixels;
        } else if (IsActionWord(entry.name) && value == "on") {
            // Takes the first of v, ^ and * and passes over "!", so "!^" sets the action '^'.
            next.action = entry.name[entry.name.find_first_of("v^*")];
        } else {
            return Status::Error("unknown selection option \"" + entry.name + "\"");
        }
    }
    *this = next;
    return Status::Ok();
}

void SelectionOptions::ReadHeuristics(const NetResolver& display) {
    OptionSetting known(OptionSetting::Style::Switches);
    // Just these five names are handed on, since Read rejects names it does not know and other
    // heuristics would make it fail. They are read as one text: a single bad value discards all
    // five.
    for (const char* name : {"visual selection", "selection sorting", "related selection limit", "selection level",
                             "selection proximity"}) {
        if (auto value = display.Option(AttributeId::Heuristics, name)) known.Put({name, *value});
    }
    SelectionOptions next = *this;
    if (next.Read(known.Text())) *this = next;  // a malformed heuristic leaves the defaults
}

SelectionRegion SelectionRegion::AtPoint(double x, double y) {
    return {Shape::Point, {Point{static_cast<float>(x), static_cast<float>(y), 0}}};
}

SelectionRegion SelectionRegion::Area(double left, double right, double bottom, double top) {
    return {Shape::Area,
            {Point{static_cast<float>(left), static_cast<float>(bottom), 0}, Point{static_cast<float>(right), static_cast<float>(top), 0}}};
}

SelectionRegion SelectionRegion::Polyline(std::vector<Point> points) { return {Shape::Polyline, std::move(points)}; }

std::vector<SelectionHit> ComputeSelection(const Segment& display, const Segment& start, MeasureWindow window,
                                           const SelectionOptions& options, const SelectionRegion& region,
                                           const FontMetrics& metrics) {
    if (region.points.empty()) return {};
    // At least one pixel each way, so that the conversions to and from pixels do not divide by
    // zero. This has to come before the region and the walker receive the window.
    window.widthPixels = std::max(window.widthPixels, 1);
    window.heightPixels = std::max(window.heightPixels, 1);
    const PixelRegion pixels(region, window.widthPixels, window.heightPixels, options.proximityPixels);

    // The road from the display (or the root) down to the start segment.
    std::vector<Key> route;
    // Climbs from the start segment and includes the display's key. If the display is not among
    // the owners, the climb ends at the root. The keys come innermost first and are reversed to
    // match what WalkSegment appends to.
    for (const Item* level = &start; level; level = level->Owner()) {
        route.push_back(level->GetKey());
        if (level == &display) break;
    }
    std::reverse(route.begin(), route.end());
    std::vector<const Item*> levels = NetResolver::ForItem(start).Levels();

    Walker walker(options, pixels, window, metrics);
    walker.WalkSegment(levels, route);
    std::vector<Candidate>& candidates = walker.Candidates();
    // Visibility is judged at one pixel, so it applies to point picks alone. It has to come before
    // the merge per segment, or a segment's best hit could be a hidden one and the segment would
    // be lost along with it.
    if (options.visual && region.shape == SelectionRegion::Shape::Point) KeepVisible(candidates);
    if (options.level == SelectionLevel::Segment) KeepBestPerSegment(candidates);
    if (options.sorting) {
        // The sort is stable, so hits equal in proximity and depth stay in the sequence in which
        // the walk found them.
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            if (a.hit.proximity != b.hit.proximity) return a.hit.proximity < b.hit.proximity;
            return a.hit.depth < b.hit.depth;
        });
    } else {
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    }
    std::size_t keep = candidates.size();
    // The limit counts the hits beyond the first: 0 returns one hit, 2 returns up to three. The
    // addition is done in size_t, so the largest int does not overflow.
    if (options.relatedLimit) keep = std::min(keep, static_cast<std::size_t>(*options.relatedLimit) + 1);
    std::vector<SelectionHit> hits;
    for (std::size_t i = 0; i < keep; ++i) hits.push_back(std::move(candidates[i].hit));
    return hits;
}

}  // namespace plat::scene
