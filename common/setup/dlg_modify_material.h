#pragma once
// The material change dialogs: a choice in the list of the current data
// set's material numbers gives a set of elements that material at once. They
// differ only in where the element ids come from.
#include <vector>

class CKqMarkObject;

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"

class CDlgModifyMaterialBase : public plat::ui::Dialog {
public:
    CDlgModifyMaterialBase(int templateId, int comboId, plat::ui::Window* parent);
    plat::ui::ComboBox& GetCombo() { return m_combo; }

protected:
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    bool OnInitDialog() override;
    // The ids the choice applies to; false when there is nothing to do.
    virtual bool ElementIds(std::vector<int>& ids) const = 0;

private:
    void OnSelchangeMaterialId();

    int m_comboId;
    plat::ui::ComboBox m_combo;
};

// The elements a region mark answers at each choice (a reinforced mark cuts
// the mesh for the first); modal.
class CDlgModifyMaterial_Mark : public CDlgModifyMaterialBase {
public:
    static constexpr int IDD = 7321;
    static constexpr int kComboId = 2309;
    CDlgModifyMaterial_Mark(CKqMarkObject* mark, plat::ui::Window* parent = nullptr);

protected:
    bool ElementIds(std::vector<int>& ids) const override;

private:
    CKqMarkObject* m_pMark;  // not owned
};

// Runs the dialog for the mark, modally, with the library's resources: what
// every region mark and line mark does when given a material.
void RunMarkMaterialDialog(CKqMarkObject* mark);

// The elements of an area pick, given at construction; modal.
class CDlgModifySelectElementMaterial : public CDlgModifyMaterialBase {
public:
    static constexpr int IDD = 7333;
    static constexpr int kComboId = 2411;
    explicit CDlgModifySelectElementMaterial(const std::vector<int>& elementIds, plat::ui::Window* parent = nullptr);

protected:
    bool ElementIds(std::vector<int>& ids) const override;

private:
    std::vector<int> m_elementIds;
};

// The elements a cutting plane crosses, given before each showing; modeless.
class CDlgModifyMatrial : public CDlgModifyMaterialBase {
public:
    static constexpr int IDD = 3025;
    static constexpr int kComboId = 2301;
    explicit CDlgModifyMatrial(plat::ui::Window* parent = nullptr);

    void SetSelectElements(const std::vector<int>& elementIds) { m_elementIds = elementIds; }
    // Shows or hides the dialog, then fills the list anew.
    void ShowDlg(int showCommand);

protected:
    bool ElementIds(std::vector<int>& ids) const override;

private:
    std::vector<int> m_elementIds;
};
