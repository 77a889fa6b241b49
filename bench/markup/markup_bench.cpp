// The selection line's division of a 1000 x 1000 quadrilateral mesh against
// one pass that reads every element's node points, and the axes' scales of
// a view 1 m wide at x = 5e5 against the same view at the origin.
#include <cstdio>
#include <memory>
#include <vector>

#include "best_time.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_model.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/tq_selection_set.h"
#include "markup/coordinate_object.h"
#include "markup/kq_mark_selection_line.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/scene/camera.h"
#include "target_report.h"

namespace {

// Builds two equal quadrilateral meshes in one document and times three things over them: a read
// of all node points, a division of the elements by a line, and an update of the axes' scales.
// Results are judged as ratios of times taken in the same run, so the speed of the machine largely
// cancels out. The division is measured while the first mesh is the only one. The second is then
// added, and the two are shown in turn through the same view.
constexpr int kSide = 1000;
constexpr int kRounds = 3;

// Ids start at 1 and run along x first, with kSide + 1 nodes to a row: (0, 0) is 1, (1000, 0) is
// 1001 and (0, 1) is 1002.
int NodeId(int i, int j) { return 1 + i + (kSide + 1) * j; }

void FillQuads(CFileObject& file, double x0, double size) {
    CCellTable& cells = *file.GetCellTable();
    CElementTable& elements = *file.GetElementTable();
    // Both sizes equal the highest id handed out below: 1,002,001 nodes and 1,000,000 elements.
    cells.SetCellSize((kSide + 1) * (kSide + 1));
    elements.SetElementSize(kSide * kSide);
    for (int j = 0; j <= kSide; ++j)
        for (int i = 0; i <= kSide; ++i) cells.addCells(std::make_unique<CCell>(NodeId(i, j), x0 + i * size, j * size, 0.0));
    int id = 0;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            auto element = std::make_unique<CElement>(&file);
            element->SetElementID(++id);
            // Corners go round the quadrilateral, not row by row; the first element gets 1, 2,
            // 1003, 1002.
            for (int node : {NodeId(i, j), NodeId(i + 1, j), NodeId(i + 1, j + 1), NodeId(i, j + 1)}) element->AppendCellID(node);
            elements.AddElement(std::move(element));
        }
}

double ReadNodes(const CFileObject& file) {
    const CCellTable& cells = *file.GetCellTable();
    double sum = 0;
    for (const CElement* element : file.GetElementTable()->GetElements()) {
        if (!element) continue;
        // A node shared by four elements is read four times, so one pass makes 4,000,000 look-ups.
        // The result is used unchecked because FillQuads adds a node for every id it appends.
        for (int id : element->GetOrigCellIds()) {
            const MPoint3 p = cells.GetCellById(id)->GetCellPoint();
            sum += p.x + p.y;
        }
    }
    return sum;
}

// The camera over a window 1 m wide centred at (x, 0.5).
void LookAt(HTqBaseView& view, double x) {
    plat::scene::Camera camera;
    // Starting from the view's own camera keeps whatever settings are not overwritten here.
    view.GetCamera(camera);
    camera.position = {static_cast<float>(x), 0.5f, -1000};
    camera.target = {static_cast<float>(x), 0.5f, 0};
    camera.up = {0, 1, 0};
    camera.fieldWidth = 1;
    // Half the width, matching the 800 x 400 window.
    camera.fieldHeight = 0.5f;
    view.SetCamera(camera);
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
    view.SetWindowSize(800, 400);
    auto* modelView = new CTqModelView(&document);
    document.setModelView(modelView);
    modelView->setTqBaseView(&view);
    modelView->init();
    document.BuildHoops();

    CFileObject* file = document.AppendFileObjToList(document.BuildFile("bench.3dtirn"));
    file->SetModeType(TIRN_MODE_2D);
    FillQuads(*file, 0, 0.001);

    // Volatile, so that the sums and counts must really be computed and the timed work cannot be
    // optimised away.
    volatile double sink = 0;
    const double baseline = bench::BestSeconds(kRounds, [&] { sink = sink + ReadNodes(*file); });
    const double divide = bench::BestSeconds(kRounds, [&] {
        // New vectors in each round: results do not pile up, and their allocation is part of the
        // measured time.
        std::vector<int> one, two;
        CKqMarkSelectionLine::DivideCell(file->GetElementTable(), {0.1, 0.2, 0}, {0.9, 0.7, 0}, one, two);
        sink = sink + static_cast<double>(one.size() + two.size());
    });
    bench::ReportTarget("DivideCell, 1000 x 1000 quads / one pass reading the node points", divide / baseline, 1.5);

    // The scales of a view 1 m wide, at the origin and at x = 5e5, each over its own model.
    CFileObject* far = document.AppendFileObjToList(document.BuildFile("far.3dtirn"));
    far->SetModeType(TIRN_MODE_2D);
    FillQuads(*far, 5e5, 0.001);
    document.OpenFileCompleted(file);
    document.ShowCoordinate(true);
    // Exactly one of the two files is shown, and the camera is placed before the clock starts, so
    // only the update itself is timed.
    const auto scales = [&](CFileObject* shown, double x) {
        file->ShowFile(shown == file);
        far->ShowFile(shown == far);
        LookAt(view, x);
        return bench::BestSeconds(kRounds, [&] { document.GetCoordObj()->UpdateCoordinate(); });
    };
    // Both files are completed before either scale is measured, so the two timings see the same
    // document.
    document.OpenFileCompleted(far);
    const double atOrigin = scales(file, 0.5);
    const double atFar = scales(far, 5e5 + 0.5);
    bench::ReportTarget("UpdateCoordinate at x = 5e5 / at the origin", atFar / atOrigin, 2);
    // Locals go in reverse order, the view before the document; without this the document would
    // still hold a model view that was given the dead view.
    document.setModelView(nullptr);
    return sink == -1 ? 1 : 0;
}
