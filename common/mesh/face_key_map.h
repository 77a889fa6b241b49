#pragma once
// The face-key map of a topology build: face key -> (local face number,
// element id). Loading a large 3D mesh toggles millions of faces through it,
// so the entries live inline in one table (open addressing with linear
// probing; a removal shifts the following entries back, leaving no
// tombstones) instead of one heap node per face.
#include <cstddef>
#include <vector>

#include "mesh/face_key.h"

class CFaceKeyMap {
public:
    struct Entry {
        CFaceKey key;
        int face = 0;
        int elementId = 0;
        bool used = false;
    };

    bool Contains(const CFaceKey& key) const { return Find(key) != kNone; }
    // Stores the entry, replacing one with the same key.
    void InsertOrAssign(const CFaceKey& key, int face, int elementId);
    // False when the key was not there.
    bool Erase(const CFaceKey& key);
    // Removes the key when present, else stores it; true when it was stored.
    bool Toggle(const CFaceKey& key, int face, int elementId);

    // Room for that many entries without growing.
    void Reserve(std::size_t entries);

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear();
    // The used entries, in no particular order.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Entry& entry : m_slots) {
            if (entry.used) visit(entry);
        }
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t Home(const CFaceKey& key) const { return key.Hash() & (m_slots.size() - 1); }
    std::size_t Find(const CFaceKey& key) const;
    void EraseAt(std::size_t slot);
    void Place(const Entry& entry);
    void GrowIfFull();
    void Rehash(std::size_t slotCount);

    std::vector<Entry> m_slots;  // a power of two in size, at most half used
    std::size_t m_size = 0;
};
