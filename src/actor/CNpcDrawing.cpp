/*
 * Draws a non-player actor by its display job, or registers just a rectangle for picking it with
 * the mouse. The two area classes first go through ProjectForPick, which sets the screen scale
 * their rectangles are sized with. The sprite paths test m_visible, which drops the actor
 * altogether, and then m_shown, which drops the sprite but still refreshes the screen position.
 */
#include "3dlib/CRenderer.h"
#include "actor/ActorInternals.h"
#include "actor/CNpc.h"
#include "actor/SpriteObjectDrawing.h"
#include "app/CClientState.h"

namespace {

// The one object type that RenderSprite may draw as a black shape while it is hidden.
constexpr uint8_t kSilhouetteType = 5;
// Half the side, before screen ratio and scale: with both at 1 the square reaches 50 to each side
// of the point.
constexpr float kPortalHalfSize = 50.0f;
constexpr float kPortalShadowScale = 3.0f;

}  // namespace

void CNpc::Render(const C3dMatrix& viewMatrix) {
    const int32_t job = GetDisplayJob();
    switch (job) {
        case kPortalClass:
            RenderPortal(viewMatrix);
            return;
        case kEffectSourceClass:
        case kHiddenClass:
            return;
        case kPickAreaClass:
            RenderPickArea(viewMatrix);
            return;
        default:
            if (IsHumanBodyJob(job)) {
                RenderHumanBody(viewMatrix, job);
            } else {
                RenderSprite(viewMatrix, job);
            }
            return;
    }
}

// Must succeed before a caller uses m_screenScale or g_renderer: it refreshes the first and checks
// the second. On false the output values and the scale stay as they were.
bool CNpc::ProjectForPick(const C3dMatrix& viewMatrix, float& screenX, float& screenY, float& rhw) {
    if (g_renderer == nullptr) return false;
    const sprite_drawing::Projection projection = sprite_drawing::Project(m_pos, viewMatrix);
    screenX = projection.screenX;
    screenY = projection.screenY;
    rhw = projection.rhw;
    const float scale = g_renderer->ScaleToScreen(rhw);
    // The test avoids a division by zero; a scale of 0 shrinks the pick rectangle to its point.
    m_screenScale = ScreenSpriteScale > 0.0f ? scale / ScreenSpriteScale : 0.0f;
    return true;
}

// A portal is a square of 100 (scaled) around its point; while the player
// has effects switched off its place shows as a large shadow.
void CNpc::RenderPortal(const C3dMatrix& viewMatrix) {
    // A portal that is not shown registers no pick rectangle and draws no shadow; only its screen
    // position is kept up to date.
    if (m_shown == 0) {
        UpdateScreenPos(viewMatrix);
        return;
    }
    float screenX = 0.0f;
    float screenY = 0.0f;
    float rhw = 0.0f;
    if (!ProjectForPick(viewMatrix, screenX, screenY, rhw)) return;
    const float halfWidth = kPortalHalfSize * g_renderer->GetScreenXRatio() * m_screenScale;
    const float halfHeight = kPortalHalfSize * g_renderer->GetScreenYRatio() * m_screenScale;
    LayerDrawParam bounds;
    bounds.Init(screenX - halfWidth, screenY - halfHeight, screenX + halfWidth, screenY + halfHeight, rhw);
    RegisterPickRect(bounds, screenX, screenY);
    if (GetClientState().m_isEffectOn == 0) DrawShadow(viewMatrix, m_zoom * kPortalShadowScale);
}

// A pick area of areaWidth x areaHeight whose bottom edge is the projected point.
void CNpc::RenderPickArea(const C3dMatrix& viewMatrix) {
    float screenX = 0.0f;
    float screenY = 0.0f;
    float rhw = 0.0f;
    if (!ProjectForPick(viewMatrix, screenX, screenY, rhw)) return;
    // The halving is done in integers before scaling, so a width of 7 gives 3 to each side.
    const float halfWidth =
        static_cast<float>(m_areaWidth / 2) * g_renderer->GetScreenXRatio() * m_screenScale;
    const float halfHeight =
        static_cast<float>(m_areaHeight / 2) * g_renderer->GetScreenYRatio() * m_screenScale;
    LayerDrawParam bounds;
    // The rectangle extends upward only: screenY is its lower edge, so the actor's point lies at
    // the middle of the bottom.
    bounds.Init(screenX - halfWidth, screenY - halfHeight, screenX + halfWidth, screenY, rhw);
    RegisterPickRect(bounds, screenX, screenY);
}

void CNpc::RenderHumanBody(const C3dMatrix& viewMatrix, int32_t job) {
    if (m_visible == 0) return;
    // The shadow needs full opacity, so it disappears as soon as the actor starts to fade.
    if (GetAlpha() == 255) DrawShadow(viewMatrix, m_zoom);
    if (m_shown != 0) {
        DrawMercenarySprite(viewMatrix, job);
    } else {
        UpdateScreenPos(viewMatrix);
    }
}

// With the player's silhouette status a hidden monster shows as a black shape.
void CNpc::RenderSprite(const C3dMatrix& viewMatrix, int32_t job) {
    const bool monsterFlag = IsMonsterJob(job);
    const bool hidden = m_visible == 0 || m_shown == 0;
    // This test comes before the m_visible return below, which would otherwise skip the hidden
    // actor. The black is set at every such draw because ProcessByClass adds 8 to each colour
    // channel per frame until the colour is white again.
    if (hidden && m_objectType == kSilhouetteType && GetClientState().HasStatus(kSilhouetteStatus)) {
        SetARGB(-1, 0, 0, 0);
        DrawSprite(viewMatrix, monsterFlag);
        return;
    }
    if (m_visible == 0) return;
    if (GetAlpha() == 255) DrawShadow(viewMatrix, m_zoom);
    if (m_shown != 0) {
        DrawSprite(viewMatrix, monsterFlag);
    } else {
        UpdateScreenPos(viewMatrix);
    }
}
