/*
 * Gives a chosen material number to a set of elements as soon as the combo box selection changes.
 * The base class owns the combo box and the handler, and asks the derived class through ElementIds
 * which elements are meant. A mark computes them at each choice, while the other two dialogs
 * return a stored copy.
 */
#include "setup/dlg_modify_material.h"

#include "frame/tq_resource_guard.h"
#include "markup/kq_mark_object.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "setup/element_material.h"

using namespace plat::ui;

CDlgModifyMaterialBase::CDlgModifyMaterialBase(int templateId, int comboId, Window* parent)
    : Dialog(templateId, parent), m_comboId(comboId) {
    // The handler runs on a later selection change, when the derived object is complete, so it can
    // reach the pure virtual ElementIds.
    Map().OnControl(CBN_SELCHANGE, comboId, [this] { OnSelchangeMaterialId(); });
}

void CDlgModifyMaterialBase::DoDataExchange(DataExchange& dx) { dx.Control(m_comboId, m_combo); }

bool CDlgModifyMaterialBase::OnInitDialog() {
    Dialog::OnInitDialog();
    // The base call above binds m_combo through DoDataExchange, so filling has to come after it.
    FillMaterialCombo(m_combo);
    return true;
}

void CDlgModifyMaterialBase::OnSelchangeMaterialId() {
    std::vector<int> ids;
    int material = 0;
    // The number first: asking a reinforced mark for its elements cuts the mesh.
    if (!ChosenMaterial(m_combo, material) || !ElementIds(ids)) return;
    AssignElementMaterial(ids, material);
}

CDlgModifyMaterial_Mark::CDlgModifyMaterial_Mark(CKqMarkObject* mark, Window* parent)
    : CDlgModifyMaterialBase(IDD, kComboId, parent), m_pMark(mark) {}

bool CDlgModifyMaterial_Mark::ElementIds(std::vector<int>& ids) const {
    // A null mark or one that crosses no elements gives false, and the choice then assigns
    // nothing.
    if (m_pMark == nullptr) return false;
    m_pMark->ComputeCrossElement(ids);
    return !ids.empty();
}

void RunMarkMaterialDialog(CKqMarkObject* mark) {
    // Declared before the dialog, so the resources stay in force until the dialog is destroyed.
    const CTqResourceGuard resources;
    CDlgModifyMaterial_Mark dialog(mark, nullptr);
    dialog.DoModal();
}

CDlgModifySelectElementMaterial::CDlgModifySelectElementMaterial(const std::vector<int>& elementIds, Window* parent)
    : CDlgModifyMaterialBase(IDD, kComboId, parent), m_elementIds(elementIds) {}

bool CDlgModifySelectElementMaterial::ElementIds(std::vector<int>& ids) const {
    ids = m_elementIds;
    return !ids.empty();
}

CDlgModifyMatrial::CDlgModifyMatrial(Window* parent) : CDlgModifyMaterialBase(IDD, kComboId, parent) {}

bool CDlgModifyMatrial::ElementIds(std::vector<int>& ids) const {
    // An empty set still switches the view to the material display.
    ids = m_elementIds;
    return true;
}

void CDlgModifyMatrial::ShowDlg(int showCommand) {
    ShowWindow(showCommand);
    // OnInitDialog fills the list only at creation; this refill picks up materials changed between
    // showings of the same window.
    FillMaterialCombo(GetCombo());
}
