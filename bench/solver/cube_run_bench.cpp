// The console solver on a cube of 60^3 bricks against its targets: the whole
// run on all threads and on one (with the speed-up an arithmetic loop gets at
// the same moment), the PCG iterations of both, the time of one PCG iteration
// against an all-thread copy of the bytes one iteration streams, the peak
// memory, and both runs again beside a background load of busy threads that
// the benchmark starts itself. Each target prints with "ok" or "MISSED".
//   solver_cube_bench       the 60^3 cube and its targets
//   solver_cube_bench N     one run of the N^3 cube on all threads: time, iterations, peak
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cube_workspace.h"
#include "kernel/element_matrices.h"
#include "kernel/sparse_system.h"
#include "kernel/worker_pool.h"
#include "support/structured_mesh.h"
#include "target_report.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double SecondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct ProgramRun {
    double seconds = 0.0;
    double peakBytes = 0.0;
    std::vector<int> iterations;  // per solve, from SSt.txt
};

fs::path SolverProgram()
{
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "ParallelTIRN_64bit";
}

std::vector<int> SolveIterations(const fs::path& log)
{
    std::vector<int> iterations;
    std::ifstream in(log);
    const std::string key = "EQUATION SOLVER: ";
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, key.size(), key) == 0)
            iterations.push_back(std::atoi(line.c_str() + key.size()));
    return iterations;
}

// The solver on `workspace` with OMP_NUM_THREADS = threads, its console to /dev/null.
ProgramRun RunSolver(const fs::path& workspace, int threads)
{
    std::vector<std::string> environment = {"OMP_NUM_THREADS=" + std::to_string(threads)};
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "OMP_NUM_THREADS=", 16) != 0)
            environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string program = SolverProgram().string();
    std::string prefix = workspace.string() + "/";
    char* argv[] = {const_cast<char*>(program.c_str()), prefix.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ProgramRun run;
    pid_t child = 0;
    const auto start = Clock::now();
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the solver ended with status %d\n", status);
        std::exit(1);
    }
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    run.iterations = SolveIterations(workspace / "data" / "SSt.txt");
    return run;
}

// Seconds of a purely arithmetic loop of fixed work per thread on `threads`
// threads at once: the ratio to one thread is the speed-up the machine gives now.
double ArithmeticSeconds(int threads)
{
    tirn::SetWorkerCount(threads);
    std::vector<double> results(threads);
    const double seconds = SecondsOf([&] {
        tirn::Workers().Run([&results](int w, int) {
            double a = 1.0 + w * 1e-9, b = 0.5;
            for (long i = 0; i < 200'000'000L; ++i) {
                a = a * 0.9999999 + b;
                b = b * 0.9999998 + 1e-9;
            }
            results[w] = a + b;
        });
    });
    tirn::SetWorkerCount(tirn::DefaultThreadCount());
    return seconds;
}

// Bytes one PCG iteration on several threads needs: every block of the
// matrix once (the forward sweep uses those of the nodes solved before a node,
// the backward sweep the others) and the diagonal blocks twice, the column
// indices and row starts of both sweeps, and 16 passes over vectors of N
// doubles (the forward half reads x, q, p, g, t, r and writes x, t, r, its
// sweep turning t into h in place; the backward half reads p, g, r, q and
// writes p, q; each block's vectors stay in the cache between the steps of
// its half).
double IterationBytes(const tirn::BlockSparseMatrix& K)
{
    const double U2 = static_cast<double>(K.m_blockSize) * K.m_blockSize;
    const double blocks = static_cast<double>(K.m_blockNode.size()) + K.m_nodeCount;
    return blocks * U2 * sizeof(double) + 2.0 * sizeof(std::int32_t) * K.m_blockNode.size() +
           4.0 * sizeof(std::int64_t) * K.m_nodeCount + 16.0 * sizeof(double) * K.m_order;
}

// Seconds for all threads to copy `bytes` bytes (each its share), best of five.
double CopySeconds(double bytes)
{
    const std::size_t count = static_cast<std::size_t>(bytes / sizeof(double));
    std::vector<double> from(count, 1.0), to(count, 0.0);
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        best = std::min(best, SecondsOf([&] {
            tirn::Workers().Run([&](int w, int W) {
                const std::size_t first = count * w / W, last = count * (w + 1) / W;
                std::memcpy(to.data() + first, from.data() + first, (last - first) * sizeof(double));
            });
        }));
    }
    return best;
}

struct IterationTiming {
    double seconds = 0.0;
    double copySeconds = 0.0;
    double bytes = 0.0;
    int iterations = 0;
};

IterationTiming TimePcgIteration(int n)
{
    tirn::CCAKernal kernel;
    tirn::testing::BuildStructuredMesh(kernel, n, n, n, {.problemType = 4, .E = 30000.0, .nu = 0.2}, 1.0 / n);
    tirn::testing::HoldBottomLoadTop(kernel, -1.0 / ((n + 1) * (n + 1)));
    tirn::GlobalSystem system;
    {
        const tirn::ElementMatrixSource computed{[&kernel](int e, tirn::SquareMatrix& matrix) {
            tirn::BuildElementStiffness(kernel, e, kernel.m_problemType, matrix);
        }};
        system.matrix = tirn::AssembleStiffness(kernel.m_elements, kernel.m_nodeCount, 8, 3, computed);
    }
    system.rightHandSide.resize(system.matrix.m_order);
    for (int r = 0; r < system.matrix.m_order; ++r) {
        const tirn::Node& node = kernel.m_nodes[r / 3];
        system.rightHandSide[r] = node.m_fixed[r % 3] == 1 ? 0.0 : node.m_load[r % 3];
        if (node.m_fixed[r % 3] == 1)
            system.matrix.Diagonal(r) *= tirn::kPrescribedPenalty;
    }
    IterationTiming timing;
    std::vector<double> x(system.matrix.m_order, 0.0);
    tirn::PcgOutcome outcome;
    const double seconds = SecondsOf([&] {
        outcome = tirn::PcgSolve(system.matrix, system.rightHandSide, x, tirn::kPcgTolerance, 1.0);
    });
    timing.iterations = outcome.iterations;
    timing.seconds = seconds / std::max(1, outcome.iterations);
    timing.bytes = IterationBytes(system.matrix);
    system = {};
    timing.copySeconds = CopySeconds(timing.bytes);
    return timing;
}

std::string Counts(const std::vector<int>& iterations)
{
    std::string text;
    for (const int count : iterations)
        text += (text.empty() ? "" : " + ") + std::to_string(count);
    return text.empty() ? "none" : text;
}

int Total(const std::vector<int>& iterations)
{
    int total = 0;
    for (const int count : iterations)
        total += count;
    return total;
}

// `threads` busy arithmetic threads from construction to destruction, and
// for at most `limit` seconds whatever happens to the runs beside them.
class BackgroundLoad {
public:
    BackgroundLoad(int threads, double limit)
    {
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(limit));
        for (int t = 0; t < threads; ++t) {
            m_threads.emplace_back([this, deadline, t] {
                double a = 1.0 + t * 1e-9, b = 0.5;
                while (!m_stop.load(std::memory_order_relaxed) && Clock::now() < deadline) {
                    for (int i = 0; i < 1'000'000; ++i) {
                        a = a * 0.9999999 + b;
                        b = b * 0.9999998 + 1e-9;
                    }
                }
                m_sink[t % kSinks].store(a + b, std::memory_order_relaxed);
            });
        }
    }
    ~BackgroundLoad()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

private:
    static constexpr int kSinks = 4;
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_sink[kSinks] = {};
    std::vector<std::thread> m_threads;
};

// The machine's load average over the last minute.
double LoadAverage()
{
    double load = 0.0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

// A fresh workspace of the n^3 cube, announced with the machine's load.
struct Cube {
    fs::path workspace;
    long unknowns = 0;
    int threads = 0;
};

Cube WriteCube(int n)
{
    Cube cube{fs::temp_directory_path() / ("tirn_cube_bench_" + std::to_string(n)), 0, tirn::DefaultThreadCount()};
    fs::remove_all(cube.workspace);
    cube.unknowns = bench::WriteCubeWorkspace(cube.workspace, n);
    std::printf("Cube of %d^3 bricks: %ld unknowns, %d threads, load average %.1f at the start\n", n, cube.unknowns,
                cube.threads, LoadAverage());
    return cube;
}

void RunTargets(int n)
{
    const auto [workspace, unknowns, threads] = WriteCube(n);

    const ProgramRun one = RunSolver(workspace, 1);
    const double arithmeticOne = ArithmeticSeconds(1);
    const ProgramRun all = RunSolver(workspace, threads);
    const double arithmeticAll = ArithmeticSeconds(threads);
    const IterationTiming iteration = TimePcgIteration(n);
    ProgramRun loadedOne, loadedAll;
    const int busy = threads - 1;
    {
        const BackgroundLoad load(busy, 4.0 * one.seconds + 600.0);
        loadedOne = RunSolver(workspace, 1);
        loadedAll = RunSolver(workspace, threads);
    }
    fs::remove_all(workspace);

    const double gib = 1024.0 * 1024.0 * 1024.0;
    const double copyShare = iteration.copySeconds / iteration.seconds;
    std::printf("  (an arithmetic loop gets %.2f x on %d threads of this machine now; the timed solve took %d "
                "iterations of %.0f MB, an all-thread copy of those bytes %.2f ms)\n",
                arithmeticOne * threads / arithmeticAll, threads, iteration.iterations, iteration.bytes / 1e6,
                iteration.copySeconds * 1e3);
    std::printf("  PCG iterations per solve: %s with 1 thread, %s with %d\n", Counts(one.iterations).c_str(),
                Counts(all.iterations).c_str(), threads);
    using bench::Better;
    bench::ReportTarget("whole run, all threads (s)", all.seconds, 12.0);
    bench::ReportTarget("whole run, 1 thread (s)", one.seconds, 80.0);
    bench::ReportTarget("speed-up of all threads", one.seconds / all.seconds, 6.0, Better::Higher);
    const double extra = static_cast<double>(Total(all.iterations)) / std::max(1, Total(one.iterations)) - 1.0;
    bench::ReportTarget("iterations on all threads beyond 1 thread (%)", 100.0 * extra, 10.0);
    std::printf("  one iteration %.2f ms\n", iteration.seconds * 1e3);
    bench::ReportTarget("iteration against copy bandwidth (%)", 100.0 * copyShare, 70.0, Better::Higher);
    bench::ReportTarget("peak memory, all threads (GiB)", all.peakBytes / gib, 1.0);
    bench::ReportTarget("peak memory per unknown (KB)", all.peakBytes / unknowns / 1024.0, 1.5);
    std::printf("  beside %d busy threads: 1 thread %.2f s, %d threads %.2f s (%s iterations)\n", busy,
                loadedOne.seconds, threads, loadedAll.seconds, Counts(loadedAll.iterations).c_str());
    bench::ReportTarget("busy machine: all threads against 1 (speed-up)", loadedOne.seconds / loadedAll.seconds, 1.0,
                        Better::Higher);
}

// One run on all threads, for cubes too large to run on one.
void RunOnce(int n)
{
    const auto [workspace, unknowns, threads] = WriteCube(n);
    const ProgramRun all = RunSolver(workspace, threads);
    fs::remove_all(workspace);
    std::printf("  whole run %.2f s, PCG iterations %s, peak %.2f GiB (%.2f KB per unknown)\n", all.seconds,
                Counts(all.iterations).c_str(), all.peakBytes / (1024.0 * 1024.0 * 1024.0),
                all.peakBytes / unknowns / 1024.0);
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure shows as soon as it is measured
    if (argc > 1) {
        const int n = std::atoi(argv[1]);
        if (n < 1) {
            std::fprintf(stderr, "usage: solver_cube_bench [cells per side]\n");
            return 2;
        }
        RunOnce(n);
        return 0;
    }
    RunTargets(60);
    return 0;
}
