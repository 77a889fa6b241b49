#include "platform/system/worker_pool.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace plat::sys {
namespace {

using Task = std::function<void(std::size_t)>;

// One caller at a time; the helpers it wakes take the next task until none
// is left, and the caller returns once every helper that joined is done.
class WorkerPool {
public:
    // A child made by fork has none of its parent's threads, so it makes its
    // own pool (the parent's stays unused; it lives as long as the process).
    static WorkerPool& OfThisProcess() {
        static std::mutex guard;
        static WorkerPool* pool = nullptr;
        const std::lock_guard lock(guard);
        if (pool == nullptr || pool->m_process != ::getpid()) pool = new WorkerPool();
        return *pool;
    }

    bool Run(std::size_t count, std::size_t helpers, const Task& task) {
        std::unique_lock busy(m_busy, std::try_to_lock);
        if (!busy.owns_lock() || !Grow(helpers)) return false;
        {
            const std::lock_guard lock(m_mutex);
            m_task = &task;
            m_count = count;
            m_next = 0;
            m_wanted = std::min(helpers, m_helpers.size());
            ++m_generation;
        }
        m_wake.notify_all();
        TakeTasks(task, count);
        std::unique_lock lock(m_mutex);
        // Helpers that joined finish their tasks; the rest no longer join.
        m_wanted = 0;
        m_done.wait(lock, [this] { return m_active == 0; });
        m_task = nullptr;
        return true;
    }

private:
    WorkerPool() : m_process(::getpid()) {}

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

    void TakeTasks(const Task& task, std::size_t count) {
        for (std::size_t i = m_next++; i < count; i = m_next++) task(i);
    }

    void Serve() {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [&] { return m_generation != seen && m_wanted > 0; });
            seen = m_generation;
            --m_wanted;
            ++m_active;
            const Task& task = *m_task;
            const std::size_t count = m_count;
            lock.unlock();
            TakeTasks(task, count);
            lock.lock();
            if (--m_active == 0) m_done.notify_all();
        }
    }

    const pid_t m_process;
    std::vector<std::thread> m_helpers;
    std::mutex m_busy;   // one caller at a time
    std::mutex m_mutex;  // the fields below
    std::condition_variable m_wake, m_done;
    const Task* m_task = nullptr;
    std::size_t m_count = 0;
    std::atomic<std::size_t> m_next{0};
    std::size_t m_wanted = 0, m_active = 0;
    std::uint64_t m_generation = 0;
};

}  // namespace

std::size_t UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<std::size_t>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

void GiveWayToOtherThreads() {
    // The kernel takes a thread's id for the nice value of that thread alone.
    constexpr int kLowest = 19;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kLowest);
}

bool RunOnWorkerPool(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& task) {
    return WorkerPool::OfThisProcess().Run(count, helpers, task);
}

}  // namespace plat::sys
