/*
 * Holds a material's data in two forms: typed records, found by display name without regard to
 * case, and a plain map of named values in which the first value entered wins. Labelled input goes
 * into both, while the record functions leave the map alone. The material owns its records, and
 * the raw pointers it gives out last until the record is removed or the material destroyed.
 */
#include "setup/material.h"

#include <algorithm>
#include <utility>

#include "setup/material_table.h"
#include "setup/solver_file_fields.h"
#include "platform/system/encoding.h"

void CTHMMatrialData::AppendKWData(double kxx, double kyy, double kzz, double specificHeat, double heatCapacity,
                                   double expansion) {
    m_dKxx = kxx;
    m_dKyy = kyy;
    m_dKzz = kzz;
    m_dSpecificHeat = specificHeat;
    m_dHeatCapacity = heatCapacity;
    m_dExpansion = expansion;
}

CMaterial::CMaterial(const int& id) : m_nId(id) {}

CMaterial::~CMaterial() = default;

CTirnMaterialProp* CMaterial::AddTirnMatrialProp(std::unique_ptr<CTirnMaterialProp> prop) {
    if (!prop) return nullptr;
    if (CTirnMaterialProp* existing = FindByPropName(prop->GetName())) {
        existing->Copy(prop.get());
        return existing;
    }
    m_listProp.push_back(std::move(prop));
    // Growing the vector moves only the unique_ptrs, so record pointers given out earlier stay
    // valid.
    return m_listProp.back().get();
}

CTirnMaterialProp* CMaterial::FindByPropName(const std::string& name) const {
    for (const auto& prop : m_listProp) {
        if (plat::sys::EqualsNoCase(prop->GetName(), name)) return prop.get();
    }
    return nullptr;
}

bool CMaterial::DeleteMatrialProp(CTirnMaterialProp* prop) {
    // The match is by address, so a different record with the same name is not removed.
    auto held = std::find_if(m_listProp.begin(), m_listProp.end(), [prop](const auto& p) { return p.get() == prop; });
    if (prop == nullptr || held == m_listProp.end()) return false;
    m_listProp.erase(held);
    return true;
}

void CMaterial::AppendMatrialProp_ByCName(std::string name, double value) { m_mapValue.emplace(std::move(name), value); }

void CMaterial::AppendMatrialProp_ByEName(std::string label, double value, const CMaterialTable* catalogue) {
    // Trimming comes first because both lookups below use the label: "EX  " has to become "EX".
    AdjustStr(label);
    std::string displayName = catalogue != nullptr ? catalogue->FindPropNameByEnglishName(label) : std::string();
    if (displayName.empty()) displayName = label;

    // The new record first serves to learn the display name; it is kept only when the material has
    // none of that name yet. A label that no record claims still reaches the map.
    if (auto prop = CTirnMaterialProp::CreateMatrialPropByPropEName(label)) {
        CTirnMaterialProp* target = FindByPropName(prop->GetName());
        if (target == nullptr) {
            m_listProp.push_back(std::move(prop));
            target = m_listProp.back().get();
        }
        target->AppendValue(label, value);
    }
    AppendMatrialProp_ByCName(displayName, value);
}

bool CMaterial::IsAddInMap(const std::string& name) const { return m_mapValue.count(name) != 0; }

double CMaterial::GetValueByName(const std::string& name) const {
    // Using find instead of operator[] keeps a lookup from adding the name. A stored 0.0 looks the
    // same as a missing name; IsAddInMap tells them apart.
    const auto found = m_mapValue.find(name);
    return found == m_mapValue.end() ? 0.0 : found->second;
}

std::string CMaterial::getTHMDataStr() const {
    const CTHMMatrialData& thm = m_THMData;
    std::string text;
    for (double value : {thm.m_dKxx, thm.m_dKyy, thm.m_dKzz, thm.m_dKzz, thm.m_dSpecificHeat, thm.m_dHeatCapacity,
                         thm.m_dExpansion}) {
        text += SolverField(" %.3e", value, 11);
    }
    return text + "\n";
}

void CMaterial::Clone(const CMaterial* other) {
    if (other == nullptr || other == this) return;
    for (const auto& [name, value] : other->m_mapValue) m_mapValue.emplace(name, value);
    // Records are appended without a name check, so cloning into a material that already has
    // records can leave two of one name, of which FindByPropName returns the first.
    for (const auto& prop : other->m_listProp) m_listProp.push_back(prop->Clone());
    m_THMData = other->m_THMData;
}

void CMaterial::AdjustStr(std::string& text) {
    const auto end = text.find_last_not_of(' ');
    // For "EX  " the last non-blank is at 1, so erasing starts at 2. Text of blanks only gives
    // npos and is emptied. Tabs are kept.
    text.erase(end == std::string::npos ? 0 : end + 1);
}
