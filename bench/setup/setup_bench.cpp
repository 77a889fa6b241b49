// Boundary conditions and the material filter on a 100 x 100 x 100 brick of
// hexahedra (1,000,000 elements), against baselines measured in the same
// run: S, the boundary nodes' triangles and lines inserted straight into the
// scene; T, the mesh's topology and boundary faces. Targets: UX added on
// every boundary node through the boundary dialog, signs redrawn, <= 2 S;
// the material filter's Apply without the redraw <= 1.5 T.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bench_view_stack.h"
#include "best_time.h"
#include "files/file_object.h"
#include "frame/tq_resource_guard.h"
#include "frame/tq_resources.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/scene/kit.h"
#include "platform/ui/messages.h"
#include "setup/dlg_boundary_settings.h"
#include "setup/material.h"
#include "setup/material_table.h"
#include "target_report.h"

namespace {

namespace scene = plat::scene;

// Times two pieces of work on one brick, each against simpler work on the same data. The boundary
// condition goes through the real dialog, driven by messages as a user would drive it, and is set
// against plain scene calls for the same number of signs. The material filter is set against
// rebuilding the topology. Measuring topology also leaves the boundary faces in place for opening
// the file, so it has to come first.
constexpr int kSide = 100;
constexpr int kRounds = 3;

// i runs fastest, then j, then k, with steps of 1, 101 and 10,201. The ids go from 1 to 1,030,301,
// which is also the node count.
int NodeId(int i, int j, int k) { return 1 + i + (kSide + 1) * (j + (kSide + 1) * k); }

// The lower half of the brick is material 1, the upper half material 2.
void FillBrick(CFileObject& file) {
    CCellTable& cells = *file.GetCellTable();
    CElementTable& elements = *file.GetElementTable();
    cells.SetCellSize((kSide + 1) * (kSide + 1) * (kSide + 1));
    elements.SetElementSize(kSide * kSide * kSide);
    for (int k = 0; k <= kSide; ++k)
        for (int j = 0; j <= kSide; ++j)
            for (int i = 0; i <= kSide; ++i) cells.BuildCell(NodeId(i, j, k), i, j, k);
    int id = 0;
    for (int k = 0; k < kSide; ++k)
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                auto element = std::make_unique<CElement>(&file);
                element->SetElementID(++id);
                // Layers 0 to 49 get material 1 and layers 50 to 99 material 2, 500,000 elements
                // each.
                element->SetMaterialId(k < kSide / 2 ? 1 : 2);
                // Four nodes round the lower face, then the four straight above them in the same
                // order: the first element has 1, 2, 103, 102, 10202, 10203, 10304, 10303.
                for (int node : {NodeId(i, j, k), NodeId(i + 1, j, k), NodeId(i + 1, j + 1, k), NodeId(i, j + 1, k),
                                 NodeId(i, j, k + 1), NodeId(i + 1, j, k + 1), NodeId(i + 1, j + 1, k + 1),
                                 NodeId(i, j + 1, k + 1)}) {
                    element->AppendCellID(node);
                }
                elements.AddElement(std::move(element));
            }
    // Both materials used by the elements get an entry; main later looks up number 2 and uses the
    // result unchecked.
    for (int material : {1, 2}) file.GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(material));
}

std::map<int, CCell*> BoundaryNodes(CFileObject& file) {
    std::map<int, CCell*> nodes;
    for (int k = 0; k <= kSide; ++k)
        for (int j = 0; j <= kSide; ++j)
            for (int i = 0; i <= kSide; ++i) {
                // A remainder is 0 only at index 0 or 100, so a node is skipped when none of its
                // three indices lies on a side. That leaves 101³ - 99³ = 60,002 nodes.
                if (i % kSide && j % kSide && k % kSide) continue;
                nodes[NodeId(i, j, k)] = file.GetCellTable()->GetCellById(NodeId(i, j, k));
            }
    return nodes;
}

// S: one triangle and one line per node, inserted as the UX sign has them.
void InsertSigns(CFileObject& file, const std::map<int, CCell*>& nodes) {
    scene::Open_Segment_By_Key(file.GetKey());
    scene::Open_Segment("DisplacementBoundary");
    // Empties the segment, so that each round inserts the full set anew and signs do not pile up
    // over the rounds.
    scene::Flush_Contents(".", "everything");
    scene::Set_Visibility("everything=off,edges=on,lines=on");
    scene::Set_Color("lines=(r= 1.0 g=0 b=1.0),edges=(r= 1.0 g=0 b=1.0)");
    constexpr float a = 0.3f;
    for (const auto& [id, node] : nodes) {
        const MPoint3 p = node->GetCellPoint();
        const scene::Point apex(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
        // The sign points at its node from the minus x side. For a node at the origin the tip is
        // (0, 0, 0) and the other corners are (-0.3, 0.15, 0) and (-0.3, -0.15, 0).
        const scene::Point base(apex.x - a, apex.y, apex.z);
        const scene::Point triangle[3] = {apex, {base.x, base.y + a / 2, base.z}, {base.x, base.y - a / 2, base.z}};
        scene::Insert_Polygon(3, triangle);
        scene::Insert_Line(apex, base);
    }
    // Two closes for the two segments opened above.
    scene::Close_Segment();
    scene::Close_Segment();
}

// Works in three full passes: old visible faces are cleared, every element builds its topology,
// and only then are the boundary faces marked. Clearing makes the function repeatable, and its
// cost is part of T.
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

void Print(const char* figure, double seconds, double baseline, double target) {
    bench::ReportTarget(figure, seconds / baseline, target);
}

}  // namespace

int main() {
    bench::ViewStack stack;
    CTqDocument& document = stack.document;
    std::string error;
    // Loaded before the dialog is created from its resource id; on failure the reason is printed
    // and the run ends.
    if (!LoadTqResources(COMMON_RES_DIR, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    CFileObject* file = document.AppendFileObjToList(document.BuildFile("brick"));
    file->SetModeType(TIRN_MODE_3D);
    FillBrick(*file);
    const double topology = bench::BestSeconds(kRounds, [&] { Topology(*file); });
    document.GetShowProp().m_nMesh = 0;
    document.OpenFileCompleted(file);

    const std::map<int, CCell*> boundary = BoundaryNodes(*file);
    const double straight = bench::BestSeconds(kRounds, [&] { InsertSigns(*file, boundary); });
    CDlgBoundarySettings dialog;
    {
        // The guard is needed only while the dialog is created, so it ends with this block while
        // the dialog lives on.
        const CTqResourceGuard resources;
        dialog.Create(CDlgBoundarySettings::IDD);
    }
    const double added = bench::BestSeconds(kRounds, [&] {
        // The selection is handed over again in each round, so every round adds on all the
        // boundary nodes.
        dialog.SetSelectNodeData(boundary, {});
        dialog.CheckDlgButton(CDlgBoundarySettings::kDirectionIds[0], plat::ui::BST_CHECKED);
        dialog.SetDlgItemText(CDlgBoundarySettings::kValueIds[0], "0");
        // SendMessage returns once the command has been handled, so the work done by the Add
        // handler falls within the measured time.
        dialog.SendMessage(plat::ui::WM_COMMAND, CDlgBoundarySettings::kAddDisplacementId, 0);
    });
    // Confirms that the first direction is UX and that each boundary node has exactly one entry:
    // repeated rounds must replace entries, not add to them. Otherwise the time would mean
    // nothing, and the run fails.
    if (file->GetSelectCellsUxDatas()->size() != boundary.size()) {
        std::fprintf(stderr, "UX on %zu of %zu boundary nodes\n", file->GetSelectCellsUxDatas()->size(), boundary.size());
        return 1;
    }

    // Hidden once, outside the timing; every round then filters with the upper half of the brick
    // switched off.
    file->GetMaterialTable()->FindMaterialById(2)->SetVisible(false);
    const double filtered = bench::BestSeconds(kRounds, [&] { file->GetMaterialTable()->FilterMaterial(*file->GetElementTable()); });

    std::printf("baseline S (signs straight into the scene) %.3f s; baseline T (topology) %.3f s\n", straight, topology);
    Print("UX on the boundary nodes with the sign redraw", added, straight, 2);
    Print("material filter Apply without the redraw", filtered, topology, 1.5);
    // The window is closed while the document and the view in the stack still exist.
    dialog.DestroyWindow();
    return 0;
}
