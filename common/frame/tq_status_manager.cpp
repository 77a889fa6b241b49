/*
 * Looks up the application and its listener anew on each call, so a listener set later is picked
 * up, and forwards the text after LanguageMap has mapped it; the progress value goes through
 * unchanged.
 */
#include "frame/tq_status_manager.h"

#include "frame/language_map.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"

namespace {

CTqCommonListener* Listener() {
    CTqApplication* app = CTqApplication::getApp();
    return app == nullptr ? nullptr : app->getListener();
}

}  // namespace

CTqStatusManager::~CTqStatusManager() = default;

void CTqStatusManager::setStatusTips(std::string text) {
    if (CTqCommonListener* listener = Listener()) listener->setStatusTips(LanguageMap::GetInstance()->GetValue(text));
}

void CTqStatusManager::SetStatusBarTipAndProgress(std::string text, int progress) {
    if (CTqCommonListener* listener = Listener()) {
        listener->SetStatusBarTipAndProgress(LanguageMap::GetInstance()->GetValue(text), progress);
    }
}
