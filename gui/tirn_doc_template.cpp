#include "tirn_doc_template.h"

#include "frame/document.h"
#include "open_file_tips.h"
#include "platform/system/profile_store.h"
#include "platform/ui/desktop.h"
#include "tirn3d_doc.h"

CTirnSingleDocTemplate::CTirnSingleDocTemplate(CTIRN3DDoc& document, std::function<TIRNFileType()> openMode,
                                               std::function<void()> afterOpen)
    : m_document(document), m_openMode(std::move(openMode)), m_afterOpen(std::move(afterOpen)) {}

CTIRN3DDoc* CTirnSingleDocTemplate::OpenDocumentFile(const std::vector<std::filesystem::path>& paths) {
    if (paths.empty()) return nullptr;
    CTqDocument& document = m_document.GetTqDocument();
    constexpr int kAdd = 2;
    const bool loaded = document.GetFileCount() > 0;
    int choice = kAdd;
    if (loaded) {
        COpenFileTips question(plat::ui::Desktop::Get().GetMainWindow());
        if (question.DoModal() != plat::ui::IDOK) return nullptr;
        choice = COpenFileTips::GetOpenChoice();
    }
    bool opened = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i == 0) {
            plat::sys::ProfileStore::Instance().WriteString("SystemValue", "OpenFilePath",
                                                            paths[i].parent_path().string());
        }
        if (choice == kAdd && (i > 0 || loaded)) document.AdjustBeforeOpenFile(kAdd);
        // The loaded data sets are replaced by the first file that is read;
        // one cancelled or refused leaves them as they were.
        opened = m_document.OnOpenDocument(paths[i], m_openMode(), choice);
        if (!opened) continue;
        choice = kAdd;
        // Only a file read refreshes the lists and fits the camera again: a
        // cancelled or refused one leaves the view as the user had it.
        if (m_afterOpen) m_afterOpen();
    }
    return opened ? &m_document : nullptr;
}
