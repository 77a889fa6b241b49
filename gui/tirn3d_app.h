#pragma once
// The program's application object: the library's root, the display
// settings loaded before any window, the one document, the frame and the
// view, the open mode of the next open dialog, and the application's
// commands (open, import, save, new project, system setting, About). At
// exit the settings and the configuration are written when they were read.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display_settings_file.h"
#include "files/file_types.h"
#include "platform/ui/message_map.h"

class CMainFrame;
class CTIRN3DDoc;
class CTIRN3DViewCore;
class CTirnSingleDocTemplate;
class CTqApplication;
namespace plat::ui {
class Window;
}

class CTIRN3DApp : public plat::ui::CommandMap {
public:
    // Makes the view's window as a child of the frame (a screen view for
    // the program, a plain window in tests).
    using ViewFactory = std::function<std::unique_ptr<plat::ui::Window>(CMainFrame&)>;

    explicit CTIRN3DApp(CDisplaySettingsFile displaySettings = CDisplaySettingsFile());
    ~CTIRN3DApp() override;
    CTIRN3DApp(const CTIRN3DApp&) = delete;
    CTIRN3DApp& operator=(const CTIRN3DApp&) = delete;

    static CTIRN3DApp* Get();

    // Settings, document, frame and view, then the files of the command
    // line, the configuration read again; false when a window cannot be made.
    bool InitInstance(const std::vector<std::filesystem::path>& files, const ViewFactory& makeView);
    // Writes what was loaded and takes everything down; runs once.
    void ExitInstance();

    TIRNFileType GetOpenMode() const { return m_openMode; }
    void SetOpenMode(TIRNFileType mode) { m_openMode = mode; }
    // The multi-file open dialog; the chosen files take the open road.
    void OnFileOpen();
    // One ".txt" file through the open road.
    void OnImportData();
    // Opens the index-th of the recent files the application menu lists.
    void OnOpenRecentFile(int index);

    CTIRN3DDoc* GetDocument() const { return m_pDocument.get(); }
    CMainFrame* GetMainFrame() const { return m_pFrame.get(); }
    plat::ui::Window* GetViewWindow() const { return m_pViewWindow.get(); }
    CTIRN3DViewCore* GetViewCore() const { return m_pViewCore.get(); }
    CTirnSingleDocTemplate* GetDocTemplate() const { return m_pTemplate.get(); }
    const CDisplaySettingsFile& GetDisplaySettings() const { return m_displaySettings; }

private:
    void SendToDocument(int command);

    static CTIRN3DApp* s_pApp;
    CDisplaySettingsFile m_displaySettings;
    TIRNFileType m_openMode = static_cast<TIRNFileType>(0);
    std::unique_ptr<CTqApplication> m_pTqApplication;
    std::unique_ptr<CTIRN3DDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<plat::ui::Window> m_pViewWindow;
    std::unique_ptr<CTIRN3DViewCore> m_pViewCore;
    std::unique_ptr<CTirnSingleDocTemplate> m_pTemplate;
    bool m_bExited = false;
};

// The library's and the program's resources from the installation folder
// (res/TIRN3DCommon and res/Morvane); false with the first error.
bool LoadMorvaneResources(std::string* error);
