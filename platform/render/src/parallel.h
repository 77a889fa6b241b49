#pragma once
// Runs fn(0) ... fn(count - 1) on `threads` threads (the calling one among
// them), taking indices in increasing order as threads become free.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace plat::render::detail {

template <class Fn>
void ParallelFor(int count, int threads, Fn fn)
{
    const int workers = std::clamp(threads, 1, std::max(count, 1));
    if (workers == 1) {
        for (int i = 0; i < count; ++i) fn(i);
        return;
    }
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++) fn(i);
    };
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<std::size_t>(workers - 1));
    for (int t = 1; t < workers; ++t) pool.emplace_back(work);
    work();
}

}  // namespace plat::render::detail
