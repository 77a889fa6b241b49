// Rock bolts: the crossings of 100 bolts through a 100 x 100 x 100 brick
// mesh against one pass testing every element against a single bolt, and
// the reading of a bolt zone of 100,000 pieces against scanning the same
// rows' numbers.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "best_time.h"
#include "brick_mesh.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "files/text_scan.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "setup/anchor_bar.h"
#include "setup/anchor_table.h"
#include "target_report.h"

namespace {

// Each workload runs kRounds times and contributes its best time, and the program reports two
// quotients of those times. The brick mesh and the bolt text are built once, outside the timed
// lambdas, so their cost stays out of the figures. The lambdas add their results to one shared
// sum, which is printed at the end so that the work stays observable.
constexpr int kSide = 100;  // bricks along each edge
constexpr int kBolts = 100;
constexpr int kPieces = 100000;
constexpr int kRounds = 3;

// A brick as a data set read from a file has it, with its search tree.
void FillBrickMesh(CFileObject& file) {
    file.SetModeType(TIRN_MODE_3D);
    bench::FillBrick(file, kSide);
    // The tree build is started and then waited for, so it cannot overlap the first timing.
    file.GetElementTable()->BuildBVHTree();
    file.GetElementTable()->WaitForBVHBuild();
}

// Bolts of 3 units, spread through the block in several directions.
std::pair<MPoint3, MPoint3> Bolt(int n) {
    // Starts stay at or below 93.3, 94.7 and 95.9, so adding at most 3 keeps ends under 100 on
    // each axis. For n = 1 the start is (42.3, 57.7, 32.9) and d[1] gives the end (42.6, 60.6,
    // 33.4).
    const double x = 5.3 + (n * 37) % 89, y = 4.7 + (n * 53) % 91, z = 3.9 + (n * 29) % 93;
    const MPoint3 d[] = {MPoint3(3, 0.4, 0.2), MPoint3(0.3, 2.9, 0.5), MPoint3(0.6, 0.7, 2.8), MPoint3(1.7, 1.8, 1.6)};
    const MPoint3 step = d[n % 4];
    return {MPoint3(x, y, z), MPoint3(x + step.x, y + step.y, z + step.z)};
}

std::string BoltZoneRows() {
    std::string text;
    char row[256];
    // Makes 1,000 groups of one bolt row and its 100 piece rows; the 100 printed in the bolt row
    // must match the inner loop's count.
    for (int line = 0; line < kPieces / 100; ++line) {
        std::snprintf(row, sizeof row, "%e %e %e %e %e %e %d %d %e\n", 0.0, line * 1.0, 0.0, 10.0, line * 1.0, 0.0, 100,
                      line % 5, 0.0125);
        text += row;
        for (int piece = 0; piece < 100; ++piece) {
            // Neighbouring pieces share an end: piece 3 runs from 0.3 to 0.4, and its end values
            // are the start values of piece 4.
            std::snprintf(row, sizeof row, "%e %e %e %e %e %e %e %e %e %e %e %e\n", piece * 0.1, line * 1.0, 0.0,
                          piece * 0.1 + 0.1, line * 1.0, 0.0, 1e-4 * piece, 2e-4, 3e-4, 1e-4 * (piece + 1), 2e-4, 3e-4);
            text += row;
        }
    }
    return text;
}

void Report(const char* figure, double ratio, double target) {
    bench::ReportTarget(figure, ratio, target);
}

}  // namespace

int main() {
    CFileObject mesh(1, "bench.3dtirn");
    FillBrickMesh(mesh);
    double sink = 0.0;
    const double fullPass = bench::BestSeconds(kRounds, [&] {
        const auto [start, end] = Bolt(0);
        // Shared by all elements of a round, but fresh for each round.
        std::vector<MPoint3> points;
        std::map<std::string, int> keys;
        for (const CElement* element : mesh.GetElementTable()->GetElements()) {
            if (element != nullptr) sink += element->IsCrossElementByLine(start, end, points, keys);
        }
    });
    const double crossings = bench::BestSeconds(kRounds, [&] {
        for (int n = 0; n < kBolts; ++n) {
            const auto [start, end] = Bolt(n);
            CAnchorBar bolt(start, end, 1);
            bolt.ComputeIntersectPoints(mesh);
            sink += static_cast<double>(bolt.GetElementList().size());
        }
    });

    const std::string rows = BoltZoneRows();
    const double scanning = bench::BestSeconds(kRounds, [&] {
        CTextScan scan;
        scan.Assign(rows);
        std::string_view line, token;
        while (scan.NextLine(line)) {
            while (NextToken(line, token)) sink += ScanDouble(token);
        }
    });
    CFileObject result(2, "bench.3dtirn");
    for (const char* name : {"Disp-x", "Disp-y", "Disp-z"}) result.GetContourDatas()->CreateContourData(name);
    const double reading = bench::BestSeconds(kRounds, [&] {
        // A new table each round keeps lines from piling up across rounds.
        CAnchorTable table(&result);
        CTextScan scan;
        scan.Assign(rows);
        std::string_view line;
        // Piece rows still due. The value returned for a bolt row sets it, and at zero the next
        // line is read as a bolt row.
        int left = 0;
        while (scan.NextLine(line)) {
            if (left > 0) {
                table.ReadBoltResultLine(line);
                --left;
            } else {
                left = table.ReadBoltLine(line);
            }
        }
        sink += static_cast<double>(table.GetLines().size());
    });

    std::printf("bolts (checksum %g)\n", sink > 0 ? 1.0 : 0.0);
    // The time of all 100 bolts together is divided by one pass for a single bolt.
    Report("crossings of 100 bolts vs one full pass", crossings / fullPass, 1.0);
    Report("reading a bolt zone of 100000 pieces vs scanning its numbers", reading / scanning, 3.0);
    return 0;
}
