#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CGameActor;

// The world's listed actors by id, in one flat table probed linearly, so that
// a lookup reads a few neighbouring slots instead of chasing list nodes.
// Several actors may carry one id; each is filed with the place it took in
// the actor list, and a lookup answers the one listed first.
class CActorIdIndex {
public:
    // Files `actor` under `id`; `order` is its place in the actor list.
    void Add(uint32_t id, CGameActor* actor, uint64_t order);
    // Drops the entry of `actor` under `id`, if there is one.
    void Remove(uint32_t id, const CGameActor* actor);
    // Of the actors filed under `id`, the one with the lowest order, or null.
    CGameActor* Find(uint32_t id) const;
    void Clear();

private:
    static constexpr size_t kFirstCapacity = 64;
    static constexpr int kFirstShift = 64 - 6;  // log2(kFirstCapacity) bits of the hash

    struct Slot {
        CGameActor* actor = nullptr;  // null: the slot is free
        uint64_t order = 0;
        uint32_t id = 0;
    };

    size_t HomeOf(uint32_t id) const;
    size_t Next(size_t slot) const { return (slot + 1) & m_mask; }
    void Grow();
    void Place(const Slot& entry);
    void CloseGapAt(size_t gap);

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_count = 0;
    int m_shift = 0;
};

// Defined in the header, so that the world's lookups compile the probing in.

inline size_t CActorIdIndex::HomeOf(uint32_t id) const {
    // Multiplicative hashing: the top bits of the product spread ids that
    // differ only in their low bits, as server ids often do.
    return static_cast<size_t>((uint64_t{id} * 0x9E3779B97F4A7C15ull) >> m_shift);
}

inline void CActorIdIndex::Add(uint32_t id, CGameActor* actor, uint64_t order) {
    if (actor == nullptr) return;
    // Kept at most half full, so that probes stay short.
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    Place(Slot{actor, order, id});
    ++m_count;
}

inline void CActorIdIndex::Place(const Slot& entry) {
    size_t slot = HomeOf(entry.id);
    while (m_slots[slot].actor != nullptr) slot = Next(slot);
    m_slots[slot] = entry;
}

inline void CActorIdIndex::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    const size_t capacity = old.empty() ? kFirstCapacity : old.size() * 2;
    m_slots.assign(capacity, Slot{});
    m_mask = capacity - 1;
    m_shift = old.empty() ? kFirstShift : m_shift - 1;
    for (const Slot& entry : old) {
        if (entry.actor != nullptr) Place(entry);
    }
}

inline void CActorIdIndex::Remove(uint32_t id, const CGameActor* actor) {
    if (m_slots.empty()) return;
    for (size_t slot = HomeOf(id); m_slots[slot].actor != nullptr; slot = Next(slot)) {
        if (m_slots[slot].id != id || m_slots[slot].actor != actor) continue;
        CloseGapAt(slot);
        --m_count;
        return;
    }
}

inline void CActorIdIndex::CloseGapAt(size_t gap) {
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

inline CGameActor* CActorIdIndex::Find(uint32_t id) const {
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

inline void CActorIdIndex::Clear() {
    m_slots.clear();
    m_mask = 0;
    m_count = 0;
    m_shift = 0;
}
