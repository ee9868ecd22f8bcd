// The memorial dungeon of the player's party: its place in the queue, its
// running times, its notices and its end. The client state keeps the
// dungeon's name, place, times and state; window 137 shows them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "net/CMorConnection.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"

namespace {

constexpr PacketHandlerEntry kMemorialDunPacketHandlers[] = {
    {0x02CB, &CGameMode::OnMemorialDunQueued},
    {0x02CC, &CGameMode::OnMemorialDunWaitNumber},
    {0x02CD, &CGameMode::OnMemorialDunInfo},
    {0x02CE, &CGameMode::OnMemorialDunNotice},
    {0x02D5, &CGameMode::OnMemorialDunClosed},
};

constexpr size_t kQueuedLength = 65;
constexpr size_t kWaitNumberLength = 4;
constexpr size_t kInfoLength = 71;
constexpr size_t kNoticeLength = 10;
constexpr size_t kClosedLength = 2;
constexpr size_t kDungeonNameWidth = 61;

constexpr int32_t kStateWaiting = 0;
constexpr int32_t kStateEnterLimit = 1;
constexpr int32_t kStateNoEnterLimit = 2;

constexpr int32_t kMemorialWndRefresh = 60;
constexpr uint32_t kNoticeColour = 0x64FFFF;
constexpr int32_t kMsgStrQueueRefused = 1345;
constexpr int32_t kMsgStrFirstNoticeKind = 1346;  // kinds 1, 2 and 3 in order
constexpr uint32_t kLastNoticeKind = 3;
constexpr int32_t kMsgStrDungeonClosed = 1349;
constexpr int32_t kClosedBoxWidth = 280;
constexpr int32_t kClosedBoxHeight = 120;
constexpr int32_t kAnswerKeepsGame = 254;

MemorialDungeonBlock& MemorialDungeon() { return GetClientState().m_memorialDungeon; }

bool MemorialWindowWanted() { return GetClientState().m_gameWindowFlags.memorialOpen != 0; }

void MakeMemorialWindow() {
    if (UIWindow* window = g_windowMgr.MakeWindow(kMemorialDunWnd))
        window->SendMsg(nullptr, kMemorialWndRefresh, 0, 0, 0, 0);
}

// The state that an enter limit time gives.
int32_t MemorialStateOfLimit(int32_t enterLimit) { return enterLimit != 0 ? kStateEnterLimit : kStateNoEnterLimit; }

// Sets the state; the window is made and refreshed unless the dungeon stays
// without an enter limit while the window is not wanted.
void ApplyMemorialCreatedState(int32_t newState) {
    const int32_t oldState = MemorialDungeon().m_state;
    MemorialDungeon().m_state = newState;
    if (oldState == kStateNoEnterLimit && newState == kStateNoEnterLimit && !MemorialWindowWanted()) return;
    MakeMemorialWindow();
}

}  // namespace

PacketHandlerList MemorialDunPacketHandlers() { return kMemorialDunPacketHandlers; }

void CGameMode::OnMemorialDunQueued(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kQueuedLength);
    if (!reader) return CountDroppedPacket();
    GetClientState().m_memorialDungeonName = reader->Text(kDungeonNameWidth);
    MemorialDungeon().m_number = reader->I16();
    MemorialDungeon().m_state = kStateWaiting;
    MakeMemorialWindow();
}

void CGameMode::OnMemorialDunWaitNumber(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kWaitNumberLength);
    if (!reader) return CountDroppedPacket();
    MemorialDungeon().m_number = reader->I16();
    UIWindow* window = g_windowMgr.MakeWindow(kMemorialDunWnd);
    if (window == nullptr) return;
    if (MemorialDungeon().m_number < 0) {
        g_windowMgr.DeleteWindow(kMemorialDunWnd);
        chatout::Line(MsgStr(kMsgStrQueueRefused), kNoticeColour);
        return;
    }
    MemorialDungeon().m_state = kStateWaiting;
    window->SendMsg(nullptr, kMemorialWndRefresh, 0, 0, 0, 0);
}

void CGameMode::OnMemorialDunInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kInfoLength);
    if (!reader) return CountDroppedPacket();
    GetClientState().m_memorialDungeonName = reader->Text(kDungeonNameWidth);
    MemorialDungeon().m_values[0] = reader->I32();
    MemorialDungeon().m_values[1] = reader->I32();
    ApplyMemorialCreatedState(MemorialStateOfLimit(MemorialDungeon().m_values[1]));
}

void CGameMode::OnMemorialDunNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNoticeLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t kind = reader->U32();
    MemorialDungeon().m_values[1] = reader->I32();
    const int32_t newState = MemorialStateOfLimit(MemorialDungeon().m_values[1]);
    if (kind == 0) return ApplyMemorialCreatedState(newState);
    MemorialDungeon().m_state = newState;
    g_windowMgr.DeleteWindow(kMemorialDunWnd);
    if (kind <= kLastNoticeKind)
        chatout::Line(MsgStr(kMsgStrFirstNoticeKind + static_cast<int32_t>(kind) - 1), kNoticeColour);
}

void CGameMode::OnMemorialDunClosed(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kClosedLength)) return CountDroppedPacket();
    if (!MemorialWindowWanted()) return;
    g_windowMgr.DeleteWindow(kMemorialDunWnd);
    if (CMorConnection* connection = CMorConnection::GetInstance()) connection->Disconnect();
    const int32_t answer = g_windowMgr.ModalMsgBox(MsgStr(kMsgStrDungeonClosed), 0, 1, 0, 0,
                                                   UIWindowMgr::kMessageBoxTitle, kClosedBoxWidth, kClosedBoxHeight);
    if (answer != kAnswerKeepsGame) SendMsg(kMsgZoneConnectFailed);
}
