#include "3dlib/TextureGrouping.h"

#include <algorithm>
#include <functional>

namespace {

constexpr std::size_t kInitialTableSize = 128;  // a power of two

}  // namespace

TextureGrouping::TextureGrouping() : m_table(kInitialTableSize, Group{nullptr, nullptr, kEmptySlot, 0}) {}

uint32_t TextureGrouping::GroupOf(const CTexture* texture0, const CTexture* texture1) {
    // Neighbours often share their textures: the last group is tried first.
    if (m_lastGroup == kEmptySlot || m_groups[m_lastGroup].texture0 != texture0 ||
        m_groups[m_lastGroup].texture1 != texture1) {
        m_lastGroup = FindOrAddGroup(texture0, texture1);
    }
    return m_lastGroup;
}

const std::vector<uint32_t>& TextureGrouping::GroupsInTextureOrder() {
    m_sortedGroups.resize(m_groups.size());
    for (uint32_t i = 0; i < m_sortedGroups.size(); ++i) m_sortedGroups[i] = i;
    std::sort(m_sortedGroups.begin(), m_sortedGroups.end(), [this](uint32_t a, uint32_t b) {
        const Group& left = m_groups[a];
        const Group& right = m_groups[b];
        if (left.texture0 != right.texture0)
            return std::less<const CTexture*>()(left.texture0, right.texture0);
        return std::less<const CTexture*>()(left.texture1, right.texture1);
    });
    return m_sortedGroups;
}

void TextureGrouping::Clear() {
    for (const Group& group : m_groups) m_table[group.slot].number = kEmptySlot;
    m_groups.clear();
    m_lastGroup = kEmptySlot;
}

uint32_t TextureGrouping::FindOrAddGroup(const CTexture* texture0, const CTexture* texture1) {
    const std::size_t mask = m_table.size() - 1;
    std::size_t slot = SlotOf(texture0, texture1);
    for (; m_table[slot].number != kEmptySlot; slot = (slot + 1) & mask) {
        const Group& entry = m_table[slot];
        if (entry.texture0 == texture0 && entry.texture1 == texture1) return entry.number;
    }
    const uint32_t added = static_cast<uint32_t>(m_groups.size());
    m_groups.push_back(Group{texture0, texture1, added, slot});
    m_table[slot] = m_groups.back();
    // At most half full, so that a search always ends at a free slot soon.
    if (m_groups.size() * 2 > m_table.size()) GrowTable();
    return added;
}

std::size_t TextureGrouping::SlotOf(const CTexture* texture0, const CTexture* texture1) const {
    const uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    const uint64_t key = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(texture0)) ^
                         (static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(texture1)) * multiplier);
    return static_cast<std::size_t>((key * multiplier) >> 32) & (m_table.size() - 1);
}

void TextureGrouping::GrowTable() {
    m_table.assign(m_table.size() * 2, Group{nullptr, nullptr, kEmptySlot, 0});
    const std::size_t mask = m_table.size() - 1;
    for (Group& group : m_groups) {
        std::size_t slot = SlotOf(group.texture0, group.texture1);
        while (m_table[slot].number != kEmptySlot) slot = (slot + 1) & mask;
        group.slot = slot;
        m_table[slot] = group;
    }
}
