/*
 * Runs the material tree and the tree of available records, and keeps both in step with the active
 * data set's material table. Root items carry a CMaterial pointer and their children a
 * CTirnMaterialProp pointer; the items own neither, since the table holds the materials and each
 * material holds its records. Menu commands and posted double clicks change those objects first
 * and the items after that. The dialog's current material links the trees: the left one sets it
 * from the selection, and the right one applies a copy of its selected record to it.
 */
#include "setup/materal_trees.h"

#include <algorithm>
#include <memory>

#include "files/file_object.h"
#include "frame/system_config.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "setup/active_data_set.h"
#include "setup/dlg_materal_model.h"
#include "setup/material.h"
#include "setup/material_table.h"
#include "setup/tirn_material_prop.h"

using plat::ui::TreeItem;

namespace {
constexpr int kMaterialMenuChinese = 319;
constexpr int kMaterialMenuEnglish = 2033;
constexpr int kPropMenuChinese = 337;
constexpr int kPropMenuEnglish = 2215;
constexpr int kApplyMenuChinese = 346;
constexpr int kApplyMenuEnglish = 2034;

// The cast is unchecked, so the caller has to pick T by the item's level: CMaterial for a root
// item, CTirnMaterialProp for a child. A null item gives null, which lets callers pass a missing
// selection or parent straight in.
template <class T>
T* DataOf(const plat::ui::TreeCtrl& tree, TreeItem item) {
    return item ? reinterpret_cast<T*>(tree.GetItemData(item)) : nullptr;
}

plat::ui::ItemData AsData(const void* pointer) { return reinterpret_cast<plat::ui::ItemData>(pointer); }

// The four-iterator std::equal also compares lengths, so a prefix never matches. The cast to
// unsigned char is needed because std::tolower is undefined for negative values, which the bytes
// of non-ASCII names can be.
bool SameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// The context menu `chinese` or `english` by the interface language, at the
// cursor, its commands going to `owner`.
void TrackMenu(plat::ui::Window& owner, int chinese, int english) {
    plat::ui::Menu menu;
    if (!menu.LoadMenu(CSystemConfig::GetInstance()->IsCHSLang() ? chinese : english)) return;
    plat::ui::Menu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    const plat::ui::Point at = plat::ui::Desktop::Get().GetCursorPos();
    popup->TrackPopupMenu(plat::ui::TPM_LEFTALIGN | plat::ui::TPM_RIGHTBUTTON, at.x, at.y, &owner);
}

CMaterialTable* ActiveMaterialTable() {
    CFileObject* file = ActiveDataSet();
    return file ? file->GetMaterialTable() : nullptr;
}
}  // namespace

// ---- Materials and their records ----

CMatrialTree::CMatrialTree() {
    Map().OnCommand(kAddMaterial, [this] { OnAddMaterial(); });
    Map().OnCommand(kDeleteMaterial, [this] { OnDeleteMaterial(); });
    Map().OnCommand(kCopyMaterial, [this] { OnCopyMaterial(); });
    Map().OnCommand(kEditProp, [this] { OnEditProp(); });
    Map().OnCommand(kDeleteProp, [this] { OnDeleteProp(); });
}

CDlgMateralModel* CMatrialTree::Dialog() const { return dynamic_cast<CDlgMateralModel*>(GetParent()); }

// Walks the top level only and compares addresses, not ids, so the search is unaffected by
// renumbering.
TreeItem CMatrialTree::FindMaterialItem(const CMaterial* material) const {
    for (TreeItem item = GetRootItem(); item != nullptr; item = GetNextSiblingItem(item)) {
        if (DataOf<CMaterial>(*this, item) == material) return item;
    }
    return nullptr;
}

TreeItem CMatrialTree::AppendMaterialItem(CMaterial* material) {
    const TreeItem item = InsertItem(MaterialItemText(material->GetId()), 0, 0);
    SetItemData(item, AsData(material));
    return item;
}

// Writes to found only on a match; the caller has to initialise it.
TreeItem CMatrialTree::FindPropItem(TreeItem materialItem, const CTirnMaterialProp* prop,
                                    CTirnMaterialProp** found) const {
    for (TreeItem child = GetChildItem(materialItem); child != nullptr; child = GetNextSiblingItem(child)) {
        auto* record = DataOf<CTirnMaterialProp>(*this, child);
        if (record != nullptr && SameName(record->GetName(), prop->GetName())) {
            *found = record;
            return child;
        }
    }
    return nullptr;
}

// Picks the child with the highest kind below the new record's kind. With children of kinds 1, 3
// and 5, a record of kind 4 goes after 3, and one of kind 0 gets null, which InsertPropItem turns
// into the first place. The result doesn't depend on the children already being sorted.
TreeItem CMatrialTree::GetPropInsertAfter(TreeItem materialItem, const CTirnMaterialProp* prop) const {
    TreeItem after = nullptr;
    int afterKind = 0;
    for (TreeItem child = GetChildItem(materialItem); child != nullptr; child = GetNextSiblingItem(child)) {
        const auto* record = DataOf<CTirnMaterialProp>(*this, child);
        if (record == nullptr) continue;
        const int kind = record->GetIndex();
        if (kind < prop->GetIndex() && (after == nullptr || kind > afterKind)) {
            after = child;
            afterKind = kind;
        }
    }
    return after;
}

TreeItem CMatrialTree::InsertPropItem(TreeItem materialItem, CTirnMaterialProp* prop) {
    const TreeItem after = GetPropInsertAfter(materialItem, prop);
    const TreeItem item = after ? InsertItemAfter(prop->GetName(), 0, 0, materialItem, after)
                                : InsertItem(prop->GetName(), 0, 0, materialItem, plat::ui::TreeInsert::First);
    SetItemData(item, AsData(prop));
    return item;
}

bool CMatrialTree::AddProp(CMaterial* material, CTirnMaterialProp* prop) {
    const TreeItem materialItem = FindMaterialItem(material);
    if (materialItem == nullptr) return false;
    CTirnMaterialProp* existing = nullptr;
    if (FindPropItem(materialItem, prop, &existing) != nullptr) {
        // The item keeps pointing to the record it had, which only takes over the values. The
        // check avoids copying a record onto itself when the one passed in is already shown.
        if (existing != prop) existing->Copy(prop);
        return true;
    }
    const TreeItem item = InsertPropItem(materialItem, prop);
    Expand(materialItem, plat::ui::TVE_EXPAND);
    // The new item is selected before the sync, because SyncCurrentMaterial works from the
    // selection and so makes this record's material the current one.
    SelectItem(item);
    SyncCurrentMaterial();
    SetFocus();
    return true;
}

// Starting from 0 gives the first material of an empty tree the id 1, as callers add one to the
// result. The ids come from the materials behind the items, so a material without an item isn't
// counted.
int CMatrialTree::GetMaxMaterialId() const {
    int highest = 0;
    for (TreeItem item = GetRootItem(); item != nullptr; item = GetNextSiblingItem(item)) {
        if (const auto* material = DataOf<CMaterial>(*this, item)) highest = std::max(highest, material->GetId());
    }
    return highest;
}

void CMatrialTree::SyncCurrentMaterial() {
    TreeItem item = GetSelectedItem();
    if (item == nullptr) return;
    // A selected record stands for the material it belongs to, so the step up to the parent comes
    // before the cast to CMaterial. With nothing selected the current material stays as it was.
    if (const TreeItem parent = GetParentItem(item)) item = parent;
    auto* material = DataOf<CMaterial>(*this, item);
    if (material != nullptr && Dialog() != nullptr) Dialog()->SetCurrentMaterial(material);
}

TreeItem CMatrialTree::SelectedMaterialItem() const {
    const TreeItem item = GetSelectedItem();
    return item != nullptr && GetParentItem(item) == nullptr && DataOf<CMaterial>(*this, item) ? item : nullptr;
}

// An item's text is built from the id when it is inserted and doesn't follow later changes, so it
// has to be set again after a renumbering.
void CMatrialTree::RetitleMaterials() {
    for (TreeItem item = GetRootItem(); item != nullptr; item = GetNextSiblingItem(item)) {
        if (const auto* material = DataOf<CMaterial>(*this, item)) SetItemText(item, MaterialItemText(material->GetId()));
    }
}

void CMatrialTree::OnAddMaterial() {
    CMaterialTable* table = ActiveMaterialTable();
    if (table == nullptr) return;
    // The table takes ownership, and the pointer it returns is what the item stores.
    CMaterial* material = table->AddMaterial(std::make_unique<CMaterial>(GetMaxMaterialId() + 1));
    SelectItem(AppendMaterialItem(material));
    if (Dialog() != nullptr) Dialog()->SetCurrentMaterial(material);
}

void CMatrialTree::OnDeleteMaterial() {
    CFileObject* file = ActiveDataSet();
    const TreeItem item = SelectedMaterialItem();
    if (file == nullptr || file->GetMaterialTable() == nullptr || item == nullptr) return;
    auto* material = DataOf<CMaterial>(*this, item);
    const int id = material->GetId();
    // The current material keeps being the same material under its new number.
    CMaterial* current = Dialog() ? Dialog()->GetCurrentMaterial() : nullptr;
    // The material about to go must not be handed back to the dialog afterwards, so null takes its
    // place.
    if (current == material) current = nullptr;
    auto elements = file->GetElementTable()->GetElements();
    // Nothing in the tree is touched before this succeeds: on refusal the item, the titles and the
    // current material all stay. On success the item goes first, so that RetitleMaterials reads
    // only materials that still exist.
    if (!file->GetMaterialTable()->DeleteMaterialAndRenumber(material, elements)) {
        plat::ui::MessageBox(plat::sys::Format(plat::ui::ShownText("材料%d正被单元使用，不能删除!").c_str(), id),
                             plat::ui::MB_OK | plat::ui::MB_ICONWARNING);
        return;
    }
    DeleteItem(item);
    RetitleMaterials();
    if (Dialog() != nullptr) Dialog()->SetCurrentMaterial(current);
}

void CMatrialTree::OnCopyMaterial() {
    CMaterialTable* table = ActiveMaterialTable();
    const TreeItem item = SelectedMaterialItem();
    if (table == nullptr || item == nullptr) return;
    auto copy = std::make_unique<CMaterial>(GetMaxMaterialId() + 1);
    // Clone leaves the id alone, so the copy keeps the new highest number given to it above.
    copy->Clone(DataOf<CMaterial>(*this, item));
    CMaterial* material = table->AddMaterial(std::move(copy));
    if (Dialog() == nullptr) return;
    Dialog()->SetCurrentMaterial(material);
    const TreeItem copyItem = AppendMaterialItem(material);
    SelectItem(copyItem);
    // The items must point to the copy's own records, not to those of the source. InsertPropItem
    // puts each one in its place by kind, whatever order the list has.
    for (const auto& prop : material->GetTirnMaterialPropList()) InsertPropItem(copyItem, prop.get());
    Expand(copyItem, plat::ui::TVE_EXPAND);
}

// A material item has no parent, so material is null and the command does nothing; a double click
// on a material therefore opens no record dialog.
void CMatrialTree::OnEditProp() {
    const TreeItem item = GetSelectedItem();
    const TreeItem parent = item ? GetParentItem(item) : nullptr;
    auto* material = DataOf<CMaterial>(*this, parent);
    auto* prop = DataOf<CTirnMaterialProp>(*this, item);
    if (material == nullptr || prop == nullptr) return;
    if (Dialog() != nullptr) Dialog()->SetCurrentMaterial(material);
    prop->ShowValue(material->GetId());
    SetFocus();
}

void CMatrialTree::OnDeleteProp() {
    const TreeItem item = GetSelectedItem();
    const TreeItem parent = item ? GetParentItem(item) : nullptr;
    auto* material = DataOf<CMaterial>(*this, parent);
    auto* prop = DataOf<CTirnMaterialProp>(*this, item);
    if (material == nullptr || prop == nullptr) return;
    // This destroys the record, so prop must not be used from here on, and the item that still
    // holds its address is deleted next.
    material->DeleteMatrialProp(prop);
    DeleteItem(item);
    if (Dialog() != nullptr) Dialog()->SetCurrentMaterial(material);
    if (material->GetTirnMaterialPropList().empty()) SetFocus();
}

void CMatrialTree::OnLButtonDown(unsigned flags, plat::ui::Point point) {
    CTreeCtrlExBom::OnLButtonDown(flags, point);
    // Runs after the base handler, so that it reads the selection that handler leaves behind.
    SyncCurrentMaterial();
}

// The record dialogs are modal: opened inside the double click they would
// find the pointer still held by the tree and take no mouse input, so the
// double clicks post their command.
void CMatrialTree::OnLButtonDblClk(unsigned flags, plat::ui::Point point) {
    CTreeCtrlExBom::OnLButtonDblClk(flags, point);
    PostMessage(plat::ui::WM_COMMAND, static_cast<plat::ui::WParam>(kEditProp), 0);
}

void CMatrialTree::OnRButtonDown(unsigned flags, plat::ui::Point point) {
    CTreeCtrlExBom::OnRButtonDown(flags, point);
    const TreeItem item = GetSelectedItem();
    if (item == nullptr) return;
    // The level decides the menu: an item with a parent is a record, one without is a material.
    if (GetParentItem(item) != nullptr) {
        TrackMenu(*this, kPropMenuChinese, kPropMenuEnglish);
    } else {
        TrackMenu(*this, kMaterialMenuChinese, kMaterialMenuEnglish);
    }
}

// ---- Available records ----

CMatrialPropTree::CMatrialPropTree() { Map().OnCommand(kApply, [this] { ApplyToCurrentMaterial(); }); }

// The selected record serves as a prototype. Its values are edited in place through ShowValue and
// then copied into the material, so the prototype itself stays in this tree and can be applied to
// further materials.
void CMatrialPropTree::ApplyToCurrentMaterial() {
    auto* dialog = dynamic_cast<CDlgMateralModel*>(GetParent());
    auto* prototype = DataOf<CTirnMaterialProp>(*this, GetSelectedItem());
    if (dialog == nullptr || prototype == nullptr) return;
    // With no material defined yet, a record asked for starts the first one.
    if (dialog->GetCurrentMaterial() == nullptr && dialog->GetMaterialTree().GetRootItem() == nullptr) {
        dialog->GetMaterialTree().OnAddMaterial();
    }
    // Read again here because OnAddMaterial may just have set it. When materials exist but none is
    // current, the command ends without asking for values.
    CMaterial* material = dialog->GetCurrentMaterial();
    if (material == nullptr) return;
    // A false result leaves the material's records untouched.
    if (!prototype->ShowValue(material->GetId())) return;
    if (CTirnMaterialProp* existing = material->FindByPropName(prototype->GetName())) {
        // The left tree needs no new item, since the existing one already points to this record.
        existing->Copy(prototype);
        return;
    }
    // The clone gives the material a record of its own; sharing the prototype would let a later
    // edit for another material change this one.
    dialog->AddPropToMaterial(material, material->AddTirnMatrialProp(prototype->Clone()));
}

void CMatrialPropTree::OnLButtonDblClk(unsigned flags, plat::ui::Point point) {
    CTreeCtrlExBom::OnLButtonDblClk(flags, point);
    PostMessage(plat::ui::WM_COMMAND, static_cast<plat::ui::WParam>(kApply), 0);
}

void CMatrialPropTree::OnRButtonDown(unsigned flags, plat::ui::Point point) {
    CTreeCtrlExBom::OnRButtonDown(flags, point);
    // Items without a record behind them get no menu.
    if (DataOf<CTirnMaterialProp>(*this, GetSelectedItem()) != nullptr) {
        TrackMenu(*this, kApplyMenuChinese, kApplyMenuEnglish);
    }
}
