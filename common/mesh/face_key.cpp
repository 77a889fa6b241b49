/*
 * Turns node ids into comma-joined text keys and orders compact keys by id values, then by length.
 */
#include "mesh/face_key.h"

#include <algorithm>

namespace {

std::string JoinIds(std::span<const int> ids) {
    std::string key;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) key += ',';
        key += std::to_string(ids[i]);
    }
    return key;
}

}  // namespace

std::string MakeFaceKey(std::vector<int> ids) {
    // Sorting makes node order irrelevant: 7,3,5 and 5,7,3 both give "3,5,7".
    std::sort(ids.begin(), ids.end());
    return JoinIds(ids);
}

std::string CFaceKey::ToString() const { return JoinIds(std::span<const int>(m_ids.data(), m_count)); }

std::strong_ordering operator<=>(const CFaceKey& a, const CFaceKey& b) {
    const std::size_t common = std::min(a.m_count, b.m_count);
    for (std::size_t i = 0; i < common; ++i) {
        if (auto order = a.m_ids[i] <=> b.m_ids[i]; order != 0) return order;
    }
    // Reached when the shared ids are equal: 3,5 comes before 3,5,7.
    return a.m_count <=> b.m_count;
}
