#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/windows/item/UIItemBaseWnd.h"

class UICheckBox;
class UIStaticText;
class WindowPlacement;

// The player's own open shop: window 45 lists what the vending shop still
// offers, window 176 what the buying shop still wants (with its remaining
// buy limit). It shows the shop's title, for a shop placed on a chosen
// ground cell the remaining open time, and a check box that makes a sound
// whenever something sells. Closing it closes the shop; a shop opened where
// the player stands then shows its trade log where this window stood and is
// saved to the shop backup.
class UIMerchantItemMyShopWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kVendingWindowId = 45;
    static constexpr int32_t kBuyingWindowId = 176;
    static constexpr int32_t kCloseButtonId = 186;
    static constexpr int32_t kSaleSoundBoxId = 198;
    static constexpr int32_t kClosePlacedShopButtonId = 491;
    // Window messages of their own.
    static constexpr int32_t kMsgShopId = 28;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgTitleLine = 36;
    static constexpr int32_t kMsgBuyLimit = 119;
    static constexpr int32_t kMsgRestore = 123;
    // The open-time line turns red for the last minute.
    static constexpr int32_t kLastMinuteMs = 60'000;
    // Replay snapshot tags.
    static constexpr uint16_t kVendingSnapshotBegin = 21000;
    static constexpr uint16_t kVendingSnapshotEnd = 21001;
    static constexpr uint16_t kBuyingSnapshotBegin = 21050;
    static constexpr uint16_t kBuyingSnapshotEnd = 21051;
    static constexpr uint16_t kBuyLimitSnapshotTag = 21052;

    // 0: the vending shop (45); 1: the buying shop (176).
    explicit UIMerchantItemMyShopWnd(int32_t shopKind);
    ~UIMerchantItemMyShopWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    // The shop stands on a chosen ground cell: the close-shop button takes
    // the sale-sound box's place and the sound is turned off.
    void AddShopButton();
    // The shop is open for `duration` ms from now.
    void SetOpenTime(int32_t duration);

    // The sale-sound flag lives in the client state (off at start, not
    // saved): while it is set, the reports of a sold item play a sound.
    static bool IsSaleSoundOn();
    static void SetSaleSoundOn(bool on);

    int32_t WindowId() const { return m_shopKind == 0 ? kVendingWindowId : kBuyingWindowId; }

    int32_t m_buyLimit = 0;
    UIStaticText* m_titleText = nullptr;      // a child
    WindowPlacement* m_placement = nullptr;   // the window manager's
    UIStaticText* m_limitText = nullptr;      // a child; buying shop only
    int32_t m_shopKind = 0;
    UICheckBox* m_saleSoundCheck = nullptr;   // a child
    uint8_t m_placedShop = 0;
    int32_t m_shopId = 0;
    uint32_t m_openStamp = 0;
    int32_t m_openDuration = 0;

private:
    void OnClick(int32_t id);
    void CloseShop();
    void ClosePlacedShop();
    void Refresh();
    void ShowTitleLine();
    void SetBuyLimit(int32_t limit);
    void ResizeFromGrip(int32_t width, int32_t height);
    void PlaceBottomControls();
    void Restore(const uint8_t* bytes, size_t length);
    void DrawOpenTime();

};
