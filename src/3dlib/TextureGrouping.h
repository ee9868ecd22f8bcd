#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/CTexture.h"

// Numbers the distinct textures (or texture pairs) of a render list in the
// order they first appear, and lists them in address order (for pairs:
// texture0 first, then texture1). Only the distinct textures are ever
// sorted. The tables keep their capacity from frame to frame.
class TextureGrouping {
public:
    TextureGrouping();

    // Stands for "no group remembered" in RememberedGroup.
    static constexpr uint32_t kNoGroup = UINT32_MAX;

    // The number of the group of these textures, a new one for textures not
    // seen since Clear.
    uint32_t GroupOf(const CTexture* texture0, const CTexture* texture1) {
        const uint32_t remembered = RememberedGroup(texture0, texture1);
        return remembered != kNoGroup ? remembered : SearchGroup(texture0, texture1);
    }
    // The common case of GroupOf, called for every primitive and so inline:
    // the first texture remembers the group it was last given with the stamp
    // of the grouping and frame that gave it. A stamp of this frame means a
    // group of this frame that holds the first texture; it is used when it
    // also holds the second. kNoGroup otherwise (SearchGroup then finds the
    // group).
    uint32_t RememberedGroup(const CTexture* texture0, const CTexture* texture1) const {
        if (texture0 == nullptr || texture0->GetDrawGroupStamp() != m_stamp) return kNoGroup;
        const uint32_t remembered = texture0->GetDrawGroup();
        return m_groups[remembered].texture1 == texture1 ? remembered : kNoGroup;
    }
    // GroupOf by a search of the table, which is kept at most a quarter full
    // so that the search mostly ends at the first slot it reads. The group
    // found or added is remembered by texture0, with this frame's stamp.
    uint32_t SearchGroup(const CTexture* texture0, const CTexture* texture1);
    std::size_t GroupCount() const { return m_groups.size(); }
    const CTexture* FirstTextureOf(uint32_t group) const { return m_groups[group].texture0; }
    // The group numbers in the textures' address order.
    const std::vector<uint32_t>& GroupsInTextureOrder();
    void Clear();

private:
    // A group's textures, kept both in the table and in the list of groups.
    struct Group {
        const CTexture* texture0 = nullptr;
        const CTexture* texture1 = nullptr;
        uint32_t number = 0;   // in the table: kEmptySlot for a free slot
        std::size_t slot = 0;  // in the list of groups: its slot in the table
    };
    static constexpr uint32_t kEmptySlot = UINT32_MAX;

    // Adds a group for textures not in the table; `slot` is the free slot where their search ended.
    uint32_t AddGroup(const CTexture* texture0, const CTexture* texture1, std::size_t slot);
    std::size_t SlotOf(const CTexture* texture0, const CTexture* texture1) const {
        const uint64_t multiplier = 0x9E3779B97F4A7C15ull;
        const uint64_t key = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(texture0)) ^
                             (static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(texture1)) * multiplier);
        return static_cast<std::size_t>((key * multiplier) >> 32) & m_mask;
    }
    void GrowTable();

    std::vector<Group> m_groups;
    std::vector<Group> m_table;  // open addressing on the textures
    std::size_t m_mask = 0;      // the table's size (a power of two) less one
    std::vector<uint32_t> m_sortedGroups;
    // Unique to this grouping between two Clear calls: the group numbers that
    // textures carry with another stamp are not this frame's.
    uint64_t m_stamp = 0;
};
