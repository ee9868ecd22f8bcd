/*
 * Gives each distinct texture pair a small number through an open-addressing table and sorts those
 * numbers by address on request. The group list is the master copy: the table is rebuilt from it
 * on growth and emptied through it on Clear. A stamp ties the number a texture remembers to one
 * grouping and one frame.
 */
#include "3dlib/TextureGrouping.h"

#include <algorithm>
#include <atomic>
#include <functional>

namespace {

constexpr std::size_t kInitialTableSize = 128;  // a power of two

// Every grouping takes a new stamp when it is made and at each Clear; 0 is
// the stamp of a texture no grouping has numbered.
uint64_t TakeStamp() {
    // Relaxed order is enough, as the stamps only have to differ from one another.
    static std::atomic<uint64_t> lastStamp{0};
    return lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

TextureGrouping::TextureGrouping()
    : m_table(kInitialTableSize, Group{nullptr, nullptr, kEmptySlot, 0}),
      m_mask(kInitialTableSize - 1),
      m_stamp(TakeStamp()) {}

const std::vector<uint32_t>& TextureGrouping::GroupsInTextureOrder() {
    m_sortedGroups.resize(m_groups.size());
    for (uint32_t i = 0; i < m_sortedGroups.size(); ++i) m_sortedGroups[i] = i;
    std::sort(m_sortedGroups.begin(), m_sortedGroups.end(), [this](uint32_t a, uint32_t b) {
        const Group& left = m_groups[a];
        const Group& right = m_groups[b];
        // std::less gives a total order even for pointers to unrelated objects, which plain < does
        // not promise.
        if (left.texture0 != right.texture0)
            return std::less<const CTexture*>()(left.texture0, right.texture0);
        return std::less<const CTexture*>()(left.texture1, right.texture1);
    });
    return m_sortedGroups;
}

void TextureGrouping::Clear() {
    // Frees just the slots in use, so it must run before the list of groups is emptied.
    for (const Group& group : m_groups) m_table[group.slot].number = kEmptySlot;
    m_groups.clear();
    // The new stamp makes the numbers still held by textures count as stale.
    m_stamp = TakeStamp();
}

uint32_t TextureGrouping::SearchGroup(const CTexture* texture0, const CTexture* texture1) {
    std::size_t slot = SlotOf(texture0, texture1);
    uint32_t number = kEmptySlot;
    // The probing ends because the table keeps free slots.
    for (; m_table[slot].number != kEmptySlot; slot = (slot + 1) & m_mask) {
        const Group& entry = m_table[slot];
        if (entry.texture0 == texture0 && entry.texture1 == texture1) {
            number = entry.number;
            break;
        }
    }
    if (number == kEmptySlot) number = AddGroup(texture0, texture1, slot);
    if (texture0 != nullptr) texture0->SetDrawGroup(number, m_stamp);
    return number;
}

uint32_t TextureGrouping::AddGroup(const CTexture* texture0, const CTexture* texture1, std::size_t slot) {
    const uint32_t added = static_cast<uint32_t>(m_groups.size());
    m_groups.push_back(Group{texture0, texture1, added, slot});
    m_table[slot] = m_groups.back();
    // With 128 slots, 32 groups fit; the 33rd (132 > 128) doubles the table.
    if (m_groups.size() * 4 > m_table.size()) GrowTable();
    return added;
}

void TextureGrouping::GrowTable() {
    m_table.assign(m_table.size() * 2, Group{nullptr, nullptr, kEmptySlot, 0});
    m_mask = m_table.size() - 1;
    for (Group& group : m_groups) {
        std::size_t slot = SlotOf(group.texture0, group.texture1);
        while (m_table[slot].number != kEmptySlot) slot = (slot + 1) & m_mask;
        // The new mask moves groups, and Clear needs their current slots.
        group.slot = slot;
        m_table[slot] = group;
    }
}
