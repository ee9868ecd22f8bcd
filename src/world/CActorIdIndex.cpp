#include "world/CActorIdIndex.h"

#include <atomic>
#include <utility>

namespace {

constexpr uint64_t kIdHashMultiplier = 0x9E3779B97F4A7C15ull;

// Stamps for every index of the program, each handed out once; 0 is never one.
uint64_t TakeFreshStamp() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

CActorIdIndex::CActorIdIndex() { RestampAll(); }

size_t CActorIdIndex::GroupOf(uint32_t id) {
    return static_cast<size_t>((uint64_t{id} * kIdHashMultiplier) >> kGroupShift);
}

void CActorIdIndex::RestampGroupOf(uint32_t id) { m_groupStamps[GroupOf(id)] = TakeFreshStamp(); }

void CActorIdIndex::RestampAll() { m_groupStamps.fill(TakeFreshStamp()); }

size_t CActorIdIndex::HomeOf(uint32_t id) const {
    // Multiplicative hashing: the top bits of the product spread ids that
    // differ only in their low bits, as server ids often do.
    return static_cast<size_t>((uint64_t{id} * kIdHashMultiplier) >> m_shift);
}

void CActorIdIndex::Add(uint32_t id, CGameActor* actor, uint64_t order) {
    if (actor == nullptr) return;
    // Kept at most half full, so that probes stay short.
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    Place(Slot{actor, order, id});
    ++m_count;
    RestampGroupOf(id);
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
        RestampGroupOf(id);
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

CGameActor* CActorIdIndex::FindRemembering(uint32_t id, RememberedLookup& last) const {
    const uint64_t stamp = m_groupStamps[GroupOf(id)];
    if (last.stamp == stamp && last.id == id) return last.actor;
    last = RememberedLookup{stamp, id, Find(id)};
    return last.actor;
}

void CActorIdIndex::Clear() {
    m_slots.clear();
    m_mask = 0;
    m_count = 0;
    m_shift = 0;
    RestampAll();
}
