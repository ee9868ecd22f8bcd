/*
 * Launches spell rings on an effect's first frame and fills the four layers of each ring primitive
 * from a kind number. BeginSpellRings plays the casting sound and calls CastingCircle twice, so
 * two primitives with different base alphas share one place. The kind picks the scale and the size
 * of the largest layer, while the effect's duration decides between full alpha at once and a
 * staggered fade-in. On later frames both routines only copy the owner's position into the effect.
 */
#include <algorithm>
#include <array>

#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "framework/CSoundMgr.h"
#include "world/CWorld.h"

namespace {

constexpr const char* kBeginSpellSound = "effect\\EF_BeginSpell.wav";

constexpr int32_t kSpellRingMinFrames = 56;
constexpr int32_t kSpellRingPrim = 30;
constexpr int32_t kCircleRenderFlags = 5;
// Spell rings of a short effect fade in one layer after the other.
constexpr int32_t kSpellRingFadeInDuration = 60;
constexpr int16_t kSpellRingArc = 360;
constexpr float kSpellRingRadius = 4.1f;
constexpr int16_t kSpellRingTilt = 80;

// The scale of a spell ring by its kind.
float SpellRingScale(uint8_t kind) {
    switch (kind) {
        case 1:
            return 8.0f;
        case 3:
            return 10.0f;
        case 4:
            return 11.0f;
        case 5:
            return 4.0f;
        case 6:
            return 12.0f;
        case 15:
            return 7.0f;
        case 20:
        case 21:
        case 22:
        case 23:
            // Kinds 20 to 23 give scales 24 to 27.
            return static_cast<float>(kind + 4);
        case 31:
            return 31.0f;
        case 42:
            return 42.0f;
        case 43:
            return 43.0f;
        default:
            return 5.0f;
    }
}

// The size of the largest of the four layers; each next layer is one smaller.
float SpellRingLargestSize(uint8_t kind) {
    if (kind == 2) return 25.0f;
    if (kind == 22) return 15.0f;
    return 20.0f;
}

}  // namespace

void CMorEffect::CastingCircle(int32_t baseAlpha, const char* textureName, uint8_t kind) {
    // The copy comes before the frame test, so the effect keeps following its owner after the
    // rings are launched.
    if (m_owner != nullptr) m_pos = m_owner->m_pos;
    if (m_stateCnt != 0) return;
    // This raises the effect's own duration, not just the primitive's life. The fade-in test below
    // reads the raised value, so only durations 56 to 60 count as short.
    m_duration = std::max(m_duration, kSpellRingMinFrames);
    CEffectPrim* prim = LaunchPrim(kSpellRingPrim, 0.0f, 0.0f, 0.0f);
    // Stored before the null test, so a failed launch leaves m_lastPrim null rather than pointing
    // at an earlier primitive.
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_renderFlags = kCircleRenderFlags;
    prim->m_lifeTime = m_duration;
    prim->AddTexture(textureName);
    prim->m_scale = SpellRingScale(kind);
    const float largest = SpellRingLargestSize(kind);
    const bool fadeIn = m_duration <= kSpellRingFadeInDuration;
    constexpr int16_t kAngles[4] = {180, 270, 0, 90};
    for (int32_t i = 0; i < 4; ++i) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(i)];
        layer.state = 1;
        layer.size = largest - static_cast<float>(i);
        layer.angle = kAngles[i];
        // The largest layer is the most opaque: a base alpha of 45 gives 180, 135, 90 and 45, and
        // a base of 25 gives 160, 115, 70 and 25.
        layer.alpha = static_cast<int16_t>(baseAlpha + 45 * (3 - i));
        layer.frame = 0;
        // A closed, steep ring wall whose alpha falls from the kind's frame on.
        layer.spin = kSpellRingArc;
        layer.fvalue = kSpellRingRadius;
        layer.word = kSpellRingTilt;
        layer.viewAngle = kind;
        layer.point[0].y = 0.0f;
    }
    for (int32_t i = 0; i < 4; ++i) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(i)];
        routinekit::ClearSegments(layer);
        // Longer effects keep the alphas set in the first loop; short ones have them replaced by 0
        // here.
        if (!fadeIn) continue;
        layer.alpha = 0;
        // The start frames are 0, -5, -10 and -15, which puts five frames between one layer and
        // the next.
        layer.frame = -5 * i;
    }
}

namespace {

// A casting routine with two spell rings, the fainter one launched last.
void BeginSpellRings(CMorEffect& effect, const char* textureName, uint8_t kind) {
    if (effect.m_owner != nullptr) effect.m_pos = effect.m_owner->m_pos;
    if (effect.m_stateCnt != 0) return;
    effect.PlayScriptSound(kBeginSpellSound);
    // The second call repeats the owner copy and the duration minimum without changing the result.
    // Afterwards m_lastPrim refers to the primitive of the second call.
    effect.CastingCircle(45, textureName, kind);
    effect.CastingCircle(25, textureName, kind);
}

}  // namespace

void CMorEffect::BeginSpellWhiteRings() { BeginSpellRings(*this, "effect\\ring_white.tga", 0); }
void CMorEffect::BeginSpellYellowRings() { BeginSpellRings(*this, "effect\\ring_yellow.tga", 1); }
