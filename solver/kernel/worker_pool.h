#pragma once
// The threads of the solver's element loops and of its equation solver. A
// loop over elements gives every element to exactly one thread and each
// element's result is computed as on one thread, so results do not depend on
// the thread count.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tirn {

// OMP_NUM_THREADS when it starts with a positive whole number, else the
// number of cores.
int DefaultThreadCount();

class WorkerPool {
public:
    explicit WorkerPool(int threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Size() const { return m_size; }

    // Runs task(worker, Size()) once on every worker, the calling thread being
    // worker 0, and returns when all have finished. The first exception of
    // the lowest worker that threw is rethrown here.
    void Run(const std::function<void(int worker, int workers)>& task);

    // Inside Run: returns once every worker has arrived.
    void Barrier();

    // work(i) for every i < count, in chunks shared out as the threads come
    // free. When some work throws, the exception of the lowest i that threw
    // is rethrown (the one a loop on one thread would have stopped at).
    void ForEach(std::size_t count, const std::function<void(std::size_t i)>& work);

private:
    void WorkerLoop(int worker);
    void RunTask(int worker);

    int m_size;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    const std::function<void(int, int)>* m_task = nullptr;
    std::uint64_t m_generation = 0;
    int m_running = 0;
    bool m_stopping = false;
    std::vector<std::exception_ptr> m_errors;
    std::atomic<int> m_arrived{0};
    std::atomic<std::uint32_t> m_barrierPhase{0};  // 32 bits: the width the futex waits on
};

// The pool of the process, made with DefaultThreadCount() on first use.
WorkerPool& Workers();
// Replaces the pool of the process by one of `threadCount` threads (at least 1).
void SetWorkerCount(int threadCount);

}  // namespace tirn
