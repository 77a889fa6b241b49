// Opening a generated brick result in the solver's own layout (24 columns,
// values as "%e", an integer node-number column) as the program does: read,
// data set, first picture. Baseline, the floor of a one-thread reader: one
// thread reading the same file and converting each of its numbers with
// std::from_chars, measured in the same run. Each figure is taken in a child
// process pinned to 15 cores or to one, so that its peak memory is its own.
// Sizes: 125,000 and 1,000,000 bricks; "--large" adds 3,375,000 and reports
// how time and peak memory grow with size.
//   open_bench [--large]
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "best_time.h"
#include "picture_scene.h"
#include "target_report.h"
#include "testsupport/brick_result_file.h"

namespace {

constexpr int kManyCores = 15;

// The floor: the file read by one thread and every number converted.
double ParseNumbers(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text(std::filesystem::file_size(path), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    const char* at = text.data();
    const char* const end = at + text.size();
    at = static_cast<const char*>(std::memchr(at, '\n', end - at)) + 1;  // the variables
    at = static_cast<const char*>(std::memchr(at, '\n', end - at)) + 1;  // the zone
    double sum = 0;
    while (at < end) {
        if (*at == ' ' || *at == '\n') {
            ++at;
            continue;
        }
        double value = 0;
        const auto result = std::from_chars(at, end, value);
        sum += value;
        at = result.ptr == at ? at + 1 : result.ptr;
    }
    return sum;
}

struct Figures {
    double seconds = 0;
    double steadyMegabytes = 0;
};

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// Read, data set and first picture, as the program opens a file.
Figures OpenAndDraw(const std::filesystem::path& path) {
    const std::filesystem::path picture = path.string() + ".png";
    Figures figures;
    const auto start = std::chrono::steady_clock::now();
    {
        CPictureScene scene(1200, 900);
        if (!scene.Open(path) || scene.Write(picture) != plat::scene::HIO_OK) {
            std::fprintf(stderr, "open_bench: %s was not drawn\n", path.c_str());
            std::_Exit(1);
        }
        figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.steadyMegabytes = ResidentMegabytes();
        std::filesystem::remove(picture);
    }
    return figures;
}

struct ChildResult {
    Figures figures;
    double peakMegabytes = 0;
};

// Runs the work in a child process on the first `cores` cores; its peak
// resident memory comes from the kernel's account of the child.
template <typename Work>
ChildResult InChild(int cores, const Work& work) {
    int pipe[2];
    if (::pipe(pipe) != 0) std::_Exit(1);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int c = 0; c < cores; ++c) CPU_SET(c, &set);
        ::sched_setaffinity(0, sizeof set, &set);
        const Figures figures = work();
        const bool written = ::write(pipe[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        std::_Exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    ChildResult result;
    if (::read(pipe[0], &result.figures, sizeof result.figures) != static_cast<ssize_t>(sizeof result.figures)) {
        std::fprintf(stderr, "open_bench: a measuring child failed\n");
    }
    ::close(pipe[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
    return result;
}

// The best of `rounds` children.
template <typename Work>
ChildResult BestInChild(int rounds, int cores, const Work& work) {
    ChildResult best;
    best.figures.seconds = 1e300;
    for (int round = 0; round < rounds; ++round) {
        const ChildResult result = InChild(cores, work);
        if (result.figures.seconds < best.figures.seconds) best = result;
    }
    return best;
}

struct SizeFigures {
    long long bricks = 0;
    double floorSeconds = 0;
    ChildResult many, one;
};

SizeFigures Measure(int side, int rounds) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("morvane-open-bench-" + std::to_string(::getpid()) + "-stress_strain1.3dtirn");
    if (!testsupport::WriteBrickResult(path, side)) {
        std::fprintf(stderr, "open_bench: %s could not be written\n", path.c_str());
        std::_Exit(1);
    }
    SizeFigures size;
    size.bricks = 1LL * side * side * side;
    const double megabytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    const ChildResult floor = BestInChild(rounds, 1, [&] {
        Figures figures;
        double sink = 0;
        figures.seconds = bench::BestSeconds(1, [&] { sink += ParseNumbers(path); });
        figures.steadyMegabytes = sink == 0.5 ? 1 : 0;  // keeps the parse from being optimised away
        return figures;
    });
    size.floorSeconds = floor.figures.seconds;
    size.many = BestInChild(rounds, kManyCores, [&] { return OpenAndDraw(path); });
    size.one = BestInChild(rounds, 1, [&] { return OpenAndDraw(path); });
    std::filesystem::remove(path);

    std::printf("open: %lld bricks, %.0f MB\n", size.bricks, megabytes);
    std::printf("  floor: one thread, from_chars  %7.3f s  (baseline)\n", size.floorSeconds);
    for (const auto& [label, run] : {std::pair{"15 threads", &size.many}, std::pair{"1 thread", &size.one}}) {
        std::printf("  open on %-10s            %7.3f s  %.2fx the floor, peak %.0f MB, after the load %.0f MB\n",
                    label, run->figures.seconds, run->figures.seconds / size.floorSeconds, run->peakMegabytes,
                    run->figures.steadyMegabytes);
    }
    return size;
}

void ReportGrowth(const SizeFigures& small, const SizeFigures& large) {
    const double sizes = std::log(static_cast<double>(large.bricks) / static_cast<double>(small.bricks));
    const auto exponent = [sizes](double a, double b) { return std::log(b / a) / sizes; };
    std::printf("growth %lld -> %lld bricks: time exponent %.2f (15 threads), %.2f (1 thread); peak memory %.2f\n",
                small.bricks, large.bricks, exponent(small.many.figures.seconds, large.many.figures.seconds),
                exponent(small.one.figures.seconds, large.one.figures.seconds),
                exponent(small.many.peakMegabytes, large.many.peakMegabytes));
    bench::ReportTarget("open: time exponent with size, 15 threads",
                        exponent(small.many.figures.seconds, large.many.figures.seconds), 1.1);
    bench::ReportTarget("open: peak memory exponent with size",
                        exponent(small.many.peakMegabytes, large.many.peakMegabytes), 1.1);
}

}  // namespace

int main(int argc, char** argv) {
    const bool large = argc > 1 && std::strcmp(argv[1], "--large") == 0;
    const SizeFigures small = Measure(50, 2);
    const SizeFigures million = Measure(100, 2);
    bench::ReportTarget("open 1,000,000 bricks on 15 threads / floor", million.many.figures.seconds / million.floorSeconds, 0.5);
    bench::ReportTarget("open 1,000,000 bricks on 1 thread / floor", million.one.figures.seconds / million.floorSeconds, 1.2);
    bench::ReportTarget("open 1,000,000 bricks: peak memory MB", million.many.peakMegabytes, 550);
    bench::ReportTarget("open 1,000,000 bricks: memory after the load MB", million.many.figures.steadyMegabytes, 450);
    ReportGrowth(small, million);
    if (large) ReportGrowth(million, Measure(150, 1));
    return 0;
}
