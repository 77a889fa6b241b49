#include "cutting/line_cut_elements.h"

#include <algorithm>
#include <limits>

CElement* LineCutElements::Append(std::unique_ptr<CElement> element) {
    std::vector<int> ids;
    element->GetCellIds(ids);
    m_index.insert(SortedOf(ids));
    return AppendCopy(std::move(element));
}

CElement* LineCutElements::AppendCopy(std::unique_ptr<CElement> copy) {
    m_elements.push_back(std::move(copy));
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

bool LineCutElements::HoldsSameIds(const std::vector<int>& ids) const { return m_index.count(SortedOf(ids)) > 0; }

std::vector<std::unique_ptr<CElement>> LineCutElements::Release() {
    m_index.clear();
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
