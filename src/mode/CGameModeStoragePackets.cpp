// The single items the server adds to the cart and to the storage (with the
// item type, and the newer forms with random options), and its answers about
// the storage: the storage was closed, and whether the player may use it.
//
// Every addition is outside input: an addition whose index, amount or item id
// is refused leaves the cart and the storage as they were.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/ItemListEntries.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint16_t kCartItemAdd2 = 0x01C5;
constexpr uint16_t kCartItemAdd3 = 0x0A0B;
constexpr uint16_t kStoreItemAdd = 0x01C4;
constexpr uint16_t kStoreItemAdd2 = 0x0A0A;
constexpr uint16_t kStoreClose2 = 0x09BF;
constexpr uint16_t kStoreAccessResult = 0x09BB;

constexpr PacketHandlerEntry kStoragePacketHandlers[] = {
    {kCartItemAdd2, &CGameMode::OnCartItemAdd2}, {kCartItemAdd3, &CGameMode::OnCartItemAdd3},
    {kStoreItemAdd, &CGameMode::OnStoreItemAdd}, {kStoreItemAdd2, &CGameMode::OnStoreItemAdd2},
    {kStoreClose2, &CGameMode::OnStoreClose2},   {kStoreAccessResult, &CGameMode::OnStoreAccessResult},
};

// Whole lengths of the packets.
constexpr size_t kStoredItemLength = 32;
constexpr size_t kStoredItemWithOptionsLength = 57;
constexpr size_t kStoreClose2Length = 4;
constexpr size_t kStoreAccessResultLength = 6;

// The storage window and what it is told when the server closes the storage.
constexpr int32_t kStoreWndCloseMessage = 6;
constexpr int32_t kStoreWndCloseValue = 186;

// Texts, colour and box of the storage answers.
constexpr int32_t kMsgStrStoreClosedByServer = 2549;
constexpr int32_t kMsgStrStoreAccessRefused = 2496;
constexpr int32_t kMsgStrStoreAccessEmpty = 2501;
constexpr int32_t kMsgStrStoreAccessSecondRefused = 2497;
constexpr int32_t kMsgStrStoreAccessSecondGranted = 2498;
constexpr uint32_t kStoreAccessColour = 0xFF;
constexpr int32_t kStoreClosedBoxWidth = 280;
constexpr int32_t kStoreClosedBoxHeight = 120;
// The answers' texts are copied into a buffer of this many bytes (with its
// terminating zero) before they are shown.
constexpr size_t kStoreAccessTextBuffer = 250;

// The results of 0x09BF and 0x09BB.
constexpr uint16_t kStoreClosedWithNotice = 2;
enum StoreAccessResult : uint16_t {
    kStoreAccessRefused = 0,
    kStoreAccessGranted = 1,
    kStoreAccessSecondRefused = 2,
    kStoreAccessSecondGranted = 3,
};

void RefuseStoragePacket(uint16_t id, const char* reason) {
    std::fprintf(stderr, "storage packet 0x%04X refused: %s\n", id, reason);
}

// The item of a 0x01C5/0x01C4 layout and, with `withOptions`, the five
// random options after it; nothing when the packet is too short or the
// item is refused.
std::optional<ITEM_RECORD> ReadStoredItem(const uint8_t* packet, int32_t length, bool withOptions) {
    const size_t layoutLength = withOptions ? kStoredItemWithOptionsLength : kStoredItemLength;
    auto reader = PacketFieldReader::Of(packet, length, layoutLength);
    if (!reader) return std::nullopt;
    const uint16_t id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    ITEM_RECORD record;
    record.m_index = reader->I16();
    const uint32_t amount = reader->U32();
    record.SetItemId(static_cast<int32_t>(reader->U32()));
    record.m_type = reader->U8();
    record.m_identified = reader->U8();
    record.m_damaged = reader->U8();
    record.m_refine = reader->U8();
    for (int32_t& card : record.m_cards) card = reader->I32();
    if (withOptions) {
        ITEM_RANDOM_OPTION options[ITEM_RECORD::kOptionCount];
        for (ITEM_RANDOM_OPTION& option : options) {
            option.m_id = reader->I16();
            option.m_value = reader->I16();
            option.m_param = reader->U8();
        }
        record.SetRandomOptions(options);
    }
    if (amount > static_cast<uint32_t>(INT32_MAX)) {
        RefuseStoragePacket(id, "amount out of range");
        return std::nullopt;
    }
    record.m_count = static_cast<int32_t>(amount);
    if (const auto fault = FindItemEntryFault(record)) {
        RefuseStoragePacket(id, *fault);
        return std::nullopt;
    }
    return record;
}

// A storage answer's text as it is shown: at most the buffer's length.
void ShowStoreAccessLine(int32_t messageId) {
    std::string text = MsgStr(messageId);
    if (text.size() > kStoreAccessTextBuffer - 1) text.resize(kStoreAccessTextBuffer - 1);
    chatout::Line(text, kStoreAccessColour);
}

}  // namespace

PacketHandlerList StoragePacketHandlers() { return kStoragePacketHandlers; }

void CGameMode::OnCartItemAdd2(const uint8_t* packet, int32_t length) {
    const auto record = ReadStoredItem(packet, length, false);
    if (!record) return CountDroppedPacket();
    GetClientState().AddMerchantItem(*record);
}

void CGameMode::OnCartItemAdd3(const uint8_t* packet, int32_t length) {
    const auto record = ReadStoredItem(packet, length, true);
    if (!record) return CountDroppedPacket();
    GetClientState().AddMerchantItem(*record);
}

void CGameMode::OnStoreItemAdd(const uint8_t* packet, int32_t length) {
    const auto record = ReadStoredItem(packet, length, false);
    if (!record) return CountDroppedPacket();
    GetClientState().AddStoreItem(*record, true);
}

void CGameMode::OnStoreItemAdd2(const uint8_t* packet, int32_t length) {
    const auto record = ReadStoredItem(packet, length, true);
    if (!record) return CountDroppedPacket();
    GetClientState().AddStoreItem(*record, true);
}

void CGameMode::OnStoreClose2(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStoreClose2Length);
    if (!reader) return CountDroppedPacket();
    const uint16_t result = reader->U16();
    if (result == kStoreClosedWithNotice) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgStrStoreClosedByServer), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle,
                                kStoreClosedBoxWidth, kStoreClosedBoxHeight);
    }
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kItemStoreWnd, kStoreWndCloseMessage, kStoreWndCloseValue);
    g_windowMgr.DeleteWindow(UIWindowMgr::kItemStoreWnd);
    CClientState& state = GetClientState();
    state.ClearStoreItemList();
    state.m_storeAccessGranted = 0;
    state.m_storeAccessSecondGranted = 0;
    state.m_storeAccessCount = 0;
}

void CGameMode::OnStoreAccessResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStoreAccessResultLength);
    if (!reader) return CountDroppedPacket();
    const uint16_t result = reader->U16();
    const int16_t value = reader->I16();
    CClientState& state = GetClientState();
    switch (result) {
        case kStoreAccessRefused:
            ShowStoreAccessLine(kMsgStrStoreAccessRefused);
            break;
        case kStoreAccessGranted:
            state.m_storeAccessGranted = 1;
            state.m_storeAccessCount = value;
            if (value == 0) ShowStoreAccessLine(kMsgStrStoreAccessEmpty);
            break;
        case kStoreAccessSecondRefused:
            ShowStoreAccessLine(kMsgStrStoreAccessSecondRefused);
            break;
        case kStoreAccessSecondGranted:
            state.m_storeAccessSecondGranted = 1;
            ShowStoreAccessLine(kMsgStrStoreAccessSecondGranted);
            break;
        default:
            break;
    }
}
