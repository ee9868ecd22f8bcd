// The item pick lists the server opens: the items to identify, the items a
// card fits, the pet eggs, the arrow and making lists, and the refining
// window.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr PacketHandlerEntry kPickListPacketHandlers[] = {
    {0x0177, &CGameMode::OnIdentifyList}, {0x017B, &CGameMode::OnCompositionList},
    {0x01A6, &CGameMode::OnPetEggList},   {0x01AD, &CGameMode::OnArrowList},
    {0x025A, &CGameMode::OnMakingList},   {0x0AA0, &CGameMode::OnRefiningOpen},
};

constexpr size_t kArrowListHeader = 4;
constexpr size_t kMakingListHeader = 6;
constexpr size_t kPickEntrySize = 4;
constexpr size_t kRefiningOpenLength = 2;

// Windows and the messages they get.
constexpr int32_t kPetEggPickWnd = 90;
constexpr int32_t kMakingPickWnd = 94;
constexpr int32_t kRefiningPickWnd = 295;
constexpr int32_t kPickMsgAdd = 31;
constexpr int32_t kPickMsgKind = 34;
constexpr int32_t kPickMsgClear = 75;
// The kind of the making window that lists arrows.
constexpr int32_t kArrowPickKind = 2;

// Sends the making window one message 31 per 4-byte item id; the window
// reads the id through the pointer during the call.
void AddMakingEntries(UIWindow& window, PacketFieldReader& reader, size_t count) {
    for (size_t n = 0; n < count; ++n) {
        const int32_t itemId = reader.I32();
        window.SendMsg(nullptr, kPickMsgAdd, reinterpret_cast<intptr_t>(&itemId));
    }
}

}  // namespace

PacketHandlerList PickListPacketHandlers() { return kPickListPacketHandlers; }

void CGameMode::OnIdentifyList(const uint8_t* packet, int32_t length) {
    if (!chatout::ReadVariable(packet, length, kArrowListHeader)) return CountDroppedPacket();
    FillIdentifyList(packet, length);
}

void CGameMode::OnCompositionList(const uint8_t* packet, int32_t length) {
    if (!chatout::ReadVariable(packet, length, kArrowListHeader)) return CountDroppedPacket();
    FillCompositionList(packet, length);
}

void CGameMode::OnPetEggList(const uint8_t* packet, int32_t length) {
    if (!chatout::ReadVariable(packet, length, kArrowListHeader)) return CountDroppedPacket();
    FillItemPickList(kPetEggPickWnd, packet, length, false, PickEntryText::IdText);
}

void CGameMode::OnArrowList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kArrowListHeader);
    if (!reader) return CountDroppedPacket();
    UIWindow* window = g_windowMgr.MakeWindow(kMakingPickWnd);
    if (window == nullptr) return;
    window->SendMsg(nullptr, kPickMsgClear);
    AddMakingEntries(*window, *reader, (static_cast<size_t>(length) - kArrowListHeader) / kPickEntrySize);
    window->SendMsg(nullptr, kPickMsgKind, kArrowPickKind);
}

void CGameMode::OnMakingList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kMakingListHeader);
    if (!reader) return CountDroppedPacket();
    const int32_t kind = reader->I16();
    UIWindow* window = g_windowMgr.MakeWindow(kMakingPickWnd);
    if (window == nullptr) return;
    window->SendMsg(nullptr, kPickMsgClear);
    window->SendMsg(nullptr, kPickMsgKind, kind);
    AddMakingEntries(*window, *reader, (static_cast<size_t>(length) - kMakingListHeader) / kPickEntrySize);
}

void CGameMode::OnRefiningOpen(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kRefiningOpenLength)) return CountDroppedPacket();
    g_windowMgr.MakeWindow(kRefiningPickWnd);
}
