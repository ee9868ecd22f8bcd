#pragma once

#include <cstddef>
#include <cstdint>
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
