#include "cutting/mesh_rebuild.h"

#include <algorithm>
#include <unordered_map>

#include "cutting/cut_pass.h"
#include "cutting/face_load_follow.h"
#include "cutting/hanging_nodes.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/ui/common_dialogs.h"

namespace {

constexpr const char* kRebuildFailed = "网格切割失败，模型未改变!";

// The node count the table needs: never below its count or its last id.
long long NodeSizeFor(const CCellTable& cells, const OutlineCutPass& pass) {
    return std::max<long long>(cells.GetLastCellId(), cells.GetCellNum()) + static_cast<long long>(pass.newNodes.size());
}

// Everything the tables would refuse, checked before anything changes.
bool TablesCanTake(const CCellTable& cells, const OutlineCutPass& pass) {
    if (NodeSizeFor(cells, pass) > CCellTable::kMaxCellCount) return false;
    if (pass.newElements.size() > static_cast<std::size_t>(CElementTable::kMaxElementCount)) return false;
    // The new ids follow the table's last id without gaps, in any order.
    std::vector<int> newIds;
    newIds.reserve(pass.newNodes.size());
    for (const auto& node : pass.newNodes) {
        if (!node) return false;
        newIds.push_back(node->GetCellId());
    }
    std::sort(newIds.begin(), newIds.end());
    int expected = cells.GetLastCellId();
    for (int id : newIds) {
        if (id != ++expected) return false;
    }
    // An element kept whole moves over with the ids the table already held;
    // only what the pass made is appended anew.
    for (const auto& element : pass.newElements) {
        if (!element || IsKeptWhole(element)) continue;
        const auto& nodes = element->GetOrigCellIds();
        if (nodes.size() > static_cast<std::size_t>(CElement::kMaxNodeIds)) return false;
        for (int id : nodes) {
            if (id <= 0 || (id > cells.GetLastCellId() && id > expected)) return false;
        }
    }
    return true;
}

// An element the pass kept whole leaves the old table for the new one,
// starting afresh as a copy would: no values, no visible faces. One the table
// does not hold (or has already handed over) is copied, and the inside list
// follows the copy.
void TakeOver(CElementTable& elements, OutlineCutPass& pass) {
    std::unordered_map<const CElement*, CElement*> copies;
    for (PassElement& element : pass.newElements) {
        if (!IsKeptWhole(element)) continue;
        if (std::unique_ptr<CElement> taken = elements.TakeElement(element.get())) {
            taken->ResetDatas();
            taken->ResetVisibleFaceIndexs();
            element = PassElement(taken.release());
        } else {
            const CElement* original = element.get();
            element = PassElement(original->Clone().release());
            copies.emplace(original, element.get());
        }
    }
    if (copies.empty()) return;
    for (CElement*& inside : pass.insideElements) {
        const auto found = copies.find(inside);
        if (found != copies.end()) inside = found->second;
    }
}

}  // namespace

bool CutGoesOn(const CutProgress& progress, std::size_t done, std::size_t total) {
    constexpr std::size_t kProgressStep = 4096;
    return !progress || done % kProgressStep != 0 || progress(done, total);
}

void CutCurrentDataSet(const ElementCut& cut, std::vector<int>& ids, const CutProgress& progress) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (file) CutDataSet(*document, *file, cut, ids, progress);
}

void CutDataSet(CTqDocument& document, CFileObject& file, const ElementCut& cut, std::vector<int>& ids,
                const CutProgress& progress) {
    CElementTable* elements = file.GetElementTable();
    CCellTable* cells = file.GetCellTable();
    if (!elements || !cells || file.Is3DMode() || elements->GetElements().empty()) return;
    OutlineCutPass pass;
    pass.Reserve(elements->GetElements().size());
    const std::size_t total = elements->GetElements().size();
    std::size_t done = 0;
    for (const CElement* element : elements->GetElements()) {
        if (!CutGoesOn(progress, done, total)) return;
        ++done;
        if (element) cut(*element, pass);
    }
    ResplitAtHangingNodes(pass, *cells);
    RebuildDataSet(document, file, pass, ids);
}

bool RebuildDataSet(CTqDocument& document, CFileObject& file, OutlineCutPass& pass, std::vector<int>& ids) {
    CElementTable* elements = file.GetElementTable();
    CCellTable* cells = file.GetCellTable();
    if (!elements || !cells || file.Is3DMode()) return false;
    if (pass.newNodes.empty() && pass.insideElements.empty()) return true;
    if (!TablesCanTake(*cells, pass)) {
        plat::ui::MessageBox(kRebuildFailed);
        return false;
    }

    cells->SetCellSize(static_cast<int>(NodeSizeFor(*cells, pass)));
    for (auto& node : pass.newNodes) {
        CCell* added = node.get();
        const int id = added->GetCellId();
        cells->addCells(std::move(node));
        added->AddCellData("Node Num", id, true);
    }
    pass.newNodes.clear();
    pass.nodeGrid.Clear();

    TakeOver(*elements, pass);
    FollowFaceLoads(file, pass);
    elements->RemoveAllElement();
    elements->SetElementSize(static_cast<int>(pass.newElements.size()));
    // A 2D element has one face: the topology build toggles one key each.
    elements->ReserveFaceStrings(pass.newElements.size());
    int next = 0;
    for (auto& element : pass.newElements) {
        if (!element) continue;
        element->SetElementID(++next);
        if (element->GetMaterialId() <= 0) element->SetMaterialId(1);
        CElement* added = element.get();
        elements->AddElement(std::unique_ptr<CElement>(element.release()));
        added->BuildTopo();
    }
    for (const CElement* inside : pass.insideElements) {
        if (inside) ids.push_back(inside->GetElementID());
    }
    pass.newElements.clear();
    pass.origins.clear();
    pass.clearOfOutline.clear();
    pass.insideElements.clear();
    file.BuildModel();
    document.OpenFileCompleted(&file);
    // A cut mesh is work the user would lose on closing without saving.
    document.SetModifiedFlag();
    return true;
}
