#pragma once
// Walks over what a data set shows of its mesh: the visible faces of the
// elements that are not hidden, in element order, as the data set's shell
// is built from them.
#include <vector>

#include "mesh/element.h"
#include "mesh/element_table.h"

inline bool IsDisplayedElement(const CElementTable& elements, const CElement* element) {
    return element != nullptr && !elements.IsHide(element->GetElementID());
}

// visit(CElement*, int face) for every displayed face.
template <class Visit>
void ForEachDisplayedFace(const CElementTable& elements, Visit visit) {
    for (CElement* element : elements.GetElements()) {
        if (!IsDisplayedElement(elements, element)) continue;
        for (int face : element->GetVisibleFaceIndexs()) visit(element, face);
    }
}

// visit(CElement*, int nodeId) once for every node id of the displayed
// faces, at its first sight; `idLimit` bounds the ids worth remembering
// (the node list's length), larger ids are visited each time.
template <class Visit>
void ForEachSurfaceNode(const CElementTable& elements, std::size_t idLimit, Visit visit) {
    std::vector<char> seen(idLimit, 0);
    std::vector<int> ids;
    ForEachDisplayedFace(elements, [&](CElement* element, int face) {
        ids.clear();
        element->GetFaceIds(face, ids);
        for (int id : ids) {
            if (id >= 0 && static_cast<std::size_t>(id) < idLimit) {
                if (seen[static_cast<std::size_t>(id)]) continue;
                seen[static_cast<std::size_t>(id)] = 1;
            }
            visit(element, id);
        }
    });
}
