// Lines, polylines, polygons, circles, arcs and ellipses: projected, cut at
// the eye in perspective views, dashed in pixels, and drawn as 1-pixel lines
// or as filled areas when wider.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "line_style.h"
#include "platform/scene/geometry.h"
#include "walk_context.h"

namespace plat::render::detail {
namespace {

using Path = std::vector<ScreenPoint>;

// The path projected, split where it passes behind the eye.
std::vector<Path> ProjectPath(const Placed& placed, const std::vector<scene::Point>& points, bool closed)
{
    const Projection& projection = placed.GetProjection();
    std::vector<ViewPoint> view;
    view.reserve(points.size() + 1);
    for (const scene::Point& p : points) view.push_back(placed.ToView(p));
    // Repeating the first point lets the closing edge go through the same cut as the others.
    if (closed && view.size() > 2) view.push_back(view.front());
    std::vector<Path> paths(1);
    // Without perspective nothing is cut, so the result is one path with all the points, however
    // few they are.
    if (!projection.IsPerspective()) {
        for (const ViewPoint& v : view) paths.back().push_back(projection.ToScreen(v));
        return paths;
    }
    const double near = projection.NearDepth();
    auto cut = [&](const ViewPoint& a, const ViewPoint& b) {
        // Called only for two points on different sides of the near depth, so the divisor is not
        // zero. With near = 1 and depths 3 and 0, t is 2/3.
        const double t = (near - a.depth) / (b.depth - a.depth);
        return ViewPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, near};
    };
    for (std::size_t i = 0; i < view.size(); ++i) {
        const ViewPoint& v = view[i];
        const bool inside = v.depth > near;
        // The cut point ends the current path when the line goes behind the near depth, and starts
        // the waiting empty path when it comes back.
        if (i > 0 && (view[i - 1].depth > near) != inside) {
            paths.back().push_back(projection.ToScreen(cut(view[i - 1], v)));
            if (!inside) paths.emplace_back();
        }
        if (inside) paths.back().push_back(projection.ToScreen(v));
    }
    // Removes the empty path left over when the points end behind the near depth, so the list
    // itself is empty when nothing is in front.
    std::erase_if(paths, [](const Path& p) { return p.size() < 2; });
    return paths;
}

ScreenPoint Lerp(const ScreenPoint& a, const ScreenPoint& b, double t)
{
    return {static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t),
            static_cast<float>(a.z + (b.z - a.z) * t)};
}

// Walks along the path with `index` as the current dash entry (even is on, odd is off) and `left`
// as what remains of it. `phase` is the distance covered so far; it is carried over to the next
// path, so the pattern runs on across a cut instead of starting again.
std::vector<Path> SplitIntoDashes(const Path& path, const std::vector<double>& dashes, double& phase)
{
    double total = 0;
    for (double d : dashes) total += d;
    if (dashes.empty() || !(total > 0)) return {path};
    std::vector<Path> pieces;
    std::size_t index = 0;
    // Finds the entry the phase falls in. With dashes 9, 3 and phase 10, `at` ends as 1 in entry
    // 1, leaving 2 pixels of gap.
    double at = std::fmod(phase, total);
    while (at >= dashes[index]) at -= dashes[index], index = (index + 1) % dashes.size();
    double left = dashes[index] - at;
    Path current{path.front()};
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        ScreenPoint a = path[i];
        const ScreenPoint b = path[i + 1];
        double length = std::hypot(b.x - a.x, b.y - a.y);
        phase += length;
        // Dashes far smaller than the line would make millions of pieces.
        if (length / total > 100000) return {path};
        // Each turn uses up one entry inside this segment. With dashes 9, 3 a line of 20 pixels
        // gives the pieces 0 to 9 and 12 to 20, the last one still having 1 pixel of its dash
        // left.
        while (length > left) {
            const ScreenPoint c = Lerp(a, b, left / length);
            if (index % 2 == 0) {
                current.push_back(c);
                pieces.push_back(std::move(current));
            }
            // Starts the next piece at the switch point; when a gap begins here, the point is
            // replaced again where the gap ends.
            current = {c};
            length -= left;
            a = c;
            index = (index + 1) % dashes.size();
            left = dashes[index];
        }
        left -= length;
        // A corner of the path inside a dash is kept, so the dash bends around it.
        if (index % 2 == 0) current.push_back(b);
    }
    if (index % 2 == 0 && current.size() > 1) pieces.push_back(std::move(current));
    return pieces;
}

// A filled polygon in screen space at the depth of the plane through it.
AreaPrimitive Area(std::vector<ScreenPoint> corners, const Rgba& colour, const DepthMap& depth)
{
    AreaPrimitive area;
    area.colour = colour;
    area.depth = depth;
    // Sums over all edges give the normal of the plane (Newell's method), which works for any
    // number of corners and does not depend on three of them being well placed. cx, cy, cz is the
    // mean of the corners.
    double nx = 0, ny = 0, nz = 0, cx = 0, cy = 0, cz = 0;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ScreenPoint& a = corners[i];
        const ScreenPoint& b = corners[(i + 1) % n];
        nx += (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.z) + b.z);
        ny += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
        nz += (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.y) + b.y);
        cx += a.x / static_cast<double>(n), cy += a.y / static_cast<double>(n), cz += a.z / static_cast<double>(n);
    }
    // nz is twice the signed area on the screen. An outline seen edge-on has no usable slope, and
    // dividing by nz would blow up.
    if (std::abs(nz) > 1e-12) {
        area.dzdx = static_cast<float>(-nx / nz);
        area.dzdy = static_cast<float>(-ny / nz);
    }
    // The depth at pixel (0, 0), chosen so that z0 + dzdx * x + dzdy * y gives the mean depth at
    // the mean corner.
    area.z0 = static_cast<float>(cz - area.dzdx * cx - area.dzdy * cy);
    std::vector<std::array<float, 2>> contour;
    for (const ScreenPoint& p : corners) contour.push_back({p.x, p.y});
    area.contours.push_back(std::move(contour));
    return area;
}

std::vector<ScreenPoint> Disc(const ScreenPoint& centre, double radius)
{
    // Larger discs get more corners: radius 10 gives 20, while radius 1 is raised to 8.
    const int corners = static_cast<int>(std::clamp(radius * 2, 8.0, 64.0));
    std::vector<ScreenPoint> disc;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * std::numbers::pi * i / corners;
        disc.push_back({static_cast<float>(centre.x + radius * std::cos(a)), static_cast<float>(centre.y + radius * std::sin(a)), centre.z});
    }
    return disc;
}

// `from` gives only the direction; the head has its point at `tip` and lies flat at the depth of
// the tip.
void AddArrowhead(const Placed& placed, const ScreenPoint& tip, const ScreenPoint& from, const Arrowhead& arrow,
                  const Rgba& colour, const DepthMap& depth)
{
    const double dx = tip.x - from.x, dy = tip.y - from.y, length = std::hypot(dx, dy);
    // Two points on the same pixel position give no direction, so no head is drawn.
    if (!(length > 0)) return;
    const double ux = dx / length, uy = dy / length;
    std::vector<ScreenPoint> shape;
    if (arrow.round) {
        shape = Disc(tip, arrow.size / 2);
    } else {
        // The triangle is as long as the size and two thirds as wide. Size 12 with the tip at
        // (100, 50) and a line coming from the left gives the back corners (88, 54) and (88, 46).
        const double back = arrow.size, half = arrow.size / 3;
        const ScreenPoint base{static_cast<float>(tip.x - ux * back), static_cast<float>(tip.y - uy * back), tip.z};
        shape = {tip,
                 {static_cast<float>(base.x - uy * half), static_cast<float>(base.y + ux * half), tip.z},
                 {static_cast<float>(base.x + uy * half), static_cast<float>(base.y - ux * half), tip.z}};
    }
    placed.Add(Area(std::move(shape), colour, depth), tip.z, tip.z);
}

// Draws the paths dash by dash, thin ones as line primitives and wide ones as a rectangle for each
// segment. Every path must have at least one point, which holds because the callers pass on
// ProjectPath results for two points or more.
void Stroke(const Placed& placed, const std::vector<Path>& paths, double weight, const LineLook& look, const Rgba& colour)
{
    const DepthMap depth = placed.Depth(kLineDepthBias);
    double phase = 0;
    for (const Path& path : paths) {
        // The depth range covers the whole path and goes with each of its pieces, so they are all
        // added with the same range.
        float minZ = path[0].z, maxZ = minZ;
        for (const ScreenPoint& p : path) minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        for (const Path& dash : SplitIntoDashes(path, look.dashes, phase)) {
            for (std::size_t i = 0; i + 1 < dash.size(); ++i) {
                const ScreenPoint& a = dash[i];
                const ScreenPoint& b = dash[i + 1];
                if (weight < 1.5) {
                    placed.Add(LinePrimitive{a, b, colour, depth}, minZ, maxZ);
                    continue;
                }
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                // A segment without length has no perpendicular, and the division below would
                // fail.
                if (!(length > 0)) continue;
                // Half the weight across the line: a horizontal segment of weight 4 gets nx = 0
                // and ny = ±2, so a strip 4 pixels high.
                const auto nx = static_cast<float>(-(b.y - a.y) / length * weight / 2);
                const auto ny = static_cast<float>((b.x - a.x) / length * weight / 2);
                AreaPrimitive quad = Area({{a.x + nx, a.y + ny, a.z}, {b.x + nx, b.y + ny, b.z}, {b.x - nx, b.y - ny, b.z},
                                           {a.x - nx, a.y - ny, a.z}},
                                          colour, depth);
                // Depth runs along the line and not across it.
                const double dz = (b.z - a.z) / (length * length);
                // From (0, 0) to (10, 0) with z rising from 0 to 1, dz is 0.01 and dzdx 0.1, which
                // reaches 1 at the far end.
                quad.dzdx = static_cast<float>(dz * (b.x - a.x));
                quad.dzdy = static_cast<float>(dz * (b.y - a.y));
                quad.z0 = a.z - quad.dzdx * a.x - quad.dzdy * a.y;
                placed.Add(std::move(quad), minZ, maxZ);
                // A disc at each inner corner fills the wedge between two rectangles. The ends of
                // a dash get none and stay square.
                if (i > 0) placed.Add(Area(Disc(a, weight / 2), colour, depth), a.z, a.z);
            }
        }
    }
    if (paths.empty()) return;
    // Arrowheads take their place and direction from the undashed paths, so they appear even where
    // the pattern has a gap at the end.
    if (look.start && paths.front().size() > 1) AddArrowhead(placed, paths.front()[0], paths.front()[1], *look.start, colour, depth);
    if (look.end && paths.back().size() > 1) {
        const Path& last = paths.back();
        AddArrowhead(placed, last[last.size() - 1], last[last.size() - 2], *look.end, colour, depth);
    }
}

LineLook LookOf(const Placed& placed, const std::optional<std::string>& pattern, double weight)
{
    if (!pattern) return {};
    // The pattern may name a line style; its definition, if there is one, takes precedence over
    // the basic patterns.
    return ResolveLineLook(*pattern, placed.Net().LineStyle(*pattern), weight);
}

void AddOutlinedArea(const Placed& placed, const std::vector<scene::Point>& points)
{
    if (points.size() < 3) return;
    // Fill and edges share this projection, so the outline follows the border of the face exactly.
    const auto paths = ProjectPath(placed, points, true);
    if (placed.Visible("faces") && paths.size() == 1) {
        Path corners = paths[0];
        const ScreenPoint& first = corners.front();
        const ScreenPoint& last = corners.back();
        // The repeated first point went through the same arithmetic as the original, so exact
        // comparison finds it.
        if (first.x == last.x && first.y == last.y && first.z == last.z) corners.pop_back();  // the closing point
        float minZ = corners[0].z, maxZ = minZ;
        for (const ScreenPoint& p : corners) minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        placed.Add(Area(std::move(corners), placed.Colour("faces"), placed.Depth()), minZ, maxZ);
    }
    if (placed.Visible("edges")) {
        const double weight = placed.EdgeWeightPixels(0);
        Stroke(placed, paths, weight, LookOf(placed, placed.Net().EdgePattern(), weight), placed.Colour("edges"));
    }
}

// Points around an ellipse with half-axes `u` and `v`, from angle a0 to a1.
std::vector<scene::Point> EllipsePoints(const scene::Point& centre, const scene::Vector& u, const scene::Vector& v, double a0,
                                        double a1, int count)
{
    std::vector<scene::Point> points;
    for (int i = 0; i < count; ++i) {
        // Both end angles are included, so `count` must be at least 2.
        const double a = a0 + (a1 - a0) * i / (count - 1);
        points.push_back(centre + u * static_cast<float>(std::cos(a)) + v * static_cast<float>(std::sin(a)));
    }
    return points;
}

scene::Vector Cross(const scene::Vector& a, const scene::Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const scene::Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

void AddLine(const Placed& placed, std::vector<scene::Point> points)
{
    if (points.size() < 2 || !placed.Visible("lines")) return;
    const double weight = placed.LineWeightPixels(0);
    Stroke(placed, ProjectPath(placed, points, false), weight, LookOf(placed, placed.Net().LinePattern(), weight),
           placed.Colour("lines"));
}

void AddPolygon(const Placed& placed, const std::vector<scene::Point>& points) { AddOutlinedArea(placed, points); }

void AddCircle(const Placed& placed, const scene::CircleData& circle)
{
    const float length = Length(circle.normal);
    // The negated tests also turn away NaN. A zero normal gives no plane to draw in.
    if (!(circle.radius > 0) || !(length > 0)) return;
    const scene::Vector n = circle.normal * (1 / length);
    // Crosses the normal with an axis that is not nearly parallel to it; otherwise u would be
    // close to zero and scaling it to the radius would fail. A normal of (1, 0, 0) takes the y
    // axis.
    scene::Vector u = Cross(n, std::abs(n.x) < 0.9f ? scene::Vector{1, 0, 0} : scene::Vector{0, 1, 0});
    u = u * (circle.radius / Length(u));
    // n has length 1 and is perpendicular to u, so v already has the radius as its length.
    const scene::Vector v = Cross(n, u);
    auto points = EllipsePoints(circle.centre, u, v, 0, 2 * std::numbers::pi, 97);
    // 97 points are 96 equal steps with the start repeated at the end; the repeat goes because
    // ProjectPath closes the outline itself.
    points.pop_back();
    AddOutlinedArea(placed, points);
}

void AddEllipse(const Placed& placed, const scene::EllipseData& ellipse)
{
    // `major` and `minor` are points on the ellipse, not lengths, so the half-axes are their
    // offsets from the centre.
    const scene::Vector u = ellipse.major - ellipse.centre, v = ellipse.minor - ellipse.centre;
    if (!(Length(u) > 0) || !(Length(v) > 0)) return;
    auto points = EllipsePoints(ellipse.centre, u, v, 0, 2 * std::numbers::pi, 97);
    points.pop_back();
    AddOutlinedArea(placed, points);
}

void AddArc(const Placed& placed, const scene::CircularArcData& arc)
{
    const auto circle = scene::CircleThrough(arc.start, arc.middle, arc.end);
    // Without a circle through the three points, the arc is drawn as straight lines through them.
    if (!circle) return AddLine(placed, {arc.start, arc.middle, arc.end});
    const scene::Vector u = arc.start - circle->centre;
    const float radius = Length(u);
    // The normal is taken from start towards middle, so v = n x u lies in the plane of the arc,
    // perpendicular to u and on the side of the middle point.
    const scene::Vector n = Cross(u, arc.middle - circle->centre);
    scene::Vector v = Cross(n, u);
    if (!(Length(v) > 0)) return AddLine(placed, {arc.start, arc.middle, arc.end});
    // u and v must be equally long, both for a round arc and for the angles below, where the
    // common factor then cancels out.
    v = v * (radius / Length(v));
    // Angles of the middle and the end measured from the start, towards the middle.
    auto angleOf = [&](const scene::Point& p) {
        const scene::Vector d = p - circle->centre;
        double a = std::atan2(d.x * v.x + d.y * v.y + d.z * v.z, d.x * u.x + d.y * u.y + d.z * u.z);
        // atan2 gives -pi to pi; adding a full turn to negative values makes three quarters of the
        // way round 3/2 pi instead of -1/2 pi.
        return a < 0 ? a + 2 * std::numbers::pi : a;
    };
    AddLine(placed, EllipsePoints(circle->centre, u, v, 0, angleOf(arc.end), 65));
}

}  // namespace plat::render::detail
