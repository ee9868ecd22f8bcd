#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CTexture;

// Numbers the distinct textures (or texture pairs) of a render list in the
// order they first appear, and lists them in address order (for pairs:
// texture0 first, then texture1). Only the distinct textures are ever
// sorted. The tables keep their capacity from frame to frame.
class TextureGrouping {
public:
    TextureGrouping();

    // The number of the group of these textures, a new one for textures not seen since Clear.
    uint32_t GroupOf(const CTexture* texture0, const CTexture* texture1);
    std::size_t GroupCount() const { return m_groups.size(); }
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

    uint32_t FindOrAddGroup(const CTexture* texture0, const CTexture* texture1);
    std::size_t SlotOf(const CTexture* texture0, const CTexture* texture1) const;
    void GrowTable();

    std::vector<Group> m_groups;
    std::vector<Group> m_table;  // open addressing on the textures
    std::vector<uint32_t> m_sortedGroups;
    uint32_t m_lastGroup = kEmptySlot;
};
