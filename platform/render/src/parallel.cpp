#include "parallel.h"

#include <algorithm>

#include "platform/system/worker_pool.h"

namespace plat::render::detail {

void ParallelForEach(int count, int threads, const std::function<void(int)>& fn)
{
    const auto task = [&fn](std::size_t i) { fn(static_cast<int>(i)); };
    const std::size_t helpers = static_cast<std::size_t>(std::min(threads, count) - 1);
    // While the pool serves another caller, this one's work runs here.
    if (sys::RunOnWorkerPool(static_cast<std::size_t>(count), helpers, task)) return;
    for (int i = 0; i < count; ++i) fn(i);
}

}  // namespace plat::render::detail
