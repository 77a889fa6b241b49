#include "mesh/face_key_map.h"

#include <utility>

std::size_t CFaceKeyMap::Find(const CFaceKey& key) const {
    if (m_slots.empty()) return kNone;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = Home(key);; slot = (slot + 1) & mask) {
        if (!m_slots[slot].used) return kNone;
        if (m_slots[slot].key == key) return slot;
    }
}

void CFaceKeyMap::InsertOrAssign(const CFaceKey& key, int face, int elementId) {
    ApplyWaiting();
    if (const std::size_t slot = Find(key); slot != kNone) {
        m_slots[slot].face = face;
        m_slots[slot].elementId = elementId;
        return;
    }
    GrowIfFull();
    Place({key, face, elementId, true});
    ++m_size;
}

bool CFaceKeyMap::Erase(const CFaceKey& key) {
    ApplyWaiting();
    const std::size_t slot = Find(key);
    if (slot == kNone) return false;
    EraseAt(slot);
    return true;
}

bool CFaceKeyMap::Toggle(const CFaceKey& key, int face, int elementId) {
    if (Erase(key)) return false;
    GrowIfFull();
    Place({key, face, elementId, true});
    ++m_size;
    return true;
}

void CFaceKeyMap::ToggleLater(const CFaceKey& key, int face, int elementId) {
    if (m_waitingCount == kWaiting) {
        const Entry oldest = m_waiting[m_firstWaiting];
        m_firstWaiting = (m_firstWaiting + 1) % kWaiting;
        --m_waitingCount;
        ToggleNow(oldest);
    }
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[Home(key)]);
    m_waiting[(m_firstWaiting + m_waitingCount) % kWaiting] = {key, face, elementId, true};
    ++m_waitingCount;
}

void CFaceKeyMap::ToggleNow(const Entry& entry) {
    if (const std::size_t slot = Find(entry.key); slot != kNone) {
        EraseAt(slot);
        return;
    }
    GrowIfFull();
    Place(entry);
    ++m_size;
}

void CFaceKeyMap::ApplyWaiting() const {
    if (m_waitingCount == 0) return;
    // Logically const: the waiting toggles are already part of the contents.
    auto& self = const_cast<CFaceKeyMap&>(*this);
    for (; m_waitingCount > 0; --m_waitingCount) {
        const Entry entry = m_waiting[m_firstWaiting];
        m_firstWaiting = (m_firstWaiting + 1) % kWaiting;
        self.ToggleNow(entry);
    }
}

void CFaceKeyMap::clear() {
    m_slots.clear();
    m_size = 0;
    m_firstWaiting = 0;
    m_waitingCount = 0;
}

void CFaceKeyMap::Place(const Entry& entry) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = Home(entry.key);
    while (m_slots[slot].used) slot = (slot + 1) & mask;
    m_slots[slot] = entry;
}

void CFaceKeyMap::EraseAt(std::size_t hole) {
    // Entries after the hole that could live at or before it move back, so
    // that every probe sequence stays unbroken.
    const std::size_t mask = m_slots.size() - 1;
    m_slots[hole].used = false;
    for (std::size_t slot = (hole + 1) & mask; m_slots[slot].used; slot = (slot + 1) & mask) {
        const std::size_t home = Home(m_slots[slot].key);
        const bool reachable = ((slot - home) & mask) >= ((slot - hole) & mask);
        if (!reachable) continue;
        m_slots[hole] = m_slots[slot];
        m_slots[slot].used = false;
        hole = slot;
    }
    --m_size;
}

void CFaceKeyMap::Reserve(std::size_t entries) {
    ApplyWaiting();
    std::size_t slots = m_slots.empty() ? 64 : m_slots.size();
    while (slots < 2 * entries) slots *= 2;
    if (slots > m_slots.size()) Rehash(slots);
}

void CFaceKeyMap::GrowIfFull() {
    if (!m_slots.empty() && 2 * (m_size + 1) <= m_slots.size()) return;
    Rehash(m_slots.empty() ? 64 : 2 * m_slots.size());
}

void CFaceKeyMap::Rehash(std::size_t slotCount) {
    std::vector<Entry> old = std::exchange(m_slots, std::vector<Entry>(slotCount));
    for (const Entry& entry : old) {
        if (entry.used) Place(entry);
    }
}
