/*
 * Fills a list control from the planes held by the current region data set and turns clicks and
 * menu commands on its rows into scene colours, visibility changes, dialogs and deletions. A row
 * carries the raw address of its plane, and handlers turn a row back into a plane through PlaneOf,
 * which checks that address against the held list first. The data set is asked for again in each
 * call instead of being cached, so rows filled from another data set stay inert until UpdateList
 * runs.
 */
#include "shapes/jg_element_list_ctrl.h"

#include <algorithm>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "mesh/element_table.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "setup/dlg_modify_material.h"
#include "shapes/crossed_elements.h"
#include "shapes/dlg_jg_element.h"
#include "shapes/dlg_plane_cg_element.h"
#include "shapes/plane_crossed_elements.h"
#include "shapes/plane_param.h"

namespace scene = plat::scene;
namespace ui = plat::ui;

namespace {

PlaneParamList* CurrentPlanes() {
    CFileObject* file = CurrentRegionDataSet();
    return file != nullptr ? file->GetJGElementPlaneParam() : nullptr;
}

// The current data set's element table when it has element slots.
const CElementTable* CurrentElements() {
    // A table without elements counts as no table, so a non-null result has at least one element
    // to test.
    const CFileObject* file = CurrentRegionDataSet();
    const CElementTable* elements = file != nullptr ? file->GetElementTable() : nullptr;
    return elements != nullptr && !elements->GetElements().empty() ? elements : nullptr;
}

void SetPlaneColor(const PlaneParam& plane, bool highlighted) {
    // A plane that was never drawn, or whose segment does not open, is left before anything is
    // open, so the close at the end pairs with one successful open.
    if (plane.m_Key == scene::kNoKey || !scene::Open_Segment_By_Key(plane.m_Key)) return;
    // With fewer than three points there is no face to paint, so the lines carry the mark: yellow
    // (1, 1, 0) when highlighted, magenta (1, 0, 1) otherwise.
    if (plane.m_Points.size() < 3) {
        scene::Set_Color(highlighted ? "lines=(r= 1.0 g=1.0 b=0)" : "lines=(r= 1.0 g=0 b=1.0)");
    } else {
        scene::Set_Color(highlighted ? "edges = red,faces=yellow,faces=(transmission=(r= 0.5 g=0.5 b=0.5))"
                                     : "edges = black,faces=green,faces=(transmission=(r= 0.5 g=0.5 b=0.5))");
    }
    scene::Close_Segment();
}

}  // namespace

CJGElementListCtrl::CJGElementListCtrl() {
    // The bulb's state is read from the plane when asked for, not stored in the row, so a toggle
    // needs just a redraw of that row. A row without a held plane yields no state.
    ShowStateBulbs([this](int row) {
        const PlaneParam* plane = PlaneOf(row);
        return plane != nullptr ? std::optional(plane->m_bShow) : std::nullopt;
    });
    Map().OnCommand(kSetMaterial, [this] { OnSetMaterial(); });
    Map().OnCommand(kShowElements, [this] { OnShowElements(); });
    Map().OnCommand(kDelete, [this] { OnDelete(); });
}

CJGElementListCtrl::~CJGElementListCtrl() = default;

void CJGElementListCtrl::InitColumns() {
    ModifyStyle(ui::LVS_TYPEMASK, ui::LVS_REPORT);
    SetExtendedStyle(GetExtendedStyle() | ui::LVS_EX_FULLROWSELECT | ui::LVS_EX_CHECKBOXES);
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    InsertColumn(0, chinese ? "状态" : "State", ui::LVCFMT_LEFT, 40);
    InsertColumn(1, chinese ? "名称" : "Name", ui::LVCFMT_LEFT, chinese ? 80 : 120);
}

void CJGElementListCtrl::UpdateList() {
    const PlaneParamList* planes = CurrentPlanes();
    if (planes == nullptr) return;
    DeleteAllItems();
    for (const auto& plane : *planes) {
        // Empty entries get no row, so a row number is not an index into the plane list: entries
        // A, null, B become Plane0 and Plane1. The item data is what ties a row to its plane.
        if (!plane) continue;
        const int row = InsertItem(GetItemCount(), "");
        SetItemData(row, reinterpret_cast<ui::ItemData>(plane.get()));
        SetItemText(row, 1, plat::sys::Format("Plane%d", row));
    }
}

PlaneParam* CJGElementListCtrl::PlaneOf(int row) const {
    const PlaneParamList* planes = CurrentPlanes();
    if (planes == nullptr || row < 0 || row >= GetItemCount()) return nullptr;
    const auto* listed = reinterpret_cast<const PlaneParam*>(GetItemData(row));
    // The stored address is compared but not dereferenced, since its plane may already be
    // destroyed; the pointer returned comes from the list itself.
    const auto held =
        std::find_if(planes->begin(), planes->end(), [listed](const auto& plane) { return plane.get() == listed; });
    return held != planes->end() ? held->get() : nullptr;
}

PlaneParam* CJGElementListCtrl::FirstSelectedPlane() const {
    std::vector<int> rows;
    GetSelectedItems(rows);
    // The element check here is what lets the material and show commands dereference
    // CurrentElements() once they hold a plane.
    return !rows.empty() && CurrentElements() != nullptr ? PlaneOf(rows.front()) : nullptr;
}

void CJGElementListCtrl::HighlightPlane(const PlaneParam& clicked) const {
    // The plane list is used without a null check, so `clicked` must come from PlaneOf, which
    // finds planes just in an existing list. The clicked plane is reset with the others, hence its
    // highlight comes last.
    for (const auto& plane : *CurrentPlanes()) {
        if (plane) SetPlaneColor(*plane, false);
    }
    SetPlaneColor(clicked, true);
}

void CJGElementListCtrl::OnLButtonDown(unsigned flags, ui::Point point) {
    const int row = HitTest(point);
    PlaneParam* plane = row != -1 ? PlaneOf(row) : nullptr;
    if (plane == nullptr) return;
    if (IsHitOnFirstColumn(point)) {
        plane->SetShow(!plane->m_bShow);
        CComFunction::Update();
        RedrawItems(row, row);
        // Returning before the base handler is what keeps a bulb click from changing the
        // selection.
        return;
    }
    HighlightPlane(*plane);
    if (ui::Window* parent = GetParent()) {
        parent->SendMessage(WM_SELECT_JGPLANE, reinterpret_cast<ui::WParam>(plane), 0);
    }
    CComFunction::ForceUpdate();
    CListCtrlBase::OnLButtonDown(flags, point);
}

void CJGElementListCtrl::OnRButtonDown(unsigned flags, ui::Point point) {
    // The base handler goes first so that a selection it makes for this click is already visible
    // to the check below.
    CListCtrlBase::OnRButtonDown(flags, point);
    std::vector<int> rows;
    GetSelectedItems(rows);
    if (rows.empty()) return;
    const CTqResourceGuard guard;
    const std::unique_ptr<ui::Menu> menu =
        ui::Menu::Load(CSystemConfig::GetInstance()->IsCHSLang() ? kChineseMenu : kEnglishMenu);
    // The popup is part of the loaded menu, so `menu` has to live until tracking ends. The
    // commands go to this control, where the constructor mapped them.
    ui::Menu* popup = menu ? menu->GetSubMenu(0) : nullptr;
    if (popup == nullptr) return;
    const ui::Point screen = ClientToScreen(point);
    popup->TrackPopupMenu(ui::TPM_LEFTALIGN | ui::TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CJGElementListCtrl::OnSetMaterial() {
    PlaneParam* plane = FirstSelectedPlane();
    if (plane == nullptr) return;
    const std::vector<int>& crossed = CrossedElementsOf(*plane, *CurrentElements());
    if (crossed.empty()) {
        ui::MessageBox("该平面未穿过任何单元!");
        return;
    }
    const CTqResourceGuard guard;
    // The dialog is created once and kept as a member because it is shown without blocking and
    // outlives this call; later commands give it new elements and show it again.
    if (!m_pDlgMaterial) {
        m_pDlgMaterial = std::make_unique<CDlgModifyMatrial>(this);
        m_pDlgMaterial->Create(CDlgModifyMatrial::IDD, nullptr);
    }
    m_pDlgMaterial->SetSelectElements(crossed);
    m_pDlgMaterial->ShowDlg(ui::SW_SHOW);
}

void CJGElementListCtrl::OnShowElements() {
    PlaneParam* plane = FirstSelectedPlane();
    if (plane == nullptr) return;
    const std::vector<int>& crossed = CrossedElementsOf(*plane, *CurrentElements());
    const CTqResourceGuard guard;
    CDlgPlaneCGElement dialog(crossed, this);
    dialog.DoModal();
}

void CJGElementListCtrl::OnDelete() {
    PlaneParamList* planes = CurrentPlanes();
    std::vector<int> rows;
    GetSelectedItems(rows);
    if (planes == nullptr || rows.empty()) return;
    // Rows are resolved to planes, and stale ones dropped, before the plane list is altered.
    std::vector<const PlaneParam*> chosen;
    for (int row : rows) {
        if (const PlaneParam* plane = PlaneOf(row)) chosen.push_back(plane);
    }
    // Each record's destructor deletes its segment.
    for (const PlaneParam* plane : chosen) {
        std::erase_if(*planes, [plane](const auto& entry) { return entry.get() == plane; });
    }
    // Refilling also renumbers: deleting Plane1 of three leaves Plane0 and Plane1, the latter
    // being the former Plane2.
    UpdateList();
    CComFunction::Update();
}
