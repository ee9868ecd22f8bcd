#include "world/CActorIdIndex.h"

#include <utility>

size_t CActorIdIndex::HomeOf(uint32_t id) const {
    // Multiplicative hashing: the top bits of the product spread ids that
    // differ only in their low bits, as server ids often do.
    return static_cast<size_t>((uint64_t{id} * 0x9E3779B97F4A7C15ull) >> m_shift);
}

void CActorIdIndex::Add(uint32_t id, CGameActor* actor, uint64_t order) {
    if (actor == nullptr) return;
    // Kept at most half full, so that probes stay short.
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    Place(Slot{actor, order, id});
    ++m_count;
}

void CActorIdIndex::Place(const Slot& entry) {
    size_t slot = HomeOf(entry.id);
    while (m_slots[slot].actor != nullptr) slot = Next(slot);
    m_slots[slot] = entry;
}

void CActorIdIndex::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    const size_t capacity = old.empty() ? kFirstCapacity : old.size() * 2;
    m_slots.assign(capacity, Slot{});
    m_mask = capacity - 1;
    m_shift = old.empty() ? kFirstShift : m_shift - 1;
    for (const Slot& entry : old) {
        if (entry.actor != nullptr) Place(entry);
    }
}

void CActorIdIndex::Remove(uint32_t id, const CGameActor* actor) {
    if (m_slots.empty()) return;
    for (size_t slot = HomeOf(id); m_slots[slot].actor != nullptr; slot = Next(slot)) {
        if (m_slots[slot].id != id || m_slots[slot].actor != actor) continue;
        CloseGapAt(slot);
        --m_count;
        return;
    }
}

void CActorIdIndex::CloseGapAt(size_t gap) {
    // Moves back each later entry of the run that may fill the gap (one whose
    // home is not cyclically within (gap, slot]), so that every entry stays
    // reachable from its home without passing a free slot.
    for (size_t slot = Next(gap); m_slots[slot].actor != nullptr; slot = Next(slot)) {
        const size_t home = HomeOf(m_slots[slot].id);
        const bool homeAfterGap = ((slot - home) & m_mask) < ((slot - gap) & m_mask);
        if (homeAfterGap) continue;
        m_slots[gap] = m_slots[slot];
        gap = slot;
    }
    m_slots[gap] = Slot{};
}

CGameActor* CActorIdIndex::Find(uint32_t id) const {
    if (m_slots.empty()) return nullptr;
    CGameActor* found = nullptr;
    uint64_t foundOrder = 0;
    for (size_t slot = HomeOf(id); m_slots[slot].actor != nullptr; slot = Next(slot)) {
        const Slot& entry = m_slots[slot];
        if (entry.id != id) continue;
        if (found == nullptr || entry.order < foundOrder) {
            found = entry.actor;
            foundOrder = entry.order;
        }
    }
    return found;
}

void CActorIdIndex::Clear() {
    m_slots.clear();
    m_mask = 0;
    m_count = 0;
    m_shift = 0;
}
