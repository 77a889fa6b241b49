// The console solver on cubes of 40^3 and 60^3 bricks: the whole run on all
// threads against one thread, beside the speed-up the machine gives a purely
// arithmetic loop at the same moment; the time of one PCG iteration against
// an all-thread copy of the bytes one iteration streams; the peak memory per
// unknown; the PCG iteration counts of both runs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cube_workspace.h"
#include "kernel/element_matrices.h"
#include "kernel/sparse_system.h"
#include "kernel/worker_pool.h"
#include "support/structured_mesh.h"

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

// Bytes one PCG iteration on several threads moves: the whole block matrix
// twice (each colour sweep reads every block of a row and uses those of the
// other colours it needs) and 23 passes over vectors of N doubles.
double IterationBytes(const tirn::BlockSparseMatrix& K)
{
    const double U2 = static_cast<double>(K.m_blockSize) * K.m_blockSize;
    const double blocks = 2.0 * static_cast<double>(K.m_blockNode.size());
    return blocks * (U2 * sizeof(double) + sizeof(std::int32_t)) + 4.0 * sizeof(std::int64_t) * K.m_nodeCount +
           23.0 * sizeof(double) * K.m_order;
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

void RunCube(int n)
{
    const fs::path workspace = fs::temp_directory_path() / ("tirn_cube_bench_" + std::to_string(n));
    fs::remove_all(workspace);
    const long unknowns = bench::WriteCubeWorkspace(workspace, n);
    const int threads = tirn::DefaultThreadCount();

    const ProgramRun one = RunSolver(workspace, 1);
    const double arithmeticOne = ArithmeticSeconds(1);
    const ProgramRun all = RunSolver(workspace, threads);
    const double arithmeticAll = ArithmeticSeconds(threads);
    const IterationTiming iteration = TimePcgIteration(n);
    fs::remove_all(workspace);

    std::printf("Cube of %d^3 bricks: %ld unknowns, %d threads\n", n, unknowns, threads);
    std::printf("  whole run, 1 thread                  %8.2f s   = 1\n", one.seconds);
    std::printf("  whole run, %2d threads                %8.2f s   speed-up %.2f x   (target >= 6; an arithmetic "
                "loop gets %.2f x on this machine now)\n",
                threads, all.seconds, one.seconds / all.seconds, arithmeticOne * threads / arithmeticAll);
    std::printf("  PCG iteration, %2d threads            %8.2f ms  = %.2f x an all-thread copy of its %.0f MB "
                "(%.2f ms; target <= 1.5)\n",
                threads, iteration.seconds * 1e3, iteration.seconds / iteration.copySeconds, iteration.bytes / 1e6,
                iteration.copySeconds * 1e3);
    std::printf("  peak memory per unknown              %8.2f KB with %d threads, %.2f KB with 1  (target <= 1.6)\n",
                all.peakBytes / unknowns / 1024.0, threads, one.peakBytes / unknowns / 1024.0);
    std::printf("  PCG iterations per solve             %s with 1 thread, %s with %d  (the timed solve: %d)\n",
                Counts(one.iterations).c_str(), Counts(all.iterations).c_str(), threads, iteration.iterations);
}

}  // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure shows as soon as it is measured
    RunCube(40);
    RunCube(60);
    return 0;
}
