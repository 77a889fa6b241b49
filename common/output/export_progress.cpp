/*
 * Reports a long export's progress in the status bar and lets Escape end it; the stop flag
 * latches, so a caller polling between steps sees it even after the key is up.
 */
#include "output/export_progress.h"

#include "frame/tq_application.h"
#include "frame/tq_status_manager.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"

namespace {

void SetStatus(const std::string& text, int percent) {
    CTqApplication* app = CTqApplication::getApp();
    if (app != nullptr && app->getStatusManager() != nullptr) app->getStatusManager()->SetStatusBarTipAndProgress(text, percent);
}

}  // namespace

CExportProgress::CExportProgress() {
    // An Escape pressed before the export began does not stop it.
    plat::ui::Desktop::Get().Keys().SetDown(plat::ui::VK_ESCAPE, false);
}

CExportProgress::~CExportProgress() {
    if (!m_done) SetStatus(kIdleStatusTip, 0);
}

void CExportProgress::Done(const std::string& text) {
    SetStatus(text, 100);
    m_done = true;
}

void CExportProgress::Report(const std::string& text, int percent) { SetStatus(text, percent); }

bool CExportProgress::StopRequested() {
    // Pending input goes first, since the key state follows the key messages handled so far; a
    // negative state means the key is down.
    plat::ui::Desktop::Get().ProcessPendingInput();
    if (plat::ui::GetKeyState(plat::ui::VK_ESCAPE) < 0) m_stopped = true;
    return m_stopped;
}
