#pragma once
// The shortest of several timed runs: the run least disturbed by the rest of
// the machine, which is what the ratios against a baseline compare.
#include <algorithm>
#include <chrono>
#include <functional>

namespace bench {

inline double BestSeconds(int rounds, const std::function<void()>& run)
{
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace bench
