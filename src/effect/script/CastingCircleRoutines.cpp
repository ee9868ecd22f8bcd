#include <algorithm>
#include <array>

#include "3dlib/CWorld.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"

namespace {

constexpr const char* kBeginSpellSound = "effect\\EF_BeginSpell.wav";

constexpr int32_t kCastingCircleMinFrames = 70;
constexpr int32_t kSpellRingMinFrames = 56;
constexpr int32_t kCastingCirclePrim = 23;
constexpr int32_t kCastingCircleWidePrim = 25;
constexpr int32_t kSpellRingPrim = 30;
constexpr uint8_t kWideCircleKind = 33;
constexpr uint8_t kPlainRingKind = 3;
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

void CMorEffect::LaunchCastingCircle(const char* textureName, uint8_t kind) {
    m_duration = std::max(m_duration, kCastingCircleMinFrames);
    if (m_owner != nullptr) m_pos = m_owner->m_pos;
    const bool wide = kind == kWideCircleKind;
    CEffectPrim* prim = LaunchPrim(wide ? kCastingCircleWidePrim : kCastingCirclePrim, 0.0f, 0.0f, 0.0f);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_renderFlags = kCircleRenderFlags;
    prim->m_lifeTime = m_duration;
    prim->AddTexture(textureName);
    prim->m_scale = wide ? 0.0f : static_cast<float>(kind);
    // Three tilted walls a quarter turn apart and a tall, almost upright
    // fourth one, all rising from the ground.
    struct CircleLayer {
        int16_t alpha;
        int16_t arc;
        float height;
        int16_t angle;
        int16_t tilt;
        float radius;
    };
    constexpr std::array<CircleLayer, 4> kCircleLayers{{{180, 315, 25.0f, 0, 70, 4.5f},
                                                        {180, 315, 22.0f, 90, 57, 5.0f},
                                                        {180, 315, 19.0f, 180, 45, 5.5f},
                                                        {70, 360, 250.0f, 0, 89, 4.0f}}};
    for (size_t k = 0; k < kCircleLayers.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer = PrimLayer{};
        layer.state = 1;
        layer.alpha = kCircleLayers[k].alpha;
        layer.spin = kCircleLayers[k].arc;
        layer.size = kCircleLayers[k].height;
        layer.angle = kCircleLayers[k].angle;
        layer.word = kCircleLayers[k].tilt;
        layer.fvalue = kCircleLayers[k].radius;
    }
}

void CMorEffect::LaunchSpellRing(int32_t baseAlpha, const char* textureName, uint8_t kind) {
    if (m_owner != nullptr) m_pos = m_owner->m_pos;
    if (m_stateCnt != 0) return;
    m_duration = std::max(m_duration, kSpellRingMinFrames);
    CEffectPrim* prim = LaunchPrim(kSpellRingPrim, 0.0f, 0.0f, 0.0f);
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
        if (!fadeIn) continue;
        layer.alpha = 0;
        layer.frame = -5 * i;
    }
}

namespace {

// A casting routine: the effect follows its caster; at frame 0 the casting
// sound plays and the circle is launched.
void BeginCastingCircle(CMorEffect& effect, const char* textureName, uint8_t kind) {
    if (effect.m_owner != nullptr) effect.m_pos = effect.m_owner->m_pos;
    if (effect.m_stateCnt != 0) return;
    effect.PlayScriptSound(kBeginSpellSound);
    effect.LaunchCastingCircle(textureName, kind);
}

// A casting routine with two spell rings, the fainter one launched last.
void BeginSpellRings(CMorEffect& effect, const char* textureName, uint8_t kind) {
    if (effect.m_owner != nullptr) effect.m_pos = effect.m_owner->m_pos;
    if (effect.m_stateCnt != 0) return;
    effect.PlayScriptSound(kBeginSpellSound);
    effect.LaunchSpellRing(45, textureName, kind);
    effect.LaunchSpellRing(25, textureName, kind);
}

// A plain ring: launched at frame 0 where the effect stands, without sound.
void CastPlainRing(CMorEffect& effect, const char* textureName) {
    if (effect.m_stateCnt != 0) return;
    effect.LaunchCastingCircle(textureName, kPlainRingKind);
}

}  // namespace

void CMorEffect::BeginSpellBlue() { BeginCastingCircle(*this, "effect\\ring_blue.tga", 2); }
void CMorEffect::BeginSpellYellow() { BeginCastingCircle(*this, "effect\\ring_yellow.tga", 1); }
void CMorEffect::BeginSpellGreen() { BeginCastingCircle(*this, "effect\\Magic_Green.tga", kWideCircleKind); }
void CMorEffect::BeginSpellYellow2() { BeginCastingCircle(*this, "effect\\ring_yellow.tga", 0); }
void CMorEffect::BeginSpellWhiteRings() { BeginSpellRings(*this, "effect\\ring_white.tga", 0); }
void CMorEffect::BeginSpellViolet() {
    BeginCastingCircle(*this, "effect\\Magic_Violet.tga", kWideCircleKind);
}
void CMorEffect::BeginSpellYellow3() {
    BeginCastingCircle(*this, "effect\\ring_yellow.tga", kWideCircleKind);
}
void CMorEffect::BeginSpellYellowRings() { BeginSpellRings(*this, "effect\\ring_yellow.tga", 1); }

// The reduced texture only when the minimal-effect flag is exactly 1.
void CMorEffect::BeginSpellEarthDrive() {
    const char* textureName = GetClientState().m_minEffect == 1
                                  ? "effect\\mineffect\\new_earthdrive\\ring_brown.tga"
                                  : "effect\\new_earthdrive\\ring_brown.tga";
    BeginCastingCircle(*this, textureName, kWideCircleKind);
}

void CMorEffect::CastRingBlack() { CastPlainRing(*this, "effect\\ring_black.tga"); }
void CMorEffect::CastRingRed() { CastPlainRing(*this, "effect\\ring_red.tga"); }
void CMorEffect::CastRingBlue() { CastPlainRing(*this, "effect\\ring_blue.tga"); }
void CMorEffect::CastRingYellow() { CastPlainRing(*this, "effect\\ring_yellow.tga"); }
void CMorEffect::CastRingJadu() { CastPlainRing(*this, "effect\\ring_jadu.tga"); }
void CMorEffect::CastRingBrown() { CastPlainRing(*this, "effect\\ring_brown.tga"); }
void CMorEffect::CastRingWhite() { CastPlainRing(*this, "effect\\ring_white.tga"); }
void CMorEffect::CastRingPurple() { CastPlainRing(*this, "effect\\ring_purple.tga"); }
