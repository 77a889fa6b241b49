/*
 * Flips display flags kept in the active document's show properties and redraws. The contour and
 * both mesh commands collect the shown data sets first, leave before touching a flag when there
 * are none, and then pass the new state to each of them. The two mesh commands share
 * ToggleExclusive and ShowMeshOn, with the flags swapped. The contour-line switch passes nothing
 * on: it sets its flag and updates the view.
 */
#include "frame/display_commands.h"

#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"
#include "frame/tq_model_view.h"

PLAT_UI_IMPLEMENT_SERIAL(CBGControlCommand, CPlainCommand, 203)
PLAT_UI_REGISTER_CLASS(CBGControlCommand);
PLAT_UI_IMPLEMENT_SERIAL(CYTShowCommand, CPlainCommand, 214)
PLAT_UI_REGISTER_CLASS(CYTShowCommand);
PLAT_UI_IMPLEMENT_SERIAL(CWGShowCommand, CPlainCommand, 215)
PLAT_UI_REGISTER_CLASS(CWGShowCommand);
PLAT_UI_IMPLEMENT_SERIAL(CBoundaryMeshShowCommand, CPlainCommand, 229)
PLAT_UI_REGISTER_CLASS(CBoundaryMeshShowCommand);
PLAT_UI_IMPLEMENT_SERIAL(CSameValueLineCommand, CPlainCommand, 230)
PLAT_UI_REGISTER_CLASS(CSameValueLineCommand);

namespace {

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

std::vector<CFileObject*> ActiveFiles(const CTqDocument& document) {
    std::vector<CFileObject*> files;
    document.GetActiveFiles(files);
    return files;
}

void RedrawModelView(const CTqDocument& document) {
    if (CTqModelView* view = document.getModelView()) view->update();
}

// One of the two mesh forms: switched off alone, or switched on with the
// other one off, so both are never on together.
void ToggleExclusive(int& toggled, int& other) {
    // From (0, 1) the result is (1, 0); from (1, 0) it is (0, 0). The other flag is left alone
    // when switching off.
    if (toggled != 0) {
        toggled = 0;
    } else {
        toggled = 1;
        other = 0;
    }
}

void ShowMeshOn(const std::vector<CFileObject*>& files, const CTIRN3DShowProp& show) {
    // Both flags go to every file, because turning one form on may just have turned the other off.
    for (CFileObject* file : files) file->ShowMesh(show.m_nMesh, show.m_nBoundaryMesh);
}

}  // namespace

bool CBGControlCommand::Run(std::int64_t, std::uint64_t) { return true; }

bool CYTShowCommand::Run(std::int64_t, std::uint64_t) {
    CTqDocument* document = ActiveDocument();
    const std::vector<CFileObject*> files = document ? ActiveFiles(*document) : std::vector<CFileObject*>{};
    if (files.empty()) return false;
    int& contour = document->GetShowProp().m_nContour;
    // Any value but 0 counts as on, so the flag is 0 or 1 after this.
    contour = contour != 0 ? 0 : 1;
    for (CFileObject* file : files) file->ShowContour(contour);
    RedrawModelView(*document);
    // The application needs no null test here: without it there would be no document. The box is
    // enabled when the new state is 0.
    if (CTqCommonListener* listener = CTqApplication::getApp()->getListener()) listener->SetYTComboxEnable(contour == 0);
    return true;
}

bool CWGShowCommand::Run(std::int64_t, std::uint64_t) {
    CTqDocument* document = ActiveDocument();
    const std::vector<CFileObject*> files = document ? ActiveFiles(*document) : std::vector<CFileObject*>{};
    if (files.empty()) return false;
    CTIRN3DShowProp& show = document->GetShowProp();
    ToggleExclusive(show.m_nMesh, show.m_nBoundaryMesh);
    ShowMeshOn(files, show);
    RedrawModelView(*document);
    return true;
}

bool CBoundaryMeshShowCommand::Run(std::int64_t, std::uint64_t) {
    CTqDocument* document = ActiveDocument();
    const std::vector<CFileObject*> files = document ? ActiveFiles(*document) : std::vector<CFileObject*>{};
    if (files.empty()) return false;
    CTIRN3DShowProp& show = document->GetShowProp();
    ToggleExclusive(show.m_nBoundaryMesh, show.m_nMesh);
    ShowMeshOn(files, show);
    CComFunction::Update();
    return true;
}

bool CSameValueLineCommand::Run(std::int64_t, std::uint64_t) {
    CTqDocument* document = ActiveDocument();
    // Unlike the mesh and contour commands, this needs a current data set, not a shown one.
    if (!document || !document->GetCurrentFile()) return false;
    int& lines = document->GetShowProp().m_nSameValueLine;
    lines = lines != 0 ? 0 : 1;
    RedrawModelView(*document);
    return true;
}
