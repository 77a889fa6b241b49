#pragma once
// What the plain and the reinforced horseshoe share: a tunnel outline of
// walls and floor standing on the chord p1-p2 toward p3, closed on the
// chord's other side by an arch of radius R (at least half the chord), its
// numbers kept as items of the groups "第一点", "第二点", "第三点", "半径".
#include "foundation/mpoint3.h"
#include "shapes/region_mark.h"

class CKqPropDouble;

class CKqHorseshoeMark : public CKqRegionMark {
public:
    // The number of points of every arch.
    static constexpr int kArcPoints = 100;

    // Draws the outline in a new segment of the open one and saves the mark; 1.
    virtual int Create(MPoint3 p1, MPoint3 p2, MPoint3 p3, double radius, MPoint3 normal);
    int OnDataChanged() override;

    MPoint3 GetFirstPoint() const { return m_p1; }
    MPoint3 GetSecondPoint() const { return m_p2; }
    MPoint3 GetThirdPoint() const { return m_p3; }
    MPoint3 GetNormal() const { return m_normal; }
    // The arch radius, raised to half the chord when smaller.
    double GetRadius() const { return m_radius; }
    MPoint3 GetArcCentre() const { return m_arcCentre; }
    MPoint3 GetArchDirection() const { return m_archDirection; }

protected:
    // `roundedRise`: a redraw takes the arch's rise above the centre in
    // single precision, as the plain horseshoe does.
    CKqHorseshoeMark(HBaseView* view, int typeId, const std::string& name, bool roundedRise);

    // Redraws the outline with p2 and p3 taken into the plane of p1 and the normal.
    bool UpdateGraph();
    // Inserts the arch from `from` to `to` into the open segment and keeps
    // its centre, radius and direction (across the chord, away from the walls).
    void InsertArc(MPoint3 centre, MPoint3 direction, double radius, MPoint3 from, MPoint3 to);
    // Item 0..9: p1 x, y, z, p2 x, y, z, p3 x, y, z, radius.
    void SetItem(int index, double value);

    MPoint3 m_p1;
    MPoint3 m_p2;
    MPoint3 m_p3;
    MPoint3 m_normal;
    double m_radius = 0;
    MPoint3 m_arcCentre;
    MPoint3 m_archDirection;

private:
    void DrawOutline(double riseTolerance, bool roundRise);

    bool m_roundedRise;
    CKqPropDouble* m_items[10] = {};  // owned by the collection
};
