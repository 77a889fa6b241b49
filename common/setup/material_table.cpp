/*
 * Owns the materials of a data set and looks them up by id, by pointer or by visibility. The
 * constructor fills the catalogue of property names once; materials then arrive through
 * AddMaterial, directly or from the two Build methods. Pointers handed out stay owned by the table
 * and end with the material's removal or replacement.
 */
#include "setup/material_table.h"

#include <algorithm>
#include <utility>

#include "foundation/com_function.h"
#include "foundation/program_paths.h"
#include "platform/system/encoding.h"
#include "platform/xml/document.h"
#include "setup/material_prop_kinds.h"

namespace {

std::filesystem::path InstalledCatalogue() {
    std::filesystem::path file;
    MakeFullName(file, "def/MaterialProp.xml");
    return file;
}

}  // namespace

CMaterialTable::CMaterialTable(CFileObject* owner) : CMaterialTable(owner, InstalledCatalogue()) {}

CMaterialTable::CMaterialTable(CFileObject* owner, const std::filesystem::path& catalogue) : m_pFileObject(owner) {
    OnitialProp(catalogue);
}

CMaterialTable::~CMaterialTable() = default;

void CMaterialTable::OnitialProp(const std::filesystem::path& catalogue) {
    // A local keeps the load result alive for the whole walk over its nodes.
    const plat::xml::LoadResult loaded = plat::xml::Document::LoadFile(catalogue);
    // The walk ends at the first child node that is not an element.
    for (auto entry = loaded.document.Root().FirstChildNodeIfElement(); entry;
         entry = entry.NextSiblingNodeIfElement()) {
        // An element with another name is skipped and the walk goes on, unlike a non-element node,
        // which ends it.
        if (!plat::sys::EqualsNoCase(entry.Name(), "Prop")) continue;
        // emplace does not overwrite, so of two entries with the same strName the first one stays.
        m_mapPropName.emplace(entry.Attribute("strName"), entry.Attribute("strEName"));
    }
}

CMaterial* CMaterialTable::AddMaterial(std::unique_ptr<CMaterial> material) {
    if (!material) return nullptr;
    // The id is read before the pointer is moved; afterwards material is null.
    auto& slot = m_mapMaterial[material->GetId()];
    slot = std::move(material);
    return slot.get();
}

CMaterial* CMaterialTable::FindMaterialById(const int& id) const {
    if (id <= 0) return nullptr;
    // Compares the material's own id, not the map key, so a material whose id was changed in place
    // is still found.
    for (const auto& [key, material] : m_mapMaterial) {
        if (material->GetId() == id) return material.get();
    }
    return nullptr;
}

// Matches by address, not by id, so another material with an equal id does not count as held. Null
// gives end().
std::map<int, std::unique_ptr<CMaterial>>::const_iterator CMaterialTable::Find(const CMaterial* material) const {
    return std::find_if(m_mapMaterial.begin(), m_mapMaterial.end(),
                        [material](const auto& entry) { return material != nullptr && entry.second.get() == material; });
}

bool CMaterialTable::Holds(const CMaterial* material) const { return Find(material) != m_mapMaterial.end(); }

bool CMaterialTable::DeleteMaterial(CMaterial* material) {
    const auto held = Find(material);
    if (held == m_mapMaterial.end()) return false;
    // Destroys the material, so the caller's pointer is dangling from here on.
    m_mapMaterial.erase(held);
    return true;
}

std::vector<std::unique_ptr<CMaterial>> CMaterialTable::ClearList() {
    std::vector<std::unique_ptr<CMaterial>> materials;
    for (auto& [id, material] : m_mapMaterial) materials.push_back(std::move(material));
    // Moving out leaves null pointers behind in the map; without this clear, the loops that
    // dereference each entry would hit them.
    m_mapMaterial.clear();
    return materials;
}

// Ids 3, 7, 9 become 1, 2, 3, and the result is {3:1, 7:2, 9:3}. The table is emptied first, so no
// new id can land on a material still waiting for its turn.
std::map<int, int> CMaterialTable::RenumberMaterials() {
    std::map<int, int> renumbered;
    int next = 1;
    for (auto& material : ClearList()) {
        // The old id has to be recorded before ModifyId replaces it.
        renumbered[material->GetId()] = next;
        material->ModifyId(next++);
        AddMaterial(std::move(material));
    }
    return renumbered;
}

int CMaterialTable::BuildDefualtMaterial(int id) {
    auto material = std::make_unique<CMaterial>(id);
    material->AddTirnMatrialProp(std::make_unique<CTirnFJZXXParamProp>());
    material->AddTirnMatrialProp(std::make_unique<CTirnBXAndWLProp>());
    material->AddTirnMatrialProp(std::make_unique<CTirnQDParamProp>());
    material->AddTirnMatrialProp(std::make_unique<CTirnBGModelParamProp>());
    // A material already stored under this id is destroyed and replaced.
    AddMaterial(std::move(material));
    return 1;
}

// For "MPDATA,R5.0,1,EX,2,1,3.0e10," the label is EX, the id 2 and the value 3.0e10. Without the
// last comma only six fields are stored and the line is refused.
int CMaterialTable::BuildMaterial(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (std::size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', begin)) {
        fields.push_back(line.substr(begin, comma - begin));
        begin = comma + 1;
    }
    // Seven commas give fields 0..6 ended by a comma; what follows is not read.
    if (fields.size() < 7 || !plat::sys::EqualsNoCase(fields[0], "MPDATA")) return 0;
    const int id = CComFunction::atoi_Tool(fields[4]);
    if (id < 1) return 0;
    // Looking first matters: several lines describe one material, and adding a new one each time
    // would discard the values already taken.
    CMaterial* material = FindMaterialById(id);
    if (material == nullptr) material = AddMaterial(std::make_unique<CMaterial>(id));
    material->AppendMatrialProp_ByEName(fields[3], CComFunction::atod_Tool(fields[6]), this);
    return 1;
}

std::string CMaterialTable::FindPropNameByEnglishName(const std::string& label) const {
    for (const auto& [name, english] : m_mapPropName) {
        if (plat::sys::EqualsNoCase(english, label)) return name;
    }
    return {};
}

// This lookup by display name is exact, including case, unlike the lookup by English label.
bool CMaterialTable::IsHasThisProp(const std::string& name) const { return m_mapPropName.count(name) != 0; }

std::set<int> CMaterialTable::GetVisibleMaterialIds() const {
    std::set<int> ids;
    for (const auto& [id, material] : m_mapMaterial) {
        if (material->GetVisible()) ids.insert(material->GetId());
    }
    return ids;
}
