// The player's own shop and vending: opening the vending and buying set-ups,
// the set-up's result, another player's shop list, the player's own shop
// list, purchase failures and sale notices.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/ItemListEntries.h"
#include "mode/packets/PacketFieldReader.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIMerchantItemMyShopWnd.h"
#include "ui/windows/item/UIMerchantItemShopWnd.h"
#include "ui/windows/item/UIMerchantShopMakeWnd.h"

namespace {

// Maps packet ids to the handlers below. 0x0133 and 0x0800 share OnVendingShopList, which takes
// the id back from the packet's first two bytes because the item filter needs it.
constexpr PacketHandlerEntry kVendingPacketHandlers[] = {
    {0x012D, &CGameMode::OnVendingSetup},    {0x0810, &CGameMode::OnBuyingSetup},
    {0x0A28, &CGameMode::OnOwnShopResult},   {0x012C, &CGameMode::OnOwnShopRefused},
    {0x0133, &CGameMode::OnVendingShopList}, {0x0800, &CGameMode::OnVendingShopList},
    {0x0136, &CGameMode::OnOwnVendingList},  {0x0135, &CGameMode::OnVendingPurchaseFailed},
    {0x0137, &CGameMode::OnVendingItemSold}, {0x0A7E, &CGameMode::OnVendingShopSetup},
    {0x0A93, &CGameMode::OnBuyingShopSetup}, {0x0A81, &CGameMode::OnVendingOpenResult},
    {0x0A8D, &CGameMode::OnVendingItemList}, {0x0A91, &CGameMode::OnVendingItemList2},
};

// The lengths include the two-byte packet id, so this one is 2 for the id plus 2 for the signed
// limit. They must agree with what the handlers read.
constexpr size_t kVendingSetupLength = 4;
constexpr size_t kBuyingSetupLength = 3;
constexpr size_t kOwnShopResultLength = 3;
constexpr size_t kOwnShopRefusedLength = 3;
// Variable packets carry a length word after the id: 2 + 2, then owner 4 and shop 4, make 12. The
// number of records is worked out from the bytes that follow.
constexpr size_t kVendingShopListHeader = 12;
// The 57 bytes of an own-list record plus location 4 and view id 2. ReadShopRecord must consume
// exactly this much, or the records after the first are read from the wrong place.
constexpr size_t kVendingShopListRecord = 63;
constexpr size_t kOwnListHeader = 8;
// Price 4, count 2, index 2, type 1, item id 4, identified, damaged and refine 3, cards 16, and
// five options of 5 bytes each give 57.
constexpr size_t kOwnListRecord = 57;
constexpr size_t kPurchaseFailedLength = 7;
constexpr size_t kItemSoldLength = 6;
constexpr size_t kShopSetupHeader = 5;
constexpr size_t kBuyingShopSetupLength = 3;
constexpr size_t kOpenResultLength = 4;
// Id 2, length word 2, two 32-bit values 8, the own-shop byte 1 and the open time 4 give 17.
constexpr size_t kVendItemListHeader = 17;
// The same 17 bytes, then the money value 4 and 4 bytes that are skipped.
constexpr size_t kVendItemList2Header = 25;
constexpr size_t kVendItemList2Record = 11;

// Limits received from the server are clamped into these ranges: a vending limit of 0 becomes 3
// and one of 20 becomes 13.
constexpr int32_t kVendingLimitMin = 3;
constexpr int32_t kVendingLimitMax = 13;
constexpr int32_t kBuyingLimitMin = 2;
constexpr int32_t kBuyingLimitMax = 5;

// Windows and messages.
constexpr int32_t kChatRoomSetupWnd = 27;
constexpr int32_t kChatRoomWndId = 28;
constexpr int32_t kShopSetupWnd = 41;
constexpr int32_t kShopViewWnd = 43;
constexpr int32_t kShopPurchaseWnd = 44;
constexpr int32_t kShopSignWnd = 45;
constexpr int32_t kBuyingSetupWnd = 174;
constexpr int32_t kBuyingSetupItemWnd = 175;
constexpr int32_t kBuyingOwnShopWnd = 176;
constexpr int32_t kBuyingViewWnd = 177;
constexpr int32_t kBuyingPurchaseWnd = 178;
constexpr int32_t kBuyingMirrorWnd = 179;
// A message number, not a window id; it shares the value 28 with kChatRoomWndId but is sent to
// shop windows together with the owner id.
constexpr int32_t kShopWndMsgOwner = 28;
constexpr int32_t kShopWndMsgMoney = 119;

// The two kinds of shop of the opening answer.
constexpr uint8_t kVendingShopKind = 100;
constexpr uint8_t kBuyingShopKind = 101;

// Game-mode messages.
constexpr int32_t kVendingModeMsgSetupRefused = 81;
constexpr int32_t kVendingModeMsgReplayShop = 82;
constexpr int32_t kVendingModeMsgBuyingRefused = 270;
constexpr int32_t kVendingModeMsgWithdrawVending = 297;
constexpr int32_t kVendingModeMsgWithdrawBuying = 299;

constexpr uint32_t kVendingRed = 0x0000FF;
constexpr uint32_t kVendingSaleColour = 0x6464FF;

constexpr int32_t kMsgStrSetupWhileInRoom = 587;
constexpr int32_t kMsgStrShopClosedBox = 2639;
constexpr int32_t kMsgStrShopClosedLine = 3229;
// Text 56 is also used by kMsgStrReasonWeight and kMsgStrOpenRefused8, so a change to that text
// shows in three places.
constexpr int32_t kMsgStrShopRefused0 = 56;
constexpr int32_t kMsgStrShopRefused1 = 221;
constexpr int32_t kMsgStrNameAndReason = 229;
constexpr int32_t kMsgStrReasonMoney = 55;
constexpr int32_t kMsgStrReasonWeight = 56;
constexpr int32_t kMsgStrReasonGone = 1878;
constexpr int32_t kMsgStrOnlyLeft = 240;
constexpr int32_t kMsgStrTooMany = 281;
constexpr int32_t kMsgStrOpenRefused2 = 2983;
constexpr int32_t kMsgStrOpenRefused3 = 1954;
constexpr int32_t kMsgStrOpenRefused8 = 56;

// Fills the arguments into a message text. A failed format yields an empty string instead of
// partial text, and the caller tests for that before printing.
std::string VendingText(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text.clear();
    return text;
}

// One record of 0x0133/0x0800 (withIndexFirst false) or 0x0136 (true:
// index before count); both carry the item fields and five random options.
ITEM_RECORD ReadShopRecord(PacketFieldReader& reader, bool ownList) {
    ITEM_RECORD record;
    // A price above 2147483647 turns negative in this cast. OnVendingItemList relies on that sign
    // to refuse the entry.
    const int32_t price = static_cast<int32_t>(reader.U32());
    // The two layouts differ only in this order and in the tail after the options. Reading with
    // the wrong flag would swap index and count and then lose the record boundary.
    if (ownList) {
        record.m_index = reader.I16();
        record.m_count = reader.U16();
    } else {
        record.m_count = reader.U16();
        record.m_index = reader.I16();
    }
    record.m_price = price;
    record.m_salePrice = price;
    record.m_type = reader.U8();
    record.SetItemId(static_cast<int32_t>(reader.U32()));
    record.m_identified = reader.U8();
    record.m_damaged = reader.U8();
    record.m_refine = reader.U8();
    for (int32_t& card : record.m_cards) card = static_cast<int32_t>(reader.U32());
    ITEM_RANDOM_OPTION options[ITEM_RECORD::kOptionCount];
    int32_t optionCount = 0;
    // Empty slots are read as well, since they take up their 5 bytes on the wire; an option with
    // id 0 just does not count.
    for (ITEM_RANDOM_OPTION& option : options) {
        option.m_id = reader.I16();
        option.m_value = reader.I16();
        option.m_param = reader.U8();
        if (option.m_id != 0) ++optionCount;
    }
    record.m_optionCount = optionCount;
    for (int32_t n = 0; n < optionCount; ++n) record.m_options[n] = options[n];
    // An own-list record ends with its options. Reading these six bytes there would eat into the
    // next record's price.
    if (!ownList) {
        record.m_location = static_cast<int32_t>(reader.U32());
        record.m_viewId = static_cast<int16_t>(reader.U16());
    }
    return record;
}

// Closes the player's own shop: its windows and lists.
void CloseOwnShop(CGameMode& mode) {
    // The set-up window is not touched here; OnOwnShopResult deletes it itself.
    mode.SendMsg(CGameMode::kMsgEndNpcDeal);
    g_windowMgr.DeleteWindow(kShopViewWnd);
    g_windowMgr.DeleteWindow(kShopPurchaseWnd);
    CClientState& state = GetClientState();
    state.ClearMerchantShopLists();
    state.ClearMyShopItemList();
}

// Whether a modal box refuses the set-up: a chat room window is open (or,
// for the buying shop, the vending set-up too).
bool SetupBlockedByOpenWindow(bool buyingShop) {
    // An open vending set-up window blocks only the buying shop. A vending set-up that arrives
    // while it is open goes ahead.
    return g_windowMgr.IsWindowOpen(kChatRoomWndId) || g_windowMgr.IsWindowOpen(kChatRoomSetupWnd) ||
           (buyingShop && g_windowMgr.IsWindowOpen(kShopSetupWnd));
}

// The answer to opening a shop of one kind: which windows close or stay.
void ApplyOpenResult(uint8_t kind, uint8_t result) {
    if (kind != kVendingShopKind && kind != kBuyingShopKind) return;
    const bool buying = kind == kBuyingShopKind;
    const int32_t setupWnd = buying ? kBuyingSetupWnd : kShopSetupWnd;
    CClientState& state = GetClientState();
    switch (result) {
        // The shop is open, so the set-up window goes together with the list it was preparing.
        case 0:
            g_windowMgr.DeleteWindow(setupWnd);
            state.ClearMerchantShopMakeList();
            return;
        case 1:
        case 2:
        case 3:
        case 8:
            // Result 8 touches only the buying set-up. For vending the window keeps its state and
            // the player just gets the chat line from OnVendingOpenResult.
            if (result == 8 && !buying) return;
            // The cast gives null for a missing window as well as for one of another class. The
            // window and the make list both stay, so the player's choices are not lost after these
            // refusals.
            if (auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.GetWindow(setupWnd)))
                setup->SetOpenState(0);
            return;
        // These results abandon the set-up, list included. The buying kind has a second window for
        // its items, which has to go too. Result 5 is not listed and changes nothing.
        case 4:
        case 6:
        case 7:
            state.ClearMerchantShopMakeList();
            g_windowMgr.DeleteWindow(setupWnd);
            if (buying) g_windowMgr.DeleteWindow(kBuyingSetupItemWnd);
            return;
        default:
            return;
    }
}

// The records of a shop list of 11-byte entries (price, count, type, item
// id), numbered from 1; false when an entry's price or count does not fit.
bool ReadShortShopRecords(PacketFieldReader& reader, size_t count, std::vector<ITEM_RECORD>& records) {
    for (size_t n = 0; n < count; ++n) {
        ITEM_RECORD record;
        const uint32_t price = reader.U32();
        const int16_t itemCount = reader.I16();
        record.m_type = reader.U8();
        const uint32_t itemId = reader.U32();
        // Checked before the casts below, where a large unsigned price or id would turn negative.
        // A count sent as 0xFFFF reads as -1 and is refused. Entries already appended stay in the
        // vector, so the caller must discard it on false.
        if (itemCount < 0 || price > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ||
            itemId > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            return false;
        record.m_price = static_cast<int32_t>(price);
        record.m_salePrice = record.m_price;
        record.m_count = itemCount;
        record.SetItemId(static_cast<int32_t>(itemId));
        // The entry brings no index, so its place in the packet serves as one. OnVendingItemList2
        // filters items only afterwards: if the second of three is dropped, the others keep
        // indexes 1 and 3.
        record.m_index = static_cast<int32_t>(n + 1);
        // The 11 bytes hold no identified flag either, so it is set for every entry.
        record.m_identified = 1;
        records.push_back(record);
    }
    return true;
}

// Logs the reason and counts the packet as dropped. The handlers call it before they change a list
// or window, so after a refusal the shop on screen is still the earlier one.
void RefuseVendingPacket(CGameMode& mode, uint16_t id, const char* why) {
    std::fprintf(stderr, "vending packet 0x%04X refused: %s\n", id, why);
    mode.CountDroppedPacket();
}

// Shows another player's shop in its view and purchase windows; a buying
// shop's view also shows the money it may spend.
void OpenVisitedShop(const std::vector<ITEM_RECORD>& records, int32_t viewWnd, int32_t purchaseWnd,
                     uint32_t ownerId, uint32_t shopId, int32_t openTimeMs,
                     std::optional<uint32_t> moneyLimit = std::nullopt) {
    CClientState& state = GetClientState();
    // Cleared first so that items of two shops never mix, and filled before either window is made
    // or refreshed, so a refresh that reads the list finds the new shop.
    state.ClearMerchantShopItemList();
    for (const ITEM_RECORD& record : records) state.AddMerchantShopItem(record);
    if (UIWindow* view = g_windowMgr.MakeWindow(viewWnd)) {
        view->SendMsg(nullptr, UIWindowMgr::kMsgRefresh);
        view->SendMsg(nullptr, kShopWndMsgOwner, static_cast<intptr_t>(ownerId));
        // Tests whether a limit was passed, not its value: a buying shop with a limit of 0 still
        // sends the message, a vending shop sends none.
        if (moneyLimit) view->SendMsg(nullptr, kShopWndMsgMoney, static_cast<intptr_t>(*moneyLimit));
        auto* shopView = dynamic_cast<UIMerchantItemShopWnd*>(view);
        if (shopView != nullptr) shopView->SetOpenTime(openTimeMs);
    }
    if (UIWindow* purchase = g_windowMgr.MakeWindow(purchaseWnd)) {
        purchase->SendMsg(nullptr, UIWindowMgr::kMsgRefresh);
        // Unlike the view, the purchase window also receives the shop id, as the second value of
        // the same message.
        purchase->SendMsg(nullptr, kShopWndMsgOwner, static_cast<intptr_t>(ownerId),
                          static_cast<intptr_t>(shopId));
    }
}

// Replaces the player's own shop list. With no records the list just ends up empty; nothing is
// closed, in contrast to OnOwnVendingList.
void FillOwnShop(const std::vector<ITEM_RECORD>& records) {
    CClientState& state = GetClientState();
    state.ClearMyShopItemList();
    for (const ITEM_RECORD& record : records) state.AddMyShopItem(record);
}

}  // namespace

// The table has static storage, so a list that merely refers to it stays valid.
PacketHandlerList VendingPacketHandlers() { return kVendingPacketHandlers; }

void CGameMode::OnVendingSetup(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kVendingSetupLength);
    if (!reader) return CountDroppedPacket();
    const int32_t limit = reader->I16();
    // Tested before anything is stored, so a refusal here keeps the present limit and make list.
    if (m_shopBusy != 0) {
        SendMsg(kVendingModeMsgSetupRefused);
        return;
    }
    CClientState& state = GetClientState();
    // The limit is signed, so a negative one also ends at 3. The new limit and the emptied list
    // remain even if an open chat room refuses the set-up below.
    state.m_vendingItemLimit = std::clamp(limit, kVendingLimitMin, kVendingLimitMax);
    state.ClearMerchantShopMakeList();
    if (g_windowMgr.IsWindowOpen(kChatRoomWndId) || g_windowMgr.IsWindowOpen(kChatRoomSetupWnd)) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgStrSetupWhileInRoom));
        SendMsg(kVendingModeMsgSetupRefused);
        return;
    }
    if (auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.MakeWindow(kShopSetupWnd)))
        setup->AddOptionButton();
}

void CGameMode::OnBuyingSetup(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBuyingSetupLength);
    if (!reader) return CountDroppedPacket();
    // One unsigned byte here, against two signed bytes for vending. The clamp turns 0 into 2 and
    // 255 into 5.
    const int32_t limit = reader->U8();
    if (m_shopBusy != 0) {
        SendMsg(kVendingModeMsgSetupRefused);
        return;
    }
    CClientState& state = GetClientState();
    state.m_buyingItemLimit = std::clamp(limit, kBuyingLimitMin, kBuyingLimitMax);
    state.ClearMerchantShopMakeList();
    // The same test as SetupBlockedByOpenWindow(true); a window added to one belongs in the other
    // as well.
    if (g_windowMgr.IsWindowOpen(kChatRoomWndId) || g_windowMgr.IsWindowOpen(kChatRoomSetupWnd) ||
        g_windowMgr.IsWindowOpen(kShopSetupWnd)) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgStrSetupWhileInRoom));
        // The busy case above sends 81, which vending uses too, while an open window sends 270, so
        // the mode can tell the two refusals apart.
        SendMsg(kVendingModeMsgBuyingRefused);
        return;
    }
    if (auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.MakeWindow(kBuyingSetupWnd)))
        setup->AddOptionButton();
}

void CGameMode::OnOwnShopResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kOwnShopResultLength);
    if (!reader) return CountDroppedPacket();
    switch (reader->U8()) {
        case 0:
            if (UIWindow* shop = g_windowMgr.MakeWindow(kShopSignWnd))
                shop->SendMsg(nullptr, UIWindowMgr::kMsgRefresh);
            // The sale text is built by the set-up window itself, so this has to run before that
            // window is deleted. Without such a window the step is skipped.
            if (auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.GetWindow(kShopSetupWnd)))
                setup->BuildSaleListText();
            g_windowMgr.DeleteWindow(kShopSetupWnd);
            m_npcDialogActive = 1;
            return;
        // Results 1 and 3 both close the shop and its set-up; 1 tells the player in a modal box, 3
        // in a red chat line. Result 2 falls to the default and does nothing.
        case 1:
            CloseOwnShop(*this);
            g_windowMgr.ModalMsgBox(MsgStr(kMsgStrShopClosedBox));
            g_windowMgr.DeleteWindow(kShopSetupWnd);
            return;
        case 3:
            CloseOwnShop(*this);
            g_windowMgr.DeleteWindow(kShopSetupWnd);
            chatout::Line(MsgStr(kMsgStrShopClosedLine), kVendingRed);
            return;
        default:
            return;
    }
}

void CGameMode::OnOwnShopRefused(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kOwnShopRefusedLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    // Only 0 and 1 have a text. Returning here keeps other results from bringing up the chat
    // window with nothing to say.
    if (result > 1) return;
    chatout::ShowChatWnd();
    chatout::Line(MsgStr(result == 0 ? kMsgStrShopRefused0 : kMsgStrShopRefused1), kVendingRed);
}

void CGameMode::OnVendingShopList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kVendingShopListHeader);
    if (!reader) return CountDroppedPacket();
    const int32_t ownerId = static_cast<int32_t>(reader->U32());
    const int32_t shopId = static_cast<int32_t>(reader->U32());
    CClientState& state = GetClientState();
    // The old list goes as soon as the header is read. OnVendingItemList instead reads and checks
    // its entries before it replaces anything.
    state.ClearMerchantShopItemList();
    // The id is stored low byte first: the bytes 0x00 0x08 give 0x0800.
    const uint16_t packetId = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    // Counts whole records only: a length of 143 gives (143 - 12) / 63 = 2 and the last 5 bytes
    // stay unread. The subtraction is unsigned, so it must stay behind the reader check.
    const size_t records = (static_cast<size_t>(length) - kVendingShopListHeader) / kVendingShopListRecord;
    for (size_t n = 0; n < records; ++n) {
        const ITEM_RECORD record = ReadShopRecord(*reader, false);
        // The record has been read in full by now, so leaving out an item does not shift the ones
        // after it.
        if (AcceptsItemId(packetId, record)) state.AddMerchantShopItem(record);
    }
    if (UIWindow* view = g_windowMgr.MakeWindow(kShopViewWnd)) {
        view->SendMsg(nullptr, UIWindowMgr::kMsgRefresh);
        view->SendMsg(nullptr, kShopWndMsgOwner, ownerId);
    }
    if (UIWindow* purchase = g_windowMgr.MakeWindow(kShopPurchaseWnd)) {
        purchase->SendMsg(nullptr, UIWindowMgr::kMsgRefresh);
        purchase->SendMsg(nullptr, kShopWndMsgOwner, ownerId, shopId);
    }
    m_npcDialogActive = 1;
}

void CGameMode::OnOwnVendingList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kOwnListHeader);
    if (!reader) return CountDroppedPacket();
    // The second half of the 8-byte header is not used, but must be passed over to reach the first
    // record.
    reader->Skip(4);
    // Sent during a replay before the list is refilled, and also when the list turns out to be
    // empty.
    if (CReplayMgr::GetInstance().IsPlaying()) SendMsg(kVendingModeMsgReplayShop);
    CClientState& state = GetClientState();
    state.ClearMyShopItemList();
    const size_t records = (static_cast<size_t>(length) - kOwnListHeader) / kOwnListRecord;
    // A packet of just the 8 header bytes holds no record and closes the shop, which also clears
    // the visited shop's lists.
    if (records == 0) {
        CloseOwnShop(*this);
        return;
    }
    for (size_t n = 0; n < records; ++n) {
        const ITEM_RECORD record = ReadShopRecord(*reader, true);
        // Only the client's list changes here; no window is made or refreshed.
        if (AcceptsItemId(0x0136, record)) state.AddMyShopItem(record);
    }
}

void CGameMode::OnVendingPurchaseFailed(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPurchaseFailedLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->U16();
    const int32_t amount = reader->U16();
    const uint8_t result = reader->U8();
    chatout::ShowChatWnd();
    // These three results name no item, so they are answered before the search and print even if
    // the index is not in the list.
    if (result == 6) return chatout::Line(MsgStr(1695), kVendingSaleColour);
    if (result == 7) return chatout::Line(MsgStr(1797), kVendingRed);
    if (result == 15) return chatout::Line(MsgStr(3701), kVendingRed);
    const CClientState& state = GetClientState();
    // The index is the number stored in the record, not its place in the list, hence the search.
    // It works on the visited shop's list as last filled; without a match nothing is printed.
    for (int32_t n = 0; n < state.GetMerchantShopItemListSize(); ++n) {
        const ITEM_RECORD item = state.GetMerchantShopItemByOrder(n);
        if (item.m_index != index) continue;
        const std::string name = item.GetDisplayName();
        std::string line;
        switch (result) {
            case 1:
                line = VendingText(kMsgStrNameAndReason, {name.c_str(), MsgStr(kMsgStrReasonMoney)});
                break;
            case 2:
                line = VendingText(kMsgStrNameAndReason, {name.c_str(), MsgStr(kMsgStrReasonWeight)});
                break;
            case 4:
                // Of the results handled here, only 4 and 5 put the packet's amount into the text.
                line = VendingText(kMsgStrOnlyLeft, {name.c_str(), amount});
                break;
            case 5:
                line = VendingText(kMsgStrTooMany, {name.c_str(), amount});
                break;
            case 8:
                line = VendingText(kMsgStrNameAndReason, {name.c_str(), MsgStr(kMsgStrReasonGone)});
                break;
            default:
                return;
        }
        // The line is empty when the format failed, and then nothing is printed.
        if (!line.empty()) chatout::Line(line, kVendingSaleColour);
        return;
    }
}

void CGameMode::OnVendingItemSold(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kItemSoldLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->U16();
    const int32_t amount = reader->U16();
    // The packet brings only index and amount, so the time comes from the local clock and the last
    // two values are 0.
    OnVendingSold(platform::GetClock().UnixTime(), index, amount, 0, 0);
}

// ---- Shop set-ups opened by the server, the opening answer and the lists ----

void CGameMode::OnVendingShopSetup(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kShopSetupHeader);
    // Indexes take two bytes each: a length of 11 leaves 6 bytes and gives 3 indexes, while 10
    // leaves 5 and is refused. The reader is tested first, so the subtraction runs only after it
    // succeeded.
    if (!reader || (static_cast<size_t>(length) - kShopSetupHeader) % 2 != 0)
        return RefuseVendingPacket(*this, 0x0A7E, "its length word is not its length");
    const int32_t slots = reader->U8();
    std::vector<int32_t> indexes;
    const size_t listed = (static_cast<size_t>(length) - kShopSetupHeader) / 2;
    for (size_t n = 0; n < listed; ++n) indexes.push_back(reader->U16());
    // Comes after the length check, so a malformed packet is counted as dropped instead of being
    // answered with a withdrawal.
    if (m_shopBusy != 0) {
        SendMsg(kVendingModeMsgWithdrawVending);
        return;
    }
    CClientState& state = GetClientState();
    state.m_vendingItemLimit = std::clamp(slots, kVendingLimitMin, kVendingLimitMax);
    state.ClearMerchantShopMakeList();
    if (SetupBlockedByOpenWindow(false)) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgStrSetupWhileInRoom));
        SendMsg(kVendingModeMsgWithdrawVending);
        return;
    }
    // The window receives the listed indexes here, where OnVendingSetup only has it add a button.
    if (auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.MakeWindow(kShopSetupWnd)))
        setup->OnShopItemList(static_cast<int32_t>(indexes.size()), indexes);
}

void CGameMode::OnBuyingShopSetup(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBuyingShopSetupLength);
    if (!reader) return CountDroppedPacket();
    const int32_t slots = reader->U8();
    if (m_shopBusy != 0) {
        // Both refusals in this handler send 299, unlike OnBuyingSetup, which uses a different
        // message for each.
        SendMsg(kVendingModeMsgWithdrawBuying);
        return;
    }
    CClientState& state = GetClientState();
    state.m_buyingItemLimit = std::clamp(slots, kBuyingLimitMin, kBuyingLimitMax);
    state.ClearMerchantShopMakeList();
    if (SetupBlockedByOpenWindow(true)) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgStrSetupWhileInRoom));
        SendMsg(kVendingModeMsgWithdrawBuying);
        return;
    }
    // This packet lists no item indexes, so the call shared with vending gets a count of 0 and an
    // empty list.
    if (auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.MakeWindow(kBuyingSetupWnd)))
        setup->OnShopItemList(0, {});
}

void CGameMode::OnVendingOpenResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kOpenResultLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t kind = reader->U8();
    const uint8_t result = reader->U8();
    // Adjusts windows and lists by kind and result. The chat lines below depend on the result
    // alone, so they also appear for a kind that ApplyOpenResult ignores.
    ApplyOpenResult(kind, result);
    if (result == 2) chatout::Line(MsgStr(kMsgStrOpenRefused2), kVendingRed);
    if (result == 3) chatout::Line(MsgStr(kMsgStrOpenRefused3), kVendingRed);
    if (result == 8) chatout::Line(MsgStr(kMsgStrOpenRefused8), kVendingRed);
}

void CGameMode::OnVendingItemList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kVendItemListHeader);
    // Stricter than OnVendingShopList: a remainder refuses the packet. A length of 143 fits, as
    // 143 - 17 = 126 is two records; 144 does not.
    if (!reader || (static_cast<size_t>(length) - kVendItemListHeader) % kVendingShopListRecord != 0)
        return RefuseVendingPacket(*this, 0x0A8D, "its length word is not its length");
    const uint32_t valueP = reader->U32();
    const uint32_t valueQ = reader->U32();
    // Only the value 1 means the player's own shop; any other byte is shown as a visited one.
    const bool ownShop = reader->U8() == 1;
    const int32_t openTimeMs = reader->I32();
    std::vector<ITEM_RECORD> records;
    const size_t count = (static_cast<size_t>(length) - kVendItemListHeader) / kVendingShopListRecord;
    for (size_t n = 0; n < count; ++n) {
        const ITEM_RECORD record = ReadShopRecord(*reader, false);
        // Records are gathered in a local vector, so returning here leaves lists and windows as
        // they were, even after good entries.
        if (record.m_price < 0 || record.m_count < 0)
            return RefuseVendingPacket(*this, 0x0A8D, "an entry with a price or count that does not fit");
        if (AcceptsItemId(0x0A8D, record)) records.push_back(record);
    }
    if (ownShop) {
        FillOwnShop(records);
        if (UIWindow* shop = g_windowMgr.MakeWindow(kShopSignWnd)) {
            // Kept apart from the window pointer because the messages go to a window of any class;
            // only the button and the open time need this type.
            auto* myShop = dynamic_cast<UIMerchantItemMyShopWnd*>(shop);
            if (myShop != nullptr) myShop->AddShopButton();
            shop->SendMsg(nullptr, UIWindowMgr::kMsgRefresh);
            shop->SendMsg(nullptr, kShopWndMsgOwner, static_cast<intptr_t>(valueP));
            if (myShop != nullptr) myShop->SetOpenTime(openTimeMs);
        }
    } else {
        // The first value goes on as the owner and the second as the shop id. The own-shop branch
        // has no use for the second.
        OpenVisitedShop(records, kShopViewWnd, kShopPurchaseWnd, valueP, valueQ, openTimeMs);
    }
    m_npcDialogActive = 1;
}

void CGameMode::OnVendingItemList2(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kVendItemList2Header);
    // Entries are 11 bytes here, so a length of 47 gives (47 - 25) / 11 = 2.
    if (!reader || (static_cast<size_t>(length) - kVendItemList2Header) % kVendItemList2Record != 0)
        return RefuseVendingPacket(*this, 0x0A91, "its length word is not its length");
    const uint32_t valueP = reader->U32();
    const uint32_t valueQ = reader->U32();
    const bool ownShop = reader->U8() == 1;
    const int32_t openTimeMs = reader->I32();
    // The money value: the own-shop window gets it by message, and a visited shop's view gets it
    // as its limit.
    const uint32_t valueR = reader->U32();
    reader->Skip(4);
    std::vector<ITEM_RECORD> records;
    const size_t count = (static_cast<size_t>(length) - kVendItemList2Header) / kVendItemList2Record;
    // One bad entry refuses the whole packet, and the partly filled vector is dropped with it.
    if (!ReadShortShopRecords(*reader, count, records))
        return RefuseVendingPacket(*this, 0x0A91, "an entry with a price or count that does not fit");
    // Runs after the numbering, so the remaining records keep the indexes of their places in the
    // packet.
    std::erase_if(records, [](const ITEM_RECORD& record) { return !AcceptsItemId(0x0A91, record); });
    if (ownShop) {
        FillOwnShop(records);
        if (UIWindow* shop = g_windowMgr.MakeWindow(kBuyingOwnShopWnd)) {
            auto* myShop = dynamic_cast<UIMerchantItemMyShopWnd*>(shop);
            if (myShop != nullptr) myShop->AddShopButton();
            shop->SendMsg(nullptr, UIWindowMgr::kMsgRefresh);
            shop->SendMsg(nullptr, kShopWndMsgMoney, static_cast<intptr_t>(valueR));
            shop->SendMsg(nullptr, kShopWndMsgOwner, static_cast<intptr_t>(valueP));
            if (myShop != nullptr) myShop->SetOpenTime(openTimeMs);
        }
    } else {
        OpenVisitedShop(records, kBuyingViewWnd, kBuyingPurchaseWnd, valueP, valueQ, openTimeMs, valueR);
        // A visited buying shop has a third window, which only needs the refresh; the owner and
        // the money go to the others.
        if (UIWindow* mirror = g_windowMgr.MakeWindow(kBuyingMirrorWnd))
            mirror->SendMsg(nullptr, UIWindowMgr::kMsgRefresh);
    }
    m_npcDialogActive = 1;
}
