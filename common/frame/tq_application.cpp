/*
 * The constructor builds the service managers first, then publishes the object through a static
 * pointer and hooks caption and text look-ups to the language map. The destructor unhooks both
 * translators before it takes the managers down in a fixed order. The pointer stays set until the
 * last manager is gone, so code run by their destructors can still reach the root.
 */
#include "frame/tq_application.h"

#include "frame/language_map.h"
#include "frame/tq_log_manager.h"
#include "frame/tq_plugin_manager.h"
#include "frame/tq_status_manager.h"
#include "frame/ui_manager.h"
#include "platform/ui/desktop.h"
#include "setup/caption_translator.h"

CTqApplication* CTqApplication::m_pApp = nullptr;

CTqApplication::CTqApplication()
    : m_pPluginManager(std::make_unique<CTqPluginManager>()),
      m_pStatusManager(std::make_unique<CTqStatusManager>()),
      m_pLogManager(std::make_unique<CTqLogManager>()),
      m_pFEAComputePara(std::make_unique<CFEAComputePara>()),
      m_pUIManager(std::make_unique<CTqUIManager>()) {
    m_pApp = this;
    SetCaptionTranslator([](const std::string& chinese) { return LanguageMap::GetInstance()->GetValue(chinese); });
    plat::ui::Desktop::Get().SetTextTranslator([](const std::string& text) { return LanguageMap::GetInstance()->GetValue(text); });
}

CTqApplication::~CTqApplication() {
    ResetCaptionTranslator();
    plat::ui::Desktop::Get().SetTextTranslator(nullptr);
    // The dialogs first: they may still read the document and the managers.
    m_pUIManager.reset();
    // Plug-ins first: their libraries may still call into the other managers.
    m_pPluginManager.reset();
    m_pStatusManager.reset();
    m_pLogManager.reset();
    m_pFEAComputePara.reset();
    // Only the root still registered clears the pointer; a later one that took its place stays
    // reachable.
    if (m_pApp == this) m_pApp = nullptr;
}

CTqApplication* CTqApplication::getApp() { return m_pApp; }

void CTqApplication::enableLogFile(bool enable) {
    m_pLogManager->enableLog(enable);
    m_pLogManager->newLog("TIRN3D");
}
