// The bank's answers, the guild storage log, the conversion list filled
// from the player's own inventory, the id markers and the ranking display.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CompanionRecords.h"
#include "data/GuildStorageLog.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// Handles several unrelated services, each of which checks its packet, updates client state and
// then shows a window or a red chat line. Bank answers store balance and money through shared
// helpers and pick refusal texts from small tables. The guild storage log gathers pages in
// g_guildStorageLog until the last one arrives, then sorts them and opens its window. The
// conversion handler builds a shop list from the held items before it refreshes the two shop
// windows. Markers and the ranking are stored or passed on without a window call.
constexpr PacketHandlerEntry kServicePacketHandlers[] = {
    {0x09A6, &CGameMode::OnBankInfo},
    {0x09A8, &CGameMode::OnBankDepositResult},
    {0x09AA, &CGameMode::OnBankWithdrawResult},
    {0x09DA, &CGameMode::OnGuildStorageLog},
    {0x07E3, &CGameMode::OnConvertItemList},
    {0x09C1, &CGameMode::OnMarkerInfo},
    {0x0AF6, &CGameMode::OnRankingDisplay},
};

// Packet id 2, balance 8 and result 2. The balance comes first here, whereas the 16-byte answers
// have the result first, then balance and money.
constexpr size_t kBankInfoLength = 12;
constexpr size_t kBankResultLength = 16;
constexpr size_t kServiceStorageLogHead = 8;
// The fields outside the cards take 77 bytes, which leaves 16 for four 32-bit cards.
// ReadStorageLogEntry must consume exactly 93 bytes, or each later entry of the page is read from
// the wrong place.
constexpr size_t kStorageLogEntrySize = 93;
constexpr size_t kConvertListLength = 6;
constexpr size_t kMarkerInfoLength = 10;
constexpr size_t kRankingLength = 88;
constexpr size_t kStorageLogTextWidth = 24;

constexpr int32_t kBankWnd = 275;
constexpr int32_t kGuildStorageLogWnd = 253;
constexpr int32_t kConvertShopWnd = 160;
constexpr int32_t kConvertSellWnd = 161;
constexpr int32_t kConvertWndMsgRefresh = 23;
constexpr int32_t kConvertWndMsgKind = 36;

constexpr uint32_t kServiceRed = 0x0000FF;
// A marker's countdown when the server sets it.
constexpr int32_t kMarkerCountdown = 120;

// Conversion list kinds and the item ids each keeps.
constexpr uint32_t kConvertKindFirst = 1;
constexpr uint32_t kConvertKindSecond = 2;
// The first and last id of a range, both included, not a list of two ids: 994, 995, 996 and 997
// pass.
constexpr int32_t kFirstConvertIds[] = {994, 997};
constexpr int32_t kSecondConvertIds[] = {990, 993};

struct BankRefusalText {
    uint16_t result;
    int32_t messageId;
};

constexpr int32_t kMsgBankRefusedUsually = 2454;
constexpr int32_t kMsgBankInfoRefused = 3031;
// Result 3 has a different text in each table, 2465 here and 2489 for a withdrawal, so the tables
// cannot be merged.
constexpr BankRefusalText kDepositRefusals[] = {{2, 2456}, {3, 2465}, {4, 2489}};
constexpr BankRefusalText kWithdrawRefusals[] = {{1, 2455}, {3, 2489}};
constexpr int32_t kMsgStorageLogEmpty = 2543;
constexpr int32_t kMsgStorageLogRefused = 1816;

void ServiceNotice(int32_t messageId) { chatout::Line(MsgStr(messageId), kServiceRed); }

// Taking the array by reference lets one function serve tables of different length. Deposit result
// 4 gives 2489; result 1 is not in that table and falls back to 2454.
template <size_t count>
int32_t BankRefusalMessage(const BankRefusalText (&refusals)[count], uint16_t result) {
    for (const BankRefusalText& refusal : refusals) {
        if (refusal.result == result) return refusal.messageId;
    }
    return kMsgBankRefusedUsually;
}

// The 64-bit balance, its low half first.
int64_t ReadBalance(PacketFieldReader& reader) {
    // Both halves are widened to 64 bits, so the shift by 32 keeps the high half, and the separate
    // statements keep the reads in order. The sign comes from the top bit of the high half.
    const uint64_t low = reader.U32();
    const uint64_t high = reader.U32();
    return static_cast<int64_t>(high << 32 | low);
}

// The balance and the money of an accepted deposit or withdrawal; the
// windows that show money are redrawn.
void TakeBankResult(PacketFieldReader& reader) {
    g_bankBalance = ReadBalance(reader);
    CClientState& state = GetClientState();
    state.m_money = reader.I32();
    // Comes after both values are stored, so that the redrawn windows show the new ones. Call this
    // helper for result 0 only, with the reader just behind the result.
    state.RedrawMarkedWindows();
}

GuildStorageLogEntry ReadStorageLogEntry(PacketFieldReader& reader) {
    GuildStorageLogEntry entry;
    reader.Skip(4);  // the first value
    // A temporary record that serves only to build the display name; the log entry keeps the name
    // and not the item.
    ITEM_RECORD item(0);
    item.SetItemId(static_cast<int32_t>(reader.U32()));
    entry.number = static_cast<int32_t>(reader.U32());
    entry.kind = reader.U8();
    item.m_refine = static_cast<int32_t>(reader.U32());
    reader.Skip(8);
    item.m_identified = reader.U8();
    item.m_type = reader.I16();
    for (int32_t& card : item.m_cards) card = static_cast<int32_t>(reader.U32());
    entry.firstText = reader.Text(kStorageLogTextWidth);
    entry.secondText = reader.Text(kStorageLogTextWidth);
    entry.highlight = reader.U8();
    // The name is asked for last, once id, refine, identified flag, type and cards have been
    // filled in.
    entry.itemName = item.GetDisplayName();
    return entry;
}

// Kind 1 keeps ids 994 to 997 and kind 2 keeps 990 to 993. Any other kind keeps every item.
bool KeepsForConversion(uint32_t kind, int32_t itemId) {
    if (kind == kConvertKindFirst) return itemId >= kFirstConvertIds[0] && itemId <= kFirstConvertIds[1];
    if (kind == kConvertKindSecond) return itemId >= kSecondConvertIds[0] && itemId <= kSecondConvertIds[1];
    return true;
}

void SendConvertWindow(int32_t windowId, int32_t message, intptr_t a1 = 0) {
    if (UIWindow* window = g_windowMgr.MakeWindow(windowId)) window->SendMsg(nullptr, message, a1);
}

}  // namespace

PacketHandlerList ServicePacketHandlers() { return kServicePacketHandlers; }

// Result 0 stores the balance and opens the bank window, or closes it when
// it is open.
void CGameMode::OnBankInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBankInfoLength);
    if (!reader) return CountDroppedPacket();
    // Held in a local until the result is known, so a refusal leaves g_bankBalance unchanged.
    const int64_t balance = ReadBalance(*reader);
    const uint16_t result = reader->U16();
    if (result == 2) return ServiceNotice(kMsgBankInfoRefused);
    if (result != 0) return ServiceNotice(kMsgBankRefusedUsually);
    g_bankBalance = balance;
    // The same accepted answer both opens and closes the window; the new balance is stored in
    // either case.
    if (g_windowMgr.IsWindowOpen(kBankWnd)) {
        g_windowMgr.DeleteWindow(kBankWnd);
    } else {
        g_windowMgr.MakeWindow(kBankWnd);
    }
}

void CGameMode::OnBankDepositResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBankResultLength);
    if (!reader) return CountDroppedPacket();
    const uint16_t result = reader->U16();
    if (result != 0) return ServiceNotice(BankRefusalMessage(kDepositRefusals, result));
    TakeBankResult(*reader);
}

void CGameMode::OnBankWithdrawResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBankResultLength);
    if (!reader) return CountDroppedPacket();
    const uint16_t result = reader->U16();
    if (result != 0) return ServiceNotice(BankRefusalMessage(kWithdrawRefusals, result));
    TakeBankResult(*reader);
}

// Result 0 adds a page of lines; result 1 adds the last page, sorts every
// line and opens the log window. Only the whole entries the packet holds
// are read, never more than its count says.
void CGameMode::OnGuildStorageLog(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kServiceStorageLogHead);
    if (!reader) return CountDroppedPacket();
    const uint16_t result = reader->U16();
    const int16_t count = reader->I16();
    // A result above 1 also throws away the pages gathered so far, so a later log does not start
    // with their lines.
    if (result > 1) {
        ServiceNotice(result == 2 ? kMsgStorageLogEmpty : kMsgStorageLogRefused);
        g_guildStorageLog.Clear();
        return;
    }
    const size_t whole = (static_cast<size_t>(length) - kServiceStorageLogHead) / kStorageLogEntrySize;
    // A negative count is raised to 0 first, because cast directly it would become huge and the
    // whole packet would be read. A length of 300 holds 292 / 93 = 3 entries: a count of 5 reads
    // 3, a count of 2 reads 2.
    const size_t entries = std::min(whole, static_cast<size_t>(std::max<int16_t>(count, 0)));
    std::vector<GuildStorageLogEntry> page;
    for (size_t n = 0; n < entries; ++n) page.push_back(ReadStorageLogEntry(*reader));
    g_guildStorageLog.Append(page);
    // More pages follow after result 0, so the lines stay unsorted and no window opens yet.
    if (result == 0) return;
    g_guildStorageLog.SortAndSplit();
    g_windowMgr.MakeWindow(kGuildStorageLogWnd);
}

// The sell list of a conversion: the held items that the kind takes,
// except the one in use as the extra equipment slot.
void CGameMode::OnConvertItemList(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kConvertListLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t kind = reader->U32();
    CClientState& state = GetClientState();
    // The lists are emptied first, or the items of an earlier shop or conversion would stay beside
    // the new ones.
    state.ClearShopItemLists();
    for (const ITEM_RECORD& item : state.m_itemList) {
        // Records with index 0 are passed over as well as the one in the extra equipment slot.
        if (item.m_index == 0 || item.m_index == state.m_extraEquipIndex) continue;
        if (!KeepsForConversion(kind, ItemIdOf(item))) continue;
        ITEM_PACKET_ENTRY entry;
        entry.m_index = item.m_index;
        // Both prices are fixed numbers for each entry and do not depend on the item.
        entry.m_price = 1;
        entry.m_salePrice = 2;
        entry.m_type = item.m_type;
        entry.m_identified = item.m_identified;
        entry.m_itemId = ItemIdOf(item);
        state.AddShopItemFromEntry(entry, true);
    }
    // The list is complete before any window is told to refresh. The shop window gets its kind
    // message before its refresh, and the sell window receives the conversion kind with the
    // refresh itself.
    SendConvertWindow(kConvertShopWnd, kConvertWndMsgKind, 1);
    SendConvertWindow(kConvertShopWnd, kConvertWndMsgRefresh);
    SendConvertWindow(kConvertSellWnd, kConvertWndMsgRefresh, static_cast<intptr_t>(kind));
}

void CGameMode::OnMarkerInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMarkerInfoLength);
    if (!reader) return CountDroppedPacket();
    const int32_t id = reader->I32();
    // A further packet for the same id overwrites both values and starts the countdown at 120
    // again.
    IdMarker& marker = m_idMarkers[id];
    marker.countdown = kMarkerCountdown;
    marker.first = reader->I16();
    marker.second = reader->I16();
}

void CGameMode::OnRankingDisplay(const uint8_t* packet, int32_t length) {
    // No reader is used because the packet is passed on whole, its id included. The signed
    // comparison also turns away a negative length.
    if (packet == nullptr || length < static_cast<int32_t>(kRankingLength)) return CountDroppedPacket();
    GetClientState().StartRankingDisplay(1, packet, kRankingLength);
}
