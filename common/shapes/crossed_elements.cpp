/*
 * Finds the current data set and collects the ids of elements that a caller's test accepts,
 * stopping early when a needed table is missing.
 */
#include "shapes/crossed_elements.h"

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/element.h"
#include "mesh/element_table.h"

CFileObject* CurrentRegionDataSet() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app != nullptr ? app->getActiveDocument() : nullptr;
    return document != nullptr ? document->GetCurrentFile() : nullptr;
}

void AppendCrossedElements(bool needsNodes, const std::function<bool(const CElement&)>& crossed,
                           std::vector<int>& ids) {
    const CFileObject* file = CurrentRegionDataSet();
    if (file == nullptr || file->GetElementTable() == nullptr) return;
    if (needsNodes && file->GetCellTable() == nullptr) return;
    // Slots may be null and are skipped; ids are appended, so earlier entries in the caller's
    // vector stay.
    for (const CElement* element : file->GetElementTable()->GetElements()) {
        if (element != nullptr && crossed(*element)) ids.push_back(element->GetElementID());
    }
}
