#pragma once
// Where the mouse points, in the forms the drawing tools take their points
// in: the mouse world position, the model point under the cursor, and their
// flattened forms (z = 0) always or only on a 2D data set. The model is
// picked at most once per event, whatever forms a tool asks for.
#include "foundation/geometry_hpoint.h"

class CTqModelView;
namespace plat::scene {
class HEventInfo;
}

class CDrawCursorPoint {
public:
    CDrawCursorPoint(CTqModelView* modelView, const plat::scene::HEventInfo& event, bool twoD);

    HPoint World() const { return m_world; }
    HPoint WorldFlatIn2D() const { return FlatIn2D(m_world); }
    HPoint WorldFlat() const { return Flat(m_world); }
    // The model point under the cursor, or the window point carried to world
    // coordinates when nothing is hit.
    HPoint Model();
    HPoint ModelOrWorld() { return Hit() ? m_model : WorldFlatIn2D(); }
    HPoint ModelOrFlatWorld() { return Hit() ? m_model : WorldFlat(); }
    HPoint ModelFlatIn2D() { return FlatIn2D(Hit() ? m_model : m_world); }
    HPoint ModelFlat() { return Flat(Model()); }
    HPoint ModelOrRawWorld() { return Hit() ? m_model : m_world; }

private:
    bool Hit();
    HPoint FlatIn2D(HPoint p) const { return m_twoD ? Flat(p) : p; }
    static HPoint Flat(HPoint p) { return {p.x, p.y, 0}; }

    CTqModelView* m_pModelView;
    HPoint m_window;
    HPoint m_world;
    bool m_twoD;
    bool m_picked = false;
    int m_hits = 0;
    HPoint m_model{0, 0, 0};
};
