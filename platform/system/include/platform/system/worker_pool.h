#pragma once
// Helper threads kept for the life of the process, for work a caller splits
// into tasks numbered 0 ... count - 1: starting threads for every call would
// cost more than the shortest calls take (a frame's bands, a reader's batch).
#include <cstddef>
#include <functional>

namespace plat::sys {

// The cores the calling thread may run on (a process may be held to a few of
// the machine's, by taskset or a container), at least 1.
std::size_t UsableCores();

// Lets the calling thread give way to the process's other threads, for work
// that nothing waits for when it is started (a search structure built after
// a load): on a single core the picture is drawn first. Once lowered, a
// thread stays so until it ends.
void GiveWayToOtherThreads();

// Runs task(0) ... task(count - 1), each once and in increasing order of
// taking, on the calling thread and up to `helpers` of the pool's threads,
// which are started as needed. False, with nothing run, when another caller
// has the pool (a second thread, or a task that asks for the pool itself) or
// no thread could be started. A child made by fork has a pool of its own.
// `task` must not throw.
bool RunOnWorkerPool(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& task);

}  // namespace plat::sys
