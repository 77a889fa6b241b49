// Picking on a 100 x 100 x 100 brick of hexahedra (1,000,000 elements) drawn
// in a 1000 x 800 view, fitted, against a baseline measured in the same run:
// B, one pass reading every element's node positions. Figures: the slower of
// the boundary-node and the face rectangle over the middle quarter of the
// window (target <= 2 B), and the slower of the face click and the
// colour-level click at the centre (target <= 1 B).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "best_time.h"
#include "brick_mesh.h"
#include "display/contour_data.h"
#include "frame/contour_object.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_model.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/tq_selection_set.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "operators/add_color_level.h"
#include "operators/select_cell_node_by_boudary.h"
#include "operators/select_cell_node_by_boudary_face.h"
#include "platform/scene/view/event_info.h"
#include "setup/dlg_boundary_settings.h"
#include "target_report.h"

namespace {

namespace scene = plat::scene;

// Sets up a document, a view and a brick, then plays mouse events into the view and times how long
// each pick takes. The events reach whichever operator was last given to the view, so main
// installs an operator, times its gestures and then installs the next. The boundary-node operator
// gets the rectangle only, the face operator both rectangle and click, and the colour-level
// operator the click only. Times are divided by that of one plain pass over the elements' nodes.
constexpr int kSide = 100;
constexpr int kRounds = 3;
constexpr int kWidth = 1000, kHeight = 800;

// The brick with its topology built, as a data set read from a file has it.
void FillBrick(CFileObject& file) {
    bench::FillBrick(file, kSide);
    CElementTable& elements = *file.GetElementTable();
    for (CElement* element : elements.GetElements()) {
        if (element) element->BuildTopo();
    }
    // Comes after every element has built its topology, since a face is known to be on the
    // boundary only once all possible neighbours have been seen.
    elements.SignElementFace();
}

// Collects the sums of ElementPass; main reads it at the end, which gives the timed reads a use.
double Sink = 0;

// B: every element's node positions.
void ElementPass(const CFileObject& file) {
    const CCellTable& cells = *file.GetCellTable();
    // Summing into a local keeps writes to the global out of the loop.
    double sum = 0;
    for (const CElement* element : file.GetElementTable()->GetElements()) {
        if (element == nullptr) continue;
        for (int id : element->GetOrigCellIds()) {
            if (const CCell* cell = cells.GetCellById(id)) sum += cell->GetCellPoint().x;
        }
    }
    Sink += sum;
}

// Hands the event directly to the view's handler, with no window system or queue in between, so
// the pick's work is done within the timed call as far as the handler does it at once.
int Send(HTqBaseView& view, scene::HEventType type, int x, int y, unsigned flags = 0) {
    scene::HEventInfo event(&view);
    event.SetPoint(type, x, y, flags);
    return view.HandleEvent(event);
}

// A left drag over the middle quarter of the window.
void MiddleRectangle(HTqBaseView& view) {
    // The drag goes from (250, 200) through (500, 400) to (750, 600): half the width by half the
    // height, hence a quarter of the area.
    Send(view, scene::HE_LButtonDown, kWidth / 4, kHeight / 4, scene::MVO_LBUTTON);
    Send(view, scene::HE_MouseMove, kWidth / 2, kHeight / 2, scene::MVO_LBUTTON);
    Send(view, scene::HE_MouseMove, 3 * kWidth / 4, 3 * kHeight / 4, scene::MVO_LBUTTON);
    // Sent without the button flag, because the button is no longer held once it is released.
    Send(view, scene::HE_LButtonUp, 3 * kWidth / 4, 3 * kHeight / 4);
}

// Press and release fall on the same pixel, (500, 400), with no move between them, so this is a
// click and not a drag.
void CentreClick(HTqBaseView& view) {
    Send(view, scene::HE_LButtonDown, kWidth / 2, kHeight / 2, scene::MVO_LBUTTON);
    Send(view, scene::HE_LButtonUp, kWidth / 2, kHeight / 2);
}

// Shows the time and its multiple of B for the reader, then passes the same multiple on to be
// compared with the target.
void Print(const char* what, double seconds, double baseline, double target) {
    std::printf("%-34s %8.3f s  %5.2f x B\n", what, seconds, seconds / baseline);
    bench::ReportTarget(what, seconds / baseline, target);
}

}  // namespace

int main() {
    CTqApplication app;
    CTqDocument document;
    app.setActiveDocument(&document);
    HTqBaseModel model;
    HTqBaseView view(&model, nullptr, "opengl");
    view.Init();
    view.SetSelection(new HTqSelectionSet(&view, false));
    view.SetWindowSize(kWidth, kHeight);
    auto* modelView = new CTqModelView(&document);
    document.setModelView(modelView);
    modelView->setTqBaseView(&view);
    modelView->init();
    document.BuildHoops();

    CFileObject* file = document.AppendFileObjToList(document.BuildFile("brick"));
    file->SetModeType(TIRN_MODE_3D);
    FillBrick(*file);
    document.GetShowProp().SetShowMode(NODE_MODE);
    document.GetShowProp().m_nContour = 1;
    document.OpenFileCompleted(file);
    document.GetTirnContour().SetCurrentConName("T");
    file->ShowFile(1);
    view.SetProjMode(scene::ProjOrthographic);
    view.SetViewMode(scene::HViewIso, false, false);
    // Fitting comes after the projection and the direction are set, because the brick's outline in
    // the window depends on both.
    modelView->OnViewZoomwindow();

    const double b = bench::BestSeconds(kRounds, [&] { ElementPass(*file); });
    // Both selection operators are given this dialog's address, so it has to outlive their use; it
    // lives until main returns.
    CDlgBoundarySettings dialog;

    auto* nodes = new HIOpSelectCellNodeByBoudary(modelView, 1000);
    nodes->setCellNodeDlg(&dialog);
    view.SetTqOperator(nodes);
    const double nodeRectangle = bench::BestSeconds(kRounds, [&] { MiddleRectangle(view); });

    auto* faces = new HIOpSelectCellNodeByBoudaryFace(modelView, 1000);
    faces->setCellNodeDlg(&dialog);
    view.SetTqOperator(faces);
    const double faceRectangle = bench::BestSeconds(kRounds, [&] { MiddleRectangle(view); });
    const double faceClick = bench::BestSeconds(kRounds, [&] { CentreClick(view); });
    // Taken while the face operator is still installed. The view is given another operator below,
    // and this pointer is not used after that.
    const std::size_t pickedElements = faces->GetSelectedFaces().size();

    CContourData* levels = document.GetTirnContour().GetContourDataCol()->GetContourData("T");
    // The count before the clicks is subtracted from the count after them, so the printed line
    // shows whether the clicks really added levels. Without data for "T" both counts are 0.
    const std::size_t levelsBefore = levels ? levels->GetValueList().size() : 0;
    view.SetTqOperator(new HIOpAddColorLevel(modelView, 32790));
    const double levelClick = bench::BestSeconds(kRounds, [&] { CentreClick(view); });
    // The last operator is taken off the view before the results are printed and the model view is
    // detached.
    view.SetTqOperator(nullptr);
    std::printf("faces picked by the clicks and rectangles: %zu elements; levels added: %zu\n",
                pickedElements, (levels ? levels->GetValueList().size() : 0) - levelsBefore);

    std::printf("baseline B (element node positions) %8.3f s\n", b);
    Print("boundary-node rectangle", nodeRectangle, b, 2);
    Print("face rectangle", faceRectangle, b, 2);
    Print("face click", faceClick, b, 1);
    Print("colour-level click", levelClick, b, 1);
    // Of each pair the slower one counts, so a fast pick cannot hide a slow one.
    std::printf("rectangle pick: %.2f\n", std::max(nodeRectangle, faceRectangle) / b);
    std::printf("click pick: %.2f\n", std::max(faceClick, levelClick) / b);
    // The document outlives the view, which was declared later, so the model view bound to that
    // view is detached while both still exist.
    document.setModelView(nullptr);
    return Sink == -1 ? 1 : 0;
}
