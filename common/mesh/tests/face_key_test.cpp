#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "mesh/face_key.h"
#include "mesh/face_key_map.h"
#include "testsupport/one_core.h"

namespace {

CFaceKey Key(std::vector<int> ids) { return CFaceKey(ids); }

TEST(FaceKey, SortedIdsJoinedWithASeparator) {
    EXPECT_EQ(MakeFaceKey({3, 12, 7}), "3,7,12");
    EXPECT_EQ(MakeFaceKey({10, 2, 2, 33}), "2,2,10,33");  // repetitions kept
    EXPECT_EQ(MakeFaceKey({}), "");
    // Without the separator both lists would read 12345.
    EXPECT_NE(MakeFaceKey({1, 2, 345}), MakeFaceKey({1, 23, 45}));
}

TEST(FaceKey, OneKeyForOneSetOfIdsInAnyOrder) {
    EXPECT_EQ(Key({4, 1, 3, 2}), Key({1, 2, 3, 4}));
    EXPECT_EQ(Key({4, 1, 3, 2}).Hash(), Key({2, 3, 1, 4}).Hash());
    EXPECT_NE(Key({1, 2, 345}), Key({1, 23, 45}));
    EXPECT_NE(Key({1, 2, 3}), Key({1, 2, 3, 4}));
    // Keys that differ in one place only, each place in turn.
    for (const std::vector<int>& other : {std::vector{9, 2, 3, 4}, {1, 9, 3, 4}, {1, 2, 9, 4}, {1, 2, 3, 9}}) {
        EXPECT_NE(Key({1, 2, 3, 4}), Key(other)) << Key(other).ToString();
    }
    EXPECT_EQ(Key({9, 4, 2}).ToString(), MakeFaceKey({9, 4, 2}));
}

TEST(FaceKey, OrderIsByAscendingIdsThenLength) {
    EXPECT_LT(Key({1, 2, 3}), Key({1, 2, 3, 4}));
    EXPECT_LT(Key({1, 2, 9}), Key({1, 3, 4}));
    EXPECT_LT(Key({2, 3, 4, 5}), Key({10, 11, 12}));  // numeric, not text order
}

TEST(FaceKey, NeighbouringFacesOfAGridHashApart) {
    std::unordered_set<std::size_t> hashes;
    int faces = 0;
    for (int i = 1; i <= 100; ++i) {
        for (int j = 1; j <= 100; ++j, ++faces) hashes.insert(Key({i, i + 1, i + 100 * j, i + 100 * j + 1}).Hash());
    }
    EXPECT_EQ(static_cast<int>(hashes.size()), faces);
}

// Random toggles over a small id range, so that keys collide in their
// home slots and removals shift runs of entries back; ids a stride apart
// spread the homes over the whole table, so that runs wrap past its end.
void ExpectTogglesLikeAnOrderedMap(int stride) {
    SCOPED_TRACE("ids " + std::to_string(stride) + " apart");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> small(1, 40);
    const auto id = [&](std::mt19937& r) { return small(r) * stride; };
    CFaceKeyMap map;
    std::map<CFaceKey, std::pair<int, int>> reference;
    for (int step = 0; step < 20000; ++step) {
        const CFaceKey key = Key({id(random), id(random), id(random)});
        // Growing ahead of need halfway through must keep every entry.
        if (step == 10000) map.Reserve(5000);
        if (step % 7 == 0) {
            map.InsertOrAssign(key, step % 6 + 1, step);
            reference[key] = {step % 6 + 1, step};
        } else if (step % 11 == 0) {
            EXPECT_EQ(map.Erase(key), reference.erase(key) == 1);
        } else if (step % 3 != 0) {
            // Applied later, but before anything reads or changes the map.
            map.ToggleLater(key, 2, step);
            if (reference.erase(key) == 0) {
                reference.emplace(key, std::make_pair(2, step));
            }
            if (step % 13 == 0) {
                EXPECT_EQ(map.Contains(key), reference.count(key) == 1);
            }
        } else if (map.Toggle(key, 1, step)) {
            EXPECT_TRUE(reference.emplace(key, std::make_pair(1, step)).second);
        } else {
            EXPECT_EQ(reference.erase(key), 1u);
        }
    }
    ASSERT_EQ(map.size(), reference.size());
    std::map<CFaceKey, std::pair<int, int>> contents;
    map.ForEach([&](const CFaceKeyMap::Entry& e) { contents[e.key] = {e.face, e.elementId}; });
    EXPECT_EQ(contents, reference);
    for (const auto& [key, value] : reference) EXPECT_TRUE(map.Contains(key));
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.Contains(Key({1, 2, 3})));
}

TEST(FaceKeyMap, TogglesLikeAnOrderedMap) {
    for (const int stride : {1, 977}) ExpectTogglesLikeAnOrderedMap(stride);
}

// A reader's many toggles at once, on many threads (or on the one core the
// process may use): the same map as each toggled in turn, whatever waited
// from ToggleLater before them, and the unused entries skipped.
void ExpectTogglesAllAtOnceEndAsInTurn(const char* cores) {
    std::mt19937 random(11);
    // A small id range, so that a key comes back within one list (an even
    // count removes it, an odd one leaves its last element).
    std::uniform_int_distribution<int> id(1, 60);
    CFaceKeyMap map;
    std::map<CFaceKey, std::pair<int, int>> reference;
    const auto toggle = [&](const CFaceKey& key, int face, int elementId) {
        if (reference.erase(key) == 0) reference.emplace(key, std::make_pair(face, elementId));
    };
    int step = 0;
    for (int list = 0; list < 4; ++list) {
        for (int later = 0; later < 10; ++later, ++step) {
            const CFaceKey key = Key({id(random), id(random), id(random)});
            map.ToggleLater(key, 3, step);
            toggle(key, 3, step);
        }
        std::vector<CFaceKeyMap::Entry> toggles(200000);
        for (CFaceKeyMap::Entry& entry : toggles) {
            // Faces of three nodes, as those waiting before, and of four.
            const CFaceKey key = step % 2 == 0 ? Key({id(random), id(random), id(random)})
                                               : Key({id(random), id(random), id(random), id(random)});
            entry = {key, step % 6 + 1, step, step % 5 != 0};
            if (entry.used) toggle(entry.key, entry.face, entry.elementId);
            ++step;
        }
        map.ToggleAll(toggles);
        ASSERT_EQ(map.size(), reference.size()) << cores << ", list " << list;
    }
    std::map<CFaceKey, std::pair<int, int>> contents;
    map.ForEach([&](const CFaceKeyMap::Entry& e) { contents[e.key] = {e.face, e.elementId}; });
    EXPECT_EQ(contents, reference) << cores;
    EXPECT_GT(reference.size(), 1000u);
}

TEST(FaceKeyMap, TogglesAppliedAllAtOnceEndAsInTurn) {
    ExpectTogglesAllAtOnceEndAsInTurn("all cores");
    const testsupport::HeldToOneCore one;
    ASSERT_TRUE(one.Held());
    ExpectTogglesAllAtOnceEndAsInTurn("one core");
}

}  // namespace
