#pragma once
// An outline as the conforming split sees it: which side of it a point
// lies on, where it meets a segment, and (for a rectangle) the corners a
// path along it passes between two of its points inside a polygon.
#include <array>
#include <functional>
#include <vector>

#include "foundation/mpoint3.h"

class OutlineShape {
public:
    virtual ~OutlineShape() = default;
    // -1 strictly inside, 0 on the outline (within 1e-7), 1 strictly outside.
    virtual int Side(const MPoint3& p) const = 0;
    // Points where the outline meets the segment a-b away from its ends,
    // in order from a.
    virtual std::vector<MPoint3> Crossings(const MPoint3& a, const MPoint3& b) const = 0;
    // The outline's corners strictly inside the polygon met along the
    // outline from a to b (both on it), in that order.
    virtual std::vector<MPoint3> CornersBetween(const MPoint3& a, const MPoint3& b,
                                                const std::vector<MPoint3>& polygon) const = 0;
};

class RectangleOutline : public OutlineShape {
public:
    RectangleOutline(const MPoint3& c1, const MPoint3& c2);
    int Side(const MPoint3& p) const override;
    std::vector<MPoint3> Crossings(const MPoint3& a, const MPoint3& b) const override;
    std::vector<MPoint3> CornersBetween(const MPoint3& a, const MPoint3& b,
                                        const std::vector<MPoint3>& polygon) const override;

private:
    // Position along the boundary P0 P1 P2 P3, in [0, 4).
    double PerimeterOf(const MPoint3& p) const;
    MPoint3 AtPerimeter(double s) const;
    std::array<MPoint3, 4> m_corners;
};

class CircleOutline : public OutlineShape {
public:
    CircleOutline(const MPoint3& centre, double radius) : m_centre(centre), m_radius(radius) {}
    int Side(const MPoint3& p) const override;
    std::vector<MPoint3> Crossings(const MPoint3& a, const MPoint3& b) const override;
    // Pieces follow chords: no corners.
    std::vector<MPoint3> CornersBetween(const MPoint3&, const MPoint3&, const std::vector<MPoint3>&) const override {
        return {};
    }

private:
    MPoint3 m_centre;
    double m_radius;
};

// Whether the point lies strictly inside the polygon (not within 1e-7 of its boundary).
bool StrictlyInsidePolygon(const std::vector<MPoint3>& polygon, const MPoint3& p);
bool OnPolygonBoundary(const std::vector<MPoint3>& polygon, const MPoint3& p);
// The corners (the points at whole perimeter positions) met along a closed
// outline of `pieces` pieces from position sa to sb, the way whose stretches
// lie inside the polygon; `at` gives the point at a position, taken modulo
// the pieces.
std::vector<MPoint3> CornersAlongPerimeter(double sa, double sb, int pieces,
                                           const std::function<MPoint3(double)>& at,
                                           const std::vector<MPoint3>& polygon);
