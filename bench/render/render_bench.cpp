// Frame time of the software renderer for coloured shells of 10k, 100k and
// 1M faces at 1920 x 1080, on one thread and on every core. Each figure is
// also given as a ratio to the 10k-face frame on one thread, measured in the
// same run, so that cost per face can be read off directly.
//   render_bench [--quick]   (--quick: one repetition, small shells: a smoke run)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/render/rasterizer.h"
#include "platform/render/renderer.h"
#include "platform/render/test_scene.h"
#include "platform/scene/kit.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

struct Timing {
    double build = 0, raster = 0;
    double Frame() const { return build + raster; }
};

// The best of `repeats` frames: building the primitives and rasterising them,
// with memory kept from frame to frame as SceneRenderer keeps it for a view.
// The first frame only warms the buffers up.
Timing Measure(const plat::scene::Database& database, int threads, int repeats)
{
    plat::render::RenderOptions options;
    options.threads = threads;
    plat::render::Rasterizer rasterizer;
    plat::render::DrawList list;
    Timing best{1e30, 1e30};
    for (int r = -1; r < repeats; ++r) {
        Timing t;
        auto start = Clock::now();
        list = plat::render::BuildDrawList(database.Tree(), database.Tree().Root(), 1920, 1080, options, &list);
        t.build = Milliseconds(start);
        start = Clock::now();
        rasterizer.Draw(list, 1920, 1080, threads);
        t.raster = Milliseconds(start);
        if (r >= 0 && t.Frame() < best.Frame()) best = t;
    }
    return best;
}

// How much faster every core runs a pure arithmetic loop than one core, at
// this moment: on a machine shared with other work, the ceiling for any
// speed-up measured in the same run.
double AvailableSpeedUp(int cores)
{
    auto run = [](int threads) {
        const auto start = Clock::now();
        std::vector<std::thread> pool;
        std::vector<double> sinks(static_cast<std::size_t>(threads));
        for (int t = 0; t < threads; ++t) {
            pool.emplace_back([&sinks, t, threads] {
                double sum = 0;
                for (long k = 0; k < 200'000'000L / threads; ++k) sum += static_cast<double>(k & 7) * 1e-9;
                sinks[static_cast<std::size_t>(t)] = sum;
            });
        }
        for (auto& thread : pool) thread.join();
        return Milliseconds(start);
    };
    return run(1) / run(cores);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int cores = plat::render::ThreadCount(0);
    const std::vector<int> sizes = quick ? std::vector<int>{1'000, 10'000} : std::vector<int>{10'000, 100'000, 1'000'000};
    const int repeats = quick ? 1 : 5;
    std::printf("render_bench: 1920 x 1080, best of %d frames, %d cores\n", repeats, cores);
    std::printf("an arithmetic loop runs %.1fx faster on %d threads than on one right now\n", AvailableSpeedUp(cores), cores);
    std::printf("%10s %8s %10s %10s %10s %8s %9s %8s\n", "faces", "threads", "build ms", "raster ms", "frame ms", "fps",
                "speed-up", "ratio");
    double baseline = 0;
    for (int faces : sizes) {
        plat::scene::Database database;
        plat::scene::UseDatabase use(database);
        plat::render::TestSceneOptions scene;
        scene.faces = faces;
        plat::render::InsertTestScene(scene);
        const Timing one = Measure(database, 1, repeats);
        const Timing all = Measure(database, cores, repeats);
        if (baseline == 0) baseline = one.Frame();
        for (const auto& [threads, t] : {std::pair{1, one}, std::pair{cores, all}}) {
            std::printf("%10d %8d %10.1f %10.1f %10.1f %8.1f %8.2fx %7.2fx\n", faces, threads, t.build, t.raster, t.Frame(),
                        1000.0 / t.Frame(), one.Frame() / t.Frame(), t.Frame() / baseline);
        }
    }
    return 0;
}
