/*
 * Builds the horseshoe from its three points and radius, and answers the questions the conforming
 * split asks about it. MakeHorseshoeGeometry must succeed first, since the class divides by the
 * chord length. The region is held as two convex parts, the rectangle and the disc's part beyond
 * the chord, so classifying a point or cutting a line treats each part alone and then removes the
 * chord they share. Paths along the boundary use a second description, a perimeter value with one
 * unit per wall and one for the arc, which CornersBetween walks and refines where the arc bulges
 * too far.
 */
#include "cutting/horseshoe_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cutting/outline_geometry.h"
#include "foundation/geometry.h"

namespace {

constexpr double kTolerance = kSamePointTolerance;

double Dot(const MPoint3& a, const MPoint3& b) { return a.x * b.x + a.y * b.y; }
MPoint3 Along(const MPoint3& from, const MPoint3& direction, double t) {
    return MPoint3(from.x + t * direction.x, from.y + t * direction.y, 0.0);
}
bool Finite(const MPoint3& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The half-plane n.p <= n.on.
std::array<double, 3> HalfPlane(const MPoint3& n, const MPoint3& on) { return {n.x, n.y, Dot(n, on)}; }

// The parameter is clamped to the segment, so a point beyond an end is measured to that end; a
// segment of no length is measured as the point a.
double SegmentDistance(const MPoint3& p, const MPoint3& a, const MPoint3& b) {
    const MPoint3 d(b.x - a.x, b.y - a.y, 0);
    const double length2 = Dot(d, d);
    const double t = length2 > 0 ? std::clamp(Dot(MPoint3(p.x - a.x, p.y - a.y, 0), d) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * d.x - p.x, a.y + t * d.y - p.y);
}

}  // namespace

// On failure g may already hold the new p1 and p2, so a caller must not use it after false.
bool MakeHorseshoeGeometry(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, double r, HorseshoeGeometry& g) {
    // The outline lives in the x-y plane whatever z the points carry.
    g.p1 = Flat(p1);
    g.p2 = Flat(p2);
    const MPoint3 top = Flat(p3);
    // Written as !(r > 0) so that a NaN radius is refused as well.
    if (!(r > 0) || !std::isfinite(r) || !Finite(g.p1) || !Finite(g.p2) || !Finite(top)) return false;
    if (SamePoint2D(g.p1, g.p2)) return false;
    g.radius = r;
    g.height = DistanceOfPointToLine(top, g.p1, g.p2, g.foot);
    g.normal = MPoint3(top.x - g.foot.x, top.y - g.foot.y, 0.0);
    Compute_Normalized_Vector(g.normal);
    // The normal has length 1 or, with p3 on the chord's line, nothing to normalize. Anything
    // short is set to exactly zero, which makes Q1 fall on Q0 and Q2 on Q3.
    if (std::hypot(g.normal.x, g.normal.y) < 0.5) g.normal = MPoint3();
    g.q = {g.p1, Along(g.p1, g.normal, g.height), Along(g.p2, g.normal, g.height), g.p2};
    g.halfChord = std::hypot(g.p2.x - g.p1.x, g.p2.y - g.p1.y) / 2;
    g.middle = MPoint3((g.p1.x + g.p2.x) / 2, (g.p1.y + g.p2.y) / 2, 0.0);
    // A radius below half the chord cannot reach both ends, so the centre is placed as if it were
    // half the chord, which keeps the root real. With a chord of 6, r = 5 puts the centre 4 from
    // the middle toward p3, while r = 2 puts it at the middle and the circle tests still use 2.
    const double bigR = std::max(r, g.halfChord);
    const double d = std::sqrt(bigR * bigR - g.halfChord * g.halfChord);
    g.centre = std::fabs(d) < 1e-4 ? g.middle : Along(g.middle, g.normal, d);
    return true;
}

bool IsPointOnMTShapeArc(const MPoint3& p1, const MPoint3& p2, const MPoint3& centre, const MPoint3& normal,
                         const MPoint3& x, double r) {
    MPoint3 g;
    const double e = DistanceOfPointToLine(x, p1, p2, g);
    if (std::fabs(e) < kTolerance) return true;
    const MPoint3 v(x.x - g.x, x.y - g.y, 0.0);
    if (std::fabs(v.x) < kTolerance && std::fabs(v.y) < kTolerance && std::fabs(v.z) < kTolerance) return true;
    if (IsSameDirect(v, normal)) return false;
    // The foot lies beyond p1 or p2 when the vectors to it from both point the same way.
    if (IsSameDirect(MPoint3(g.x - p1.x, g.y - p1.y, 0.0), MPoint3(g.x - p2.x, g.y - p2.y, 0.0))) return false;
    // The difference is signed, so points deep inside the disc pass as well as those on the
    // circle.
    return DistanceOfPointToPoint(x, centre) - r < kTolerance;
}

bool IsInsideHorseshoeRectangle(const HorseshoeGeometry& g, const MPoint3& x) {
    const double point[3] = {x.x, x.y, 0.0};
    bool onBoundary = false;
    return IsInsidePolygon_2D(g.q.data(), 4, point, onBoundary) != 0;
}

// Turns the geometry into half-planes with unit normals, so their values are distances. The
// rectangle fills the four places a part has; the arc part uses two or three.
HorseshoeOutline::HorseshoeOutline(const HorseshoeGeometry& g) : m_g(g) {
    const double length = 2 * g.halfChord;
    const MPoint3 u((g.p2.x - g.p1.x) / length, (g.p2.y - g.p1.y) / length, 0.0);
    const MPoint3 minusU(-u.x, -u.y, 0.0);
    const MPoint3& n = g.normal;
    const bool hasSide = Dot(n, n) > 0.25;
    const std::array<double, 3> fromP1 = HalfPlane(minusU, g.p1), toP2 = HalfPlane(u, g.p2);
    m_rectangle.empty = !hasSide || g.height < kTolerance;
    if (!m_rectangle.empty) {
        for (const auto& plane : {HalfPlane(MPoint3(-n.x, -n.y, 0), g.p1), HalfPlane(n, g.q[1]), fromP1, toP2})
            m_rectangle.Add(plane);
    }
    m_arc.disc = true;
    m_arc.Add(fromP1);
    m_arc.Add(toP2);
    // Without a normal there is no side to cut away, and the disc stays whole between the lines
    // through p1 and p2.
    if (hasSide) m_arc.Add(HalfPlane(n, g.p1));
    // The stretch of the chord both parts border: the disc's chord there,
    // clamped to p1-p2. Without a rectangle there is none.
    m_chordLow = 1, m_chordHigh = 0;
    if (!m_rectangle.empty) {
        const double offset = Dot(n, MPoint3(g.centre.x - g.p1.x, g.centre.y - g.p1.y, 0));
        const double along = Dot(u, MPoint3(g.centre.x - g.p1.x, g.centre.y - g.p1.y, 0));
        // Squared half-length of the disc's chord on the line p1-p2. For a chord of 6, r = 5 and
        // the centre 4 off it give 25 - 16 = 9, hence 0 to 6; r = 2 centred on it gives 4, hence 1
        // to 5, and the region is not convex.
        const double half2 = g.radius * g.radius - offset * offset;
        if (half2 > 0) {
            m_chordLow = std::max(0.0, along - std::sqrt(half2));
            m_chordHigh = std::min(length, along + std::sqrt(half2));
        }
    }
    m_convex = m_rectangle.empty || (m_chordLow <= kTolerance && m_chordHigh >= length - kTolerance);
}

// The largest of the signed values decides: negative inside, zero on the border, positive outside.
// An empty part gives infinity, so no point counts as inside it.
double HorseshoeOutline::Value(const Part& part, const MPoint3& p) const {
    if (part.empty) return std::numeric_limits<double>::infinity();
    double value = part.disc ? std::hypot(p.x - m_g.centre.x, p.y - m_g.centre.y) - m_g.radius
                             : -std::numeric_limits<double>::infinity();
    for (int k = 0; k < part.planeCount; ++k) {
        const auto& plane = part.planes[static_cast<std::size_t>(k)];
        value = std::max(value, plane[0] * p.x + plane[1] * p.y - plane[2]);
    }
    return value;
}

// The ends are left out because the outline itself meets the chord there: p1 and p2 must stay
// boundary points. With no shared stretch low exceeds high and the answer is false.
bool HorseshoeOutline::OnSharedChord(const MPoint3& p) const {
    if (m_chordLow > m_chordHigh) return false;
    const double length = 2 * m_g.halfChord;
    const MPoint3 d(p.x - m_g.p1.x, p.y - m_g.p1.y, 0);
    const double along = ((m_g.p2.x - m_g.p1.x) * d.x + (m_g.p2.y - m_g.p1.y) * d.y) / length;
    const double off = Dot(m_g.normal, d);
    return std::fabs(off) < kTolerance && along > m_chordLow + kTolerance && along < m_chordHigh - kTolerance;
}

int HorseshoeOutline::Side(const MPoint3& point) const {
    const MPoint3 p = Flat(point);
    const double inRectangle = Value(m_rectangle, p), inArc = Value(m_arc, p);
    if (inRectangle < -kTolerance || inArc < -kTolerance) return -1;
    if (inRectangle > kTolerance && inArc > kTolerance) return 1;
    // On the border of a part: the outline, unless the other part continues
    // the region across the chord.
    return OnSharedChord(p) ? -1 : 0;
}

// Narrows the range 0 to 1 by each bound in turn: entries raise t0, exits lower t1, and nothing is
// left once they pass each other. The ends must differ, because the disc step divides by the
// squared length of a-b.
bool HorseshoeOutline::Clip(const Part& part, const MPoint3& a, const MPoint3& b, double& t0, double& t1) const {
    if (part.empty) return false;
    const MPoint3 d(b.x - a.x, b.y - a.y, 0);
    t0 = 0, t1 = 1;
    if (part.disc) {
        const double qa = Dot(d, d);
        const MPoint3 f(a.x - m_g.centre.x, a.y - m_g.centre.y, 0);
        const double tFoot = -Dot(f, d) / qa;
        const double footDistance = std::hypot(f.x + tFoot * d.x, f.y + tFoot * d.y);
        // A touching line keeps the single parameter of its foot. If that is outside 0 to 1, say
        // 1.5, then t0 = 1.5 exceeds t1 = 1 and the result is false.
        if (std::fabs(footDistance - m_g.radius) < kTolerance) {
            t0 = std::max(t0, tFoot), t1 = std::min(t1, tFoot);  // touches the circle
        } else if (footDistance > m_g.radius) {
            return false;
        } else {
            // Dividing by the length of a-b turns a distance into a parameter: with r = 5, a foot
            // distance of 3 and a length of 8, s = 4 / 8 = 0.5.
            const double s = std::sqrt(m_g.radius * m_g.radius - footDistance * footDistance) / std::sqrt(qa);
            t0 = std::max(t0, tFoot - s), t1 = std::min(t1, tFoot + s);
        }
    }
    for (int k = 0; k < part.planeCount; ++k) {
        const auto& plane = part.planes[static_cast<std::size_t>(k)];
        const double fa = plane[0] * a.x + plane[1] * a.y - plane[2];
        const double slope = plane[0] * d.x + plane[1] * d.y;
        // Along the line within the tolerance: the line does not cut it.
        if (std::fabs(fa) < kTolerance && std::fabs(fa + slope) < kTolerance) continue;
        if (std::fabs(slope) < 1e-300) {
            if (fa > 0) return false;
            continue;
        }
        const double t = -fa / slope;
        // A rising value means the line leaves the half-plane at t, a falling one that it enters
        // there.
        if (slope > 0) t1 = std::min(t1, t);
        else t0 = std::max(t0, t);
    }
    return t0 <= t1;
}

// Points strictly between a and b where the line meets the outline, in order from a. A line down
// the middle that is in the rectangle from 0.2 to 0.5 and in the arc part from 0.5 to 0.8 yields
// 0.2 and 0.8, as 0.5 is on the shared chord.
std::vector<MPoint3> HorseshoeOutline::Crossings(const MPoint3& a0, const MPoint3& b0) const {
    const MPoint3 a = Flat(a0), b = Flat(b0);
    std::vector<double> found;
    const Part* parts[2] = {&m_rectangle, &m_arc};
    for (int k = 0; k < 2; ++k) {
        double t0 = 0, t1 = 0;
        if (!Clip(*parts[k], a, b, t0, t1)) continue;
        for (double t : {t0, t1}) {
            const MPoint3 p(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0);
            // An end of one part inside the other is no end of the region.
            if (Value(*parts[1 - k], p) < -kTolerance || OnSharedChord(p)) continue;
            // Clip returns 0 or 1 when an end of a-b is itself inside the part; those are no
            // crossings.
            if (SamePoint2D(p, a) || SamePoint2D(p, b)) continue;
            found.push_back(t);
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<MPoint3> crossings;
    for (double t : found) {
        const MPoint3 p(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0);
        // A line through p1 or p2 can end in both parts at that point, which after sorting gives
        // equal neighbours.
        if (crossings.empty() || !SamePoint2D(crossings.back(), p)) crossings.push_back(p);
    }
    return crossings;
}

// Uses the whole disc, not just the arc, so the box can be larger than the outline.
void HorseshoeOutline::Bounds(double& minX, double& minY, double& maxX, double& maxY) const {
    minX = m_g.centre.x - m_g.radius, maxX = m_g.centre.x + m_g.radius;
    minY = m_g.centre.y - m_g.radius, maxY = m_g.centre.y + m_g.radius;
    for (const MPoint3& q : m_g.q) {
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
}

// Errs toward false: a slanted rectangle is replaced by its own axis-parallel box and the arc by
// the whole disc, so false does not prove that the outline comes near.
bool HorseshoeOutline::ClearOfBox(double minX, double minY, double maxX, double maxY) const {
    const double t = kTolerance;
    double x0 = m_g.q[0].x, x1 = x0, y0 = m_g.q[0].y, y1 = y0;
    for (const MPoint3& q : m_g.q) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    const bool clearOfRectangle = maxX <= x0 - t || minX >= x1 + t || maxY <= y0 - t || minY >= y1 + t;
    // With dy, the gap from the centre to the nearest point of the box, zero where the centre is
    // within its range. A box from (4, 3) to (6, 5) with the centre at the origin is 5 away.
    const double dx = std::max({minX - m_g.centre.x, 0.0, m_g.centre.x - maxX});
    const double dy = std::max({minY - m_g.centre.y, 0.0, m_g.centre.y - maxY});
    return clearOfRectangle && std::hypot(dx, dy) > m_g.radius + t;
}

namespace {

// The arc from Q3 back to Q0 on the side away from n: start angle and sweep.
void ArcSweep(const HorseshoeGeometry& g, double& start, double& sweep) {
    start = std::atan2(g.p2.y - g.centre.y, g.p2.x - g.centre.x);
    const double end = std::atan2(g.p1.y - g.centre.y, g.p1.x - g.centre.x);
    // Adding two full turns keeps the argument of fmod positive, so the sweep starts out between 0
    // and a full turn.
    sweep = std::fmod(end - start + 4 * M_PI, 2 * M_PI);
    const double mid = start + sweep / 2;
    const MPoint3 middle(g.centre.x + g.radius * std::cos(mid), g.centre.y + g.radius * std::sin(mid), 0);
    // If the middle of that sweep is on the side of n, the arc runs the other way. For p1 = (-3,
    // 0), p2 = (3, 0), n = (0, 1) and r = 5, the first sweep is about 286 degrees with its middle
    // at the top, so it becomes about -74.
    if (Dot(g.normal, MPoint3(middle.x - g.p1.x, middle.y - g.p1.y, 0)) > 0) sweep -= 2 * M_PI;
}

}  // namespace

// Takes the nearest wall first, then the arc if p's angle is within its sweep and the circle is
// strictly nearer. A tie stays with the wall, so Q3 gives 3 as the end of the third wall.
double HorseshoeOutline::PerimeterOf(const MPoint3& p) const {
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity(), bestT = 0;
    for (int s = 0; s < 3; ++s) {
        const MPoint3& a = m_g.q[static_cast<std::size_t>(s)];
        const MPoint3& b = m_g.q[static_cast<std::size_t>(s + 1)];
        const double distance = SegmentDistance(p, a, b);
        if (distance < bestDistance) {
            const MPoint3 d(b.x - a.x, b.y - a.y, 0);
            best = s, bestDistance = distance;
            bestT = std::clamp(Dot(MPoint3(p.x - a.x, p.y - a.y, 0), d) / Dot(d, d), 0.0, 1.0);
        }
    }
    double start = 0, sweep = 0;
    ArcSweep(m_g, start, sweep);
    const double angle = std::atan2(p.y - m_g.centre.y, p.x - m_g.centre.x);
    double turned = std::fmod(angle - start + 4 * M_PI, 2 * M_PI);
    if (sweep < 0) turned -= 2 * M_PI;
    const double t = turned / sweep;
    if (t >= 0 && t <= 1 &&
        std::fabs(std::hypot(p.x - m_g.centre.x, p.y - m_g.centre.y) - m_g.radius) < bestDistance)
        return 3 + t;
    return best + bestT;
}

MPoint3 HorseshoeOutline::AtPerimeter(double s) const {
    // Values before 0 or past 4 wrap around the closed outline: -0.5 becomes 3.5, halfway along
    // the arc.
    s = std::fmod(s + 8.0, 4.0);
    const int piece = std::min(3, static_cast<int>(s));
    const double t = s - piece;
    if (piece < 3) {
        const MPoint3& a = m_g.q[static_cast<std::size_t>(piece)];
        const MPoint3& b = m_g.q[static_cast<std::size_t>(piece + 1)];
        return MPoint3(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0);
    }
    double start = 0, sweep = 0;
    ArcSweep(m_g, start, sweep);
    const double angle = start + t * sweep;
    return MPoint3(m_g.centre.x + m_g.radius * std::cos(angle), m_g.centre.y + m_g.radius * std::sin(angle), 0);
}

std::vector<MPoint3> HorseshoeOutline::CornersBetween(const MPoint3& a, const MPoint3& b,
                                                      const std::vector<MPoint3>& polygon) const {
    // Without the closed walls-and-arc path (no rectangle, or a half circle
    // narrower than the chord) the pieces follow chords.
    if (m_rectangle.empty || !m_convex) return {};
    // The outline is a closed loop of 4 units here, and the callback turns a value on it back into
    // a point.
    const std::vector<MPoint3> corners = CornersAlongPerimeter(
        PerimeterOf(a), PerimeterOf(b), 4, [this](double s) { return AtPerimeter(s); }, polygon);
    std::vector<MPoint3> path = {a};
    path.insert(path.end(), corners.begin(), corners.end());
    path.push_back(b);
    std::vector<MPoint3> refined;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        // Only points between a and b are returned: i = 0 is a, and the loop ends before b is
        // added.
        if (i > 0) refined.push_back(path[i]);
        const double from = ArcFraction(path[i]), to = ArcFraction(path[i + 1]);
        if (from >= 0 && to >= 0) RefineArc(from, to, polygon, 0, refined);
    }
    return refined;
}

double HorseshoeOutline::ArcFraction(const MPoint3& p) const {
    if (std::fabs(std::hypot(p.x - m_g.centre.x, p.y - m_g.centre.y) - m_g.radius) >= kTolerance) return -1;
    // Both ends are settled by position because the angle is unreliable there: with a negative
    // sweep, a turn of 0 at p2 would become a full turn back and count as off the arc.
    if (SamePoint2D(p, m_g.p2)) return 0;
    if (SamePoint2D(p, m_g.p1)) return 1;
    double start = 0, sweep = 0;
    ArcSweep(m_g, start, sweep);
    double turned = std::fmod(std::atan2(p.y - m_g.centre.y, p.x - m_g.centre.x) - start + 4 * M_PI, 2 * M_PI);
    if (sweep < 0) turned -= 2 * M_PI;
    const double t = turned / sweep;
    return t >= 0 && t <= 1 ? t : -1;
}

MPoint3 HorseshoeOutline::AtArcFraction(double t) const { return AtPerimeter(3 + std::clamp(t, 0.0, 1.0) * (1 - 1e-15)); }

void HorseshoeOutline::RefineArc(double from, double to, const std::vector<MPoint3>& polygon, int depth,
                                 std::vector<MPoint3>& out) const {
    // A stretch of the arc that bulges across a line from one of its ends
    // to a corner of the polygon would cross every way of cutting the
    // pieces there: its middle becomes a point of the path.
    constexpr int kDeepest = 8;
    // Each level halves the stretch, so the limit of 8 adds at most 255 points to one stretch.
    if (depth >= kDeepest || !ArcCrossesFan(from, to, polygon)) return;
    const double middle = (from + to) / 2;
    // A middle at one of the ends would be that end's node again.
    const MPoint3 point = AtArcFraction(middle);
    if (SamePoint2D(point, AtArcFraction(from)) || SamePoint2D(point, AtArcFraction(to))) return;
    // First half, middle, second half: this order keeps the points in sequence from `from` to
    // `to`, whichever is larger.
    RefineArc(from, middle, polygon, depth + 1, out);
    out.push_back(point);
    RefineArc(middle, to, polygon, depth + 1, out);
}

bool HorseshoeOutline::ArcCrossesFan(double from, double to, const std::vector<MPoint3>& polygon) const {
    const double low = std::min(from, to), high = std::max(from, to);
    for (const MPoint3& end : {AtArcFraction(from), AtArcFraction(to)}) {
        for (const MPoint3& w : polygon) {
            // A corner at the arc's end would give a line of no length, which Clip cannot divide
            // by.
            if (SamePoint2D(w, end)) continue;
            for (const MPoint3& x : Crossings(end, w)) {
                // A crossing on a wall gives -1, which is below low and so does not count.
                const double t = ArcFraction(x);
                if (t > low && t < high) return true;
            }
        }
    }
    return false;
}
