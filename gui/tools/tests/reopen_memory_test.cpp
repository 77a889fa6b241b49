// A data set that is closed gives back what it held: opening the same large
// result again and again, drawing it and closing it, does not grow the process.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/tests/services_sandbox.h"
#include "picture_scene.h"

namespace {

// A block of side^3 bricks with three values a node, written as the solver does.
void WriteBrickResult(const std::filesystem::path& path, int side) {
    const int n = side + 1;
    std::ofstream out(path, std::ios::binary);
    out << "VARIABLES = X, Y , Z, Disp-x , Disp-y, Disp-z\nZONE N=" << n * n * n << ", E=" << side * side * side
        << ", F=FEPOINT, ET=BRICK\n";
    char row[160];
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                std::snprintf(row, sizeof row, "%e %e %e %e %e %e\n", i * 0.5, j * 0.5, k * 0.5, i * 1e-4, -j * 2e-5,
                              k * 3e-6);
                out << row;
            }
    const auto node = [n](int i, int j, int k) { return 1 + i + n * (j + n * k); };
    for (int k = 0; k < side; ++k)
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                out << node(i, j, k) << ' ' << node(i + 1, j, k) << ' ' << node(i + 1, j + 1, k) << ' '
                    << node(i, j + 1, k) << ' ' << node(i, j, k + 1) << ' ' << node(i + 1, j, k + 1) << ' '
                    << node(i + 1, j + 1, k + 1) << ' ' << node(i, j + 1, k + 1) << '\n';
            }
}

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// Each time the open data set is closed as the user's "replace" answer
// closes it (after it was drawn), the process is back to what it was after
// the second close; closing a drawn data set gives back most of it.
TEST(ReopenMemory, OpeningTheSameResultTenTimesDoesNotGrowTheProcess) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer holds freed memory back on purpose";
#elif !defined(__OPTIMIZE__)
    // Unoptimised, the elements' faces worked out on the worker threads leave
    // their heaps fragmented by 4-8 % of the process after ten opens in two
    // runs of three; the measure is of the program as it is shipped.
    GTEST_SKIP() << "an unoptimised build's heap layout is not the program's";
#endif
    // Each thread that allocates while others do may get a heap of its own,
    // and how many the reader's workers come to use follows the machine's
    // load: up to a megabyte or two more each time, which is not what the
    // data set holds. With the threads sharing one heap the measure is of
    // what a closed data set leaves behind.
    ASSERT_EQ(mallopt(M_ARENA_MAX, 1), 1);
    services_test::Sandbox sandbox;
    const std::filesystem::path path = sandbox.Root() / "stress_strain1.3dtirn";
    WriteBrickResult(path, 50);  // 125,000 bricks
    CPictureScene scene(400, 300);
    double afterSecondClose = 0, open = 0, closed = 0;
    for (int opening = 1; opening <= 10; ++opening) {
        ASSERT_TRUE(scene.Open(path)) << scene.Error();
        ASSERT_EQ(scene.Document().GetFileCount(), 1);
        ASSERT_EQ(scene.Write(sandbox.Root() / "picture.png"), plat::scene::HIO_OK);
        open = ResidentMegabytes();
        scene.Document().AdjustBeforeOpenFile(1);
        ASSERT_EQ(scene.Document().GetFileCount(), 0);
        closed = ResidentMegabytes();
        if (opening == 2) afterSecondClose = closed;
    }
    EXPECT_LT(closed, afterSecondClose * 1.05) << "grown from " << afterSecondClose << " MB";
    EXPECT_LT(closed, open / 2) << "the closed data set was not given back: " << open << " MB open";
}

}  // namespace
