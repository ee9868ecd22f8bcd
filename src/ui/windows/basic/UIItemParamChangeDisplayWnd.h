#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class WindowPlacement;
struct ITEM_RECORD;

// A one-line strip beside the NPC purchase window that previews how the
// player's attack and defence would change with an item worn: the current
// value, an arrow (up, level or down) and the value with the item.
class UIItemParamChangeDisplayWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 50;
    // Message 64: preview the item of the id text in value 1.
    static constexpr int32_t kMsgPreviewItem = 64;
    static constexpr int32_t kMsgRefresh = 60;
    // The worn-item slots whose items count.
    static constexpr int32_t kEquipSlotCount = 8;

    UIItemParamChangeDisplayWnd();

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The attack and defence of the worn items, each item counted once
    // however many slots it covers.
    void SumEquippedParams();
    // The first worn item (slots 0 to 7, count 1) whose location shares a bit
    // with `mask`; an empty record for mask -1 or when there is none.
    ITEM_RECORD FindReplacedItem(int32_t mask) const;

    int32_t m_currentAttack = 0;
    int32_t m_newAttack = 0;
    int32_t m_currentDefence = 0;
    int32_t m_newDefence = 0;
    int32_t m_previewAttack = 0;
    int32_t m_previewDefence = 0;
    int32_t m_replacedAttack = 0;
    int32_t m_replacedDefence = 0;
    std::string m_previewItemId = "512";
    int32_t m_previewValue = 0;

private:
    void Recompute();
    // The arrow between a current and a new value, its left edge at x.
    void DrawArrow(int32_t x, int32_t current, int32_t changed);

    // The window manager's record of this window; not owned.
    WindowPlacement* m_placement = nullptr;
};
