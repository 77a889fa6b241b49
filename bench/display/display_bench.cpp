// Contour lines and slices of large models against a baseline measured in
// the same run: B, one pass over the elements computing each element's
// minimum and maximum of the variable. Models: a 100 x 100 x 100 brick of
// hexahedra and a 1000 x 1000 plate of quadrilaterals, both with a smooth
// node variable and its default levels. Targets: each ratio <= 3.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench_view_stack.h"
#include "best_time.h"
#include "display/contour_data.h"
#include "display/contour_line_table.h"
#include "display/slice_table.h"
#include "files/file_object.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "target_report.h"

namespace {

constexpr int kRounds = 3;

double Smooth(double x, double y, double z) { return std::sin(x / 200) + std::cos(y / 300) + z / 50; }

// Nodes carry X, Y, Z and T; an nx x ny x nz grid of hexahedra, or of
// quadrilaterals when nz is 0.
void FillGrid(CFileObject& file, int nx, int ny, int nz) {
    CCellTable& cells = *file.GetCellTable();
    CElementTable& elements = *file.GetElementTable();
    CContourData* t = file.GetContourDatas()->CreateContourData("T");
    const auto node = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
    cells.SetCellSize((nx + 1) * (ny + 1) * (nz + 1));
    elements.SetElementSize(nx * ny * std::max(nz, 1));
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                cells.BuildCell(node(i, j, k), i, j, k);
                const double value = Smooth(i, j, k);
                cells.GetCellById(node(i, j, k))->AddCellData(value);
                t->UpdateMinMaxValue(value);
            }
    int id = 0;
    for (int k = 0; k < std::max(nz, 1); ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                auto element = std::make_unique<CElement>(&file);
                element->SetElementID(++id);
                element->SetMaterialId(1);
                const auto add = [&](int a, int b, int c) { element->AppendCellID(node(a, b, c)); };
                add(i, j, k), add(i + 1, j, k), add(i + 1, j + 1, k), add(i, j + 1, k);
                if (nz > 0) add(i, j, k + 1), add(i + 1, j, k + 1), add(i + 1, j + 1, k + 1), add(i, j + 1, k + 1);
                CElement* stored = element.get();
                elements.AddElement(std::move(element));
                stored->BuildTopo();
            }
    elements.SignElementFace();
}

double BestSeconds(const std::function<void()>& run) { return bench::BestSeconds(kRounds, run); }

double Sink = 0;

// B: each element's minimum and maximum of the variable.
void ElementRanges(const CFileObject& file) {
    const CCellTable& cells = *file.GetCellTable();
    double sum = 0;
    for (const CElement* element : file.GetElementTable()->GetElements()) {
        if (element == nullptr) continue;
        double low = HUGE_VAL;
        double high = -HUGE_VAL;
        for (int id : element->GetOrigCellIds()) {
            if (const CCell* cell = cells.GetCellById(id)) {
                low = std::min(low, cell->GetData(3));
                high = std::max(high, cell->GetData(3));
            }
        }
        sum += high - low;
    }
    Sink += sum;
}

// A data set of the grid, read, drawn and shown with T current.
CFileObject* OpenGrid(CTqDocument& document, int nx, int ny, int nz) {
    document.ClearFile();
    CFileObject* file = document.AppendFileObjToList(document.BuildFile("grid"));
    file->SetModeType(nz > 0 ? TIRN_MODE_3D : TIRN_MODE_2D);
    FillGrid(*file, nx, ny, nz);
    document.OpenFileCompleted(file);
    document.GetTirnContour().SetCurrentConName("T");
    return file;
}

}  // namespace

int main() {
    bench::ViewStack stack;
    CTqDocument& document = stack.document;
    document.GetShowProp().m_nMesh = 0;

    CFileObject* brick = OpenGrid(document, 100, 100, 100);
    const double b3 = BestSeconds([&] { ElementRanges(*brick); });
    const double lines3 = BestSeconds([&] { brick->ShowSameValueLine(1); });
    // Between the node layers x = 50 and x = 51.
    const auto slice = [&] {
        brick->GetSliceTable()->ComputeSlices("X", 50.5f);
        brick->BuildSlice();
    };
    const auto start = std::chrono::steady_clock::now();
    slice();
    const double unbuilt = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    brick->GetElementTable()->WaitForBVHBuild();
    const double sliced = BestSeconds(slice);

    CFileObject* plate = OpenGrid(document, 1000, 1000, 0);
    const double b2 = BestSeconds([&] { ElementRanges(*plate); });
    const double lines2 = BestSeconds([&] { plate->ShowSameValueLine(1); });

    std::printf("baseline B (element ranges): brick %.3f s, plate %.3f s\n", b3, b2);
    std::printf("contour lines 3D: %.2f (%.3f s)\n", lines3 / b3, lines3);
    std::printf("contour lines 2D: %.2f (%.3f s)\n", lines2 / b2, lines2);
    std::printf("slice: %.2f (%.3f s; %.2f before the hierarchy is built)\n", sliced / b3, sliced,
                unbuilt / b3);
    bench::ReportTarget("contour lines 3D", lines3 / b3, 3);
    bench::ReportTarget("contour lines 2D", lines2 / b2, 3);
    bench::ReportTarget("slice", sliced / b3, 3);
    return Sink == -1 ? 1 : 0;
}
