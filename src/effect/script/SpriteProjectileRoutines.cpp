// Sprite projectiles, summoned figures and screen sparks: sprites that fly
// from the effect toward its target, monster figures standing in a circle
// around the effect, sprites that orbit or loop in place, spark bursts over
// the owner, a faded owner, a clip and two spell rings.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "3dlib/CRenderer.h"
#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "resource/C3dAttr.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr uint32_t kProjectileSpriteBit = 0x200;

// Sets the sprite and action files of `base` (a path without extension).
void SetProjectileSprite(CEffectPrim& prim, const std::string& base) {
    prim.SetSprRes((base + ".spr").c_str());
    prim.SetActRes((base + ".act").c_str());
}

void AddProjectileRenderBit(CEffectPrim& prim, uint32_t bit) {
    prim.m_renderFlags = static_cast<int32_t>(static_cast<uint32_t>(prim.m_renderFlags) | bit);
}

// The camera heading of the game mode's view in whole degrees (0 without a view).
int32_t ProjectileCameraHeading() {
    const CView* view = LiveView();
    return view != nullptr ? TruncateScriptValue(view->GetLongitude()) : 0;
}

// The ground height under (x, z), or `fallback` on a world without ground.
float ProjectileGroundHeight(float x, float z, float fallback) {
    const CWorld* world = LiveWorld();
    const C3dAttr* ground = world != nullptr ? world->GetAttr() : nullptr;
    return ground != nullptr ? ground->GetHeight(x, z) : fallback;
}

// ---- Summoned figures ----

// One summoned monster kind. The figure of frame f stands at angle
// angleStep x f (when angleStep is 0: a random angle, then a random radius
// of 5 to 49) and at radius and
// scale picked by f % cycle; a random part is added to the scale where
// scaleRange is above 0. An interval of 0 is drawn as rand() % 3 + 6.
struct SummonFigureRow {
    const char* sprite;
    int32_t frameLimit;
    int32_t angleStep;
    int32_t cycle;
    std::array<float, 3> radius;
    std::array<float, 3> scale;
    int32_t scaleRange;
    float scaleStep;
    uint8_t segKind;
    int32_t interval;
    int32_t actionBase;
    bool randomDirection;  // the action is actionBase + rand() % 8
};

constexpr int32_t kSummonRandomInterval = 0;

constexpr std::array<SummonFigureRow, 16> kSummonFigures{{
    {"몬스터\\geographer", 50, 0, 1, {0.0f}, {0.7f}, 0, 0.0f, 0, 4, 0, false},
    {"몬스터\\geographer", 50, 0, 1, {0.0f}, {0.7f}, 0, 0.0f, 1, 4, 0, false},
    {"몬스터\\워그", 10, 36, 1, {40.0f}, {0.6f}, 0, 0.0f, 2, kSummonRandomInterval, 0, true},
    {"몬스터\\violy", 10, 36, 1, {40.0f}, {1.0f}, 0, 0.0f, 3, kSummonRandomInterval, 0, true},
    {"몬스터\\succubus", 10, 36, 1, {40.0f}, {1.0f}, 0, 0.0f, 4, kSummonRandomInterval, 0, true},
    {"몬스터\\mineral", 10, 36, 1, {40.0f}, {1.0f}, 0, 0.0f, 4, kSummonRandomInterval, 0, true},
    {"몬스터\\ktullanux", 10, 36, 1, {40.0f}, {1.0f}, 0, 0.0f, 6, kSummonRandomInterval, 0, true},
    {"몬스터\\garm", 10, 36, 1, {40.0f}, {1.0f}, 0, 0.0f, 7, kSummonRandomInterval, 0, true},
    {"몬스터\\miyabi_ningyo", 10, 36, 1, {40.0f}, {1.0f}, 0, 0.0f, 8, kSummonRandomInterval, 48, true},
    {"몬스터\\garden_keeper", 20, 18, 2, {12.0f, 24.0f}, {0.85f, 0.95f}, 0, 0.0f, 9, 4, 16, true},
    {"몬스터\\ifrit", 20, 18, 2, {6.0f, 12.0f}, {0.4f, 0.5f}, 11, 0.03f, 4, 4, 32, true},
    {"몬스터\\ifrit", 20, 18, 2, {6.0f, 12.0f}, {0.4f, 0.5f}, 11, 0.03f, 6, 4, 32, true},
    {"몬스터\\ifrit", 20, 18, 2, {6.0f, 12.0f}, {0.4f, 0.5f}, 11, 0.03f, 8, 4, 32, true},
    {"몬스터\\ginseng_bullet", 30, 12, 3, {8.0f, 15.0f, 22.0f}, {0.9f, 1.0f, 1.1f}, 0, 0.0f, 13, 3, 0, true},
    {"몬스터\\nepenthes2_bullet",
     30,
     12,
     3,
     {8.0f, 14.0f, 20.0f},
     {0.5f, 0.65f, 0.8f},
     0,
     0.0f,
     8,
     4,
     0,
     false},
    {"몬스터\\imp", 20, 18, 2, {4.0f, 10.0f}, {1.5f, 2.0f}, 11, 0.05f, 8, 4, 0, true},
}};

constexpr int8_t kSummonSuccubusKind = 4;
constexpr int8_t kSummonImpKind = 15;
// The succubus' action set by a rand() % 3: 56, 48 or 40.
constexpr std::array<int32_t, 3> kSummonSuccubusActions{56, 48, 40};

// ---- Rocket punches and fireballs ----

// The facing action of a sprite flying from the effect to its target, seen
// from the camera.
int32_t ProjectileFacingAction(const CMorEffect& effect) {
    const int16_t toEffect =
        AngleFromVector(effect.m_pos.x - effect.m_param.x, effect.m_pos.z - effect.m_param.z);
    int32_t v = static_cast<int16_t>(ProjectileCameraHeading() + toEffect) % 360;
    if (v < 0) v += 360;
    if (v >= 180 && v < 270) return 4;
    if (v >= 90 && v < 180) return 6;
    if (v < 90) return 0;
    return 2;
}

// A sprite launched with primitive 5 and aimed along the ground at the
// effect's target so that it arrives there at the end of `life` frames.
CEffectPrim* LaunchAimedSprite(CMorEffect& effect, int32_t life, uint32_t flags) {
    CEffectPrim* prim = routinekit::LaunchAtEffect(effect, 5);
    if (prim == nullptr) return nullptr;
    prim->m_lifeTime = life;
    prim->m_flags |= flags;
    prim->m_relPos = C3dVector{0.0f, -15.0f, 0.0f};
    prim->SetDirFromPos(effect.m_param.x, effect.m_param.z);
    return prim;
}

void SetAimedSpeed(CMorEffect& effect, CEffectPrim& prim, float lifeFrames) {
    prim.m_speed = -(prim.GetDistanceTo(effect.m_param.x, effect.m_param.z) / lifeFrames);
    routinekit::SetYaw(prim, prim.m_yaw);
    prim.m_scale = 1.0f;
    prim.m_animDelay = 1;
}

// The rocket fist on frames 0, 2, 4 and 6; the green one is tinted and
// fades by its own steps.
void FireRocketFist(CMorEffect& effect, bool green) {
    const int32_t frame = effect.m_stateCnt;
    if (frame != 0 && frame != 2 && frame != 4 && frame != 6) return;
    CEffectPrim* prim = LaunchAimedSprite(effect, 20, 0x100);
    if (prim == nullptr) return;
    prim->m_yaw = -prim->m_rotation;
    if (prim->m_rotation < 0.0f) prim->m_rotation += 360.0f;
    SetAimedSpeed(effect, *prim, static_cast<float>(prim->m_lifeTime));
    if (frame == 0) {
        prim->m_flags |= kProjectileSpriteBit;
    } else if (!green) {
        prim->m_alpha = static_cast<float>((8 - frame) * 10);
    }
    SetProjectileSprite(*prim, "이팩트\\남_로켓트펀치");
    if (green) {
        prim->m_red = 105;
        prim->m_green = 255;
        prim->m_blue = 105;
        prim->m_alpha = static_cast<float>((5 - frame) * 40);
    }
    prim->SetAction(ProjectileFacingAction(effect), 16, 1);
    prim->FillTrail();
}

// Three volleys of four fireballs, one per frame: frames 0..3, 6..9 and
// 12..15; the second volley turns 5 degrees one way, the third the other.
// `redGreen` holds the red and green of each volley (blue is full).
void FireFireballs(CMorEffect& effect, const std::array<int32_t, 3>& redGreen) {
    const int32_t frame = effect.m_stateCnt;
    if (frame == 5) effect.PlayListenerSound("effect\\EF_FireBall.wav");
    if (frame < 0 || frame > 15 || frame % 6 > 3) return;
    const size_t volley = static_cast<size_t>(frame / 6);
    CEffectPrim* prim = LaunchAimedSprite(effect, 20, 0x120);
    if (prim == nullptr) return;
    prim->m_renderFlags = 5;
    constexpr std::array<float, 3> kTurn{0.0f, -5.0f, 5.0f};
    if (volley > 0) {
        prim->m_rotation += kTurn[volley];
        if (prim->m_rotation < 0.0f) prim->m_rotation += 360.0f;
        if (prim->m_rotation >= 360.0f) prim->m_rotation -= 360.0f;
    }
    prim->m_yaw = -prim->m_rotation;
    prim->m_rotation = 180.0f - prim->m_rotation;
    if (prim->m_rotation < 0.0f) prim->m_rotation += 360.0f;
    SetAimedSpeed(effect, *prim, 20.0f);
    prim->m_blue = 255;
    prim->m_red = redGreen[volley];
    prim->m_green = redGreen[volley];
    constexpr std::array<int32_t, 3> kAlphaBase{5, 11, 17};
    prim->m_alpha = static_cast<float>((kAlphaBase[volley] - frame) * 40);
    SetProjectileSprite(*prim, "이팩트\\fireball");
    prim->FillTrail();
}

// ---- Screen sparks ----

// A spark (primitive 16) on every even frame at a random heading a few
// units from the owner, `lift` above it, speeding up by `accel`. The colour
// is drawn after the other values.
template <typename Colour>
void LaunchScreenSpark(CMorEffect& effect, float lift, float accel, Colour colour) {
    routinekit::ProjectOwnerToScreen(effect);
    effect.RefreshFromOwner();
    if ((effect.m_stateCnt & 1) != 0) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(effect, 16);
    if (prim == nullptr) return;
    prim->m_lifeTime = 50;
    routinekit::SetYaw(*prim, static_cast<float>(RandomBelow(360)));
    const float reach = static_cast<float>(RandomBelow(7) + 3);
    const auto& m = prim->m_matrix.m;
    prim->m_relPos =
        C3dVector{m[2][0] * reach + m[3][0], m[2][1] * reach + m[3][1], m[2][2] * reach + m[3][2]};
    prim->m_relPos.y -= lift;
    prim->m_matrix.MakeRotateX(DegToRad(-90));
    prim->m_speedAccel = accel;
    prim->m_width = static_cast<float>(RandomBelow(60) + 30) / 10.0f;
    prim->m_height = 0.18f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 200.0f;
    colour(*prim);
    prim->m_alphaSpeed = prim->m_alphaMax / 20.0f;
    prim->m_fadeOutFrame = prim->m_lifeTime - 20;
    prim->AddTexture("effect\\ac_center2.tga");
    prim->m_layer[0].state = 0;
}

int32_t SparkColourByte() { return RandomBelow(3) == 0 ? 255 : 140; }

}  // namespace

void CMorEffect::SummonCircleFigures(int8_t kind) {
    RefreshFromOwner();
    if (kind < 0 || static_cast<size_t>(kind) >= kSummonFigures.size()) return;
    const SummonFigureRow& row = kSummonFigures[static_cast<size_t>(kind)];
    const int32_t f = m_stateCnt;
    if (f < 0 || f >= row.frameLimit) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 153);
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration - f;
    routinekit::SetLayersOn(*prim, true, false, false, false);
    prim->m_layer[0].frame = 0;

    const size_t phase = static_cast<size_t>(f % row.cycle);
    const bool scattered = row.angleStep == 0;
    const int32_t angle = scattered ? RandomBelow(360) : row.angleStep * f;
    const float radius = scattered ? static_cast<float>(RandomBelow(45) + 5) : row.radius[phase];
    const float randomScale =
        row.scaleRange > 0 ? static_cast<float>(RandomBelow(row.scaleRange)) * row.scaleStep : 0.0f;
    prim->m_scale = randomScale + row.scale[phase];

    prim->m_pos = m_pos;
    prim->m_pos.x += SinDeg(angle) * radius;
    prim->m_pos.z += CosDeg(angle) * radius;
    prim->m_pos.y = ProjectileGroundHeight(prim->m_pos.x, prim->m_pos.z, prim->m_pos.y);

    prim->m_layer[0].bytes[0] = row.segKind;
    prim->m_layer[0].bytes[2] = kind == kSummonImpKind ? 1 : 0;
    prim->m_alpha = 0.0f;
    prim->m_layer[1].bytes[1] = static_cast<uint8_t>(RandomBelow(3));

    int32_t actionBase = row.actionBase;
    if (kind == kSummonSuccubusKind) {
        prim->m_animDelay = RandomBelow(3) + 6;
        actionBase = kSummonSuccubusActions[static_cast<size_t>(RandomBelow(3))];
        SetProjectileSprite(*prim, row.sprite);
    } else {
        SetProjectileSprite(*prim, row.sprite);
        prim->m_animDelay = row.interval == kSummonRandomInterval ? RandomBelow(3) + 6 : row.interval;
    }
    const int32_t action = row.randomDirection ? actionBase + RandomBelow(8) : actionBase;
    prim->SetAction(action, 16, 1);
    prim->FillTrail();
}

void CMorEffect::SummonMavka(int8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt < 0 || m_stateCnt > 9) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 152);
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    for (PrimLayer& layer : prim->m_layer) {
        layer.frame = 0;
        layer.state = 1;
        layer.point[2].x = 0.0f;
        layer.point[2].y = 0.0f;
        layer.point[0].x = 0.0f;
        layer.point[0].y = 0.0f;
        layer.point[3].x = 0.0f;
        layer.point[3].y = 0.0f;
        layer.angle = 0;
        layer.word = 0;
        layer.fvalue = 2.0f;
        for (size_t j = 0; j < 12; ++j) layer.values[j] = static_cast<float>(RandomBelow(360));
        layer.bytes[0] = static_cast<uint8_t>(kind);
        prim->m_scale = 0.3f;
    }
    prim->m_alpha = 0.0f;
    SetProjectileSprite(*prim, "몬스터\\mavka");
    prim->m_animDelay = 8;
    AddProjectileRenderBit(*prim, kProjectileSpriteBit);
    prim->SetAction(0, 16, 1);
    prim->FillTrail();
}

void CMorEffect::PlayDigitalSpace(int32_t effectId) {
    constexpr int32_t kDigitalSpaceEffect = 1240;
    RefreshFromOwner();
    if (m_stateCnt == 0) {
        CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 168);
        if (prim != nullptr) {
            prim->m_lifeTime = m_duration;
            if (effectId == kDigitalSpaceEffect) {
                SetProjectileSprite(*prim, "이팩트\\digital_space\\digital_space");
                prim->m_baseAction = 0;
                prim->m_curAction = 0;
                prim->m_animLoop = 1;
                prim->m_animDelay = 8;
                prim->m_renderFlags = 521;
                prim->m_flags |= kProjectileSpriteBit;
            }
        }
    }
    // The space never ends by itself: the effect and its sprite start over.
    if (m_stateCnt == m_duration - 1) {
        m_stateCnt = 0;
        if (m_lastPrim != nullptr) m_lastPrim->m_frame = 0;
    }
}

void CMorEffect::LaunchOrbitSprites(int8_t kind) {
    RefreshFromOwner();
    uint8_t segKind = 0;
    if (kind == 10) segKind = 1;
    if (kind == 20) segKind = 4;
    if (kind != 9 && kind != 10 && kind != 20) return;
    if (m_stateCnt != 0 && m_stateCnt != 1) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 167);
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    prim->m_relPos.y = 0.0f;
    prim->m_renderFlags = 5;
    prim->m_flags |= kProjectileSpriteBit;
    prim->m_animDelay = 2;
    prim->m_animLoop = 0;
    prim->m_animDelay = 4;
    SetProjectileSprite(*prim, kind == 20 ? "이팩트\\m_ef05" : "이팩트\\m_ef03");
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.angle = static_cast<int16_t>(45 * (4 * m_stateCnt + k));
        layer.values[0] = 0.3f;
        layer.point[0] = C3dVector{0.0f, -5.0f, 0.0f};
        layer.point[0].x += CosDeg(layer.angle) * 5.0f;
        layer.point[0].z += SinDeg(layer.angle) * 5.0f;
        layer.bytes[0] = segKind;
    }
    prim->FillTrail();
}

void CMorEffect::FireRocketPunch() { FireRocketFist(*this, false); }

void CMorEffect::FireGreenRocketPunch() { FireRocketFist(*this, true); }

void CMorEffect::FireFireballVolleys() { FireFireballs(*this, {55, 30, 5}); }

void CMorEffect::FirePaleFireballVolleys() { FireFireballs(*this, {155, 130, 105}); }

void CMorEffect::LaunchSparkBurst(int32_t ignored) {
    (void)ignored;
    LaunchScreenSpark(*this, 20.0f, 0.015f, [](CEffectPrim& prim) {
        prim.m_red = SparkColourByte();
        prim.m_green = SparkColourByte();
        prim.m_blue = SparkColourByte();
    });
}

void CMorEffect::LaunchTintedSparkBurst(int32_t kind) {
    LaunchScreenSpark(*this, 5.0f, -0.015f, [kind](CEffectPrim& prim) {
        if (kind == 2) {
            prim.m_red = RandomBelow(256);
            prim.m_green = prim.m_red;
            prim.m_blue = 255;
        } else {
            prim.m_red = 255;
            prim.m_green = RandomBelow(256);
            prim.m_blue = prim.m_green;
        }
    });
}

void CMorEffect::CloakMaster() {
    if (m_stateCnt == 0) PlayScriptSound("effect\\assasin_cloaking.wav");
    if (m_owner != nullptr) m_owner->SetARGB(50, 0, 0, 0);
}

bool CMorEffect::PlayAttachedClip() { return PlayClip(0.0f, -80.0f, 0.0f); }

void CMorEffect::CastBeginSpellRings() {
    RefreshFromOwner();
    if (m_stateCnt == 0) PlayScriptSoundAt("effect\\EF_BeginSpell.wav", -100.0f);
    CastingCircle(45, "effect\\ring_white.tga", 15);
    CastingCircle(25, "effect\\ring_white.tga", 15);
}
