#include "foundation/line.h"

#include <cstddef>

void CLine::AddCell(int end, int nodeId) {
    if (end == 0 || end == 1) m_cellIds.push_back(nodeId);
}

int CLine::GetCell(int end) const {
    if (end != 0 && end != 1) return -1;
    const auto index = static_cast<std::size_t>(end);
    return index < m_cellIds.size() ? m_cellIds[index] : -1;
}
