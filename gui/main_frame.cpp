/*
 * Builds and runs the frame window round the 3D view. The constructor maps the command handlers;
 * Create then makes the window, listener, ribbon, workflow pane and status bar in that order, and
 * the destructor takes their registrations back from the application. The object and property
 * panes are made when first asked for. Ribbon controls are looked up by id and filled from the
 * active document and the configuration. Key messages reach PreTranslateMessage, which drops F1,
 * switches full screen and posts accelerators as commands. The window's placement is restored in
 * Create and stored in OnDestroy.
 */
#include "main_frame.h"

#include <algorithm>
#include <strings.h>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/hoops_settings.h"
#include "frame/language_map.h"
#include "frame/main_menu_param_dock_pane.h"
#include "frame/tech_diagram_dock_pane.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_status_manager.h"
#include "frame/ui_manager.h"
#include "frame_keys.h"
#include "frame_placement.h"
#include "recent_files.h"
#include "platform/system/profile_store.h"
#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "propgrid/workspace_dim_information.h"
#include "tirn3d_app.h"
#include "tirn3d_doc.h"
#include "tirn3d_listener.h"

using namespace plat::ui;

namespace {

constexpr int kTipPaneWidth = 600;
// Upper end, inclusive, of the message range that PreTranslateMessage treats as keyboard input;
// WM_KEYDOWN is the lower end.
constexpr unsigned kLastKeyMessage = 0x0109;
// Where the frame's workspace values live (the look of the window).
constexpr const char* kWorkspaceSection = "Workspace";
constexpr const char* kLookKey = "ApplicationLook";

// Null when there is no application or it has no active document, so callers test the result once
// for both cases.
CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

}  // namespace

// The look comes from the profile, or is kLastLook when none is stored. Handlers are mapped before
// Create has made any pane, so they must cope with null pane pointers.
CMainFrame::CMainFrame()
    : m_nAppLook(static_cast<unsigned>(
          plat::sys::ProfileStore::Instance().GetInt(kWorkspaceSection, kLookKey, kLastLook))) {
    Map().OnCommandRange(kFirstLook, kLastLook, [this](int id) { OnApplicationLook(static_cast<unsigned>(id)); });
    // One handler marks the whole range: with look 210 stored, only the item with id 210 gets the
    // radio mark.
    Map().OnUpdateCommandUIRange(kFirstLook, kLastLook,
                                 [this](CmdUI& ui) { ui.SetRadio(ui.m_nID == static_cast<int>(m_nAppLook)); });
    Map().OnCommand(kMainMenuCheck, [this] {
        if (m_pWorkflowPane) m_pWorkflowPane->ShowPane(!m_pWorkflowPane->IsPaneVisible(), false, false);
    });
    Map().OnUpdateCommandUI(kMainMenuCheck, [this](CmdUI& ui) {
        ui.SetCheck(m_pWorkflowPane && m_pWorkflowPane->IsPaneVisible() ? 1 : 0);
    });
    // A pane not made yet counts as invisible, so the first use of this command asks to show it
    // and thereby creates it.
    Map().OnCommand(kObjectPaneCheck, [this] { ShowObjectPane(!IsObjectPaneVisible()); });
    Map().OnUpdateCommandUI(kObjectPaneCheck, [this](CmdUI& ui) { ui.SetCheck(IsObjectPaneVisible() ? 1 : 0); });
    Map().OnCommand(kPropertyPaneCheck, [this] { ShowPropertyPane(!IsPropertyPaneVisible()); });
    Map().OnUpdateCommandUI(kPropertyPaneCheck, [this](CmdUI& ui) { ui.SetCheck(IsPropertyPaneVisible() ? 1 : 0); });
    // Unlike the check box command above, this one shows the pane and never hides it.
    Map().OnCommand(kPropertyMenuItem, [this] { ShowPropertyPane(true); });
}

// The application and its UI manager hold plain pointers to members of this frame, so they are
// cleared before the members are destroyed. The listener and the two panes made on demand are
// cleared only if they are still this frame's own, which leaves another owner's registration in
// place.
CMainFrame::~CMainFrame() {
    if (CTqApplication* app = CTqApplication::getApp()) {
        if (app->getListener() == m_pListener.get()) app->setListener(nullptr);
        app->getUIManager()->SetMenuParamDockPane(nullptr);
        if (app->getUIManager()->GetTechDiagramDockPane() == m_pObjectPane.get()) {
            app->getUIManager()->SetTechDiagramDockPane(nullptr);
        }
        if (app->getUIManager()->GetMarkupPropPane() == m_pPropertyPane.get()) {
            app->getUIManager()->SetMarkupPropPane(nullptr);
        }
        app->getUIManager()->setMainRibbonBar(nullptr);
    }
    // Done while the members still exist and while virtual calls still reach this class; in the
    // base destructor an OnDestroy call would no longer come to the override here.
    if (IsCreated()) DestroyWindow();
}

// Needs an existing CTqApplication, since getApp is used without a test. A false return undoes
// nothing: parts made before the failure, and the listener's registration, stay until the
// destructor runs.
bool CMainFrame::Create() {
    if (!CreateFrame("Morvane", Rect::FromSize(80, 60, 1280, 860))) return false;
    if (const auto placement = StoredFramePlacement()) SetWindowPlacement(*placement);
    m_pListener = std::make_unique<CTirn3DListener>(this);
    CTqApplication::getApp()->setListener(m_pListener.get());
    const std::string language = CSystemConfig::GetInstance()->GetLanguage();

    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_ribbon.Create(this, 0, {}, WS_CHILD | WS_VISIBLE)) return false;
    // Letter case does not matter, so "eng" selects the English ribbon as well; every other value,
    // an empty one included, selects the Chinese one.
    const bool english = strcasecmp(language.c_str(), "ENG") == 0;
    if (!m_ribbon.LoadFromResource(english ? kEnglishRibbon : kChineseRibbon)) return false;
    SetRibbonBar(&m_ribbon);
    ShowRecentFiles();
    CTqApplication::getApp()->getUIManager()->setMainRibbonBar(&m_ribbon);
    // Runs the same path as a choice by the user, so the stored look also sets the docking mode
    // and is written back to the profile.
    OnApplicationLook(m_nAppLook);
    if (!CreateMainMenuPane()) return false;

    if (!m_status.Create(this, 0, {}, WS_CHILD | WS_VISIBLE)) return false;
    const std::string tipText = LanguageMap::GetInstance()->GetValue(kIdleStatusTip);
    auto tip = std::make_unique<RibbonStatusBarPane>(kTipPane, tipText, true);
    tip->SetFixedTextWidth(kTipPaneWidth);
    m_status.AddElement(std::move(tip), tipText);
    auto progress = std::make_unique<RibbonProgressBar>(kProgressBar, 300, 25);
    // Matches the range SetStatusProgress accepts, so a percentage is used as the position
    // unscaled.
    progress->SetRange(0, 100);
    m_status.AddExtendedElement(std::move(progress), "进度条");
    auto group = std::make_unique<RibbonElement>(RibbonElementKind::ButtonsGroup, 0, "");
    auto button = std::make_unique<RibbonElement>(RibbonElementKind::Button, kShowHideButton, "");
    button->SetImage(0);
    group->AddSubItem(std::move(button));
    m_status.AddExtendedElement(std::move(group), "显示/隐藏操作");
    SetStatusBar(&m_status);

    SetDockingMode(DockingMode::Smart);
    EnableAutoHidePanes(CBRS_ALIGN_ANY);
    // Used without a test because CreateMainMenuPane has succeeded by now; a failure there has
    // already left Create.
    m_pWorkflowPane->EnableDocking(CBRS_ALIGN_ANY);
    DockPane(m_pWorkflowPane.get());
    // Has to follow LoadFromResource, because it removes buttons from the loaded panels and picks
    // their names by the loaded ribbon's id. The layout is computed afterwards, with the buttons
    // already gone.
    ApplyStructuralUnitUI();
    RecalcLayout();
    return true;
}

// Does nothing more once the pane exists. The pane is held locally until its window is made, so a
// failure leaves the member null and the UI manager without a pointer to a destroyed pane.
bool CMainFrame::CreateMainMenuPane() {
    if (m_pWorkflowPane) return true;
    auto pane = std::make_unique<CMainMenuParamDockPane>();
    const std::string caption = LanguageMap::GetInstance()->GetValue("Morvane主菜单");
    const Style style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT | CBRS_FLOAT_MULTI;
    if (!pane->Create(caption, this, Rect::FromSize(0, 0, 200, 300), true, kWorkflowPaneId, style)) return false;
    m_pWorkflowPane = std::move(pane);
    if (CTqUIManager* manager = CTqApplication::getApp()->getUIManager()) {
        manager->SetMenuParamDockPane(m_pWorkflowPane.get());
    }
    return true;
}

// The first call creates the pane even when show is false, and then hides it. If an earlier pane
// has lost its window, a new one replaces it and its pointer is passed to the UI manager. When
// creation fails the member is left as it was, so the next call tries again.
bool CMainFrame::ShowObjectPane(bool show) {
    if (m_pObjectPane && m_pObjectPane->IsCreated()) {
        m_pObjectPane->ShowPane(show, false, false);
        return true;
    }
    auto pane = std::make_unique<CTechDiagramDockablePane>();
    const Style style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_RIGHT | CBRS_FLOAT_MULTI;
    if (!pane->Create(LanguageMap::GetInstance()->GetValue("对象"), this, Rect::FromSize(0, 0, 300, 300), true, kObjectPaneId, style)) return false;
    m_pObjectPane = std::move(pane);
    m_pObjectPane->EnableDocking(CBRS_ALIGN_ANY);
    DockPane(m_pObjectPane.get());
    m_pObjectPane->ShowPane(show, false, false);
    RecalcLayout();
    if (CTqUIManager* manager = CTqApplication::getApp()->getUIManager()) {
        manager->SetTechDiagramDockPane(m_pObjectPane.get());
    }
    return true;
}

bool CMainFrame::ShowPropertyPane(bool show) {
    // An existing pane gets SetMulNode before it is shown or hidden, so it does not appear with
    // the contents of an earlier selection.
    if (m_pPropertyPane && m_pPropertyPane->IsCreated()) {
        m_pPropertyPane->SetMulNode();
        m_pPropertyPane->ShowPane(show, false, true);
        return true;
    }
    auto pane = std::make_unique<CWorkSpaceDimInformation>();
    const Style style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_RIGHT | CBRS_FLOAT_MULTI;
    if (!pane->Create(LanguageMap::GetInstance()->GetValue("属性"), this, Rect::FromSize(0, 0, 300, 300), true, kObjectPaneId, style)) return false;
    m_pPropertyPane = std::move(pane);
    m_pPropertyPane->EnableDocking(CBRS_ALIGN_ANY);
    DockPane(m_pPropertyPane.get());
    if (CTqUIManager* manager = CTqApplication::getApp()->getUIManager()) {
        manager->SetMarkupPropPane(m_pPropertyPane.get());
    }
    m_pPropertyPane->SetMulNode();
    m_pPropertyPane->ShowPane(show, false, true);
    RecalcLayout();
    return true;
}

// The three tests go from pointer to window to visibility: the pane may not have been made, or its
// window may already be gone. The object pane's test below works alike.
bool CMainFrame::IsPropertyPaneVisible() const {
    return m_pPropertyPane != nullptr && m_pPropertyPane->IsCreated() && m_pPropertyPane->IsPaneVisible();
}

bool CMainFrame::IsObjectPaneVisible() const {
    return m_pObjectPane != nullptr && m_pObjectPane->IsCreated() && m_pObjectPane->IsPaneVisible();
}

void CMainFrame::OnApplicationLook(unsigned look) {
    // The desktop theme draws the window; the look is still kept and marked.
    m_nAppLook = look;
    // Looks 205 to 207 leave the docking mode as it is; 208 to 219 set it to Smart.
    if (look >= 208) SetDockingMode(DockingMode::Smart);
    RedrawWindow();
    plat::sys::ProfileStore::Instance().WriteInt(kWorkspaceSection, kLookKey, static_cast<int>(look));
}

void CMainFrame::SetStatusText(const std::string& text) {
    if (RibbonElement* tip = m_status.FindByID(kTipPane)) tip->SetText(text);
    m_status.Invalidate();
}

// An out-of-range percent, or a missing bar, drops the text as well: 120 with "Done" changes
// neither the bar nor the tip.
void CMainFrame::SetStatusProgress(int percent, const std::string& text) {
    auto* progress = m_status.FindByIDAs<RibbonProgressBar>(kProgressBar);
    if (percent < 0 || percent > 100 || progress == nullptr) return;
    progress->SetPos(percent, true);
    if (!text.empty()) SetStatusText(text);
    m_status.Invalidate();
}

// Looked up in the ribbon on each call; the member just keeps the latest result, which is null
// when the ribbon has no such control. The edit getters below do the same.
RibbonComboBox* CMainFrame::GetContourTypeCombo() {
    m_pContourCombo = m_ribbon.FindByIDAs<RibbonComboBox>(kContourCombo);
    return m_pContourCombo;
}

RibbonComboBox* CMainFrame::GetCurrentFileCombo() const {
    return m_ribbon.FindByIDAs<RibbonComboBox>(kCurrentFileCombo);
}

RibbonComboBox* CMainFrame::GetReferenceFileCombo() const {
    return m_ribbon.FindByIDAs<RibbonComboBox>(kReferenceFileCombo);
}

RibbonEdit* CMainFrame::GetColorBarWidthEdit() {
    m_pColorBarWidthEdit = m_ribbon.FindByIDAs<RibbonEdit>(kColorBarWidthEdit);
    return m_pColorBarWidthEdit;
}

RibbonEdit* CMainFrame::GetColorBarHeightEdit() {
    m_pColorBarHeightEdit = m_ribbon.FindByIDAs<RibbonEdit>(kColorBarHeightEdit);
    return m_pColorBarHeightEdit;
}

RibbonEdit* CMainFrame::GetTranslucencyEdit() {
    m_pTranslucencyEdit = m_ribbon.FindByIDAs<RibbonEdit>(kTranslucencyEdit);
    return m_pTranslucencyEdit;
}

// Without a document the combo keeps its items; with a document that has no contour data it ends
// up empty. Equations are left out of the list.
void CMainFrame::FillContourTypeCombo() {
    CTqDocument* document = ActiveDocument();
    RibbonComboBox* combo = document ? GetContourTypeCombo() : nullptr;
    if (combo == nullptr) return;
    combo->RemoveAllItems();
    const CContourDatas* variables = document->GetTirnContour().GetContourDataCol();
    if (variables == nullptr) return;
    for (const auto& variable : variables->GetContourDatas()) {
        if (!variable->IsEquation()) combo->AddItem(variable->GetName());
    }
    // The current name may have no item, for instance when it belongs to an equation skipped
    // above; then nothing is selected.
    const int current = combo->FindItem(variables->GetCurrentContourDataName());
    if (current >= 0) combo->SelectItem(current);
}

void CMainFrame::FillCurrentFileCombo() {
    RibbonComboBox* combo = GetCurrentFileCombo();
    if (combo == nullptr) return;
    combo->RemoveAllItems();
    CTqDocument* document = ActiveDocument();
    const int count = document ? document->GetFileCount() : 0;
    if (count <= 0) return;
    // Three files give "1/3", "2/3" and "3/3". File ids count from 1 and items from 0, so the
    // current file with id 2 selects item 1, "2/3".
    for (int i = 1; i <= count; ++i) combo->AddItem(std::to_string(i) + "/" + std::to_string(count));
    if (const CFileObject* current = document->GetCurrentFile()) combo->SelectItem(current->GetFileID() - 1);
}

void CMainFrame::FillReferenceFileCombo() {
    RibbonComboBox* combo = GetReferenceFileCombo();
    if (combo == nullptr) return;
    combo->RemoveAllItems();
    CTqDocument* document = ActiveDocument();
    const int count = document ? document->GetFileCount() : 0;
    if (count <= 0) return;
    for (int i = 1; i <= count; ++i) combo->AddItem(std::to_string(i));
    // The id counts from 1 as the item texts do, so id 1 selects item 0.
    combo->SelectItem(document->GetTirnContour().GetPeferenceFileID() - 1);
}

// Fills both edits or neither: if the ribbon lacks one of them, the other keeps its text.
void CMainFrame::FillColorBarSizeEdits() {
    RibbonEdit* width = GetColorBarWidthEdit();
    RibbonEdit* height = GetColorBarHeightEdit();
    if (width == nullptr || height == nullptr) return;
    const CSystemConfig* config = CSystemConfig::GetInstance();
    width->SetEditText(std::to_string(config->GetColorBarWidth()));
    height->SetEditText(std::to_string(config->GetColorBarHight()));
}

// A true return means the message is used up here. The order matters: F1 is dropped first, then
// full screen is tried whatever has the focus, and only then the accelerators, which depend on the
// focus.
bool CMainFrame::PreTranslateMessage(const Message& msg) {
    const bool keyboard = msg.message >= WM_KEYDOWN && msg.message <= kLastKeyMessage;
    // The program has no F1 help: F1, and keys while it is held, are dropped.
    if (keyboard && (Desktop::Get().Keys().IsDown(VK_F1) || (msg.message == WM_KEYDOWN && msg.wParam == VK_F1))) {
        return true;
    }
    if (msg.message == WM_KEYDOWN) {
        const int key = static_cast<int>(msg.wParam);
        const bool control = Desktop::Get().Keys().IsDown(VK_CONTROL);
        // Each key works in one direction only. Esc outside full screen and Ctrl+F inside it fall
        // through to the accelerators and then to the base class.
        if ((key == VK_ESCAPE && m_bFullScreen) || (key == 'F' && control && !m_bFullScreen)) {
            ToggleFullScreen();
            return true;
        }
        // Accelerators act only with the focus on the 3D view (or nowhere):
        // typing into edit boxes of panes, dialogs and the ribbon stays there.
        const Window* focus = Desktop::Get().GetFocus();
        const int command = FrameAcceleratorCommand(key, control);
        if (command != 0 && (focus == nullptr || focus == GetActiveView())) {
            // Posted, so that a dialog it opens starts after the key's handling.
            PostMessage(WM_COMMAND, static_cast<WParam>(command));
            return true;
        }
    }
    return FrameWindow::PreTranslateMessage(msg);
}

void CMainFrame::ShowRecentFiles() {
    std::vector<std::string> names;
    for (const std::filesystem::path& file : RecentFiles()) names.push_back(file.filename().string());
    m_ribbon.SetRecentFileNames(names);
}

void CMainFrame::OnClose() {
    const CTIRN3DApp* app = CTIRN3DApp::Get();
    // A false result from SaveModified keeps the window open; with no application or document
    // there is nothing to ask about and the frame closes.
    if (app != nullptr && app->GetDocument() != nullptr && !app->GetDocument()->SaveModified()) return;
    FrameWindow::OnClose();
}

void CMainFrame::OnDestroy() {
    // The placement is taken before the base class handles the destruction. In full screen the
    // current one is the enlarged rectangle, which must not come back at the next start.
    StoreFramePlacement(m_bFullScreen ? m_savedPlacement : GetWindowPlacement());
    FrameWindow::OnDestroy();
}

void CMainFrame::ToggleFullScreen() {
    if (m_bFullScreen) {
        m_bFullScreen = false;
        SetWindowPlacement(m_savedPlacement);
        SetWindowPlacement(m_savedPlacement);
        return;
    }
    // Without a view the mode is not entered. The placement saved just before does no harm then,
    // as it is read only while m_bFullScreen is set.
    m_savedPlacement = GetWindowPlacement();
    const Window* view = GetActiveView();
    if (view == nullptr) return;
    const Size screen = Desktop::Get().GetDriver().ScreenSize();
    // Example: screen 1920 x 1080, frame (0, 0) to (1280, 860), view (200, 150) to (1270, 830).
    // The frame becomes (-200, -150) to (1930, 1110); less the margins of 200 and 10 across and
    // 150 and 30 down, the view gets exactly 1920 x 1080.
    const Rect frame = GetWindowRect();
    const Rect shown = view->GetWindowRect();
    // Grown by what lies round the view, so that the view alone covers the screen.
    m_fullScreenRect = {frame.left - shown.left, frame.top - shown.top, frame.right + (screen.cx - shown.right),
                        frame.bottom + (screen.cy - shown.bottom)};
    m_bFullScreen = true;
    // Works on a copy, so m_savedPlacement keeps the state to return to. A maximised frame has to
    // go to the normal state, since normalPosition describes only that one.
    WindowPlacement placement = m_savedPlacement;
    placement.showCmd = SW_SHOWNORMAL;
    placement.normalPosition = m_fullScreenRect;
    SetWindowPlacement(placement);
}

// Separators are optional: "1,0,1" and "101" both give {1, 0, 1}.
std::vector<int> CMainFrame::ParseButtonFlags(const std::string& text) {
    std::vector<int> flags;
    for (char c : text) {
        if (c == '1' || c == '0') flags.push_back(c == '1' ? 1 : 0);
    }
    return flags;
}

RibbonPanel* CMainFrame::FindRibbonPanel(const std::string& name) const { return m_ribbon.FindPanel(name); }

void CMainFrame::RemovePanelButtons(const std::string& panelName, const std::string& flagsText) {
    RibbonPanel* panel = FindRibbonPanel(panelName);
    if (panel == nullptr) return;
    const std::vector<int> flags = ParseButtonFlags(flagsText);
    // Buttons without a flag stay and surplus flags are ignored. With flags "100" and four
    // buttons, count is 3: positions 2 and 1 are removed, 0 and 3 remain.
    const int count = std::min(static_cast<int>(flags.size()), panel->GetCount());
    // From the last to the first, so the positions still to look at stay.
    for (int position = count - 1; position >= 0; --position) {
        if (flags[static_cast<std::size_t>(position)] == 0) panel->Remove(position);
    }
}

// Meant for a freshly loaded ribbon: flags go by position, so a second pass would apply them to
// the buttons that moved up.
void CMainFrame::ApplyStructuralUnitUI() {
    // The panels carry the same buttons in both ribbons, named in its language.
    const bool english = m_ribbon.GetResourceId() == kEnglishRibbon;
    RemovePanelButtons(english ? "Structural Element" : "结构单元", CHoopsSettings::StructuralUnitUI);
    RemovePanelButtons(english ? "Reinforced Element" : "增强结构单元", CHoopsSettings::ReinforcedStructuralUnitUI);
}
