/*
 * Shows the workflow tree under a small tool bar with the compute button. OnCreate builds both
 * child windows, lays them out and then gives the configuration a function that reads the work
 * folder from the tree. The button's command comes back to this pane and is passed on as if it
 * were the tree's compute item. The tree's text is thus the source of the work folder while the
 * pane lives.
 */
#include "frame/main_menu_param_dock_pane.h"

#include "frame/language_map.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "platform/ui/painter.h"

using namespace plat::ui;

namespace {
constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr ColorRef kButtonShadow = Rgb(160, 160, 160);
constexpr int kItemHeight = 30;
// Bitmaps of the tree's images after the first (371, the gear), in image order.
constexpr int kFurtherTreeBitmaps[] = {370, 372, 373, 390, 395, 379, 380, 387, 386, 396, 397};
}  // namespace

CMainMenuParamDockPane::CMainMenuParamDockPane() {
    Map().OnCommand(kRunCommand, [this] { OnRun(); });
}

CMainMenuParamDockPane::~CMainMenuParamDockPane() {
    // The reader holds a pointer to this pane, so it is removed before the window and the tree go;
    // a later call would reach a destroyed object.
    CSystemConfig::SetWorkFolderItemReader(nullptr);
    if (IsCreated()) DestroyWindow();
}

int CMainMenuParamDockPane::OnCreate(const CreateParams& params) {
    // The base window must exist before children can be created in it; -1 passes its failure on.
    if (DockablePane::OnCreate(params) == -1) return -1;
    const CTqResourceGuard guard;
    m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, Rect{},
                  this, kTreeId);
    m_toolBar.CreateEx(this, kToolBarId);
    m_toolBar.LoadToolBar(kToolBarId, true);
    unsigned style = m_toolBar.GetPaneStyle() | CBRS_TOOLTIPS | CBRS_FLYBY;
    style &= ~(CBRS_GRIPPER | CBRS_SIZE_DYNAMIC | CBRS_BORDER_ANY);
    m_toolBar.SetPaneStyle(style);
    m_toolBar.SetOwner(this);
    // With the pane as owner and no routing through the frame, the button's command arrives here,
    // where the constructor has mapped it.
    m_toolBar.SetRouteCommandsViaFrame(false);
    AdjustLayout();
    LoadTreeImage();
    m_images.SetBkColor(kWhite);
    m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    m_tree.SetItemHeight(kItemHeight);
    OnitialTipCtrl();
    // The configuration settles its work folder from what the tree shows.
    CSystemConfig::SetWorkFolderItemReader([this] { return GetWorkPath(); });
    return 0;
}

void CMainMenuParamDockPane::LoadTreeImage() {
    m_images.Create(371, 16, 1, kWhite);
    // The position in the list sets the image number: 371 is image 0, 370 image 1, and 397 image
    // 11. A bitmap inserted in the middle would shift the icons after it.
    for (int bitmap : kFurtherTreeBitmaps) m_images.Add(bitmap, kWhite);
}

void CMainMenuParamDockPane::OnitialTipCtrl() {
    m_tip.Create(this);
    m_tip.AddTool(&m_toolBar, LanguageMap::GetInstance()->GetValue("求解"));
    m_tip.SetDelayTime(200);
    m_tip.SetTipBkColor(Rgb(0, 0, 0));
    m_tip.SetTipTextColor(Rgb(255, 255, 0));
    m_tip.Activate(true);
}

void CMainMenuParamDockPane::AdjustLayout() {
    // A size message can come before the children exist, so nothing is laid out until all three
    // windows are there.
    if (!IsCreated() || !m_toolBar.IsCreated() || !m_tree.IsCreated()) return;
    const Rect client = GetClientRect();
    const int toolBarHeight = m_toolBar.CalcFixedLayout(false, true).cy;
    m_toolBar.SetWindowPos(nullptr, client.left, client.top, client.Width(), toolBarHeight,
                           SWP_NOACTIVATE | SWP_NOZORDER);
    // Leaves one pixel free on each side for the frame that OnPaint draws. In a client area of 200
    // by 500 with a tool bar 30 high, the tree starts at (1, 31) and measures 198 by 468.
    m_tree.SetWindowPos(nullptr, client.left + 1, client.top + toolBarHeight + 1, client.Width() - 2,
                        client.Height() - toolBarHeight - 2, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CMainMenuParamDockPane::OnSize(unsigned type, int cx, int cy) {
    DockablePane::OnSize(type, cx, cy);
    AdjustLayout();
}

void CMainMenuParamDockPane::OnPaint(Painter& painter) {
    if (!m_tree.IsCreated()) return;
    const Rect tree = ScreenToClient(m_tree.GetWindowRect()).Inflate(1, 1);
    painter.Draw3dRect(tree, kButtonShadow, kButtonShadow);
}

bool CMainMenuParamDockPane::PreTranslateMessage(const Message& msg) {
    // The tip sees mouse moves only when they are relayed to it, before the message goes its
    // normal way.
    if (msg.message == WM_MOUSEMOVE && m_tip.IsCreated()) m_tip.RelayEvent(msg);
    return DockablePane::PreTranslateMessage(msg);
}

void CMainMenuParamDockPane::OnRun() { SendWorkflowCommand(CMainMenuTreeCtrl::kComputeItem, 0, 0); }

// Returns an empty string when there is no tree, no work folder group, or no path set.
std::string CMainMenuParamDockPane::GetWorkPath() const {
    if (!m_tree.IsCreated()) return {};
    for (TreeItem root = m_tree.GetRootItem(); root != nullptr; root = m_tree.GetNextSiblingItem(root)) {
        if (static_cast<int>(m_tree.GetItemData(root)) != CMainMenuTreeCtrl::kWorkFolderGroup) continue;
        TreeItem child = m_tree.GetChildItem(root);
        // Only the first child is looked at, so the path item has to stay at the top of its group.
        if (child == nullptr || static_cast<int>(m_tree.GetItemData(child)) != CMainMenuTreeCtrl::kWorkPathItem) {
            continue;
        }
        const std::string text = m_tree.GetItemText(child);
        // The placeholder is compared in the current language, so the tree must show it in that
        // same language to be recognised as no path.
        return text == LanguageMap::GetInstance()->GetValue(CMainMenuTreeCtrl::kNotSet) ? std::string() : text;
    }
    return {};
}
