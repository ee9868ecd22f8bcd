#pragma once

#include <cstdint>
#include <vector>

#include "ui/windows/item/UIShopListWnd.h"

class UIStaticText;

// The NPC exchange's list of the items the player hands in (window 161):
// the client state's sell list in one column, filled by drags from window
// 160, with an exchange and a cancel button. The exchange kind that the
// server named comes with the first refresh and goes out with the answer.
class UIItemSellWnd2 : public UIShopListWnd {
public:
    static constexpr int32_t kWindowId = 161;
    static constexpr int32_t kShopWnd = 160;
    // Window messages.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgTakeIn = 38;
    static constexpr int32_t kMsgRestore = 123;
    // Buttons.
    static constexpr int32_t kExchangeButtonId = 169;
    static constexpr int32_t kCancelButtonId = 170;
    // Game-mode requests: hand in the list, or decline.
    static constexpr int32_t kModeMsgExchange = 266;
    static constexpr int32_t kModeMsgDecline = 267;
    // Count window purpose of an amount moved in.
    static constexpr int32_t kCountPurposeTakeIn = 16;
    // Tags of the saved replay state.
    static constexpr uint16_t kSnapshotBegin = 20800;
    static constexpr uint16_t kSnapshotEnd = 20801;
    static constexpr uint16_t kSnapshotKind = 20802;

    UIItemSellWnd2();
    ~UIItemSellWnd2() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    UIStaticText* m_totalText = nullptr;  // a child, left empty
    int32_t m_exchangeKind = 0;

private:
    void OnClick(int32_t id);
    // Sends the mode the answer with the kind, closes both windows and
    // empties the shop lists.
    void Finish(int32_t modeMessage);
    void ResizeFromGrip(int32_t width, int32_t height);
    void Refresh(int32_t kind);
    void TakeIn();
    void Restore(const uint8_t* bytes, size_t length);
};
