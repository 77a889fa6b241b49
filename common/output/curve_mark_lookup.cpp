/*
 * Resolves a GUID to a curve chart through the application, its active document and that
 * document's marks, treating a mark of another type like a missing one.
 */
#include "output/curve_mark_lookup.h"

#include "frame/document.h"
#include "frame/tq_application.h"
#include "markup/mark_collect.h"
#include "output/kq_mark_curve_plotting.h"

CKqMarkCurvePlotting* FindCurveMarkByGuid(std::string& guid) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CKqMarkCollect* marks = document ? document->GetMarkCol() : nullptr;
    if (marks == nullptr) return nullptr;
    auto* mark = guid.empty() ? nullptr : dynamic_cast<CKqMarkCurvePlotting*>(marks->FindByGuid(guid));
    if (mark == nullptr) guid.clear();
    return mark;
}
