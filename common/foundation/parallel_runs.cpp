#include "foundation/parallel_runs.h"

#include <sched.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

std::size_t UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<std::size_t>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

void ForEachRun(std::size_t count, std::size_t minRun, const std::function<void(std::size_t, std::size_t)>& work) {
    if (count == 0) return;
    const std::size_t cores = UsableCores();
    const std::size_t runs = std::clamp<std::size_t>(count / std::max<std::size_t>(minRun, 1), 1, cores);
    const std::size_t length = (count + runs - 1) / runs;
    std::vector<std::thread> helpers;
    helpers.reserve(runs - 1);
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
