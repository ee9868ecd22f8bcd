// The trade between two players: the requests from other players, the
// answer to the player's own request (which opens the trade window), the
// acknowledgements of the player's offers, the partner's offers, the lock,
// the cancellation, the result and the undo of the last offers.
//
// The packets are outside input and may come out of order: an offer that
// nobody asked for, an index the inventory no longer holds, more than is
// held or an offer outside an open trade is logged and changes nothing, so
// that the client never shows an item twice or loses one.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr PacketHandlerEntry kTradePacketHandlers[] = {
    {0x00E7, &CGameMode::OnExchangeReply},       {0x01F5, &CGameMode::OnExchangeReply2},
    {0x00EA, &CGameMode::OnExchangeAddAck},      {0x080F, &CGameMode::OnExchangePartnerItem},
    {0x0A09, &CGameMode::OnExchangePartnerItem2}, {0x00E5, &CGameMode::OnTradeRequest},
    {0x01F4, &CGameMode::OnTradeRequestEx},      {0x00EC, &CGameMode::OnTradeLock},
    {0x00EE, &CGameMode::OnTradeCancelled},      {0x00F0, &CGameMode::OnTradeResult},
    {0x00F1, &CGameMode::OnTradeUndo},
};

// Whole lengths of the packets.
constexpr size_t kExchangeReplyLength = 3;
constexpr size_t kExchangeReply2Length = 9;
constexpr size_t kExchangeAddAckLength = 5;
constexpr size_t kPartnerItemLength = 30;
constexpr size_t kPartnerItem2Length = 55;
constexpr size_t kTradeRequestLength = 26;
constexpr size_t kTradeRequestExLength = 32;
constexpr size_t kTradeLockLength = 3;
constexpr size_t kTradeCancelledLength = 2;
constexpr size_t kTradeResultLength = 3;
constexpr size_t kTradeUndoLength = 2;
constexpr size_t kTradeNameWidth = 24;

// Windows and their messages.
constexpr int32_t kTradeExchangeWnd = 31;
constexpr int32_t kTradeAcceptWnd = 32;
constexpr int32_t kTradeWndMsgPartner = 50;
constexpr int32_t kTradeAcceptWndMsgRequest = 50;
constexpr int32_t kTradeWndMsgPartnerLocked = 51;
constexpr int32_t kTradeWndMsgOwnLocked = 52;

// Game-mode messages.
constexpr int32_t kTradeModeMsgNegativeAmount = 53;
constexpr int32_t kTradeRefusedAnswer = 4;

// Results of the answer to a trade request.
constexpr uint8_t kExchangeAccepted = 3;
constexpr uint8_t kExchangeBusyWithOther = 5;

// Colours (0xBBGGRR).
constexpr uint32_t kTradeRed = 0x0000FF;
constexpr uint32_t kTradeCyan = 0xFFFF00;

// Message-table texts.
constexpr int32_t kMsgStrExchangeTooFar = 70;
constexpr int32_t kMsgStrExchangeNoCharacter = 71;
constexpr int32_t kMsgStrExchangeBusy = 72;
constexpr int32_t kMsgStrExchangeRefused = 69;
constexpr int32_t kMsgStrExchangeWithOther = 1708;
constexpr int32_t kMsgStrOfferTooHeavy = 73;
constexpr int32_t kMsgStrOfferRefused3 = 1938;
constexpr int32_t kMsgStrOfferRefused4 = 1939;
constexpr int32_t kMsgStrTradeCancelled = 74;
constexpr int32_t kMsgStrTradeDone = 75;
constexpr int32_t kMsgStrTradeFailed = 76;

constexpr int32_t kMoneyIndex = 0;

// Tells why a trade packet changed nothing.
void LogRefusedTradePacket(const char* packetName, const char* reason, int32_t value) {
    std::fprintf(stderr, "trade packet %s refused: %s %d\n", packetName, reason, value);
}

// Message 3 (the chat window comes up), then the message-table text.
void TradeNotice(int32_t msgStrId, uint32_t colour) {
    chatout::ShowChatWnd();
    chatout::Line(MsgStr(msgStrId), colour);
}

std::string TradeText(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text.clear();
    return text;
}

// The fields of the partner's offer that both packets carry.
struct PartnerOffer {
    int32_t itemId = 0;
    int32_t type = 0;
    int32_t amount = 0;
    uint8_t identified = 0;
    uint8_t damaged = 0;
    int32_t refine = 0;
    int32_t cards[ITEM_RECORD::kCardSlotCount] = {0, 0, 0, 0};
};

PartnerOffer ReadPartnerOffer(PacketFieldReader& reader) {
    PartnerOffer offer;
    offer.itemId = static_cast<int32_t>(reader.U32());
    offer.type = reader.U8();
    offer.amount = reader.I32();
    offer.identified = reader.U8();
    offer.damaged = reader.U8();
    offer.refine = reader.U8();
    for (int32_t& card : offer.cards) card = static_cast<int32_t>(reader.U32());
    return offer;
}

ITEM_RECORD PartnerOfferRecord(const PartnerOffer& offer) {
    ITEM_RECORD record;
    record.m_type = offer.type;
    record.m_index = -1;
    record.SetItemId(offer.itemId);
    record.m_count = offer.amount;
    for (int32_t slot = 0; slot < ITEM_RECORD::kCardSlotCount; ++slot) record.m_cards[slot] = offer.cards[slot];
    record.m_identified = offer.identified;
    record.m_damaged = offer.damaged;
    record.m_refine = offer.refine;
    return record;
}

bool HasFreePartnerSlot(const CClientState& state) {
    for (int32_t n = 0; n < CClientState::kEquipSlotCount; ++n) {
        if (state.GetDealPartnerItem(n).m_count == 0) return true;
    }
    return false;
}

}  // namespace

PacketHandlerList TradePacketHandlers() { return kTradePacketHandlers; }

// ---- Requests from other players ----

void CGameMode::OnTradeRequest(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kTradeRequestLength);
    if (!reader) return CountDroppedPacket();
    const std::string name = reader->Text(kTradeNameWidth);
    if (GetClientState().m_refuseDeals != 0) {
        SendMsg(kMsgTradeAnswer, kTradeRefusedAnswer);
        return;
    }
    m_tradePartnerName = name;
    if (UIWindow* accept = g_windowMgr.MakeWindow(kTradeAcceptWnd))
        accept->SendMsg(nullptr, kTradeAcceptWndMsgRequest, reinterpret_cast<intptr_t>(m_tradePartnerName.c_str()));
}

void CGameMode::OnTradeRequestEx(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kTradeRequestExLength);
    if (!reader) return CountDroppedPacket();
    const std::string name = reader->Text(kTradeNameWidth);
    const uint32_t characterId = reader->U32();
    const int16_t level = reader->I16();
    if (GetClientState().m_refuseDeals != 0) {
        SendMsg(kMsgTradeAnswer, kTradeRefusedAnswer);
        return;
    }
    m_tradePartnerName = name;
    if (UIWindow* accept = g_windowMgr.MakeWindow(kTradeAcceptWnd))
        accept->SendMsg(nullptr, kTradeAcceptWndMsgRequest, reinterpret_cast<intptr_t>(m_tradePartnerName.c_str()),
                        static_cast<intptr_t>(characterId), level);
}

// ---- The answer to the player's own request ----

namespace {

void ShowExchangeRefusal(uint8_t result, bool longForm, const std::string& partnerName) {
    switch (result) {
        case 0:
            return TradeNotice(kMsgStrExchangeTooFar, kTradeRed);
        case 1:
            return TradeNotice(kMsgStrExchangeNoCharacter, kTradeRed);
        case 2:
            return TradeNotice(kMsgStrExchangeBusy, kTradeRed);
        case 4:
            return TradeNotice(kMsgStrExchangeRefused, kTradeRed);
        case kExchangeBusyWithOther:
            if (!longForm) return;
            chatout::ShowChatWnd();
            chatout::Line(TradeText(kMsgStrExchangeWithOther, {partnerName.c_str()}), kTradeRed);
            return;
        default:
            return;
    }
}

}  // namespace

void CGameMode::OnExchangeReply(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kExchangeReplyLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    m_tradeRequestPending = 0;
    if (result == kExchangeAccepted) return OpenAcceptedTrade(0, 0);
    ShowExchangeRefusal(result, false, m_tradePartnerName);
}

void CGameMode::OnExchangeReply2(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kExchangeReply2Length);
    if (!reader) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    const uint32_t characterId = reader->U32();
    const uint16_t level = reader->U16();
    m_tradeRequestPending = 0;
    if (result == kExchangeAccepted) return OpenAcceptedTrade(static_cast<int32_t>(characterId), level);
    ShowExchangeRefusal(result, true, m_tradePartnerName);
}

void CGameMode::OpenAcceptedTrade(int32_t partnerCharacterId, int32_t partnerLevel) {
    SendMsg(kMsgEndNpcDeal);
    CClientState& state = GetClientState();
    // Offers left from an earlier trade go back before the new one starts:
    // clearing them alone would lose the items they hold.
    state.CancelDeal();
    state.ClearDealPartnerItems();
    m_exchangeOpen = 1;
    m_tradeAskedIndex = -1;
    m_tradeItemPending = 0;
    g_windowMgr.DeleteWindow(kTradeExchangeWnd);
    if (UIWindow* trade = g_windowMgr.MakeWindow(kTradeExchangeWnd))
        trade->SendMsg(nullptr, kTradeWndMsgPartner, reinterpret_cast<intptr_t>(m_tradePartnerName.c_str()),
                       partnerCharacterId, partnerLevel);
}

// ---- The player's offers ----

void CGameMode::OnExchangeAddAck(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kExchangeAddAckLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->U16();
    const uint8_t result = reader->U8();
    const bool asked = m_tradeItemPending != 0 && m_tradeAskedIndex == index;
    m_tradeItemPending = 0;
    m_itemChanged = 1;
    switch (result) {
        case 0:
            break;
        case 1:
            return TradeNotice(kMsgStrOfferTooHeavy, kTradeRed);
        case 3:
            return TradeNotice(kMsgStrOfferRefused3, kTradeRed);
        case 4:
            return TradeNotice(kMsgStrOfferRefused4, kTradeRed);
        default:
            return;
    }
    if (m_exchangeOpen == 0) return LogRefusedTradePacket("0x00EA", "no open trade for index", index);
    if (!asked) return LogRefusedTradePacket("0x00EA", "no offer was asked for index", index);
    m_tradeAskedIndex = -1;
    const int32_t amount = m_tradeAskedAmount;
    if (amount <= 0) return LogRefusedTradePacket("0x00EA", "amount not above 0", amount);
    CClientState& state = GetClientState();
    if (index == kMoneyIndex) {
        if (amount > state.m_money) return LogRefusedTradePacket("0x00EA", "more money than held", amount);
        state.m_money -= amount;
        state.RedrawMarkedWindows();
        state.SetDealMoney(amount + state.m_dealMoney);
        return;
    }
    if (!state.HasItemIndex(index)) return LogRefusedTradePacket("0x00EA", "index not in the inventory", index);
    ITEM_RECORD item = state.GetItemByIndex(index);
    if (amount > item.m_count) return LogRefusedTradePacket("0x00EA", "more than held of index", index);
    item.m_count = amount;
    if (!state.AddDealItem(item)) LogRefusedTradePacket("0x00EA", "the own offer is full for index", index);
}

// ---- The partner's offers ----

void CGameMode::OnExchangePartnerItem(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartnerItemLength);
    if (!reader) return CountDroppedPacket();
    const PartnerOffer offer = ReadPartnerOffer(*reader);
    AddPartnerOffer(PartnerOfferRecord(offer));
}

void CGameMode::OnExchangePartnerItem2(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartnerItem2Length);
    if (!reader) return CountDroppedPacket();
    const PartnerOffer offer = ReadPartnerOffer(*reader);
    ITEM_RECORD record = PartnerOfferRecord(offer);
    ITEM_RANDOM_OPTION options[ITEM_RECORD::kOptionCount];
    int32_t optionCount = 0;
    for (ITEM_RANDOM_OPTION& option : options) {
        option.m_id = reader->I16();
        option.m_value = reader->I16();
        option.m_param = reader->U8();
        if (option.m_id != 0) ++optionCount;
    }
    // The count is that of the non-zero ids; that many entries are taken
    // from the front, as the other item lists of the program do.
    record.m_optionCount = optionCount;
    for (int32_t n = 0; n < optionCount; ++n) record.m_options[n] = options[n];
    AddPartnerOffer(record);
}

void CGameMode::AddPartnerOffer(const ITEM_RECORD& record) {
    if (record.m_count < 0) SendMsg(kTradeModeMsgNegativeAmount);
    if (m_exchangeOpen == 0) return LogRefusedTradePacket("partner offer", "no open trade, item", ItemIdOf(record));
    CClientState& state = GetClientState();
    if (ItemIdOf(record) == 0) {
        state.SetDealPartnerMoney(record.m_count);
        return;
    }
    if (record.m_count <= 0) return LogRefusedTradePacket("partner offer", "amount not above 0", record.m_count);
    if (!HasFreePartnerSlot(state))
        return LogRefusedTradePacket("partner offer", "all ten slots taken, item", ItemIdOf(record));
    state.AddDealPartnerItem(record);
}

// ---- Lock, cancellation, result and undo ----

void CGameMode::OnTradeLock(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kTradeLockLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t who = reader->U8();
    UIWindow* trade = g_windowMgr.GetWindow(kTradeExchangeWnd);
    if (trade == nullptr) return;
    if (who == 0) trade->SendMsg(nullptr, kTradeWndMsgPartnerLocked);
    if (who == 1) trade->SendMsg(nullptr, kTradeWndMsgOwnLocked);
}

// A cancellation ends a trade that is open, asked for or offered to the
// player. A stray one after the result changes nothing: the concluded
// trade's offered items are gone, and returning them would show them twice.
void CGameMode::OnTradeCancelled(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kTradeCancelledLength)) return CountDroppedPacket();
    const bool asked = m_tradeRequestPending != 0 || g_windowMgr.IsWindowOpen(kTradeAcceptWnd);
    if (m_exchangeOpen == 0 && !asked) return LogRefusedTradePacket("0x00EE", "no trade to cancel", 0);
    m_tradeRequestPending = 0;
    SendMsg(kMsgEndItemDrag);
    g_windowMgr.DeleteWindow(kTradeExchangeWnd);
    g_windowMgr.DeleteWindow(kTradeAcceptWnd);
    if (m_exchangeOpen != 0) {
        m_dealPending = 0;
        m_exchangeOpen = 0;
        m_tradeItemPending = 0;
        m_tradeAskedIndex = -1;
        CClientState& state = GetClientState();
        state.CancelDeal();
        state.ClearDealPartnerItems();
    }
    TradeNotice(kMsgStrTradeCancelled, kTradeRed);
}

void CGameMode::OnTradeResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kTradeResultLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    if (m_exchangeOpen == 0) return LogRefusedTradePacket("0x00F0", "no open trade, result", result);
    SendMsg(kMsgEndItemDrag);
    g_windowMgr.DeleteWindow(kTradeExchangeWnd);
    m_exchangeOpen = 0;
    m_tradeItemPending = 0;
    m_tradeAskedIndex = -1;
    CClientState& state = GetClientState();
    state.ClearDealPartnerItems();
    if (result == 0) {
        // The offered items stay held until the server's item and money
        // changes arrive: the first of them returns them (deal pending) so
        // that the server's removals apply to whole stacks.
        m_dealPending = 1;
        TradeNotice(kMsgStrTradeDone, kTradeCyan);
    } else if (result == 1) {
        m_dealPending = 0;
        state.CancelDeal();
        TradeNotice(kMsgStrTradeFailed, kTradeRed);
    }
}

void CGameMode::OnTradeUndo(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kTradeUndoLength)) return CountDroppedPacket();
    m_dealPending = 0;
    GetClientState().ReturnDealItems();
}
