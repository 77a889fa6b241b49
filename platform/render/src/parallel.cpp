#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace plat::render::detail {
namespace {

class Pool {
public:
    static Pool& Shared()
    {
        static Pool pool(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) - 1);
        return pool;
    }

    explicit Pool(int workers)
    {
        for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Serve(); });
    }

    ~Pool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
    }

    // False when the pool is busy with another caller's work.
    bool Run(int count, int threads, const std::function<void(int)>& fn)
    {
        std::unique_lock busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        {
            std::lock_guard lock(mutex_);
            fn_ = &fn;
            count_ = count;
            next_ = 0;
            helpersWanted_ = std::min({threads - 1, count - 1, static_cast<int>(workers_.size())});
            helpersActive_ = 0;
            ++generation_;
        }
        wake_.notify_all();
        Work(fn, count);
        std::unique_lock lock(mutex_);
        // Helpers that joined finish their indices; the rest no longer join.
        helpersWanted_ = 0;
        done_.wait(lock, [this] { return helpersActive_ == 0; });
        fn_ = nullptr;
        return true;
    }

private:
    void Work(const std::function<void(int)>& fn, int count)
    {
        for (int i = next_++; i < count; i = next_++) fn(i);
    }

    void Serve()
    {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && helpersWanted_ > 0); });
            if (stopping_) return;
            seen = generation_;
            --helpersWanted_;
            ++helpersActive_;
            const std::function<void(int)>& fn = *fn_;
            const int count = count_;
            lock.unlock();
            Work(fn, count);
            lock.lock();
            if (--helpersActive_ == 0) done_.notify_all();
        }
    }

    std::vector<std::jthread> workers_;
    std::mutex busy_;   // one caller at a time
    std::mutex mutex_;  // the fields below
    std::condition_variable wake_, done_;
    const std::function<void(int)>* fn_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    int helpersWanted_ = 0, helpersActive_ = 0;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
};

}  // namespace

void ParallelForEach(int count, int threads, const std::function<void(int)>& fn)
{
    if (Pool::Shared().Run(count, threads, fn)) return;
    for (int i = 0; i < count; ++i) fn(i);
}

}  // namespace plat::render::detail
