#include "mesh/element_node_check.h"

#include <string>

#include "files/file_object.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/ui/common_dialogs.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"

std::optional<MissingElementNode> FindMissingElementNode(const CFileObject& file) {
    const CCellTable* cells = file.GetCellTable();
    const CElementTable* elements = file.GetElementTable();
    if (cells == nullptr || elements == nullptr) return std::nullopt;
    for (const CElement* element : elements->GetElements()) {
        if (element == nullptr) continue;
        for (int id : element->GetOrigCellIds()) {
            if (cells->GetCellById(id) == nullptr) return MissingElementNode{element->GetElementID(), id};
        }
    }
    return std::nullopt;
}

bool CheckElementNodes(const CFileObject& file) {
    const std::optional<MissingElementNode> missing = FindMissingElementNode(file);
    if (!missing) return true;
    plat::ui::MessageBox(plat::sys::FormatC(plat::ui::ShownText("读取文件错误，单元%d的节点%d不存在!").c_str(),
                                            missing->elementId, missing->nodeId));
    return false;
}
