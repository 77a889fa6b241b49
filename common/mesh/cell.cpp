/*
 * Stores the values of one node in a single array, with the coordinates read from the first three
 * slots. The array is either the cell's own, marked by a capacity above zero, or borrowed from a
 * table, with capacity zero. Growing goes through Reserve, which turns a borrowed array into an
 * own one. Access by name finds the variable first and then works on a slot of the array.
 */
#include "mesh/cell.h"

#include <algorithm>
#include <cstddef>

#include "display/contour_data.h"
#include "mesh/node_values.h"

CCell::CCell(const int& id, double x, double y, double z) : m_id(id) {
    Reserve(3);
    m_values[0] = x;
    m_values[1] = y;
    m_values[2] = z;
    m_count = 3;
}

CCell::CCell(int id, const std::vector<double>& values) : m_id(id) {
    Reserve(values.size());
    std::copy(values.begin(), values.end(), m_values);
    m_count = static_cast<std::uint32_t>(values.size());
}

// Borrows the table's array without copying, so that array must outlive the cell or its move to an
// own one. Writes through SetData land in the table.
CCell::CCell(int id, double* tableValues, std::size_t count)
    : m_values(tableValues), m_id(id), m_count(static_cast<std::uint32_t>(count)) {}

CCell::CCell(const CCell& other) : m_id(other.m_id) {
    Reserve(other.m_count);
    std::copy(other.m_values, other.m_values + other.m_count, m_values);
    m_count = other.m_count;
}

CCell& CCell::operator=(const CCell& other) {
    if (this == &other) return *this;
    // Copying first leaves this cell untouched if the allocation throws; after the swaps the
    // temporary releases the old array.
    CCell copy(other);
    std::swap(m_values, copy.m_values);
    std::swap(m_count, copy.m_count);
    std::swap(m_capacity, copy.m_capacity);
    m_id = other.m_id;
    return *this;
}

CCell::~CCell() { Release(); }

void CCell::Release() {
    // Only an own array is deleted; a borrowed one is merely forgotten.
    if (m_capacity > 0) delete[] m_values;
    m_values = nullptr;
    m_capacity = 0;
}

void CCell::Reserve(std::size_t count) {
    if (count <= m_capacity) return;
    // Doubling: values are appended one variable at a time.
    const std::size_t capacity = std::max<std::size_t>({count, 2 * static_cast<std::size_t>(m_capacity), 3});
    auto* own = new double[capacity];
    // Must precede Release, which may delete the source.
    std::copy(m_values, m_values + m_count, own);
    Release();
    m_values = own;
    m_capacity = static_cast<std::uint32_t>(capacity);
}

void CCell::AddCellData(double value) {
    Reserve(static_cast<std::size_t>(m_count) + 1);
    m_values[m_count++] = value;
}

void CCell::AddCellData(const std::string& name, double value, bool widen) {
    CContourData* variable = FindCurrentVariable(name);
    if (variable == nullptr) return;
    if (widen) variable->UpdateMinMaxValue(value);
    // The value goes to the end whatever the variable's index, so variables have to be appended in
    // index order for later reads by name to find them.
    AddCellData(value);
}

void CCell::SetCellData(const std::string& name, double value, bool widen) {
    CContourData* variable = FindCurrentVariable(name);
    if (variable == nullptr) return;
    if (widen) variable->UpdateMinMaxValue(value);
    SetData(variable->GetIndex(), value);
}

// Returns 1 when the value exists; otherwise 0 with out set to 0.0, which lets a caller tell a
// missing value from a stored zero, unlike GetData.
int CCell::GetDataValueByName(const std::string& name, double& out) const {
    out = 0.0;
    const CContourData* variable = FindCurrentVariable(name);
    if (variable == nullptr) return 0;
    const int index = variable->GetIndex();
    if (index < 0 || static_cast<std::uint32_t>(index) >= m_count) return 0;
    out = m_values[static_cast<std::size_t>(index)];
    return 1;
}

double CCell::GetData(int index) const {
    if (index < 0 || static_cast<std::uint32_t>(index) >= m_count) return 0.0;
    return m_values[static_cast<std::size_t>(index)];
}

void CCell::SetData(int index, double value) {
    if (index < 0 || static_cast<std::uint32_t>(index) >= m_count) return;
    m_values[static_cast<std::size_t>(index)] = value;
}

void CCell::resizeCellData(int count) {
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (wanted > m_count) {
        Reserve(wanted);
        // New slots read 0.0, even where an earlier shrink left old values behind, because the
        // fill starts at the present count.
        std::fill(m_values + m_count, m_values + wanted, 0.0);
    }
    m_count = static_cast<std::uint32_t>(wanted);
}

MPoint3 CCell::GetCellPoint() const { return {GetData(0), GetData(1), GetData(2)}; }

std::unique_ptr<CCell> CCell::Clone() const { return std::make_unique<CCell>(*this); }

// Counts values in use, not capacity: three coordinates give 4 + 24 = 28.
double CCell::getMemory() const { return 4.0 + 8.0 * static_cast<double>(m_count); }
