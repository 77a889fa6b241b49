#pragma once
// The face-key map of a topology build: face key -> (local face number,
// element id). Loading a large 3D mesh toggles millions of faces through it,
// so the entries live inline in tables (open addressing with linear probing;
// a removal shifts the following entries back, leaving no tombstones)
// instead of one heap node per face. The keys are spread by their hash over
// parts that do not share entries, so that a reader's many toggles are
// applied on many threads at once, each part taking its own in order. Such a
// table may be far larger than the caches, and each single toggle would
// wait for its slot to come from memory: ToggleLater fetches the slot ahead
// and applies the toggle a few toggles later.
#include <array>
#include <cstddef>
#include <span>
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

    bool Contains(const CFaceKey& key) const {
        ApplyWaiting();
        return PartOf(key).Find(key) != kNone;
    }
    // Stores the entry, replacing one with the same key.
    void InsertOrAssign(const CFaceKey& key, int face, int elementId);
    // False when the key was not there.
    bool Erase(const CFaceKey& key);
    // Removes the key when present, else stores it; true when it was stored.
    bool Toggle(const CFaceKey& key, int face, int elementId);
    // The same toggle, applied once a few more have come in (or before any
    // other use of the map), while its slot is fetched from memory.
    void ToggleLater(const CFaceKey& key, int face, int elementId);
    // Toggles the key of every used entry, in their order, on the worker
    // threads; the map ends as after toggling them one by one.
    void ToggleAll(std::span<const Entry> toggles);

    // Room for that many entries without growing.
    void Reserve(std::size_t entries);

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    void clear();
    // The used entries, in no particular order.
    template <class Visit>
    void ForEach(Visit visit) const {
        ApplyWaiting();
        for (const Part& part : m_parts) {
            for (const Entry& entry : part.slots) {
                if (entry.used) visit(entry);
            }
        }
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Toggles in flight: enough to cover a fetch from memory.
    static constexpr std::size_t kWaiting = 16;
    // Parts: a few for each core, so that the cores share them out evenly.
    static constexpr int kPartBits = 6;
    static constexpr std::size_t kParts = std::size_t{1} << kPartBits;
    // Sums that share a home slot: a part holds a 64th of the faces, some
    // three faces for each node, and a face's sum grows by about four for
    // each node, so a home holds about one face of a band.
    static constexpr int kSumsAHomeBits = 6;

    struct Part {
        std::vector<Entry> slots;  // a power of two in size, at most half used
        std::size_t size = 0;

        // The part is chosen by the hash, the slot by the sum of the ids:
        // the faces a reader toggles one after another have nodes of near
        // ids, so their slots lie together in a band that stays in the
        // caches, where slots spread by the hash would each come from memory.
        // Unlike the smallest id alone, the sum keeps apart the many faces
        // around one node.
        std::size_t Home(const CFaceKey& key) const {
            return static_cast<std::size_t>(key.IdSum() >> kSumsAHomeBits) & (slots.size() - 1);
        }
        std::size_t Find(const CFaceKey& key) const;
        void EraseAt(std::size_t slot);
        void Place(const Entry& entry);
        void GrowIfFull();
        void Rehash(std::size_t slotCount);
        void ToggleNow(const Entry& entry);
    };

    static std::size_t PartIndex(const CFaceKey& key) { return key.Hash() >> (64 - kPartBits); }
    Part& PartOf(const CFaceKey& key) const { return m_parts[PartIndex(key)]; }
    // Applies the waiting toggles in the order they came. The waiting
    // toggles belong to the map's contents, so readers apply them too.
    void ApplyWaiting() const;

    // Mutable for ApplyWaiting: the contents do not change by it.
    mutable std::array<Part, kParts> m_parts;
    mutable std::array<Entry, kWaiting> m_waiting{};  // a ring, oldest at m_firstWaiting
    mutable std::size_t m_firstWaiting = 0;
    mutable std::size_t m_waitingCount = 0;
    std::vector<Entry> m_sorted;  // ToggleAll's toggles by part
};
