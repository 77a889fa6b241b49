#pragma once
// The material filter: the material numbers of the shown data sets with
// their shown/hidden mark; marks change the materials' visible flags in every
// shown data set, and Apply draws only the elements of visible materials.
#include "platform/ui/dialog.h"
#include "platform/ui/list_ctrl.h"

class CDlgMaterialFilter : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2011;
    static constexpr int kListId = 3017;
    static constexpr int kShowCommand = 32785;
    static constexpr int kHideCommand = 32786;

    explicit CDlgMaterialFilter(plat::ui::Window* parent = nullptr);

    void ShowAndRefresh();
    void FillMaterialList();
    void OnApply();
    plat::ui::ListCtrl& GetList() { return m_list; }

protected:
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    bool OnInitDialog() override;
    // Apply keeps the dialog open.
    void OnOK() override { OnApply(); }

private:
    void SetSelectedVisible(bool visible);
    void OnRclickMaterialList();

    plat::ui::ListCtrl m_list;
};
