#pragma once
// A mesh node: its 1-based id and its values, x, y and z first, then one
// value per further result variable of its data set at that variable's
// position (CContourData::GetIndex).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/mpoint3.h"

class CCell {
public:
    CCell() = default;
    // The id and the coordinates. The coordinate ranges of a data set are
    // widened by the node table that files the node (CCellTable::BuildCell).
    CCell(const int& id, double x, double y, double z);
    // The id and every value, x, y and z first (a reader that has the whole row).
    CCell(int id, const std::vector<double>& values);
    // The id and values that lie in a table of the node table, which keeps
    // them as long as it keeps the node: the nodes of a large file need no
    // storage of their own. A value added later moves them into the node.
    CCell(int id, double* tableValues, std::size_t count);
    CCell(const CCell& other);
    CCell& operator=(const CCell& other);
    ~CCell();

    int GetCellId() const { return m_id; }
    void SetCellId(int id) { m_id = id; }
    std::span<const double> GetCellDatas() const { return {m_values, m_count}; }

    // By variable name, in the variable list of the active document's
    // current data set (the data set being read or shown). Without that data
    // set or variable nothing happens; otherwise the variable's range is
    // widened by the value when asked and the value appended. Readers that
    // fill many nodes resolve their variables once and use the positional
    // members below instead.
    void AddCellData(const std::string& name, double value, bool widen);
    // The same, storing the value at the variable's position; a position the
    // node does not hold yet is not written.
    void SetCellData(const std::string& name, double value, bool widen);
    // 1 with the value; 0 with out = 0.0 when there is no current data set,
    // no such variable or no value at its position.
    int GetDataValueByName(const std::string& name, double& out) const;

    // Appends a value (a variable added to a loaded data set, one per node).
    void AddCellData(double value);
    // 0.0 for a position outside the values.
    double GetData(int index) const;
    // A position outside the values is ignored.
    void SetData(int index, double value);
    // New values are 0.0.
    void resizeCellData(int count);

    // (values 0, 1, 2); a missing coordinate reads 0.
    MPoint3 GetCellPoint() const;
    std::unique_ptr<CCell> Clone() const;
    // Estimated bytes: 4 + 8 per value.
    double getMemory() const;

private:
    // Moves the values into storage of the node's own for at least `count`.
    void Reserve(std::size_t count);
    void Release();

    double* m_values = nullptr;
    int m_id = 0;
    std::uint32_t m_count = 0;
    std::uint32_t m_capacity = 0;  // of the node's own storage; 0 while the values are the table's
};
