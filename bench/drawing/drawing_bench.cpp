// Drawing a 100 x 100 x 100 brick of hexahedra (1,000,000 elements) against
// baselines measured in the same run: B, one pass over every element reading
// its node ids and one value per node; T, the mesh's topology and boundary
// faces. Targets: BuildHoops in node mode <= 3 B, recolouring <= 1.5 B, one
// blanking update with one condition <= 3 B, the boundary mesh <= 3 T.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench_view_stack.h"
#include "best_time.h"
#include "brick_mesh.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "mesh/blank_table.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/constraint.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/scene/kit.h"
#include "target_report.h"

namespace {

constexpr int kSide = 100;
constexpr int kRounds = 3;

double BestSeconds(const std::function<void()>& run) { return bench::BestSeconds(kRounds, run); }

double Sink = 0;

// B: every element's node ids and one value per node.
void ElementPass(const CFileObject& file) {
    const CCellTable& cells = *file.GetCellTable();
    double sum = 0;
    for (const CElement* element : file.GetElementTable()->GetElements()) {
        if (element == nullptr) continue;
        for (int id : element->GetOrigCellIds()) {
            if (const CCell* cell = cells.GetCellById(id)) sum += cell->GetData(3);
        }
    }
    Sink += sum;
}

// T: topology and boundary faces, from no visible faces.
void Topology(CFileObject& file) {
    CElementTable& elements = *file.GetElementTable();
    for (CElement* element : elements.GetElements()) {
        if (element) element->ResetVisibleFaceIndexs();
    }
    for (CElement* element : elements.GetElements()) {
        if (element) element->BuildTopo();
    }
    elements.SignElementFace();
}

void Print(const char* what, double seconds, double baseline, const char* baselineName, double target) {
    std::printf("%-44s %8.3f s  %5.2f x %s\n", what, seconds, seconds / baseline, baselineName);
    bench::ReportTarget(what, seconds / baseline, target);
}

}  // namespace

int main() {
    bench::ViewStack stack;
    CTqDocument& document = stack.document;

    CFileObject* file = document.AppendFileObjToList(document.BuildFile("brick"));
    file->SetModeType(TIRN_MODE_3D);
    bench::FillBrick(*file, kSide);
    const double t = BestSeconds([&] { Topology(*file); });
    const double b = BestSeconds([&] { ElementPass(*file); });
    document.GetShowProp().SetShowMode(NODE_MODE);
    document.GetShowProp().m_nMesh = 0;
    document.OpenFileCompleted(file);

    const double buildHoops = BestSeconds([&] { file->BuildHoops(); });
    const double recolour = BestSeconds([&] { file->UpdateFile(); });

    CConstraint condition;
    condition.SetVariable("T");
    condition.SetValue(150);
    condition.SetActive(1);
    std::vector<CConstraint*> conditions{&condition};
    file->GetBlankTable()->UpdateBlank(conditions, 0);
    const double blanking = BestSeconds([&] { file->GetBlankTable()->UpdateBlank(conditions, 0); });
    file->GetBlankTable()->DeleteBlank();

    const double boundaryMesh = BestSeconds([&] {
        plat::scene::Open_Segment_By_Key(file->GetKey());
        plat::scene::Flush_Contents("BoundaryMesh", "everything");
        plat::scene::Close_Segment();
        file->BuildFor3DBoundarymesh();
    });

    std::printf("baseline B (element pass)  %8.3f s; baseline T (topology) %8.3f s\n", b, t);
    Print("BuildHoops, node mode", buildHoops, b, "B", 3);
    Print("recolouring (UpdateFile: switches, colours)", recolour, b, "B", 1.5);
    Print("blanking update, one condition", blanking, b, "B", 3);
    Print("boundary mesh", boundaryMesh, t, "T", 3);
    return Sink == -1 ? 1 : 0;
}
