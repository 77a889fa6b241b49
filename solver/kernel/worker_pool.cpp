/*
 * Keeps a set of threads asleep between jobs and hands each job to them and to the calling thread
 * together. Run publishes the task and a new generation number, the WorkerLoop threads wake and
 * call RunTask, and the last to finish wakes Run. ForEach is built on Run and shares out indices
 * through an atomic counter; Barrier works on its own pair of atomics. The task pointer, error
 * slots and counters belong to the whole pool, so one Run must end before another starts.
 */
#include "kernel/worker_pool.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>

namespace tirn {

namespace {

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

std::unique_ptr<WorkerPool>& ProcessPool()
{
    static std::unique_ptr<WorkerPool> pool;
    return pool;
}

}  // namespace

int DefaultThreadCount()
{
    if (const char* text = std::getenv("OMP_NUM_THREADS")) {
        char* end = nullptr;
        const long count = std::strtol(text, &end, 10);
        if (end != text && count > 0)
            return static_cast<int>(std::min(count, 1024L));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

WorkerPool::WorkerPool(int threadCount) : m_size(std::max(1, threadCount)), m_errors(m_size)
{
    for (int worker = 1; worker < m_size; ++worker)
        m_threads.emplace_back([this, worker] { WorkerLoop(worker); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void WorkerPool::RunTask(int worker)
{
    try {
        (*m_task)(worker, m_size);
    } catch (...) {
        m_errors[worker] = std::current_exception();
    }
}

void WorkerPool::WorkerLoop(int worker)
{
    // Starts at the initial m_generation, so a thread that first gets here after Run has raised it
    // still sees a difference and takes the job.
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || m_generation != seen; });
            if (m_stopping)
                return;
            seen = m_generation;
        }
        RunTask(worker);
        {
            std::lock_guard lock(m_mutex);
            if (--m_running == 0)
                m_finished.notify_one();
        }
    }
}

void WorkerPool::Run(const std::function<void(int, int)>& task)
{
    std::fill(m_errors.begin(), m_errors.end(), nullptr);
    m_task = &task;
    if (m_size > 1) {
        {
            std::lock_guard lock(m_mutex);
            m_running = m_size - 1;
            ++m_generation;
        }
        m_wake.notify_all();
    }
    // RunTask catches what worker 0 throws, so the wait below still takes place; the other workers
    // use the caller's task until then.
    RunTask(0);
    if (m_size > 1) {
        std::unique_lock lock(m_mutex);
        m_finished.wait(lock, [this] { return m_running == 0; });
    }
    m_task = nullptr;
    for (const std::exception_ptr& error : m_errors)
        if (error)
            std::rethrow_exception(error);
}

void WorkerPool::Barrier()
{
    if (m_size == 1)
        return;
    // Read before arriving: once this worker is counted, the last arrival may advance the phase at
    // any moment, and a later read would make it wait for the next one.
    const std::uint32_t phase = m_barrierPhase.load(std::memory_order_acquire);
    if (m_arrived.fetch_add(1, std::memory_order_acq_rel) + 1 == m_size) {
        // Reset before the new phase is published, because a released worker may enter the next
        // barrier at once and must count from zero.
        m_arrived.store(0, std::memory_order_relaxed);
        m_barrierPhase.store(phase + 1, std::memory_order_release);
        m_barrierPhase.notify_all();
        return;
    }
    // Spin first: the phases of the equation solver are short. Then sleep, so
    // that on a machine with more threads than cores the late thread gets the core.
    for (int spins = 0; spins < 2000; ++spins) {
        if (m_barrierPhase.load(std::memory_order_acquire) != phase)
            return;
        Pause();
    }
    while (m_barrierPhase.load(std::memory_order_acquire) == phase)
        m_barrierPhase.wait(phase, std::memory_order_acquire);
}

void WorkerPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& work)
{
    if (m_size == 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    constexpr std::size_t kChunk = 64;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> firstFailure{count};
    std::vector<std::exception_ptr> failures(m_size);
    std::vector<std::size_t> failedAt(m_size, count);
    Run([&](int worker, int) {
        for (;;) {
            const std::size_t begin = next.fetch_add(kChunk, std::memory_order_relaxed);
            // Chunks above the lowest known failure are skipped, but those starting below it still
            // run, as they may hold a lower one.
            if (begin >= count || begin > firstFailure.load(std::memory_order_relaxed))
                return;
            const std::size_t end = std::min(count, begin + kChunk);
            for (std::size_t i = begin; i < end; ++i) {
                try {
                    work(i);
                } catch (...) {
                    // Chunks are taken in ascending order, so a worker's first failure is its lowest.
                    failures[worker] = std::current_exception();
                    failedAt[worker] = i;
                    std::size_t known = firstFailure.load(std::memory_order_relaxed);
                    while (i < known && !firstFailure.compare_exchange_weak(known, i, std::memory_order_relaxed)) {
                    }
                    return;
                }
            }
        }
    });
    // Without a failure all entries equal count, so this picks slot 0, whose pointer is null.
    const auto lowest = std::min_element(failedAt.begin(), failedAt.end()) - failedAt.begin();
    if (failures[lowest])
        std::rethrow_exception(failures[lowest]);
}

WorkerPool& Workers()
{
    auto& pool = ProcessPool();
    if (!pool)
        pool = std::make_unique<WorkerPool>(DefaultThreadCount());
    return *pool;
}

void SetWorkerCount(int threadCount)
{
    auto& pool = ProcessPool();
    // Joins the old threads before new ones start; references from an earlier Workers() call
    // dangle afterwards.
    pool.reset();
    pool = std::make_unique<WorkerPool>(threadCount);
}

}  // namespace tirn
