/*
 * Reads an element's corners into one flat record for the cut routines, tells whether they can be
 * worked with, and fixes the id new nodes are counted from.
 */
#include "cutting/element_corners.h"

#include "cutting/cut_pass.h"
#include "cutting/outline_geometry.h"
#include "files/file_object.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"

bool ElementCorners::AllPresent() const {
    for (bool p : present)
        if (!p) return false;
    return true;
}

bool ElementCorners::Distinct() const {
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (SamePoint2D(points[i], points[j])) return false;
    return true;
}

bool ReadElementCorners(const std::vector<int>& ids, const CElement* element, int count, ElementCorners& out) {
    if (element == nullptr || static_cast<int>(ids.size()) != count) return false;
    const CFileObject* owner = element->getOwerFile();
    if (owner == nullptr || owner->GetCellTable() == nullptr || owner->GetElementTable() == nullptr) return false;
    out.ids = ids;
    out.cells = owner->GetCellTable();
    out.points.assign(ids.size(), MPoint3());
    out.present.assign(ids.size(), false);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // A missing node keeps (0, 0, 0), so two missing ones would look like one point: ask
        // AllPresent before trusting Distinct.
        if (const CCell* cell = out.cells->GetCellById(ids[i])) {
            out.points[i] = Flat(cell->GetCellPoint());
            out.present[i] = true;
        }
    }
    return true;
}

int FirstNodeCounter(const ElementCorners& corners, const OutlineCutPass& pass) {
    // With last table id 120 and 3 nodes made so far this gives 123. Needs corners filled by a
    // successful read, as cells is null before.
    return corners.cells->GetLastCellId() + static_cast<int>(pass.newNodes.size());
}
