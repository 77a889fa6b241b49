#pragma once
// The two trees of the material model dialog: the data set's materials with
// their records (left), and the records a material can receive (right).
#include "frame/tree_ctrl_ex_bom.h"

class CMaterial;
class CTirnMaterialProp;
class CDlgMateralModel;

class CMatrialTree : public CTreeCtrlExBom {
public:
    static constexpr int kAddMaterial = 32873;
    static constexpr int kDeleteMaterial = 32877;
    static constexpr int kCopyMaterial = 32891;
    static constexpr int kEditProp = 32886;
    static constexpr int kDeleteProp = 32885;

    CMatrialTree();

    // Puts the record under its material, ordered by kind; a record of the
    // same name takes the values instead. False when the material has no item.
    bool AddProp(CMaterial* material, CTirnMaterialProp* prop);
    plat::ui::TreeItem FindMaterialItem(const CMaterial* material) const;
    plat::ui::TreeItem AppendMaterialItem(CMaterial* material);
    int GetMaxMaterialId() const;
    void SyncCurrentMaterial();

    void OnAddMaterial();
    void OnDeleteMaterial();
    void OnCopyMaterial();
    void OnEditProp();
    void OnDeleteProp();

protected:
    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnLButtonDblClk(unsigned flags, plat::ui::Point point) override;
    void OnRButtonDown(unsigned flags, plat::ui::Point point) override;

private:
    CDlgMateralModel* Dialog() const;
    plat::ui::TreeItem FindPropItem(plat::ui::TreeItem materialItem, const CTirnMaterialProp* prop,
                                    CTirnMaterialProp** found) const;
    plat::ui::TreeItem GetPropInsertAfter(plat::ui::TreeItem materialItem, const CTirnMaterialProp* prop) const;
    plat::ui::TreeItem InsertPropItem(plat::ui::TreeItem materialItem, CTirnMaterialProp* prop);
    // The selected material item, or null for none or a record item.
    plat::ui::TreeItem SelectedMaterialItem() const;
    void RetitleMaterials();
};

class CMatrialPropTree : public CTreeCtrlExBom {
public:
    static constexpr int kApply = 32888;
    CMatrialPropTree();
    void ApplyToCurrentMaterial();

protected:
    void OnLButtonDblClk(unsigned flags, plat::ui::Point point) override;
    void OnRButtonDown(unsigned flags, plat::ui::Point point) override;
};
