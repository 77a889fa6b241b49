/*
 * Holds the ready-made triangulations of a quadrilateral cut by the horseshoe and finds the one
 * for a given situation. A row lists the polygon positions of the hits it uses, its triangles, and
 * the indices of those triangles that are inside. Each lookup forms a key from corner indices, in
 * some cases after checking how many there are, and searches the table of its case. A null result
 * means the situation has no row, so the caller must be ready for it. The tables are constant, and
 * the rows returned belong to them.
 */
#include "cutting/horseshoe_tables.h"

#include <map>

namespace {

// A triangle corner in the tables is one of three things: an element corner N0 to N3, a hit
// written as P(position), or Q, the corner of the outline itself.
constexpr int N0 = 0, N1 = 1, N2 = 2, N3 = 3, Q = kOutlineCorner;
// Positions count the polygon's corners and hits together from its first corner. With hits on the
// edges 1-2 and 3-0 the order is N0, N1, hit, N2, N3, hit, so the hits are P(2) and P(5).
constexpr int P(int position) { return kX + position; }

using Key = std::vector<int>;

// Keys match number by number, so corner lists must come in ascending order: {0, 3} has a row
// where {3, 0} has none.
const CircleRow* Find(const std::map<Key, CircleRow>& table, const Key& key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

// Two triangles split along the diagonal away from the inside corner m.
const std::map<Key, CircleRow> kArcFour = {
    {{0}, {{}, {{N0, N1, N3}, {N1, N2, N3}}, {0}}},
    {{1}, {{}, {{N0, N1, N2}, {N2, N3, N0}}, {0}}},
    {{2}, {{}, {{N0, N1, N3}, {N1, N2, N3}}, {1}}},
    {{3}, {{}, {{N0, N1, N2}, {N2, N3, N0}}, {1}}},
};

// Keyed by the corner on the circle, then the inside corners.
const std::map<Key, CircleRow> kArcFive = {
    {{0, 1}, {{2}, {{N0, N1, P(2)}, {N0, P(2), N3}, {P(2), N2, N3}}, {0}}},
    {{0, 3}, {{3}, {{N0, N1, P(3)}, {N1, N2, P(3)}, {P(3), N3, N0}}, {2}}},
    {{1, 0}, {{4}, {{N0, N1, P(4)}, {N1, N2, P(4)}, {N2, N3, P(4)}}, {0}}},
    {{1, 2}, {{3}, {{N0, N1, P(3)}, {N1, N2, P(3)}, {P(3), N3, N0}}, {1}}},
    {{2, 1}, {{1}, {{N0, P(1), N3}, {P(1), N1, N2}, {N2, N3, P(1)}}, {1}}},
    {{2, 3}, {{4}, {{N0, N1, P(4)}, {N1, N2, P(4)}, {N2, N3, P(4)}}, {2}}},
    {{3, 0}, {{1}, {{N0, P(1), N3}, {P(1), N1, N2}, {N2, N3, P(1)}}, {0}}},
    {{3, 2}, {{2}, {{N0, N1, P(2)}, {N0, P(2), N3}, {P(2), N2, N3}}, {2}}},
    {{0, 1, 2}, {{3}, {{N0, N1, P(3)}, {N1, N2, P(3)}, {P(3), N3, N0}}, {0, 1}}},
    {{0, 2, 3}, {{2}, {{N0, N1, P(2)}, {P(2), N2, N3}, {N3, N0, P(2)}}, {1, 2}}},
    {{1, 2, 3}, {{4}, {{N0, N1, P(4)}, {N1, N2, P(4)}, {N2, N3, P(4)}}, {1, 2}}},
    {{1, 0, 3}, {{3}, {{N0, N1, P(3)}, {N1, N2, P(3)}, {P(3), N3, N0}}, {0, 2}}},
    {{2, 0, 3}, {{1}, {{N0, P(1), N3}, {P(1), N1, N2}, {N2, N3, P(1)}}, {0, 2}}},
    {{2, 0, 1}, {{4}, {{N0, N1, P(4)}, {N1, N2, P(4)}, {N2, N3, P(4)}}, {0, 1}}},
    {{3, 1, 2}, {{1}, {{N0, P(1), N3}, {P(1), N1, N2}, {N2, N3, P(1)}}, {1, 2}}},
    {{3, 0, 1}, {{2}, {{N0, N1, P(2)}, {P(2), N2, N3}, {N3, N0, P(2)}}, {0, 2}}},
};

// Sub-case 1: keyed by the inside corners, then the corners in the rectangle.
const std::map<Key, CircleRow> kArcSixOne = {
    {{0, 1, 0, 3}, {{2, 4}, {{N0, N1, P(2)}, {N0, P(2), P(4)}, {P(2), N2, P(4)}, {P(4), N3, N0}}, {0, 1, 3}}},
    {{0, 1, 1, 2}, {{3, 5}, {{N0, N1, P(5)}, {N1, P(3), P(5)}, {N1, N2, P(3)}, {P(3), N3, P(5)}}, {0, 1, 2}}},
    {{1, 2, 0, 1}, {{3, 5}, {{N0, N1, P(5)}, {N1, P(3), P(5)}, {N1, N2, P(3)}, {P(3), N3, P(5)}}, {0, 1, 2}}},
    {{1, 2, 2, 3}, {{1, 5}, {{N0, P(1), P(5)}, {P(1), N1, N2}, {N2, P(5), P(1)}, {N2, N3, P(5)}}, {1, 2, 3}}},
    {{2, 3, 0, 3}, {{1, 3}, {{N0, P(1), N3}, {P(1), N1, P(3)}, {P(1), P(3), N3}, {P(3), N2, N3}}, {0, 2, 3}}},
    {{2, 3, 1, 2}, {{1, 5}, {{N0, P(1), P(5)}, {P(1), N1, N2}, {P(1), N2, P(5)}, {N2, N3, P(5)}}, {1, 2, 3}}},
    {{0, 3, 2, 3}, {{1, 3}, {{N0, P(1), N3}, {P(1), N1, P(3)}, {P(3), N2, N3}, {P(3), N3, P(1)}}, {0, 2, 3}}},
    {{0, 3, 0, 1}, {{2, 4}, {{N0, N1, P(2)}, {N0, P(2), P(4)}, {P(2), N2, P(4)}, {P(4), N3, N0}}, {0, 1, 3}}},
};

// Sub-cases 2 to 4: keyed by the inside corners.
const std::map<Key, CircleRow> kArcSix = {
    {{0}, {{1, 5}, {{N0, P(1), P(5)}, {P(1), N2, P(5)}, {P(1), N1, N2}, {N2, N3, P(5)}}, {0}}},
    {{1}, {{1, 3}, {{N0, P(1), N3}, {P(1), P(3), N3}, {P(1), N1, P(3)}, {P(3), N2, N3}}, {2}}},
    {{2}, {{2, 4}, {{N0, N1, P(2)}, {P(2), N2, P(4)}, {P(2), P(4), N0}, {P(4), N3, N0}}, {1}}},
    {{3}, {{3, 5}, {{N0, N1, P(5)}, {N1, N2, P(3)}, {P(3), P(5), N1}, {P(3), N3, P(5)}}, {3}}},
    {{0, 1}, {{2, 5}, {{N0, N1, P(2)}, {N0, P(2), P(5)}, {P(2), N2, N3}, {P(2), N3, P(5)}}, {0, 1}}},
    {{1, 2}, {{1, 4}, {{N0, P(4), N3}, {N0, P(1), P(4)}, {P(1), N1, N2}, {P(1), N2, P(4)}}, {2, 3}}},
    {{2, 3}, {{2, 5}, {{N0, N1, P(2)}, {N0, P(2), P(5)}, {P(2), N2, N3}, {P(2), N3, P(5)}}, {2, 3}}},
    {{0, 3}, {{1, 4}, {{N0, P(1), N3}, {P(1), P(4), N3}, {P(1), N1, N2}, {P(1), N2, P(4)}}, {0, 1}}},
    {{0, 1, 2}, {{3, 5}, {{N0, N1, P(5)}, {N1, P(3), P(5)}, {N1, N2, P(3)}, {P(3), N3, P(5)}}, {0, 1, 2}}},
    {{0, 1, 3}, {{2, 4}, {{N0, N1, P(2)}, {P(2), N2, P(4)}, {P(2), P(4), N0}, {P(4), N3, N0}}, {0, 2, 3}}},
    {{0, 2, 3}, {{1, 3}, {{N0, P(1), N3}, {P(1), N1, P(3)}, {P(1), P(3), N3}, {P(3), N2, N3}}, {0, 2, 3}}},
    {{1, 2, 3}, {{1, 5}, {{N0, P(1), P(5)}, {P(1), N1, N2}, {P(1), N2, P(5)}, {N2, N3, P(5)}}, {1, 2, 3}}},
};

// Two neighbouring corners are inside and the other three edges each carry a hit. The inside is
// the pentagon of these five points, fanned from the hit on the edge opposite the pair. For {0, 1}
// that hit is P(4), the first three triangles meet in it, and the last two cut off N2 and N3.
const std::map<Key, CircleRow> kArcSeven = {
    {{0, 1}, {{2, 4, 6}, {{N0, P(4), P(6)}, {N0, N1, P(4)}, {N1, P(2), P(4)}, {P(2), N2, P(4)}, {P(4), N3, P(6)}}, {0, 1, 2}}},
    {{1, 2}, {{1, 4, 6}, {{N0, P(1), P(6)}, {P(1), N1, P(6)}, {N1, N2, P(6)}, {N2, P(4), P(6)}, {P(4), N3, P(6)}}, {1, 2, 3}}},
    {{2, 3}, {{1, 3, 6}, {{N0, P(1), P(6)}, {P(1), N1, P(3)}, {P(1), P(3), N2}, {N2, N3, P(1)}, {N3, P(6), P(1)}}, {2, 3, 4}}},
    {{0, 3}, {{1, 3, 5}, {{N0, P(1), P(3)}, {P(1), N1, P(3)}, {N0, P(3), N3}, {P(3), N2, P(5)}, {P(5), N3, P(3)}}, {0, 2, 4}}},
};

// The element cut straight across two opposite edges, each half halved
// from the first hit; the halves of the inside pair are inside. Shared by
// a single side crossing and by the arc with a wall.
const std::map<Key, CircleRow> kAcross = {
    {{0, 1}, {{2, 5}, {{N0, N1, P(2)}, {P(2), P(5), N0}, {P(2), N3, P(5)}, {P(2), N2, N3}}, {0, 1}}},
    {{1, 2}, {{1, 4}, {{N0, P(1), N3}, {P(1), P(4), N3}, {P(1), N2, P(4)}, {P(1), N1, N2}}, {2, 3}}},
    {{2, 3}, {{2, 5}, {{N0, N1, P(2)}, {P(2), P(5), N0}, {P(2), N3, P(5)}, {P(2), N2, N3}}, {2, 3}}},
    {{0, 3}, {{1, 4}, {{N0, P(1), N3}, {P(1), P(4), N3}, {P(1), N2, P(4)}, {P(1), N1, N2}}, {0, 1}}},
};

// The fan of the hexagon from the outline corner.
const std::map<Key, CircleRow> kTwoSides = {
    {{0}, {{1, 5}, {{N0, P(1), Q}, {P(1), N1, Q}, {N1, N2, Q}, {N2, N3, Q}, {N3, P(5), Q}, {P(5), N0, Q}}, {0, 5}}},
    {{1}, {{1, 3}, {{N0, P(1), Q}, {P(1), N1, Q}, {N1, P(3), Q}, {P(3), N2, Q}, {N2, N3, Q}, {N3, N0, Q}}, {1, 2}}},
    {{2}, {{2, 4}, {{N0, N1, Q}, {N1, P(2), Q}, {P(2), N2, Q}, {N2, P(4), Q}, {P(4), N3, Q}, {N3, N0, Q}}, {2, 3}}},
    {{3}, {{3, 5}, {{N0, N1, Q}, {N1, N2, Q}, {N2, P(3), Q}, {P(3), N3, Q}, {N3, P(5), Q}, {P(5), N0, Q}}, {3, 4}}},
};

// The arc and a wall with one inside corner.
const std::map<Key, CircleRow> kArcWallSingle = {
    {{0}, {{1, 5}, {{N0, P(1), P(5)}, {P(1), N1, N2}, {P(1), N2, P(5)}, {N2, N3, P(5)}}, {0}}},
    {{1}, {{1, 3}, {{N0, P(1), N3}, {P(1), N1, P(3)}, {P(1), P(3), N3}, {P(3), N2, N3}}, {1}}},
    {{2}, {{2, 4}, {{N0, N1, P(2)}, {P(2), P(4), N0}, {P(2), N2, P(4)}, {P(4), N3, N0}}, {2}}},
    {{3}, {{3, 5}, {{N0, N1, P(5)}, {N1, P(3), P(5)}, {N1, N2, P(3)}, {P(3), N3, P(5)}}, {3}}},
};

// The order of the two lists carries meaning: {0, 1} with {1, 2} and {1, 2} with {0, 1} are
// different keys.
Key Joined(const std::vector<int>& a, const std::vector<int>& b) {
    Key key = a;
    key.insert(key.end(), b.begin(), b.end());
    return key;
}

}  // namespace

// The two corners on the circle are only counted, not looked up. The inside corner alone picks the
// row: for 0 the element is split along N1-N3 and the first triangle is inside.
const CircleRow* ArcFourPointRow(const std::vector<int>& on, const std::vector<int>& inside) {
    if (on.size() != 2 || inside.size() != 1) return nullptr;
    return Find(kArcFour, inside);
}

// The corner on the circle leads the key, so on = {2} with inside = {0, 1} becomes {2, 0, 1}. Its
// row uses one hit at position 4, on the edge from N3 to N0. A single inside corner opposite the
// one on the circle has no row.
const CircleRow* ArcFivePointRow(const std::vector<int>& on, const std::vector<int>& inside) {
    if (on.size() != 1 || inside.empty() || inside.size() > 2) return nullptr;
    return Find(kArcFive, Joined(on, inside));
}

const CircleRow* ArcSixPointRow(const std::vector<int>& inside, const std::vector<int>& inRectangle, bool& tableOne) {
    // Set before the search, so the caller learns which table was asked even when the result is
    // null.
    tableOne = inside.size() == 2 && inRectangle.size() == 2;
    // There is no second try in the other table: inside = {0, 1} with the same two corners in the
    // rectangle gives null, although kArcSix has a row for {0, 1}.
    if (tableOne) return Find(kArcSixOne, Joined(inside, inRectangle));
    return Find(kArcSix, inside);
}

// Only neighbouring pairs have rows; a diagonal pair such as {0, 2} gives null.
const CircleRow* ArcSevenPointRow(const std::vector<int>& inside) { return Find(kArcSeven, inside); }

const CircleRow* OneSideRow(const std::vector<int>& inRectangle) { return Find(kAcross, inRectangle); }

// One corner is in the rectangle, and the inside is the quadrilateral of that corner, its two hits
// and Q. For corner 0 these are the triangles 0 and 5, the two of the fan that touch N0.
const CircleRow* TwoSidesRow(const std::vector<int>& inRectangle) { return Find(kTwoSides, inRectangle); }

// The flag matters only with one inside corner, where false gives null. Two neighbouring corners
// use the straight cut whatever the flag says, and three have no row there.
const CircleRow* ArcAndWallRow(const std::vector<int>& inside, bool singleCorner) {
    if (inside.size() == 1) return singleCorner ? Find(kArcWallSingle, inside) : nullptr;
    return Find(kAcross, inside);
}
