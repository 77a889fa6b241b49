/*
 * Holds a hash map split into 64 parts, each a linear-probing table of its own. A key's hash picks
 * the part and the sum of its ids picks the home slot there, so Find, Place and EraseAt follow the
 * same probe sequence. Single toggles may wait in a ring; operations that read or change entries
 * empty that ring first, which keeps the toggles in order. GrowIfFull has to run before a new
 * entry is placed: it keeps half of the slots free, and probes end only at a match or an unused
 * slot.
 */
#include "mesh/face_key_map.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "foundation/parallel_runs.h"

static_assert(sizeof(std::size_t) == 8, "the part of a key is taken from the top bits of a 64-bit hash");

std::size_t CFaceKeyMap::Part::Find(const CFaceKey& key) const {
    // A part has no slots until its first entry or Reserve; the mask below would then wrap to the
    // largest value.
    if (slots.empty()) return kNone;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = Home(key);; slot = (slot + 1) & mask) {
        if (!slots[slot].used) return kNone;
        if (slots[slot].key == key) return slot;
    }
}

void CFaceKeyMap::InsertOrAssign(const CFaceKey& key, int face, int elementId) {
    ApplyWaiting();
    Part& part = PartOf(key);
    if (const std::size_t slot = part.Find(key); slot != kNone) {
        part.slots[slot].face = face;
        part.slots[slot].elementId = elementId;
        return;
    }
    // Growing comes before Place, as it moves entries to other slots and ensures a free one.
    part.GrowIfFull();
    part.Place({key, face, elementId, true});
    ++part.size;
}

bool CFaceKeyMap::Erase(const CFaceKey& key) {
    ApplyWaiting();
    Part& part = PartOf(key);
    const std::size_t slot = part.Find(key);
    if (slot == kNone) return false;
    part.EraseAt(slot);
    return true;
}

bool CFaceKeyMap::Toggle(const CFaceKey& key, int face, int elementId) {
    // Erase has applied the waiting toggles and found the key absent, so the entry can be placed
    // without another search.
    if (Erase(key)) return false;
    Part& part = PartOf(key);
    part.GrowIfFull();
    part.Place({key, face, elementId, true});
    ++part.size;
    return true;
}

void CFaceKeyMap::ToggleLater(const CFaceKey& key, int face, int elementId) {
    if (m_waitingCount == kWaiting) {
        const Entry oldest = m_waiting[m_firstWaiting];
        m_firstWaiting = (m_firstWaiting + 1) % kWaiting;
        --m_waitingCount;
        PartOf(oldest.key).ToggleNow(oldest);
    }
    // The fetch is only a hint: the table may grow before this toggle is applied, and ToggleNow
    // then works out the slot afresh.
    const Part& part = PartOf(key);
    if (!part.slots.empty()) __builtin_prefetch(&part.slots[part.Home(key)]);
    m_waiting[(m_firstWaiting + m_waitingCount) % kWaiting] = {key, face, elementId, true};
    ++m_waitingCount;
}

void CFaceKeyMap::ToggleAll(std::span<const Entry> toggles) {
    if (UsableCores() == 1) {
        // One core: sorting by part would only add to the toggles. Their
        // slots lie together (see Home), so they are applied at once.
        ApplyWaiting();
        for (const Entry& toggle : toggles) {
            if (toggle.used) PartOf(toggle.key).ToggleNow(toggle);
        }
        return;
    }
    ApplyWaiting();
    // The used toggles are copied part by part, each part's in their order,
    // so that each part's run reads only its own, one after another: a stable
    // counting sort by part, in chunks on the worker threads.
    constexpr std::size_t kMinChunk = 8192;
    // One past the last part index, 63, so unused toggles are counted in a column of their own
    // behind all parts.
    constexpr std::uint8_t kUnused = kParts;
    // 20,000 toggles make two chunks of 10,000; 100,000 toggles on eight cores would allow twelve,
    // are held to eight, and get 12,500 each. An empty list still makes one chunk, of length 0.
    const std::size_t chunks = std::clamp<std::size_t>(toggles.size() / kMinChunk, 1, UsableCores());
    const std::size_t length = (toggles.size() + chunks - 1) / chunks;
    std::vector<std::uint8_t> parts(toggles.size());
    std::vector<std::size_t> starts(chunks * (kParts + 1), 0);  // per chunk, per part and the unused
    const auto chunkStarts = [&](std::size_t chunk) { return starts.data() + chunk * (kParts + 1); };
    ForEachRun(chunks, 1, [&](std::size_t first, std::size_t last) {
        for (std::size_t chunk = first; chunk < last; ++chunk) {
            std::size_t* counts = chunkStarts(chunk);
            for (std::size_t i = chunk * length; i < std::min(toggles.size(), (chunk + 1) * length); ++i) {
                parts[i] = toggles[i].used ? static_cast<std::uint8_t>(PartIndex(toggles[i].key)) : kUnused;
                ++counts[parts[i]];
            }
        }
    });
    // Turns the counts into start positions. If chunks 0 and 1 hold 3 and 2 toggles of part 0,
    // they start at 0 and 3, and part 1 starts at 5. Earlier chunks get earlier places, which
    // keeps the order within a part.
    std::array<std::size_t, kParts + 1> partStarts{};
    std::size_t placed = 0;
    for (std::size_t part = 0; part <= kParts; ++part) {
        partStarts[part] = placed;
        for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
            const std::size_t count = chunkStarts(chunk)[part];
            chunkStarts(chunk)[part] = placed;
            placed += count;
        }
    }
    // Kept between calls: zeroing a fresh table would cost the main thread
    // more than the toggles cost the workers.
    if (m_sorted.size() < partStarts[kParts]) m_sorted.resize(partStarts[kParts]);
    // Each chunk writes its own range for each part, so the threads need no lock. The table may be
    // longer than this call needs; partStarts bounds what is read.
    Entry* const sorted = m_sorted.data();
    ForEachRun(chunks, 1, [&](std::size_t first, std::size_t last) {
        for (std::size_t chunk = first; chunk < last; ++chunk) {
            std::size_t* next = chunkStarts(chunk);
            for (std::size_t i = chunk * length; i < std::min(toggles.size(), (chunk + 1) * length); ++i) {
                if (parts[i] != kUnused) sorted[next[parts[i]]++] = toggles[i];
            }
        }
    });
    // A toggle waits in a ring while its slot is fetched, as in ToggleLater.
    ForEachRun(kParts, 1, [&](std::size_t first, std::size_t last) {
        for (std::size_t index = first; index < last; ++index) {
            Part& part = m_parts[index];
            const std::size_t begin = partStarts[index], end = partStarts[index + 1];
            // Runs kWaiting steps past the end to apply the last toggles: with three of them,
            // steps 0 to 2 fetch and steps 16 to 18 apply.
            for (std::size_t i = begin; i < end + kWaiting; ++i) {
                if (i < end && !part.slots.empty()) __builtin_prefetch(&part.slots[part.Home(sorted[i].key)]);
                if (i >= begin + kWaiting) part.ToggleNow(sorted[i - kWaiting]);
            }
        }
    });
}

// Leaves the waiting ring alone, because ApplyWaiting and ToggleLater call it while taking entries
// out of that ring.
void CFaceKeyMap::Part::ToggleNow(const Entry& entry) {
    if (const std::size_t slot = Find(entry.key); slot != kNone) {
        EraseAt(slot);
        return;
    }
    GrowIfFull();
    Place(entry);
    ++size;
}

// Even a const reader may change the ring and the parts here, so reading from several threads at
// once needs the ring emptied beforehand.
void CFaceKeyMap::ApplyWaiting() const {
    for (; m_waitingCount > 0; --m_waitingCount) {
        const Entry entry = m_waiting[m_firstWaiting];
        m_firstWaiting = (m_firstWaiting + 1) % kWaiting;
        PartOf(entry.key).ToggleNow(entry);
    }
}

std::size_t CFaceKeyMap::size() const {
    ApplyWaiting();
    std::size_t entries = 0;
    for (const Part& part : m_parts) entries += part.size;
    return entries;
}

void CFaceKeyMap::clear() {
    // Fresh parts give the memory back. The waiting toggles are dropped below, not applied, since
    // they belong to the contents being cleared.
    for (Part& part : m_parts) part = Part();
    m_sorted = std::vector<Entry>();
    m_firstWaiting = 0;
    m_waitingCount = 0;
}

// The key must be absent and a slot free. The size is left to the caller, so Rehash can place
// entries that are already counted.
void CFaceKeyMap::Part::Place(const Entry& entry) {
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = Home(entry.key);
    while (slots[slot].used) slot = (slot + 1) & mask;
    slots[slot] = entry;
}

void CFaceKeyMap::Part::EraseAt(std::size_t hole) {
    // Entries after the hole that could live at or before it move back, so
    // that every probe sequence stays unbroken.
    const std::size_t mask = slots.size() - 1;
    slots[hole].used = false;
    for (std::size_t slot = (hole + 1) & mask; slots[slot].used; slot = (slot + 1) & mask) {
        const std::size_t home = Home(slots[slot].key);
        // Compares the entry's distance from its home with its distance from the hole, both
        // wrapping. With the hole at 5 and an entry at 7, home 4 gives 3 >= 2 and it moves; home 6
        // gives 1 >= 2 and it stays, as a probe from 6 never passes the hole.
        const bool reachable = ((slot - home) & mask) >= ((slot - hole) & mask);
        if (!reachable) continue;
        slots[hole] = slots[slot];
        slots[slot].used = false;
        hole = slot;
    }
    --size;
}

void CFaceKeyMap::Reserve(std::size_t entries) {
    ApplyWaiting();
    // The hash spreads the keys evenly; a part that gets more grows.
    const std::size_t perPart = (entries + kParts - 1) / kParts;
    // For 10,000 entries perPart is 157, so 314 slots are wanted and 64 doubles up to 512. Tables
    // never shrink here.
    for (Part& part : m_parts) {
        std::size_t slots = part.slots.empty() ? 64 : part.slots.size();
        while (slots < 2 * perPart) slots *= 2;
        if (slots > part.slots.size()) part.Rehash(slots);
    }
}

void CFaceKeyMap::Part::GrowIfFull() {
    // 64 slots take the 32nd entry; the 33rd would need 66, so the table doubles first.
    if (!slots.empty() && 2 * (size + 1) <= slots.size()) return;
    Rehash(slots.empty() ? 64 : 2 * slots.size());
}

void CFaceKeyMap::Part::Rehash(std::size_t slotCount) {
    // The new table must be in place before the loop, since Home masks with the current slot
    // count.
    std::vector<Entry> old = std::exchange(slots, std::vector<Entry>(slotCount));
    for (const Entry& entry : old) {
        if (entry.used) Place(entry);
    }
}
