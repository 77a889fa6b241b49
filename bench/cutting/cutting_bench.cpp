// The cut of a 1000 x 1000 quadrilateral mesh (offset 1e3) by a circle of
// radius 300 cells, by a 600 x 400 rectangle off the node rows and by a
// tunnel 300 cells wide with walls of 200 cells under its arc: the pass
// alone and the pass with the rebuild of the data set, each against one
// pass that reads every element's distinct node ids and node points.
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "best_time.h"
#include "cutting/cut_pass.h"
#include "cutting/hanging_nodes.h"
#include "cutting/line_cut.h"
#include "cutting/mesh_rebuild.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"

namespace {

constexpr int kSide = 1000;
constexpr double kOffset = 1e3;
constexpr int kRounds = 3;

int NodeId(int i, int j) { return 1 + i + (kSide + 1) * j; }

void FillQuads(CFileObject& file) {
    file.SetModeType(TIRN_MODE_2D);
    CCellTable& cells = *file.GetCellTable();
    CElementTable& elements = *file.GetElementTable();
    cells.Clear();
    elements.RemoveAllElement();
    cells.SetCellSize((kSide + 1) * (kSide + 1));
    elements.SetElementSize(kSide * kSide);
    for (int j = 0; j <= kSide; ++j)
        for (int i = 0; i <= kSide; ++i) cells.addCells(std::make_unique<CCell>(NodeId(i, j), kOffset + i, kOffset + j, 0.0));
    int id = 0;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            auto element = std::make_unique<CElement>(&file);
            element->SetElementID(++id);
            element->SetMaterialId(1);
            for (int node : {NodeId(i, j), NodeId(i + 1, j), NodeId(i + 1, j + 1), NodeId(i, j + 1)}) element->AppendCellID(node);
            elements.AddElement(std::move(element));
        }
}

// What any pass over the elements costs at least.
double ReadNodes(const CFileObject& file) {
    const CCellTable& cells = *file.GetCellTable();
    double sum = 0;
    std::vector<int> ids;
    for (const CElement* element : file.GetElementTable()->GetElements()) {
        if (!element) continue;
        ids.clear();
        element->GetCellIds(ids);
        for (int id : ids) {
            const MPoint3 p = cells.GetCellById(id)->GetCellPoint();
            sum += p.x + p.y;
        }
    }
    return sum;
}

struct Outline {
    const char* name;
    ElementCut cut;
};

}  // namespace

int main() {
    CTqDocument document;
    CFileObject& file = *document.AppendFileObjToList(document.BuildFile("bench.3dtirn"));
    FillQuads(file);

    volatile double sink = 0;
    const double baseline = bench::BestSeconds(kRounds, [&] { sink = sink + ReadNodes(file); });

    const MPoint3 centre(kOffset + 500.3, kOffset + 500.7, 0);
    const double radius = 300;
    const MPoint3 c1(kOffset + 200.37, kOffset + 300.41, 0), c2(kOffset + 800.37, kOffset + 700.41, 0);
    const MPoint3 chordStart(kOffset + 350.37, kOffset + 600.41, 0), chordEnd(kOffset + 650.37, kOffset + 600.41, 0);
    const MPoint3 floor(kOffset + 350.37, kOffset + 400.41, 0);
    const double chordHalf = 150;
    const Outline outlines[] = {
        {"circle", [&](const CElement& e, OutlineCutPass& pass) { e.IsCrossElementByCircle(centre, radius, MPoint3(0, 0, 1), pass); }},
        {"rectangle", [&](const CElement& e, OutlineCutPass& pass) { e.IsCrossElementByRectangle(c1, c2, pass); }},
        {"horseshoe",
         [&](const CElement& e, OutlineCutPass& pass) {
             e.IsCrossElementByMTShape(chordStart, chordEnd, floor, chordHalf, MPoint3(0, 0, 1), pass);
         }},
    };
    // The line cut: across a column of 1,000 elements, and along the 1,000
    // edges of one row (where every crack element is checked for a twin).
    // Measured before the rebuilds below have churned the heap, as the
    // outline passes are.
    const struct {
        const char* name;
        MPoint3 l1, l2;
    } lines[] = {
        {"line across", {kOffset + 500.37, kOffset - 1, 0}, {kOffset + 500.37, kOffset + kSide + 1, 0}},
        {"line along", {kOffset - 1, kOffset + 500, 0}, {kOffset + kSide + 1, kOffset + 500, 0}},
    };
    for (const auto& line : lines) {
        const double pass = bench::BestSeconds(kRounds, [&] {
            LineCutElements out1;
            out1.Reserve(file.GetElementTable()->GetElements().size());
            std::vector<CElement*> out2;
            LineCutNodeMap nodes;
            for (const CElement* element : file.GetElementTable()->GetElements())
                if (element) element->IsCrossElementByLine(line.l1, line.l2, out1, out2, nodes);
        });
        std::printf("%s pass: %.2fx\n", line.name, pass / baseline);
    }
    // Every pass is measured on the mesh as first filled, before any rebuild
    // has churned the heap: a refilled mesh scatters its small node lists, and
    // the baseline was read on the fresh one.
    double passes[std::size(outlines)];
    for (std::size_t n = 0; n < std::size(outlines); ++n) {
        passes[n] = bench::BestSeconds(kRounds, [&] {
            OutlineCutPass cut;
            cut.Reserve(file.GetElementTable()->GetElements().size());
            for (const CElement* element : file.GetElementTable()->GetElements())
                if (element) outlines[n].cut(*element, cut);
            ResplitAtHangingNodes(cut, *file.GetCellTable());
        });
    }
    // A refilled mesh lies scattered over the heap that earlier rounds freed,
    // and any walk over it is slower than over the mesh as first filled: each
    // rebuild is compared with the read of the mesh it cuts.
    for (std::size_t n = 0; n < std::size(outlines); ++n) {
        double rebuild = 1e300;
        for (int round = 0; round < kRounds; ++round) {
            FillQuads(file);
            const double read = bench::BestSeconds(kRounds, [&] { sink = sink + ReadNodes(file); });
            std::vector<int> ids;
            const double cut = bench::BestSeconds(1, [&] { CutDataSet(document, file, outlines[n].cut, ids); });
            rebuild = std::min(rebuild, cut / read);
        }
        std::printf("%s pass: %.2fx\n", outlines[n].name, passes[n] / baseline);
        std::printf("%s pass+rebuild: %.2fx\n", outlines[n].name, rebuild);
    }

    return 0;
}
