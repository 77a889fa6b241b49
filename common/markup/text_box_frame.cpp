/*
 * Works out the polygon that frames a text box for a given shape number. TextBoxFrameOutline
 * reduces the box to a corner and a size, then picks a builder: straight-sided shapes are mostly
 * lists of box fractions, round ones are strung together from arcs. For a box of positive size
 * each outline runs counter-clockwise, and the edge from the last point back to the first is left
 * to the caller. Nothing is kept between calls.
 */
#include "markup/text_box_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using plat::scene::Point;

struct Frame {
    float x0, y0, w, h;
    Point At(float u, float v) const { return Point(x0 + u * w, y0 + v * h, 0); }
};

// Points of an arc around (cx, cy) from angle a to b (radians), ends included.
void Arc(std::vector<Point>& out, float cx, float cy, float rx, float ry, double a, double b, int steps) {
    // Gives steps + 1 points: a quarter turn in 6 steps is 7 points, 15 degrees apart.
    for (int i = 0; i <= steps; ++i) {
        const double t = a + (b - a) * i / steps;
        out.emplace_back(cx + rx * static_cast<float>(std::cos(t)), cy + ry * static_cast<float>(std::sin(t)), 0);
    }
}

std::vector<Point> Unit(const Frame& f, std::initializer_list<std::pair<float, float>> uv) {
    std::vector<Point> out;
    for (const auto& [u, v] : uv) out.push_back(f.At(u, v));
    return out;
}

std::vector<Point> RoundedRectangle(const Frame& f) {
    // A fifth of the shorter side, so the corners cannot meet: a 50 by 30 box gets a radius of 6.
    const float r = 0.2f * std::min(f.w, f.h);
    const double q = std::numbers::pi / 2;
    std::vector<Point> out;
    // Corners go lower right, upper right, upper left, lower left. The straight sides need no
    // points of their own, since each joins the end of one arc to the start of the next; another
    // order would make the outline cross itself.
    Arc(out, f.x0 + f.w - r, f.y0 + r, r, r, -q, 0, 6);
    Arc(out, f.x0 + f.w - r, f.y0 + f.h - r, r, r, 0, q, 6);
    Arc(out, f.x0 + r, f.y0 + f.h - r, r, r, q, 2 * q, 6);
    Arc(out, f.x0 + r, f.y0 + r, r, r, 2 * q, 3 * q, 6);
    return out;
}

std::vector<Point> Chamfered(const Frame& f) {
    const float c = 0.2f * std::min(f.w, f.h);
    const float x1 = f.x0 + f.w, y1 = f.y0 + f.h;
    return {Point(f.x0 + c, f.y0, 0), Point(x1 - c, f.y0, 0), Point(x1, f.y0 + c, 0), Point(x1, y1 - c, 0),
            Point(x1 - c, y1, 0),     Point(f.x0 + c, y1, 0), Point(f.x0, y1 - c, 0), Point(f.x0, f.y0 + c, 0)};
}

// Semicircles at the two short ends.
std::vector<Point> RoundedEnds(const Frame& f) {
    const double q = std::numbers::pi / 2;
    std::vector<Point> out;
    // The half circles sit left and right on a wide box, top and bottom on a tall one. In a square
    // both centres coincide and the outline is a full circle.
    if (f.w >= f.h) {
        const float r = f.h / 2;
        Arc(out, f.x0 + f.w - r, f.y0 + r, r, r, -q, q, 16);
        Arc(out, f.x0 + r, f.y0 + r, r, r, q, 3 * q, 16);
    } else {
        const float r = f.w / 2;
        Arc(out, f.x0 + r, f.y0 + f.h - r, r, r, 0, 2 * q, 16);
        Arc(out, f.x0 + r, f.y0 + r, r, r, 2 * q, 4 * q, 16);
    }
    return out;
}

std::vector<Point> Circle(const Frame& f) {
    const float r = std::min(f.w, f.h) / 2;
    std::vector<Point> out;
    Arc(out, f.x0 + f.w / 2, f.y0 + f.h / 2, r, r, 0, 2 * std::numbers::pi, 64);
    // The point at the full turn repeats the first one; 64 points remain.
    out.pop_back();
    return out;
}

// Bumps of half circles all round the box.
std::vector<Point> Cloud(const Frame& f) {
    // A third of the shorter side, so a 60 by 30 box gets 6 bumps on each long side and 3 on each
    // short one. The lower limit keeps the division below from dividing by zero on a flat box.
    const float size = std::max(std::min(f.w, f.h) / 3, 1e-3f);
    const Point corners[4] = {f.At(0, 0), f.At(1, 0), f.At(1, 1), f.At(0, 1)};
    std::vector<Point> out;
    for (int side = 0; side < 4; ++side) {
        const Point a = corners[side], b = corners[(side + 1) % 4];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // At most 40 bumps a side, so a sliver of a box stays a small polygon.
        const int bumps = std::clamp(static_cast<int>(std::lround(length / size)), 1, 40);
        const double heading = std::atan2(b.y - a.y, b.x - a.x);
        // Never bulging more than half the box's smaller side.
        const float r = std::min(length / bumps / 2, std::min(f.w, f.h) / 2);
        for (int i = 0; i < bumps; ++i) {
            // The middle of bump i as a fraction of the side: three bumps sit at 1/6, 3/6 and 5/6.
            const float t = (2 * i + 1) / (2.0f * bumps);
            // Outward is to the right of the counter-clockwise walk.
            Arc(out, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, r, r, heading + std::numbers::pi,
                heading + 2 * std::numbers::pi, 8);
            // Unless the radius was cut, the next bump starts where this one ends, also round a
            // corner, so the point would appear twice.
            out.pop_back();
        }
    }
    return out;
}

// Ten points, outer and inner alternately, scaled to fill the box.
std::vector<Point> Star(const Frame& f) {
    std::vector<Point> unit;
    for (int i = 0; i < 10; ++i) {
        const double angle = std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double radius = i % 2 == 0 ? 1.0 : 0.382;
        unit.emplace_back(static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)), 0);
    }
    // The unit points lie within -1 to 1, so these crossed starting values are replaced by real
    // extremes.
    float minX = 1, maxX = -1, minY = 1, maxY = -1;
    for (const Point& p : unit) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    std::vector<Point> out;
    // The unit star reaches from about -0.81 to 1 in height and 0.95 to either side. Mapping those
    // extremes to 0 and 1 makes it touch all four sides, stretched if the box is not square.
    for (const Point& p : unit) out.push_back(f.At((p.x - minX) / (maxX - minX), (p.y - minY) / (maxY - minY)));
    return out;
}

}  // namespace

// Reads only corners 0 and 2, so the box must be upright with corner 0 at the lower left.
std::vector<Point> TextBoxFrameOutline(int shape, const Point box[4]) {
    const Frame f{box[0].x, box[0].y, box[2].x - box[0].x, box[2].y - box[0].y};
    switch (shape) {
        case 1: return RoundedRectangle(f);
        case 3: return Unit(f, {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}});
        case 4: return Cloud(f);
        case 5: return Chamfered(f);
        case 7: return RoundedEnds(f);
        case 8: return Circle(f);
        case 9: return Unit(f, {{0.25f, 0}, {0.75f, 0}, {1, 0.5f}, {0.75f, 1}, {0.25f, 1}, {0, 0.5f}});
        case 10: return Unit(f, {{0, 0}, {1, 0}, {0.5f, 1}});
        case 11:
            // On a square, cutting 0.29 off each corner leaves straight sides of 0.42 and slanted
            // ones of about 0.41, nearly a regular octagon.
            return Unit(f, {{0.29f, 0}, {0.71f, 0}, {1, 0.29f}, {1, 0.71f}, {0.71f, 1}, {0.29f, 1}, {0, 0.71f},
                            {0, 0.29f}});
        case 12: return Unit(f, {{0, 0}, {1, 0}, {0.8f, 1}, {0.2f, 1}});
        case 13: return Unit(f, {{0, 0}, {0.8f, 0}, {1, 1}, {0.2f, 1}});
        case 14: return Star(f);
        // Numbers without a case of their own, 2 and 6 among them, get the plain box.
        default: return Unit(f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    }
}
