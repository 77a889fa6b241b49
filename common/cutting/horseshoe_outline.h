#pragma once
// The horseshoe outline of a tunnel cross-section: walls and floor standing
// on the chord p1-p2 toward p3 (the rectangle Q0 Q1 Q2 Q3), closed on the
// chord's other side by an arc of radius r. All of it in the x-y plane.
#include <array>
#include <vector>

#include "cutting/outline_shape.h"
#include "foundation/mpoint3.h"

struct HorseshoeGeometry {
    MPoint3 p1, p2;            // the chord, z dropped
    MPoint3 foot;              // F, the foot of p3 on the chord's line
    double height = 0;         // h
    MPoint3 normal;            // n, from F toward p3; zero with p3 on the line
    std::array<MPoint3, 4> q;  // Q0 = p1, Q1, Q2, Q3 = p2
    double halfChord = 0;      // c
    MPoint3 middle;            // M
    MPoint3 centre;            // C
    double radius = 0;         // r, the radius every circle test uses
};

// False when the outline has no chord (p1 = p2) or a radius that is not
// above 0, or is not finite.
bool MakeHorseshoeGeometry(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, double r, HorseshoeGeometry& out);

// Whether x lies in the arc part: on the chord's line, or within the disc
// on the side away from n with its foot between p1 and p2.
bool IsPointOnMTShapeArc(const MPoint3& p1, const MPoint3& p2, const MPoint3& centre, const MPoint3& normal,
                         const MPoint3& x, double r);
// Inside the rectangle part, its boundary included.
bool IsInsideHorseshoeRectangle(const HorseshoeGeometry& g, const MPoint3& x);

// The region as the conforming split sees it: the rectangle part joined to
// the disc's part beyond the chord; the arc is followed by chords.
class HorseshoeOutline : public OutlineShape {
public:
    explicit HorseshoeOutline(const HorseshoeGeometry& g);
    int Side(const MPoint3& p) const override;
    std::vector<MPoint3> Crossings(const MPoint3& a, const MPoint3& b) const override;
    std::vector<MPoint3> CornersBetween(const MPoint3& a, const MPoint3& b,
                                        const std::vector<MPoint3>& polygon) const override;
    // The region is convex (a whole element with its corners inside lies
    // inside) unless the arc is a half circle narrower than the chord.
    bool IsConvex() const { return m_convex; }
    // A box holding the whole outline.
    void Bounds(double& minX, double& minY, double& maxX, double& maxY) const;
    // Whether the box lies farther than 1e-7 from the rectangle part's box
    // and from the disc, so that no part of the outline comes near it.
    bool ClearOfBox(double minX, double minY, double maxX, double maxY) const;

private:
    // One convex part: half-planes (unit normal, offset: n.p <= offset) and
    // perhaps the disc.
    struct Part {
        std::array<std::array<double, 3>, 4> planes{};
        int planeCount = 0;
        bool disc = false;
        bool empty = false;
        void Add(const std::array<double, 3>& plane) { planes[static_cast<std::size_t>(planeCount++)] = plane; }
    };
    double Value(const Part& part, const MPoint3& p) const;
    // The parameters of a-b inside the part, false when none.
    bool Clip(const Part& part, const MPoint3& a, const MPoint3& b, double& t0, double& t1) const;
    // On the chord, within both parts' faces there and not at their ends.
    bool OnSharedChord(const MPoint3& p) const;
    // Along the boundary from Q0 over Q1, Q2, Q3 and back by the arc, in [0, 4).
    double PerimeterOf(const MPoint3& p) const;
    MPoint3 AtPerimeter(double s) const;
    // Along the arc from Q3 (0) to Q0 (1); -1 off it.
    double ArcFraction(const MPoint3& p) const;
    MPoint3 AtArcFraction(double t) const;
    void RefineArc(double from, double to, const std::vector<MPoint3>& polygon, int depth, std::vector<MPoint3>& out) const;
    bool ArcCrossesFan(double from, double to, const std::vector<MPoint3>& polygon) const;

    HorseshoeGeometry m_g;
    Part m_rectangle, m_arc;
    bool m_convex = true;
    double m_chordLow = 0, m_chordHigh = 0;  // the shared stretch of the chord, as parameters from p1
};
