#pragma once

#include <cstdint>
#include <string>

// The description of a player-run chat room that the packet handlers hand
// to the room's windows (window message 34); the sender owns it. The room
// password is not part of it: the client never keeps it, the password window
// asks the user and sends it on.
struct ChatRoomInfo {
    std::string title;
    int32_t roomType = 0;  // 0: private; any other value: public
    int32_t userCount = 0;
    int32_t userLimit = 0;
    int32_t roomId = 0;  // as the server numbers it
};
