#pragma once
// The materials of one data set, keyed by id, with the catalogue of property
// display names and their English labels (def/MaterialProp.xml), and the
// writer of the solver's material files.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "setup/material.h"

class CFileObject;

class CMaterialTable {
public:
    // The catalogue comes from def/MaterialProp.xml of the installation.
    explicit CMaterialTable(CFileObject* owner);
    // The catalogue comes from the given file.
    CMaterialTable(CFileObject* owner, const std::filesystem::path& catalogue);
    ~CMaterialTable();
    CMaterialTable(const CMaterialTable&) = delete;
    CMaterialTable& operator=(const CMaterialTable&) = delete;

    // Stores the material under its id, replacing (and destroying) a material
    // stored there before. Returns the material; null for null.
    CMaterial* AddMaterial(std::unique_ptr<CMaterial> material);
    // Null for an id of 0 or less, or when no material has the id.
    CMaterial* FindMaterialById(const int& id) const;
    // Removes and destroys one of the table's materials; false for a
    // material the table does not hold.
    bool DeleteMaterial(CMaterial* material);
    // Takes every material out of the table, in ascending id order.
    std::vector<std::unique_ptr<CMaterial>> ClearList();
    // Gives the materials the ids 1, 2, ... n in ascending order of their
    // present ids; returns old id -> new id for every material.
    std::map<int, int> RenumberMaterials();

    // Deletes a material that no element uses and renumbers the others 1..n,
    // giving the elements the new numbers of their materials. False, with
    // nothing changed, when the table does not hold the material or an
    // element still uses it. Elements: a range of element pointers (null
    // entries allowed) with GetMaterialId and SetMaterialId.
    template <class Elements>
    bool DeleteMaterialAndRenumber(CMaterial* material, Elements& elements);

    // A material with the id and a default record of every kind
    // (heterogeneity, deformation and physical, strength, constitutive
    // model, in this order); returns 1.
    int BuildDefualtMaterial(int id);
    // Takes one "MPDATA" line of an ANSYS file (field 3 the label, field 4
    // the material id, field 6 the value); 1 when a value was taken, 0 for
    // another keyword, fewer than seven commas or a material id below 1.
    int BuildMaterial(const std::string& line);

    // The display name of the first catalogue entry (by ascending display
    // name) whose label equals the argument without regard to case; empty
    // when none does.
    std::string FindPropNameByEnglishName(const std::string& label) const;
    bool IsHasThisProp(const std::string& name) const;

    // Shows only the elements of visible materials: every element's visible
    // faces are cleared, and the boundary faces of the elements of visible
    // materials become visible again. ElementTable: GetElements() (element
    // pointers, null entries allowed) and SignElementFace(); elements have
    // ResetVisibleFaceIndexs, GetMaterialId and BuildTopo.
    template <class ElementTable>
    void FilterMaterial(ElementTable& table) const;
    std::set<int> GetVisibleMaterialIds() const;

    // Writes Materials.txt and, when there is a material, THM_Material.txt
    // into the input folder (created when missing, one level).
    // analysisTypeCode: 1 plane stress, 2 plane strain, 3 axisymmetric,
    // 4 three-dimensional. False when the folder or a file cannot be made.
    bool WriteComputeTxt(const std::filesystem::path& inputFolder, int analysisTypeCode) const;
    // The texts of the two files (lines end in "\n").
    std::string BuildMaterialsText(int analysisTypeCode) const;
    std::string BuildTHMMaterialText() const;

    const std::map<int, std::unique_ptr<CMaterial>>& GetMaterialList() const { return m_mapMaterial; }
    const std::map<std::string, std::string>& GetPropMap() const { return m_mapPropName; }
    CFileObject* GetFileObject() const { return m_pFileObject; }

protected:
    // Reads the catalogue; a missing or unreadable file leaves it empty.
    void OnitialProp(const std::filesystem::path& catalogue);

private:
    std::map<int, std::unique_ptr<CMaterial>>::const_iterator Find(const CMaterial* material) const;
    bool Holds(const CMaterial* material) const;

    std::map<int, std::unique_ptr<CMaterial>> m_mapMaterial;
    std::map<std::string, std::string> m_mapPropName;  // display name -> English label
    CFileObject* m_pFileObject;
};

template <class Elements>
bool CMaterialTable::DeleteMaterialAndRenumber(CMaterial* material, Elements& elements) {
    if (!Holds(material)) return false;
    const int id = material->GetId();
    for (const auto* element : elements) {
        if (element != nullptr && element->GetMaterialId() == id) return false;
    }
    DeleteMaterial(material);
    const std::map<int, int> renumbered = RenumberMaterials();
    for (auto* element : elements) {
        if (element == nullptr) continue;
        const auto found = renumbered.find(element->GetMaterialId());
        if (found != renumbered.end()) element->SetMaterialId(found->second);
    }
    return true;
}

template <class ElementTable>
void CMaterialTable::FilterMaterial(ElementTable& table) const {
    const std::set<int> visible = GetVisibleMaterialIds();
    std::vector<std::remove_cvref_t<decltype(table.GetElements()[0])>> shown;
    for (auto* element : table.GetElements()) {
        if (element == nullptr) continue;
        element->ResetVisibleFaceIndexs();
        if (visible.count(element->GetMaterialId()) != 0) shown.push_back(element);
    }
    for (auto* element : shown) element->BuildTopo();
    table.SignElementFace();
}
