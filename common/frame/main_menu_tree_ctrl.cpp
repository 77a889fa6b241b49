/*
 * Builds the workflow tree from a fixed table and turns clicks and menu entries on it into work
 * for the active document. Create makes the window and then fills it; from then on the item data
 * ties everything together, as both the command number to send and the key by which items are
 * found again. A double click posts its item's number back to the tree, while the context menu
 * handlers read the selection anew when their entry is chosen. The current load kind and the work
 * folder are shown by changing items in place, and custom drawing keeps the selection visible
 * without focus.
 */
#include "frame/main_menu_tree_ctrl.h"

#include <strings.h>

#include <filesystem>

#include "frame/command_manager.h"
#include "frame/document.h"
#include "frame/language_map.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "platform/system/process.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_map.h"
#include "platform/ui/painter.h"

using namespace plat::ui;

namespace {

// These ids tie the entries of both language menus to the handlers mapped in the constructor;
// OnRButtonDown also removes entries by them.
constexpr int kSetParameter = 4178;
constexpr int kSetCurrent = 32949;
constexpr int kCompute = 4055;
constexpr int kModify = 4056;
constexpr int kOpenFolder = 32800;
constexpr int kChineseMenu = 374;
constexpr int kEnglishMenu = 2039;
constexpr ColorRef kUnfocusedSelection = 0xFF9933;

// A null caption marks the row whose text comes from WorkPathItemText. Levels run from 1 to 3,
// because OnitialTree keeps four parent slots and writes the slot of the row's own level.
struct TreeRow {
    int level;
    const char* caption;
    int data;
    int image;
};

// The workflow in insertion order; level 1 is a root, children follow their
// parent. The work-path item (level 2 under 218) takes its text apart.
constexpr TreeRow kRows[] = {
    {1, "工作目录", 218, 4},     {2, nullptr, 219, 4},         {1, "前处理", 200, 0},
    {2, "建立新模型", 248, 1},   {3, "矩形", 238, 1},          {3, "长方体", 241, 1},
    {3, "网格划分", 239, 1},     {2, "导入外部模型", 225, 1},  {2, "导入已有模型", 233, 1},
    {2, "材料定义", 201, 1},     {2, "分析类型", 205, 1},      {2, "边界设置", 247, 1},
    {1, "求解模块", 220, 5},     {2, "荷载控制", 206, 1},      {3, "一般静力问题", 207, 3},
    {3, "开挖问题", 208, 2},     {2, "计算控制", 209, 1},      {2, "输出控制", 210, 1},
    {2, "计算", 213, 5},         {1, "后处理", 221, 0},        {2, "读取结果", 226, 1},
    {2, "绘制曲线", 234, 1},     {2, "云图", 214, 6},          {2, "网格", 215, 7},
    {2, "切面", 222, 8},         {2, "剖面", 216, 9},          {2, "动画显示", 224, 11},
    {1, "系统设置", 227, 0},     {2, "设置", 228, 0},
};
// Groups expanded once the tree is built.
constexpr int kExpandedGroups[] = {200, 220, 221};
// Groups without a context menu.
constexpr int kGroups[] = {200, 206, 218, 220, 221, 248};

bool Contains(const int* begin, const int* end, int value) {
    for (const int* it = begin; it != end; ++it) {
        if (*it == value) return true;
    }
    return false;
}

}  // namespace

// The document and its manager are looked up at each call, so the command goes to whichever
// document is active then; with a link of the chain absent it is dropped silently.
void SendWorkflowCommand(int type, long long first, unsigned long long second) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CCommandObjManager* commands = document ? document->getCmdManager() : nullptr;
    if (commands != nullptr) commands->SendRunCommand(type, first, second);
}

// Building the tree and refreshing the item both take their text from here, so the two agree; only
// the placeholder is translated, not the folder.
std::string WorkPathItemText() {
    const std::string& path = CSystemConfig::GetInstance()->GetWorkPath();
    return path.empty() ? LanguageMap::GetInstance()->GetValue(CMainMenuTreeCtrl::kNotSet) : path;
}

namespace {
// Runs an item's command once the double click that asked for it is over:
// a modal dialog opened inside the click would find the pointer still held
// by the tree and take no mouse input.
constexpr unsigned kRunItemMessage = WM_APP + 1;
}  // namespace

CMainMenuTreeCtrl::CMainMenuTreeCtrl() {
    // The item number travels in the message itself, so a selection change between posting and
    // handling does not alter which command runs.
    Map().OnMessage(kRunItemMessage, [](WParam w, LParam) -> LResult {
        const int data = static_cast<int>(w);
        // The work-path item is sent with 1 as first argument, the same call
        // On32953ModifyWorkspace makes; other items send 0.
        SendWorkflowCommand(data, data == kWorkPathItem ? 1 : 0, 0);
        return 0;
    });
    Map().OnCommand(kSetParameter, [this] { On32947SettingParam(); });
    Map().OnCommand(kSetCurrent, [this] { On32948SetCurrent(); });
    Map().OnCommand(kCompute, [this] { On32951ComputeMode(); });
    Map().OnCommand(kModify, [this] { On32953ModifyWorkspace(); });
    Map().OnCommand(kOpenFolder, [this] { OnOpenFloder(); });
    // The tree consumes its selection notices; a focus change repaints the
    // selection in its focused or unfocused look.
    Map().OnNotifyReflectEx(TVN_SELCHANGED, [](NotifyHeader&, LResult&) { return true; });
    Map().OnNotifyReflectEx(NM_SETFOCUS, [this](NotifyHeader&, LResult&) {
        Invalidate();
        return false;
    });
    Map().OnNotifyReflectEx(NM_KILLFOCUS, [this](NotifyHeader&, LResult&) {
        Invalidate();
        return false;
    });
    Map().OnNotifyReflect(NM_CUSTOMDRAW, [this](NotifyHeader& header, LResult& result) {
        DrawUnfocusedSelection(header, result);
    });
}

bool CMainMenuTreeCtrl::Create(Style style, const Rect& rect, Window* parent, int id) {
    TreeCtrl::Create(parent, id, rect, style);
    OnitialTree();
    return true;
}

void CMainMenuTreeCtrl::OnitialTree() {
    const LanguageMap* language = LanguageMap::GetInstance();
    // Slot 0 stays null, so level 1 rows become roots; slot n holds the latest item of level n.
    // For example "矩形", level 3, goes under slot 2, which then holds "建立新模型".
    TreeItem parents[4] = {nullptr, nullptr, nullptr, nullptr};
    for (const TreeRow& row : kRows) {
        const std::string text = row.caption ? language->GetValue(row.caption) : WorkPathItemText();
        TreeItem item = InsertItem(text, row.image, row.image, parents[row.level - 1]);
        SetItemData(item, static_cast<ItemData>(row.data));
        parents[row.level] = item;
    }
    // Expanding waits until the loop is done, when the groups have their children.
    for (int group : kExpandedGroups) Expand(FindItemByData(group), TVE_EXPAND);
}

int CMainMenuTreeCtrl::SelectedItemData() const {
    TreeItem item = GetSelectedItem();
    return item ? static_cast<int>(GetItemData(item)) : -1;
}

void CMainMenuTreeCtrl::OnLButtonDblClk(unsigned flags, Point point) {
    CTreeCtrlExBom::OnLButtonDblClk(flags, point);
    // Only a double-click on an item runs its command: one on empty space
    // would otherwise run whatever was selected before, the solver included.
    unsigned hit = 0;
    // HitTest can also name an item for a point beside its label or on its expand button, so the
    // flags are tested as well.
    if (HitTest(point, &hit) == nullptr || (hit & TVHT_ONITEM) == 0) return;
    const int data = SelectedItemData();
    if (data < 0) return;
    PostMessage(kRunItemMessage, static_cast<WParam>(data), 0);
}

// The menu is made for the selected item, not for the one under the pointer. Groups and an empty
// selection get none.
void CMainMenuTreeCtrl::OnRButtonDown(unsigned, Point) {
    const int data = SelectedItemData();
    if (data < 0 || Contains(std::begin(kGroups), std::end(kGroups), data)) return;
    const CTqResourceGuard guard;
    Menu menu;
    if (!menu.LoadMenu(CSystemConfig::GetInstance()->IsCHSLang() ? kChineseMenu : kEnglishMenu)) return;
    Menu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    // Removing by command id rather than by position keeps one removal from shifting the target of
    // the next.
    const auto remove = [popup](std::initializer_list<int> commands) {
        for (int command : commands) popup->RemoveMenu(command, MF_BYCOMMAND);
    };
    // The two load kinds keep kSetParameter and kSetCurrent.
    if (data == kGeneralLoadItem || data == kExcavationItem) {
        remove({kCompute, kModify, kOpenFolder});
    } else if (data == kComputeItem) {
        // The compute item keeps kSetParameter and kCompute.
        remove({kSetCurrent, kModify, kOpenFolder});
    } else if (data == kWorkPathItem) {
        // The work path keeps kModify and kOpenFolder.
        remove({kSetParameter, kSetCurrent, kCompute});
    } else {
        // The remaining items have only kSetParameter left of the five.
        remove({kOpenFolder, kModify, kSetCurrent, kCompute});
    }
    const Point at = Desktop::Get().GetCursorPos();
    // The tree is the menu's owner, so the chosen entry comes back to the handlers mapped in the
    // constructor. The position must be in screen coordinates, hence the cursor query.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CMainMenuTreeCtrl::On32947SettingParam() {
    const int data = SelectedItemData();
    if (data < 0) return;
    if (data == kWorkPathItem) {
        SendWorkflowCommand(kWorkPathItem, 1, 0);
    } else if (data == kComputeItem) {
        // The compute item's own number, 213, is what On32951ComputeMode sends, so its parameter
        // entry sends 231 instead.
        SendWorkflowCommand(231, 0, 0);
    } else {
        SendWorkflowCommand(data, 0, 0);
    }
}

void CMainMenuTreeCtrl::On32948SetCurrent() {
    const int data = SelectedItemData();
    if (data < 0) return;
    // The menu offers this entry only for items 207 and 208, so 1 means the general load and 0 the
    // excavation, as in SetLoadControlType.
    SendWorkflowCommand(212, data == kExcavationItem ? 0 : 1, 0);
}

void CMainMenuTreeCtrl::On32951ComputeMode() {
    if (SelectedItemData() >= 0) SendWorkflowCommand(kComputeItem, 0, 0);
}

void CMainMenuTreeCtrl::On32953ModifyWorkspace() {
    if (SelectedItemData() >= 0) SendWorkflowCommand(kWorkPathItem, 1, 0);
}

void CMainMenuTreeCtrl::OnOpenFloder() {
    if (SelectedItemData() < 0) return;
    OpenWorkFolder();
}

void OpenWorkFolder() {
    // The desktop's own opener, given the folder as one argument: never a
    // shell, so no character of the folder's name is interpreted. The path is
    // absolute, so a name starting with "-" cannot be taken for an option
    // (the opener knows no "--").
    const std::filesystem::path folder = CSystemConfig::GetInstance()->GetWorkPath();
    std::error_code error;
    // The error_code form does not throw; if it fails, the folder is passed on as configured.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    plat::sys::StartDetached("xdg-open", {(error ? folder : absolute).string()});
}

// Both items must be found before either image changes, so the marks cannot end up half switched.
// Kind 1 gives item 207 image 3 and item 208 image 2, which is also how kRows starts out.
void CMainMenuTreeCtrl::SetLoadControlType(int kind) {
    TreeItem group = FindItemByData(kLoadControlGroup);
    if (group == nullptr) return;
    TreeItem general = FindItemByData(kGeneralLoadItem, group);
    TreeItem excavation = FindItemByData(kExcavationItem, group);
    if (general == nullptr || excavation == nullptr) return;
    const int current = 3;
    const int other = 2;
    SetItemImage(general, kind != 0 ? current : other, kind != 0 ? current : other);
    SetItemImage(excavation, kind != 0 ? other : current, kind != 0 ? other : current);
}

void CMainMenuTreeCtrl::ModifyWorkSpaceItem() {
    if (TreeItem item = FindItemByData(kWorkPathItem)) SetItemText(item, WorkPathItemText());
}

// Each stage has to ask for the next through the result: the control's prepaint asks for item
// notices, an item's prepaint sets the colours and asks for a postpaint, and the postpaint draws
// the frame. Dropping one of these answers ends the chain there.
void CMainMenuTreeCtrl::DrawUnfocusedSelection(NotifyHeader& header, LResult& result) {
    auto& draw = static_cast<CustomDrawNotify&>(header);
    result = CDRF_DODEFAULT;
    if (draw.hwndFrom != this) return;
    const auto item = reinterpret_cast<TreeItem>(draw.dwItemSpec);
    const bool unfocusedSelection = IsWindowEnabled() && item != nullptr &&
                                    GetItemState(item, TVIS_SELECTED) != 0 && !HasFocus();
    if (draw.dwDrawStage == CDDS_PREPAINT) {
        result = CDRF_NOTIFYITEMDRAW;
    } else if (draw.dwDrawStage == CDDS_ITEMPREPAINT && IsWindowEnabled()) {
        if (unfocusedSelection) {
            draw.clrText = Rgb(255, 255, 255);
            draw.clrTextBk = kUnfocusedSelection;
        }
        result = CDRF_NOTIFYPOSTPAINT;
    } else if (draw.dwDrawStage == CDDS_ITEMPOSTPAINT && IsWindowEnabled()) {
        if (unfocusedSelection && draw.painter != nullptr) {
            Rect text;
            // The last argument limits the rectangle to the label, so the frame surrounds the text
            // and not the whole row.
            if (GetItemRect(item, &text, true)) {
                draw.painter->SetPen(Pen{PS_SOLID, 1, kUnfocusedSelection});
                draw.painter->SetBrush(Brush::Hollow());
                draw.painter->DrawRectangle(text);
            }
        }
        result = CDRF_SKIPDEFAULT;
    }
}
