#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CTexture;

// Puts the primitives of a render list in the order of their textures'
// addresses (for texture pairs: texture0 first, then texture1), keeping the
// order of addition among the primitives of one texture. Only the distinct
// textures are sorted; every primitive is placed by counting after one table
// look-up. The tables keep their capacity from frame to frame.
class TextureGrouping {
public:
    TextureGrouping();

    // Starts a list of `count` primitives.
    void Begin(std::size_t count);
    // The textures of the next primitive of the list.
    void Add(const CTexture* texture0, const CTexture* texture1);
    // The positions of the primitives added since Begin, in drawing order.
    const std::vector<uint32_t>& Order();

private:
    struct Group {
        const CTexture* texture0 = nullptr;
        const CTexture* texture1 = nullptr;
        uint32_t count = 0;
        uint32_t next = 0;      // while ordering: where its next primitive goes
        std::size_t slot = 0;  // its slot in the table
    };
    static constexpr uint32_t kEmptySlot = UINT32_MAX;

    uint32_t FindOrAddGroup(const CTexture* texture0, const CTexture* texture1);
    std::size_t SlotOf(const CTexture* texture0, const CTexture* texture1) const;
    void GrowTable();

    std::vector<Group> m_groups;
    std::vector<uint32_t> m_table;  // open addressing: group index or kEmptySlot
    std::vector<uint32_t> m_groupOfPrim;
    std::vector<uint32_t> m_sortedGroups;
    std::vector<uint32_t> m_order;
    uint32_t m_lastGroup = kEmptySlot;
};
