// The game mode's network step: every packet the servers send during play
// enters the game here and goes to its handler through the dispatch table.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "mode/CGameMode.h"
#include "mode/GameSession.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

constexpr uint32_t kMillisecondsPerHour = 3600000;
constexpr char kPlayTimeFormat[] = "%d 시간이 경과했습니다.";
constexpr char kPlayTimeWarning[] = "과도한 게임이용은 정상적인 일상생활에 지장을 줄 수 있습니다.";
constexpr int32_t kPlayTimeLineBytes = 72;
constexpr int32_t kNoticeBalloonCreateSize = 8;
constexpr int32_t kNoticeBalloonY = 51;
constexpr int32_t kNoticeLayoutWidth = 640;
constexpr int32_t kNoticeLayoutCentre = 320;
constexpr uint32_t kNoticeTextColour = 0x62B0FF;

constexpr int32_t kReplayControlWnd = 187;
constexpr int32_t kReplayRecordWnd = 198;
constexpr int32_t kReplayControlTick = 60;
constexpr int32_t kReplayRecordTick = 116;
constexpr int32_t kPeriodicHeaderSave = 12;

// The buffer every received packet is copied to; handlers read their packet
// from it and keep no pointer into it beyond their call.
std::array<uint8_t, CMorConnection::kMaxPacketLength>& PacketBuffer() {
    static std::array<uint8_t, CMorConnection::kMaxPacketLength> buffer{};
    return buffer;
}

int64_t ReadCounter() {
    int64_t ticks = 0;
    QueryCounter(ticks);
    return ticks;
}

// True while the frame's packet budget (a third of a frame's counter ticks)
// is not spent.
bool WithinBudget(int64_t startTicks) {
    const CConfigMgr* config = InstanceCConfigMgr();
    if (config == nullptr) return true;
    return CounterTicksBetween(startTicks, ReadCounter()) <= config->GetTicksPerFrame() / 3;
}

}  // namespace

void CGameMode::DispatchPackets() {
    std::array<uint8_t, CMorConnection::kMaxPacketLength>& buffer = PacketBuffer();
    buffer.fill(0);
    CReplayMgr& replay = CReplayMgr::GetInstance();
    const bool playing = replay.IsPlaying();
    const uint32_t now = Now();
    RemoveExpiredNoticeBalloon(now);
    RemoveExpiredLowerNoticeBalloon(now);
    CMorConnection* connection = CMorConnection::GetInstance();
    // The link failed at this step's poll: the packets that arrived before
    // the failure are still handled, then the link is dropped (unless one of
    // them made a new one), so that the player is told once.
    bool linkLost = false;
    if (!playing) {
        ShowPlayTimeNotice(now);
        if (connection != nullptr) {
            if (!connection->Poll()) {
                linkLost = true;
                if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kMsgConnectionClosed, 0, 0, 0);
            }
            // The 4 bytes after a character-server login are no packet: this
            // step ends once they are dropped (or while they have not all
            // arrived).
            if (connection->SkipRawPrefix()) {
                if (linkLost) connection->Disconnect();
                return;
            }
        }
    }
    DriveReplayWindows();

    const int64_t start = InstanceCConfigMgr() != nullptr ? ReadCounter() : 0;
    // A handler that switches modes ends the step: the packets after it
    // belong to the next mode.
    while (IsRunning() && WithinBudget(start)) {
        int32_t length = 0;
        if (playing) {
            length = replay.ReadPacket(buffer.data(), buffer.size());
        } else if (connection != nullptr) {
            length = connection->RecvPacket(buffer.data());
            if (length > 0) {
                if (replay.GetSpeedMode() == CReplayMgr::kModeRecording)
                    replay.RecordPacket(length, buffer.data(), CReplayMgr::kStampNow, 0);
                replay.StoreLatestPacket(GetPacketId(buffer.data()), length, buffer.data());
            }
        }
        if (length < 2) break;
        GetGameSession().lastReceiveTime = Now();
        HandleDispatchedPacket(buffer.data(), length);
    }
    if (linkLost && connection->HasError()) connection->Disconnect();
    replay.ApplyPendingSeek();
}

void CGameMode::HandleDispatchedPacket(const uint8_t* packet, int32_t length) {
    const uint16_t id = GetPacketId(packet);
    const PacketDispatchEntry& entry = PacketDispatchTable::GetInstance().Find(id);
    switch (entry.kind) {
        case PacketEntryKind::Handler:
            (this->*entry.handler)(packet, length);
            return;
        case PacketEntryKind::Echo:
            SendEchoPacket(static_cast<uint16_t>(id + PacketDispatchTable::kEchoReplyOffset));
            return;
        case PacketEntryKind::Ignored:
        case PacketEntryKind::HandlerNotWritten:
            return;
        case PacketEntryKind::Default:
            if (CMorConnection* connection = CMorConnection::GetInstance()) connection->ResetQueues();
            return;
    }
}

void CGameMode::SendEchoPacket(uint16_t id) {
    const std::array<uint8_t, 2> packet{static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)};
    if (CMorConnection* connection = CMorConnection::GetInstance())
        connection->Send(static_cast<int32_t>(packet.size()), packet.data());
}

std::optional<loginpacket::LoginPacketView> CGameMode::ViewPacket(const uint8_t* packet, int32_t length,
                                                                  uint16_t id, size_t layoutLength) {
    std::optional<loginpacket::LoginPacketView> view =
        length > 0
            ? loginpacket::LoginPacketView::Fixed(packet, static_cast<size_t>(length), id, layoutLength)
            : std::nullopt;
    if (!view) CountDroppedPacket();
    return view;
}

UITransBalloonText* CGameMode::GetNoticeBalloon() const {
    // The window manager owns the balloon and may have destroyed it.
    if (m_noticeBalloon == nullptr) return nullptr;
    const std::vector<UIWindow*>& windows = g_windowMgr.GetWindowList();
    if (std::find(windows.begin(), windows.end(), m_noticeBalloon) == windows.end()) return nullptr;
    return m_noticeBalloon;
}

void CGameMode::RemoveExpiredNoticeBalloon(uint32_t now) {
    UITransBalloonText* balloon = GetNoticeBalloon();
    if (balloon == nullptr) {
        m_noticeBalloon = nullptr;
        return;
    }
    if (now - m_noticeBalloonTime < kNoticeBalloonLifetime) return;
    g_windowMgr.RemoveWindowNow(balloon);
    m_noticeBalloon = nullptr;
}

void CGameMode::ShowPlayTimeNotice(uint32_t now) {
    const uint32_t hours = (now - GetClientState().m_loginTime) / kMillisecondsPerHour;
    GameSession& session = GetGameSession();
    if (hours == 0 || static_cast<int32_t>(hours) == session.lastNotifiedPlayHours) return;
    m_noticeBalloonTime = now;
    UITransBalloonText* balloon = GetNoticeBalloon();
    if (balloon == nullptr) {
        balloon = new UITransBalloonText();
        balloon->Create(kNoticeBalloonCreateSize, kNoticeBalloonCreateSize);
        g_windowMgr.AddWindowAtBack(balloon);
        m_noticeBalloon = balloon;
    }
    char text[128];
    std::snprintf(text, sizeof(text), kPlayTimeFormat, static_cast<int32_t>(hours));
    balloon->SetText(text, kPlayTimeLineBytes);
    balloon->AddLine(kPlayTimeWarning);
    const int32_t x =
        (g_windowMgr.m_screenWidth - kNoticeLayoutWidth) / 2 - balloon->m_width / 2 + kNoticeLayoutCentre;
    balloon->Move(x, kNoticeBalloonY);
    balloon->m_textColor = kNoticeTextColour;
    balloon->m_shadowColor = 0;
    session.lastNotifiedPlayHours = static_cast<int32_t>(hours);
}

void CGameMode::DriveReplayWindows() {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    switch (replay.GetSpeedMode()) {
        case CReplayMgr::kModePlaying:
            g_windowMgr.SendMsgIfOpen(kReplayControlWnd, kReplayControlTick);
            return;
        case CReplayMgr::kModeRecording:
            replay.SaveHeader(kPeriodicHeaderSave);
            g_windowMgr.SendMsgIfOpen(kReplayRecordWnd, kReplayRecordTick);
            return;
        default:
            return;
    }
}
