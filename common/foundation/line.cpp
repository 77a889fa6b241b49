/*
 * Keeps an edge's end nodes in the order they were added and hands them to the node value lookups
 * for the edge's extremes.
 */
#include "foundation/line.h"

#include <cstddef>

#include "mesh/node_values.h"

void CLine::AddCell(int end, int nodeId) {
    if (end == 0 || end == 1) m_cellIds.push_back(nodeId);
}

int CLine::GetCell(int end) const {
    if (end != 0 && end != 1) return -1;
    // With one node added, end 1 is still out of range and gives -1.
    const auto index = static_cast<std::size_t>(end);
    return index < m_cellIds.size() ? m_cellIds[index] : -1;
}

float CLine::GetMaxValue(const std::string& variable) const { return CurrentNodesMaxValue(m_cellIds, variable); }

float CLine::GetMinValue(const std::string& variable) const { return CurrentNodesMinValue(m_cellIds, variable); }
