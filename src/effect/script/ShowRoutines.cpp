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

// Ghosts (0) and bats (1, 2) rising one per frame.
constexpr std::array<ShowSpriteRow, 3> kGhostBatSprites{
    ShowSpriteRow{"이팩트\\유령", nullptr}, {"이팩트\\박쥐", nullptr}, {"이팩트\\박쥐", nullptr}};

// Monster figures of primitive 153 appearing one per frame below a frame limit.
struct MonsterFigureRow {
    const char* sprite;
    int32_t frameLimit;
};
constexpr std::array<MonsterFigureRow, 16> kMonsterFigures{MonsterFigureRow{"몬스터\\geographer", 50},
                                                           {"몬스터\\geographer", 50},
                                                           {"몬스터\\워그", 10},
                                                           {"몬스터\\violy", 10},
                                                           {"몬스터\\succubus", 10},
                                                           {"몬스터\\mineral", 10},
                                                           {"몬스터\\ktullanux", 10},
                                                           {"몬스터\\garm", 10},
                                                           {"몬스터\\miyabi_ningyo", 10},
                                                           {"몬스터\\garden_keeper", 20},
                                                           {"몬스터\\ifrit", 20},
                                                           {"몬스터\\ifrit", 20},
                                                           {"몬스터\\ifrit", 20},
                                                           {"몬스터\\ginseng_bullet", 30},
                                                           {"몬스터\\nepenthes2_bullet", 30},
                                                           {"몬스터\\imp", 20}};

// The sprite effects of primitive 5 by variant: the sprite (without
// extension), how far above the ground it floats, the render flags that
// replace the default (0 keeps it), the animation interval, whether it loops,
// the first action (-1: none started) and the sound (at the listener or at
// the effect). Variants missing from the list show nothing.
struct SpriteEffectRow {
    int32_t variant;
    const char* sprite;
    int32_t lift;
    int32_t renderFlags;
    int32_t interval;
    uint8_t loop;
    int32_t action;
    const char* sound;
    bool soundAtListener;
};
// The variant whose sprite starts late, and its frame.
constexpr int32_t kLateSpriteVariant = 30;
constexpr int32_t kLateSpriteFrame = 30;
constexpr std::array<SpriteEffectRow, 71> kSpriteEffects{{
    {0, "이팩트\\캐슬링", 0, 0, 2, 0, -1, nullptr, false},
    {1, "이팩트\\블러드러스트", 0, 0, 2, 0, -1, "effect\\h_blood_lust.wav", false},
    {2, "이팩트\\item_thunder", 0, 0, 2, 0, -1, nullptr, false},
    {3, "이팩트\\item_cloud", 0, 0, 2, 0, -1, nullptr, false},
    {4, "이팩트\\item_curse", 0, 0, 2, 0, -1, nullptr, false},
    {5, "이팩트\\item_zzz", 0, 0, 2, 0, -1, nullptr, false},
    {6, "이팩트\\item_rain", 0, 0, 2, 0, -1, nullptr, false},
    {7, "이팩트\\m_ef01", 0, 0, 3, 0, -1, "effect\\ef_firehit.wav", false},
    {8, "이팩트\\m_ef02", 0, 0, 4, 0, 0, nullptr, false},
    {9, "이팩트\\m_ef03", 0, 0, 4, 0, -1, nullptr, false},
    {10, "이팩트\\m_ef04", 0, 0, 4, 1, -1, nullptr, false},
    {11, "이팩트\\m_ef05", 0, 0, 4, 0, -1, nullptr, false},
    {12, "이팩트\\m_ef06", 0, 0, 4, 0, -1, nullptr, false},
    {13, "이팩트\\m_ef07", 0, 0, 4, 0, -1, nullptr, false},
    {14, "이팩트\\합격_", 0, 0, 2, 0, -1, nullptr, false},
    {15, "이팩트\\그림자베기", 0, 0, 4, 0, 0, nullptr, false},
    {16, "이팩트\\다다미", -6, 1, 6, 0, 0, nullptr, false},
    {17, "이팩트\\안개베기", 0, 0, 4, 0, 0, nullptr, false},
    {18, "이팩트\\일섬", -6, 0, 2, 0, 0, nullptr, false},
    {19, "이팩트\\화염진", -1, 1, 3, 1, 0, nullptr, false},
    {20, "이팩트\\데스페라도", 0, 0, 4, 0, 0, nullptr, false},
    {21, "이팩트\\라이트닝스피어", -1, 1, 2, 1, 0, nullptr, false},
    {22, "이팩트\\블라인드스피어", -1, 1, 2, 1, 0, nullptr, false},
    {23, "이팩트\\포이즌스피어", -1, 1, 2, 1, 0, nullptr, false},
    {24, "이팩트\\프리징스피어", -1, 1, 2, 1, 0, nullptr, false},
    {25, "이팩트\\플레어스피어", -1, 1, 2, 1, 0, nullptr, false},
    {26, "이팩트\\래피드샤워", 0, 0, 4, 0, 0, nullptr, false},
    {27, "이팩트\\매지컬불릿", 0, 0, 2, 0, 0, nullptr, false},
    {28, "이팩트\\스프레드", 0, 0, 4, 0, 0, nullptr, false},
    {29, "이팩트\\트래킹", 0, 0, 2, 0, 0, nullptr, false},
    {30, "이팩트\\트리플액션", 0, 0, 2, 0, 0, nullptr, false},
    {31, "이팩트\\어스퀘이크", 0, 0, 4, 0, 0, nullptr, false},
    {32, "이팩트\\폭죽_러브", 0, 0, 4, 0, 0, "effect\\itempokjuk.wav", true},
    {33, "이팩트\\폭죽_화이트데이", 0, 0, 4, 0, 0, "effect\\itempokjuk.wav", true},
    {34, "이팩트\\폭죽_발렌타인", 0, 0, 4, 0, 0, "effect\\itempokjuk.wav", true},
    {35, "이팩트\\폭죽_생일", 0, 0, 4, 0, 0, "effect\\itempokjuk.wav", true},
    {36, "이팩트\\폭죽_크리스마스", 0, 0, 4, 0, 0, "effect\\itempokjuk.wav", true},
    {37, "이팩트\\mobile_ef04", 0, 0, 4, 0, 0, nullptr, false},
    {38, "이팩트\\mashofa", 0, 0, 4, 0, 0, "effect\\t_에너지방출.wav", true},
    {39, "이팩트\\soule", 0, 0, 4, 0, 0, "effect\\매직 크래쉬.wav", true},
    {50, "이팩트\\기본트랩", -1, 1, 2, 1, 0, nullptr, false},
    {51, "이팩트\\담황색트랩", -1, 1, 2, 1, 0, nullptr, false},
    {52, "이팩트\\암청색트랩", -1, 1, 2, 1, 0, nullptr, false},
    {53, "이팩트\\자홍색트랩", -1, 1, 2, 1, 0, nullptr, false},
    {54, "이팩트\\청록색트랩", -1, 1, 2, 1, 0, nullptr, false},
    {60, "몬스터\\stapo", -8, 0, 4, 0, 0, nullptr, false},
    {61, "몬스터\\Ancient_tree", -1, 5, 8, 1, 0, nullptr, false},
    {63, "몬스터\\mavka_bullet", -12, 5, 6, 1, 0, nullptr, false},
    {64, "몬스터\\breeze", -1, 5, 3, 1, 0, nullptr, false},
    {65, "몬스터\\breeze", -1, 5, 2, 1, 4, nullptr, false},
    {70, "이팩트\\거스트", 0, 0, 2, 1, -1, nullptr, false},
    {71, "이팩트\\블래스트", 0, 0, 2, 1, -1, nullptr, false},
    {72, "이팩트\\아쿠아플레이", 0, 0, 2, 1, -1, nullptr, false},
    {73, "이팩트\\업히벌", 0, 0, 2, 1, -1, nullptr, false},
    {74, "이팩트\\와일드스톰", 0, 0, 2, 1, -1, nullptr, false},
    {75, "이팩트\\칠리에어", 0, 0, 2, 1, -1, nullptr, false},
    {76, "이팩트\\커즈드소일", 0, 0, 2, 1, -1, nullptr, false},
    {77, "이팩트\\쿨러", 0, 0, 2, 1, -1, nullptr, false},
    {78, "이팩트\\트로픽", 0, 0, 2, 1, -1, nullptr, false},
    {79, "이팩트\\파이로테크닉", 0, 0, 2, 1, -1, nullptr, false},
    {80, "이팩트\\페트롤로지", 0, 0, 2, 1, -1, nullptr, false},
    {81, "이팩트\\히터", 0, 0, 2, 1, -1, nullptr, false},
    {82, "이팩트\\silent_brz", 0, 0, 4, 1, -1, nullptr, false},
    {83, "이팩트\\magma_flow", 0, 0, 4, 0, -1, nullptr, false},
    {84, "이팩트\\icemine", -1, 1, 10, 1, -1, nullptr, false},
    {85, "이팩트\\icemine_", -1, 1, 10, 0, 0, nullptr, false},
    {86, "이팩트\\RK_DRAGONBREATH_WATER", 0, 0, 4, 0, -1, nullptr, false},
    {87, "이팩트\\wideweb", 0, 0, 4, 0, -1, nullptr, false},
    {88, "이팩트\\burnt", 0, 0, 4, 1, -1, nullptr, false},
    {90, "이팩트\\그라운드드리프트", -1, 1, 2, 1, 0, nullptr, false},
    {91, "이팩트\\나뭇잎_완성", -4, 0, 4, 1, -1, nullptr, false},
}};

const SpriteEffectRow* FindSpriteEffect(int32_t variant) {
    for (const SpriteEffectRow& row : kSpriteEffects) {
        if (row.variant == variant) return &row;
    }
    return nullptr;
}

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

// Three fireball sprites (primitive 5) spread over -90, 0 and 90 degrees.
void ShowThreeFireBalls(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt != 0) return;
    effect.PlayScriptSound("effect\\EF_FireBall.wav");
    for (int32_t i = 0; i < 3; ++i) {
        CEffectPrim* prim = LaunchSpriteShowPrim(effect, 5, effect.m_duration, "이팩트\\fireball");
        if (prim != nullptr) PlaceShowPrimOnCircle(*prim, 90 * i - 90, 10.0f, -15.0f);
    }
}

// The rocket fist (primitive 5) launched on frames 0, 2, 4 and 6.
void ShowRocketFist(CMorEffect& effect) {
    if (effect.m_stateCnt > 6 || effect.m_stateCnt % 2 != 0) return;
    CEffectPrim* prim = LaunchSpriteShowPrim(effect, 5, 20, "이팩트\\남_로켓트펀치");
    if (prim == nullptr) return;
    prim->m_relPos = C3dVector{0.0f, -15.0f, 0.0f};
    prim->FillTrail();
}

// A glow (primitive 16) rising over the owner's place on the screen.
void ShowOwnerGlow(CMorEffect& effect, float riseSpeed) {
    ProjectShowOwner(effect);
    effect.RefreshFromOwner();
    if (effect.m_stateCnt != 0) return;
    const std::array<const char*, 1> textures{kShowCenterGlow};
    CEffectPrim* prim = LaunchTexturedShowPrim(effect, 16, 50, textures);
    if (prim != nullptr) prim->m_speed = riseSpeed;
}

}  // namespace

// ---- Routines ----

void CMorEffect::ShowParticleFountain() {
    if (m_stateCnt != 0) return;
    for (int32_t roll = -90; roll <= 90; roll += 90)
        LaunchSpiralShowSprite(*this, kShowParticleSprite, static_cast<float>(roll), 1.7f);
}

void CMorEffect::ShowSpriteEffect(int32_t variant) {
    RefreshFromOwner();
    if (m_stateCnt == kShowRestartFrame) m_stateCnt = 0;
    const SpriteEffectRow* row = FindSpriteEffect(variant);
    if (row == nullptr) return;
    const int32_t launchFrame = variant == kLateSpriteVariant ? kLateSpriteFrame : 0;
    if (m_stateCnt != launchFrame) return;
    CEffectPrim* prim = LaunchSpriteShowPrim(*this, 5, m_duration, row->sprite, row->interval);
    if (prim == nullptr) return;
    prim->m_relPos.y = static_cast<float>(row->lift);
    if (row->renderFlags != 0) prim->m_renderFlags = row->renderFlags;
    prim->m_animLoop = row->loop;
    if (row->action >= 0) prim->SetAction(row->action, 16, 1);
    prim->FillTrail();
    if (row->sound == nullptr) return;
    if (row->soundAtListener) {
        PlayListenerSound(row->sound, 0.0f);
    } else {
        PlayScriptSound(row->sound);
    }
}

void CMorEffect::ShowGhostBats(int32_t variant) {
    RefreshFromOwner();
    const ShowSpriteRow* row = ShowRow(kGhostBatSprites, variant);
    if (row == nullptr || m_stateCnt >= 10) return;
    CEffectPrim* prim = LaunchSpriteShowPrim(*this, 84, m_duration, row->sprite);
    if (prim == nullptr) return;
    prim->m_scale = 1.5f;
    prim->m_riseSpeed = static_cast<float>(10 - m_stateCnt) * 0.3f;
    prim->SetAction(0, 16, 1);
}

void CMorEffect::ShowStoneIce() {
    if (m_stateCnt != 0) return;
    ShakeView();
    const std::array<const char*, 1> stone{"effect\\stone.bmp"};
    const std::array<const char*, 1> ice{"effect\\ice.tga"};
    for (int32_t z = -10; z <= 10; z += 5) {
        for (int32_t x = -10; x <= 10; x += 5) {
            for (int32_t i = 0; i < 4; ++i) {
                CEffectPrim* prim = LaunchTexturedShowPrim(
                    *this, 117, 250,
                    i < 2 ? std::span<const char* const>(stone) : std::span<const char* const>(ice));
                if (prim == nullptr) continue;
                prim->m_relPos = C3dVector{static_cast<float>(x), 10.0f, static_cast<float>(z)};
                prim->m_scale = (ShowRandomF(50) + 300.0f) / 100.0f;
                prim->m_height = 18.0f;
                prim->m_speed = 1.0f;
            }
        }
    }
}

void CMorEffect::CloakOwner() {
    RunShowShape(*this, kCloakShape);
    if (m_owner != nullptr) m_owner->SetARGB(50, 0, 0, 0);
}

void CMorEffect::ShowCenterGlow(int32_t variant) {
    (void)variant;
    ShowOwnerGlow(*this, 0.5f);
}

void CMorEffect::ShowMonsterEffectSprite(int32_t variant) {
    RefreshFromOwner();
    if (m_stateCnt > 1) return;
    CEffectPrim* prim =
        LaunchSpriteShowPrim(*this, 167, m_duration, variant == 20 ? "이팩트\\m_ef05" : "이팩트\\m_ef03", 4);
    if (prim != nullptr) prim->m_animLoop = 0;
}

void CMorEffect::ShowRocketPunch() { ShowRocketFist(*this); }

void CMorEffect::ShowFireBalls() { ShowThreeFireBalls(*this); }

void CMorEffect::ShowFireBallsB() { ShowThreeFireBalls(*this); }

void CMorEffect::ShowRocketPunchB() { ShowRocketFist(*this); }

void CMorEffect::ShowWhiteSpellRings() {
    ShowTwoSpellRings(*this, "effect\\ring_white.tga", 15, kShowBeginSpellSound);
}

void CMorEffect::ShowCenterGlowDown(int32_t variant) {
    (void)variant;
    ShowOwnerGlow(*this, -0.5f);
}

void CMorEffect::ShowDigitalSpace(int32_t effectId) {
    constexpr int32_t kDigitalSpaceEffect = 1240;
    if (m_stateCnt == 0) {
        CEffectPrim* prim =
            effectId == kDigitalSpaceEffect
                ? LaunchSpriteShowPrim(*this, 168, m_duration, "이팩트\\digital_space\\digital_space", 8)
                : LaunchShowPrim(*this, 168, m_duration);
        if (prim != nullptr && effectId == kDigitalSpaceEffect) {
            prim->m_animLoop = 1;
            prim->m_renderFlags = 521;
        }
    }
    // The space never ends by itself: the effect and its sprite start over.
    if (m_stateCnt == m_duration - 1) {
        m_stateCnt = 0;
        if (m_lastPrim != nullptr) m_lastPrim->m_frame = 0;
    }
}

void CMorEffect::ShowMavkaSprite(int32_t variant) {
    (void)variant;
    if (m_stateCnt >= 10) return;
    CEffectPrim* prim = LaunchSpriteShowPrim(*this, 152, m_duration, "몬스터\\mavka", 8);
    if (prim == nullptr) return;
    prim->m_scale = 0.3f;
    prim->m_alpha = 0.0f;
    prim->SetAction(0, 16, 1);
}

void CMorEffect::ShowMonsterSprite(int32_t variant) {
    RefreshFromOwner();
    const MonsterFigureRow* row = ShowRow(kMonsterFigures, variant);
    if (row == nullptr || m_stateCnt >= row->frameLimit) return;
    CEffectPrim* prim = LaunchSpriteShowPrim(*this, 153, m_duration - m_stateCnt, row->sprite, 4);
    if (prim == nullptr) return;
    // One figure per frame on a circle of radius 40 around the effect.
    PlaceShowPrimOnCircle(*prim, (m_stateCnt * 36) % 360, 40.0f, 0.0f);
    prim->SetAction(RandomBelow(8), 16, 1);
}
