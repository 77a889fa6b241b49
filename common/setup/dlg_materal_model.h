#pragma once
// The material model dialog: the user adds, copies, deletes and renumbers
// the current data set's materials and gives them parameter records from
// the available prototypes. Every action takes effect at once on the data
// set's material table.
#include <memory>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/image_list.h"
#include "setup/materal_trees.h"

class CMaterial;
class CMaterialTable;
class CTirnMaterialProp;

class CDlgMateralModel : public plat::ui::Dialog {
public:
    static constexpr int IDD = 317;
    static constexpr int kMaterialTreeId = 1123;
    static constexpr int kPropTreeId = 1043;

    explicit CDlgMateralModel(plat::ui::Window* parent = nullptr);
    ~CDlgMateralModel() override;

    CMaterial* GetCurrentMaterial() const;
    void SetCurrentMaterial(const CMaterial* material);
    void AddPropToMaterial(CMaterial* material, CTirnMaterialProp* prop);
    int GetCurrentMaterialNumber() const { return m_currentMaterial; }
    CMatrialTree& GetMaterialTree() { return m_materialTree; }
    CMatrialPropTree& GetPropTree() { return m_propTree; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void FillMaterialTree();
    void FillPropTree();

    CMatrialTree m_materialTree;
    CMatrialPropTree m_propTree;
    plat::ui::ImageList m_propImages;
    plat::ui::ImageList m_materialImages;
    int m_currentMaterial = -1;
    std::vector<std::unique_ptr<CTirnMaterialProp>> m_prototypes;
};

// "材料模型 <id>" ("Material Model <id>" in English).
std::string MaterialItemText(int id);
