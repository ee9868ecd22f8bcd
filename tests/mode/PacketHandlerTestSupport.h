#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "ui/UIWindow.h"

namespace packethandlertest {

// Calls the dispatch table's handler of the packet's id with `length`
// bytes (at most the packet's size), from a copy of exactly that many bytes:
// ASan catches a read past them.
inline void CallPacketHandler(CGameMode& mode, const std::vector<uint8_t>& packet, int32_t length) {
    const uint16_t id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    const PacketDispatchEntry& entry = PacketDispatchTable::GetInstance().Find(id);
    ASSERT_EQ(entry.kind, PacketEntryKind::Handler) << std::hex << id;
    const auto copy = std::make_unique<uint8_t[]>(static_cast<size_t>(length));
    std::copy_n(packet.begin(), length, copy.get());
    (mode.*entry.handler)(copy.get(), length);
}

// A window that writes down each message it gets as "message:a1:a2".
class MessageRecordingWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        messages.push_back(std::to_string(message) + ":" + std::to_string(a1) + ":" + std::to_string(a2));
        return 0;
    }
    std::vector<std::string> messages;
};

}  // namespace packethandlertest
