#pragma once
// Gives a material to the elements on the chosen sides of one or more
// selection lines: those on the chosen side of every chosen line. Every
// change shows at once in the data set; OK keeps it, Cancel and the close
// box give every element back the material it had when the dialog was
// filled (or last confirmed).
#include <map>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_ctrl.h"

class CKqMarkSelectionLine;

class CDlgSelectCellByLine : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2109;
    static constexpr int kLineCombo = 2402;
    static constexpr int kUpButton = 2029;
    static constexpr int kDownButton = 2195;
    static constexpr int kLineList = 2268;
    static constexpr int kMaterialCombo = 2407;
    static constexpr int kCountLabel = 2410;
    static constexpr int kMenu = 2113;
    static constexpr int kDeleteCommand = 32813;
    static constexpr int kClearCommand = 32814;
    static constexpr int kReverseCommand = 32815;

    explicit CDlgSelectCellByLine(plat::ui::Window* parent = nullptr);

    // Fills the dialog anew and shows it; without selection lines it says
    // so and stays hidden.
    void ShowDlg(int showCommand);
    const std::vector<int>& GetSelectedCells() const { return m_selected; }
    plat::ui::ComboBox& GetLineCombo() { return m_lineCombo; }
    plat::ui::ComboBox& GetMaterialCombo() { return m_materialCombo; }
    plat::ui::ListCtrl& GetLineList() { return m_lineList; }

protected:
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

private:
    // Lines the document deleted meanwhile are dropped, never touched.
    void PruneDeletedLines();
    // The number of elements chosen, in the interface language.
    void ShowCount(int count);
    void RefreshData();
    bool FillControls();
    void ComputeSelectedCells();
    void ApplySelection();
    void OnChooseLine();
    void OnDirection(bool up);
    void OnMaterial();
    void OnListRightClick();
    void OnDelete();
    void OnClear();
    void OnReverse();
    void ReleaseLines();
    void AddRow(CKqMarkSelectionLine* line, const std::string& name);
    CKqMarkSelectionLine* LineOfRow(int row) const;
    std::string ShownLineName() const;

    std::map<std::string, CKqMarkSelectionLine*> m_namedLines;  // not owned
    std::vector<CKqMarkSelectionLine*> m_chosenLines;          // not owned
    std::vector<int> m_selected;
    std::vector<int> m_materialIds;
    std::map<int, int> m_savedMaterials;
    int m_material = 0;

    plat::ui::ComboBox m_lineCombo;
    plat::ui::ComboBox m_materialCombo;
    plat::ui::ListCtrl m_lineList;
};
