// Packets that open or feed a window, show a fixed notice, answer a request
// with a message box or reset a connection entry: the dynamic NPC result
// (0x0A17), the data of windows 267 and 95 (0x0A15, 0x097F), the opening
// of window 259 (0x0A02), the connection entry reset (0x0B1B) and the
// answer 0x0A47.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/GameRequestPackets.h"
#include "mode/packets/PacketFieldReader.h"
#include "net/CMorConnection.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// Handles packets that mostly end in one window call: each handler checks the length, reads its
// fields in packet order and passes them on. Window data travels as message 34, whose arguments
// mean different things to windows 267 and 95. The dynamic NPC result becomes a chat line, and the
// connection reset touches the network object instead of the interface. Answer 0x0A47 is the one
// packet here that sends something back to the server.
constexpr PacketHandlerEntry kWindowPacketHandlers[] = {
    {0x0A17, &CGameMode::OnDynamicNpcResult},     {0x0A15, &CGameMode::OnWindow267Data},
    {0x0A02, &CGameMode::OnOpenWindow259},        {0x097F, &CGameMode::OnWindow95Data},
    {0x0B1B, &CGameMode::OnResetConnectionEntry}, {0x0A47, &CGameMode::OnRequestAnswer0A47},
};

// Two id bytes and a 4-byte result.
constexpr size_t kDynamicNpcResultLength = 6;
// Two id bytes, two single-byte fields and two 4-byte values: 2 + 1 + 1 + 4 + 4 = 12.
constexpr size_t kWindow267DataLength = 12;
constexpr size_t kOpenWindow259Length = 4;
// Four bytes of id and length plus a 4-byte value; the data starts right behind them.
constexpr size_t kWindow95DataHeadLength = 8;
constexpr size_t kResetConnectionEntryLength = 2;
constexpr size_t kRequestAnswerLength = 3;

// The dynamic NPC results that say something, in one colour.
constexpr uint32_t kDynamicNpcCreateError = 1;
constexpr uint32_t kDynamicNpcNotFound = 2;
constexpr uint32_t kDynamicNpcRefused = 3;
constexpr int32_t kMsgStrDynamicNpcRefused = 2631;
constexpr const char* kDynamicNpcNotFoundText = "dynamic npc not found ";
constexpr const char* kDynamicNpcCreateErrorText = "dynamic npc create error found(unknown) ";
constexpr uint32_t kDynamicNpcColour = 0x64FFFF;

constexpr int32_t kWindow267 = 267;
constexpr int32_t kWindow259 = 259;
constexpr int32_t kWindow95 = 95;
// Both data windows use this number, but 267 gets plain values and 95 gets a pointer with a byte
// count.
constexpr int32_t kWindowMsgData = 34;

// The entry of the connection's status map that the reset zeroes.
constexpr int32_t kResetConnectionStatusKey = 5;

// The answers of 0x0A47 and what they show.
constexpr uint8_t kRequestAnswerDone = 0;
constexpr uint8_t kRequestAnswerRefusedA = 1;
constexpr uint8_t kRequestAnswerRefusedB = 2;
constexpr uint16_t kRequestAnswerAcknowledge = 0x0A48;
constexpr int32_t kMsgStrRequestDone = 2836;
constexpr int32_t kMsgStrRequestRefused = 1575;
constexpr int32_t kRequestAnswerClosedWnd = 281;
constexpr int32_t kRequestAnswerBoxWidth = 280;
constexpr int32_t kRequestAnswerBoxHeight = 120;

// The box has a fixed size, so both answers look alike apart from their text.
void ShowAnswerBox(int32_t messageId) {
    g_windowMgr.ModalMsgBox(MsgStr(messageId), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle,
                            kRequestAnswerBoxWidth, kRequestAnswerBoxHeight);
}

}  // namespace

PacketHandlerList WindowPacketHandlers() { return kWindowPacketHandlers; }

void CGameMode::OnDynamicNpcResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kDynamicNpcResultLength);
    if (!reader) return CountDroppedPacket();
    std::string text;
    // The three known results choose a text; the default returns from the handler, so an unknown
    // result such as 0 prints no empty line.
    switch (reader->U32()) {
        case kDynamicNpcRefused:
            text = MsgStr(kMsgStrDynamicNpcRefused);
            break;
        case kDynamicNpcNotFound:
            text = kDynamicNpcNotFoundText;
            break;
        case kDynamicNpcCreateError:
            text = kDynamicNpcCreateErrorText;
            break;
        default:
            return;
    }
    chatout::Line(text, kDynamicNpcColour);
}

void CGameMode::OnWindow267Data(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kWindow267DataLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t flag = reader->U8();
    // The byte is read as signed, so 0xFF reaches the window as -1 and not as 255.
    const auto value1 = static_cast<int8_t>(reader->U8());
    const uint32_t value2 = reader->U32();
    const uint32_t value3 = reader->U32();
    UIWindow* window = g_windowMgr.MakeWindow(kWindow267);
    // If the window cannot be made, the values are lost; nothing stores them for a later opening.
    if (window == nullptr) return;
    // The flag is reduced to 0 or 1, and value1 goes last although it stands before value2 and
    // value3 in the packet.
    window->SendMsg(nullptr, kWindowMsgData, flag != 0 ? 1 : 0, static_cast<intptr_t>(value2),
                    static_cast<intptr_t>(value3), value1);
}

void CGameMode::OnOpenWindow259(const uint8_t* packet, int32_t length) {
    // The reader serves purely as a length check; the two bytes after the id are not used.
    if (!PacketFieldReader::Of(packet, length, kOpenWindow259Length)) return CountDroppedPacket();
    g_windowMgr.MakeWindow(kWindow259);
}

// The data bytes after the head go to window 95 with their count; a packet
// without data opens nothing.
void CGameMode::OnWindow95Data(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kWindow95DataHeadLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t value = reader->U32();
    // This must come before MakeWindow, or a packet of just the 8-byte head would open an empty
    // window.
    if (static_cast<size_t>(length) == kWindow95DataHeadLength) return;
    // The bytes from offset 8 to the end: a length of 20 gives 12 bytes, at 8 to 19.
    const std::vector<uint8_t> data(packet + kWindow95DataHeadLength, packet + length);
    UIWindow* window = g_windowMgr.MakeWindow(kWindow95);
    if (window == nullptr) return;
    // The window receives a pointer into the local vector, valid until this handler returns, so a
    // receiver that needs the bytes longer has to copy them. The head's value comes third, after
    // pointer and count.
    window->SendMsg(nullptr, kWindowMsgData, reinterpret_cast<intptr_t>(data.data()),
                    static_cast<intptr_t>(data.size()), static_cast<intptr_t>(value), 0);
}

void CGameMode::OnResetConnectionEntry(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kResetConnectionEntryLength)) return CountDroppedPacket();
    CMorConnection* connection = CMorConnection::GetInstance();
    // Without a connection there is nothing to reset, and the packet is not counted as dropped
    // because its length was right.
    if (connection == nullptr) return;
    connection->m_connectionStatus[kResetConnectionStatusKey] = {0, 0};
    // Sending can be put on hold, as ChangeZone does after entering a map server; the reset also
    // drops what the connection holds at that moment.
    connection->DiscardHeld();
}

void CGameMode::OnRequestAnswer0A47(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRequestAnswerLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    if (result == kRequestAnswerDone) {
        // The acknowledgement goes out before the modal box, so the server does not have to wait
        // for the player to close it. Window 281 is removed after the box.
        SendPacket(gamerequest::BuildIdOnly(kRequestAnswerAcknowledge));
        ShowAnswerBox(kMsgStrRequestDone);
        g_windowMgr.DeleteWindow(kRequestAnswerClosedWnd);
    } else if (result == kRequestAnswerRefusedA || result == kRequestAnswerRefusedB) {
        ShowAnswerBox(kMsgStrRequestRefused);
    }
}
