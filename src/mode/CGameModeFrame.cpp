#include "3dlib/C3dDevice.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/CActorPickNode.h"
#include "3dlib/CRenderer.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "data/CGuildMgr.h"
#include "data/CMapInfoMgr.h"
#include "data/CPlayerNameDictionary.h"
#include "effect/CEffectMgr.h"
#include "world/CMapEnvironment.h"
#include "framework/CAsyncWorkMgr.h"
#include "framework/CFrameCtrl.h"
#include "framework/CMouse.h"
#include "data/CCooltimerMgr.h"
#include "mode/CGameMode.h"
#include "framework/CTimeScheduler.h"
#include "mode/GameSession.h"
#include "mode/PlayerCellLog.h"
#include "mode/packets/LoginPacketFields.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIItemDropCntWnd.h"

namespace {

// The keep-alive request: u32 client milliseconds @2.
constexpr uint16_t kKeepAliveId = 0x0360;
constexpr size_t kKeepAliveLength = 6;
// The answers each frame takes from the asynchronous work manager at most.
constexpr uint32_t kAsyncResponsesPerFrame = 1000;
// The depth of the screen's pick tree.
constexpr int32_t kPickTreeDepth = 2;

// True once `now` has reached `due` on the wrapping millisecond clock.
bool HasReached(uint32_t now, uint32_t due) { return static_cast<int32_t>(now - due) >= 0; }

// True while the count window asks how many pieces of a dropped drag to move.
bool IsCountWindowAsking() {
    const UIWindow* count = g_windowMgr.GetWindow(UIItemDropCntWnd::kWindowId);
    return count != nullptr && count->m_isShown != 0;
}

}  // namespace

void CGameMode::OnUpdate() {
    PumpWindowMessages();
    // A quit that the messages brought ends the loop after this frame: the
    // rest of the frame, long on a crowded map, would only delay the end. A
    // screenshot asked for in the same frame is still taken.
    if (g_sysQuit != 0 && !IsScreenshotPending()) return;
    RunNetworkStep();
    RunKeepAlive(ClockNow());
    RestoreSurfacesIfAsked();
    ProcessFrameInput();
    const int32_t steps = 1 + GetModeFrameCtrl().TakeCarriedFrames();
    for (int32_t step = 0; step < steps; ++step) RunLogicStep();
    GetPlayerCellLog().Note(*this);
    SendPlayerCellToMiniMap();
    UpdateMapEnvironment();
    RunFrameServices();
    DrawFrame();
}

uint32_t CGameMode::ClockNow() {
    platform::Clock* clock = platform::GetServices().clock;
    return clock != nullptr ? clock->TimeGetTime() : 0;
}

void CGameMode::RunNetworkStep() { DispatchPackets(); }

// ---- Keep-alive and the dead-link rule ----

void CGameMode::ScheduleFirstKeepAlive(uint32_t now) {
    if (CMorConnection* connection = CMorConnection::GetInstance())
        connection->m_nextKeepAliveTime = now + kFirstKeepAliveDelay;
    GetGameSession().lastReceiveTime = now;
}

void CGameMode::RunKeepAlive(uint32_t now) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr || !connection->HasSocket()) return;
    if (now - GetGameSession().lastReceiveTime > kDeadLinkTime && !CReplayMgr::GetInstance().IsPlaying()) {
        connection->Disconnect();
        SendMsg(kMsgConnectionClosed);
        return;
    }
    if (!HasReached(now, connection->m_nextKeepAliveTime)) return;
    std::vector<uint8_t> packet = loginpacket::NewFixedPacket(kKeepAliveId, kKeepAliveLength);
    loginpacket::WriteU32(packet, 2, now);
    SendPacket(packet);
    m_tickRequestTime = now;
    GetPingLog().AddPendingRequest(now);
    connection->m_nextKeepAliveTime = now + kKeepAlivePeriod;
}

// ---- The other steps of the frame ----

void CGameMode::RestoreSurfacesIfAsked() {
    if (g_restoreSurfacesReq == 0) return;
    GetC3dDevice().RestoreSurfaces();
    g_windowMgr.InvalidateAllWindows();
    g_restoreSurfacesReq = 0;
}

void CGameMode::ProcessFrameInput() {
    g_mouse.Update();
    const bool dropping = g_mouse.GetLBtn() == BTN_RELEASED && IsDragging() && !IsCountWindowAsking();
    if (g_windowMgr.ProcessInput() == UIWindowMgr::kInputNone) {
        ProcessWorldInput();
    } else {
        CellCursor.hidden = 1;
    }
    if (dropping) DropDrag(g_mouse.GetXPos(), g_mouse.GetYPos());
    // Every window's step of the frame (the shortcut bar's hover and clocks,
    // animations), then the invalidations queued during the frame.
    g_windowMgr.ProcessWindows();
    g_windowMgr.FlushInvalidateQueue();
}

bool CGameMode::IsDragging() const { return m_dragItemInfo.values[7] != 0; }

// A drag ends where the left button comes up: the window under the pointer
// takes it (and ends it), or no window does and message 17 ends it. A
// window that asks how many pieces keeps the record until the count window
// answers; the clicks into that window drop the drag no second time.
void CGameMode::DropDrag(int32_t x, int32_t y) {
    DragRecord drag = m_dragItemInfo;
    if (!g_windowMgr.DropOnWindow(x, y, drag)) SendMsg(kMsgDropOutsideWindows);
}

void CGameMode::RunLogicStep() {
    if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->ProcessAll();
    if (m_world != nullptr) {
        m_world->ProcessFrame();
        if (C3dGround15* ground = m_world->GetGround()) ground->AdvanceWater();
    }
    if (m_view != nullptr) m_view->Update();
}

void CGameMode::UpdateMapEnvironment() { g_mapEnvironment.Update(); }

void CGameMode::RunFrameServices() {
    RunPostedMessages();
    if (CGuildMgr* guilds = CGuildMgr::GetInstance()) guilds->ProcessRequests();
    if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance()) names->ProcessRequests();
    if (CTimeScheduler* scheduler = CTimeScheduler::GetInstance()) scheduler->Run();
    GetNameCards().ProcessNameRequests();
    if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->ProcessResponses(kAsyncResponsesPerFrame);
    if (m_chatRoomJoinPending != 0 && ClockNow() - m_chatRoomJoinSlot.lastTime >= kChatRoomJoinPendingTime)
        m_chatRoomJoinPending = 0;
    ExpireBalloon();
    RunNpcSoundsAndMusic(ClockNow());
}

void CGameMode::RunPostedMessages() {
    // Messages posted while these run wait for the next frame.
    std::vector<PostedMessage> posted;
    posted.swap(m_postedMessages);
    for (const PostedMessage& entry : posted) SendMsg(entry.message, entry.value1, entry.value2);
}

void CGameMode::DrawFrame() {
    if (g_renderer == nullptr) return;
    g_renderer->PurgeSpritePages();
    g_renderer->ClearToBackground();
    CActorPickNode::GetRoot().Build(kPickTreeDepth, 0, 0, g_renderer->GetWidth(), g_renderer->GetHeight());
    if (m_view != nullptr && m_world != nullptr) {
        m_view->Render();
        DrawBotReportArea();
    }
    g_windowMgr.RenderWallpaper();
    g_windowMgr.Render();
    if (CMapInfoMgr* mapInfo = CMapInfoMgr::GetInstance()) mapInfo->DrawMapNameBanner();
    if (CCooltimerMgr* cooldowns = CCooltimerMgr::GetInstance()) cooldowns->RenderQueuedClocks(false);
    DrawCursor();
    DrawFadeIn();
    DrawBattleModeIcon();
    // Without a visible screen (a headless run) the frame's draws are dropped
    // instead of rasterised, as in the login mode.
    if (!g_modeHost.IsScreenShown()) {
        g_renderer->ClearRenderLists();
    } else if (g_renderer->DrawScene()) {
        g_renderer->DrawScreenOverlays();
        // The picture shows when the next frame first draws into the back
        // buffer, or before the pacer's sleep if the GL has finished it by
        // then: the next frame's work up to then runs while the GL finishes
        // this one.
        g_renderer->FlipShownLater();
    }
    if (IsScreenshotPending()) TakeScreenshot();
}
