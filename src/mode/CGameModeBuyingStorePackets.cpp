// Sales of the player's own vending shop, the player's own buying store and
// the sales to another player's buying store, the shop titles over other
// players, the expanded barter list and the para shop's purchase result.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "data/CExpandedBarterMarketItemMgr.h"
#include "data/ItemRecord.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/ItemListEntries.h"
#include "mode/packets/PacketFieldReader.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "net/CReplayMgr.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIMerchantShopMakeWnd.h"
#include "ui/windows/item/UIParaResultWnd.h"

namespace {

// Each row ties a packet id to the handler that decodes it. The handlers share one pattern: a
// reader checks the length, the values are range-checked, and only then are the item lists in
// CClientState changed and the windows told to refresh. A packet that fails a check is counted as
// dropped and changes nothing.
constexpr PacketHandlerEntry kBuyingStorePacketHandlers[] = {
    {0x09E5, &CGameMode::OnVendingItemSoldToBuyer}, {0x09E6, &CGameMode::OnBuyingStoreBought},
    {0x0818, &CGameMode::OnBuyingStoreList},        {0x0814, &CGameMode::OnStoreTitle},
    {0x0816, &CGameMode::OnStoreTitleClose},        {0x0812, &CGameMode::OnBuyingStoreOpenFailed},
    {0x0813, &CGameMode::OnMyBuyingStoreList},      {0x081A, &CGameMode::OnBuyingStoreResult},
    {0x081C, &CGameMode::OnBuyingStoreItemSold},    {0x0824, &CGameMode::OnBuyingStoreSellFailed},
    {0x0B56, &CGameMode::OnExpandedBarterList},     {0x0B4E, &CGameMode::OnParaShopResult},
    {0x081B, &CGameMode::OnItemSoldById},
};

// Packet layouts.
constexpr size_t kStoreSoldToBuyerLength = 18;
// Fixed lengths include the two id bytes. This one is 2 for the id, then item id 4, amount 2,
// price 4, money 4, seller id 4 and seconds 4, which makes 24. A change to the reads in a handler
// has to be matched here.
constexpr size_t kStoreBoughtLength = 24;
constexpr size_t kStoreSoldByIdLength = 12;
// Variable packets count the id and the length word in their header. Here that is 2 + 2 and three
// 4-byte values, 16 in all, and the entries start right after it.
constexpr size_t kStoreListHeader = 16;
constexpr size_t kStoreMyStoreListHeader = 12;
// Price 4, count 2, type 1 and item id 4 make 11 bytes. ReadStoreEntries divides by this size, so
// it must equal what ReadStoreEntry consumes.
constexpr size_t kStoreEntrySize = 11;
constexpr size_t kStoreTitleLength = 86;
constexpr size_t kStoreTitleSize = 80;
constexpr size_t kStoreTitleCloseLength = 6;
constexpr size_t kStoreOpenFailedLength = 8;
constexpr size_t kStoreResultLength = 4;
constexpr size_t kStoreItemSoldLength = 10;
constexpr size_t kStoreSellFailedLength = 8;
constexpr size_t kStoreBarterListHeader = 8;
// The fixed part of an entry only: item id 4, type 2, then count, weight, shop index, price and
// material count at 4 each. The materials follow it and are measured separately.
constexpr size_t kStoreBarterEntrySize = 26;
constexpr size_t kStoreBarterMaterialSize = 12;
constexpr size_t kStoreParaResultHeader = 6;
constexpr size_t kStoreParaResultEntrySize = 10;

// Windows.
constexpr int32_t kStoreInventoryWnd = 8;
constexpr int32_t kStoreCartWnd = 40;
constexpr int32_t kStoreVendingMyShopWnd = 45;
constexpr int32_t kStoreBuyingSetupWnd = 174;
constexpr int32_t kStoreBuyingSetupItemWnd = 175;
constexpr int32_t kStoreBuyingMyShopWnd = 176;
constexpr int32_t kStoreBuyingShopWnd = 177;
constexpr int32_t kStoreBuyingPurchaseWnd = 178;
constexpr int32_t kStoreBuyingMirrorWnd = 179;
constexpr int32_t kStoreVendingSaleLogWnd = 257;
constexpr int32_t kStoreBuyingSaleLogWnd = 258;
constexpr int32_t kStoreBarterMarketWnd = 341;
constexpr int32_t kStoreBarterPurchaseWnd = 342;

// Window messages.
constexpr int32_t kStoreWndMsgRefresh = UIWindowMgr::kMsgRefresh;
// Sent together with kStoreCloseShopButton to press that button from code, so an emptied shop
// closes along the same path as a click.
constexpr int32_t kStoreWndMsgClick = 6;
constexpr int32_t kStoreWndMsgOwner = 28;
constexpr int32_t kStoreWndMsgMoney = 119;
constexpr int32_t kStoreCloseShopButton = 186;

// Actor messages of the buying-store title.
constexpr int32_t kStoreActorMsgStoreTitle = 141;
constexpr int32_t kStoreActorMsgStoreTitleClose = 142;

constexpr uint32_t kStoreRed = 0x0000FF;
constexpr uint32_t kStoreSaleColour = 0xFFFF64;
constexpr uint32_t kStoreEmptyColour = 0x00FF00;
constexpr uint32_t kStoreParaBoughtColour = 0xFFFF00;

// Ids for MsgStr. Texts 231, 1746 and 1742 are filled with arguments through BuyingStoreText, so
// the argument lists at the call sites must keep the order and kinds those texts expect; 311 is
// shown as it stands.
constexpr int32_t kStoreMsgStrItemSold = 231;
constexpr int32_t kStoreMsgStrShopEmpty = 311;
constexpr int32_t kStoreMsgStrStoreItemSold = 1746;
constexpr int32_t kStoreMsgStrStoreOverWeight = 1742;

constexpr const char* kStoreSaleWave = "effect\\ef_steal.wav";

// The para shop result window grows by one row from the third entry on.
constexpr int32_t kStoreParaResultBaseHeight = 120;
constexpr int32_t kStoreParaResultRowHeight = 32;
constexpr int32_t kStoreParaResultRowsInBase = 2;

// Logs the reason and counts the drop. It returns nothing, which lets a handler refuse and leave
// in a single return statement.
void RefuseStorePacket(CGameMode& mode, uint16_t id, const char* why) {
    std::fprintf(stderr, "shop packet 0x%04X refused: %s\n", id, why);
    mode.CountDroppedPacket();
}

// When the arguments do not suit the message text, the raw text is returned with its placeholders
// unfilled, so the player still sees a line instead of nothing.
std::string BuyingStoreText(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text = MsgStr(id);
    return text;
}

// The chat window is shown before the line is added. Code that prints a second line straight
// afterwards can call chatout::Line directly.
void StoreChatLine(const std::string& text, uint32_t colour) {
    chatout::ShowChatWnd();
    chatout::Line(text, colour);
}

// Silent when the player's sale sound option is off or when there is no sound manager.
void PlaySaleSound() {
    if (!GetClientState().m_saleSoundOn) return;
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayWave(kStoreSaleWave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

// A sale log line: the record, the other party's id and the time.
void AddSaleLogLine(int32_t logWnd, const ITEM_RECORD& record, uint32_t partyId, int64_t seconds) {
    // The window receives the address of the caller's local record, which is gone once the handler
    // returns. The receiver has to read or copy it during the call.
    if (UIWindow* log = g_windowMgr.MakeWindow(logWnd))
        log->SendMsg(nullptr, kStoreWndMsgRefresh, reinterpret_cast<intptr_t>(&record),
                     static_cast<intptr_t>(partyId), static_cast<intptr_t>(seconds));
}

// One 11-byte buying-store entry as a shop record numbered `index`; false
// when its count or price does not fit a shop entry or its item is unknown.
bool ReadStoreEntry(PacketFieldReader& reader, int32_t index, ITEM_RECORD& record) {
    // The four reads follow the wire order and must not be rearranged. There is no length check
    // here: ReadStoreEntries has already made sure that whole entries remain.
    const uint32_t price = reader.U32();
    const int16_t count = reader.I16();
    record.m_type = reader.U8();
    const uint32_t itemId = reader.U32();
    // Price and item id arrive unsigned but are stored signed, so values above 2147483647 are
    // refused before the casts below could turn them negative. A count of zero is accepted.
    if (count < 0 || price > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ||
        itemId > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        return false;
    record.m_index = index;
    record.m_count = count;
    record.m_price = static_cast<int32_t>(price);
    record.m_salePrice = record.m_price;
    record.SetItemId(static_cast<int32_t>(itemId));
    record.m_identified = 1;
    // An item the table does not know is never listed.
    return !FindItemIdFault(record);
}

// The entries of a buying-store list from the reader's place to the
// packet's end; false when the bytes are no whole number of sound entries.
bool ReadStoreEntries(PacketFieldReader& reader, std::vector<ITEM_RECORD>& records) {
    // With 33 bytes left there are three entries; with 34 the list is refused. No bytes at all is
    // a valid empty list.
    if (reader.Remaining() % kStoreEntrySize != 0) return false;
    const size_t count = reader.Remaining() / kStoreEntrySize;
    for (size_t n = 0; n < count; ++n) {
        ITEM_RECORD record;
        // Records are numbered from 1, so the first entry gets index 1. On failure the entries
        // read so far stay in `records`, and callers must discard them.
        if (!ReadStoreEntry(reader, static_cast<int32_t>(n + 1), record)) return false;
        records.push_back(record);
    }
    return true;
}

// The expanded barter entries of a list; false when an entry or one of its
// materials runs past the packet's end or its material count is negative.
bool ReadBarterEntries(PacketFieldReader& reader, int32_t entryCount,
                       std::vector<ExpandedBarterItemEntry>& entries) {
    for (int32_t n = 0; n < entryCount; ++n) {
        // This covers only the fixed 26 bytes of the entry. The material count is known only after
        // they are read, so the materials need a second check.
        if (reader.Remaining() < kStoreBarterEntrySize) return false;
        ExpandedBarterItemEntry entry;
        const int32_t itemId = reader.I32();
        entry.type = reader.U16();
        entry.count = reader.I32();
        // The division is done on integers before the conversion, so a value of 125 becomes 12.0
        // and the last digit is dropped.
        entry.weight = static_cast<float>(reader.I32() / 10);
        entry.shopIndex = reader.I32();
        entry.price = reader.U32();
        const int32_t materialCount = reader.I32();
        // Dividing the remaining bytes avoids a multiplication that a huge count could overflow.
        // With 30 bytes left, 30 / 12 gives 2, so two materials pass and three are refused. The
        // negative test comes first because the cast to size_t would turn a negative count into a
        // very large one.
        if (materialCount < 0 ||
            reader.Remaining() / kStoreBarterMaterialSize < static_cast<size_t>(materialCount))
            return false;
        entry.itemIdText = std::to_string(itemId);
        for (int32_t m = 0; m < materialCount; ++m) {
            BarterMaterial material;
            material.itemId = reader.I32();
            material.refine = reader.U16();
            material.amount = reader.I32();
            material.itemType = reader.U16();
            entry.materials.push_back(material);
        }
        entries.push_back(std::move(entry));
    }
    // Leftover bytes mean that the entry count and the packet's content disagree, so the whole
    // list is refused even though every entry was readable.
    return reader.Remaining() == 0;
}

}  // namespace

// The table has static storage, so a list that merely refers to it stays valid for the whole run.
PacketHandlerList BuyingStorePacketHandlers() { return kBuyingStorePacketHandlers; }

// ---- Sales of the own vending shop and purchases of the own buying store ----

void CGameMode::OnVendingItemSoldToBuyer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStoreSoldToBuyerLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->U16();
    const int32_t amount = reader->U16();
    const uint32_t buyerId = reader->U32();
    const uint32_t seconds = reader->U32();
    const uint32_t money = reader->U32();
    OnVendingSold(seconds, index, amount, money, buyerId);
}

// Applies one sale from the player's vending shop: check, log line, subtraction from the shop
// list, chat line, then the windows. The shop list in CClientState is the same one that
// SaleNoticeById and OnBuyingStoreBought reduce.
void CGameMode::OnVendingSold(int64_t seconds, int32_t index, int32_t amount, uint32_t money,
                              uint32_t buyerId) {
    CClientState& state = GetClientState();
    ITEM_RECORD record = state.GetMyShopItemByIndex(index);
    // An empty id text marks an index the shop list does not hold. The amount then has no listed
    // count to be compared with, and the other checks still apply.
    const bool listed = !record.m_idText.empty();
    if (amount <= 0 || (listed && amount > record.m_count) ||
        money > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        std::fprintf(stderr, "vending sale notice refused: amount %d of index %d, money %u\n", amount, index,
                     money);
        return CountDroppedPacket();
    }
    // From here the record describes the sale and not the stock: with 10 listed and 3 sold, the
    // log and the chat line must show 3.
    record.m_count = amount;
    record.m_index = index;
    record.m_price = static_cast<int32_t>(money);
    AddSaleLogLine(kStoreVendingSaleLogWnd, record, buyerId, seconds);
    // The subtraction works on a copy, so whatever it does to its argument, the chat line below
    // still reads the name from an untouched record.
    ITEM_RECORD sold = record;
    state.SubtractMyShopItemByIndex(sold);
    StoreChatLine(BuyingStoreText(kStoreMsgStrItemSold, {record.GetDisplayName().c_str(), amount}),
                  kStoreSaleColour);
    g_windowMgr.SendMsgIfOpen(kStoreCartWnd, kStoreWndMsgRefresh);
    // Tested after the subtraction, so the sale of the last item is what brings the count to zero
    // and closes the shop.
    if (state.GetMyShopItemCount() == 0) {
        chatout::Line(MsgStr(kStoreMsgStrShopEmpty), kStoreEmptyColour);
        // The window is refreshed before the close button is pressed. Without an open shop window
        // neither the click nor the sound happens, though the text above is still printed.
        if (UIWindow* shop = g_windowMgr.GetWindow(kStoreVendingMyShopWnd)) {
            shop->SendMsg(nullptr, kStoreWndMsgRefresh);
            shop->SendMsg(nullptr, kStoreWndMsgClick, kStoreCloseShopButton);
            PlaySaleSound();
        }
    } else if (UIWindow* shop = g_windowMgr.GetWindow(kStoreVendingMyShopWnd)) {
        shop->SendMsg(nullptr, kStoreWndMsgRefresh);
        PlaySaleSound();
    }
}

void CGameMode::OnItemSoldById(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStoreSoldByIdLength);
    if (!reader) return CountDroppedPacket();
    const int32_t itemId = static_cast<int32_t>(reader->U32());
    const int32_t amount = reader->U16();
    const int32_t price = reader->U16();
    // No time is read from this packet, so the sale is stamped with the local clock.
    SaleNoticeById(platform::GetClock().UnixTime(), itemId, amount, price);
}

// The counterpart of OnVendingSold for sales named by item id and not by shop index. It writes to
// the buying store's log and prints no chat line.
void CGameMode::SaleNoticeById(int64_t seconds, int32_t itemId, int32_t amount, int32_t price) {
    CClientState& state = GetClientState();
    ITEM_RECORD record = state.GetMyShopItemById(std::to_string(itemId));
    const bool listed = !record.m_idText.empty();
    if (amount <= 0 || (listed && amount > record.m_count)) {
        std::fprintf(stderr, "sale notice refused: amount %d of item %d\n", amount, itemId);
        return CountDroppedPacket();
    }
    // The id is set again because the lookup gives a record without one when the item is not
    // listed, and the log line should still name the item.
    record.SetItemId(itemId);
    record.m_count = amount;
    record.m_price = price;
    // This notice names no other party, so 0 is passed in place of an id.
    AddSaleLogLine(kStoreBuyingSaleLogWnd, record, 0, seconds);
    ITEM_RECORD sold = record;
    state.SubtractMyShopItemById(sold);
    g_windowMgr.SendMsgIfOpen(kStoreInventoryWnd, kStoreWndMsgRefresh);
    if (UIWindow* store = g_windowMgr.GetWindow(kStoreBuyingMyShopWnd)) {
        store->SendMsg(nullptr, kStoreWndMsgRefresh);
        PlaySaleSound();
    }
}

void CGameMode::OnBuyingStoreBought(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStoreBoughtLength);
    if (!reader) return CountDroppedPacket();
    const int32_t itemId = static_cast<int32_t>(reader->U32());
    const int32_t amount = reader->I16();
    const uint32_t price = reader->U32();
    const uint32_t money = reader->U32();
    const uint32_t sellerId = reader->U32();
    const uint32_t seconds = reader->U32();
    CClientState& state = GetClientState();
    // Item ids are looked up as decimal text, so the number is converted first: 501 is searched as
    // "501".
    ITEM_RECORD record = state.GetMyShopItemById(std::to_string(itemId));
    const bool listed = !record.m_idText.empty();
    // Price and money are later stored or shown as signed values, so both are limited to
    // 2147483647. All checks come before the log and the list are touched.
    if (amount <= 0 || (listed && amount > record.m_count) ||
        price > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ||
        money > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        return RefuseStorePacket(*this, 0x09E6,
                                 "a bought amount, price or money value the store cannot hold");
    record.SetItemId(itemId);
    record.m_count = amount;
    record.m_price = static_cast<int32_t>(price);
    AddSaleLogLine(kStoreBuyingSaleLogWnd, record, sellerId, seconds);
    ITEM_RECORD bought = record;
    state.SubtractMyShopItemById(bought);
    g_windowMgr.SendMsgIfOpen(kStoreInventoryWnd, kStoreWndMsgRefresh);
    if (UIWindow* store = g_windowMgr.GetWindow(kStoreBuyingMyShopWnd)) {
        // `money` is passed on to the store window and is not kept in the client state here; the
        // price goes into the log record instead.
        store->SendMsg(nullptr, kStoreWndMsgMoney, static_cast<intptr_t>(money));
        store->SendMsg(nullptr, kStoreWndMsgRefresh);
        PlaySaleSound();
        // Relies on the subtraction above: once nothing is left to buy, the store is closed
        // through its own button.
        if (state.GetMyShopItemCount() == 0)
            store->SendMsg(nullptr, kStoreWndMsgClick, kStoreCloseShopButton);
    }
}

// ---- Another player's buying store and the titles over the stores ----

void CGameMode::OnBuyingStoreList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kStoreListHeader);
    if (!reader) return RefuseStorePacket(*this, 0x0818, "its length word is not its length");
    const uint32_t storeId = reader->U32();
    const uint32_t secondId = reader->U32();
    const uint32_t moneyLimit = reader->U32();
    std::vector<ITEM_RECORD> records;
    // The whole list is decoded into a local vector first. One bad entry refuses the packet while
    // the previous list and the open windows remain as they were.
    if (!ReadStoreEntries(*reader, records))
        return RefuseStorePacket(
            *this, 0x0818, "an entry with a count, price or length that does not fit, or an unknown item");
    CClientState& state = GetClientState();
    // The old list is emptied before the new one is added, otherwise entries of a store visited
    // earlier would mix with this one. The windows are refreshed only after the list is complete.
    state.ClearMerchantShopItemList();
    for (const ITEM_RECORD& record : records) state.AddMerchantShopItem(record);
    if (UIWindow* shop = g_windowMgr.MakeWindow(kStoreBuyingShopWnd)) {
        shop->SendMsg(nullptr, kStoreWndMsgRefresh);
        shop->SendMsg(nullptr, kStoreWndMsgOwner, static_cast<intptr_t>(storeId));
        shop->SendMsg(nullptr, kStoreWndMsgMoney, static_cast<intptr_t>(moneyLimit));
    }
    if (UIWindow* purchase = g_windowMgr.MakeWindow(kStoreBuyingPurchaseWnd)) {
        purchase->SendMsg(nullptr, kStoreWndMsgRefresh);
        // The purchase window gets both ids, while the shop window gets only the first one
        // together with the money limit.
        purchase->SendMsg(nullptr, kStoreWndMsgOwner, static_cast<intptr_t>(storeId),
                          static_cast<intptr_t>(secondId));
    }
    if (UIWindow* mirror = g_windowMgr.MakeWindow(kStoreBuyingMirrorWnd))
        mirror->SendMsg(nullptr, kStoreWndMsgRefresh);
    m_npcDialogActive = 1;
}

void CGameMode::OnStoreTitle(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStoreTitleLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t actorId = reader->U32();
    const std::string title = reader->Text(kStoreTitleSize);
    // Without a world, or when the actor is not in it, the title is ignored. The packet is well
    // formed, so it is not counted as dropped.
    CGameActor* actor = m_world != nullptr ? m_world->GetActor(actorId) : nullptr;
    // The actor gets a pointer into the local `title` string, which is valid only until this
    // handler returns.
    if (actor != nullptr)
        actor->SendMsg(nullptr, kStoreActorMsgStoreTitle, reinterpret_cast<intptr_t>(title.c_str()), 0, 0, 0);
}

void CGameMode::OnStoreTitleClose(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStoreTitleCloseLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t actorId = reader->U32();
    CGameActor* actor = m_world != nullptr ? m_world->GetActor(actorId) : nullptr;
    if (actor != nullptr) actor->SendMsg(nullptr, kStoreActorMsgStoreTitleClose, 0, 0, 0, 0);
}

// ---- The own buying store: opening failures, its list and its closing ----

void CGameMode::OnBuyingStoreOpenFailed(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStoreOpenFailedLength);
    if (!reader) return CountDroppedPacket();
    const int16_t result = reader->I16();
    const int32_t value = reader->I32();
    CClientState& state = GetClientState();
    // Ends the setup: prints the message, clears the list being made and closes both setup
    // windows. Results 1 and 10 use it; 2 and 9 only inform the player and leave the setup as it
    // is.
    auto refuseSetup = [&state](int32_t msgId) {
        StoreChatLine(MsgStr(msgId), kStoreRed);
        state.ClearMerchantShopMakeList();
        g_windowMgr.DeleteWindow(kStoreBuyingSetupWnd);
        g_windowMgr.DeleteWindow(kStoreBuyingSetupItemWnd);
    };
    switch (result) {
        case 1:
            return refuseSetup(1741);
        case 2: {
            // How far the goods would carry the player past nine tenths of
            // the weight limit.
            const float weight = static_cast<float>(state.GetStatusValue(CClientState::kStatusWeight));
            const float limit = static_cast<float>(state.GetStatusValue(CClientState::kStatusMaxWeight));
            // With a value of 5000, a weight of 2000 and a limit of 2500 this gives 500 + 2000 -
            // 2250 = 250. The fraction is cut off when the result is put into the text.
            const float over = static_cast<float>(value / 10) + weight - 0.9f * limit;
            const std::string text =
                BuyingStoreText(kStoreMsgStrStoreOverWeight, {static_cast<int32_t>(over)});
            g_windowMgr.ModalMsgBox(text.c_str());
            return;
        }
        case 9:
            return StoreChatLine(MsgStr(1797), kStoreRed);
        case 10:
            return refuseSetup(3229);
        default:
            return;
    }
}

void CGameMode::OnMyBuyingStoreList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kStoreMyStoreListHeader);
    if (!reader) return RefuseStorePacket(*this, 0x0813, "its length word is not its length");
    reader->Skip(4);
    const uint32_t money = reader->U32();
    std::vector<ITEM_RECORD> records;
    if (!ReadStoreEntries(*reader, records))
        return RefuseStorePacket(
            *this, 0x0813, "an entry with a count, price or length that does not fit, or an unknown item");
    CClientState& state = GetClientState();
    // The cast gives null both when the setup window is closed and when the window under this id
    // is of another type; the text is then not built.
    auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.GetWindow(kStoreBuyingSetupWnd));
    // This must run before the list being made is cleared and the window deleted, because `setup`
    // points to that window and must not be used afterwards. It is skipped while a replay locks
    // the interface.
    if (setup != nullptr && !CReplayMgr::GetInstance().IsInterfaceLocked()) setup->BuildBuyListText();
    state.ClearMerchantShopMakeList();
    g_windowMgr.DeleteWindow(kStoreBuyingSetupWnd);
    g_windowMgr.DeleteWindow(kStoreBuyingSetupItemWnd);
    // Replaces the player's own shop list with the entries sent. Later purchase notices are
    // checked against these counts and reduce them.
    state.ClearMyShopItemList();
    for (const ITEM_RECORD& record : records) state.AddMyShopItem(record);
    if (UIWindow* store = g_windowMgr.MakeWindow(kStoreBuyingMyShopWnd)) {
        store->SendMsg(nullptr, kStoreWndMsgRefresh);
        store->SendMsg(nullptr, kStoreWndMsgMoney, static_cast<intptr_t>(money));
    }
    m_npcDialogActive = 1;
}

void CGameMode::OnBuyingStoreResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStoreResultLength);
    if (!reader) return CountDroppedPacket();
    const int16_t result = reader->I16();
    // Only results 3 and 4 have a message. Whatever the result, the deal is ended and the store
    // window is deleted below.
    if (result == 3) StoreChatLine(MsgStr(1743), kStoreRed);
    if (result == 4) StoreChatLine(MsgStr(1744), kStoreRed);
    SendMsg(kMsgEndNpcDeal);
    g_windowMgr.DeleteWindow(kStoreBuyingMyShopWnd);
}

// ---- Sales to another player's buying store ----

void CGameMode::OnBuyingStoreItemSold(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStoreItemSoldLength);
    if (!reader) return CountDroppedPacket();
    const int16_t index = reader->I16();
    const int16_t count = reader->I16();
    const uint32_t price = reader->U32();
    CClientState& state = GetClientState();
    const ITEM_RECORD item = state.GetItemByIndex(index);
    // Computed in 64 bits because the product can exceed 32: 1000 pieces at 3000000 make
    // 3000000000, which is above 2147483647 and is refused by the next check.
    const int64_t total = int64_t{count} * price;
    // The sale must fit the inventory: the index has to exist and the count must lie between 1 and
    // the amount held. This keeps RemoveItem from being asked for more than there is.
    if (!state.HasItemIndex(index) || count <= 0 || count > item.m_count ||
        total > std::numeric_limits<int32_t>::max())
        return RefuseStorePacket(*this, 0x081C, "an inventory index, count or money total that does not fit");
    StoreChatLine(BuyingStoreText(kStoreMsgStrStoreItemSold, {item.GetDisplayName().c_str(), int32_t{count},
                                                              static_cast<int32_t>(total)}),
                  kStoreSaleColour);
    state.RemoveItem(index, count);
}

void CGameMode::OnBuyingStoreSellFailed(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStoreSellFailedLength);
    if (!reader) return CountDroppedPacket();
    const int16_t result = reader->I16();
    const int32_t itemId = static_cast<int32_t>(reader->U32());
    if (result == 5) StoreChatLine(MsgStr(57), kStoreRed);
    // The item id matters only for this result, where the item's name is put into the message.
    if (result == 6) {
        const ITEM_RECORD item = GetClientState().GetItemById(itemId, false);
        StoreChatLine(BuyingStoreText(1747, {item.GetDisplayName().c_str()}), kStoreRed);
    }
    if (result == 7) StoreChatLine(MsgStr(1745), kStoreRed);
    // The three windows opened by OnBuyingStoreList are closed for every result, including those
    // without a message.
    for (const int32_t id : {kStoreBuyingShopWnd, kStoreBuyingPurchaseWnd, kStoreBuyingMirrorWnd})
        g_windowMgr.DeleteWindow(id);
}

// ---- The expanded barter list and the para shop result ----

void CGameMode::OnExpandedBarterList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kStoreBarterListHeader);
    if (!reader) return RefuseStorePacket(*this, 0x0B56, "its length word is not its length");
    const int32_t entryCount = reader->I32();
    std::vector<ExpandedBarterItemEntry> entries;
    // Decoding finishes before the manager is cleared, so a refused packet leaves the earlier
    // barter list in place.
    if (!ReadBarterEntries(*reader, entryCount, entries))
        return RefuseStorePacket(*this, 0x0B56, "its entries do not fill the packet");
    if (CExpandedBarterMarketItemMgr* barter = CExpandedBarterMarketItemMgr::GetInstance()) {
        barter->Clear();
        for (const ExpandedBarterItemEntry& entry : entries) barter->AddMarketEntry(entry);
    }
    // The windows are created and refreshed after the entries have been added, so that a refresh
    // finds the new list. This happens even if there is no barter manager.
    for (const int32_t id : {kStoreBarterMarketWnd, kStoreBarterPurchaseWnd})
        if (UIWindow* window = g_windowMgr.MakeWindow(id)) window->SendMsg(nullptr, kStoreWndMsgRefresh);
}

void CGameMode::OnParaShopResult(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kStoreParaResultHeader);
    if (!reader) return RefuseStorePacket(*this, 0x0B4E, "its length word is not its length");
    const int16_t result = reader->I16();
    // Guarantees that the loop below reads whole 10-byte entries and ends at exactly zero bytes
    // left.
    if (reader->Remaining() % kStoreParaResultEntrySize != 0)
        return RefuseStorePacket(*this, 0x0B4E, "its entries do not fill the packet");
    std::vector<ITEM_RECORD> bought;
    while (reader->Remaining() > 0) {
        const uint32_t itemId = reader->U32();
        const int16_t count = reader->I16();
        const uint32_t price = reader->U32();
        // One bad entry refuses the whole packet, and since the result message is printed only
        // after the loop, the player sees nothing of it.
        if (count < 0 || itemId > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ||
            price > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            return RefuseStorePacket(*this, 0x0B4E, "an entry with a count or price that does not fit");
        ITEM_RECORD record;
        record.m_index = -1;
        record.m_price = static_cast<int32_t>(price);
        record.m_salePrice = record.m_price;
        record.m_identified = 1;
        record.SetItemId(static_cast<int32_t>(itemId));
        record.m_count = count;
        bought.push_back(record);
    }
    // Chooses only the chat line. An unlisted result prints nothing, and the entries are handled
    // the same way in each case.
    switch (result) {
        case 0:
            StoreChatLine(MsgStr(54), kStoreParaBoughtColour);
            break;
        case 1:
            StoreChatLine(MsgStr(55), kStoreRed);
            break;
        case 2:
            StoreChatLine(MsgStr(56), kStoreRed);
            break;
        case 3:
            StoreChatLine(MsgStr(221), kStoreRed);
            break;
        case 9:
            StoreChatLine(MsgStr(1940), kStoreRed);
            break;
        case -1:
            StoreChatLine(MsgStr(3043), kStoreRed);
            break;
        default:
            break;
    }
    // With no entries there is nothing to show, so the mode is told to leave the shop and no
    // result window is made.
    if (bought.empty()) {
        SendMsg(UIParaResultWnd::kModeMsgLeaveShop);
        return;
    }
    UIWindow* window = g_windowMgr.MakeWindow(UIParaResultWnd::kWindowId);
    if (window == nullptr) return;
    if (auto* resultWnd = dynamic_cast<UIParaResultWnd*>(window))
        for (const ITEM_RECORD& record : bought) resultWnd->AppendItem(record);
    const int32_t rows = static_cast<int32_t>(bought.size());
    // Two rows fit the base height of 120. Three entries give 120 + 32 = 152 and five give 120 + 3
    // * 32 = 216. The lower bound of 0 keeps a single entry from shrinking the window to 88.
    const int32_t height = kStoreParaResultBaseHeight +
                           kStoreParaResultRowHeight * std::max(rows - kStoreParaResultRowsInBase, 0);
    window->SendMsg(nullptr, UIParaResultWnd::kMsgSetHeight, height);
    window->SendMsg(nullptr, kStoreWndMsgRefresh);
}
