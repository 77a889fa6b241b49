#include "foundation/parallel_runs.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Work = std::function<void(std::size_t, std::size_t)>;

// The runs on threads started for this call alone.
void RunOnNewThreads(std::size_t count, std::size_t length, const Work& work) {
    std::vector<std::thread> helpers;
    std::size_t begin = length;
    try {
        for (; begin < count; begin += length) {
            const std::size_t end = std::min(count, begin + length);
            helpers.emplace_back(work, begin, end);
        }
    } catch (const std::system_error&) {
        // No more threads: the rest is done here.
        for (; begin < count; begin += length) work(begin, std::min(count, begin + length));
    }
    work(0, std::min(count, length));
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace

void ForEachRun(std::size_t count, std::size_t minRun, const std::function<void(std::size_t, std::size_t)>& work) {
    if (count == 0) return;
    const std::size_t cores = UsableCores();
    const std::size_t wanted = std::clamp<std::size_t>(count / std::max<std::size_t>(minRun, 1), 1, cores);
    const std::size_t length = (count + wanted - 1) / wanted;
    const std::size_t runs = (count + length - 1) / length;
    if (runs == 1) {
        work(0, count);
        return;
    }
    // A reader asks for runs a few hundred times a file: the process's kept
    // threads take them; a second caller (or a run asking for runs itself)
    // starts threads of its own.
    const auto run = [&](std::size_t r) { work(r * length, std::min(count, (r + 1) * length)); };
    if (!plat::sys::RunOnWorkerPool(runs, runs - 1, run)) RunOnNewThreads(count, length, work);
}
