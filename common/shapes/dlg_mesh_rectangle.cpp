/*
 * Turns the outlines found in the current data set into structured grids, first as preview lines,
 * then as a mesh. ShowAndFindShape stores the outline keys, so it must run before a typed edge
 * length can have any effect. Each change of the text derives the grids anew from those keys; OK
 * derives them once more and hands them to Build, which fills the data set and completes it.
 * Rectangle and box follow the same path, one after the other.
 */
#include "shapes/dlg_mesh_rectangle.h"

#include <optional>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "platform/ui/number_entry.h"
#include "frame/document.h"
#include "frame/language_map.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"
#include "frame/tq_model_view.h"
#include "frame/tq_base_view.h"
#include "output/export_progress.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"
#include "shapes/mesh_outline_segments.h"
#include "shapes/structured_mesh.h"

namespace ui = plat::ui;
using structured_grid::Grid;

namespace {

constexpr const char* kReplaceMeshQuestion = "当前数据集已有网格，是否替换？";

// The active document with a model view and a current data set drawn in its segment.
struct Target {
    CTqDocument* document = nullptr;
    CFileObject* file = nullptr;
};

// The segment key is not tested here, so a target may have none; callers that draw compare it with
// kNoKey themselves.
std::optional<Target> CurrentTarget() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    if (document == nullptr || document->getModelView() == nullptr) return std::nullopt;
    CFileObject* file = document->GetCurrentFile();
    if (file == nullptr) return std::nullopt;
    return Target{document, file};
}

// Nullopt can come from either step: no points for the key, or no grid for the edge.
std::optional<Grid> RectangleGridOf(plat::scene::Key polygon, float edge) {
    const auto points = mesh_outline::RectanglePoints(polygon);
    return points ? structured_grid::RectangleGrid(*points, edge) : std::nullopt;
}

std::optional<Grid> BoxGridOf(plat::scene::Key shell, float edge) {
    const auto corners = mesh_outline::BoxCorners(shell);
    return corners ? structured_grid::BoxGrid(corners->first, corners->second, edge) : std::nullopt;
}

void Preview(const std::optional<Grid>& grid, const char* outlineSegment) {
    const auto target = CurrentTarget();
    // Without a grid this returns before ShowPreview, so an edge that gives none leaves the
    // earlier preview alone.
    if (!grid || !target || target->file->GetKey() == plat::scene::kNoKey) return;
    mesh_outline::ShowPreview(target->file->GetKey(), outlineSegment, grid->PreviewLines());
    CComFunction::ForceUpdate();
}

// Builds into the current data set and completes it; false when nothing was
// built for the user to change: a grid too fine for the tables (he is told)
// or a fill stopped with Escape.
bool Build(const Grid& grid, const char* outlineSegment) {
    const auto target = CurrentTarget();
    // True lets OnOK go on and close: with no data set to build into, another edge length would
    // not help.
    if (!target) return true;
    if (HasMesh(*target->file)) {
        // The user says whether the outline drawn over a mesh replaces it.
        const std::string question = LanguageMap::GetInstance()->GetValue(kReplaceMeshQuestion);
        // No is the default button, so a hasty Enter does not clear the mesh. Declining returns
        // true, which keeps the mesh and does not hold the dialog open.
        if (ui::MessageBox(question, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES) return true;
        ClearMesh(*target->file);
    }
    CExportProgress progress;
    // The callback both reports progress and steers the fill: it returns false once a stop has
    // been requested.
    const StructuredMeshResult result = BuildStructuredMesh(*target->file, grid, [&progress](int percent) {
        progress.Report("网格划分", percent);
        return !progress.StopRequested();
    });
    if (result == StructuredMeshResult::TooMany) ui::MessageBox(kTooManyCellsMessage);
    if (result == StructuredMeshResult::TooMany || result == StructuredMeshResult::Stopped) return false;
    // A result other than these and Built also ends here, before the document is marked modified,
    // but does not hold the dialog open.
    if (result != StructuredMeshResult::Built) return true;
    target->document->SetModifiedFlag();
    if (target->file->GetKey() != plat::scene::kNoKey) mesh_outline::FlushOutline(target->file->GetKey(), outlineSegment);
    target->file->BuildModel();
    // The type is set before OpenFileCompleted and the listener run, so both find it already in
    // place.
    target->file->SetFileType(TIRN_FILE_ANSYS);
    target->document->OpenFileCompleted(target->file);
    if (CTqCommonListener* listener = CTqApplication::getApp()->getListener()) listener->OnitialTabFile();
    // Seen at once, alone on its page and fitted, whatever pages came before.
    target->file->ShowFile(1);
    target->file->UpdateFile();
    if (HTqBaseView* view = target->document->getModelView()->getTqBaseView()) {
        view->FitSelection(target->file->GetKey(), false);
    }
    CComFunction::ForceUpdate();
    return true;
}

}  // namespace

CDlgMeshRectangle::CDlgMeshRectangle(ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnControl(ui::EN_CHANGE, kEdgeLengthEdit, [this] { OnEnChangeEdgeLength(); });
}

void CDlgMeshRectangle::ShowAndFindShape(int showCommand) {
    ShowWindow(showCommand);
    // The keys are reset before the edit is emptied, so a change notice raised by that write finds
    // no outline of an earlier data set to preview.
    m_polygonKey = plat::scene::kNoKey;
    m_shellKey = plat::scene::kNoKey;
    SetDlgItemText(kEdgeLengthEdit, "");
    const auto target = CurrentTarget();
    if (!target || target->file->GetKey() == plat::scene::kNoKey) return;
    m_polygonKey = mesh_outline::FindRectangle(target->file->GetKey());
    m_shellKey = mesh_outline::FindBox(target->file->GetKey());
}

float CDlgMeshRectangle::EdgeLength() const { return structured_grid::ParseEdgeLength(GetDlgItemText(kEdgeLengthEdit)); }

void CDlgMeshRectangle::OnEnChangeEdgeLength() {
    PreviewRectangleMesh();
    PreviewBoxMesh();
}

void CDlgMeshRectangle::PreviewRectangleMesh() { Preview(RectangleGridOf(m_polygonKey, EdgeLength()), mesh_outline::kRectSegment); }

void CDlgMeshRectangle::PreviewBoxMesh() { Preview(BoxGridOf(m_shellKey, EdgeLength()), mesh_outline::kBoxSegment); }

bool CDlgMeshRectangle::BuildRectangleMesh() {
    const std::optional<Grid> grid = RectangleGridOf(m_polygonKey, EdgeLength());
    // A grid with fewer than 2 in cells[1] is not built. True still lets OnOK go on to the box.
    if (!grid || grid->cells[1] < 2) return true;
    return Build(*grid, mesh_outline::kRectSegment);
}

// No grid counts as done, so a missing box does not keep the dialog open.
bool CDlgMeshRectangle::BuildBoxMesh() {
    const std::optional<Grid> grid = BoxGridOf(m_shellKey, EdgeLength());
    return !grid || Build(*grid, mesh_outline::kBoxSegment);
}

void CDlgMeshRectangle::OnOK() {
    // An outline to mesh needs an edge that is a positive number.
    const bool outline = m_polygonKey != plat::scene::kNoKey || m_shellKey != plat::scene::kNoKey;
    // With no outline found the edge is not checked, and OK closes the dialog even when the edit
    // is empty.
    if (outline && !ui::ReadNumberField(*this, kEdgeLengthEdit, ui::NumberRange::Positive())) return;
    // Too fine a grid, or a stopped one, keeps the dialog open for another edge.
    if (!BuildRectangleMesh() || !BuildBoxMesh()) return;
    Dialog::OnOK();
}
