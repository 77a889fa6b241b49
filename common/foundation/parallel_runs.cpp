#include "foundation/parallel_runs.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Work = std::function<void(std::size_t, std::size_t)>;

// Helper threads kept between calls: a reader calls for runs a few hundred
// times a file, and starting a dozen threads each time costs more than the
// shortest of its runs. One caller at a time; a second (or a run that asks
// for runs itself) starts threads of its own.
class RunPool {
public:
    // The pool of this process: a child made by fork has none of its
    // parent's threads, so it makes its own (the parent's stays unused).
    static RunPool& OfThisProcess() {
        static std::mutex guard;
        static RunPool* pool = nullptr;
        const std::lock_guard lock(guard);
        if (pool == nullptr || pool->m_process != ::getpid()) pool = new RunPool();  // lives as long as the process
        return *pool;
    }

    // False when another caller has the pool or no helper could be started.
    bool Run(std::size_t count, std::size_t runs, std::size_t length, const Work& work) {
        std::unique_lock busy(m_busy, std::try_to_lock);
        if (!busy.owns_lock() || !Grow(runs - 1)) return false;
        {
            const std::lock_guard lock(m_mutex);
            m_work = &work;
            m_count = count;
            m_runs = runs;
            m_length = length;
            m_next = 0;
            m_wanted = runs - 1;
            ++m_generation;
        }
        m_wake.notify_all();
        TakeRuns(work, count, runs, length);
        std::unique_lock lock(m_mutex);
        // Helpers that joined finish their runs; the rest no longer join.
        m_wanted = 0;
        m_done.wait(lock, [this] { return m_active == 0; });
        m_work = nullptr;
        return true;
    }

private:
    RunPool() : m_process(::getpid()) {}

    bool Grow(std::size_t helpers) {
        try {
            while (m_helpers.size() < helpers) {
                m_helpers.emplace_back([this] { Serve(); });
                m_helpers.back().detach();
            }
        } catch (const std::system_error&) {
            return !m_helpers.empty();
        }
        return true;
    }

    void TakeRuns(const Work& work, std::size_t count, std::size_t runs, std::size_t length) {
        for (std::size_t run = m_next++; run < runs; run = m_next++) {
            work(run * length, std::min(count, (run + 1) * length));
        }
    }

    void Serve() {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [&] { return m_generation != seen && m_wanted > 0; });
            seen = m_generation;
            --m_wanted;
            ++m_active;
            const Work& work = *m_work;
            const std::size_t count = m_count, runs = m_runs, length = m_length;
            lock.unlock();
            TakeRuns(work, count, runs, length);
            lock.lock();
            if (--m_active == 0) m_done.notify_all();
        }
    }

    const pid_t m_process;
    std::vector<std::thread> m_helpers;
    std::mutex m_busy;   // one caller at a time
    std::mutex m_mutex;  // the fields below
    std::condition_variable m_wake, m_done;
    const Work* m_work = nullptr;
    std::size_t m_count = 0, m_runs = 0, m_length = 0;
    std::atomic<std::size_t> m_next{0};
    std::size_t m_wanted = 0, m_active = 0;
    std::uint64_t m_generation = 0;
};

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

std::size_t UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<std::size_t>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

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
    if (!RunPool::OfThisProcess().Run(count, runs, length, work)) RunOnNewThreads(count, length, work);
}
