#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CGameActor;

// The world's listed actors by id, in one flat table probed linearly, so that
// a lookup reads a few neighbouring slots instead of chasing list nodes.
// Several actors may carry one id; each is filed with the place it took in
// the actor list, and a lookup answers the one listed first.
//
// A caller that looks up the same id again and again may keep the answer in
// a RememberedLookup: the ids are spread over a few groups, and each group
// carries a stamp that is replaced whenever an entry of one of its ids is
// added or removed. Stamps are never handed out twice, not even by another
// index, so a remembered stamp that still matches is the same index with the
// same entries under that id, and the remembered answer is still the answer.
class CActorIdIndex {
public:
    struct RememberedLookup {
        uint64_t stamp = 0;  // 0: nothing remembered (no group ever has it)
        uint32_t id = 0;
        CGameActor* actor = nullptr;
    };

    CActorIdIndex();
    // A copy has the same entries, so it may keep the stamps; a move leaves
    // its source empty, so none is declared and a move copies.
    CActorIdIndex(const CActorIdIndex&) = default;
    CActorIdIndex& operator=(const CActorIdIndex&) = default;

    // Files `actor` under `id`; `order` is its place in the actor list.
    void Add(uint32_t id, CGameActor* actor, uint64_t order);
    // Drops the entry of `actor` under `id`, if there is one.
    void Remove(uint32_t id, const CGameActor* actor);
    // Of the actors filed under `id`, the one with the lowest order, or null.
    CGameActor* Find(uint32_t id) const;
    // Find(id), answered from `last` when it remembers id under the current
    // stamp of its group; otherwise looked up and remembered in `last`.
    CGameActor* FindRemembering(uint32_t id, RememberedLookup& last) const;
    void Clear();

private:
    static constexpr size_t kFirstCapacity = 64;
    static constexpr int kFirstShift = 64 - 6;  // log2(kFirstCapacity) bits of the hash
    static constexpr int kGroupShift = 64 - 6;  // 64 stamp groups

    struct Slot {
        CGameActor* actor = nullptr;  // null: the slot is free
        uint64_t order = 0;
        uint32_t id = 0;
    };

    size_t HomeOf(uint32_t id) const;
    static size_t GroupOf(uint32_t id);
    void RestampGroupOf(uint32_t id);
    void RestampAll();
    size_t Next(size_t slot) const { return (slot + 1) & m_mask; }
    void Grow();
    void Place(const Slot& entry);
    void CloseGapAt(size_t gap);

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_count = 0;
    int m_shift = 0;
    std::array<uint64_t, size_t{1} << (64 - kGroupShift)> m_groupStamps{};
};
