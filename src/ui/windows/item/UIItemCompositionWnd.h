#pragma once

#include <cstdint>
#include <vector>

#include "ui/windows/item/UIItemIdentifyWnd.h"

// The list of items a card can go into (window 74): OK sends the chosen
// item with the card's inventory index, and the title names the card.
class UIItemCompositionWnd : public UIItemIdentifyWnd {
public:
    static constexpr int32_t kWindowId = 74;
    // Message 77: the card's inventory index.
    static constexpr int32_t kMsgCardIndex = 77;
    // The game-mode request: (item index, card index), (-1, -1) to cancel.
    static constexpr int32_t kModeMsgCompose = 124;

    static constexpr uint16_t kSnapshotBegin = 22350;
    static constexpr uint16_t kSnapshotList = 22353;
    static constexpr uint16_t kSnapshotEnd = 22351;
    static constexpr uint16_t kListPacketId = 379;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    int32_t m_cardIndex = 0;

private:
    void Choose(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4);
    void SetCardIndex(int32_t index);
};
