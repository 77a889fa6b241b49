/*
 * Replaces the global operator new and delete with malloc-backed versions that track live bytes
 * and their highest value. Both directions count the block's usable size, not the requested one,
 * so a release subtracts what its allocation added. The counters are atomic because threads
 * allocate concurrently.
 */
#include "counting_allocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* Allocate(std::size_t size)
{
    // malloc(0) may return null, which would be mistaken for exhausted memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    const std::size_t live = g_live += malloc_usable_size(block);
    std::size_t peak = g_peak;
    // A failed exchange reloads `peak`, so the loop ends once this value is stored or another
    // thread has recorded a higher one.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return block;
}

void Release(void* block) noexcept
{
    if (!block)
        return;
    g_live -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void operator delete(void* block) noexcept
{
    Release(block);
}

void operator delete[](void* block) noexcept
{
    Release(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    Release(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    Release(block);
}

namespace bench {

std::size_t LiveHeapBytes()
{
    return g_live;
}

void ResetHeapPeak()
{
    g_peak = g_live.load();
}

std::size_t PeakHeapBytes()
{
    return g_peak;
}

}  // namespace bench
