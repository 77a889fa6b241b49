/*
 * Fills the list from the ids copied at construction, one entry per id, duplicates included.
 */
#include "shapes/dlg_plane_cg_element.h"

#include "platform/system/numbers.h"
#include "platform/ui/list_box.h"

bool CDlgPlaneCGElement::OnInitDialog() {
    Dialog::OnInitDialog();
    auto* list = GetDlgItemAs<plat::ui::ListBox>(kIdList);
    // Without the list control the dialog still opens.
    if (list == nullptr) return true;
    list->ResetContent();
    for (std::size_t at = 0; at < m_ids.size(); ++at) {
        list->InsertString(static_cast<int>(at), plat::sys::Format("%d", m_ids[at]));
    }
    return true;
}
