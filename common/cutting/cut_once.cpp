/*
 * Runs a cut on the active document's current file and remembers the ids it made, so that a
 * repeated call can return them without cutting. The stored file, change count and slot count must
 * all match for the record to hold. With no application, document, file or element table, the call
 * leaves ids as they were.
 */
#include "cutting/cut_once.h"

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/element_table.h"

bool CMarkCutRecord::IsCurrent(const CFileObject* file) const {
    const CElementTable* elements = file != nullptr ? file->GetElementTable() : nullptr;
    return elements != nullptr && file == m_file && elements->GetChangeCount() == m_changeCount &&
           elements->GetElements().size() == m_slots;
}

void CMarkCutRecord::CutCurrentDataSetOnce(const Cut& cut, std::vector<int>& ids) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app != nullptr ? app->getActiveDocument() : nullptr;
    CFileObject* file = document != nullptr ? document->GetCurrentFile() : nullptr;
    if (file == nullptr || file->GetElementTable() == nullptr) return;
    if (IsCurrent(file)) {
        ids.insert(ids.end(), m_ids.begin(), m_ids.end());
        return;
    }
    // A vector of its own keeps ids that the caller already held out of the record.
    std::vector<int> made;
    cut(made);
    m_file = file;
    // Read after the cut, because the cut may change the table itself; an earlier count would then
    // make the next call cut again.
    m_changeCount = file->GetElementTable()->GetChangeCount();
    m_slots = file->GetElementTable()->GetElements().size();
    m_ids = made;
    ids.insert(ids.end(), made.begin(), made.end());
}
