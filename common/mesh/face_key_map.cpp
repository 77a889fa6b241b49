#include "mesh/face_key_map.h"

#include <cstdint>
#include <utility>

#include "foundation/parallel_runs.h"

static_assert(sizeof(std::size_t) == 8, "the part of a key is taken from the top bits of a 64-bit hash");

std::size_t CFaceKeyMap::Part::Find(const CFaceKey& key) const {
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
    const Part& part = PartOf(key);
    if (!part.slots.empty()) __builtin_prefetch(&part.slots[part.Home(key)]);
    m_waiting[(m_firstWaiting + m_waitingCount) % kWaiting] = {key, face, elementId, true};
    ++m_waitingCount;
}

void CFaceKeyMap::ToggleAll(std::span<const Entry> toggles) {
    ApplyWaiting();
    // Each run takes its parts' toggles in the given order, so every key
    // sees its own toggles in order; no two runs share a part.
    // The part of each toggle first, so that each run reads a byte of each
    // toggle instead of the whole.
    constexpr std::size_t kMinHashes = 8192;
    constexpr std::uint8_t kUnused = 0xFF;
    static_assert(kParts <= kUnused);
    std::vector<std::uint8_t> parts(toggles.size());
    ForEachRun(toggles.size(), kMinHashes, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            parts[i] = toggles[i].used ? static_cast<std::uint8_t>(PartIndex(toggles[i].key)) : kUnused;
        }
    });
    // A toggle waits in a ring while its slot is fetched, as in ToggleLater.
    ForEachRun(kParts, 1, [&](std::size_t first, std::size_t last) {
        std::array<const Entry*, kWaiting> waiting{};
        std::size_t count = 0;
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            if (parts[i] < first || parts[i] >= last) continue;
            const Entry& toggle = toggles[i];
            const Part& part = m_parts[parts[i]];
            if (!part.slots.empty()) __builtin_prefetch(&part.slots[part.Home(toggle.key)]);
            const Entry*& slot = waiting[count++ % kWaiting];
            if (count > kWaiting) PartOf(slot->key).ToggleNow(*slot);
            slot = &toggle;
        }
        for (std::size_t i = count > kWaiting ? count - kWaiting : 0; i < count; ++i) {
            const Entry& toggle = *waiting[i % kWaiting];
            PartOf(toggle.key).ToggleNow(toggle);
        }
    });
}

void CFaceKeyMap::Part::ToggleNow(const Entry& entry) {
    if (const std::size_t slot = Find(entry.key); slot != kNone) {
        EraseAt(slot);
        return;
    }
    GrowIfFull();
    Place(entry);
    ++size;
}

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
    for (Part& part : m_parts) part = Part();
    m_firstWaiting = 0;
    m_waitingCount = 0;
}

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
    for (Part& part : m_parts) {
        std::size_t slots = part.slots.empty() ? 64 : part.slots.size();
        while (slots < 2 * perPart) slots *= 2;
        if (slots > part.slots.size()) part.Rehash(slots);
    }
}

void CFaceKeyMap::Part::GrowIfFull() {
    if (!slots.empty() && 2 * (size + 1) <= slots.size()) return;
    Rehash(slots.empty() ? 64 : 2 * slots.size());
}

void CFaceKeyMap::Part::Rehash(std::size_t slotCount) {
    std::vector<Entry> old = std::exchange(slots, std::vector<Entry>(slotCount));
    for (const Entry& entry : old) {
        if (entry.used) Place(entry);
    }
}
