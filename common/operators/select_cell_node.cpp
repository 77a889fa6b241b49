/*
 * Turns each finished rectangle into a fresh list of nodes, marks them and passes them to the
 * dialog. The dialog's select mode decides whether surface nodes or the whole node list are
 * tested.
 */
#include "operators/select_cell_node.h"

#include "files/file_object.h"
#include "mesh/cell_table.h"
#include "operators/displayed_faces.h"
#include "setup/dlg_select_cell_node.h"

HIOpSelectCellNode::HIOpSelectCellNode(CTqModelView* modelView, int id) : CRectanglePicker(modelView, id) {}

void HIOpSelectCellNode::computeOrthographicCell() {
    m_selectedNodes.clear();
    CFileObject* dataSet = PickDataSet();
    if (m_pDlg == nullptr || dataSet == nullptr) return;
    const Rect rect = BeginRectanglePick();
    const CCellTable& cells = *dataSet->GetCellTable();
    if (m_pDlg->GetSelectMode() == 1) {
        ForEachSurfaceNode(*dataSet->GetElementTable(), cells.GetCellList().size(), [&](CElement*, int id) {
            CCell* node = cells.GetCellById(id);
            if (IsInRect(node, rect)) m_selectedNodes.push_back(node);
        });
    } else {
        // The first list entry is passed over without being tested, so it can never be picked.
        bool first = true;
        for (CCell* node : cells.GetCellList()) {
            if (!first && IsInRect(node, rect)) m_selectedNodes.push_back(node);
            first = false;
        }
    }
    // Both calls also run for an empty pick, so markers and dialog follow it.
    showMakers();
    m_pDlg->UpdateSelectInfo(m_selectedNodes);
}

void HIOpSelectCellNode::showMakers() { ShowNodeMarkers({m_selectedNodes.begin(), m_selectedNodes.end()}); }
