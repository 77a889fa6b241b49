#pragma once
// The rubber-band node picker of the node-selection dialog: each rectangle
// replaces the pick with the boundary nodes (or all nodes) inside it, marks
// them and lists them in the dialog.
#include <vector>

#include "operators/rectangle_picker.h"

class CDlgSelectCellNode;

class HIOpSelectCellNode : public CRectanglePicker {
public:
    HIOpSelectCellNode(CTqModelView* modelView, int id);

    void setCellNodeDlg(CDlgSelectCellNode* dialog) { m_pDlg = dialog; }
    const char* GetName() override { return "HIOpSelectCellNode"; }
    int OnNoButtonDownAndMove(plat::scene::HEventInfo&) override { return 1; }

    void computeOrthographicCell() override;
    void showMakers() override;

    const std::vector<CCell*>& GetSelectedNodes() const { return m_selectedNodes; }

protected:
    void ForgetPicks() override { m_selectedNodes.clear(); }

private:
    std::vector<CCell*> m_selectedNodes;
    CDlgSelectCellNode* m_pDlg = nullptr;
};
