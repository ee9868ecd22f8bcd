// Showing, throwing and owner routines: short effects that sound, launch a
// few textured or sprite primitives on fixed frames, throw an item, or tint
// their owner. Most routines share one of two shapes (a frame with sounds
// and textured primitives, or a sprite chosen by a variant), so each keeps
// its differences in a row of a table and one helper runs the rows.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "3dlib/CRenderer.h"
#include "3dlib/CView.h"
#include "3dlib/CWorld.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "mode/CGameMode.h"
#include "ui/UIWindowMgr.h"

namespace {

// A texture slot that takes the routine's texture argument.
constexpr const char* kShowArgTexture = "<texture argument>";
// The frame counter value at which the long-running effects start over.
constexpr int32_t kShowRestartFrame = 99999998;
constexpr int32_t kShowEndlessDuration = 99999999;

constexpr const char* kShowAlphaCenter = "effect\\alpha_center.tga";
constexpr const char* kShowAlphaDown = "effect\\alpha_down.tga";
constexpr const char* kShowRingBlue = "effect\\ring_blue.tga";
constexpr const char* kShowRingYellow = "effect\\ring_yellow.tga";
constexpr const char* kShowCenterGlow = "effect\\ac_center2.tga";
constexpr const char* kShowCloud = "effect\\cloud11.tga";
constexpr const char* kShowPok1 = "effect\\pok1.tga";
constexpr const char* kShowPok3 = "effect\\pok3.tga";
constexpr const char* kShowHealSound = "_heal_effect.wav";
constexpr const char* kShowBeginSpellSound = "effect\\EF_BeginSpell.wav";
constexpr const char* kShowParticleSprite = "이팩트\\particle1";

// One kind of primitive a shape launches: `count` of them, each living
// `life` frames (0: as long as the effect), with up to four textures.
struct ShowPrimSpec {
    int32_t primId = 0;
    int32_t count = 0;
    int32_t life = 0;
    std::array<const char*, 4> textures{};
};

// A routine that acts on one frame: the sounds (at the effect), then the
// primitives. The effect follows its owner on every call.
struct ShowShape {
    int32_t frame = 0;
    std::array<const char*, 2> sounds{};
    std::array<ShowPrimSpec, 3> prims{};
};

// A row of a table indexed by a variant; null for a variant outside it.
template <typename Row, size_t N>
const Row* ShowRow(const std::array<Row, N>& rows, int32_t variant) {
    if (variant < 0 || static_cast<size_t>(variant) >= N) return nullptr;
    return &rows[static_cast<size_t>(variant)];
}

int32_t ShowLife(const CMorEffect& effect, int32_t life) { return life > 0 ? life : effect.m_duration; }

// Launches primitive `primId` at the effect as its last primitive, living
// `life` frames and fading out over the last third of them.
CEffectPrim* LaunchShowPrim(CMorEffect& effect, int32_t primId, int32_t life) {
    CEffectPrim* prim = effect.LaunchPrim(primId, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = prim;
    if (prim == nullptr) return nullptr;
    prim->m_lifeTime = life;
    prim->m_fadeOutFrame = life - life / 3;
    return prim;
}

// Plain settings for a primitive whose look the routine leaves open: seen at
// once (alpha 200) and its first layer switched on at a middle size, so the
// layered kinds draw something too.
void PlainShowLook(CEffectPrim& prim) {
    prim.m_alpha = 200.0f;
    prim.m_radius = 10.0f;
    prim.m_layer[0].state = 1;
    prim.m_layer[0].alpha = 200;
    prim.m_layer[0].size = 10.0f;
}

void AddShowTextures(CEffectPrim& prim, std::span<const char* const> names, const char* argTexture) {
    for (const char* name : names) {
        if (name == nullptr) continue;
        prim.AddTexture(name == kShowArgTexture ? (argTexture != nullptr ? argTexture : "") : name);
    }
}

// A textured primitive with plain settings.
CEffectPrim* LaunchTexturedShowPrim(CMorEffect& effect, int32_t primId, int32_t life,
                                    std::span<const char* const> textures, const char* argTexture = nullptr) {
    CEffectPrim* prim = LaunchShowPrim(effect, primId, life);
    if (prim == nullptr) return nullptr;
    AddShowTextures(*prim, textures, argTexture);
    PlainShowLook(*prim);
    prim->FillTrail();
    return prim;
}

// A sprite primitive: the sprite and action files of `base` (a path without
// extension), its first action, an animation step every `interval` frames.
CEffectPrim* LaunchSpriteShowPrim(CMorEffect& effect, int32_t primId, int32_t life, const std::string& base,
                                  int32_t interval = 2) {
    CEffectPrim* prim = LaunchShowPrim(effect, primId, life);
    if (prim == nullptr) return nullptr;
    prim->SetSprRes((base + ".spr").c_str());
    prim->SetActRes((base + ".act").c_str());
    prim->m_animDelay = interval;
    prim->m_layer[0].state = 1;
    prim->FillTrail();
    return prim;
}

void PlayShowSounds(const CMorEffect& effect, std::span<const char* const> sounds) {
    for (const char* sound : sounds) {
        if (sound != nullptr) effect.PlayScriptSound(sound);
    }
}

void RunShowShape(CMorEffect& effect, const ShowShape& shape, const char* argTexture = nullptr) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt != shape.frame) return;
    PlayShowSounds(effect, shape.sounds);
    for (const ShowPrimSpec& spec : shape.prims) {
        for (int32_t i = 0; i < spec.count; ++i)
            LaunchTexturedShowPrim(effect, spec.primId, ShowLife(effect, spec.life), spec.textures,
                                   argTexture);
    }
}

// Turns the primitive's frame to face `yawDegrees` about the vertical axis
// and places it `distance` ahead of the effect at height `y`.
void PlaceShowPrimOnCircle(CEffectPrim& prim, int32_t yawDegrees, float distance, float y) {
    prim.m_yaw = static_cast<float>(yawDegrees);
    prim.m_matrix.MakeRotateY(DegToRad(yawDegrees));
    prim.m_relPos = prim.m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, distance});
    prim.m_relPos.y += y;
}

float ShowRandomF(int32_t bound) { return static_cast<float>(RandomBelow(bound)); }

// The owner's position projected through the game mode's view into m_screenPos.
void ProjectShowOwner(CMorEffect& effect) {
    if (effect.m_owner == nullptr || g_renderer == nullptr || g_liveGameMode == nullptr ||
        g_liveGameMode->m_view == nullptr)
        return;
    TLVertex vertex{};
    g_renderer->ProjectVertex(effect.m_owner->m_pos, g_liveGameMode->m_view->GetViewMatrix(), vertex);
    effect.m_screenPos = C3dVector{vertex.x, vertex.y, vertex.z};
}

// ---- Tables ----

constexpr ShowShape kFireworkShape{0, {"effect\\폭죽.wav"}, {}};
constexpr ShowShape kPokBurstShape{
    0, {}, {ShowPrimSpec{52, 1, 0, {kShowPok1, kShowPok3, "effect\\pok2.tga"}}}};
constexpr ShowShape kBlueIvyShape{
    0, {"effect\\mon_탄지신통.wav"}, {ShowPrimSpec{42, 1, 0, {"effect\\blue_ivy.bmp"}}}};
constexpr ShowShape kSharpShootingShape{3, {}, {ShowPrimSpec{69, 1, 0, {kShowAlphaCenter}}}};
constexpr ShowShape kArrowVulcanShape{8, {}, {ShowPrimSpec{69, 1, 0, {kShowAlphaCenter}}}};
constexpr ShowShape kHealCloudShape{0, {kShowHealSound}, {ShowPrimSpec{62, 1, 0, {kShowCloud}}}};
constexpr ShowShape kTeleportColumnShape{
    0, {"effect\\EF_Teleportation.wav"}, {ShowPrimSpec{57, 1, 0, {kShowArgTexture}}}};
constexpr ShowShape kReadyPortalShape{
    0, {"effect\\EF_ReadyPortal.wav"}, {ShowPrimSpec{63, 1, 0, {kShowRingBlue}}}};
constexpr ShowShape kShieldBoomerangShape{
    0, {"effect\\cru_shield boomerang.wav"}, {ShowPrimSpec{116, 1, 0, {kShowArgTexture}}}};
constexpr ShowShape kBoomerangShape{
    0, {"effect\\cru_shield boomerang.wav"}, {ShowPrimSpec{42, 1, 0, {kShowArgTexture}}}};
constexpr ShowShape kThrowItemShape{0, {}, {ShowPrimSpec{53, 1, 0, {kShowArgTexture}}}};
constexpr ShowShape kDownLightShape{
    0, {}, {ShowPrimSpec{65, 1, 0, {kShowArgTexture}}, ShowPrimSpec{12, 1, 0, {kShowAlphaDown}}}};
constexpr ShowShape kCloakShape{0, {"effect\\assasin_cloaking.wav"}, {}};

// A sprite chosen by a variant: its files (without extension), null for a
// variant that shows nothing, and the sound it plays (null for none).
struct ShowSpriteRow {
    const char* sprite;
    const char* sound;
};

// ---- Shared steps of several routines ----

// A spiral sprite (primitive 8) flying to the effect's target point and
// rising on the way, turned by `roll` about its path.
CEffectPrim* LaunchSpiralShowSprite(CMorEffect& effect, const std::string& sprite, float roll, float scale) {
    CEffectPrim* prim = LaunchSpriteShowPrim(effect, 8, 40, sprite);
    if (prim == nullptr) return nullptr;
    prim->m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
    prim->m_radius = prim->GetDistanceTo(effect.m_param.x, effect.m_param.z);
    prim->SetDirFromPos(effect.m_param.x, effect.m_param.z);
    prim->m_yaw = -prim->m_rotation;
    const auto life = static_cast<float>(prim->m_lifeTime);
    prim->m_speed = prim->m_radius / life;
    prim->m_riseSpeed = 3.5f;
    prim->m_riseAccel = 3.5f / life * -2.0f;
    prim->m_roll = roll;
    prim->m_matrix.MakeRotateY(DegToRad(TruncateScriptValue(prim->m_yaw)));
    prim->m_drift = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, 1.0f});
    prim->m_axis = prim->m_drift;
    prim->m_scale = scale;
    prim->m_trailCount = 12;
    prim->FillTrail();
    return prim;
}

// A particle sprite (primitive 7) orbiting the effect at a random heading.
void LaunchOrbitingParticle(CMorEffect& effect, int32_t life, float radius) {
    CEffectPrim* prim = LaunchSpriteShowPrim(effect, 7, life, kShowParticleSprite);
    if (prim == nullptr) return;
    prim->m_radius = radius;
    prim->m_yawSpeed = 3.0f;
    PlaceShowPrimOnCircle(*prim, RandomBelow(360), radius, 0.0f);
    prim->m_scale = 0.5f;
    prim->FillTrail();
}

// Two spell rings (the stronger first), launched at frame 0.
void ShowTwoSpellRings(CMorEffect& effect, const char* texture, uint8_t kind, const char* sound) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt != 0) return;
    if (sound != nullptr) effect.PlayScriptSound(sound);
    effect.LaunchSpellRing(45, texture, kind);
    effect.LaunchSpellRing(25, texture, kind);
}

// A hit cloud: one of two hit sounds and a cloud primitive, at frame 0.
void ShowHitCloudShape(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt != 0) return;
    effect.PlayScriptSound(RandomBelow(2) == 0 ? "effect\\EF_hit2.wav" : "effect\\EF_hit4.wav");
    const std::array<const char*, 1> textures{kShowCloud};
    LaunchTexturedShowPrim(effect, 69, effect.m_duration, textures);
}

}  // namespace

// ---- Routines ----

