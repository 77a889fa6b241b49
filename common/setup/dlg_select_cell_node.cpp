/*
 * Lets the user pick nodes in the model view and lists their ids. The start button installs a
 * picker operator that holds a pointer to this dialog; the picker can ask it for the mode and hand
 * the picked nodes to UpdateSelectInfo.
 */
#include "setup/dlg_select_cell_node.h"

#include "frame/document.h"
#include "frame/tq_model_view.h"
#include "mesh/cell.h"
#include "operators/select_cell_node.h"
#include "platform/system/numbers.h"
#include "platform/ui/edit.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "setup/active_data_set.h"
#include "setup/english_captions.h"

using namespace plat::ui;

CDlgSelectCellNode::CDlgSelectCellNode(Window* parent) : Dialog(IDD, parent) {
    Map().OnCommand(kBoundaryNodesId, [this] { ChooseMode(1); });
    Map().OnCommand(kAllNodesId, [this] { ChooseMode(2); });
    Map().OnCommand(kStartId, [this] { StartPicking(); });
}

void CDlgSelectCellNode::StartPicking() {
    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    if (modelView == nullptr) return;
    // The operator in use is taken off before the new picker is built, and the picker learns its
    // dialog before the view gets it, so it is never active without one.
    modelView->localSetTqOperator(nullptr);
    auto* picker = new HIOpSelectCellNode(modelView, 1000);
    picker->setCellNodeDlg(this);
    modelView->localSetTqOperator(picker);
}

bool CDlgSelectCellNode::OnInitDialog() {
    Dialog::OnInitDialog();
    if (auto* info = GetDlgItemAs<Edit>(kInfoId)) info->SetReadOnly(true);
    CheckDlgButton(kBoundaryNodesId, BST_CHECKED);
    SetEnglishCaptions(*this, {{0, "Node Select"},
                               {2159, "Select Type"},
                               {kBoundaryNodesId, "Boundary node"},
                               {kAllNodesId, "All node"},
                               {kStartId, "Begin select"},
                               {2160, "Info"},
                               {IDOK, "OK"},
                               {IDCANCEL, "Cancel"}});
    return true;
}

// Keeps the two buttons exclusive by hand: 1 checks boundary nodes, and any other value checks all
// nodes.
void CDlgSelectCellNode::ChooseMode(int mode) {
    m_selectMode = mode;
    CheckDlgButton(kBoundaryNodesId, mode == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAllNodesId, mode == 1 ? BST_UNCHECKED : BST_CHECKED);
}

// Null entries are skipped, and an empty pick clears the box.
void CDlgSelectCellNode::UpdateSelectInfo(const std::vector<CCell*>& nodes) {
    std::string text;
    for (const CCell* node : nodes) {
        if (node != nullptr) text += plat::sys::FormatC("节点：%d selected\r\n", node->GetCellId());
    }
    SetDlgItemText(kInfoId, text);
}
