// The player's own shop and vending: opening the vending and buying set-ups,
// the set-up's result, another player's shop list, the player's own shop
// list, purchase failures and sale notices.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr PacketHandlerEntry kVendingPacketHandlers[] = {
    {0x012D, &CGameMode::OnVendingSetup},          {0x0810, &CGameMode::OnBuyingSetup},
    {0x0A28, &CGameMode::OnOwnShopResult},         {0x012C, &CGameMode::OnOwnShopRefused},
    {0x0133, &CGameMode::OnVendingShopList},       {0x0800, &CGameMode::OnVendingShopList},
    {0x0136, &CGameMode::OnOwnVendingList},        {0x0135, &CGameMode::OnVendingPurchaseFailed},
    {0x0137, &CGameMode::OnVendingItemSold},
};

constexpr size_t kVendingSetupLength = 4;
constexpr size_t kBuyingSetupLength = 3;
constexpr size_t kOwnShopResultLength = 3;
constexpr size_t kOwnShopRefusedLength = 3;
constexpr size_t kShopListHeader = 12;
constexpr size_t kShopListRecord = 63;
constexpr size_t kOwnListHeader = 8;
constexpr size_t kOwnListRecord = 57;
constexpr size_t kPurchaseFailedLength = 7;
constexpr size_t kItemSoldLength = 6;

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
constexpr int32_t kShopWndMsgOwner = 28;

// Game-mode messages.
constexpr int32_t kVendingModeMsgSetupRefused = 81;
constexpr int32_t kVendingModeMsgReplayShop = 82;
constexpr int32_t kVendingModeMsgBuyingRefused = 270;

constexpr uint32_t kVendingRed = 0x0000FF;
constexpr uint32_t kVendingSaleColour = 0x6464FF;

constexpr int32_t kMsgStrSetupWhileInRoom = 587;
constexpr int32_t kMsgStrShopClosedBox = 2639;
constexpr int32_t kMsgStrShopClosedLine = 3229;
constexpr int32_t kMsgStrShopRefused0 = 56;
constexpr int32_t kMsgStrShopRefused1 = 221;
constexpr int32_t kMsgStrNameAndReason = 229;
constexpr int32_t kMsgStrReasonMoney = 55;
constexpr int32_t kMsgStrReasonWeight = 56;
constexpr int32_t kMsgStrReasonGone = 1878;
constexpr int32_t kMsgStrOnlyLeft = 240;
constexpr int32_t kMsgStrTooMany = 281;

std::string VendingText(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text.clear();
    return text;
}

// One record of 0x0133/0x0800 (withIndexFirst false) or 0x0136 (true:
// index before count); both carry the item fields and five random options.
ITEM_RECORD ReadShopRecord(PacketFieldReader& reader, bool ownList) {
    ITEM_RECORD record;
    const int32_t price = static_cast<int32_t>(reader.U32());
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
    for (ITEM_RANDOM_OPTION& option : options) {
        option.m_id = reader.I16();
        option.m_value = reader.I16();
        option.m_param = reader.U8();
        if (option.m_id != 0) ++optionCount;
    }
    record.m_optionCount = optionCount;
    for (int32_t n = 0; n < optionCount; ++n) record.m_options[n] = options[n];
    if (!ownList) {
        record.m_location = static_cast<int32_t>(reader.U32());
        record.m_viewId = static_cast<int16_t>(reader.U16());
    }
    return record;
}

// Closes the player's own shop: its windows and lists.
void CloseOwnShop(CGameMode& mode) {
    mode.SendMsg(CGameMode::kMsgEndNpcDeal);
    g_windowMgr.DeleteWindow(kShopViewWnd);
    g_windowMgr.DeleteWindow(kShopPurchaseWnd);
    CClientState& state = GetClientState();
    state.ClearMerchantShopLists();
    state.ClearMyShopItemList();
}

}  // namespace

PacketHandlerList VendingPacketHandlers() { return kVendingPacketHandlers; }

void CGameMode::OnVendingSetup(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kVendingSetupLength);
    if (!reader) return CountDroppedPacket();
    const int32_t limit = reader->I16();
    if (m_shopBusy != 0) {
        SendMsg(kVendingModeMsgSetupRefused);
        return;
    }
    CClientState& state = GetClientState();
    state.m_vendingItemLimit = std::clamp(limit, kVendingLimitMin, kVendingLimitMax);
    state.ClearMerchantShopMakeList();
    if (g_windowMgr.IsWindowOpen(kChatRoomWndId) || g_windowMgr.IsWindowOpen(kChatRoomSetupWnd)) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgStrSetupWhileInRoom));
        SendMsg(kVendingModeMsgSetupRefused);
        return;
    }
    // The set-up window adds its option button as it opens.
    g_windowMgr.MakeWindow(kShopSetupWnd);
}

void CGameMode::OnBuyingSetup(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBuyingSetupLength);
    if (!reader) return CountDroppedPacket();
    const int32_t limit = reader->U8();
    if (m_shopBusy != 0) {
        SendMsg(kVendingModeMsgSetupRefused);
        return;
    }
    CClientState& state = GetClientState();
    state.m_buyingItemLimit = std::clamp(limit, kBuyingLimitMin, kBuyingLimitMax);
    state.ClearMerchantShopMakeList();
    if (g_windowMgr.IsWindowOpen(kChatRoomWndId) || g_windowMgr.IsWindowOpen(kChatRoomSetupWnd) ||
        g_windowMgr.IsWindowOpen(kShopSetupWnd)) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgStrSetupWhileInRoom));
        SendMsg(kVendingModeMsgBuyingRefused);
        return;
    }
    g_windowMgr.MakeWindow(kBuyingSetupWnd);
}

void CGameMode::OnOwnShopResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kOwnShopResultLength);
    if (!reader) return CountDroppedPacket();
    switch (reader->U8()) {
        case 0:
            g_windowMgr.SendMsgIfOpen(kShopSignWnd, UIWindowMgr::kMsgRefresh);
            g_windowMgr.DeleteWindow(kShopSetupWnd);
            m_npcDialogActive = 1;
            return;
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
    if (result > 1) return;
    chatout::ShowChatWnd();
    chatout::Line(MsgStr(result == 0 ? kMsgStrShopRefused0 : kMsgStrShopRefused1), kVendingRed);
}

void CGameMode::OnVendingShopList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kShopListHeader);
    if (!reader) return CountDroppedPacket();
    const int32_t ownerId = static_cast<int32_t>(reader->U32());
    const int32_t shopId = static_cast<int32_t>(reader->U32());
    CClientState& state = GetClientState();
    state.ClearMerchantShopItemList();
    const size_t records = (static_cast<size_t>(length) - kShopListHeader) / kShopListRecord;
    for (size_t n = 0; n < records; ++n) state.AddMerchantShopItem(ReadShopRecord(*reader, false));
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
    reader->Skip(4);
    if (CReplayMgr::GetInstance().IsPlaying()) SendMsg(kVendingModeMsgReplayShop);
    CClientState& state = GetClientState();
    state.ClearMyShopItemList();
    const size_t records = (static_cast<size_t>(length) - kOwnListHeader) / kOwnListRecord;
    if (records == 0) {
        CloseOwnShop(*this);
        return;
    }
    for (size_t n = 0; n < records; ++n) state.AddMyShopItem(ReadShopRecord(*reader, true));
}

void CGameMode::OnVendingPurchaseFailed(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPurchaseFailedLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->U16();
    const int32_t amount = reader->U16();
    const uint8_t result = reader->U8();
    chatout::ShowChatWnd();
    if (result == 6) return chatout::Line(MsgStr(1695), kVendingSaleColour);
    if (result == 7) return chatout::Line(MsgStr(1797), kVendingRed);
    if (result == 15) return chatout::Line(MsgStr(3701), kVendingRed);
    const CClientState& state = GetClientState();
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
        if (!line.empty()) chatout::Line(line, kVendingSaleColour);
        return;
    }
}

void CGameMode::OnVendingItemSold(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kItemSoldLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->U16();
    const int32_t amount = reader->U16();
    OnVendingSold(platform::GetClock().UnixTime(), index, amount);
}

void CGameMode::OnVendingSold(int64_t seconds, int32_t index, int32_t amount) {
    m_lastVendingSale = VendingSale{seconds, index, amount};
}
