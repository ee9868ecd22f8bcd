// The cash shop packets: its item list shown in the shop windows, the
// purchase results, the cash shop window's open, point update and result
// packets, and the item list of one cash shop tab.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/LoginPacketFields.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr PacketHandlerEntry kCashShopPacketHandlers[] = {
    {0x0287, &CGameMode::OnCashShopList},   {0x0289, &CGameMode::OnCashShopBuyResult},
    {0x0845, &CGameMode::OnCashShopOpen},   {0x0A2B, &CGameMode::OnCashShopOpen},
    {0x08D3, &CGameMode::OnCashShopPoints}, {0x0849, &CGameMode::OnCashShopResult},
    {0x08CA, &CGameMode::OnCashShopTabItems},
};

// Whole lengths of the fixed packets, the list headers and record sizes.
constexpr size_t kCashListHeader = 12;
constexpr size_t kCashBuyRecordSize = 13;
constexpr size_t kCashBuyResultLength = 12;
constexpr size_t kCashPointsLength = 10;
constexpr size_t kCashResultLength = 16;
constexpr size_t kCashTabItemsHeader = 8;
constexpr size_t kCashTabItemSize = 8;
// Entries keep their tab as the category code; the special offers have none.
constexpr int32_t kSpecialOfferTab = 8;
constexpr uint16_t kNoCashTabCode = 0xFFFF;

// The packet that tells the server the cash shop window could not be made.
constexpr uint16_t kCashShopWndFailed = 0x0844;
constexpr size_t kCashShopWndFailedLength = 2;

// Windows and the messages they get.
constexpr int32_t kCashItemShopWnd = 22;
constexpr int32_t kCashShopPointsWnd = 318;
// The in-game cash shop takes the same balance updates.
constexpr int32_t kInGameCashShopWnd = 184;
constexpr int32_t kCashShopMsgOpen = 120;
constexpr int32_t kCashShopMsgPoints = 122;
constexpr int32_t kCashShopKindBuy = 0;
constexpr int32_t kCashShopKindCash = 1;

// Colours (0xBBGGRR).
constexpr uint32_t kCashCyan = 0xFFFF00;
constexpr uint32_t kCashRed = 0x0000FF;

// Message-table texts.
constexpr int32_t kMsgStrBought = 54;
constexpr int32_t kMsgStrNotBought = 57;
constexpr int32_t kMsgStrPointsShort = 1814;
// The texts of the cash shop window's results 9 to 12.
constexpr int32_t kFirstWindowResultText = 1944;
constexpr int32_t kFirstWindowResultWithText = 9;
constexpr int32_t kLastWindowResultWithText = 12;
constexpr int32_t kResultBought = 0;
constexpr int32_t kResultPointsShort = 8;

// The text shown to partner portal players instead of the cash shop list.
constexpr const char* kPartnerPortalNotice =
    "Users of this service can no longer buy paid items here.";

// The purchase results of 0x0289 that print a red line.
struct CashResultText {
    int32_t result;
    int32_t msgStrId;
};
constexpr CashResultText kCashBuyResultTexts[] = {
    {1, 1227}, {2, 1228}, {3, 56}, {4, 1229}, {5, 1230}, {6, 1254}, {7, 1813}, {9, 1572},
};

void ShowCashShopLine(const std::string& text, uint32_t colour) {
    chatout::ShowChatWnd();
    chatout::Line(text, colour);
}

void StoreCashPoints(int32_t cashPoints, int32_t secondPoints) {
    CClientState& state = GetClientState();
    // The shop windows call the cash points their second balance and the
    // second points the balance their points field spends.
    state.m_pointsB = cashPoints;
    state.m_pointsA = secondPoints;
}

}  // namespace

PacketHandlerList CashShopPacketHandlers() { return kCashShopPacketHandlers; }

void CGameMode::OnCashShopList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kCashListHeader);
    if (!reader) return CountDroppedPacket();
    if (g_windowMgr.IsWindowOpen(kCashShopPointsWnd)) return;
    const int32_t cashPoints = reader->I32();
    const int32_t secondPoints = reader->I32();
    CClientState& state = GetClientState();
    state.ClearShopItemLists();
    if (state.m_partnerPortalService == 1) return ShowCashShopLine(kPartnerPortalNotice, kCashRed);
    AddBuyRecordsToShop(*reader, (static_cast<size_t>(length) - kCashListHeader) / kCashBuyRecordSize,
                        0x0287);
    StoreCashPoints(cashPoints, secondPoints);
    m_shopDialogOpen = 1;
    OpenBuyWindows(kCashShopKindBuy, kCashShopKindCash, kCashShopKindCash, kCashShopKindBuy);
}

void CGameMode::OnCashShopBuyResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCashBuyResultLength);
    if (!reader) return CountDroppedPacket();
    const int32_t cashPoints = reader->I32();
    const int32_t secondPoints = reader->I32();
    const int32_t result = reader->U16();
    if (result == kResultBought || result == kResultPointsShort) {
        StoreCashPoints(cashPoints, secondPoints);
        if (UIWindow* shop = g_windowMgr.GetWindow(kCashItemShopWnd)) shop->Invalidate();
        if (result == kResultBought) return ShowCashShopLine(MsgStr(kMsgStrBought), kCashCyan);
        return ShowCashShopLine(MsgStr(kMsgStrPointsShort), kCashRed);
    }
    for (const CashResultText& entry : kCashBuyResultTexts)
        if (entry.result == result) return ShowCashShopLine(MsgStr(entry.msgStrId), kCashRed);
}

void CGameMode::OnCashShopOpen(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCashPointsLength);
    if (!reader) return CountDroppedPacket();
    const int32_t cashPoints = reader->I32();
    const int32_t secondPoints = reader->I32();
    // The balance-only open belongs to the in-game shop; the cash shop
    // window has its own open packet with a tab (0x0B6E). Both windows take
    // the balance updates. The packet toggles the shop: an open one only
    // closes.
    if (g_windowMgr.IsWindowOpen(kInGameCashShopWnd)) {
        g_windowMgr.DeleteWindow(kInGameCashShopWnd);
        return;
    }
    UIWindow* shop = g_windowMgr.MakeWindow(kInGameCashShopWnd);
    if (shop == nullptr) {
        SendPacket(loginpacket::NewFixedPacket(kCashShopWndFailed, kCashShopWndFailedLength));
        return;
    }
    shop->SendMsg(nullptr, kCashShopMsgOpen, cashPoints, secondPoints);
}

void CGameMode::OnCashShopPoints(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCashPointsLength);
    if (!reader) return CountDroppedPacket();
    const int32_t cashPoints = reader->I32();
    const int32_t secondPoints = reader->I32();
    g_windowMgr.SendMsgIfOpen(kCashShopPointsWnd, kCashShopMsgPoints, cashPoints, secondPoints);
    g_windowMgr.SendMsgIfOpen(kInGameCashShopWnd, kCashShopMsgPoints, cashPoints, secondPoints);
}

void CGameMode::OnCashShopResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCashResultLength);
    if (!reader) return CountDroppedPacket();
    reader->Skip(4);
    const int32_t result = reader->I16();
    const int32_t cashPoints = reader->I32();
    const int32_t secondPoints = reader->I32();
    if (result == kResultBought || result == kResultPointsShort) {
        g_windowMgr.SendMsgIfOpen(kCashShopPointsWnd, kCashShopMsgPoints, cashPoints, secondPoints);
        g_windowMgr.SendMsgIfOpen(kInGameCashShopWnd, kCashShopMsgPoints, cashPoints, secondPoints);
    }
    if (result == kResultBought) return;
    int32_t textId = kMsgStrNotBought;
    if (result == kResultPointsShort) textId = kMsgStrPointsShort;
    if (result >= kFirstWindowResultWithText && result <= kLastWindowResultWithText)
        textId = kFirstWindowResultText + (result - kFirstWindowResultWithText);
    ShowCashShopLine(MsgStr(textId), kCashRed);
}

void CGameMode::OnCashShopTabItems(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kCashTabItemsHeader);
    if (!reader) return CountDroppedPacket();
    const int32_t count = reader->I16();
    const int32_t tab = reader->I16();
    // The entries the packet really holds, whatever its count says.
    const size_t held = (static_cast<size_t>(length) - kCashTabItemsHeader) / kCashTabItemSize;
    if (count < 0 || static_cast<size_t>(count) > held) return CountDroppedPacket();
    if (tab < 0 || tab >= CClientState::kCashShopTabCount) return;
    auto& items = GetClientState().m_cashShopTabs[static_cast<size_t>(tab)];
    for (int32_t n = 0; n < count; ++n) {
        CashShopItem item;
        item.m_itemId = reader->I32();
        item.m_price = reader->I32();
        item.m_cashTabCode = tab == kSpecialOfferTab ? kNoCashTabCode : static_cast<uint16_t>(tab);
        items.push_back(item);
    }
}
