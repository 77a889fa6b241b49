#pragma once
// Runs fn(0) ... fn(count - 1) on up to `threads` threads (the calling one
// among them), taking indices in increasing order as threads become free.
// The threads are kept in a pool for the life of the process, since starting
// threads for every frame would cost more than a small frame takes; while
// the pool serves one caller, another caller's work runs on its own thread.
#include <functional>

namespace plat::render::detail {

void ParallelForEach(int count, int threads, const std::function<void(int)>& fn);

template <class Fn>
void ParallelFor(int count, int threads, Fn fn)
{
    if (threads <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i) fn(i);
        return;
    }
    ParallelForEach(count, threads, std::function<void(int)>(std::ref(fn)));
}

}  // namespace plat::render::detail
