#pragma once
// A square matrix of doubles in one row-major block, indexed m[row][column].
// Element stiffness and mass matrices use it; a matrix of order 0 is "not allocated".
#include <cstddef>
#include <vector>

namespace tirn {

class SquareMatrix {
public:
    SquareMatrix() = default;
    explicit SquareMatrix(int order)
        : m_order(order), m_entries(static_cast<std::size_t>(order) * order, 0.0)
    {
    }

    int Order() const { return m_order; }
    bool Empty() const { return m_order == 0; }

    double* operator[](int row) { return m_entries.data() + static_cast<std::size_t>(row) * m_order; }
    const double* operator[](int row) const
    {
        return m_entries.data() + static_cast<std::size_t>(row) * m_order;
    }

    void Fill(double value) { m_entries.assign(m_entries.size(), value); }

private:
    int m_order = 0;
    std::vector<double> m_entries;
};

}  // namespace tirn
