// The screen fades of the modes.

#include "3dlib/CRenderer.h"
#include "3dlib/ScreenRects.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CSoundMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint32_t kFadeMs = 255;
constexpr const char* kFadeLogo = "mor_logo.bmp";
constexpr int kLogoRightMargin = 192;
constexpr int kLogoBottomMargin = 122;

// The time stamp shared by fade-in and fade-out.
uint32_t g_fadeStamp = 0;

// A black rectangle over the whole screen with `alpha`.
void DrawBlackScreen(uint32_t alpha) {
    RenderFillRect(0, 0, g_renderer->GetWidth(), g_renderer->GetHeight(), (alpha & 0xFF) << 24);
}

// The logo drawn over a fade-out; null when it cannot be loaded.
const CBitmapRes* FadeLogo() {
    return dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(kFadeLogo));
}

}  // namespace

void CMode::DrawFadeIn() {
    platform::Clock& clock = platform::GetClock();
    if (m_fadeInPending != 0) {
        g_fadeStamp = clock.TimeGetTime();
        if (CSoundMgr* sound = CSoundMgr::GetInstance()) sound->FadeInBgm();
        m_fadeInPending = 0;
    }
    const uint32_t elapsed = clock.TimeGetTime() - g_fadeStamp;
    if (elapsed < kFadeMs && g_renderer != nullptr) DrawBlackScreen(kFadeMs - elapsed);
}

void CMode::FadeOutScreen(bool drawLogo) {
    if (CSoundMgr* sound = CSoundMgr::GetInstance()) sound->FadeOutBgm();
    platform::Clock& clock = platform::GetClock();
    g_fadeStamp = clock.TimeGetTime();
    // The fade is only something to watch: where nobody sees the screen, the
    // mode ends without waiting for it.
    if (g_renderer == nullptr || !g_modeHost.IsScreenShown()) return;
    g_renderer->SaveScreen();
    for (uint32_t elapsed = 0; elapsed < kFadeMs; elapsed = clock.TimeGetTime() - g_fadeStamp) {
        DrawBlackScreen(elapsed);
        if (drawLogo) {
            g_windowMgr.DrawBitmapAt(g_renderer->GetWidth() - kLogoRightMargin,
                                     g_renderer->GetHeight() - kLogoBottomMargin, FadeLogo());
        }
        if (g_renderer->DrawScene()) g_renderer->Flip(false);
        g_renderer->RestoreScreen();
        // Each step gives up a millisecond, so the fade ends on any clock.
        clock.Sleep(1);
    }
}
