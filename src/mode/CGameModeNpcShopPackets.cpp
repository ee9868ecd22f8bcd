// The NPC shop packets: the choice between buying and selling, the buy
// list, the sell list and their results, the special shop list and the
// barter market list.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/CClientState.h"
#include "data/CBarterMarketItemMgr.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/ItemListEntries.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// The ids here are repeated as literals where a handler passes its own id to AcceptsItemId, so a
// changed id must be changed in both places.
constexpr PacketHandlerEntry kNpcShopPacketHandlers[] = {
    {0x00C4, &CGameMode::OnNpcBuySellChoice}, {0x00C6, &CGameMode::OnNpcBuyList},
    {0x00C7, &CGameMode::OnNpcSellList},      {0x00CA, &CGameMode::OnNpcBuyResult},
    {0x00CB, &CGameMode::OnNpcSellResult},    {0x09D5, &CGameMode::OnNpcSpecialShopList},
    {0x0B0E, &CGameMode::OnBarterList},
};

// Whole lengths of the fixed packets, the list header and the record sizes.
constexpr size_t kBuySellChoiceLength = 6;
constexpr size_t kShopResultLength = 3;
// The header is the packet id and the length word, two bytes each; the records follow directly.
constexpr size_t kNpcShopListHeader = 4;
// A record size must equal the sum of the fields its loop reads, or every record after the first
// is read from the wrong place. Here that is 4 + 4 + 1 + 4 = 13.
constexpr size_t kBuyRecordSize = 13;
// An inventory index and two prices: 2 + 4 + 4 = 10.
constexpr size_t kSellRecordSize = 10;
// Item id, type, price, count and weight: 4 + 1 + 4 + 4 + 2 = 15.
constexpr size_t kSpecialShopRecordSize = 15;
// Six four-byte fields and the one-byte type: 24 + 1 = 25.
constexpr size_t kBarterRecordSize = 25;

// Windows and the messages they get.
constexpr int32_t kItemShopWnd = 22;
constexpr int32_t kItemPurchaseWnd = 23;
constexpr int32_t kItemSellWnd = 24;
constexpr int32_t kBuySellChoiceWnd = 25;
constexpr int32_t kNpcSpecialShopWnd = 254;
constexpr int32_t kNpcSpecialPurchaseWnd = 255;
constexpr int32_t kShopWndMsgRefresh = 23;
constexpr int32_t kShopWndMsgNpcId = 28;
constexpr int32_t kShopWndMsgKind = 36;
constexpr int32_t kShopKindBuy = 0;
constexpr int32_t kShopKindSell = 1;

// Colours (0xBBGGRR).
constexpr uint32_t kShopCyan = 0xFFFF00;
// Blue is the high byte in this order, so 0x0000FF is red here and not blue.
constexpr uint32_t kShopRed = 0x0000FF;

// A barter entry's stock of -1 means the stock never runs out.
constexpr int32_t kUnlimitedBarterStock = -1;
// The division is on integers and drops the rest: a packet weight of 255 is kept as 25.
constexpr int32_t kWeightDivisor = 10;

// Ties a result byte from the server to the id of a message string and the colour of its chat
// line.
struct ShopResultText {
    int32_t result;
    int32_t msgStrId;
    uint32_t colour;
};

// The buy results that print a line.
constexpr ShopResultText kBuyResultTexts[] = {
    {0, 54, kShopCyan},   {1, 55, kShopRed},    {2, 56, kShopRed},     {3, 221, kShopRed},
    {9, 1940, kShopRed},  {10, 2917, kShopCyan}, {11, 3554, kShopRed}, {12, 3555, kShopCyan},
    {13, 3557, kShopRed}, {14, 3556, kShopRed},
};

// The sell results that print a line.
constexpr ShopResultText kSellResultTexts[] = {
    {0, 54, kShopCyan},
    {1, 57, kShopRed},
};

// Prints the line of the first entry that matches. A result outside the table, such as 4 for a
// purchase, prints nothing and does not open the chat window. The array reference lets the
// compiler deduce the table's length, so rows can be added freely.
template <size_t kCount>
void ShowShopResult(const ShopResultText (&table)[kCount], int32_t result) {
    for (const ShopResultText& entry : table) {
        if (entry.result != result) continue;
        chatout::ShowChatWnd();
        chatout::Line(MsgStr(entry.msgStrId), entry.colour);
        return;
    }
}

// The list packet's fields after its length word and the number of whole
// records in it.
std::optional<PacketFieldReader> ReadShopList(const uint8_t* packet, int32_t length, size_t recordSize,
                                              size_t& count) {
    // On failure count is left as it was, so callers must test the reader before they rely on it.
    auto reader = chatout::ReadVariable(packet, length, kNpcShopListHeader);
    if (!reader) return std::nullopt;
    // Only whole records count. For buy records a length of 43 gives 39 / 13 = 3, and a length of
    // 45 also gives 3, with the two bytes left over not read.
    count = (static_cast<size_t>(length) - kNpcShopListHeader) / recordSize;
    return reader;
}

// The window is asked for anew with each message, so no window pointer is kept between calls. If
// none can be made, the message is dropped.
void SendShopWindow(int32_t windowId, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0) {
    if (UIWindow* window = g_windowMgr.MakeWindow(windowId)) window->SendMsg(nullptr, message, a1, a2);
}

void LogRefusedShopPacket(const char* packetName, const char* reason) {
    std::fprintf(stderr, "shop packet %s refused: %s\n", packetName, reason);
}

}  // namespace

PacketHandlerList NpcShopPacketHandlers() { return kNpcShopPacketHandlers; }

// Reads count records of kBuyRecordSize from the reader's present position and adds those that
// AcceptsItemId admits for the given packet. It does not clear the shop lists; the caller does
// that first.
void CGameMode::AddBuyRecordsToShop(PacketFieldReader& reader, size_t count, uint16_t packetId) {
    CClientState& state = GetClientState();
    for (size_t n = 0; n < count; ++n) {
        ITEM_PACKET_ENTRY entry;
        // The reads must keep the packet's order: price, sale price, type, item id. They are
        // separate statements because each one moves the reader on.
        entry.m_price = reader.I32();
        entry.m_salePrice = reader.I32();
        entry.m_type = reader.U8();
        entry.m_itemId = reader.I32();
        // Goods on offer have no place in the player's inventory, so the index is set to -1.
        entry.m_index = -1;
        entry.m_identified = 1;
        ITEM_RECORD shown;
        shown.SetFromPacketEntry(entry);
        // The test comes after the whole record has been read, so a refused item does not shift
        // the ones behind it.
        if (AcceptsItemId(packetId, shown)) state.AddShopItemFromEntry(entry, false);
    }
}

// Each window is told its kind before its refresh, so that the refresh already finds the right
// mode set. The item lists must be filled before this is called.
void CGameMode::OpenBuyWindows(intptr_t shopKind, intptr_t shopFlag, intptr_t purchaseKind,
                               intptr_t purchaseFlag) {
    SendShopWindow(kItemShopWnd, kShopWndMsgKind, shopKind, shopFlag);
    SendShopWindow(kItemShopWnd, kShopWndMsgRefresh);
    SendShopWindow(kItemPurchaseWnd, kShopWndMsgKind, purchaseKind, purchaseFlag);
    SendShopWindow(kItemPurchaseWnd, kShopWndMsgRefresh);
}

void CGameMode::OnNpcBuySellChoice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBuySellChoiceLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t npcId = reader->U32();
    m_shopDialogOpen = 1;
    SendShopWindow(kBuySellChoiceWnd, kShopWndMsgNpcId, npcId);
    // Windows left from an earlier purchase or sale are removed, since the player is now choosing
    // afresh.
    for (const int32_t id : {kItemShopWnd, kItemPurchaseWnd, kItemSellWnd}) g_windowMgr.DeleteWindow(id);
}

void CGameMode::OnNpcBuyList(const uint8_t* packet, int32_t length) {
    size_t count = 0;
    auto reader = ReadShopList(packet, length, kBuyRecordSize, count);
    if (!reader) return CountDroppedPacket();
    // Clearing waits until the packet is accepted, so a malformed one leaves the current lists
    // intact. Without it the new goods would be added to the old ones.
    GetClientState().ClearShopItemLists();
    AddBuyRecordsToShop(*reader, count, 0x00C6);
    m_shopDialogOpen = 1;
    OpenBuyWindows(kShopKindBuy, 0, 0, 0);
}

void CGameMode::OnNpcSellList(const uint8_t* packet, int32_t length) {
    size_t count = 0;
    auto reader = ReadShopList(packet, length, kSellRecordSize, count);
    if (!reader) return CountDroppedPacket();
    CClientState& state = GetClientState();
    state.ClearShopItemLists();
    for (size_t n = 0; n < count; ++n) {
        ITEM_PACKET_ENTRY entry;
        // All three fields are read before either continue below, which keeps the reader at the
        // start of the next record when an item is skipped.
        entry.m_index = reader->U16();
        entry.m_price = reader->I32();
        entry.m_salePrice = reader->I32();
        // This guards the lookup on the next line: an index the player does not hold is passed
        // over.
        if (!state.HasItemIndex(entry.m_index)) continue;
        const ITEM_RECORD item = state.GetItemByIndex(entry.m_index);
        // Favourites stay out of the sale while they are protected.
        if (item.m_flag == 1 && state.m_favouriteDealLock != 0) continue;
        // The packet carries only the index and the prices. Type, identified state and item id are
        // taken from the player's own item.
        entry.m_type = item.m_type;
        entry.m_identified = item.m_identified;
        entry.m_itemId = ItemIdOf(item);
        state.AddShopItemFromEntry(entry, true);
    }
    m_shopDialogOpen = 1;
    SendShopWindow(kItemShopWnd, kShopWndMsgKind, kShopKindSell);
    SendShopWindow(kItemShopWnd, kShopWndMsgRefresh);
    SendShopWindow(kItemSellWnd, kShopWndMsgRefresh);
}

void CGameMode::OnNpcBuyResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kShopResultLength);
    if (!reader) return CountDroppedPacket();
    // The byte is read unsigned, so the tables are searched with values from 0 to 255. The windows
    // are closed for any result, including those that print nothing.
    ShowShopResult(kBuyResultTexts, reader->U8());
    for (const int32_t id : {kItemShopWnd, kItemPurchaseWnd}) g_windowMgr.DeleteWindow(id);
}

void CGameMode::OnNpcSellResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kShopResultLength);
    if (!reader) return CountDroppedPacket();
    ShowShopResult(kSellResultTexts, reader->U8());
    // The lists are emptied along with the windows, so that sold items are not left over for the
    // next shop.
    GetClientState().ClearShopItemLists();
    for (const int32_t id : {kItemShopWnd, kItemSellWnd}) g_windowMgr.DeleteWindow(id);
}

void CGameMode::OnNpcSpecialShopList(const uint8_t* packet, int32_t length) {
    size_t count = 0;
    auto reader = ReadShopList(packet, length, kSpecialShopRecordSize, count);
    if (!reader) return CountDroppedPacket();
    CClientState& state = GetClientState();
    state.ClearShopItemLists();
    for (size_t n = 0; n < count; ++n) {
        ITEM_RECORD record;
        record.SetItemId(reader->I32());
        record.m_type = reader->U8();
        record.m_price = reader->I32();
        // The packet has a single price per record, so it serves as both the normal and the sale
        // price.
        record.m_salePrice = record.m_price;
        record.m_count = reader->I32();
        // The narrowing cannot overflow, as the largest value is 65535 / 10 = 6553.
        record.m_weight = static_cast<int16_t>(reader->U16() / kWeightDivisor);
        record.m_index = -1;
        record.m_identified = 1;
        if (AcceptsItemId(0x09D5, record)) state.AddSpecialShopItem(record);
    }
    // Both windows get kind 0 through the default arguments and then the refresh, after all
    // records have been added.
    for (const int32_t id : {kNpcSpecialShopWnd, kNpcSpecialPurchaseWnd}) {
        SendShopWindow(id, kShopWndMsgKind);
        SendShopWindow(id, kShopWndMsgRefresh);
    }
}

void CGameMode::OnBarterList(const uint8_t* packet, int32_t length) {
    size_t count = 0;
    auto reader = ReadShopList(packet, length, kBarterRecordSize, count);
    if (!reader) return CountDroppedPacket();
    CBarterMarketItemMgr* barter = CBarterMarketItemMgr::GetInstance();
    // Checked before Clear and before any record is read; without a manager there is nowhere to
    // keep the entries and no window is opened.
    if (barter == nullptr) return LogRefusedShopPacket("0x0B0E", "no barter market");
    barter->Clear();
    for (size_t n = 0; n < count; ++n) {
        BarterItemEntry entry;
        // The id is kept as decimal text, so 501 becomes "501". The same text fills the record
        // that AcceptsItemId tests.
        entry.itemIdText = std::to_string(reader->U32());
        entry.type = reader->U8();
        entry.count = reader->I32();
        entry.materialId = reader->U32();
        entry.materialAmount = reader->I32();
        entry.weight = reader->I32() / kWeightDivisor;
        entry.shopIndex = reader->U32();
        // The count itself stays -1 in the entry, so code that uses the stock must look at this
        // flag before treating the count as a quantity.
        entry.unlimited = entry.count == kUnlimitedBarterStock;
        ITEM_RECORD shown;
        shown.m_idText = entry.itemIdText;
        if (AcceptsItemId(0x0B0E, shown)) barter->AddMarketEntry(entry);
    }
    // The refresh comes after the loop, when the market list is complete. An empty packet still
    // clears the old entries and refreshes both windows.
    for (const int32_t id : {CBarterMarketItemMgr::kMarketWnd, CBarterMarketItemMgr::kPurchaseWnd})
        SendShopWindow(id, kShopWndMsgRefresh);
}
