#pragma once
// Keys of node-id lists (faces, elements, edges): the ids sorted ascending,
// so that one set of ids in any order has one key. The ids are joined with a
// separator, so that {1, 2, 345} and {1, 23, 45} are different keys.
#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The text key: "3,7,12" for the ids 12, 3, 7; repetitions are kept; an
// empty list gives "".
std::string MakeFaceKey(std::vector<int> ids);

// The same key without a heap allocation, for faces of up to four nodes.
// Topology toggles millions of these, so they stay small and hashable.
class CFaceKey {
public:
    static constexpr std::size_t kMaxIds = 4;

    CFaceKey() = default;
    // Takes at most kMaxIds ids; callers pass faces of three or four nodes.
    explicit CFaceKey(std::span<const int> ids) : m_count(static_cast<std::uint8_t>(std::min(ids.size(), kMaxIds))) {
        // An insertion sort: at most four ids.
        for (std::size_t i = 0; i < m_count; ++i) {
            std::size_t j = i;
            for (; j > 0 && m_ids[j - 1] > ids[i]; --j) m_ids[j] = m_ids[j - 1];
            m_ids[j] = ids[i];
        }
    }

    std::size_t size() const { return m_count; }
    // The sum of the ids; 0 for an empty key. Faces of neighbouring elements
    // have near sums, where their hashes lie far apart.
    std::uint64_t IdSum() const {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < m_count; ++i) sum += static_cast<std::uint32_t>(m_ids[i]);
        return sum;
    }
    std::string ToString() const;
    std::size_t Hash() const {
        // Neighbouring faces of a structured mesh differ by small steps in
        // every id, so each id is mixed in with a multiplication and the sum
        // finished with the final mix of splitmix64.
        std::uint64_t h = m_count;
        for (std::size_t i = 0; i < m_count; ++i) h = (h ^ static_cast<std::uint32_t>(m_ids[i])) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 30;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 27;
        h *= 0x94D049BB133111EBull;
        h ^= h >> 31;
        return static_cast<std::size_t>(h);
    }

    // Written out: the defaulted comparison calls memcmp, which a reader's
    // millions of toggles would pay for each probe. Ids beyond the count are 0.
    friend bool operator==(const CFaceKey& a, const CFaceKey& b) {
        return a.m_count == b.m_count && a.m_ids[0] == b.m_ids[0] && a.m_ids[1] == b.m_ids[1] &&
               a.m_ids[2] == b.m_ids[2] && a.m_ids[3] == b.m_ids[3];
    }
    // Ascending ids compared one by one; a key that is the beginning of
    // another comes first.
    friend std::strong_ordering operator<=>(const CFaceKey& a, const CFaceKey& b);

private:
    std::array<int, kMaxIds> m_ids{};
    std::uint8_t m_count = 0;
};

template <>
struct std::hash<CFaceKey> {
    std::size_t operator()(const CFaceKey& key) const noexcept { return key.Hash(); }
};
