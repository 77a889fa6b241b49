#include "mesh/cell.h"

#include <cstddef>

#include "display/contour_data.h"
#include "mesh/node_values.h"

CCell::CCell(const int& id, double x, double y, double z) : m_id(id), m_values{x, y, z} {}

void CCell::AddCellData(const std::string& name, double value, bool widen) {
    CContourData* variable = FindCurrentVariable(name);
    if (variable == nullptr) return;
    if (widen) variable->UpdateMinMaxValue(value);
    m_values.push_back(value);
}

void CCell::SetCellData(const std::string& name, double value, bool widen) {
    CContourData* variable = FindCurrentVariable(name);
    if (variable == nullptr) return;
    if (widen) variable->UpdateMinMaxValue(value);
    SetData(variable->GetIndex(), value);
}

int CCell::GetDataValueByName(const std::string& name, double& out) const {
    out = 0.0;
    const CContourData* variable = FindCurrentVariable(name);
    if (variable == nullptr) return 0;
    const int index = variable->GetIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= m_values.size()) return 0;
    out = m_values[static_cast<std::size_t>(index)];
    return 1;
}

double CCell::GetData(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_values.size()) return 0.0;
    return m_values[static_cast<std::size_t>(index)];
}

void CCell::SetData(int index, double value) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_values.size()) return;
    m_values[static_cast<std::size_t>(index)] = value;
}

void CCell::resizeCellData(int count) { m_values.resize(count > 0 ? static_cast<std::size_t>(count) : 0, 0.0); }

MPoint3 CCell::GetCellPoint() const { return {GetData(0), GetData(1), GetData(2)}; }

std::unique_ptr<CCell> CCell::Clone() const { return std::make_unique<CCell>(*this); }

double CCell::getMemory() const { return 4.0 + 8.0 * static_cast<double>(m_values.size()); }
