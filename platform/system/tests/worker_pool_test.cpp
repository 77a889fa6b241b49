// The process's kept threads: every task once, one caller at a time.
#include "platform/system/worker_pool.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace plat::sys {
namespace {

bool EachTaskOnce(std::size_t count, std::size_t helpers) {
    std::vector<std::atomic<int>> runs(count);
    if (!RunOnWorkerPool(count, helpers, [&](std::size_t i) { runs[i].fetch_add(1); })) return false;
    return std::all_of(runs.begin(), runs.end(), [](const auto& r) { return r.load() == 1; });
}

TEST(WorkerPool, EveryTaskRunsOnceOnTheCallerAndAsManyHelpersAsAsked) {
    for (const std::size_t count : {0u, 1u, 7u, 1000u}) {
        for (const std::size_t helpers : {0u, 1u, 3u}) EXPECT_TRUE(EachTaskOnce(count, helpers)) << count << " " << helpers;
    }
    // No helper asked for: the caller runs every task itself.
    std::set<std::thread::id> threads;
    std::mutex guard;
    // (Tasks long enough for an idle helper to wake and join, were it to.)
    ASSERT_TRUE(RunOnWorkerPool(200, 0, [&](std::size_t) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const std::lock_guard lock(guard);
        threads.insert(std::this_thread::get_id());
    }));
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
    // Helpers asked for take tasks too: while one thread holds task 0, the
    // others are taken by another.
    threads.clear();
    const auto seen = [&] {
        const std::lock_guard lock(guard);
        return threads.size();
    };
    ASSERT_TRUE(RunOnWorkerPool(64, 3, [&](std::size_t i) {
        {
            const std::lock_guard lock(guard);
            threads.insert(std::this_thread::get_id());
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (i == 0 && seen() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }));
    EXPECT_GT(threads.size(), 1u);
}

// A task that asks for the pool, and another thread while the pool is
// busy, are refused and may do the work themselves; a child made by fork
// has a pool of its own.
TEST(WorkerPool, TheBusyPoolRefusesASecondCallerAndAForkedChildHasItsOwn) {
    std::atomic<int> nestedRefused{0};
    ASSERT_TRUE(RunOnWorkerPool(4, 1, [&](std::size_t) {
        if (!RunOnWorkerPool(10, 1, [](std::size_t) {})) ++nestedRefused;
    }));
    EXPECT_EQ(nestedRefused.load(), 4);
    std::atomic<bool> inside{false}, release{false};
    bool otherRan = true;
    std::thread holder([&] {
        RunOnWorkerPool(1, 0, [&](std::size_t) {
            inside = true;
            while (!release) std::this_thread::yield();
        });
    });
    while (!inside) std::this_thread::yield();
    otherRan = RunOnWorkerPool(10, 2, [](std::size_t) {});
    release = true;
    holder.join();
    EXPECT_FALSE(otherRan);
    EXPECT_TRUE(EachTaskOnce(1000, 3)) << "free again once the holder returned";
    const pid_t child = ::fork();
    if (child == 0) std::_Exit(EachTaskOnce(1000, 3) ? 0 : 1);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(WorkerPool, AThreadThatGivesWayIsLoweredAlone) {
    const auto niceOf = [](pid_t thread) { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread)); };
    const int callerBefore = niceOf(::gettid());
    pid_t lowered = 0;
    int after = 0;
    std::thread background([&] {
        lowered = ::gettid();
        GiveWayToOtherThreads();
        after = niceOf(lowered);
    });
    background.join();
    EXPECT_EQ(after, 19);
    EXPECT_EQ(niceOf(::gettid()), callerBefore);
}

}  // namespace
}  // namespace plat::sys
