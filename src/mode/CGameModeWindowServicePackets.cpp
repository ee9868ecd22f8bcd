// Packets that open, close or feed one window: the account-limited tool,
// the spell list, the NPC talk window, the mail box icon, the cash shop, the
// taming and collection results and the merge list.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/GameRequestPackets.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// Connects server packets to single windows: handlers check the length, then open or close a
// window or send it a message. Single results and states go through SendMsgIfOpen and are lost
// when the window is closed, while the spell and merge lists create their window and need at least
// one usable entry to do so. The limited tool uses one window message for three kinds of data,
// told apart by its first argument. The cash shop packet works as a toggle.
constexpr PacketHandlerEntry kWindowServicePacketHandlers[] = {
    {0x0B49, &CGameMode::OnLimitedToolState},    {0x0B4B, &CGameMode::OnLimitedToolResult},
    {0x0B50, &CGameMode::OnLimitedToolOpen},     {0x0B52, &CGameMode::OnLimitedToolClose},
    {0x0B54, &CGameMode::OnLimitedToolValue},    {0x0AFB, &CGameMode::OnSpellList2},
    {0x08D6, &CGameMode::OnSayDialogMessage75},  {0x09E7, &CGameMode::OnMailBoxIcon},
    {0x0B6E, &CGameMode::OnCashShopOpenOrClose}, {0x01A0, &CGameMode::OnTamingResult},
    {0x08B6, &CGameMode::OnCollectionResult},    {0x096D, &CGameMode::OnMergeItemList},
};

// Whole lengths of the fixed packets and the heads of the lists.
constexpr size_t kLimitedToolIdOnlyLength = 2;
constexpr size_t kLimitedToolStateLength = 4;
constexpr size_t kLimitedToolResultLength = 4;
// Two id bytes, a 2-byte kind and a 4-byte value.
constexpr size_t kLimitedToolValueLength = 8;
// The head of a list is its id and length, 2 bytes each; the number of entries is worked out from
// the length.
constexpr size_t kSpellListHeadLength = 4;
constexpr size_t kSpellListEntryLength = 4;
constexpr size_t kSayDialogMessageLength = 6;
constexpr size_t kMailBoxIconLength = 3;
// Two id bytes and three 4-byte fields: 2 + 3 * 4 = 14.
constexpr size_t kCashShopOpenLength = 14;
constexpr size_t kResultByteLength = 3;
constexpr size_t kMergeListHeadLength = 4;
constexpr size_t kMergeListEntryLength = 2;

// The account-limited tool window and what its message 64 carries first.
constexpr int32_t kLimitedToolWnd = 340;
constexpr int32_t kLimitedToolMsg = 64;
// First argument of message 64: it tells the window how to read the second one, so these values
// must match what the window expects.
constexpr intptr_t kLimitedToolPartValue = 0;
constexpr intptr_t kLimitedToolPartState = 1;
constexpr intptr_t kLimitedToolPartResult = 2;
constexpr int16_t kLimitedToolStateRefused = 2;
constexpr int16_t kLimitedToolStateLast = 3;
// The refusal code differs between the two packets: 1 in the value packet, 2 in the state packet.
constexpr int16_t kLimitedToolValueRefused = 1;
constexpr int32_t kMsgStrLimitedToolStateRefused = 2517;
constexpr int32_t kMsgStrLimitedToolValueRefused = 2513;
constexpr uint32_t kLimitedToolNoticeRed = 0x0000FF;

constexpr int32_t kSpellListWnd = 99;
constexpr int32_t kSpellListMsgAdd = 31;

constexpr int32_t kSayDialogMessageWnd = 16;
constexpr int32_t kSayDialogMsg75 = 75;

constexpr uint8_t kMailBoxStateNew = 1;
constexpr int32_t kMailBoxWnd = 262;
constexpr int32_t kMailMenuIconWnd = 307;
constexpr int32_t kMailMenuIconMsgMark = 6;
constexpr intptr_t kMenuIconMailMarkA = 271;
constexpr intptr_t kMenuIconMailMarkB = 461;
constexpr intptr_t kMenuIconMailMarkOn = 1;

constexpr int32_t kCashShopOpenWnd = 318;
constexpr int32_t kCashShopMsgTab = 164;
constexpr int32_t kCashShopMsgBalance = 120;
constexpr int32_t kModeMsgCashShopNotMade = 323;

// The stop frame of the taming and collection windows: 7 for a catch, 3
// for a miss.
constexpr int32_t kTamingResultWnd = 91;
constexpr int32_t kCollectionResultWnd = 196;
constexpr int32_t kStopFrameMsg = 80;
constexpr intptr_t kStopFrameFirst = 1;
constexpr intptr_t kStopFrameHit = 7;
constexpr intptr_t kStopFrameMiss = 3;

constexpr int32_t kMergeListWnd = 227;
constexpr int32_t kMergeItemMsgSetItems = 34;
constexpr uint16_t kMergeListEmptyAnswer = 0x0974;

// Returns void, which lets a handler print the notice and leave in a single return statement.
void LimitedToolRedNotice(int32_t messageId) { chatout::Line(MsgStr(messageId), kLimitedToolNoticeRed); }

// A nonzero result is a hit and stops at frame 7, zero is a miss and stops at frame 3. If the
// window is no longer open, the result has no visible effect.
void SendResultStopFrame(int32_t windowId, uint8_t result) {
    g_windowMgr.SendMsgIfOpen(windowId, kStopFrameMsg, kStopFrameFirst,
                              result != 0 ? kStopFrameHit : kStopFrameMiss);
}

}  // namespace

PacketHandlerList WindowServicePacketHandlers() { return kWindowServicePacketHandlers; }

// ---- The account-limited tool ----

void CGameMode::OnLimitedToolState(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kLimitedToolStateLength);
    if (!reader) return CountDroppedPacket();
    // Read as signed, so 0xFFFF becomes -1 and fails the range test below.
    const int16_t kind = reader->I16();
    // This test has to come first: 2 also lies in the range 0 to 3, and would otherwise be sent to
    // the window instead of printing the notice. States 0, 1 and 3 go on to the window.
    if (kind == kLimitedToolStateRefused) return LimitedToolRedNotice(kMsgStrLimitedToolStateRefused);
    if (kind >= 0 && kind <= kLimitedToolStateLast)
        g_windowMgr.SendMsgIfOpen(kLimitedToolWnd, kLimitedToolMsg, kLimitedToolPartState, kind);
}

void CGameMode::OnLimitedToolResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kLimitedToolResultLength);
    if (!reader) return CountDroppedPacket();
    // Zero is the one result the window hears about; other values are dropped without a notice.
    if (reader->U16() == 0)
        g_windowMgr.SendMsgIfOpen(kLimitedToolWnd, kLimitedToolMsg, kLimitedToolPartResult, 0);
}

void CGameMode::OnLimitedToolOpen(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kLimitedToolIdOnlyLength)) return CountDroppedPacket();
    // An open window is left alone, so a repeated packet does not call MakeWindow on it again.
    if (!g_windowMgr.IsWindowOpen(kLimitedToolWnd)) g_windowMgr.MakeWindow(kLimitedToolWnd);
}

void CGameMode::OnLimitedToolClose(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kLimitedToolIdOnlyLength)) return CountDroppedPacket();
    g_windowMgr.DeleteWindow(kLimitedToolWnd);
}

void CGameMode::OnLimitedToolValue(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kLimitedToolValueLength);
    if (!reader) return CountDroppedPacket();
    const int16_t kind = reader->I16();
    const uint32_t value = reader->U32();
    // Kind 0 delivers the value to the window, kind 1 prints the refusal and ignores the value,
    // and other kinds do nothing.
    if (kind == 0) {
        g_windowMgr.SendMsgIfOpen(kLimitedToolWnd, kLimitedToolMsg, kLimitedToolPartValue,
                                  static_cast<intptr_t>(value));
    } else if (kind == kLimitedToolValueRefused) {
        LimitedToolRedNotice(kMsgStrLimitedToolValueRefused);
    }
}

// ---- The spell list ----

// Only the values above 0 are spells; a list without one opens nothing.
void CGameMode::OnSpellList2(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kSpellListHeadLength);
    if (!reader) return CountDroppedPacket();
    // Length 16 gives (16 - 4) / 4 = 3 entries; leftover bytes that do not fill an entry are
    // ignored.
    const size_t count = (static_cast<size_t>(length) - kSpellListHeadLength) / kSpellListEntryLength;
    std::vector<int32_t> spells;
    for (size_t n = 0; n < count; ++n) {
        // The value is signed, so 0xFFFFFFFF is -1 and is filtered out along with 0.
        const int32_t value = reader->I32();
        if (value > 0) spells.push_back(value);
    }
    // The list is filtered completely before the window is made, so a packet of nothing but zeros
    // leaves the screen unchanged.
    if (spells.empty()) return;
    UIWindow* window = g_windowMgr.MakeWindow(kSpellListWnd);
    if (window == nullptr) return;
    // Each spell is a separate message, sent in packet order.
    for (const int32_t spell : spells) window->SendMsg(nullptr, kSpellListMsgAdd, spell, 0, 0, 0);
}

// ---- The NPC talk window and the mail box icon ----

void CGameMode::OnSayDialogMessage75(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kSayDialogMessageLength)) return CountDroppedPacket();
    // The packet acts as a bare signal: the four bytes after its id are not read, and the window
    // gets no arguments.
    g_windowMgr.SendMsgIfOpen(kSayDialogMessageWnd, kSayDialogMsg75);
}

void CGameMode::OnMailBoxIcon(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMailBoxIconLength);
    if (!reader) return CountDroppedPacket();
    // State 1 announces mail; any other value removes window 262 and leaves the mark on the menu
    // icon untouched.
    if (reader->U8() != kMailBoxStateNew) {
        g_windowMgr.DeleteWindow(kMailBoxWnd);
        return;
    }
    if (!g_windowMgr.IsWindowOpen(kMailBoxWnd)) g_windowMgr.MakeWindow(kMailBoxWnd);
    // The menu icon is a different window and may be closed, in which case the mark is not set.
    // The mark is sent even when window 262 was already open.
    g_windowMgr.SendMsgIfOpen(kMailMenuIconWnd, kMailMenuIconMsgMark, kMenuIconMailMarkA, kMenuIconMailMarkB,
                              kMenuIconMailMarkOn);
}

// ---- The cash shop ----

// An open cash shop is closed (the window manager tells the server); a
// closed one opens on the tab with the two balances.
void CGameMode::OnCashShopOpenOrClose(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCashShopOpenLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t cash = reader->U32();
    const uint32_t freeCash = reader->U32();
    const uint32_t tab = reader->U32();
    // The packet does not say whether to open or close, so the window's present state decides.
    // When closing, the tab and balances just read are ignored.
    if (g_windowMgr.IsWindowOpen(kCashShopOpenWnd)) {
        g_windowMgr.DeleteWindow(kCashShopOpenWnd);
        return;
    }
    UIWindow* window = g_windowMgr.MakeWindow(kCashShopOpenWnd);
    if (window == nullptr) {
        // If the shop window could not be made, the running mode is told which tab was wanted.
        // There may be no current mode, hence the test.
        if (CMode* mode = g_modeHost.GetCurrentMode())
            mode->SendMsg(kModeMsgCashShopNotMade, static_cast<intptr_t>(tab), 0, 0);
        return;
    }
    // The tab is set before the balances are delivered, both on the window that was just made.
    window->SendMsg(nullptr, kCashShopMsgTab, static_cast<intptr_t>(tab), 0, 0, 0);
    window->SendMsg(nullptr, kCashShopMsgBalance, static_cast<intptr_t>(cash),
                    static_cast<intptr_t>(freeCash), 0, 0);
}

// ---- The taming and collection results ----

void CGameMode::OnTamingResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kResultByteLength);
    if (!reader) return CountDroppedPacket();
    SendResultStopFrame(kTamingResultWnd, reader->U8());
}

void CGameMode::OnCollectionResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kResultByteLength);
    if (!reader) return CountDroppedPacket();
    // Same layout and frames as the taming result, for a different window: result 1 stops at frame
    // 7, result 0 at frame 3.
    SendResultStopFrame(kCollectionResultWnd, reader->U8());
}

// ---- The merge list ----

// The inventory indices that can be merged open the merge window; without
// one the client answers at once that it merges nothing.
void CGameMode::OnMergeItemList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kMergeListHeadLength);
    if (!reader) return CountDroppedPacket();
    // Each index takes 2 bytes: length 10 gives (10 - 4) / 2 = 3 indices, length 4 gives none.
    const size_t count = (static_cast<size_t>(length) - kMergeListHeadLength) / kMergeListEntryLength;
    if (count == 0) {
        // The answer consists of the packet id alone and is sent without opening the window.
        SendPacket(gamerequest::BuildIdOnly(kMergeListEmptyAnswer));
        return;
    }
    std::vector<int16_t> indices;
    indices.reserve(count);
    for (size_t n = 0; n < count; ++n) indices.push_back(reader->I16());
    UIWindow* window = g_windowMgr.MakeWindow(kMergeListWnd);
    if (window == nullptr) return;
    // The window gets a pointer to the local vector and the number of indices, not bytes. The
    // pointer is valid until this handler returns.
    window->SendMsg(nullptr, kMergeItemMsgSetItems, reinterpret_cast<intptr_t>(indices.data()),
                    static_cast<intptr_t>(indices.size()), 0, 0);
}
