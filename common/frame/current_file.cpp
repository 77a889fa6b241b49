/*
 * Follows application, active document and current data set in turn, giving null at the first
 * missing one.
 */
#include "frame/current_file.h"

#include "frame/tq_application.h"
#include "frame/document.h"

CFileObject* GetCurrentFileObject() {
    const CTqApplication* app = CTqApplication::getApp();
    const CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    return document ? document->GetCurrentFile() : nullptr;
}
