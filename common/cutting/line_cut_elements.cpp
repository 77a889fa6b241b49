/*
 * Gathers a cut's output in append order and tells by node ids whether a new element is already
 * there. Append feeds list and index, AppendWhole the list alone, and PushBackElementIfNew asks
 * the index before building. Release hands over the elements and empties both.
 */
#include "cutting/line_cut_elements.h"

#include <algorithm>

CElement* LineCutElements::Append(std::unique_ptr<CElement> element) {
    std::vector<int> ids;
    element->GetCellIds(ids);
    m_index.insert(ElementIdsKey(std::move(ids)));
    m_elements.push_back(std::move(element));
    return m_elements.back().get();
}

CElement* LineCutElements::AppendWhole(const CElement& element) {
    m_elements.push_back(KeptWhole(element));
    return m_elements.back().get();
}

bool LineCutElements::HoldsSameIds(const std::vector<int>& ids) const { return m_index.count(ElementIdsKey(ids)) > 0; }

std::string ElementIdsKey(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    std::string key;
    // The separator keeps keys apart: without it, ids 1, 23 and 12, 3 would both read 123.
    for (int id : ids) key += std::to_string(id) + "_";
    return key;
}

std::vector<PassElement> LineCutElements::Release() {
    m_index.clear();
    std::vector<PassElement> released = std::move(m_elements);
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
