/*
 * Plays the slot machine as a small state machine over m_action, m_frame, m_stopFrame and
 * m_stopped. A message brings the item id, a click moves from action 0 to 1 and sends that id on,
 * and a second message sets the stop frame and slows the cycling. OnDraw advances the frames while
 * OnProcess watches for the stop. Both use m_tick: first as the time of the last frame change,
 * then as the time of the stop.
 */
#include "ui/windows/chat/CUICollectionSystemWnd.h"

#include <cmath>
#include <string>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr const char* kSlotMachineAct = "collection_slotmachine.act";
constexpr const char* kSlotMachineSpr = "collection_slotmachine.spr";
constexpr uint32_t kSlotMachineKey = 0xFFFF00FF;

uint32_t SlotMachineNowMs() { return platform::GetClock().TimeGetTime(); }

template <typename Resource>
Resource* LoadSlotMachineResource(const char* name) {
    CResourceCache& cache = CResourceCache::GetInstance();
    // Null covers both a missing file and, through the dynamic_cast, a resource of another type.
    if (!cache.IsExistStr(name)) return nullptr;
    return dynamic_cast<Resource*>(cache.GetResStr(name));
}

int32_t SlotMachineTexelOf(float coordinate, int32_t textureSize) {
    // Rounding keeps a product such as 63.9999 on texel 64, where a plain cast would give 63.
    return static_cast<int32_t>(std::lround(coordinate * static_cast<float>(textureSize)));
}

}  // namespace

CUICollectionSystemWnd::CUICollectionSystemWnd()
    : m_act(LoadSlotMachineResource<CActRes>(kSlotMachineAct)),
      m_spr(LoadSlotMachineResource<CSprRes>(kSlotMachineSpr)) {}

CUICollectionSystemWnd::~CUICollectionSystemWnd() = default;

void CUICollectionSystemWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

bool CUICollectionSystemWnd::StopFrameReached() const {
    // A negative stop frame means that no answer has come yet.
    if (m_stopFrame < 0) return false;
    if (m_frame == m_stopFrame) return true;
    const int32_t frames = m_act != nullptr ? m_act->GetMotionCount(m_action) : 0;
    // With 10 frames the last is 9, so a stop frame of 10 counts as reached. Without an action
    // file the count is 0 and any answer does.
    return m_stopFrame >= frames;
}

void CUICollectionSystemWnd::OnProcess() {
    Invalidate();
    if (!StopFrameReached()) return;
    const uint32_t now = SlotMachineNowMs();
    // The first pass after the stop only notes the time, and the closing delay runs from there.
    if (!m_stopped) {
        m_stopped = true;
        m_tick = now;
        return;
    }
    // The unsigned difference stays right when the clock wraps: 0x100 - 0xFFFFFF00 is 0x200, or
    // 512 ms.
    if (now - m_tick > kCloseDelay) g_windowMgr.DeleteWindow(kWindowId);
}

void CUICollectionSystemWnd::DrawMotion() {
    if (m_act == nullptr || m_spr == nullptr) return;
    CDCBitmap* surface = GetSurface();
    if (surface == nullptr) return;
    for (const CSprClip& clip : m_act->GetMotion(m_action, m_frame).clips) {
        if (clip.spriteIndex == -1) continue;
        const CSprImage* image = m_spr->GetImage(clip.spriteType, clip.spriteIndex);
        if (image == nullptr) continue;
        CTexture* texture = nullptr;
        float uv[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // Indexed images have no colours of their own, so their texture comes from the renderer's
        // cache for this palette and is made only when the lookup misses. Other images bring their
        // own texture and keep uv at 0.
        if (clip.spriteType == CSprRes::kIndexedList) {
            if (g_renderer == nullptr) continue;
            const uint32_t* palette = m_spr->GetPalette().data();
            texture = g_renderer->FindCachedSprite(image, palette, uv);
            if (texture == nullptr) texture = g_renderer->CacheSpriteImage(image, palette, uv);
        } else {
            texture = image->texture;
        }
        if (texture == nullptr) continue;
        // Clip offsets count from the middle of the window: at width 200, a clip.x of -30 gives
        // 70.
        surface->DrawTextureBlocks(m_width / 2 + clip.x, m_height / 2 + clip.y, texture,
                                   SlotMachineTexelOf(uv[0], texture->GetWidth()), SlotMachineTexelOf(uv[1], texture->GetHeight()),
                                   image->width, image->height, (clip.flags & 1) != 0, 1, 1);
    }
}

void CUICollectionSystemWnd::OnDraw() {
    ClearDC(kSlotMachineKey);
    DrawMotion();
    // After the stop the frame must stay and m_tick must not move, since OnProcess measures the
    // closing delay from it.
    if (m_stopped) return;
    const uint32_t now = SlotMachineNowMs();
    if (now - m_tick > static_cast<uint32_t>(m_frameDelay)) {
        const int32_t frames = m_act != nullptr ? m_act->GetMotionCount(m_action) : 1;
        m_frame = m_frame + 1 >= frames ? 0 : m_frame + 1;
        m_tick = now;
    }
}

void CUICollectionSystemWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    // Only a click in action 0 pulls; the action changes before the message goes out, so a second
    // click sends nothing.
    if (m_action != 0) return;
    m_action = 1;
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kModeMsgPull, m_itemId, 0, 0, 0);
}

intptr_t CUICollectionSystemWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2,
                                         intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message != kMsgSlotMachine) return 0;
    if (a1 == 0) {
        m_itemId = static_cast<int32_t>(a2);
    } else {
        m_stopFrame = static_cast<int32_t>(a2);
        // Starting again at 0 makes the slow run pass each frame up to the stop: for stop frame 5,
        // five steps of over 200 ms each. Stop frame 0 is reached at once.
        m_frame = 0;
        m_frameDelay = kStoppingFrameDelay;
    }
    return 0;
}
