#include "cutting/line_cut_elements.h"

#include <algorithm>
#include <limits>

CElement* LineCutElements::Append(std::unique_ptr<CElement> element) {
    m_elements.push_back(std::move(element));
    return m_elements.back().get();
}

LineCutElements::SortedIds LineCutElements::SortedOf(const std::vector<int>& ids) {
    SortedIds sorted;
    sorted.fill(std::numeric_limits<int>::max());
    std::copy_n(ids.begin(), std::min(ids.size(), sorted.size()), sorted.begin());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

std::size_t LineCutElements::SortedIdsHash::operator()(const SortedIds& ids) const {
    std::size_t hash = 1469598103934665603ull;
    for (int id : ids) hash = (hash ^ static_cast<std::size_t>(static_cast<unsigned>(id))) * 1099511628211ull;
    return hash;
}

bool LineCutElements::HoldsSameIds(const std::vector<int>& ids) {
    std::vector<int> distinct;
    for (; m_indexed < m_elements.size(); ++m_indexed) {
        if (!m_elements[m_indexed]) continue;
        distinct.clear();
        m_elements[m_indexed]->GetCellIds(distinct);
        m_index.insert(SortedOf(distinct));
    }
    return m_index.count(SortedOf(ids)) > 0;
}

std::vector<std::unique_ptr<CElement>> LineCutElements::Release() {
    m_index.clear();
    m_indexed = 0;
    std::vector<std::unique_ptr<CElement>> released = std::move(m_elements);
    m_elements.clear();
    return released;
}

CElement* PushBackElementIfNew(CFileObject* owner, int material, std::vector<int> ids, LineCutElements& list) {
    if (owner == nullptr || ids.size() < 3 || list.HoldsSameIds(ids)) return nullptr;
    auto element = std::make_unique<CElement>(owner);
    for (std::size_t i = 0; i < ids.size() && i < 4; ++i) element->AppendCellID(ids[i]);
    element->SetMaterialId(material);
    return list.Append(std::move(element));
}
