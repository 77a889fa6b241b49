// Seeded random meshes and outlines: after every pass the mesh keeps its
// area, stays conforming, and the inside elements are exactly the region
// of the outline; a second pass changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "cut_fixture.h"
#include "cutting/horseshoe_outline.h"
#include "cutting/mesh_rebuild.h"
#include "cutting/node_grid.h"
#include "cutting/outline_shape.h"

namespace {

using cut_test::CutFixture;

// Describes a square mesh of n by n unit cells whose lower left corner is at (offset, offset).
struct MeshSpec {
    int n;
    // Large offsets such as 1e6 leave fewer digits for the fraction and so strain the cut's
    // tolerances.
    double offset;
    // Largest shift of an inner node along each axis. Boundary nodes stay put, so the mesh keeps
    // its square outline.
    double jitter;
    bool triangles;
    // Leaves gaps of up to two unused ids between nodes, so code that takes ids as dense would
    // fail.
    bool sparse;
};

// One of three shapes: horseshoe is asked first, then rectangle, and with both false it is a
// circle.
struct Outline {
    bool rectangle;
    MPoint3 c1, c2;  // the rectangle
    MPoint3 centre;  // the circle
    double radius;   // also the horseshoe's
    bool horseshoe;
    MPoint3 p1, p2, p3;  // the horseshoe's chord and the point its floor runs through
};

// The polygon clipped to the half-plane n.p <= offset.
std::vector<MPoint3> ClipByLine(const std::vector<MPoint3>& polygon, double nx, double ny, double offset) {
    std::vector<MPoint3> out;
    // Zero or less is the kept side. A corner on the line followed by one outside is written
    // twice, since t is 0 there; the repeat adds no area.
    const auto value = [&](const MPoint3& p) { return nx * p.x + ny * p.y - offset; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const MPoint3& a = polygon[i];
        const MPoint3& b = polygon[(i + 1) % polygon.size()];
        if (value(a) <= 0) out.push_back(a);
        if ((value(a) <= 0) != (value(b) <= 0)) {
            // The two values lie on different sides of zero, so their difference cannot be zero.
            const double t = value(a) / (value(a) - value(b));
            out.push_back(MPoint3(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0));
        }
    }
    return out;
}

// Measured from the first corner, so that far from the origin it keeps its digits.
double TwiceArea(const std::vector<MPoint3>& p) {
    // The polygon must not be empty. At 1e6 from the origin plain products reach 1e12, where a
    // double resolves only about 1e-4, too coarse for the area checks.
    double twice = 0;
    const MPoint3& o = p.front();
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        twice += (p[j].x - o.x) * (p[i].y - o.y) - (p[i].x - o.x) * (p[j].y - o.y);
    return twice;
}

// The polygon clipped to x >= / <= / y >= / y <= a bound (any simple
// polygon against one half-plane: its area is right).
std::vector<MPoint3> ClipHalf(const std::vector<MPoint3>& polygon, int axis, double bound, bool keepAbove) {
    std::vector<MPoint3> out;
    const auto value = [&](const MPoint3& p) { return axis == 0 ? p.x : p.y; };
    const auto in = [&](const MPoint3& p) { return keepAbove ? value(p) >= bound : value(p) <= bound; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const MPoint3& a = polygon[i];
        const MPoint3& b = polygon[(i + 1) % polygon.size()];
        if (in(a)) out.push_back(a);
        if (in(a) != in(b)) {
            // Exactly one end is kept, so the two coordinates differ and the division is defined.
            const double t = (bound - value(a)) / (value(b) - value(a));
            out.push_back(MPoint3(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0));
        }
    }
    return out;
}

class CutProperties : public CutFixture {
protected:
    // Draws ids, node shifts, diagonals, starting corners and materials from the one generator, so
    // a seed gives the same mesh again. Changing the order of the draws changes every mesh.
    void BuildMesh(const MeshSpec& spec, std::mt19937& rng) {
        std::uniform_real_distribution<double> jitter(-spec.jitter, spec.jitter);
        const int n = spec.n;
        std::vector<int> id((n + 1) * (n + 1));
        int next = 0;
        // A sparse step is 1 to 3, a dense one is 1; either way ids start at 1 or above and rise.
        for (std::size_t k = 0; k < id.size(); ++k) id[k] = spec.sparse ? (next += 1 + static_cast<int>(rng() % 3)) : ++next;
        // Ids reach up to next, so with slot 0 included next + 1 slots are needed.
        cells_->SetCellSize(next + 1);
        elements_->SetElementSize(spec.triangles ? 2 * n * n : n * n);
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const bool inner = i > 0 && j > 0 && i < n && j < n;
                AddNode(id[static_cast<std::size_t>(i + (n + 1) * j)], spec.offset + i + (inner ? jitter(rng) : 0),
                        spec.offset + j + (inner ? jitter(rng) : 0), 0);
            }
        const auto node = [&](int i, int j) { return id[static_cast<std::size_t>(i + (n + 1) * j)]; };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                std::vector<int> quad = {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
                std::vector<std::vector<int>> shapes;
                // Triangles split each cell along one of its two diagonals at random; both choices
                // keep the counter-clockwise sense of the quadrilateral.
                if (!spec.triangles) shapes = {quad};
                else if (rng() % 2) shapes = {{quad[0], quad[1], quad[2]}, {quad[0], quad[2], quad[3]}};
                else shapes = {{quad[0], quad[1], quad[3]}, {quad[1], quad[2], quad[3]}};
                for (auto& shape : shapes) {
                    // Turning the corner list changes which corner comes first but not the sense,
                    // so the cut is tried from every starting corner.
                    std::rotate(shape.begin(), shape.begin() + static_cast<std::ptrdiff_t>(rng() % shape.size()), shape.end());
                    ElementOf(shape, 1 + static_cast<int>(rng() % 3));
                }
            }
        // These bounds are exact because boundary nodes are not shifted; the boundary and
        // containment checks depend on that.
        low_ = spec.offset;
        high_ = spec.offset + n;
    }

    double Coordinate(std::mt19937& rng, bool onRow) {
        // Reaches 2 beyond the mesh on both sides, so outlines may lie partly outside it.
        std::uniform_real_distribution<double> any(low_ - 2, high_ + 2);
        const double x = any(rng);
        // Rounding relative to low_ gives a whole number of cells, which is a node row wherever
        // the nodes are not shifted.
        return onRow ? std::round(x - low_) + low_ : x;
    }

    MPoint3 RandomNode(std::mt19937& rng) {
        // Sparse ids and cleared slots give no cell, so it draws again until one does; an empty
        // table would never end the loop.
        for (;;) {
            const CCell* cell = cells_->GetCellById(1 + static_cast<int>(rng() % static_cast<unsigned>(cells_->GetLastCellId())));
            if (cell) return cell->GetCellPoint();
        }
    }

    Outline RandomOutline(std::mt19937& rng) {
        Outline o{};
        o.rectangle = rng() % 2 == 0;
        if (o.rectangle) {
            // Draws again until both sides are at least 2 long, so the rectangle always has an
            // area.
            do {
                const unsigned how = rng() % 4;  // free, on node rows, a corner at a node, mixed
                if (how == 2) {
                    o.c1 = RandomNode(rng);
                } else {
                    o.c1 = MPoint3(Coordinate(rng, how == 1), Coordinate(rng, how == 1), 0);
                }
                o.c2 = MPoint3(Coordinate(rng, how != 0), Coordinate(rng, how == 1), 0);
            } while (std::fabs(o.c1.x - o.c2.x) < 2 || std::fabs(o.c1.y - o.c2.y) < 2);
        } else {
            const unsigned how = rng() % 4;  // free, centre at a node, through a node, tangent to a row
            o.centre = how == 1 ? RandomNode(rng) : MPoint3(Coordinate(rng, false), Coordinate(rng, false), 0);
            // On a mesh 4 wide the radius lies between 1 and 2.8; the 1.5 keeps the range valid on
            // very small meshes.
            std::uniform_real_distribution<double> radius(1, std::max(1.5, (high_ - low_) * 0.7));
            o.radius = radius(rng);
            if (how == 2) {
                const MPoint3 through = RandomNode(rng);
                // The lower limit wins when the node is closer than 1 to the centre, and the
                // circle then passes beyond it.
                o.radius = std::max(1.0, std::hypot(through.x - o.centre.x, through.y - o.centre.y));
            } else if (how == 3) {
                // Centre and radius both end in a half, so the top and bottom fall on whole rows:
                // a centre at 2.5 with radius 2.5 touches rows 0 and 5.
                o.centre.y = std::round(o.centre.y - low_) + low_ + 0.5;
                o.radius = 1.5 + std::floor(o.radius);
            }
        }
        return o;
    }

    std::vector<MPoint3> Polygon(const CElement* e) const {
        std::vector<MPoint3> p;
        std::vector<int> ids;
        e->GetCellIds(ids);
        for (int id : ids) p.push_back(cells_->GetCellById(id)->GetCellPoint());
        return p;
    }

    std::vector<int> Pass(const Outline& o) {
        std::vector<int> ids;
        // Goes straight to the data set and not through a cut record, so a repeated call really
        // runs the pass again.
        CutDataSet(document_, *file_,
                   [&](const CElement& e, OutlineCutPass& pass) {
                       if (o.horseshoe) e.IsCrossElementByMTShape(o.p1, o.p2, o.p3, o.radius, MPoint3(0, 0, 1), pass);
                       else if (o.rectangle) e.IsCrossElementByRectangle(o.c1, o.c2, pass);
                       else e.IsCrossElementByCircle(o.centre, o.radius, MPoint3(0, 0, 1), pass);
                   },
                   ids);
        return ids;
    }

    std::string Describe(const CElement* e, const OutlineShape& shape) const {
        std::string text;
        char buffer[160];
        for (const MPoint3& p : Polygon(e)) {
            // Seventeen digits print a double so that it reads back exactly, and a failing case
            // can be rebuilt from the text.
            std::snprintf(buffer, sizeof buffer, " (%.17g, %.17g; %d)", p.x, p.y, shape.Side(p));
            text += buffer;
        }
        return text;
    }

    std::string NewNodes(int last) const {
        std::string text;
        char buffer[160];
        for (int id = last + 1; id <= cells_->GetLastCellId(); ++id) {
            const MPoint3 p = cells_->GetCellById(id)->GetCellPoint();
            std::snprintf(buffer, sizeof buffer, " (%.17g, %.17g)", p.x, p.y);
            text += buffer;
        }
        return text;
    }

    // Checks one pass; returns the inside area.
    double CheckPass(const Outline& o, const std::string& what) {
        // Positions are copied before the pass because the pass replaces the elements; the old
        // polygons give the expected areas.
        std::vector<std::vector<MPoint3>> before;
        for (const CElement* e : elements_->GetElements())
            if (e) before.push_back(Polygon(e));
        const int lastId = cells_->GetLastCellId();
        const std::vector<int> inside = Pass(o);
        const std::set<int> insideIds(inside.begin(), inside.end());
        // A smaller set would mean that an element was reported inside twice.
        EXPECT_EQ(insideIds.size(), inside.size()) << what;

        double area = 0, areaAfter = 0, insideArea = 0, expectedInside = 0;
        for (const auto& p : before) {
            area += TwiceArea(p) / 2;
            if (o.horseshoe) {
                std::vector<MPoint3> clipped = p;
                // Each old element is clipped by the rectangle part of the horseshoe; the part
                // under the arc is added later from the nodes on it.
                for (const auto& plane : HorseshoePlanes(o)) clipped = ClipByLine(clipped, plane[0], plane[1], plane[2]);
                if (clipped.size() >= 3) expectedInside += TwiceArea(clipped) / 2;
            } else if (o.rectangle) {
                auto clipped = ClipHalf(p, 0, std::min(o.c1.x, o.c2.x), true);
                clipped = ClipHalf(clipped, 0, std::max(o.c1.x, o.c2.x), false);
                clipped = ClipHalf(clipped, 1, std::min(o.c1.y, o.c2.y), true);
                clipped = ClipHalf(clipped, 1, std::max(o.c1.y, o.c2.y), false);
                if (clipped.size() >= 3) expectedInside += TwiceArea(clipped) / 2;
            }
        }
        std::unique_ptr<OutlineShape> shape;
        HorseshoeGeometry g;
        if (o.horseshoe && MakeHorseshoeGeometry(o.p1, o.p2, o.p3, o.radius, g)) shape = std::make_unique<HorseshoeOutline>(g);
        else if (o.rectangle) shape = std::make_unique<RectangleOutline>(o.c1, o.c2);
        else shape = std::make_unique<CircleOutline>(o.centre, o.radius);

        // Counts how many elements use each edge; the smaller id comes first so that both
        // neighbours reach the same key.
        std::map<std::pair<int, int>, int> edges;
        std::set<int> used;
        std::vector<MPoint3> onCircle;
        for (const CElement* e : elements_->GetElements()) {
            if (!e) continue;
            const std::vector<MPoint3> p = Polygon(e);
            const double a = TwiceArea(p) / 2;
            areaAfter += a;
            EXPECT_GT(a, 0) << what << ": element " << e->GetElementID() << " keeps its sense and has an area";
            const bool isInside = insideIds.count(e->GetElementID()) > 0;
            if (isInside) insideArea += a;
            std::vector<int> ids;
            e->GetCellIds(ids);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                used.insert(ids[i]);
                // A corner on the outline has side 0 and is allowed in both kinds of element, so
                // only corners strictly on the wrong side fail.
                const int s = shape->Side(p[i]);
                if (isInside) {
                    EXPECT_LE(s, 0) << what << ": inside element " << e->GetElementID();
                } else {
                    EXPECT_GE(s, 0) << what << ": outside element " << e->GetElementID() << Describe(e, *shape);
                }
                if (isInside && !o.rectangle && !o.horseshoe && s == 0) onCircle.push_back(p[i]);
                if (isInside && o.horseshoe && s == 0 && OnArc(g, p[i])) onCircle.push_back(p[i]);
                const int a1 = ids[i], b1 = ids[(i + 1) % ids.size()];
                ++edges[{std::min(a1, b1), std::max(a1, b1)}];
            }
        }
        // The tolerance grows with the mesh area but never drops below 1e-9.
        const double scale = std::max(1.0, std::fabs(area));
        EXPECT_NEAR(areaAfter, area, 1e-9 * scale) << what;
        if (o.horseshoe) {
            CheckHorseshoeArea(g, insideArea, expectedInside, onCircle, what);
            CheckInsideMiddles(insideIds, *shape, what);
        } else if (o.rectangle) {
            EXPECT_NEAR(insideArea, expectedInside, 1e-9 * scale) << what;
        }
        // If the circle leaves the mesh, part of the inside region is bounded by the mesh edge and
        // the nodes on the circle no longer describe it.
        const bool circleWithin = !o.rectangle && !o.horseshoe && o.centre.x - o.radius > low_ && o.centre.x + o.radius < high_ &&
                                  o.centre.y - o.radius > low_ && o.centre.y + o.radius < high_;
        if (circleWithin && onCircle.size() >= 3) {
            // Sorting by angle about the centre turns the loose nodes into a counter-clockwise
            // polygon with positive area.
            std::sort(onCircle.begin(), onCircle.end(), [&](const MPoint3& a, const MPoint3& b) {
                return std::atan2(a.y - o.centre.y, a.x - o.centre.x) < std::atan2(b.y - o.centre.y, b.x - o.centre.x);
            });
            // A node is collected once for each inside element that uses it; equal nodes have
            // equal angles and are neighbours after the sort, which unique needs.
            onCircle.erase(std::unique(onCircle.begin(), onCircle.end(),
                                       [](const MPoint3& a, const MPoint3& b) { return cut_test::Same(a, b); }),
                           onCircle.end());
            const double polygon = TwiceArea(onCircle) / 2;
            EXPECT_NEAR(insideArea, polygon, 1e-9 * scale) << what << ": the polygon through the nodes on the circle";
            // A polygon with its corners on the circle cannot be larger than the disc.
            EXPECT_LE(polygon, M_PI * o.radius * o.radius + 1e-9) << what;
        }
        // Conforming: an edge used once lies on the mesh boundary.
        const auto onBoundary = [&](const MPoint3& a, const MPoint3& b) {
            const auto same = [](double u, double v) { return std::fabs(u - v) < 1e-7; };
            return (same(a.x, low_) && same(b.x, low_)) || (same(a.x, high_) && same(b.x, high_)) ||
                   (same(a.y, low_) && same(b.y, low_)) || (same(a.y, high_) && same(b.y, high_));
        };
        for (const auto& [edge, count] : edges) {
            // Three users of one edge would mean overlapping elements.
            EXPECT_LE(count, 2) << what;
            // If one neighbour is split at a node and the other is not, the long edge and its two
            // halves are each used once within the mesh, and this check catches them.
            if (count == 1) {
                EXPECT_TRUE(onBoundary(cells_->GetCellById(edge.first)->GetCellPoint(),
                                       cells_->GetCellById(edge.second)->GetCellPoint()))
                    << what << ": edge " << edge.first << "-" << edge.second << " hangs";
            }
        }
        // Nodes: consecutive new ids, all used, none within 1e-7 of another.
        NodeGrid grid;
        int index = 0;
        for (const CCell* cell : cells_->GetCellList()) {
            if (!cell) continue;
            // Looks before inserting, so that a node does not find itself.
            EXPECT_EQ(grid.FindFirstEqual(cell->GetCellPoint()), -1) << what << ": node " << cell->GetCellId();
            grid.Insert(cell->GetCellPoint(), index++);
            if (cell->GetCellId() > lastId) {
                EXPECT_TRUE(used.count(cell->GetCellId())) << what;
            }
        }
        // New ids must follow the old last id without a gap.
        for (int id = lastId + 1; id <= cells_->GetLastCellId(); ++id) EXPECT_NE(cells_->GetCellById(id), nullptr) << what;
        return insideArea;
    }

    // The rectangle part as half-planes n.p <= offset.
    static std::vector<std::array<double, 3>> HorseshoePlanes(const Outline& o) {
        HorseshoeGeometry g;
        // Without a rectangle part this plane asks for 0 <= -1, which no point meets, so the
        // expected area is 0.
        if (!MakeHorseshoeGeometry(o.p1, o.p2, o.p3, o.radius, g) || g.height < 1e-7) return {{0, 0, -1}};
        const double length = 2 * g.halfChord;
        const double ux = (g.p2.x - g.p1.x) / length, uy = (g.p2.y - g.p1.y) / length;
        const auto plane = [](double nx, double ny, const MPoint3& on) { return std::array<double, 3>{nx, ny, nx * on.x + ny * on.y}; };
        // In order: the chord, the floor and the walls at p1 and p2, with the normal pointing from
        // chord to floor. For a chord (0,0)-(4,0) and a floor at y = -3 they read y <= 0, y >= -3,
        // x >= 0 and x <= 4.
        return {plane(-g.normal.x, -g.normal.y, g.p1), plane(g.normal.x, g.normal.y, g.q[1]), plane(-ux, -uy, g.p1),
                plane(ux, uy, g.p2)};
    }

    // On the circle, beyond the chord.
    static bool OnArc(const HorseshoeGeometry& g, const MPoint3& p) {
        // Negative on the arc's side of the chord. The small tolerance also admits the chord's own
        // ends.
        const double beyond = g.normal.x * (p.x - g.p1.x) + g.normal.y * (p.y - g.p1.y);
        return beyond < 1e-7 && std::fabs(std::hypot(p.x - g.centre.x, p.y - g.centre.y) - g.radius) < 1e-7;
    }

    // Inside: the rectangle part exactly; with the whole outline within the
    // mesh, beyond the chord the polygon through the nodes on the arc.
    void CheckHorseshoeArea(const HorseshoeGeometry& g, double insideArea, double rectangleArea,
                            std::vector<MPoint3> onArc, const std::string& what) const {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        HorseshoeOutline(g).Bounds(minX, minY, maxX, maxY);
        const bool within = minX > low_ && maxX < high_ && minY > low_ && maxY < high_;
        const double scale = std::max(1.0, (high_ - low_) * (high_ - low_));
        // With the outline partly off the mesh the arc's share is unknown, so only the rectangle
        // part serves as a lower bound.
        if (!within) {
            EXPECT_GE(insideArea, rectangleArea - 1e-9 * scale) << what;
            return;
        }
        // The chord's ends close the polygon under the arc; if they were collected already, the
        // duplicates go after the sort.
        onArc.push_back(g.p1);
        onArc.push_back(g.p2);
        const auto angle = [&](const MPoint3& p) {
            // Measured from the chord's middle beyond it, so the arc is one run.
            const double along = (p.x - g.middle.x) * (g.p2.x - g.p1.x) + (p.y - g.middle.y) * (g.p2.y - g.p1.y);
            const double out = -(g.normal.x * (p.x - g.middle.x) + g.normal.y * (p.y - g.middle.y));
            // p2 is at angle 0 and p1 at pi, with the arc's nodes between them, so no jump in the
            // angle falls within the arc.
            return std::atan2(out, along);
        };
        std::sort(onArc.begin(), onArc.end(), [&](const MPoint3& a, const MPoint3& b) { return angle(a) < angle(b); });
        onArc.erase(std::unique(onArc.begin(), onArc.end(), [](const MPoint3& a, const MPoint3& b) { return cut_test::Same(a, b); }),
                    onArc.end());
        // The order by angle runs clockwise for some orientations of the chord, hence the absolute
        // value.
        const double arcPolygon = onArc.size() >= 3 ? std::fabs(TwiceArea(onArc)) / 2 : 0.0;
        EXPECT_NEAR(insideArea, rectangleArea + arcPolygon, 1e-9 * scale) << what << ": rectangle part and the polygon on the arc";
    }

    // An inside element's middle lies inside the outline (a convex one).
    void CheckInsideMiddles(const std::set<int>& insideIds, const OutlineShape& shape, const std::string& what) const {
        for (const CElement* e : elements_->GetElements()) {
            if (!e || !insideIds.count(e->GetElementID())) continue;
            const std::vector<MPoint3> p = Polygon(e);
            MPoint3 middle(0, 0, 0);
            // The mean of the corners, summed in shares so that no large total builds up at high
            // offsets.
            for (const MPoint3& q : p) middle = MPoint3(middle.x + q.x / p.size(), middle.y + q.y / p.size(), 0);
            EXPECT_LE(shape.Side(middle), 0) << what << ": inside element " << e->GetElementID() << Describe(e, shape);
        }
    }

    Outline RandomHorseshoe(std::mt19937& rng) {
        Outline o{};
        o.horseshoe = true;
        std::uniform_real_distribution<double> unit(0, 1);
        const double span = high_ - low_;
        const unsigned how = rng() % 6;  // free, chord on a node row, walls on edges, arch through a node, tangent, turned
        const bool onRows = how == 1 || how == 2 || how == 4;
        MPoint3 u(1, 0, 0), n(0, 1, 0);
        // Turned by any angle; n is u rotated by a quarter turn, so the two stay perpendicular and
        // of unit length.
        if (how == 5) {
            const double a = unit(rng) * 2 * M_PI;
            u = MPoint3(std::cos(a), std::sin(a), 0), n = MPoint3(-u.y, u.x, 0);
        } else {
            // Three coin tosses swap the axes and flip n and u, which gives all eight
            // axis-parallel orientations.
            if (rng() % 2) u = MPoint3(0, 1, 0), n = MPoint3(1, 0, 0);
            if (rng() % 2) n = MPoint3(-n.x, -n.y, 0);  // p3 on either side
            if (rng() % 2) u = MPoint3(-u.x, -u.y, 0);
        }
        double chord = 1 + unit(rng) * span * 0.5, height = 0.5 + unit(rng) * span * 0.4;
        // Whole lengths from a p1 on node rows put both walls and the floor on rows as well.
        if (how == 2) chord = std::max(1.0, std::round(chord)), height = std::max(1.0, std::round(height));
        o.p1 = how == 3 && rng() % 2 ? RandomNode(rng) : MPoint3(Coordinate(rng, onRows), Coordinate(rng, onRows), 0);
        o.p2 = MPoint3(o.p1.x + chord * u.x, o.p1.y + chord * u.y, 0);
        // Slides p3 along the floor from half a chord before p1 to half a chord past p2, so it
        // need not lie between the walls.
        const double slide = unit(rng) * 2 - 0.5;
        o.p3 = MPoint3(o.p1.x + height * n.x + slide * chord * u.x, o.p1.y + height * n.y + slide * chord * u.y, 0);
        const double c = chord / 2;
        // Half the chord is the smallest radius that reaches both ends and gives a half circle;
        // the other choice goes up to twice that and gives a flatter arc.
        o.radius = rng() % 2 ? c : c * (1 + unit(rng));
        HorseshoeGeometry g;
        MakeHorseshoeGeometry(o.p1, o.p2, o.p3, o.radius, g);
        if (how == 3) {
            // The circle through a node beyond the chord.
            const MPoint3 x = RandomNode(rng);
            const double mx = x.x - g.middle.x, my = x.y - g.middle.y;
            const double toward = mx * g.normal.x + my * g.normal.y;
            // Takes only nodes clearly beyond the chord, which also keeps the divisor below away
            // from zero.
            if (toward < -1e-3) {
                // Distance d from the chord's middle towards the floor at which a centre is
                // equally far from the node and the chord's ends. With c = 2 and a node 1 straight
                // beyond the middle, d = (1 - 4) / -2 = 1.5 and the radius is 2.5, so the arch
                // rises 2.5 - 1.5 = 1.
                const double d = (mx * mx + my * my - c * c) / (2 * toward);
                // A negative d would put the centre beyond the chord; the radius drawn earlier
                // then stays.
                if (d >= 0) o.radius = std::sqrt(d * d + c * c);
            }
        } else if (how == 4) {
            // The arch's far point on a node row: tangent to the edges there.
            MakeHorseshoeGeometry(o.p1, o.p2, o.p3, o.radius, g);
            const MPoint3 far(g.centre.x - o.radius * g.normal.x, g.centre.y - o.radius * g.normal.y, 0);
            const double along = far.x * g.normal.x + far.y * g.normal.y;
            // Distance along the normal to the nearest whole row. The offsets in use are whole
            // numbers, so this also holds when the normal points in a negative direction.
            const double shift = std::round(along - low_) + low_ - along;
            // All three points move by the same amount, which keeps chord, height and radius as
            // they were.
            for (MPoint3* p : {&o.p1, &o.p2, &o.p3}) *p = MPoint3(p->x + shift * g.normal.x, p->y + shift * g.normal.y, 0);
        }
        return o;
    }

    static std::string HorseshoeText(const Outline& o) {
        char text[256];
        std::snprintf(text, sizeof text, " (%.17g, %.17g) (%.17g, %.17g) (%.17g, %.17g) r %.17g", o.p1.x, o.p1.y, o.p2.x,
                      o.p2.y, o.p3.x, o.p3.y, o.radius);
        return text;
    }

    // Cuts one mesh with several outlines in turn, so each later outline meets the pieces left by
    // the earlier ones. Each is applied twice, and the repeat must make no node and report the
    // same inside area.
    void Trial(const MeshSpec& spec, unsigned seed, int outlines, bool horseshoes = false) {
        std::mt19937 rng(seed);
        BuildMesh(spec, rng);
        for (int k = 0; k < outlines; ++k) {
            const Outline o = horseshoes ? RandomHorseshoe(rng) : RandomOutline(rng);
            const std::string what = "seed " + std::to_string(seed) + " outline " + std::to_string(k) +
                                     (o.horseshoe ? " horseshoe" : o.rectangle ? " rectangle" : " circle") +
                                     (o.horseshoe ? HorseshoeText(o) : std::string());
            const double inside = CheckPass(o, what);
            const int last = cells_->GetLastCellId();
            const double again = CheckPass(o, what + ", second pass");
            EXPECT_EQ(cells_->GetLastCellId(), last) << what << ": a second pass makes no node" << NewNodes(last) << " outline "
                                                     << o.c1.x << " " << o.c1.y << " " << o.c2.x << " " << o.c2.y << " "
                                                     << o.centre.x << " " << o.centre.y << " " << o.radius << " " << o.p1.x << " "
                                                     << o.p1.y << " " << o.p2.x << " " << o.p2.y << " " << o.p3.x << " " << o.p3.y;
            EXPECT_NEAR(again, inside, 1e-9 * std::max(1.0, inside)) << what;
            // Later outlines would run on a mesh already known to be wrong and bury the first
            // failure.
            if (HasFailure()) return;
        }
    }

    double low_ = 0, high_ = 0;
};

TEST_F(CutProperties, SmallMeshesOfEveryKind) {
    for (unsigned seed = 1; seed <= 60 && !HasFailure(); ++seed) {
        // The remainders mix the settings: seed 5 gives offset 1e6, shifted nodes, quadrilaterals
        // and sparse ids, while seed 6 gives offset 0, a regular grid, triangles and dense ids.
        const MeshSpec spec{4, seed % 3 == 0 ? 0.0 : seed % 3 == 1 ? 1e3 : 1e6, seed % 2 ? 0.2 : 0.0, seed % 4 >= 2,
                            seed % 5 == 0};
        // All seeds share one fixture, so tables and id counters start over before each mesh;
        // leftover elements would enter the area sums.
        elements_->RemoveAllElement();
        cells_->Clear();
        lastNode_ = lastElement_ = 0;
        Trial(spec, seed, 3);
    }
}

TEST_F(CutProperties, MediumMeshes) {
    for (unsigned seed = 100; seed < 104 && !HasFailure(); ++seed) {
        elements_->RemoveAllElement();
        cells_->Clear();
        lastNode_ = lastElement_ = 0;
        Trial({32, seed % 2 ? 1e3 : 0.0, 0.2, seed % 4 >= 2, seed % 3 == 0}, seed, 3);
    }
}

// 128 by 128 quadrilaterals make 16384 elements, with shifted nodes and sparse ids, cut by a
// single outline.
TEST_F(CutProperties, ALargeMesh) { Trial({128, 1e3, 0.1, false, true}, 7, 1); }

TEST_F(CutProperties, HorseshoesOnSmallMeshesOfEveryKind) {
    // One horseshoe on a fresh mesh for each seed, so a failure points to a single cut and not to
    // pieces from an earlier one.
    for (unsigned seed = 1; seed <= 200 && !HasFailure(); ++seed) {
        const MeshSpec spec{6, seed % 3 == 0 ? 0.0 : seed % 3 == 1 ? 1e3 : 1e6, seed % 2 ? 0.2 : 0.0, seed % 4 >= 2,
                            seed % 5 == 0};
        elements_->RemoveAllElement();
        cells_->Clear();
        lastNode_ = lastElement_ = 0;
        Trial(spec, seed, 1, true);
    }
}

// Three horseshoes in turn: the later ones meet slivers left by the earlier.
TEST_F(CutProperties, HorseshoesCutOneAfterAnother) { Trial({6, 1e3, 0.0, false, false}, 4, 3, true); }

TEST_F(CutProperties, HorseshoesOnMediumMeshes) {
    for (unsigned seed = 200; seed < 212 && !HasFailure(); ++seed) {
        elements_->RemoveAllElement();
        cells_->Clear();
        lastNode_ = lastElement_ = 0;
        // Odd seeds work at offset 1e3, and every third seed has an unshifted grid, where chords,
        // walls and arches can fall exactly on edges.
        Trial({24, seed % 2 ? 1e3 : 0.0, seed % 3 ? 0.2 : 0.0, seed % 4 >= 2, seed % 3 == 0}, seed, 1, true);
    }
}

}  // namespace
