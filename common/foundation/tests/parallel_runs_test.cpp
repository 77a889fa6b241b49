// Runs over the cores: every index once, in runs no shorter than asked.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/parallel_runs.h"
#include "testsupport/one_core.h"

namespace {

TEST(ParallelRuns, EveryIndexIsVisitedOnceInRunsNoShorterThanAsked) {
    constexpr std::size_t kMinRun = 1000;
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, kMinRun - 1, kMinRun, 10 * kMinRun + 3, std::size_t{1000003}}) {
        std::vector<std::atomic<int>> visits(count);
        std::mutex guard;
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        ForEachRun(count, kMinRun, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) visits[i].fetch_add(1, std::memory_order_relaxed);
            const std::lock_guard lock(guard);
            runs.emplace_back(begin, end);
        });
        EXPECT_TRUE(std::all_of(visits.begin(), visits.end(), [](const auto& v) { return v.load() == 1; })) << count;
        std::sort(runs.begin(), runs.end());
        for (std::size_t r = 0; r < runs.size(); ++r) {
            EXPECT_LT(runs[r].first, runs[r].second) << count;
            if (r + 1 < runs.size()) {
                EXPECT_GE(runs[r].second - runs[r].first, kMinRun) << count;
            }
        }
        EXPECT_EQ(runs.empty(), count == 0);
        EXPECT_LE(runs.size(), UsableCores()) << "no more runs than cores";
    }
}

// A process held to fewer cores than the machine has (taskset, a container)
// gets no more runs than it has cores: more would only queue for them.
TEST(ParallelRuns, AThreadHeldToOneCoreWorksInOneRun) {
    std::size_t cores = 0;
    std::atomic<int> runs{0};
    {
        const testsupport::HeldToOneCore one;
        ASSERT_TRUE(one.Held());
        cores = static_cast<std::size_t>(CPU_COUNT(&one.Before()));
        EXPECT_EQ(UsableCores(), 1u);
        ForEachRun(100000, 10, [&](std::size_t, std::size_t) { ++runs; });
    }
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(UsableCores(), cores);
}

// The helper threads are kept between calls; a call made while they are
// busy (from a run, or from another thread) gets threads of its own, and a
// child process made by fork gets helpers of its own.
TEST(ParallelRuns, CallsFromRunsFromOtherThreadsAndFromAChildEachVisitEveryIndexOnce) {
    constexpr std::size_t kCount = 50000, kMinRun = 100;
    const auto visitsAll = [&] {
        std::vector<std::atomic<int>> visits(kCount);
        ForEachRun(kCount, kMinRun, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) visits[i].fetch_add(1, std::memory_order_relaxed);
        });
        return std::all_of(visits.begin(), visits.end(), [](const auto& v) { return v.load() == 1; });
    };
    std::atomic<int> nestedFine{0}, runs{0};
    ForEachRun(64, 1, [&](std::size_t begin, std::size_t end) {
        ++runs;
        if (begin == 0) nestedFine += visitsAll() ? 1 : 0;
        (void)end;
    });
    EXPECT_EQ(nestedFine.load(), 1);
    for (int round = 0; round < 20; ++round) {
        bool first = false, second = false;
        std::thread other([&] { second = visitsAll(); });
        first = visitsAll();
        other.join();
        EXPECT_TRUE(first && second) << round;
    }
    const pid_t child = ::fork();
    if (child == 0) std::_Exit(visitsAll() ? 0 : 1);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(visitsAll());
}

}  // namespace
