// Item packets outside the large item lists: what the trade partner puts
// into a trade, refine and card changes of an item, another player's find,
// the item confirmation and its answers, money notices, the list of one cash
// shop tab, the special shop's list and result, the warp destination choice
// and the no-pick-up flag of an item index.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CashShopLimitedOffers.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/ItemPacketFields.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UIChooseWarpWnd.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

// Each id is bound to one member function here, and several handlers repeat their id as a literal
// in their refusal text, so a changed id has to be changed in both places.
constexpr PacketHandlerEntry kItemNoticePacketHandlers[] = {
    {0x0A96, &CGameMode::OnDealItem},
    {0x0B13, &CGameMode::OnItemCardsChanged},
    {0x0AB9, &CGameMode::OnItemRefineChanged},
    {0x0ADA, &CGameMode::OnItemObtainedNotice},
    {0x0B15, &CGameMode::OnItemConfirm},
    {0x0B17, &CGameMode::OnItemConfirmResult},
    {0x0ACC, &CGameMode::OnAmountNotice},
    {0x0B4D, &CGameMode::OnCashShopTabList},
    {0x0AA9, &CGameMode::OnSpecialShopList},
    {0x0AAB, &CGameMode::OnSpecialShopResult},
    {0x0ABE, &CGameMode::OnWarpDestinationList},
    {0x0AA7, &CGameMode::OnItemFlagCleared},
};

// These fixed lengths count from the first byte of the packet id and end where the last field
// ends. In the trade packet the last field is two bytes at offset 59, which gives 61.
constexpr size_t kDealItemLength = 61;
// One byte longer than the refine packet below, because this one carries a damaged flag at offset
// 4 that moves every later field up by one.
constexpr size_t kCardsChangedLength = 48;
constexpr size_t kRefineChangedLength = 47;
constexpr size_t kFindNoticeLength = 32;
constexpr size_t kConfirmLength = 7;
constexpr size_t kConfirmResultLength = 3;
constexpr size_t kAmountNoticeLength = 18;
constexpr size_t kCashTabEntriesAt = 6;
// Six 32-bit fields: item id, offered count, remaining count, price, sale start and sale end, so 6
// * 4 = 24.
constexpr size_t kCashTabEntrySize = 24;
constexpr size_t kSpecialShopEntriesAt = 4;
// The fields are 4 + 1 + 4 + 4 + 2 + 1 + 16 + 2 bytes, which is 34. The entry offsets used in
// OnSpecialShopList must add up to this.
constexpr size_t kSpecialShopEntrySize = 34;
// The entries start one byte later than in the shop list, since byte 4 holds the result of the
// purchase.
constexpr size_t kSpecialResultEntriesAt = 5;
constexpr size_t kSpecialResultEntrySize = 29;
constexpr size_t kWarpNamesAt = 6;
constexpr size_t kWarpNameSize = 16;
constexpr size_t kFlagClearedLength = 6;

constexpr uint32_t kRedColour = 0x0000FF;
constexpr uint32_t kYellowColour = 0xFFFF00;

// The refine window gets the changed item.
constexpr int32_t kRefineItemWnd = 12;
constexpr int32_t kRefineWndMsgItem = 24;

// Another player's find.
constexpr int32_t kMsgFindFormOne = 3271;
constexpr int32_t kMsgFindOtherForm = 3272;
constexpr int32_t kFindBalloonByteLimit = 72;
constexpr int32_t kFindBalloonCreateSize = 8;
constexpr int32_t kFindBalloonY = 51;
constexpr int32_t kFindLayoutWidth = 640;
// Half of kFindLayoutWidth; the two must change together or the balloon leaves the middle of the
// screen.
constexpr int32_t kFindLayoutCentre = 320;
constexpr uint32_t kFindColour = 0x62B0FF;

// The item confirmation.
constexpr int32_t kMsgConfirmQuestion = 3561;
constexpr int32_t kMsgConfirmFirstRefusal = 3562;  // kinds and results 1 to 4: 3562 to 3565
constexpr int32_t kMsgConfirmDone = 3566;
constexpr int32_t kConfirmBoxYesNo = 2;
constexpr int32_t kConfirmBoxWidth = 280;
constexpr int32_t kConfirmBoxHeight = 120;
constexpr int32_t kConfirmSlotsBase = 100;
// The question shows both slot numbers, each raised by the player's extra slots: with 20 extra
// slots the text gets 120 and 130.
constexpr int32_t kConfirmSlotsTop = 110;
constexpr int32_t kModeMsgConfirmYes = 311;
constexpr int32_t kModeMsgConfirmNo = 312;

// Money notices.
constexpr int32_t kMsgAmountKindOne = 3220;
constexpr int32_t kMsgAmountKindTwo = 3227;
constexpr int32_t kMsgAmountGained = 1615;
constexpr int32_t kMsgAmountLost = 1616;
constexpr uint32_t kAmountColourKindOne = 0xBE58BE;
constexpr uint32_t kAmountColour = 0x00FFFF;
constexpr int32_t kAmountLineKind = 17;

// The cash shop's tab of this list and its window.
constexpr int32_t kCashShopListTab = 9;
// The category code the purchase of an account-limited entry sends back.
constexpr uint16_t kCashShopLimitedCategory = 8;
constexpr int32_t kCashTabListWnd = 318;
// Shared by the cash shop tab window and the special shop's windows; it is sent after the new data
// is in place.
constexpr int32_t kItemWndMsgRefresh = 23;

// The special shop's windows.
constexpr int32_t kSpecialShopWnd = 254;
constexpr int32_t kSpecialPurchaseWnd = 255;
constexpr int32_t kSpecialResultWnd = 256;
// Sent without a value to the two shop windows and with a computed height to the result window.
constexpr int32_t kSpecialWndMsgSize = 36;
constexpr int32_t kSpecialResultBaseHeight = 120;
constexpr int32_t kSpecialResultRowHeight = 32;
// From this many entries on, the result window is sized by its row count; below it the base height
// is used alone.
constexpr size_t kSpecialResultRowsBeforeGrowth = 3;
constexpr int32_t kMsgSpecialShopFailed = 3043;

// The warp choice window.
constexpr int32_t kWarpDestinationWnd = 39;
constexpr int32_t kWarpWndMsgSkill = 59;
constexpr int32_t kWarpWndMsgAddEntry = 27;

// Logs the reason and counts the packet as dropped. Handlers return its call directly, so nothing
// after the failed check runs. Packets that are merely too short are counted without a log line.
void RefuseNoticePacket(CGameMode& mode, uint16_t id, const char* why) {
    std::fprintf(stderr, "item packet 0x%04X refused: %s\n", id, why);
    mode.CountDroppedPacket();
}

std::string FormatNoticeText(int32_t messageId, std::initializer_list<FormatArg> args) {
    std::string text;
    // When the message text and the arguments do not fit together, the unformatted message is
    // shown, so the player still gets a line of text.
    if (!CheckedFormat(text, MsgStr(messageId), args).IsOk()) text = MsgStr(messageId);
    return text;
}

// The display name of an identified item of the id.
std::string FoundItemName(int32_t itemId) {
    ITEM_RECORD record;
    record.SetItemId(itemId);
    record.m_identified = 1;
    return record.GetDisplayName();
}

// The refine level, cards and options of a change packet, laid over the
// record; the damaged flag only where the packet carries it.
void ApplyItemChange(const uint8_t* packet, size_t refineAt, size_t cardsAt, size_t optionsAt,
                     ITEM_RECORD& record) {
    // The offsets are parameters because the two change packets differ by one byte: 5, 7 and 23
    // with the damaged flag in front, 4, 6 and 22 without it. Fields that are not read here keep
    // what the record held before, which is why the callers start from a copy of the stored item.
    record.m_refine = itemfields::U16At(packet, refineAt);
    itemfields::ReadCards(packet, cardsAt, record);
    itemfields::ReadOptions(packet, optionsAt, record);
}

// Does nothing when the window is absent. OnItemRefineChanged creates it first, whereas
// OnItemCardsChanged only updates one that already exists. The message carries the address of the
// handler's local record, which is valid only until that handler returns.
void SendToRefineWindow(const ITEM_RECORD& record) {
    if (UIWindow* window = g_windowMgr.GetWindow(kRefineItemWnd))
        window->SendMsg(nullptr, kRefineWndMsgItem, reinterpret_cast<intptr_t>(&record), 1);
}

// The slot of `slots` that holds the item index; -1 when none does.
int32_t FindSlotOfIndex(const std::array<ITEM_RECORD, CClientState::kEquipSlotCount>& slots, int32_t index) {
    for (size_t slot = 0; slot < slots.size(); ++slot)
        if (slots[slot].m_index == index) return static_cast<int32_t>(slot);
    return -1;
}

// Whether every entry of a list packet names an item the table knows.
bool AllItemsKnown(const uint8_t* packet, size_t firstAt, size_t entrySize, size_t count) {
    // An empty list passes, so a packet with no entries goes on to replace the previous list with
    // nothing. The callers run this check before they clear anything, which keeps the old list
    // intact when a packet is refused.
    for (size_t n = 0; n < count; ++n)
        if (!HasItemDesc(itemfields::I32At(packet, firstAt + n * entrySize))) return false;
    return true;
}

}  // namespace

PacketHandlerList ItemNoticePacketHandlers() { return kItemNoticePacketHandlers; }

// ---- Trade and item changes ----

void CGameMode::OnDealItem(const uint8_t* packet, int32_t length) {
    // The length check has to come first: the itemfields helpers below read at raw offsets and are
    // not told the packet's length.
    if (!PacketFieldReader::Of(packet, length, kDealItemLength)) return CountDroppedPacket();
    const int32_t itemId = itemfields::I32At(packet, 2);
    const int32_t amount = itemfields::I32At(packet, 7);
    // Id 0 is let through because it stands for money, not for an item, and is handled further
    // down.
    if (itemId != 0 && !HasItemDesc(itemId))
        return RefuseNoticePacket(*this, 0x0A96, "an item id the item table does not know");
    if (amount < 0) SendMsg(kMsgTradeCancel, 0, 0, 0, 0);
    CClientState& state = GetClientState();
    // With item id 0 the amount is the partner's money: an amount of 500 sets it to 500 and no
    // item is added.
    if (itemId == 0) {
        state.SetDealPartnerMoney(amount);
        return;
    }
    ITEM_RECORD record;
    record.m_type = packet[6];
    record.SetItemId(itemId);
    record.m_count = amount;
    record.m_identified = packet[11];
    record.m_damaged = packet[12];
    record.m_refine = packet[13];
    itemfields::ReadCards(packet, 14, record);
    // The item belongs to the partner, so it gets no index among the player's own items.
    record.m_index = -1;
    itemfields::ReadOptions(packet, 30, record);
    record.m_wearMask = itemfields::I32At(packet, 55);
    // The cast keeps the sign of the 16-bit field: 0xFFFF becomes -1, not 65535.
    record.m_viewId = static_cast<int16_t>(itemfields::U16At(packet, 59));
    state.AddDealPartnerItem(record);
}

void CGameMode::OnItemCardsChanged(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kCardsChangedLength)) return CountDroppedPacket();
    CClientState& state = GetClientState();
    const int32_t index = itemfields::U16At(packet, 2);
    // The item is looked up in the inventory first, then among the worn items, then among the worn
    // costume items. The place found is remembered, since the changed copy has to go back to the
    // same one.
    const bool inInventory = state.HasItemIndex(index);
    ITEM_RECORD record = inInventory ? state.GetItemByIndex(index) : ITEM_RECORD();
    int32_t equipSlot = -1;
    int32_t costumeSlot = -1;
    if (!inInventory) {
        equipSlot = FindSlotOfIndex(state.m_equipItems, index);
        if (equipSlot >= 0) {
            record = state.m_equipItems[static_cast<size_t>(equipSlot)];
        } else {
            costumeSlot = FindSlotOfIndex(state.m_costumeEquipItems, index);
            if (costumeSlot >= 0) record = state.m_costumeEquipItems[static_cast<size_t>(costumeSlot)];
        }
    }
    // Only this packet carries the damaged flag, so it is set here and not in the helper shared
    // with the refine packet.
    record.m_damaged = packet[4];
    ApplyItemChange(packet, 5, 7, 23, record);
    if (inInventory) {
        // An inventory item goes back through SetItem, while worn items are overwritten directly
        // in their slot array.
        state.SetItem(record, true);
    } else if (equipSlot >= 0) {
        state.m_equipItems[static_cast<size_t>(equipSlot)] = record;
    } else if (costumeSlot >= 0) {
        state.m_costumeEquipItems[static_cast<size_t>(costumeSlot)] = record;
    } else {
        std::fprintf(stderr, "item packet 0x0B13: no item has the index %d; nothing is stored\n", index);
    }
    SendToRefineWindow(record);
}

void CGameMode::OnItemRefineChanged(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kRefineChangedLength)) return CountDroppedPacket();
    CClientState& state = GetClientState();
    const int32_t index = itemfields::U16At(packet, 2);
    // Unlike the card change, this looks in the inventory alone and does not search the worn
    // items.
    const bool inInventory = state.HasItemIndex(index);
    ITEM_RECORD record = inInventory ? state.GetItemByIndex(index) : ITEM_RECORD();
    ApplyItemChange(packet, 4, 6, 22, record);
    if (inInventory) {
        state.SetItem(record, true);
    } else {
        std::fprintf(stderr, "item packet 0x0AB9: no item has the index %d; nothing is stored\n", index);
    }
    // The window must exist before the record is sent, because SendToRefineWindow skips a missing
    // window.
    g_windowMgr.MakeWindow(kRefineItemWnd);
    SendToRefineWindow(record);
}

// ---- Notices ----

UITransBalloonText* CGameMode::GetAnnounceBalloon() const {
    // The window manager owns the balloon and may have destroyed it.
    if (m_announceBalloon == nullptr) return nullptr;
    const std::vector<UIWindow*>& windows = g_windowMgr.GetWindowList();
    // Only the pointer's value is compared with the list. The balloon itself must not be touched
    // before this search succeeds, since the stored pointer may refer to a destroyed window.
    if (std::find(windows.begin(), windows.end(), m_announceBalloon) == windows.end()) return nullptr;
    return m_announceBalloon;
}

void CGameMode::OnItemObtainedNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kFindNoticeLength);
    if (!reader) return CountDroppedPacket();
    // The name fills bytes 2 to 25, which puts the item id at offset 26.
    const std::string playerName = reader->Text(24);
    const int32_t itemId = itemfields::I32At(packet, 26);
    if (!HasItemDesc(itemId))
        return RefuseNoticePacket(*this, 0x0ADA, "an item id the item table does not know");
    const int32_t value = packet[30];
    const int32_t messageId = packet[31] == 1 ? kMsgFindFormOne : kMsgFindOtherForm;
    const std::string itemName = FoundItemName(itemId);
    const std::string text = FormatNoticeText(messageId, {playerName.c_str(), value, itemName.c_str()});

    // Stamped for a reused balloon as well, so the time belongs to the newest text. A refused
    // packet has returned before this and leaves it alone.
    m_announceBalloonTime = Now();
    UITransBalloonText* balloon = GetAnnounceBalloon();
    // One balloon serves all finds: a new notice replaces the text of the one still listed, and
    // another is created only when there is none. The new balloon is handed to the window manager,
    // and the member keeps a pointer that GetAnnounceBalloon checks again before each use here.
    if (balloon == nullptr) {
        balloon = new UITransBalloonText();
        balloon->Create(kFindBalloonCreateSize, kFindBalloonCreateSize);
        g_windowMgr.AddWindowAtBack(balloon);
        m_announceBalloon = balloon;
    }
    // The byte limit goes to the balloon only; the chat line below gets the whole text. The text
    // is set before the position is worked out, because the position depends on the balloon's
    // width.
    balloon->SetText(text.c_str(), kFindBalloonByteLimit);
    // Centres the balloon: on a screen 1280 wide with a balloon 200 wide this is 320 - 100 + 320 =
    // 540, so it spans 540 to 740 around the middle at 640.
    const int32_t x =
        (g_windowMgr.m_screenWidth - kFindLayoutWidth) / 2 - balloon->m_width / 2 + kFindLayoutCentre;
    balloon->Move(x, kFindBalloonY);
    balloon->m_textColor = kFindColour;
    chatout::Line(text, kFindColour);
}

void CGameMode::OnItemConfirm(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kConfirmLength)) return CountDroppedPacket();
    const int32_t kind = packet[2];
    // Kinds 1 to 4 are refusals and pick consecutive messages: kind 3 gives 3562 + 3 - 1 = 3564.
    // They return before the item id is read, so that field does not matter for them.
    if (kind >= 1 && kind <= 4) {
        chatout::Line(MsgStr(kMsgConfirmFirstRefusal + kind - 1), kRedColour);
        return;
    }
    // Kinds above 4 are ignored without being counted as dropped.
    if (kind != 0) return;
    const int32_t itemId = itemfields::I32At(packet, 3);
    if (!HasItemDesc(itemId))
        return RefuseNoticePacket(*this, 0x0B15, "an item id the item table does not know");
    const int32_t extraSlots = GetClientState().m_inventoryExtraSlots;
    const std::string text = FormatNoticeText(
        kMsgConfirmQuestion, {GetItemDesc(itemId).identifiedDisplayName.c_str(),
                              extraSlots + kConfirmSlotsBase, extraSlots + kConfirmSlotsTop});
    // The handler waits here for the player's answer, as the box is modal and its result is used
    // on the next line.
    const int32_t answer =
        g_windowMgr.ModalMsgBox(text.c_str(), kConfirmBoxYesNo, 1, 0, 0, UIWindowMgr::kMessageBoxTitle,
                                kConfirmBoxWidth, kConfirmBoxHeight);
    // Whatever the box returns other than yes is sent on as a no, so the question is always
    // answered one way or the other.
    SendMsg(answer == kAnswerYes ? kModeMsgConfirmYes : kModeMsgConfirmNo, 0, 0, 0, 0);
}

void CGameMode::OnItemConfirmResult(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kConfirmResultLength)) return CountDroppedPacket();
    // Shares the refusal messages with OnItemConfirm: 0 reports success, 1 to 4 a refusal, and
    // higher values show nothing.
    const int32_t result = packet[2];
    if (result == 0) {
        chatout::Line(MsgStr(kMsgConfirmDone), kYellowColour);
    } else if (result >= 1 && result <= 4) {
        chatout::Line(MsgStr(kMsgConfirmFirstRefusal + result - 1), kRedColour);
    }
}

void CGameMode::OnAmountNotice(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kAmountNoticeLength)) return CountDroppedPacket();
    // A notice for another account is well formed and simply not meant for this player, so it is
    // not counted as dropped.
    if (itemfields::I32At(packet, 2) != GetClientState().m_aid) return;
    // The low half comes first. Both halves are read unsigned, so a low half with its top bit set
    // cannot spread into the high one. Halves 0xFFFFFF9C and 0xFFFFFFFF together make -100.
    const int64_t amount = static_cast<int64_t>(static_cast<uint64_t>(itemfields::U32At(packet, 6)) |
                                                (static_cast<uint64_t>(itemfields::U32At(packet, 10)) << 32));
    if (amount == 0) return;
    const int32_t kind = itemfields::U16At(packet, 14);
    std::string text;
    // For a kind other than 1 or 2 the text stays empty here and the line consists of the gained
    // or lost message alone.
    if (kind == 1) text = FormatNoticeText(kMsgAmountKindOne, {amount});
    if (kind == 2) text = FormatNoticeText(kMsgAmountKindTwo, {amount});
    text += MsgStr(amount < 0 ? kMsgAmountLost : kMsgAmountGained);
    // The colour depends on its own field at offset 16, not on the kind at offset 14 that chose
    // the text.
    const uint32_t colour = itemfields::U16At(packet, 16) == 1 ? kAmountColourKindOne : kAmountColour;
    chatout::Line(text, colour, kAmountLineKind);
}

// ---- Shop lists ----

void CGameMode::OnCashShopTabList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kCashTabEntriesAt);
    if (!reader) return RefuseNoticePacket(*this, 0x0B4D, "its length word is not its length");
    // A non-zero word here leaves the present tab and its offers as they are.
    if (itemfields::U16At(packet, 4) != 0) return;
    // The division drops an incomplete entry at the end: a length of 60 gives (60 - 6) / 24 = 2
    // entries and 6 unread bytes. The subtraction is unsigned, so it relies on the packet being at
    // least as long as its header.
    const size_t count = (static_cast<size_t>(length) - kCashTabEntriesAt) / kCashTabEntrySize;
    if (!AllItemsKnown(packet, kCashTabEntriesAt, kCashTabEntrySize, count))
        return RefuseNoticePacket(*this, 0x0B4D, "an item id the item table does not know");
    CClientState& state = GetClientState();
    // The tab and the limited offers are cleared and refilled together, since each entry is split
    // between them: the item, count and price go to the tab, the remaining count and sale times to
    // the offers under the item id.
    state.ClearCashShopTab(kCashShopListTab);
    CashShopLimitedOffers& offers = CashShopLimitedOffers::Get();
    offers.Clear();
    for (size_t n = 0; n < count; ++n) {
        const size_t entry = kCashTabEntriesAt + n * kCashTabEntrySize;
        // Item id, offered count, remaining count, price, sale start and end.
        CashShopItem item;
        item.m_itemId = itemfields::I32At(packet, entry);
        item.m_count = itemfields::I32At(packet, entry + 4);
        item.m_price = itemfields::I32At(packet, entry + 12);
        item.m_cashTabCode = kCashShopLimitedCategory;
        state.m_cashShopTabs[kCashShopListTab].push_back(item);
        CashShopLimitedOffer offer;
        offer.remaining = itemfields::I32At(packet, entry + 8);
        offer.saleStart = itemfields::I32At(packet, entry + 16);
        offer.saleEnd = itemfields::I32At(packet, entry + 20);
        offers.Set(item.m_itemId, offer);
    }
    if (UIWindow* window = g_windowMgr.GetWindow(kCashTabListWnd)) window->SendMsg(nullptr, kItemWndMsgRefresh);
}

void CGameMode::OnSpecialShopList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kSpecialShopEntriesAt);
    if (!reader) return RefuseNoticePacket(*this, 0x0AA9, "its length word is not its length");
    const size_t count = (static_cast<size_t>(length) - kSpecialShopEntriesAt) / kSpecialShopEntrySize;
    if (!AllItemsKnown(packet, kSpecialShopEntriesAt, kSpecialShopEntrySize, count))
        return RefuseNoticePacket(*this, 0x0AA9, "an item id the item table does not know");
    CClientState& state = GetClientState();
    // Cleared only once all ids have been checked, so a refused packet leaves the previous shop
    // lists in place.
    state.ClearShopItemLists();
    for (size_t n = 0; n < count; ++n) {
        const size_t entry = kSpecialShopEntriesAt + n * kSpecialShopEntrySize;
        ITEM_RECORD record;
        record.SetItemId(itemfields::I32At(packet, entry));
        record.m_type = packet[entry + 4];
        record.m_price = itemfields::I32At(packet, entry + 5);
        record.m_salePrice = record.m_price;
        record.m_count = itemfields::I32At(packet, entry + 9);
        // The weight is sent in tenths and the remainder is lost: 125 becomes 12. The division
        // also makes it fit the signed field, as the largest value is 65535 / 10 = 6553.
        record.m_weight = static_cast<int16_t>(itemfields::U16At(packet, entry + 13) / 10);
        record.m_refine = packet[entry + 15];
        itemfields::ReadCards(packet, entry + 16, record);
        record.m_index = itemfields::U16At(packet, entry + 32);
        record.m_identified = 1;
        record.m_hasIndex = 1;
        // Entries with a count of zero or less are left out of the shop.
        if (record.m_count > 0) state.AddSpecialShopItem(record);
    }
    // Both windows are made after the list is filled, so their refresh finds the new items. If one
    // cannot be made, the other is still set up.
    for (const int32_t id : {kSpecialShopWnd, kSpecialPurchaseWnd}) {
        UIWindow* window = g_windowMgr.MakeWindow(id);
        if (window == nullptr) continue;
        window->SendMsg(nullptr, kSpecialWndMsgSize);
        window->SendMsg(nullptr, kItemWndMsgRefresh);
    }
}

void CGameMode::OnSpecialShopResult(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kSpecialResultEntriesAt);
    if (!reader) return RefuseNoticePacket(*this, 0x0AAB, "its length word is not its length");
    const size_t count = (static_cast<size_t>(length) - kSpecialResultEntriesAt) / kSpecialResultEntrySize;
    if (!AllItemsKnown(packet, kSpecialResultEntriesAt, kSpecialResultEntrySize, count))
        return RefuseNoticePacket(*this, 0x0AAB, "an item id the item table does not know");
    UIWindow* window = g_windowMgr.MakeWindow(kSpecialResultWnd);
    if (window == nullptr) return;
    // Two entries give the base height of 120, while three give 120 + 32 * 3 = 216, because all
    // rows are counted once the limit is reached and not just the extra ones.
    const int32_t height =
        count >= kSpecialResultRowsBeforeGrowth
            ? kSpecialResultBaseHeight + kSpecialResultRowHeight * static_cast<int32_t>(count)
            : kSpecialResultBaseHeight;
    window->SendMsg(nullptr, kSpecialWndMsgSize, height);
    window->SendMsg(nullptr, kItemWndMsgRefresh);
    if (packet[4] == 0) chatout::Line(MsgStr(kMsgSpecialShopFailed), kRedColour);
}

// ---- Warp choice and the no-pick-up flag ----

void CGameMode::OnWarpDestinationList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kWarpNamesAt);
    if (!reader) return RefuseNoticePacket(*this, 0x0ABE, "its length word is not its length");
    const int32_t skillId = itemfields::U16At(packet, 4);
    const size_t count = (static_cast<size_t>(length) - kWarpNamesAt) / kWarpNameSize;
    // An open window is removed first, so the new one starts without the entries of an earlier
    // list.
    if (g_windowMgr.IsWindowOpen(kWarpDestinationWnd)) g_windowMgr.DeleteWindow(kWarpDestinationWnd);
    UIWindow* window = g_windowMgr.MakeWindow(kWarpDestinationWnd);
    if (window == nullptr) return;
    window->SendMsg(nullptr, kWarpWndMsgSkill, skillId);
    // The reader stands behind the length word at offset 4. The skill id was read straight from
    // the packet, so its two bytes are skipped to reach the names at offset 6.
    reader->Skip(2);
    for (size_t n = 0; n < count; ++n) {
        // The field's last byte is no part of the name.
        std::string name = reader->Text(kWarpNameSize);
        // A name that fills all 16 bytes is cut to 15. Shorter names are unchanged, and empty ones
        // are not added to the window.
        if (name.size() > kWarpNameSize - 1) name.resize(kWarpNameSize - 1);
        if (!name.empty())
            window->SendMsg(nullptr, kWarpWndMsgAddEntry, reinterpret_cast<intptr_t>(name.c_str()));
    }
    // The cancel entry is added last, so it stands below the destinations and is present even when
    // the list has none.
    window->SendMsg(nullptr, kWarpWndMsgAddEntry, reinterpret_cast<intptr_t>(UIChooseWarpWnd::kCancelEntry));
}

void CGameMode::OnItemFlagCleared(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kFlagClearedLength)) return CountDroppedPacket();
    // The same index is applied to the inventory, the cart and the storage. Each flag is cleared
    // before the window refresh that follows it, so the redrawn items show the new state.
    const int32_t index = itemfields::U16At(packet, 2);
    CClientState& state = GetClientState();
    state.ClearNoPickUpInInventory(index);
    m_itemStateChanged = 1;
    g_windowMgr.RefreshItemWindows();
    state.ClearNoPickUpInCart(index);
    state.RefreshMerchantItemWnd();
    state.ClearNoPickUpInStorage(index);
    state.RefreshStoreWnd();
}
