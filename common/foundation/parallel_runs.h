#pragma once
// Read-only work over a million elements or nodes, split into contiguous
// runs of indices on the cores the thread may use: the calling thread takes a run too
// and returns when every run is done.
#include <cstddef>
#include <functional>

#include "platform/system/worker_pool.h"

using plat::sys::UsableCores;

// Calls work(begin, end) for runs that together cover [0, count) once each.
// Runs are no shorter than `minRun` (but the last); fewer indices than that
// run on the calling thread alone, as does everything when no thread can be
// started. `work` must not throw, nor change what other runs read.
void ForEachRun(std::size_t count, std::size_t minRun, const std::function<void(std::size_t, std::size_t)>& work);
