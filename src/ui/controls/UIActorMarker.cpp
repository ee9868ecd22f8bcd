#include "ui/controls/UIActorMarker.h"

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "data/CGuildMgr.h"
#include "mode/CGameMode.h"
#include "resource/CBitmapRes.h"
#include "resource/CEmblemRes.h"
#include "resource/CResourceCache.h"
#include "ui/UIResBitmap.h"

namespace {

constexpr uint32_t kMarkerKeyColour = 0xFFFF00FF;
constexpr int32_t kPlainEmblemSize = 24;
constexpr int32_t kFramedEmblemSize = 28;
constexpr int32_t kOffScreen = -100;
constexpr int32_t kEmblemStepPer640 = 10;
constexpr int32_t kMarkerStepPer640 = 5;

// Moves `window` beside the actor when the actor's screen position differs
// from the last one used: x step = screen width x stepPer640 / 640, y step =
// screen height x 100 / 480, both scaled by the actor's screen-scale factor.
void FollowActor(UIWindow& window, const CGameActor& actor, int32_t stepPer640, int32_t& lastX, int32_t& lastY) {
    const int32_t screenX = static_cast<int32_t>(actor.GetScreenX());
    const int32_t screenY = static_cast<int32_t>(actor.GetScreenY());
    if (screenX == lastX && screenY == lastY) return;
    lastX = screenX;
    lastY = screenY;
    const CClientState& state = GetClientState();
    const int32_t dx = state.m_screenWidth * stepPer640 / 640;
    const int32_t dy = state.m_screenHeight * 100 / 480;
    const float scale = actor.m_screenScale;
    window.Move(static_cast<int32_t>(static_cast<float>(screenX) - static_cast<float>(dx) * scale),
                static_cast<int32_t>(static_cast<float>(screenY) - static_cast<float>(dy) * scale));
}

// The emblem picture of a guild as the guild manager names it (asking for a
// missing one); null while it is not there.
const CBitmapRes* EmblemImage(int32_t guildId) {
    CGuildMgr* guilds = CGuildMgr::GetInstance();
    if (guilds == nullptr) return nullptr;
    const std::string name = guilds->GetEmblemResName(guildId);
    if (name.empty()) return nullptr;
    CRes* resource = CResourceCache::GetInstance().GetRes(name.c_str());
    if (const auto* emblem = dynamic_cast<const CEmblemRes*>(resource)) return &emblem->GetPicture();
    return dynamic_cast<const CBitmapRes*>(resource);
}

}  // namespace

// ---- UIEmblemWnd ----

UIEmblemWnd::UIEmblemWnd() : UIWindow(0) { Create(kPlainEmblemSize, kPlainEmblemSize); }

UIEmblemWnd::~UIEmblemWnd() = default;

void UIEmblemWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

void UIEmblemWnd::OnProcess() {
    const bool framed = GetClientState().m_emblemFrameOption != 0;
    if (framed && m_width == kPlainEmblemSize) Resize(kFramedEmblemSize, kFramedEmblemSize);
    if (!framed && m_width == kFramedEmblemSize) Resize(kPlainEmblemSize, kPlainEmblemSize);
    const CGameActor* actor = GetClientState().FindActor(m_actorId);
    if (actor == nullptr) {
        // Forget the last position so that the actor coming back to it
        // brings the emblem back on the screen.
        Move(kOffScreen, kOffScreen);
        m_lastScreenX = kNoScreenPos;
        m_lastScreenY = kNoScreenPos;
        return;
    }
    FollowActor(*this, *actor, kEmblemStepPer640, m_lastScreenX, m_lastScreenY);
    if (EmblemImage(m_guildId) != nullptr) Invalidate();
}

void UIEmblemWnd::OnDraw() {
    ClearDC(kMarkerKeyColour);
    const CClientState& state = GetClientState();
    if (state.IsMapProperty8() == 0 || state.IsMapProperty19() != 0) return;
    const bool framed = state.m_emblemFrameOption == 1;
    if (state.m_emblemFrameOption != 0) DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\emblem_frame.bmp"), true);
    const int32_t offset = framed ? 2 : 0;
    DrawBitmap(offset, offset, EmblemImage(m_guildId), true);
}

intptr_t UIEmblemWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                              intptr_t /*a4*/) {
    if (message == kMsgSetActor) {
        m_actorId = static_cast<int32_t>(a1);
        m_guildId = static_cast<int32_t>(a2);
    } else if (message == kMsgEmblemChanged && a1 == m_guildId) {
        Invalidate();
    }
    return 0;
}

// ---- UIWordDisplayWnd ----

UIWordDisplayWnd::UIWordDisplayWnd() { Create(kPlainEmblemSize, kPlainEmblemSize); }

UIWordDisplayWnd::~UIWordDisplayWnd() = default;

void UIWordDisplayWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

void UIWordDisplayWnd::OnProcess() {
    const CWorld* world = LiveWorld();
    const CGameActor* actor = world != nullptr ? world->GetActorOrPlayer(static_cast<uint32_t>(m_actorId)) : nullptr;
    if (actor != nullptr) FollowActor(*this, *actor, kMarkerStepPer640, m_lastScreenX, m_lastScreenY);
}

void UIWordDisplayWnd::OnDraw() { DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\전장적표시.bmp"), true); }

intptr_t UIWordDisplayWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                   intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message == kMsgSetActor) m_actorId = static_cast<int32_t>(a1);
    return 0;
}
