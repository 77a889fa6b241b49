// Reading a .3dtirn result of 1,000,000 nodes (a 100^3 grid with three
// values a node) and its hexahedra, in MB/s, as a ratio to reading the same
// bytes from the file into memory. Two figures: the number scanning alone
// (every line cut and every number converted) and the whole reader, which
// also builds the nodes, the elements, their topology and the boundary.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "best_time.h"
#include "files/file_object.h"
#include "files/text_scan.h"
#include "files/tirn3d_file_io.h"
#include "mesh/element_table.h"

namespace {

constexpr int kSide = 100;  // nodes along each edge
constexpr int kRounds = 3;

int NodeId(int i, int j, int k) { return 1 + i + kSide * (j + kSide * k); }

void Append(std::string& out, double value) {
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6).ptr);
    out += ' ';
}

void WriteModel(const std::filesystem::path& path) {
    const int elements = (kSide - 1) * (kSide - 1) * (kSide - 1);
    std::string text = "VARIABLES = X, Y, Z, Disp-x, Disp-y, Disp-z\nZONE N=" + std::to_string(kSide * kSide * kSide) +
                       ", E=" + std::to_string(elements) + ", F=FEPOINT, ET=BRICK\n";
    for (int k = 0; k < kSide; ++k)
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                for (double value : {i * 0.5, j * 0.5, k * 0.5, i * 1.25e-4, -j * 2.5e-5, k * 3.75e-6}) Append(text, value);
                text += '\n';
            }
    for (int k = 0; k + 1 < kSide; ++k)
        for (int j = 0; j + 1 < kSide; ++j)
            for (int i = 0; i + 1 < kSide; ++i) {
                for (int node : {NodeId(i, j, k), NodeId(i + 1, j, k), NodeId(i + 1, j + 1, k), NodeId(i, j + 1, k),
                                 NodeId(i, j, k + 1), NodeId(i + 1, j, k + 1), NodeId(i + 1, j + 1, k + 1),
                                 NodeId(i, j + 1, k + 1)}) {
                    text += std::to_string(node);
                    text += ' ';
                }
                text += '\n';
            }
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

template <typename Work>
double BestSeconds(const Work& work) { return bench::BestSeconds(kRounds, work); }

}  // namespace

int main() {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("morvane-read-bench-" + std::to_string(::getpid()) + ".3dtirn");
    WriteModel(path);
    const double megabytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;

    double sink = 0.0;
    const double raw = BestSeconds([&] {
        CTextScan scan;
        scan.Load(path);
        sink += static_cast<double>(scan.Size());
    });
    const double scanning = BestSeconds([&] {
        CTextScan scan;
        scan.Load(path);
        // As the reader does: reals in the node rows, integers in the element rows.
        std::string_view line, token;
        long long lines = 0;
        const long long elementsFrom = 2LL + kSide * kSide * kSide;
        while (scan.NextLine(line)) {
            if (lines++ < elementsFrom) {
                while (NextToken(line, token)) sink += ScanDouble(token);
            } else {
                while (NextToken(line, token)) sink += ScanInt(token);
            }
        }
    });
    const double reader = BestSeconds([&] {
        CFileObject file(1, path);
        if (CTirn3DFileIO().readFile(&file) != 1) std::fprintf(stderr, "the generated model was not read\n");
        file.GetElementTable()->WaitForBVHBuild();
    });
    std::filesystem::remove(path);

    std::printf("read_3dtirn: %.1f MB, 1000000 nodes, %d hexahedra (checksum %g)\n", megabytes,
                (kSide - 1) * (kSide - 1) * (kSide - 1), sink > 0 ? 1.0 : 0.0);
    std::printf("  raw read into memory   %8.1f MB/s  (baseline)\n", megabytes / raw);
    std::printf("  scanning lines/numbers %8.1f MB/s  %.2fx the raw read time\n", megabytes / scanning, scanning / raw);
    std::printf("  whole reader           %8.1f MB/s  %.2fx the raw read time\n", megabytes / reader, reader / raw);
    return 0;
}
