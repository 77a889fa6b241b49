/*
 * Connects marks, their selection and the colour map with the active document, which is looked up
 * afresh through the application on each call. A new mark goes into the document's collection
 * first, then into the current file by its identifier, and last into the tree of the dock pane.
 * Without an application or document the functions do nothing and answer with 0, null or an
 * unchanged output.
 */
#include <algorithm>

#include "display/color_bar.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/contour_object.h"
#include "frame/document.h"
#include "frame/tech_diagram_dock_pane.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark_object.h"
#include "markup/mark_collect.h"
#include "operators/select_aperture.h"
#include "operators/select_data_obj.h"

namespace {

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app != nullptr ? app->getActiveDocument() : nullptr;
}

}  // namespace

int CComFunction::AppendMarkUp(CKqMarkObject* mark) {
    if (mark == nullptr || mark->getGuid().empty()) return 0;
    CTqDocument* document = ActiveDocument();
    // Refusal by the collection ends the call before file and tree learn of the mark. A missing
    // current file or pane does not count as failure, and the result is still 1.
    if (document == nullptr || document->AppendMarkObjToCol(mark) == 0) return 0;
    if (CFileObject* file = document->GetCurrentFile()) file->AppendMarkUpToFile(mark->getGuid());
    CTqUIManager* ui = CTqApplication::getApp()->getUIManager();
    if (ui != nullptr && ui->GetTechDiagramDockPane() != nullptr) ui->GetTechDiagramDockPane()->AddTreeGlobe(mark);
    return 1;
}

void CComFunction::GetNewNodeName(const std::string& base, int type, std::string& name) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr || document->GetMarkCol() == nullptr) return;
    const auto& marks = document->GetMarkCol()->GetMarkuObjList();
    const auto count = std::count_if(marks.begin(), marks.end(),
                                     [type](const CKqMarkObject* mark) { return mark->GetTypeId() == type; });
    // With two marks of this type present, the base "Note" becomes "Note3".
    name = base + std::to_string(count + 1);
}

void CComFunction::DeSignalSelectedAll() {
    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    HTqOpSelectAperture* aperture = modelView ? modelView->getSelectApertureOp() : nullptr;
    // A null at any link is passed down the chain, so one test at the end is enough.
    HIOpSelectDataObj* marks = aperture ? aperture->GetSelectDataObjOp() : nullptr;
    if (marks) marks->DeSignalSelectedAll();
}

CColorMap* CComFunction::IsColorMap(long long key) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr || document->GetCurrentFile() == nullptr) return nullptr;
    const CColorBar* bar = document->GetTirnContour().GetColorBar();
    CColorMap* map = bar ? bar->GetColorMap() : nullptr;
    // The map is returned only when the key is that of its own mark; otherwise null.
    return map != nullptr && map->GetMarkKey() == key ? map : nullptr;
}
