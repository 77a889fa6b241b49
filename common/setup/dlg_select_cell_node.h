#pragma once
// The node selection dialog: the ids of the nodes the rubber-band node
// picker last took, boundary nodes or all nodes.
#include <vector>

#include "platform/ui/dialog.h"

class CCell;

class CDlgSelectCellNode : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2028;
    static constexpr int kBoundaryNodesId = 2045;
    static constexpr int kAllNodesId = 2046;
    static constexpr int kInfoId = 2047;
    static constexpr int kStartId = 2029;

    explicit CDlgSelectCellNode(plat::ui::Window* parent = nullptr);

    // 1 boundary nodes, 2 all nodes; the picker reads it for every pick.
    int GetSelectMode() const { return m_selectMode; }
    // One line per node of the pick, replacing the last pick's lines.
    void UpdateSelectInfo(const std::vector<CCell*>& nodes);

protected:
    bool OnInitDialog() override;

private:
    void ChooseMode(int mode);
    // Installs a new node picker bound to the dialog; the dialog stays open.
    void StartPicking();

    int m_selectMode = 1;
};
