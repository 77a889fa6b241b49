#include "frame/compute_checks.h"

#include <map>

#include "files/file_object.h"
#include "frame/language_map.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/system/numbers.h"
#include "setup/material_table.h"

namespace {

std::string Text(const std::string& key) { return LanguageMap::GetInstance()->GetValue(key); }

// A solver input text read back from a folder: its first number counts its rows.
bool HasRows(const std::string& text) { return plat::sys::AtoI(text.c_str()) > 0; }

constexpr int kExamplesNamed = 5;

}  // namespace

std::vector<ComputeCheck> CheckMaterials(const CFileObject& file) {
    const CMaterialTable* materials = file.GetMaterialTable();
    const std::size_t count = materials ? materials->GetMaterialList().size() : 0;
    if (count == 0) return {{ComputeCheck::Kind::Blocking, Text("计算未启动：模型中没有定义材料。请在“材料定义”中为模型添加材料。")}};

    // Elements by the material number that fails, a few named in the message.
    std::map<int, std::vector<int>> missing, beyond;
    for (const CElement* element : file.GetElementTable()->GetElements()) {
        if (!element) continue;
        const int id = element->GetMaterialId();
        if (!materials->FindMaterialById(id)) missing[id].push_back(element->GetElementID());
        else if (id < 1 || static_cast<std::size_t>(id) > count) beyond[id].push_back(element->GetElementID());
    }
    const auto describe = [](const std::map<int, std::vector<int>>& byMaterial) {
        std::string text;
        for (const auto& [material, elements] : byMaterial) {
            text += plat::sys::FormatC("\n%d: ", material);
            for (std::size_t i = 0; i < elements.size() && i < kExamplesNamed; ++i)
                text += plat::sys::FormatC(i ? ", %d" : "%d", elements[i]);
            if (elements.size() > kExamplesNamed) text += plat::sys::FormatC(" … (%zu)", elements.size());
        }
        return text;
    };
    std::vector<ComputeCheck> checks;
    if (!missing.empty())
        checks.push_back({ComputeCheck::Kind::Blocking,
                          Text("计算未启动：下列单元的材料编号没有对应的材料记录（材料编号: 单元）。请在“材料定义”中添加这些材料。") +
                              describe(missing)});
    if (!beyond.empty())
        checks.push_back({ComputeCheck::Kind::Blocking,
                          Text("计算未启动：求解器按顺序读取材料，材料须从 1 起连续编号，下列材料编号超出了材料个数（材料编号: 单元）。请在“材料定义”中重新编号。") +
                              describe(beyond)});
    return checks;
}

std::vector<ComputeCheck> CheckBoundaryConditions(CFileObject& file) {
    const bool any = !file.GetSelectCellsUxDatas()->empty() || !file.GetSelectCellsUyDatas()->empty() ||
                     !file.GetSelectCellsUzDatas()->empty() || !file.GetUDatas().empty() ||
                     !file.GetLisDatas().empty() || !file.GetFacesData()->empty() ||
                     !file.Get2DFacesDataValues()->empty() || HasRows(file.GetInputDNDatas()) ||
                     HasRows(file.GetInputFNDatas()) || HasRows(file.GetInputHNDatas()) ||
                     HasRows(file.GetInputlist());
    if (any) return {};
    return {{ComputeCheck::Kind::Question,
             Text("模型没有任何边界条件（位移约束、节点力或面荷载）。请在“边界设置”中施加边界条件。仍要计算吗？")}};
}
