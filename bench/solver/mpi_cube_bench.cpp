// The distributed solver on the elastic cube against the threaded one, in the
// same run of the benchmark: the 60^3 cube's whole run on 4 ranks against
// the threaded solver on every core, the iterations of its solves at 20^3,
// 40^3 and 60^3, and each rank's peak memory per unknown. Each target prints
// with "ok" or "MISSED".
//   solver_mpi_cube_bench          the targets
//   solver_mpi_cube_bench N R      one run of the N^3 cube on R ranks
// Under mpiexec it wraps each rank (--rank-peak FOLDER COMMAND...) to leave
// the rank's own peak in FOLDER/<rank>.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cube_workspace.h"
#include "kernel/worker_pool.h"
#include "target_report.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    double seconds = 0.0;
    double peakBytes = 0.0;  // of the largest process (the program, or its largest rank)
    std::vector<double> rankPeakBytes;  // of each rank, in rank order
    std::vector<int> iterations;
};

fs::path BinFolder()
{
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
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

// The command on a fresh copy of nothing but the cube's input: its data
// folder is removed first. The rusage of a launcher holds its largest
// descendant's peak, so an MPI run reports its largest rank.
Run RunCommand(std::vector<std::string> command, const fs::path& workspace)
{
    fs::remove_all(workspace / "data");
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    Run run;
    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", argv[0], status);
        std::exit(1);
    }
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    run.iterations = SolveIterations(workspace / "data" / "SSt.txt");
    return run;
}

Run RunThreaded(const fs::path& workspace, int threads)
{
    setenv("OMP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    Run run = RunCommand({(BinFolder() / "ParallelTIRN_64bit").string(), workspace.string() + "/"}, workspace);
    unsetenv("OMP_NUM_THREADS");
    return run;
}

// One rank under mpiexec: the launcher's rusage holds the largest rank's
// peak only, so each rank's wrapper leaves its own.
int RunMeasuredRank(const fs::path& folder, char** command)
{
    pid_t child = 0;
    if (posix_spawn(&child, command[0], nullptr, nullptr, command, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", command[0]);
        return 1;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const char* rank = std::getenv("OMPI_COMM_WORLD_RANK");
    std::ofstream(folder / (rank ? rank : "0")) << usage.ru_maxrss << "\n";
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

Run RunRanks(const fs::path& workspace, int ranks)
{
    std::vector<std::string> command{"mpiexec", "--oversubscribe", "--mca", "mpi_yield_when_idle", "1",
                                     "-n",      std::to_string(ranks)};
    if (geteuid() == 0)
        command.push_back("--allow-run-as-root");
    const fs::path peaks = workspace.string() + "_rank_peaks";
    fs::remove_all(peaks);
    fs::create_directories(peaks);
    command.insert(command.end(), {fs::canonical("/proc/self/exe").string(), "--rank-peak", peaks.string(),
                                   (BinFolder() / "ParallelTIRN_MPI").string(), workspace.string() + "/"});
    Run run = RunCommand(command, workspace);
    for (int r = 0; r < ranks; ++r) {
        double kilobytes = 0.0;
        std::ifstream(peaks / std::to_string(r)) >> kilobytes;
        run.rankPeakBytes.push_back(kilobytes * 1024.0);
    }
    fs::remove_all(peaks);
    return run;
}

struct Cube {
    fs::path workspace;
    long unknowns = 0;
};

Cube WriteCube(int n)
{
    Cube cube{fs::temp_directory_path() / ("tirn_mpi_cube_bench_" + std::to_string(n)), 0};
    fs::remove_all(cube.workspace);
    cube.unknowns = bench::WriteCubeWorkspace(cube.workspace, n);
    double load = 0.0;
    std::ifstream("/proc/loadavg") >> load;
    std::printf("Cube of %d^3 bricks: %ld unknowns, load average %.1f\n", n, cube.unknowns, load);
    return cube;
}

int First(const Run& run)
{
    return run.iterations.empty() ? 0 : run.iterations.front();
}

void PrintRun(const char* what, const Run& run, long unknowns, int processes)
{
    std::printf("  %s: whole run %.2f s, first solve %d iterations, peak of the largest of %d processes %.0f MB "
                "(%.2f KB per unknown of the model)\n",
                what, run.seconds, First(run), processes, run.peakBytes / 1e6, run.peakBytes / 1024.0 / unknowns);
    if (run.rankPeakBytes.size() < 2)
        return;
    const auto [least, most] = std::minmax_element(run.rankPeakBytes.begin() + 1, run.rankPeakBytes.end());
    std::printf("    rank 0 (which writes) %.2f KB per unknown, the other ranks %.2f to %.2f\n",
                run.rankPeakBytes[0] / 1024.0 / unknowns, *least / 1024.0 / unknowns, *most / 1024.0 / unknowns);
}

void RunTargets()
{
    const int threads = tirn::DefaultThreadCount();
    std::vector<int> iterations;
    for (const int n : {20, 40}) {
        const Cube cube = WriteCube(n);
        const Run ranks = RunRanks(cube.workspace, 4);
        PrintRun("4 ranks", ranks, cube.unknowns, 4);
        iterations.push_back(First(ranks));
        fs::remove_all(cube.workspace);
    }
    const Cube cube = WriteCube(60);
    const Run threaded = RunThreaded(cube.workspace, threads);
    const Run ranks = RunRanks(cube.workspace, 4);
    fs::remove_all(cube.workspace);
    PrintRun(("threaded, " + std::to_string(threads) + " threads").c_str(), threaded, cube.unknowns, 1);
    PrintRun("4 ranks", ranks, cube.unknowns, 4);
    iterations.push_back(First(ranks));
    bench::ReportTarget("60^3 whole run, 4 ranks against the threaded solver", ranks.seconds / threaded.seconds, 0.6);
    const auto [least, most] = std::minmax_element(iterations.begin(), iterations.end());
    std::printf("  iterations of the first solve at 20^3, 40^3, 60^3: %d, %d, %d (threaded solver at 60^3: %d)\n",
                iterations[0], iterations[1], iterations[2], First(threaded));
    bench::ReportTarget("iterations, largest against smallest cube", static_cast<double>(*most) / std::max(1, *least),
                        1.5);
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 3 && std::string(argv[1]) == "--rank-peak")
        return RunMeasuredRank(argv[2], argv + 3);
    if (argc == 3) {
        const int n = std::atoi(argv[1]), ranks = std::atoi(argv[2]);
        if (n < 1 || ranks < 1) {
            std::fprintf(stderr, "usage: solver_mpi_cube_bench [cells per side, ranks]\n");
            return 2;
        }
        const Cube cube = WriteCube(n);
        PrintRun((std::to_string(ranks) + " ranks").c_str(), RunRanks(cube.workspace, ranks), cube.unknowns, ranks);
        fs::remove_all(cube.workspace);
        return 0;
    }
    RunTargets();
    return 0;
}
