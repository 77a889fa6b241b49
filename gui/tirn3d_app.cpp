/*
 * Builds and takes down the application object and turns its menu commands into calls on the
 * document, the template and the library's command manager. The constructor only fills the command
 * map; InitInstance then makes the document, frame, view window, view core and template in that
 * order, so handlers that use those pointers need it to have succeeded. The open, import and
 * recent-file commands all end in the template's OpenDocumentFile, and the template gets the mode
 * through a callback that reads m_openMode. ExitInstance releases everything in a fixed order.
 */
#include "tirn3d_app.h"

#include "about_dlg.h"
#include "frame/command_manager.h"
#include "frame/document.h"
#include "frame/library_folder.h"
#include "frame/run_results.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_resources.h"
#include "main_frame.h"
#include "platform/system/profile_store.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/resources.h"
#include "platform/ui/ribbon.h"
#include "recent_files.h"
#include "platform/ui/styles.h"
#include "tirn3d_doc.h"
#include "tirn3d_view_core.h"
#include "tirn_doc_template.h"

using namespace plat::ui;

namespace {

constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_APP_EXIT = 57665;
// Bound to OnImportData below, whatever the name suggests.
constexpr int ID_EXPORD_DATA = 32740;
constexpr int ID_PROJ_FILE_NEW = 32829;
constexpr int ID_APP_ABOUT = 57664;
// Numbers for the library's command manager, passed on by SendToDocument; unlike the ids around
// them they are not looked up in the command map.
constexpr int kNewProjectCommand = 240;
constexpr int ID_OPTIONN_SETTING = 32781;
constexpr int kSystemSettingCommand = 228;
constexpr const char* kProgramModule = "Morvane";

// A folder that cannot be opened sets `failure` and leaves nothing to iterate, so the loop is
// skipped and the result is false. A folder without ".uires" files counts as loaded. The first
// file that fails ends the walk, with the later ones unread.
bool LoadModule(const std::filesystem::path& folder, const char* name, std::string* error) {
    std::error_code failure;
    ResourceModule& module = Desktop::Get().GetResources().AddModule(name);
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        if (entry.path().extension() == ".uires" && !module.LoadFile(entry.path(), error)) return false;
    }
    if (failure && error) *error = "no resources in " + folder.string();
    return !failure;
}

}  // namespace

CTIRN3DApp* CTIRN3DApp::s_pApp = nullptr;

// The library's resources come first; if they fail, the program's module is not tried and the
// error text stays the library's.
bool LoadMorvaneResources(std::string* error) {
    return LoadTqResources(TqResourceFolder(), error) &&
           LoadModule(TqInstallationFolder() / "res" / kProgramModule, kProgramModule, error);
}

// The library's root is made here, ahead of InitInstance, because the constructor of CTIRN3DDoc
// already registers its document with CTqApplication::getApp(). The handlers read m_pDocument and
// m_pFrame when they run; both are still null at this point.
CTIRN3DApp::CTIRN3DApp(CDisplaySettingsFile displaySettings)
    : m_displaySettings(std::move(displaySettings)), m_pTqApplication(std::make_unique<CTqApplication>()) {
    s_pApp = this;
    Map().OnCommand(ID_FILE_NEW, [this] { m_pDocument->OnNewDocument(); });
    Map().OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    Map().OnCommand(ID_EXPORD_DATA, [this] { OnImportData(); });
    Map().OnCommand(ID_PROJ_FILE_NEW, [this] { SendToDocument(kNewProjectCommand); });
    Map().OnCommand(ID_OPTIONN_SETTING, [this] { SendToDocument(kSystemSettingCommand); });
    Map().OnCommand(ID_APP_ABOUT, [] { CAboutDlg().DoModal(); });
    Map().OnCommand(ID_FILE_SAVE, [this] { m_pDocument->DoSave(false); });
    Map().OnCommand(ID_FILE_SAVE_AS, [this] { m_pDocument->DoSave(true); });
    const auto close = [this] {
        if (m_pFrame) m_pFrame->SendMessage(WM_CLOSE);
    };
    Map().OnCommand(ID_FILE_CLOSE, close);
    // The offset from the first id is the list index: first + 2 opens files[2].
    Map().OnCommandRange(RibbonBar::kFirstRecentFileCommand, RibbonBar::kFirstRecentFileCommand + 3,
                         [this](int id) { OnOpenRecentFile(id - RibbonBar::kFirstRecentFileCommand); });
    Map().OnCommand(ID_APP_EXIT, close);
}

CTIRN3DApp::~CTIRN3DApp() {
    // Does nothing if the program already exited; otherwise it keeps the release order that plain
    // member destruction, which runs in reverse declaration order, would not give.
    ExitInstance();
    if (s_pApp == this) s_pApp = nullptr;
}

CTIRN3DApp* CTIRN3DApp::Get() { return s_pApp; }

// On false, whatever was made so far stays in its member until ExitInstance, which copes with the
// null ones.
bool CTIRN3DApp::InitInstance(const std::vector<std::filesystem::path>& files, const ViewFactory& makeView) {
    m_displaySettings.LoadDisplaySettings();
    m_pDocument = std::make_unique<CTIRN3DDoc>();
    m_pFrame = std::make_unique<CMainFrame>();
    if (!m_pFrame->Create()) return false;
    m_pFrame->AddCommandTarget(this);
    // Set before any file is opened: the document finds the frame through Desktop to show the path
    // in its title.
    Desktop::Get().SetMainWindow(m_pFrame.get());
    m_pViewWindow = makeView(*m_pFrame);
    if (!m_pViewWindow) return false;
    m_pViewCore = std::make_unique<CTIRN3DViewCore>(*m_pViewWindow, *m_pFrame);
    m_pFrame->SetActiveView(m_pViewWindow.get());
    m_pViewCore->OnInitialUpdate(m_pDocument->GetTqDocument(), m_pDocument->GetModel());
    // Both callbacks look at the members at the time of the call, so a mode set later by
    // SetOpenMode still reaches the template.
    m_pTemplate = std::make_unique<CTirnSingleDocTemplate>(
        *m_pDocument, [this] { return m_openMode; },
        [this] { m_pViewCore->OnInitialUpdate(m_pDocument->GetTqDocument(), m_pDocument->GetModel()); });
    m_pFrame->RecalcLayout();
    // Shown first, so that a large file named on the command line is read
    // in a window that shows its progress and takes Escape.
    m_pFrame->ShowWindow(SW_SHOW);
    // The outcome is not examined: a file that cannot be read still leaves the program started.
    m_pTemplate->OpenDocumentFile(files);
    CSystemConfig::GetInstance()->ReadSystemConfig();
    return true;
}

void CTIRN3DApp::ExitInstance() {
    if (m_bExited) return;
    m_bExited = true;
    SaveSettingsAtExit(m_displaySettings);
    // The template refers to the document and its callback uses the view core, so it goes before
    // both.
    m_pTemplate.reset();
    // The library's document goes first: its model view refers to the
    // view, which outlives it, and the view's window goes before the view.
    m_pDocument.reset();
    // The frame was given a plain pointer to the view window and must drop it before the window is
    // destroyed.
    if (m_pFrame) m_pFrame->SetActiveView(nullptr);
    m_pViewWindow.reset();
    m_pViewCore.reset();
    if (Desktop::Get().GetMainWindow() == m_pFrame.get()) Desktop::Get().SetMainWindow(nullptr);
    m_pFrame.reset();
    // Last, since the document's destructor still asks the library's root whether it is the active
    // one.
    m_pTqApplication.reset();
}

void CTIRN3DApp::SendToDocument(int command) {
    CTqDocument* document = m_pTqApplication->getActiveDocument();
    if (document != nullptr && document->getCmdManager() != nullptr) {
        document->getCmdManager()->SendRunCommand(command, 0, 0);
    }
}

void CTIRN3DApp::OnFileOpen() {
    // Results after a run: its data folder, its last step's result chosen.
    const std::optional<std::filesystem::path> runWorkspace =
        m_openMode == TIRN_FILE_RESULT ? LastRunWorkspace() : std::nullopt;
    // Stays empty outside result mode or without a last run; the dialog then starts with no file
    // name.
    const std::optional<std::filesystem::path> lastResult =
        runWorkspace ? LastStepResultFile(*runWorkspace / "data") : std::nullopt;
    FileDialog dialog(true, "3dTIRN", lastResult ? lastResult->filename().string() : std::string(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT |
                                             OFN_PATHMUSTEXIST | OFN_EXPLORER,
                      "TXT File (*.txt)|*.txt|Morvane File (*.3dTIRN)|*.3dTIRN|ECON File (*.econ)|*.econ|"
                      "ANSYS File (*.cdb)|*.cdb|",
                      m_pFrame.get());
    dialog.SetTitle(ShownText("打开"));
    // The folder of the last file opened, where the user left off; the work
    // folder when there is none yet.
    const std::filesystem::path lastFolder = plat::sys::ProfileStore::Instance().GetString("SystemValue", "OpenFilePath");
    std::error_code error;
    // The overload with an error code does not throw, so a stored folder that has since vanished
    // simply counts as absent.
    const bool lastFolderExists = !lastFolder.empty() && std::filesystem::is_directory(lastFolder, error);
    if (m_openMode == TIRN_FILE_ANSYS || static_cast<int>(m_openMode) == 4) {
        if (lastFolderExists) dialog.SetInitialFolder(lastFolder);
        dialog.SetFilterIndex(1);
    } else {
        // In order of preference: the last run's data folder, the last folder used, the work path.
        // Filter indexes count from 1, so 2 picks "*.3dTIRN".
        dialog.SetInitialFolder(runWorkspace       ? *runWorkspace / "data"
                                : lastFolderExists ? lastFolder
                                                   : std::filesystem::path(CSystemConfig::GetInstance()->GetWorkPath()));
        dialog.SetFilterIndex(2);
    }
    if (dialog.DoModal() != IDOK) return;
    m_pTemplate->OpenDocumentFile(dialog.GetPaths());
    plat::sys::ProfileStore::Instance().WriteInt("SystemValue", "OpenFileFilterIndex", dialog.GetFilterIndex());
}

void CTIRN3DApp::OnOpenRecentFile(int index) {
    const std::vector<std::filesystem::path> files = RecentFiles();
    // The list is read afresh, so it may be shorter than the menu suggests: with two files, index
    // 3 is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= files.size()) return;
    m_pTemplate->OpenDocumentFile({files[static_cast<std::size_t>(index)]});
}

// Leaves m_openMode alone, so the file is opened in whatever mode was set last.
void CTIRN3DApp::OnImportData() {
    FileDialog dialog(true, "txt", {}, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "txt文件(*.txt)|*.txt|",
                      m_pFrame.get());
    dialog.SetTitle(ShownText("导入数据"));
    if (dialog.DoModal() != IDOK) return;
    m_pTemplate->OpenDocumentFile({dialog.GetPathName()});
}
