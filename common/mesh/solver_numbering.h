#pragma once
// The solver numbers nodes and elements by their position in its input
// files, while a mesh read from ANSYS files often has gaps in its ids. The
// input files therefore number the present ids 1, 2, 3 ... in ascending id
// order, and every writer and result reader translates ids through this
// numbering so that they all agree.
#include <memory>
#include <vector>

class CSolverNumbering {
public:
    // Numbers the non-null slots from firstId on; slot i holds id i.
    template <class T>
    void Build(const std::vector<std::unique_ptr<T>>& slots, int firstId);

    // 1-based position of the id; 0 for an id without a number.
    int NumberOf(int id) const;
    // The id at that position; -1 for a position without an id.
    int IdOf(int number) const;
    int Count() const { return static_cast<int>(m_ids.size()); }

private:
    std::vector<int> m_numbers;  // by id, 0 = none
    std::vector<int> m_ids;      // by number - 1
};

template <class T>
void CSolverNumbering::Build(const std::vector<std::unique_ptr<T>>& slots, int firstId) {
    m_numbers.assign(slots.size(), 0);
    m_ids.clear();
    for (std::size_t id = firstId > 0 ? static_cast<std::size_t>(firstId) : 0; id < slots.size(); ++id) {
        if (!slots[id]) continue;
        m_ids.push_back(static_cast<int>(id));
        m_numbers[id] = static_cast<int>(m_ids.size());
    }
}
