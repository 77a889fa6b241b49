/*
 * Walks from the application to its active document and current file, giving null at the first
 * missing link.
 */
#include "setup/active_data_set.h"

#include "frame/document.h"
#include "frame/tq_application.h"

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

CFileObject* ActiveDataSet() {
    CTqDocument* document = ActiveDocument();
    return document ? document->GetCurrentFile() : nullptr;
}
