/*
 * Shows two trees: the materials of the active data set with their properties, and a list of
 * property prototypes under one root. The constructor builds the prototypes, and OnInitDialog
 * attaches the image lists and fills both trees. The current material is kept as an id and looked
 * up in the material table when asked for.
 */
#include "setup/dlg_materal_model.h"

#include "files/file_object.h"
#include "frame/language_map.h"
#include "platform/system/numbers.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "platform/ui/styles.h"
#include "setup/active_data_set.h"
#include "setup/material.h"
#include "setup/material_table.h"
#include "setup/tirn_material_prop.h"

namespace {
constexpr plat::ui::ColorRef kWhite = plat::ui::Rgb(255, 255, 255);
constexpr int kClosedFolder = 328;
constexpr int kOpenFolder = 326;
constexpr int kDiamond = 327;
constexpr int kPropItemHeight = 20;
// Menu bar commands; "Favorite" (32876) and "About" (32866) do nothing.
constexpr int kMenuAddMaterial = 32875;
constexpr int kMenuDeleteMaterial = 32864;
}  // namespace

// The translated text serves as the format string, so each translation must keep exactly one %d.
std::string MaterialItemText(int id) { return plat::sys::FormatC(LanguageMap::GetInstance()->GetValue("材料模型 %d").c_str(), id); }

CDlgMateralModel::CDlgMateralModel(plat::ui::Window* parent) : Dialog(IDD, parent) {
    BuildPrototypeProps(m_prototypes);
    Map().OnCommand(kMenuAddMaterial, [this] { m_materialTree.OnAddMaterial(); });
    Map().OnCommand(kMenuDeleteMaterial, [this] { m_materialTree.OnDeleteMaterial(); });
}

CDlgMateralModel::~CDlgMateralModel() = default;

void CDlgMateralModel::DoDataExchange(plat::ui::DataExchange& dx) {
    dx.Control(kMaterialTreeId, m_materialTree);
    dx.Control(kPropTreeId, m_propTree);
}

bool CDlgMateralModel::OnInitDialog() {
    Dialog::OnInitDialog();
    m_materialImages.Create(kDiamond, 16, 1, kWhite);
    m_materialTree.SetImageList(&m_materialImages, plat::ui::TVSIL_NORMAL);
    FillMaterialTree();
    // The order of loading fixes the indexes FillPropTree uses: 0 closed folder, 1 open folder, 2
    // diamond.
    m_propImages.Create(kClosedFolder, 16, 1, kWhite);
    m_propImages.Add(kOpenFolder, kWhite);
    m_propImages.Add(kDiamond, kWhite);
    m_propTree.SetImageList(&m_propImages, plat::ui::TVSIL_NORMAL);
    m_propTree.SetItemHeight(kPropItemHeight);
    FillPropTree();
    return true;
}

// Each material item is added before its properties, which hang below it. Without a data set or
// table the tree stays empty.
void CDlgMateralModel::FillMaterialTree() {
    CFileObject* file = ActiveDataSet();
    CMaterialTable* table = file ? file->GetMaterialTable() : nullptr;
    if (table == nullptr) return;
    for (const auto& [id, material] : table->GetMaterialList()) {
        if (!material) continue;
        m_materialTree.AppendMaterialItem(material.get());
        for (const auto& prop : material->GetTirnMaterialPropList()) AddPropToMaterial(material.get(), prop.get());
    }
    const plat::ui::TreeItem first = m_materialTree.GetFirstVisibleItem();
    if (first == nullptr) return;
    m_materialTree.SelectItem(first);
    // Called after SelectItem so that the current material matches the item just selected.
    m_materialTree.SyncCurrentMaterial();
}

void CDlgMateralModel::FillPropTree() {
    const plat::ui::TreeItem root = m_propTree.InsertItem(LanguageMap::GetInstance()->GetValue("力学模块"), 0, 1);
    for (const auto& prototype : m_prototypes) {
        const plat::ui::TreeItem item = m_propTree.InsertItem(prototype->GetName(), 2, 2, root);
        // The item holds a bare pointer to an object owned by m_prototypes, so that list must not
        // drop its entries while the tree is in use.
        m_propTree.SetItemData(item, reinterpret_cast<plat::ui::ItemData>(prototype.get()));
    }
    m_propTree.Expand(root, plat::ui::TVE_EXPAND);
}

// Looking the id up on each call avoids keeping a pointer to a material that may since have been
// deleted. Callers must expect null.
CMaterial* CDlgMateralModel::GetCurrentMaterial() const {
    CFileObject* file = ActiveDataSet();
    CMaterialTable* table = file ? file->GetMaterialTable() : nullptr;
    return table ? table->FindMaterialById(m_currentMaterial) : nullptr;
}

// Null is stored as -1, meaning no current material.
void CDlgMateralModel::SetCurrentMaterial(const CMaterial* material) {
    m_currentMaterial = material ? material->GetId() : -1;
}

void CDlgMateralModel::AddPropToMaterial(CMaterial* material, CTirnMaterialProp* prop) {
    if (material != nullptr && prop != nullptr) m_materialTree.AddProp(material, prop);
}
