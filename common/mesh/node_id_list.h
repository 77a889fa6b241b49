#pragma once
// The node ids of one element, kept in the element itself: a million
// elements then need no list of their own on the heap. At most eight ids,
// the most any element kind has.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class NodeIdList {
public:
    static constexpr std::size_t kCapacity = 8;
    using value_type = int;
    using const_iterator = const int*;
    using iterator = const_iterator;

    NodeIdList() = default;

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const int* data() const { return m_ids.data(); }
    const_iterator begin() const { return m_ids.data(); }
    const_iterator end() const { return m_ids.data() + m_count; }
    int operator[](std::size_t i) const { return m_ids[i]; }
    int front() const { return m_ids[0]; }
    int back() const { return m_ids[m_count - 1]; }

    // The caller keeps to kCapacity.
    void push_back(int id) { m_ids[m_count++] = id; }
    void clear() { m_count = 0; }

    operator std::span<const int>() const { return {begin(), end()}; }
    // For callers that keep a list of their own.
    operator std::vector<int>() const { return {begin(), end()}; }

    friend bool operator==(const NodeIdList& a, const NodeIdList& b) { return std::ranges::equal(a, b); }
    friend bool operator==(const NodeIdList& a, const std::vector<int>& b) { return std::ranges::equal(a, b); }

private:
    std::array<int, kCapacity> m_ids{};
    std::uint8_t m_count = 0;
};
