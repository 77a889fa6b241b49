#pragma once
// The markup property pane ("属性"): a docking pane with one property grid
// showing the properties of the selected mark. A single selected mark is
// shown; of several marks of one type the last selected; a mixed selection
// shows nothing. Edits go back into the mark (see CKqWndMarkPropList).
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/dock_pane.h"

class CKqMarkObject;
class CKqPropCollection;
class CKqPropGroup;
class CKqPropObject;
class CKqWndMarkPropList;
namespace plat::ui {
class PropertyGridProperty;
}

class CWorkSpaceDimInformation : public plat::ui::DockablePane {
    PLAT_UI_DECLARE_DYNAMIC(CWorkSpaceDimInformation)

public:
    static constexpr int kGridId = 2;
    enum PropType { kMarkProp = 2, kNoProp = 4 };

    // The grid edits through the view of the active document's model view.
    CWorkSpaceDimInformation();
    ~CWorkSpaceDimInformation() override;

    void AdjustLayout() override;
    void InitPropList();
    // Loads the marks selected in the program (the object pane's selection).
    void SetMulNode();
    // Chooses the mark to show from a selection in selection order.
    void LoadMarkProp(const std::vector<CKqMarkObject*>& selection);
    // Shows that mark's properties; nothing for null.
    void UpDataPropList(CKqMarkObject* mark);
    // Shows again the mark of the shown GUID, when it still exists.
    void UpDataPropList();
    void ClearAll();
    void SetNullProp();
    // Empties the pane when the deleted mark is the one shown.
    void UpdataByDelete(const std::string& guid);
    PropType GetPropType() const;

    const std::string& GetShownGuid() const { return m_shownGuid; }
    CKqWndMarkPropList* GetPropList() const { return m_pGrid.get(); }

protected:
    int OnCreate(const plat::ui::CreateParams& params) override;
    void OnSize(unsigned type, int cx, int cy) override;
    void OnPaint(plat::ui::Painter& painter) override;

private:
    void LoadMFCProp(CKqPropCollection* props);
    // One row for a property of a shown kind, under `parent` or at the top
    // level; groups only at the top level.
    void AddItem(plat::ui::PropertyGridProperty* parent, CKqPropObject* prop);
    plat::ui::PropertyGridProperty* Attach(plat::ui::PropertyGridProperty* parent,
                                           std::unique_ptr<plat::ui::PropertyGridProperty> item, CKqPropObject* prop);
    void RemoveAllItems();

    std::unique_ptr<CKqWndMarkPropList> m_pGrid;
    std::string m_shownGuid;
};
