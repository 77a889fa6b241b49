/*
 * Answers queries about a face from its node ids, leaving keys and value extremes to shared
 * helpers, and estimates the face table's memory.
 */
#include "mesh/face.h"

#include <algorithm>

#include "mesh/face_key.h"
#include "mesh/node_values.h"

bool CFace::IsOwerCell(int id) const { return std::find(m_nodeIds.begin(), m_nodeIds.end(), id) != m_nodeIds.end(); }

std::string CFace::ToString() const { return MakeFaceKey(m_nodeIds); }

float CFace::GetMaxValue(const std::string& name) const { return CurrentNodesMaxValue(m_nodeIds, name); }

float CFace::GetMinValue(const std::string& name) const { return CurrentNodesMinValue(m_nodeIds, name); }

double CFaceTable::getMemory() const {
    double bytes = 0;
    // Entries are dereferenced unchecked, so none may be null.
    for (const auto& [key, face] : m_faces) bytes += face->getMemory() + static_cast<double>(key.size());
    return bytes;
}
