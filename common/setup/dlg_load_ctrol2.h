#pragma once
// The excavation process of the current data set: the initial-stress mode
// and field, the excavation groups (each a step count and rows of material,
// axis, start and step length) and the total step count. The row, step and
// total boxes store their value on every change of their text, the dialog's
// own included; group buttons, import, preview, mode boxes and the total
// change the scheme at once. OK stores the stresses, writes
// Exca_support.txt and switches the data set to the excavation process.
#include <initializer_list>
#include <vector>

#include "platform/ui/dialog.h"
#include "setup/setting_fields.h"
#include "setup/tirn_load_ctrol_data.h"

namespace plat::ui {
class ComboBox;
struct UpDownNotify;
}  // namespace plat::ui

class CDlgLoadCtrol2 : public plat::ui::Dialog {
public:
    static constexpr int IDD = 345;
    // The solver refuses a group of more rows than this.
    static constexpr int kMaxRows = 1000;

    explicit CDlgLoadCtrol2(plat::ui::Window* parent = nullptr);

    const CtrolDataKW& GetWorkingGroup() const { return m_working; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    plat::ui::ComboBox& RowList() const;
    plat::ui::ComboBox& GroupList() const;
    void SetModeChecks();
    void OnModeClicked(int mode);
    // The row list "1" .. "r" with the last row selected, and its values shown.
    void ShowWorkingGroup();
    void ShowSelectedRow();
    void LoadGroup(int index);
    void FillGroupList(int select);
    void ShowStepSum();
    // The value of the selected row's column becomes the box's number.
    void StoreRowField(int box, std::vector<double> CtrolDataKW::*column);
    void OnRowListEdited();
    void MatchRowsToList();
    void OnRowSpin(const plat::ui::UpDownNotify& notify);
    void OnStepSpin(const plat::ui::UpDownNotify& notify);
    void OnGroupSelected();
    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnImport();
    void OnPreview();
    // False after the number-entry message, with the focus on the first box
    // of `boxes` (the enabled ones) that does not begin with a number.
    bool CheckNumbers(std::initializer_list<int> boxes);
    bool CheckRowNumbers();
    void SaveSettings();
    void InitEngEdition();

    CSettingFields m_fields;
    CtrolDataKW m_working;
    int m_nCurGroup = -1;
    CTirnLoadCtrolData* m_pScheme = nullptr;
};
