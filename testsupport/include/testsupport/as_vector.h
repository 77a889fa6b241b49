#pragma once
// A copy of a view's elements, for comparing with a vector in a test.
#include <span>
#include <vector>

namespace testsupport {

template <class T>
std::vector<T> AsVector(std::span<const T> view) {
    return {view.begin(), view.end()};
}

}  // namespace testsupport
