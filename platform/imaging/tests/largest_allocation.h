#pragma once
// The largest single allocation through operator new since the last reset,
// so a test can show that a refused picture allocated nothing for its pixels.
#include <cstddef>

namespace imaging_test {

void ResetLargestAllocation();
std::size_t LargestAllocation();

}  // namespace imaging_test
