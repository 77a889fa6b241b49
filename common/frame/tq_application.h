#pragma once
// The library's process-wide root: the active document, the listener the
// graphical program registers, and the service managers it owns (plug-ins,
// status, log, solver-run parameters, the UI manager of its dialogs). The graphical program creates one
// at start and deletes it at exit; everything else reaches it through
// getApp, which answers null before the root is made and after it is gone.
#include <memory>

#include "frame/fea_compute_para.h"

class CTqCommonListener;
class CTqDocument;
class CTqLogManager;
class CTqPluginManager;
class CTqStatusManager;
class CTqUIManager;

class CTqApplication {
public:
    // Also gives the set-up's captions their English translation through
    // the language map (LanguageMap::GetValue).
    CTqApplication();
    ~CTqApplication();
    CTqApplication(const CTqApplication&) = delete;
    CTqApplication& operator=(const CTqApplication&) = delete;

    static CTqApplication* getApp();

    // Not owned: the graphical program's document and main frame own them.
    CTqDocument* getActiveDocument() const { return m_pActiveDocument; }
    void setActiveDocument(CTqDocument* document) { m_pActiveDocument = document; }
    CTqCommonListener* getListener() const { return m_pListener; }
    void setListener(CTqCommonListener* listener) { m_pListener = listener; }

    CTqPluginManager* getPluginManager() const { return m_pPluginManager.get(); }
    CTqStatusManager* getStatusManager() const { return m_pStatusManager.get(); }
    CTqLogManager* getLogManager() const { return m_pLogManager.get(); }
    CFEAComputePara* getFEAComputePara() const { return m_pFEAComputePara.get(); }
    CTqUIManager* getUIManager() const { return m_pUIManager.get(); }

    // Sets the log's enabled flag, then creates TIRN3D.log anew (empty)
    // beside the library, whatever the flag.
    void enableLogFile(bool enable);

private:
    static CTqApplication* m_pApp;

    CTqDocument* m_pActiveDocument = nullptr;
    std::unique_ptr<CTqPluginManager> m_pPluginManager;
    std::unique_ptr<CTqStatusManager> m_pStatusManager;
    CTqCommonListener* m_pListener = nullptr;
    std::unique_ptr<CTqLogManager> m_pLogManager;
    std::unique_ptr<CFEAComputePara> m_pFEAComputePara;
    std::unique_ptr<CTqUIManager> m_pUIManager;
};
