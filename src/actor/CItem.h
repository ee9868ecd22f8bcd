#pragma once

#include <cstdint>

#include "actor/CGameObject.h"

// An item lying on the ground. The actor subsystem adds its drawing and
// picking; the world looks it up by its id.
class CItem : public CGameObject {
public:
    CItem() = default;
    explicit CItem(uint32_t itemId) : m_itemId(itemId) {}
    ~CItem() override = default;

    uint32_t m_itemId = 0;
    // The cell the item lies on.
    int32_t m_cellX = 0;
    int32_t m_cellY = 0;
};
