/*
 * Runs the line cut over a whole 2D data set. The segment is flattened and checked first, then
 * each element adds its pieces, crack elements and nodes to lists local to the run. Those lists
 * are packed into one pass, and only RebuildDataSet changes the tables, so an early return leaves
 * the mesh as it was.
 */
#include "cutting/line_cut_run.h"

#include <unordered_set>

#include "cutting/cut_pass.h"
#include "cutting/line_cut.h"
#include "cutting/mesh_rebuild.h"
#include "cutting/outline_geometry.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/ui/common_dialogs.h"

namespace {

constexpr const char* kThroughTriangle = "切割线穿过三角形单元，无法生成节理单元!";

// A triangle cannot be opened: its neighbours would open while it stays
// closed, leaving a node pair hanging on its edge.
bool RunsThroughATriangle(const CElementTable& elements, const CCellTable& cells, const MPoint3& p1,
                          const MPoint3& p2) {
    std::vector<int> ids;
    for (const CElement* element : elements.GetElements()) {
        if (!element) continue;
        ids.clear();
        element->GetCellIds(ids);
        if (ids.size() != 3) continue;
        MPoint3 corners[3];
        bool complete = true;
        for (int k = 0; k < 3; ++k) {
            const CCell* cell = cells.GetCellById(ids[static_cast<std::size_t>(k)]);
            complete = complete && cell != nullptr;
            if (cell) corners[k] = Flat(cell->GetCellPoint());
        }
        // A triangle with a missing node is passed over, since its unset corner would be tested as
        // if it were a real position.
        if (complete && LineRunsThroughTriangle2D(corners, p1, p2)) return true;
    }
    return false;
}

}  // namespace

void CutCurrentDataSetAlongLine(const MPoint3& p1, const MPoint3& p2, std::vector<int>& ids,
                                const CutProgress& progress) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (file) CutDataSetAlongLine(*document, *file, p1, p2, ids, progress);
}

bool CutDataSetAlongLine(CTqDocument& document, CFileObject& file, const MPoint3& p1, const MPoint3& p2,
                         std::vector<int>& ids, const CutProgress& progress) {
    CElementTable* elements = file.GetElementTable();
    CCellTable* cells = file.GetCellTable();
    // Having nothing to cut counts as success; false is kept for a refused or stopped cut and a
    // failed rebuild.
    if (!elements || !cells || file.Is3DMode() || elements->GetElements().empty()) return true;
    const MPoint3 l1 = Flat(p1), l2 = Flat(p2);
    if (SamePoint2D(l1, l2)) return true;
    if (RunsThroughATriangle(*elements, *cells, l1, l2)) {
        plat::ui::MessageBox(kThroughTriangle);
        return false;
    }

    LineCutElements out1;
    out1.Reserve(elements->GetElements().size());
    std::vector<CElement*> out2;
    LineCutNodeMap nodes;
    std::vector<const CElement*> origins;
    origins.reserve(elements->GetElements().size());
    const std::size_t total = elements->GetElements().size();
    std::size_t done = 0;
    for (const CElement* element : elements->GetElements()) {
        // The pass only fills its own lists: stopping it leaves the tables untouched.
        if (!CutGoesOn(progress, done++, total)) return false;
        if (!element) continue;
        element->IsCrossElementByLine(l1, l2, out1, out2, nodes);
        // Keeps origins in step with out1 by filling the entries this element added. If out1 grows
        // from 5 to 8, entries 5 to 7 name this element. This relies on out1 only ever growing at
        // its end.
        origins.resize(out1.size(), element);
    }
    if (CountLineCutNodes(nodes) == 0) return true;

    OutlineCutPass pass;
    pass.newElements = out1.Release();
    pass.clearOfOutline.assign(pass.newElements.size(), false);
    // These pointers refer to elements held in pass.newElements; the rebuild reads their new ids
    // after renumbering.
    pass.insideElements = out2;
    // A crack element stands for no old element: a load on an old edge
    // stays with the pieces that carry area.
    const std::unordered_set<const CElement*> joints(out2.begin(), out2.end());
    // Matches by index, so the order of the new elements must not change between the cutting loop
    // and here.
    for (std::size_t i = 0; i < pass.newElements.size(); ++i)
        pass.origins.push_back(joints.count(pass.newElements[i].get()) ? nullptr : origins[i]);
    // Moves the nodes out of the map, which must not be used for lookups afterwards. Key order
    // need not follow id order, as the rebuild sorts the ids before checking them for gaps.
    for (auto& [key, inner] : nodes)
        for (auto& [id, node] : inner) pass.newNodes.push_back(std::move(node));
    return RebuildDataSet(document, file, pass, ids);
}
