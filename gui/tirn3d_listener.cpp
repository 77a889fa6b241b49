/*
 * Turns the library's listener calls into operations on the frame, the view or the application.
 * The display calls go through m_pFrame, which is not owned here and may be null; the two open
 * calls ignore it and look up the application instead. Each method returns false when the object
 * it needs is missing.
 */
#include "tirn3d_listener.h"

#include "main_frame.h"
#include "platform/ui/ribbon.h"
#include "tirn3d_app.h"
#include "tirn_doc_template.h"
#include "tirn3d_view_core.h"

bool CTirn3DListener::setStatusTips(std::string text) {
    if (m_pFrame == nullptr) return false;
    m_pFrame->SetStatusText(text);
    return true;
}

bool CTirn3DListener::OnInitSetting() {
    if (m_pFrame == nullptr) return false;
    m_pFrame->FillContourTypeCombo();
    return true;
}

bool CTirn3DListener::SetYTComboxEnable(bool enable) {
    plat::ui::RibbonComboBox* combo = m_pFrame ? m_pFrame->GetContourTypeCombo() : nullptr;
    if (combo == nullptr) return false;
    // Only the element hears of it: the update pass keeps the box enabled
    // while the view answers its command.
    combo->SetDisabled(!enable);
    return true;
}

bool CTirn3DListener::SetStatusBarTipAndProgress(std::string text, int progress) {
    if (m_pFrame == nullptr) return false;
    m_pFrame->SetStatusProgress(progress, text);
    return true;
}

bool CTirn3DListener::OpenFile(TIRNFileType type) {
    CTIRN3DApp* app = CTIRN3DApp::Get();
    if (app == nullptr) return false;
    // The mode must be set first, because OnFileOpen chooses folder and filter by it. True is
    // returned even if the user cancels.
    app->SetOpenMode(type);
    app->OnFileOpen();
    return true;
}

bool CTirn3DListener::OpenFilePath(TIRNFileType type, const std::filesystem::path& path) {
    CTIRN3DApp* app = CTIRN3DApp::Get();
    if (app == nullptr || app->GetDocTemplate() == nullptr) return false;
    app->SetOpenMode(type);
    // Here the result does tell whether the template returned a document.
    return app->GetDocTemplate()->OpenDocumentFile({path}) != nullptr;
}

bool CTirn3DListener::OnitialTabFile() {
    CTIRN3DViewCore* view = m_pFrame ? m_pFrame->GetViewCore() : nullptr;
    if (view == nullptr) return false;
    view->RefreshFileControls();
    return true;
}
