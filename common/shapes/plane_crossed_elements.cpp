/*
 * Finds the elements a plane crosses and keeps the list in the plane, so that later calls for the
 * same state of the element table can reuse it.
 */
#include "shapes/plane_crossed_elements.h"

#include <utility>

#include "markup/line_crossed_elements.h"
#include "mesh/element.h"
#include "shapes/crossed_elements.h"
#include "shapes/plane_param.h"

const std::vector<int>& CrossedElementsOf(PlaneParam& plane, const CElementTable& elements) {
    // An empty list counts as not found yet, so a plane that crosses nothing is searched again on
    // each call.
    if (!plane.CrossElementIdsFor(elements).empty()) return plane.m_CrossElementIds;
    const std::vector<MPoint3>& points = plane.m_Points;
    std::vector<int> ids;
    if (points.size() == 2) {
        AppendElementsCrossedByLine(points[0], points[1], ids);
    } else if (points.size() >= 3) {
        AppendCrossedElements(
            false, [&points](const CElement& element) { return element.IsCrossElementByPlane(points) != 0; }, ids);
    }
    plane.SetCrossElementIds(std::move(ids), elements);
    return plane.m_CrossElementIds;
}
