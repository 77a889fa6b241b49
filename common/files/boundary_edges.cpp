#include "files/boundary_edges.h"

#include <algorithm>
#include <array>

void CBoundaryEdges::IsNWSide(int first, int second) {
    const std::array<int, 2> ids{first, second};
    bool added = false;
    CFaceKeyMap::Entry& entry = m_edges.Emplace(CFaceKey(ids), first, second, added);
    if (!added) entry.face = 0;
}

std::vector<std::pair<int, int>> CBoundaryEdges::OpenEdges() const {
    std::vector<const CFaceKeyMap::Entry*> open;
    m_edges.ForEach([&open](const CFaceKeyMap::Entry& entry) {
        if (entry.face != 0) open.push_back(&entry);
    });
    std::sort(open.begin(), open.end(), [](const auto* a, const auto* b) { return a->key < b->key; });
    std::vector<std::pair<int, int>> edges;
    edges.reserve(open.size());
    for (const CFaceKeyMap::Entry* entry : open) edges.emplace_back(entry->face, entry->elementId);
    return edges;
}
