/*
 * Runs a floor marker made of pooled quads. Init takes the quads and stores those it got in
 * m_quads, and the other methods work through that list. Process moves and turns each quad by
 * rebuilding its matrix, and Render draws from that state. ApplyToolInfo and the colour and
 * texture setters write only to quads already in the list, so they have to come after Init.
 */
#include "effect/CCommonFloorEffect.h"

#include <algorithm>
#include <cmath>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"

namespace {

constexpr int32_t kCommonFloorRenderFlags = 5;
constexpr const char* kCommonFloorTexture = "effect\\ra_unlimit.tga";
constexpr int32_t kCommonFloorAlpha = 90;
constexpr float kCommonFloorTurnPerFrame = 6.0f;
constexpr float kCommonFloorScale = 15.0f;
constexpr float kCommonFloorHalfTurn = 180.0f;
// Rotation about x that lays a quad flat (radians).
constexpr float kCommonFloorLieFlat = 1.570796f;
constexpr int32_t kCommonFloorToolSrcBlend = 5;
constexpr int32_t kCommonFloorToolDestBlend = 7;  // destination alpha

// The whole degrees of the next angle, brought once into 0..359 the way the
// turn steps it. An angle that is not finite, or so large that it cannot be
// an integer, is reduced to one turn first.
int32_t CommonFloorNextDegrees(float angle, float speed) {
    // Quads start at 0 and 180 and step by 6, so a turn takes 60 frames: 354 + 6 = 360 gives 0,
    // and -10 + 6 = -4 gives 356. Only one turn is taken off per call, so a script angle of 1000
    // goes to 646 and then 292.
    float next = angle + speed;
    if (!std::isfinite(next)) next = 0.0f;
    // Converting a float that does not fit an int32 is undefined, so the reduction has to come
    // before the cast. The cast also drops the fraction, so a speed below one degree would never
    // move a whole positive angle.
    if (std::fabs(next) >= 1.0e6f) next = std::fmod(next, 360.0f);
    auto degrees = static_cast<int32_t>(next);
    if (degrees >= 360) degrees -= 360;
    if (degrees < 0) degrees += 360;
    return degrees;
}

}  // namespace

CCommonFloorEffect::CCommonFloorEffect() : CEffect(kEffectId) {}

CCommonFloorEffect::~CCommonFloorEffect() { CCommonFloorEffect::Release(); }

void CCommonFloorEffect::Init() {
    for (int32_t k = 0; k < kQuadCount; ++k) {
        CParticle* quad = GetParticle(m_pos.x, m_pos.y, m_pos.z, kCommonFloorRenderFlags);
        // A quad the pool cannot supply is left out, so m_quads may hold fewer than kQuadCount
        // entries but never a null. The loops below rely on that and do not check.
        if (quad == nullptr) continue;
        quad->SetTexture(kCommonFloorTexture);
        quad->effectId = m_effectId;
        quad->index = k;
        quad->subIndex = 0;
        quad->type = 1;
        quad->alpha = kCommonFloorAlpha;
        quad->angle = static_cast<float>(k) * kCommonFloorHalfTurn;
        quad->speed = kCommonFloorTurnPerFrame;
        quad->scale = kCommonFloorScale;
        CParticle::SetUnitQuad(quad->corners);
        m_quads.push_back(quad);
    }
}

void CCommonFloorEffect::Process() {
    for (CParticle* quad : m_quads) TurnQuad(quad);
}

void CCommonFloorEffect::TurnQuad(CParticle* quad) const {
    quad->pos = m_pos;
    const int32_t degrees = CommonFloorNextDegrees(quad->angle, quad->speed);
    quad->angle = static_cast<float>(degrees);
    // The order matters: the quad is scaled and spun in its own plane first, then laid flat, which
    // turns the spin into one about the vertical axis. The matrix is built anew each frame, so a
    // scale or angle set by ApplyToolInfo shows after the next Process.
    quad->matrix.MakeScale(quad->scale, quad->scale, 1.0f);
    quad->matrix.AppendRotateZ(static_cast<float>(degrees) / 180.0f * kPi);
    quad->matrix.AppendRotateX(kCommonFloorLieFlat);
    ++quad->age;
}

void CCommonFloorEffect::Render() {
    for (CParticle* quad : m_quads) quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CCommonFloorEffect::Release() { ReleaseParticles(m_quads); }

void CCommonFloorEffect::ApplyToolInfo() {
    for (CParticle* quad : m_quads) {
        quad->renderFlags = kCommonFloorRenderFlags;
        quad->pos = m_pos;
        quad->scale = GetToolFloat(kToolScale);
        quad->angle = static_cast<float>(GetToolInt(kToolAngle));
        // A script value outside 0..255 would spill into the colour bytes.
        quad->alpha = std::clamp(GetToolInt(kToolAlpha), 0, 255);
        // Init does not set the blend pair itself, so a quad gets these two modes only once the
        // tool values are applied.
        quad->srcBlend = kCommonFloorToolSrcBlend;
        quad->destBlend = kCommonFloorToolDestBlend;
        CParticle::SetUnitQuad(quad->corners);
        quad->age = 0;
    }
}

void CCommonFloorEffect::SetParticleColor(int32_t red, int32_t green, int32_t blue) {
    for (CParticle* quad : m_quads) quad->SetColor(red, green, blue);
}

void CCommonFloorEffect::SetTextureName(const char* name) {
    if (name == nullptr) return;
    for (CParticle* quad : m_quads) quad->SetTexture(name);
}
