#pragma once

#include <cstdint>

#include "ui/windows/chat/UIChatRoomMakeWnd.h"

struct ChatRoomInfo;

// The chat room settings window (window id 30): the creation window filled
// from the room the player is in (message 34), whose OK hands the settings
// to the game mode as its change message 44.
class UIChatRoomChangeWnd : public UIChatRoomMakeWnd {
public:
    static constexpr int32_t kWindowId = 30;
    static constexpr int32_t kMsgSetRoom = 34;

    UIChatRoomChangeWnd();
    ~UIChatRoomChangeWnd() override;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

private:
    void FillFromRoom(const ChatRoomInfo& room);
};
