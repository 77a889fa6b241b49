#pragma once
// The object pane: the document's marks in three groups, "结构单元",
// "增强结构单元" and "曲线", after the type text each mark was given. A new
// mark joins through CComFunction::AppendMarkUp; an item leaves with its mark.
// The pane owns every item payload it made. The groups and the stems of
// the marks' names are shown in the interface language.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/tech_diagram_tree_ctrl.h"
#include "platform/ui/dock_pane.h"
#include "platform/ui/image_list.h"

class CKqMarkObject;
class CollaTreeItemData;

class CTechDiagramDockablePane : public plat::ui::DockablePane {
    PLAT_UI_DECLARE_DYNAMIC(CTechDiagramDockablePane)

public:
    using Item = plat::ui::TreeItem;

    static constexpr int kTreeId = 100;
    static constexpr int kItemImages = 4053;
    static constexpr int kStateImages = 4030;
    static constexpr const char* kGroups[3] = {"结构单元", "增强结构单元", "曲线"};

    CTechDiagramDockablePane();
    ~CTechDiagramDockablePane() override;

    // Lists the mark under the root its type text names; false when no root does.
    bool AddTreeGlobe(CKqMarkObject* mark);
    bool DeleteTreeItemByGuid(const std::string& guid);
    Item GetTreeItemByGuid(const std::string& guid) const;
    Item GetTreeFatherItemByGuid(const std::string& guid) const;
    // The root of that name, without regard to case; null when none.
    Item GetTreeItemByName(const std::string& name) const;
    // The drop highlight of mark items, for the view's selection.
    bool HightLightTreeCtrl(CKqMarkObject* mark, bool keep) {
        m_tree.HightLightStatleByMarkObj(mark, keep);
        return true;
    }
    bool UnHightLightTreeCtrl() {
        if (m_tree.IsCreated()) m_tree.UnSetHightLight();
        return true;
    }
    bool UnHightLightTreeCtrlByGuid(const std::string& guid) {
        m_tree.UnSetHightLightByGuid(guid);
        return true;
    }
    // The image of a mark's type id.
    static int MarkUpImage(int type);
    void SetMarkUpItemImage(plat::ui::TreeCtrl* tree, Item item, int type);

    CTechDiagramTreeCtrl* GetTreeCtrl() { return &m_tree; }
    plat::ui::ImageList* GetTreeImageListCollaTree() { return &m_images; }
    plat::ui::ImageList* GetStateImageListCollaTree() { return &m_stateImages; }

    void AdjustLayout() override;

protected:
    int OnCreate(const plat::ui::CreateParams& params) override;
    void OnSize(unsigned type, int cx, int cy) override;
    void OnContextMenu(plat::ui::Window*, plat::ui::Point) override {}

private:
    void OnitialTreeItem();
    // A new payload with `guid`, owned by the pane, set as the item's data.
    void CreateOnlySign(Item item, const std::string& guid);
    void CollectPayloads(Item item, std::vector<const CollaTreeItemData*>& out) const;

    CTechDiagramTreeCtrl m_tree;
    plat::ui::ImageList m_images;
    plat::ui::ImageList m_stateImages;
    std::vector<std::unique_ptr<CollaTreeItemData>> m_payloads;
    std::array<Item, 3> m_groupRoots{};
};
