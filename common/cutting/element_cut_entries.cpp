// The outline-cut entries of CElement: they check the data set and the
// element's kind and hand it to the cut routine of its kind.
#include <optional>

#include "cutting/circle_cut.h"
#include "cutting/circle_walk.h"
#include "cutting/cut_pass.h"
#include "cutting/horseshoe_cut.h"
#include "cutting/horseshoe_outline.h"
#include "cutting/quick_standing.h"
#include "cutting/rectangle_cut.h"
#include "files/file_object.h"
#include "mesh/element.h"

namespace {

// The element's distinct node ids, or false when no 2D cut may touch it.
bool IdsFor2DCut(const CElement& element, std::vector<int>& ids) {
    const CFileObject* owner = element.getOwerFile();
    if (owner == nullptr || owner->Is3DMode()) return false;
    // Repeated ids are merged here, so a quad stored as 5, 6, 7, 7 comes out with three ids and
    // goes on as a triangle.
    element.GetCellIds(ids);
    return true;
}

// Keeps the element whole when its standing is clear; false when the cut must decide.
bool KeptByStanding(const CElement& element, QuickStanding standing, OutlineCutPass& pass, int& result) {
    // Nothing has been appended and result is untouched at this point, so the caller can still
    // hand the element to a cut routine without it entering the list twice.
    if (standing == QuickStanding::Unknown) return false;
    const bool inside = standing == QuickStanding::Inside;
    // The last argument marks the element as clear of the outline, which lets the later search for
    // hanging nodes pass over it. It must therefore be given only for a standing that rules out
    // any contact.
    pass.AppendWhole(element, inside, true);
    result = inside ? 1 : 0;
    return true;
}

// A pass asks every element about the same outline: it is built once.
const HorseshoeOutline* OutlineOfPass(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, double r) {
    struct Last {
        MPoint3 p1, p2, p3;
        double r = 0;
        std::optional<HorseshoeOutline> outline;
        bool valid = false;
    };
    // One outline is remembered per thread, so threads do not disturb each other. The pointer
    // handed out stays good only until the same thread asks with other values, because that call
    // resets the outline.
    thread_local Last last;
    // Coordinates are compared exactly, without a tolerance: a tiny difference merely costs a
    // rebuild, while a tolerance could return the outline of a neighbouring shape.
    const auto same = [](const MPoint3& a, const MPoint3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    if (!last.valid || !same(last.p1, p1) || !same(last.p2, p2) || !same(last.p3, p3) || last.r != r) {
        HorseshoeGeometry g;
        last.outline.reset();
        if (MakeHorseshoeGeometry(p1, p2, p3, r, g)) last.outline.emplace(g);
        // Also set when no geometry could be made, so that a failure is remembered too and the
        // following elements get null without trying again.
        last.p1 = p1, last.p2 = p2, last.p3 = p3, last.r = r, last.valid = true;
    }
    return last.outline ? &*last.outline : nullptr;
}

}  // namespace

int CElement::IsCrossElementByRectangle(const MPoint3& c1, const MPoint3& c2, OutlineCutPass& pass) const {
    return IsCrossElementByRectangle_2D(c1, c2, pass);
}

int CElement::IsCrossElementByRectangle_2D(const MPoint3& c1, const MPoint3& c2, OutlineCutPass& pass) const {
    const CFileObject* owner = getOwerFile();
    if (owner == nullptr || owner->Is3DMode()) return 0;
    int result = 0;
    // The quick answer is asked for only with a usable rectangle; with any other the element goes
    // on to the routine of its kind, which decides.
    if (IsUsableRectangle(c1, c2) && KeptByStanding(*this, QuickStandingByRectangle(*this, c1, c2), pass, result))
        return result;
    std::vector<int> ids;
    if (!IdsFor2DCut(*this, ids)) return 0;
    if (ids.size() == 4) return CutQuadByRectangle2D(ids, this, c1, c2, pass);
    if (ids.size() == 3) return CutTriangleByRectangle2D(ids, this, c1, c2, pass);
    pass.AppendWhole(*this, false);
    return 0;
}

int CElement::IsCrossElementByCircle(const MPoint3& centre, const double& radius, const MPoint3&,
                                     OutlineCutPass& pass) const {
    return IsCrossElementByCircle_2D(centre, radius, pass);
}

int CElement::IsCrossElementByCircle_2D(const MPoint3& centre, const double& radius, OutlineCutPass& pass) const {
    const CFileObject* owner = getOwerFile();
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones. A refusal returns before anything is appended to the pass.
    if (!(radius > 0) || owner == nullptr || owner->Is3DMode()) return 0;
    int result = 0;
    if (IsUsableCircle(centre, radius) && KeptByStanding(*this, QuickStandingByCircle(*this, centre, radius), pass, result))
        return result;
    std::vector<int> ids;
    if (!IdsFor2DCut(*this, ids)) return 0;
    if (ids.size() == 4) return CutQuadByCircle2D(ids, this, centre, radius, pass);
    if (ids.size() == 3) return CutTriangleByCircle2D(ids, this, centre, radius, pass);
    pass.AppendWhole(*this, false);
    return 0;
}

int CElement::IsCrossElementByCircle(const MPoint3& centre, const double& radius, const MPoint3&) const {
    return IsCrossElementByCircle_2D(centre, radius);
}

int CElement::IsCrossElementByCircle_2D(const MPoint3& centre, const double& radius) const {
    std::vector<int> ids;
    // This form has no pass and only answers the question, so the owner and mode checks come with
    // reading the ids and no quick standing is tried.
    if (!(radius > 0) || !IdsFor2DCut(*this, ids)) return 0;
    if (ids.size() == 4) return TestQuadCrossCircle2D(ids, this, centre, radius);
    if (ids.size() == 3) return TestTriangleCrossCircle2D(ids, this, centre, radius);
    return 1;
}

int CElement::IsCrossElementByMTShape(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, const double& r,
                                      const MPoint3&, OutlineCutPass& pass) const {
    const CFileObject* owner = getOwerFile();
    if (owner == nullptr || owner->Is3DMode()) return 0;
    return IsCrossElementByMTShape_2D(p1, p2, p3, r, pass);
}

int CElement::IsCrossElementByMTShape_2D(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, const double& r,
                                         OutlineCutPass& pass) const {
    if (!(r > 0) || getOwerFile() == nullptr) return 0;
    int result = 0;
    const HorseshoeOutline* outline = OutlineOfPass(p1, p2, p3, r);
    // Without an outline (null) the quick test is skipped and the cut routine takes over; it finds
    // the same lack of geometry and keeps the element whole as outside.
    if (outline && KeptByStanding(*this, QuickStandingByHorseshoe(*this, *outline), pass, result)) return result;
    std::vector<int> ids;
    GetCellIds(ids);
    if (ids.size() == 4) return CutQuadByMTShape2D(ids, this, p1, p2, p3, r, pass);
    if (ids.size() == 3) return CutTriangleByMTShape2D(ids, this, p1, p2, p3, r, pass);
    // Every element must reach the new list, or the rebuild would lose it.
    pass.AppendWhole(*this, false);
    return 0;
}
