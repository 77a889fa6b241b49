// Probe values: the values at 10,000 probe points of a 100 x 100 x 100 brick
// mesh (found through the element hierarchy, as a loaded data set has it)
// against one linear search of that mesh for a single point in its last
// element, the search the probes once made for every point.
#include <cstdio>
#include <memory>
#include <string>

#include "best_time.h"
#include "brick_mesh.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/point_interpolation.h"
#include "output/probe_values.h"
#include "target_report.h"

namespace {

constexpr int kSide = 100;
constexpr int kPoints = 10000;
constexpr int kRounds = 3;

// A brick as a data set read from a file has it, with its search tree.
void FillBrickMesh(CFileObject& file) {
    file.SetModeType(TIRN_MODE_3D);
    bench::FillBrick(file, kSide);
    file.GetElementTable()->BuildBVHTree();
    file.GetElementTable()->WaitForBVHBuild();
}

// Points spread through the block, off the element faces.
MPoint3 ProbePoint(int n) {
    return {0.37 + (n * 37) % 99, 0.41 + (n * 53) % 99, 0.29 + (n * 29) % 99};
}

}  // namespace

int main() {
    CFileObject mesh(1, "bench.3dtirn");
    FillBrickMesh(mesh);
    CElementTable& table = *mesh.GetElementTable();
    const MPoint3 last(99.5, 99.5, 99.5);
    std::size_t sink = 0;
    const double linear = bench::BestSeconds(kRounds, [&] {
        for (int id = 1; id <= table.GetElementSize(); ++id) {
            const CElement* element = table.GetElementById(id);
            if (element != nullptr && element->IsPointInsideElement(last)) {
                sink += static_cast<std::size_t>(id);
                break;
            }
        }
    });
    const double probes = bench::BestSeconds(kRounds, [&] {
        // One finder per output, as every writer makes it.
        CProbeElementFinder finder(table);
        std::string text;
        for (int n = 0; n < kPoints; ++n) {
            const MPoint3 point = ProbePoint(n);
            if (const CElement* element = finder.Find(point)) {
                GetPointBLValue(*element, point, {1, 0, 0}, text);
                text += "\n";
            }
        }
        sink += text.size();
    });
    std::printf("probes (checksum %zu)\n", sink > 0 ? std::size_t{1} : std::size_t{0});
    std::printf("values at %d probe points vs one linear search: ratio %.3f\n", kPoints, probes / linear);
    bench::ReportTarget("probe points vs one linear search", probes / linear, 2);
    return 0;
}
