#pragma once
// The formula dialog: a new contour variable typed as a formula over the
// others, the list of formula variables, one shown by a double click or
// deleted through the list's context menu.
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

class CDlgContourEquation : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 2031;
    static constexpr int kMenu = 2032;
    static constexpr int kDeleteCommand = 32788;

    explicit CDlgContourEquation(plat::ui::Window* parent = nullptr);

    // Rebuilds the formula list, then shows the dialog.
    void ShowDlg();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void InitCtrl();
    void InitContourCombox();
    void RebuildItem();
    void InitEngEdition();
    void GetSelectItem(std::vector<int>& items);
    // Appends the chosen entry of the box to the formula.
    void AppendChoice(int box);
    void OnBnClickedApply();
    void OnNMDblclkListEquation();
    void OnNMRClickListEquation();
    void OnMenuDeleteEquation();

    std::string m_formula;
};
