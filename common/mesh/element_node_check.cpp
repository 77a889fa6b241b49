/*
 * Searches the element table in parallel runs for stored node ids that the cell table cannot
 * resolve, and reports one of them in a message box. The runs share one result under a mutex,
 * which is locked only when a node is missing.
 */
#include "mesh/element_node_check.h"

#include <mutex>
#include <string>
#include <utility>

#include "files/file_object.h"
#include "foundation/parallel_runs.h"
#include "foundation/pointer_view.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/ui/common_dialogs.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"

std::optional<MissingElementNode> FindMissingElementNode(const CFileObject& file) {
    const CCellTable* cells = file.GetCellTable();
    const CElementTable* elements = file.GetElementTable();
    if (cells == nullptr || elements == nullptr) return std::nullopt;
    // Looked for on all cores (a million elements, read only); of what the
    // runs find, the first in table order is told.
    const PointerView<CElement> all = elements->GetElements();
    std::mutex guard;
    std::optional<std::pair<std::size_t, MissingElementNode>> first;
    ForEachRun(all.size(), 1 << 14, [&](std::size_t begin, std::size_t end) {
        for (std::size_t slot = begin; slot < end; ++slot) {
            const CElement* element = all[slot];
            if (element == nullptr) continue;
            for (int id : element->GetOrigCellIds()) {
                if (cells->GetCellById(id) != nullptr) continue;
                const std::lock_guard lock(guard);
                // Runs finish in any order, so the lowest slot is kept, not the first to arrive.
                // Leaving the run here loses nothing: its later slots could not win.
                if (!first || slot < first->first) first.emplace(slot, MissingElementNode{element->GetElementID(), id});
                return;
            }
        }
    });
    if (!first) return std::nullopt;
    return first->second;
}

// A data set without a cell or element table has nothing to compare and passes as true.
bool CheckElementNodes(const CFileObject& file) {
    const std::optional<MissingElementNode> missing = FindMissingElementNode(file);
    if (!missing) return true;
    plat::ui::MessageBox(plat::sys::FormatC(plat::ui::ShownText("读取文件错误，单元%d的节点%d不存在!").c_str(),
                                            missing->elementId, missing->nodeId));
    return false;
}
