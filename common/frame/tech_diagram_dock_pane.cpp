/*
 * Builds a check-box tree with three fixed group roots and keeps one item per listed mark beneath
 * them. OnCreate makes the tree, the image lists and the roots in that order; marks can be listed
 * only afterwards, because each is placed by matching its type text to a root. An item's data
 * points to a payload in m_payloads, and the GUID in it links the item to its mark. A removed item
 * leaves the tree before its payload is freed, and the parent's check box is worked out again when
 * a child comes or goes.
 */
#include "frame/tech_diagram_dock_pane.h"

#include <algorithm>

#include "foundation/com_function.h"
#include "frame/tq_resource_guard.h"
#include "markup/kq_mark_object.h"
#include "markup/mark_collect.h"
#include "platform/system/encoding.h"
#include "platform/ui/desktop.h"
#include "platform/ui/styles.h"

using namespace plat::ui;

PLAT_UI_IMPLEMENT_DYNAMIC(CTechDiagramDockablePane, DockablePane)

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

// Indices into m_images, in the order of kGroups: the third group, "曲线", gets image 29.
constexpr int kRootImages[3] = {71, 70, 29};

}  // namespace

// The tree hands deletions back to its pane, because the payloads have to be freed along with the
// items.
CTechDiagramDockablePane::CTechDiagramDockablePane() { m_tree.SetPane(this); }

CTechDiagramDockablePane::~CTechDiagramDockablePane() = default;

int CTechDiagramDockablePane::OnCreate(const CreateParams& params) {
    if (DockablePane::OnCreate(params) == -1) return -1;
    const Style style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                        TVS_SHOWSELALWAYS | TVS_CHECKBOXES;
    if (!m_tree.Create(this, kTreeId, Rect{}, style)) return -1;
    {
        const CTqResourceGuard guard;
        m_stateImages.Create(kStateImages, 13, 1, kWhite);
        m_images.Create(kItemImages, 16, 1, kWhite);
    }
    m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    m_tree.SetImageList(&m_stateImages, TVSIL_STATE);
    OnitialTreeItem();
    // The tree was created with an empty rectangle; this gives it the client area.
    AdjustLayout();
    return 0;
}

void CTechDiagramDockablePane::OnitialTreeItem() {
    for (int i = 0; i < 3; ++i) {
        const Item root = m_tree.InsertItem(ShownText(kGroups[i]));
        m_groupRoots[static_cast<std::size_t>(i)] = root;
        // A root stands for no mark, so its payload gets a GUID made here.
        CreateOnlySign(root, CComFunction::CreateGuid());
        m_tree.SetItemImage(root, kRootImages[i], kRootImages[i]);
        m_tree.SetCheckState(root, CTechDiagramTreeCtrl::kUnchecked);
        m_tree.Expand(root, TVE_EXPAND);
    }
}

// The item keeps a raw pointer. Growth of m_payloads moves the unique_ptrs but not the payloads,
// so the pointer stays valid. Call this once per item: a second call would leave the first payload
// in the list until the pane goes.
void CTechDiagramDockablePane::CreateOnlySign(Item item, const std::string& guid) {
    m_payloads.push_back(std::make_unique<CollaTreeItemData>(guid));
    m_tree.SetItemData(item, reinterpret_cast<ItemData>(m_payloads.back().get()));
}

void CTechDiagramDockablePane::AdjustLayout() {
    // A size message may come before OnCreate has made the tree; there is nothing to place then.
    if (!m_tree.IsCreated()) return;
    const Rect client = GetClientRect();
    m_tree.SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                        SWP_NOACTIVATE | SWP_NOZORDER);
}

void CTechDiagramDockablePane::OnSize(unsigned type, int cx, int cy) {
    DockablePane::OnSize(type, cx, cy);
    AdjustLayout();
}

bool CTechDiagramDockablePane::AddTreeGlobe(CKqMarkObject* mark) {
    if (mark == nullptr || !m_tree.IsCreated()) return false;
    // Only the roots are groups: a mark's item may carry the group's name
    // (every curve plot is called "曲线").
    const Item parent = GetTreeItemByName(mark->GetType());
    if (parent == nullptr) return false;
    const Item item = m_tree.InsertItem(ShownNumberedText(mark->getName()), parent);
    if (item == nullptr) return false;
    m_tree.SetCheckState(item, mark->GetStatus() != 0 ? CTechDiagramTreeCtrl::kChecked
                                                      : CTechDiagramTreeCtrl::kUnchecked);
    CreateOnlySign(item, mark->getGuid());
    SetMarkUpItemImage(&m_tree, item, mark->GetTypeId());
    // Needs the item's own box set first, as it compares that box with the siblings'. An unchecked
    // mark joining a group of checked ones turns the group's box to mixed.
    m_tree.ChangeParentState(item);
    m_tree.Expand(parent, TVE_EXPAND);
    return true;
}

// The payload pointers are gathered while the item can still be read, and freed only after
// DeleteItem, so that no item in the tree ever points to a freed payload.
bool CTechDiagramDockablePane::DeleteTreeItemByGuid(const std::string& guid) {
    const Item item = GetTreeItemByGuid(guid);
    if (item == nullptr) return false;
    const Item parent = m_tree.GetParentItem(item);
    std::vector<const CollaTreeItemData*> released;
    CollectPayloads(item, released);
    // The selection list would otherwise keep the handle of a deleted item.
    m_tree.RemoveFromSelection(item);
    m_tree.DeleteItem(item);
    std::erase_if(m_payloads, [&](const std::unique_ptr<CollaTreeItemData>& payload) {
        return std::find(released.begin(), released.end(), payload.get()) != released.end();
    });
    if (parent == nullptr) return true;
    // Whichever child is left will do, since ChangeParentState compares it with all its siblings.
    // An emptied group has nothing to compare and becomes unchecked.
    if (const Item child = m_tree.GetChildItem(parent)) m_tree.ChangeParentState(child);
    else m_tree.SetCheckState(parent, CTechDiagramTreeCtrl::kUnchecked);
    return true;
}

void CTechDiagramDockablePane::CollectPayloads(Item item, std::vector<const CollaTreeItemData*>& out) const {
    out.push_back(reinterpret_cast<const CollaTreeItemData*>(m_tree.GetItemData(item)));
    for (Item child = m_tree.GetChildItem(item); child != nullptr; child = m_tree.GetNextSiblingItem(child)) {
        CollectPayloads(child, out);
    }
}

CTechDiagramDockablePane::Item CTechDiagramDockablePane::GetTreeItemByGuid(const std::string& guid) const {
    // The roots are compared here because GetTreeItemFromData looks only at the two levels below
    // them.
    for (Item root = m_tree.GetRootItem(); root != nullptr; root = m_tree.GetNextSiblingItem(root)) {
        if (m_tree.GuidOf(root) == guid) return root;
        if (const Item item = m_tree.GetTreeItemFromData(guid); item != nullptr) return item;
    }
    return nullptr;
}

CTechDiagramDockablePane::Item CTechDiagramDockablePane::GetTreeFatherItemByGuid(const std::string& guid) const {
    const Item item = m_tree.GetTreeItemFromData(guid);
    return item != nullptr ? m_tree.GetParentItem(item) : nullptr;
}

CTechDiagramDockablePane::Item CTechDiagramDockablePane::GetTreeItemByName(const std::string& name) const {
    // The groups are found by their own names, whatever language they show.
    for (std::size_t i = 0; i < m_groupRoots.size(); ++i)
        if (m_groupRoots[i] != nullptr && plat::sys::EqualsNoCase(kGroups[i], name)) return m_groupRoots[i];
    // Second try: the text a root shows, which may differ from its kGroups name.
    for (Item root = m_tree.GetRootItem(); root != nullptr; root = m_tree.GetNextSiblingItem(root)) {
        if (plat::sys::EqualsNoCase(m_tree.GetItemText(root), name)) return root;
    }
    return nullptr;
}

int CTechDiagramDockablePane::MarkUpImage(int type) {
    struct Entry {
        int first, last, image;
    };
    // Both ends of a range count, and the ranges do not overlap, so their order is free. Type 24
    // falls in 22 to 28 and gets image 89; type 59 is in no range and gets 58.
    static constexpr Entry kImages[] = {
        {1, 1, 15},   {81, 81, 15}, {2, 2, 96},   {3, 3, 91},   {6, 6, 90},   {8, 8, 95},   {17, 17, 28},
        {19, 19, 87}, {20, 20, 70}, {21, 21, 35}, {22, 28, 89}, {78, 78, 32}, {29, 29, 41}, {30, 30, 100},
        {80, 80, 100}, {32, 32, 47}, {33, 33, 50}, {34, 34, 30}, {79, 79, 30}, {35, 35, 36}, {36, 36, 116},
        {50, 50, 103}, {76, 76, 60}, {77, 77, 33}, {82, 82, 64}, {83, 83, 75}};
    for (const Entry& entry : kImages) {
        if (type >= entry.first && type <= entry.last) return entry.image;
    }
    return 58;
}

void CTechDiagramDockablePane::SetMarkUpItemImage(TreeCtrl* tree, Item item, int type) {
    if (tree == nullptr || item == nullptr) return;
    const int image = MarkUpImage(type);
    // The same image serves the normal and the selected state, so the icon does not change on
    // selection.
    tree->SetItemImage(item, image, image);
}
