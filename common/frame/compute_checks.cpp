#include "frame/compute_checks.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "files/file_object.h"
#include "frame/language_map.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/system/numbers.h"
#include "setup/material_table.h"
#include "setup/tirn_load_ctrol_data.h"

namespace {

std::string Text(const std::string& key) { return LanguageMap::GetInstance()->GetValue(key); }

// A solver input text read back from a folder: its first number counts its rows.
bool HasRows(const std::string& text) { return plat::sys::AtoI(text.c_str()) > 0; }

constexpr int kExamplesNamed = 5;

// The load channel a surface-load code stands for (0 to 2), -1 for a
// plain pressure value.
int ChannelOf(double code) {
    if (code == 111.0) return 0;
    if (code == 222.0) return 1;
    if (code == 333.0 || code == 444.0) return 2;
    return -1;
}

// What the surface loads apply: true when a plain pressure or a channel with
// a target and an increment acts; the codes whose increment is 0 are added
// to `idle`.
bool SurfaceLoadActs(CFileObject& file, std::vector<std::string>& idle) {
    // Loads read from an input folder are taken as they are.
    if (!file.GetLisDatas().empty() || HasRows(file.GetInputlist())) return true;
    std::vector<std::string> labels = *file.Get2DFacesDataValues();
    for (const auto& [element, faces] : *file.GetFacesData())
        if (faces)
            for (const auto& [face, label] : *faces) labels.push_back(label);
    std::vector<double> load = file.GetLoadControlData();
    load.resize(6, 0.0);
    bool acts = false;
    for (const std::string& label : labels) {
        const double value = plat::sys::AtoF(label);
        const int channel = ChannelOf(value);
        if (channel < 0) {
            acts = acts || value != 0.0;
        } else if (load[static_cast<std::size_t>(channel)] != 0.0 && load[static_cast<std::size_t>(channel) + 3] != 0.0) {
            acts = true;
        } else if (std::find(idle.begin(), idle.end(), label) == idle.end()) {
            idle.push_back(label);
        }
    }
    return acts;
}

bool AnyNonZero(const std::map<int, float>& values) {
    return std::any_of(values.begin(), values.end(), [](const auto& entry) { return entry.second != 0.0f; });
}

// A DN.txt text read from an input folder: its count, then node, label and
// value per entry; a value other than 0 drives its node.
bool DrivesANode(const std::string& text) {
    std::istringstream in(text);
    std::string count, node, label, value;
    in >> count;
    while (in >> node >> label >> value)
        if (plat::sys::AtoF(value) != 0.0) return true;
    return false;
}

// The modes whose loads come from their own inputs (dynamic, creep, kept
// state, coupled) or that only read the model.
bool LoadsItsOwnWay(int mode) {
    return mode == -1 || mode == 6 || mode == 60 || mode == 7 || mode == 70 || mode == 8 || mode == 9;
}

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

std::vector<ComputeCheck> CheckLoads(CFileObject& file) {
    const CTirnLoadCtrolData& scheme = *file.GetLoadCtrolData2();
    const int mode = file.IsCommonLoadControl() != 0 ? 0 : scheme.m_nStressMode;
    if (LoadsItsOwnWay(mode)) return {};
    const bool staged = mode >= 1 && mode <= 5;
    std::vector<std::string> idle;
    const bool pressure = SurfaceLoadActs(file, idle);
    const bool stress = staged && (scheme.m_dSxx != 0 || scheme.m_dSyy != 0 || scheme.m_dSzz != 0 ||
                                   scheme.m_dSxy != 0 || scheme.m_dSyz != 0 || scheme.m_dSzx != 0);
    const bool displacement = AnyNonZero(*file.GetSelectCellsUxDatas()) || AnyNonZero(*file.GetSelectCellsUyDatas()) ||
                              AnyNonZero(*file.GetSelectCellsUzDatas()) || DrivesANode(file.GetInputDNDatas());
    const bool force = HasRows(file.GetInputFNDatas());
    const bool excavation = staged && scheme.GetKWDataCount() > 0;
    if (pressure || stress || displacement || force || excavation) return {};
    std::string empty;
    const auto name = [&empty](const std::string& what) { empty += "\n- " + what; };
    if (idle.empty()) {
        name(Text("没有面压力（边界设置中没有施加面荷载）"));
    } else {
        std::string codes;
        for (const std::string& code : idle) codes += (codes.empty() ? "" : ", ") + code;
        name(plat::sys::FormatC(Text("没有施加的面压力：面荷载代码 %s 在“一般加载过程”中的目标值或每步增量为 0").c_str(), codes.c_str()));
    }
    name(Text("没有初始地应力"));
    name(Text("没有非零的指定位移"));
    name(Text("没有开挖"));
    return {{ComputeCheck::Kind::Question, Text("模型没有任何荷载，每一步的结果都将为零：") + empty + "\n" + Text("仍要计算吗？")}};
}
