#pragma once
// The object pane's tree: the document's marks under their group roots,
// each with a check box that shows and hides its mark. Pressing an item's
// icon or label selects it (Ctrl adds or removes, Shift takes the range from
// the anchor), and the marks of the selected items become the tree's list of
// selected marks; Delete, or "删除" of the item menu, deletes those marks.
// Items carry a CollaTreeItemData with their mark's GUID.
#include <list>
#include <string>
#include <utility>

#include "platform/ui/tree_ctrl.h"

class CKqMarkObject;
class CTechDiagramDockablePane;

class CTechDiagramTreeCtrl : public plat::ui::TreeCtrl {
public:
    using Item = plat::ui::TreeItem;
    using SelectedList = std::list<std::pair<Item, CKqMarkObject*>>;

    static constexpr int kDeleteCommand = 32808;
    static constexpr int kMenu = 4206;
    // Check states as state images.
    static constexpr int kUnchecked = 1;
    static constexpr int kChecked = 2;
    static constexpr int kMixed = 3;

    CTechDiagramTreeCtrl() = default;

    // The pane whose items are removed when marks are deleted.
    void SetPane(CTechDiagramDockablePane* pane) { m_pPane = pane; }

    // The item on levels two and three whose payload holds the GUID.
    Item GetTreeItemFromData(const std::string& guid) const;
    // Sets the check of the item (and of all below it) and shows or hides
    // the marks; a mark of type 59 keeps its own state when its box is pressed.
    void ChangeTreeItemState(Item item, int check);
    // The parent shows checked, unchecked or mixed after its children.
    void ChangeParentState(Item item);
    // 1 unchecked, 2 checked, 3 mixed; a mixed item counts as checked.
    int GetCheckState(Item item) const;
    void SetCheckState(Item item, int state);

    // Drop-highlights the mark's item and scrolls to it; the others lose
    // theirs unless `keep` or Ctrl is held. False when the mark has no item.
    bool HightLightStatleByMarkObj(CKqMarkObject* mark, bool keep);
    bool UnSetHightLight();
    bool UnSetHightLightByGuid(const std::string& guid);

    void SelectItems(Item first, Item second);
    void ClearSelection();
    bool IsItemSelected(Item item) const;
    const SelectedList& GetSelectedNodeInfoList() const { return m_selected; }
    std::string GetLastSelectGuid() const { return m_lastSelectGuid; }
    void SetLastSelectKeyEqualsNull() { m_lastSelectGuid.clear(); }
    // Empties the selected-marks list.
    bool ClearAllSeclect();
    // Takes every entry of the item out of the selected-marks list.
    void RemoveFromSelection(Item item);
    // Deletes the selected marks with their items; false without a document.
    bool DeleteAllSelectionItem();

    // The GUID of the item's payload; empty for an item without one.
    std::string GuidOf(Item item) const;

protected:
    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnLButtonUp(unsigned flags, plat::ui::Point point) override;
    void OnRButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;
    bool OnCommand(plat::ui::WParam w, plat::ui::LParam l) override;

private:
    void SelectMultiple(Item item, unsigned flags);
    // Rebuilds the selected-marks list from the selected items.
    void ProcessSelectedNode();
    bool AddAppendItem(Item item, CKqMarkObject* mark);
    CKqMarkObject* MarkOf(Item item) const;
    void SetSelected(Item item, bool selected);

    CTechDiagramDockablePane* m_pPane = nullptr;
    std::string m_lastSelectGuid;
    Item m_pressed = nullptr;
    Item m_anchor = nullptr;
    SelectedList m_selected;
};
