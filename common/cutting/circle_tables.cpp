/*
 * Holds ready-made triangle splits of quads and triangles against a circle and finds the one for a
 * given walk. The search goes by list length first, then by a key made of the corner on the
 * circle, or -1, and the set of inside corners. The two finders check the class counts that a
 * length calls for before they ask Find, and the cut splits the element another way when they
 * return null. The tables are built once, on first use, and stay constant, so a returned row
 * pointer remains good while the program runs.
 */
#include "cutting/circle_tables.h"

#include <map>
#include <utility>

namespace {

using Key = std::pair<int, int>;  // (corner on the circle or -1, bit set of inside corners)

// Corners 0 and 3 give 0b1001, so the order of the indexes does not matter to the search.
int Bits(const std::vector<int>& corners) {
    int bits = 0;
    for (int c : corners) bits |= 1 << c;
    return bits;
}

// Each name is kX plus a list position; the offset of 10 keeps these tokens apart from the corner
// tokens 0 to 3.
constexpr int X1 = kX + 1, X2 = kX + 2, X3 = kX + 3, X4 = kX + 4, X5 = kX + 5, X6 = kX + 6;

// In a row, plain numbers are corner indexes while X numbers are list positions. With corner 0
// inside and the others outside, the list C0, X1, C1, C2, C3, X5 has 6 points and the key (-1,
// 0b0001); piece {0, X1, X5} is inside and the other three are not. An X used by a piece must also
// stand in the row's crossings, or MakeCircleRow finds no node for the token and uses id 0.
const std::map<int, std::map<Key, CircleRow>>& QuadTables() {
    static const std::map<int, std::map<Key, CircleRow>> tables = {
        {4,
         {{{-1, 1 << 0}, {{}, {{0, 1, 3}, {1, 2, 3}}, {0}}},
          {{-1, 1 << 1}, {{}, {{0, 1, 2}, {2, 3, 0}}, {0}}},
          {{-1, 1 << 2}, {{}, {{0, 1, 3}, {1, 2, 3}}, {1}}},
          {{-1, 1 << 3}, {{}, {{0, 1, 2}, {2, 3, 0}}, {1}}}}},
        {5,
         {{{0, 1 << 1}, {{2}, {{0, 1, X2}, {0, X2, 3}, {X2, 2, 3}}, {0}}},
          {{0, 1 << 3}, {{3}, {{0, 1, X3}, {1, 2, X3}, {X3, 3, 0}}, {2}}},
          {{1, 1 << 0}, {{4}, {{0, 1, X4}, {1, 2, X4}, {2, 3, X4}}, {0}}},
          {{1, 1 << 2}, {{3}, {{0, 1, X3}, {1, 2, X3}, {X3, 3, 0}}, {1}}},
          {{2, 1 << 1}, {{1}, {{0, X1, 3}, {X1, 1, 2}, {2, 3, X1}}, {1}}},
          {{2, 1 << 3}, {{4}, {{0, 1, X4}, {1, 2, X4}, {2, 3, X4}}, {2}}},
          {{3, 1 << 0}, {{1}, {{0, X1, 3}, {X1, 1, 2}, {2, 3, X1}}, {0}}},
          {{3, 1 << 2}, {{2}, {{0, 1, X2}, {0, X2, 3}, {X2, 2, 3}}, {2}}},
          {{0, 0b0110}, {{3}, {{0, 1, X3}, {1, 2, X3}, {X3, 3, 0}}, {0, 1}}},
          {{0, 0b1100}, {{2}, {{0, 1, X2}, {X2, 2, 3}, {3, 0, X2}}, {1, 2}}},
          {{1, 0b1100}, {{4}, {{0, 1, X4}, {1, 2, X4}, {2, 3, X4}}, {1, 2}}},
          {{1, 0b1001}, {{3}, {{0, 1, X3}, {1, 2, X3}, {X3, 3, 0}}, {0, 2}}},
          {{2, 0b1001}, {{1}, {{0, X1, 3}, {X1, 1, 2}, {2, 3, X1}}, {0, 2}}},
          {{2, 0b0011}, {{4}, {{0, 1, X4}, {1, 2, X4}, {2, 3, X4}}, {0, 1}}},
          {{3, 0b0110}, {{1}, {{0, X1, 3}, {X1, 1, 2}, {2, 3, X1}}, {1, 2}}},
          {{3, 0b0011}, {{2}, {{0, 1, X2}, {X2, 2, 3}, {3, 0, X2}}, {0, 2}}}}},
        {6,
         {{{-1, 0b0001}, {{1, 5}, {{0, X1, X5}, {X1, 2, X5}, {X1, 1, 2}, {2, 3, X5}}, {0}}},
          {{-1, 0b0010}, {{1, 3}, {{0, X1, 3}, {X1, X3, 3}, {X1, 1, X3}, {X3, 2, 3}}, {2}}},
          {{-1, 0b0100}, {{2, 4}, {{0, 1, X2}, {X2, 2, X4}, {X2, X4, 0}, {X4, 3, 0}}, {1}}},
          {{-1, 0b1000}, {{3, 5}, {{0, 1, X5}, {1, 2, X3}, {X3, X5, 1}, {X3, 3, X5}}, {3}}},
          {{-1, 0b0011}, {{2, 5}, {{0, 1, X2}, {0, X2, X5}, {X2, 2, 3}, {X2, 3, X5}}, {0, 1}}},
          {{-1, 0b0110}, {{1, 4}, {{0, X4, 3}, {0, X1, X4}, {X1, 1, 2}, {X1, 2, X4}}, {2, 3}}},
          {{-1, 0b1100}, {{2, 5}, {{0, 1, X2}, {0, X2, X5}, {X2, 2, 3}, {X2, 3, X5}}, {2, 3}}},
          {{-1, 0b1001}, {{1, 4}, {{0, X1, 3}, {X1, X4, 3}, {X1, 1, 2}, {X1, 2, X4}}, {0, 1}}},
          {{-1, 0b0111}, {{3, 5}, {{0, 1, X5}, {1, X3, X5}, {1, 2, X3}, {X3, 3, X5}}, {0, 1, 2}}},
          {{-1, 0b1011}, {{2, 4}, {{0, 1, X2}, {X2, 2, X4}, {X2, X4, 0}, {X4, 3, 0}}, {0, 2, 3}}},
          {{-1, 0b1101}, {{1, 3}, {{0, X1, 3}, {X1, 1, X3}, {X1, X3, 3}, {X3, 2, 3}}, {0, 2, 3}}},
          {{-1, 0b1110}, {{1, 5}, {{0, X1, X5}, {X1, 1, 2}, {X1, 2, X5}, {2, 3, X5}}, {1, 2, 3}}}}},
        {7,
         {{{-1, 0b0011}, {{2, 4, 6}, {{0, X4, X6}, {0, 1, X4}, {1, X2, X4}, {X2, 2, X4}, {X4, 3, X6}}, {0, 1, 2}}},
          {{-1, 0b0110}, {{1, 4, 6}, {{0, X1, X6}, {X1, 1, X6}, {1, 2, X6}, {2, X4, X6}, {X4, 3, X6}}, {1, 2, 3}}},
          {{-1, 0b1100}, {{1, 3, 6}, {{0, X1, X6}, {X1, 1, X3}, {X1, X3, 2}, {2, 3, X1}, {3, X6, X1}}, {2, 3, 4}}},
          {{-1, 0b1001}, {{1, 3, 5}, {{0, X1, X3}, {X1, 1, X3}, {0, X3, 3}, {X3, 2, X5}, {X5, 3, X3}}, {0, 2, 4}}}}},
    };
    return tables;
}

// Six points mean one circle point on each edge. With corner 0 inside, X1 and X5 lie on its own
// two edges and X3 touches the edge opposite, so the middle triangle {X3, X5, X1} is inside as
// well as {0, X1, X5}.
const std::map<int, std::map<Key, CircleRow>>& TriangleTables() {
    static const std::map<int, std::map<Key, CircleRow>> tables = {
        {4,
         {{{0, 1 << 1}, {{2}, {{0, 1, X2}, {X2, 2, 0}}, {0}}},
          {{0, 1 << 2}, {{2}, {{0, 1, X2}, {X2, 2, 0}}, {1}}},
          {{1, 1 << 0}, {{3}, {{0, 1, X3}, {1, 2, X3}}, {0}}},
          {{1, 1 << 2}, {{3}, {{0, 1, X3}, {1, 2, X3}}, {1}}},
          {{2, 1 << 1}, {{1}, {{0, X1, 2}, {X1, 1, 2}}, {1}}},
          {{2, 1 << 0}, {{1}, {{0, X1, 2}, {X1, 1, 2}}, {0}}}}},
        {5,
         {{{-1, 0b001}, {{1, 4}, {{0, X1, X4}, {X1, 1, 2}, {2, X4, X1}}, {0}}},
          {{-1, 0b010}, {{1, 3}, {{0, X1, 2}, {X1, 1, X3}, {X3, 2, X1}}, {1}}},
          {{-1, 0b100}, {{2, 4}, {{0, 1, X2}, {X2, 2, X4}, {X4, 0, X2}}, {1}}},
          {{-1, 0b011}, {{2, 4}, {{0, 1, X2}, {0, X2, X4}, {X2, 2, X4}}, {0, 1}}},
          {{-1, 0b110}, {{1, 4}, {{0, X1, X4}, {X1, 2, X4}, {X1, 1, 2}}, {1, 2}}},
          {{-1, 0b101}, {{1, 3}, {{0, X1, 2}, {X1, 1, X3}, {X3, 2, X1}}, {0, 2}}}}},
        {6,
         {{{-1, 0b001}, {{1, 3, 5}, {{0, X1, X5}, {X1, 1, X3}, {X3, X5, X1}, {X3, 2, X5}}, {0, 2}}},
          {{-1, 0b010}, {{1, 3, 5}, {{0, X1, X5}, {X1, 1, X3}, {X3, X5, X1}, {X3, 2, X5}}, {1, 2}}},
          {{-1, 0b100}, {{1, 3, 5}, {{0, X1, X5}, {X1, 1, X3}, {X3, X5, X1}, {X3, 2, X5}}, {2, 3}}}}},
    };
    return tables;
}

const CircleRow* Find(const std::map<int, std::map<Key, CircleRow>>& tables, int size, const std::vector<int>& on,
                      const std::vector<int>& inside, std::size_t onCount) {
    const auto table = tables.find(size);
    // Lengths without a table are expected: a quad with only corners 0 and 2 inside is crossed on
    // all four edges, which gives 8 points, and ends here.
    if (table == tables.end()) return nullptr;
    // Checked before on.front() is read, which needs a vector that is not empty.
    if (on.size() != onCount) return nullptr;
    const int onCorner = onCount == 1 ? on.front() : -1;
    const auto row = table->second.find({onCorner, Bits(inside)});
    return row == table->second.end() ? nullptr : &row->second;
}

}  // namespace

const CircleRow* QuadCircleRow(int size, const std::vector<int>& on, const std::vector<int>& inside) {
    // Here the chord joins two corners on the circle, yet the key leaves them out and uses -1.
    // With corner 0 the only one inside and no crossing on its edges, they can only be its
    // neighbours 1 and 3.
    if (size == 4) return on.size() == 2 && inside.size() == 1 ? Find(QuadTables(), 4, {}, inside, 0) : nullptr;
    // One end of the chord is a corner, the other a crossing. With corner 0 on the circle, 1
    // inside and 2 and 3 outside, the crossing lies on edge 1-2 at position 2, and the key is (0,
    // 0b0010).
    if (size == 5) return inside.size() == 1 || inside.size() == 2 ? Find(QuadTables(), 5, on, inside, 1) : nullptr;
    // The rows for 7 points have two neighbouring corners inside and a touch on the edge opposite:
    // with 0 and 1 inside, X2 and X6 are crossings and X4 is the touching point on edge 2-3.
    if (size == 7 && inside.size() != 2) return nullptr;
    return Find(QuadTables(), size, {}, inside, 0);
}

const CircleRow* TriangleCircleRow(int size, const std::vector<int>& on, const std::vector<int>& inside) {
    // The chord runs from the corner on the circle to the edge opposite: with 0 on it and 1
    // inside, the list is C0, C1, X2, C2 and the key (0, 0b010).
    if (size == 4) return on.size() == 1 && inside.size() == 1 ? Find(TriangleTables(), 4, on, inside, 1) : nullptr;
    if (size == 6 && inside.size() != 1) return nullptr;
    return Find(TriangleTables(), size, {}, inside, 0);
}
