#pragma once
// The levels page of the colour-bar settings: the variable the contour
// display shows, chosen among the document's variables, and its contour
// levels, to which the user adds a typed value or from which he deletes the
// selected ones. Every change recolours the model at once.
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"

class CDlgModifyColorBarValue : public plat::ui::Dialog {
public:
    static constexpr int IDD = 407;

    explicit CDlgModifyColorBarValue(plat::ui::Window* parent = nullptr);

    // Refills the page from the document before showing it; the settings
    // dialog's tab switch calls it by name.
    bool ShowWindow(int command);
    // The variable list, the current variable and its levels from the document.
    void OnitialDlgParam();
    // The levels and range of the named variable; an empty list when the
    // document has no variable of that name.
    void UpdateListTreeByName(const std::string& name);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void OnCbnSelchangeComboCname();
    void OnBnClickedButtonAdditem();
    void OnBnClickedButtonDeleteitem();
    void InitEngEdition();

    std::string m_strName;              // the variable the page shows
    plat::ui::ComboBox m_comboName;     // 1261
    plat::ui::ListBox m_listValues;     // 1187
};
