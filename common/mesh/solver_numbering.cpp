/*
 * Translates between ids and 1-based solver numbers using the two lists Build fills, with 0 or -1
 * for a miss.
 */
#include "mesh/solver_numbering.h"

int CSolverNumbering::NumberOf(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_numbers.size()) return 0;
    return m_numbers[static_cast<std::size_t>(id)];
}

int CSolverNumbering::IdOf(int number) const {
    if (number < 1 || static_cast<std::size_t>(number) > m_ids.size()) return -1;
    return m_ids[static_cast<std::size_t>(number) - 1];
}
