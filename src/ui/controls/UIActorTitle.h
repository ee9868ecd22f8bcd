#pragma once

#include <cstdint>
#include <string>

#include "ui/ChatRoomInfo.h"
#include "ui/UIWindow.h"

class UIStaticText;

// The sign over a player who has opened a chat room: a framed box with a lock
// or open-door icon and the room's title with its occupancy. Double-clicking
// it asks to enter the room.
class UIChatRoomTitle : public UIWindow {
public:
    static constexpr int32_t kMsgSetRoom = 34;
    static constexpr int32_t kPrivateRoom = 0;
    static constexpr int32_t kTitleOnlyRoom = 3;

    UIChatRoomTitle();
    ~UIChatRoomTitle() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIStaticText* m_textCtrl = nullptr;  // child, owned by the window tree
    std::string m_title;
    int32_t m_roomType = 0;
    int32_t m_userCount = 0;
    int32_t m_userLimit = 0;
    int32_t m_roomId = 0;
    int32_t m_fontStyle = 0;

private:
    void SetRoom(const ChatRoomInfo& room, int32_t fontStyle);
};

// The sign over a player's vending or buying shop: a box with cut corners, a
// shop icon and the shop's title. Clicking it opens the shop.
class UIMerchantShopTitle : public UIWindow {
public:
    static constexpr int32_t kWindowId = 189;
    static constexpr int32_t kMsgSetOwner = 28;
    static constexpr int32_t kMsgSetTitle = 34;

    explicit UIMerchantShopTitle(int32_t buyingShop);
    ~UIMerchantShopTitle() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIStaticText* m_textCtrl = nullptr;  // child, owned by the window tree
    int32_t m_ownerId = 0;
    int32_t m_fontStyle = 0;
    int32_t m_buyingShop = 0;

private:
    void SetTitle(const char* title, int32_t fontStyle);
    void OpenShop();
};
