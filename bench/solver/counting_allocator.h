#pragma once
// Heap bytes of the process, counted by replacing the global operator new and
// delete of the benchmark program.
#include <cstddef>

namespace bench {

std::size_t LiveHeapBytes();
// Restarts the peak at the current live bytes.
void ResetHeapPeak();
std::size_t PeakHeapBytes();

}  // namespace bench
