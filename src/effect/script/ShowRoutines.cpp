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
#include "actor/CBlurPC.h"
#include "actor/CPc.h"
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
constexpr int32_t kShowAfterImageRestartFrame = 9998;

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

// One ring wall of a ring primitive: height, start angle, base radius,
// tilt (90 upright), the layer frame from which it fades, and the wave kind
// of every segment edge.
struct RingWall {
    float height;
    int16_t angle;
    float radius;
    int16_t tilt;
    int16_t fadeFrame;
    uint8_t segmentKind;
};

// Layer `k` becomes a closed wall that fades in from alpha 0.
void SetRingWall(CEffectPrim& prim, size_t k, const RingWall& wall) {
    PrimLayer& layer = prim.m_layer[k];
    layer = PrimLayer{};
    layer.state = 1;
    layer.spin = 360;
    layer.size = wall.height;
    layer.angle = wall.angle;
    layer.fvalue = wall.radius;
    layer.word = wall.tilt;
    layer.viewAngle = wall.fadeFrame;
    layer.bytes.fill(wall.segmentKind);
}

// A ring primitive living as long as the effect, with one texture and a
// colour preset; its walls are set by the caller.
CEffectPrim* LaunchRingWallPrim(CMorEffect& effect, int32_t primId, const char* texture, float preset) {
    CEffectPrim* prim = effect.LaunchPrim(primId, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = prim;
    if (prim == nullptr) return nullptr;
    prim->m_renderFlags = 5;
    prim->m_lifeTime = effect.m_duration;
    prim->AddTexture(texture);
    prim->m_scale = preset;
    return prim;
}

int16_t ShowRandomDegree() { return static_cast<int16_t>(RandomBelow(360)); }

// Sparks rising around the effect (primitive 59), one per layer, scattered
// up to 6 units across, each rising `riseBase` plus up to 0.39 a frame.
void LaunchSparkleBurst(CMorEffect& effect, float baseRadius, float riseBase, uint8_t blink) {
    CEffectPrim* prim = LaunchRingWallPrim(effect, 59, kShowPok1, 0.0f);
    if (prim == nullptr) return;
    prim->AddTexture(kShowPok3);
    prim->m_pos = effect.m_pos;
    for (PrimLayer& layer : prim->m_layer) {
        layer = PrimLayer{};
        layer.state = 1;
        layer.fvalue = static_cast<float>(RandomBelow(10)) * 0.1f + baseRadius;
        const float x = effect.m_pos.x + static_cast<float>(RandomBelow(13) - 6);
        const float z = effect.m_pos.z + static_cast<float>(RandomBelow(13) - 6);
        layer.point[0] = C3dVector{x, effect.m_pos.y, z};
        layer.values[2] = static_cast<float>(RandomBelow(40)) * 0.01f + riseBase;
        layer.bytes[1] = blink;
        layer.bytes[2] = 11;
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

constexpr ShowShape kOverThrustShape{0,
                                     {"effect\\black_overthrust.wav", "effect\\EF_StoneCurse.wav"},
                                     {ShowPrimSpec{4, 1, 40, {kShowAlphaCenter}}}};
constexpr ShowShape kSonicBlowShape{
    0, {"effect\\assasin_sonicblow.wav"}, {ShowPrimSpec{13, 1, 12, {"effect\\magic_red.tga"}}}};
constexpr ShowShape kCenterSparkShape{0, {}, {ShowPrimSpec{3, 1, 35, {"EFFECT\\alpha_center.tga"}}}};
constexpr ShowShape kSoulChangeShape{0, {}, {ShowPrimSpec{38, 1, 0, {kShowAlphaCenter}}}};
constexpr ShowShape kMagicRodShape{0, {"effect\\sage_magic rod.wav"}, {}};
constexpr ShowShape kFireworkShape{0, {"effect\\폭죽.wav"}, {}};
constexpr ShowShape kPokBurstShape{
    0, {}, {ShowPrimSpec{52, 1, 0, {kShowPok1, kShowPok3, "effect\\pok2.tga"}}}};
constexpr ShowShape kBlueIvyShape{
    0, {"effect\\mon_탄지신통.wav"}, {ShowPrimSpec{42, 1, 0, {"effect\\blue_ivy.bmp"}}}};
constexpr ShowShape kSharpShootingShape{3, {}, {ShowPrimSpec{69, 1, 0, {kShowAlphaCenter}}}};
constexpr ShowShape kArrowVulcanShape{8, {}, {ShowPrimSpec{69, 1, 0, {kShowAlphaCenter}}}};
constexpr ShowShape kHealCloudShape{0, {kShowHealSound}, {ShowPrimSpec{62, 1, 0, {kShowCloud}}}};
constexpr ShowShape kWaterBallShape{
    0,
    {"effect\\wizard_waterball_chulung.wav"},
    {ShowPrimSpec{12, 1, 0, {kShowRingBlue}}, ShowPrimSpec{14, 1, 0, {"effect\\ice.tga"}}}};
constexpr ShowShape kPowerSwordShape{0,
                                     {"effect\\black_maximize_power_sword_bic.wav"},
                                     {ShowPrimSpec{61, 1, 0, {kShowArgTexture, "effect\\a01.bmp"}}}};
constexpr ShowShape kGuardShieldShape{
    0, {"effect\\kyrie_guard.wav"}, {ShowPrimSpec{61, 1, 0, {kShowArgTexture, "effect\\guardK2.tga"}}}};
constexpr ShowShape kHealBurstShape{
    0,
    {kShowHealSound},
    {ShowPrimSpec{60, 1, 0, {kShowArgTexture}}, ShowPrimSpec{59, 1, 0, {kShowPok1, kShowPok3}}}};
constexpr ShowShape kMagnumRingShape{
    0, {"effect\\EF_MagnumBreak.wav"}, {ShowPrimSpec{73, 1, 0, {kShowArgTexture}}}};
constexpr ShowShape kPortalShape{0, {"effect\\EF_Portal.wav"}, {ShowPrimSpec{60, 1, 0, {kShowRingBlue}}}};
constexpr ShowShape kTeleportShape{
    0, {"effect\\EF_Teleportation.wav"}, {ShowPrimSpec{60, 1, 0, {kShowArgTexture}}}};
constexpr ShowShape kTeleportColumnShape{
    0, {"effect\\EF_Teleportation.wav"}, {ShowPrimSpec{57, 1, 0, {kShowArgTexture}}}};
constexpr ShowShape kSparkleHealShape{
    0, {kShowHealSound}, {ShowPrimSpec{58, 1, 0, {"effect\\pikapika2.bmp"}}}};
constexpr ShowShape kReadyPortalShape{
    0, {"effect\\EF_ReadyPortal.wav"}, {ShowPrimSpec{63, 1, 0, {kShowRingBlue}}}};
constexpr ShowShape kShieldBoomerangShape{
    0, {"effect\\cru_shield boomerang.wav"}, {ShowPrimSpec{116, 1, 0, {kShowArgTexture}}}};
constexpr ShowShape kBoomerangShape{
    0, {"effect\\cru_shield boomerang.wav"}, {ShowPrimSpec{42, 1, 0, {kShowArgTexture}}}};
constexpr ShowShape kThrowItemShape{0, {}, {ShowPrimSpec{53, 1, 0, {kShowArgTexture}}}};
constexpr ShowShape kAbsorbSparkleShape{
    0, {}, {ShowPrimSpec{59, 1, 0, {kShowArgTexture, kShowPok1, kShowPok3}}}};
constexpr ShowShape kDownLightShape{
    0, {}, {ShowPrimSpec{65, 1, 0, {kShowArgTexture}}, ShowPrimSpec{12, 1, 0, {kShowAlphaDown}}}};
constexpr ShowShape kCloakShape{0, {"effect\\assasin_cloaking.wav"}, {}};

// Grand cross: a white ring, or a black one for variant 1.
constexpr std::array<ShowShape, 2> kGrandCrossShapes{
    ShowShape{0, {"effect\\cru_grand cross.wav"}, {ShowPrimSpec{34, 1, 0, {"effect\\ring_white.tga"}}}},
    ShowShape{0, {"effect\\cru_grand cross.wav"}, {ShowPrimSpec{34, 1, 0, {"effect\\ring_black.tga"}}}}};

// Thunder blasts (flag 0) and their soft-twirl look (flag 1): the flash of
// every 20th frame and the five textures of the blast at frame 10.
struct ThunderBlastLook {
    const char* flash;
    std::array<const char*, 5> blast;
};
constexpr std::array<ThunderBlastLook, 2> kThunderBlastLooks{
    ThunderBlastLook{
        "effect\\thunder_pang.bmp",
        {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
         "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"}},
    ThunderBlastLook{"effect\\pokjuk_d.bmp",
                     {"effect\\twirl_soft.bmp", "effect\\thunder_ball_b.bmp", "effect\\twirl_soft.bmp",
                      "effect\\thunder_ball_c.bmp", "effect\\twirl_soft.bmp"}}};

// The shock-wave trap's ball: six thunder-ball textures, or the soft twirl.
constexpr std::array<const char*, 6> kThunderBallTextures{
    "effect\\thunder_ball_a.bmp", "effect\\thunder_ball_b.bmp", "effect\\thunder_ball_c.bmp",
    "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"};
constexpr std::array<const char*, 1> kSoftTwirlTextures{"effect\\twirl_soft.bmp"};

constexpr std::array<const char*, 12> kAsuraTextures{
    "effect\\asura1.tga",  "effect\\asura2.tga",  "effect\\asura3.tga",  "effect\\asura4.tga",
    "effect\\asura5.tga",  "effect\\asura6.tga",  "effect\\asura11.tga", "effect\\asura12.tga",
    "effect\\asura13.tga", "effect\\asura14.tga", "effect\\asura15.tga", "effect\\asura16.tga"};

constexpr std::array<const char*, 8> kTetraVortexTextures{
    "effect\\tv-1.bmp", "effect\\tv-2.bmp", "effect\\tv-3.bmp", "effect\\tv-4.bmp",
    "effect\\tv-5.bmp", "effect\\tv-6.bmp", "effect\\tv-7.bmp", "effect\\tv-8.bmp"};

// A sprite chosen by a variant: its files (without extension), null for a
// variant that shows nothing, and the sound it plays (null for none).
struct ShowSpriteRow {
    const char* sprite;
    const char* sound;
};

// The strike sprites of primitive 46; variants 3 to 11 are unused.
constexpr std::array<ShowSpriteRow, 14> kStrikeSprites{
    ShowSpriteRow{"이팩트\\침투경_", "effect\\mon_침투경.wav"},
    {"이팩트\\wink", nullptr},
    {"이팩트\\fvoice", nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"이팩트\\헌드레드스피어", nullptr},
    {"이팩트\\윈드커터", nullptr}};

// Confining sprites of primitive 51: the stop sign (0) and the confine (2).
constexpr std::array<ShowSpriteRow, 3> kConfineSprites{
    ShowSpriteRow{"이팩트\\스톱", nullptr}, {nullptr, nullptr}, {"이팩트\\cconfine", nullptr}};

// Event sprites of primitive 5; the first plays the valentine sound.
constexpr std::array<ShowSpriteRow, 5> kEventSprites{
    ShowSpriteRow{"이팩트\\vallentine", "effect\\vallentine.wav"},
    {"이팩트\\vallentine", nullptr},
    {"이팩트\\05vallentine", nullptr},
    {"이팩트\\fast", nullptr},
    {"이팩트\\mv2effect", nullptr}};

// Angel sprites of primitive 85 (variants 5 to 9 are unused).
constexpr std::array<ShowSpriteRow, 12> kAngelSprites{ShowSpriteRow{"이팩트\\천사", nullptr},
                                                      {"이팩트\\천사날개", nullptr},
                                                      {"이팩트\\깃털1", nullptr},
                                                      {"이팩트\\깃털2", nullptr},
                                                      {"이팩트\\깃털3", nullptr},
                                                      {nullptr, nullptr},
                                                      {nullptr, nullptr},
                                                      {nullptr, nullptr},
                                                      {nullptr, nullptr},
                                                      {nullptr, nullptr},
                                                      {"이팩트\\한복천사", nullptr},
                                                      {"이팩트\\한복천사(날개)", nullptr}};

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

// Potions thrown by primitive 123; variant 2 throws one of three bottles.
constexpr std::array<const char*, 2> kThrownPotions{"유저인터페이스\\item\\하얀허브.bmp",
                                                    "유저인터페이스\\item\\화이트슬림포션.bmp"};
constexpr std::array<const char*, 3> kThrownBottles{"유저인터페이스\\item\\화염병.bmp",
                                                    "유저인터페이스\\item\\염산병.bmp",
                                                    "유저인터페이스\\item\\알코올.bmp"};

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

// Soul-strike bolts by the effect's level (1 to 7): how many, the roll step
// between them and the first roll. Other levels launch no bolt.
struct SoulBoltRow {
    int32_t count;
    int32_t rollStep;
    int32_t rollBase;
};
constexpr std::array<SoulBoltRow, 8> kSoulBolts{SoulBoltRow{0, 0, 0}, {1, 1, 0},    {2, 180, -90},
                                                {3, 90, -90},         {4, 60, -90}, {5, 45, -90},
                                                {6, 30, -90},         {7, 25, -90}};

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

// A sight sprite circling the owner at angle `angle` and its shadow below it.
void LaunchSightWithShadow(CMorEffect& effect, int32_t angle) {
    const float s = SinDeg(angle) * 15.0f;
    const float c = CosDeg(angle) * -15.0f;
    if (CEffectPrim* sight = LaunchSpriteShowPrim(effect, 5, 20, "이팩트\\Sight", 3)) {
        sight->m_relPos = C3dVector{s, -20.0f, c};
        sight->m_scale = 2.5f;
        sight->m_scaleSpeed = -0.1f;
        sight->m_alpha = 150.0f;
        sight->m_alphaSpeed = -3.0f;
        sight->FillTrail();
    }
    if (CEffectPrim* shadow = LaunchSpriteShowPrim(effect, 5, 20, "Shadow")) {
        shadow->m_relPos = C3dVector{s, 0.0f, c};
        shadow->m_scale = 1.5f;
        shadow->m_scaleSpeed = -0.06f;
        shadow->m_alpha = 120.0f;
        shadow->m_alphaSpeed = -1.0f;
        shadow->FillTrail();
    }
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

// The owner message `message` with no values.
void SendShowOwnerMsg(CMorEffect& effect, int32_t message) {
    if (effect.m_owner != nullptr) effect.m_owner->SendMsg(&effect, message, 0, 0, 0, 0);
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

// The owner's after-image colour: the owner takes it (alpha kept), and every
// 20th frame a copy of the owner in that colour joins the world.
void MakeTintedAfterImage(CMorEffect& effect, int32_t red, int32_t green, int32_t blue) {
    effect.m_pos = C3dVector{static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue)};
    effect.SetOwnerColour(red, green, blue);
    if (effect.m_stateCnt == kShowAfterImageRestartFrame) effect.m_stateCnt = 0;
    if (effect.m_stateCnt % 20 != 0) return;
    auto* source = dynamic_cast<CPc*>(effect.m_owner);
    CWorld* world = g_liveGameMode != nullptr ? g_liveGameMode->m_world : nullptr;
    if (source == nullptr || world == nullptr) return;
    auto* copy = new CBlurPC(*source);
    copy->SendMsg(&effect, 0, red, green, blue, 0);
    world->AddObject(copy);
}

}  // namespace

// ---- Routines ----

void CMorEffect::ShowOverThrust() {
    if (m_stateCnt == 0) m_duration = 9999;
    RunShowShape(*this, kOverThrustShape);
}

void CMorEffect::ShowYellowRingSparks() {
    RefreshFromOwner();
    if (m_stateCnt % 20 != 0 || m_stateCnt >= 20 * m_spanUnit) return;
    const std::array<const char*, 1> ring{kShowRingYellow};
    if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 13, 15, ring)) {
        prim->m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
        prim->m_speed = 0.7f;
    }
    LaunchSpriteShowPrim(*this, 5, 15, kShowParticleSprite);
    LaunchSpriteShowPrim(*this, 6, 15, kShowParticleSprite);
}

void CMorEffect::ShowBlueRingPulse() {
    RefreshFromOwner();
    const std::array<const char*, 1> ring{kShowRingBlue};
    if (m_stateCnt == 0) {
        for (int32_t i = 0; i < 2; ++i) {
            CEffectPrim* prim = LaunchTexturedShowPrim(*this, 13, m_duration, ring);
            if (prim == nullptr) continue;
            prim->m_yawSpeed = 4.0f + static_cast<float>(i);
            prim->m_height = 40.0f + 10.0f * static_cast<float>(i);
        }
    }
    if (m_stateCnt % 14 == 0) {
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 12, 30, ring)) prim->m_radiusSpeed = 1.0f;
    }
}

bool CMorEffect::ShowConcentration() {
    RefreshFromOwner();
    if (m_stateCnt == 0) {
        PlayScriptSound("effect\\ac_concentration.wav");
        const std::array<const char*, 1> glow{kShowCenterGlow};
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 16, 50, glow)) prim->m_speed = 0.5f;
    }
    return StepStrClip(0.0f, -80.0f, 0.0f);
}

void CMorEffect::ShowRemoveTrap() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\hunter_removetrap.wav");
    for (int32_t i = 0; i < 12; ++i) LaunchOrbitingParticle(*this, 50, 0.0f);
}

void CMorEffect::ShowShadowParticles() {
    RefreshFromOwner();
    if (m_stateCnt % 3 != 0) return;
    const int32_t angle = (m_stateCnt * -5) % 360;
    const float s = SinDeg(angle) * 15.0f;
    const float c = CosDeg(angle) * -15.0f;
    if (CEffectPrim* particle = LaunchSpriteShowPrim(*this, 5, 25, "이팩트\\particle2")) {
        particle->m_relPos = C3dVector{s, -10.0f, c};
        particle->m_scale = 3.0f;
        particle->m_scaleSpeed = -0.1f;
        particle->FillTrail();
    }
    if (CEffectPrim* shadow = LaunchSpriteShowPrim(*this, 5, 25, "Shadow")) {
        shadow->m_relPos = C3dVector{s, 0.0f, c};
        shadow->m_scale = 1.5f;
        shadow->FillTrail();
    }
}

void CMorEffect::ShowSandDust() {
    if (m_stateCnt >= 60 || m_stateCnt % 2 != 0) return;
    const std::array<const char*, 1> sand{"effect\\sand1.bmp"};
    const int32_t life = m_duration - RandomBelow(100);
    CEffectPrim* prim = LaunchTexturedShowPrim(*this, 0, life, sand);
    if (prim == nullptr) return;
    prim->m_speed = (ShowRandomF(300) + 260.0f) / 100.0f;
    prim->m_yaw = ShowRandomF(15) + 130.0f;
    prim->m_width = 30.0f;
    prim->m_height = 30.0f;
    // Screen pixels from the anchor: the grains start scattered over the screen.
    prim->m_relPos = C3dVector{ShowRandomF(640) - 500.0f, ShowRandomF(50) - 240.0f, 0.0f};
    prim->m_alpha = 128.0f;
    prim->m_layer[0].state = 0;
}

void CMorEffect::ShowSight() {
    RefreshFromOwner();
    if (m_stateCnt % 2 != 0) return;
    LaunchSightWithShadow(*this, (m_stateCnt * -5) % 360);
}

void CMorEffect::ShowSightRasher() {
    RefreshFromOwner();
    if (m_stateCnt == 0) {
        PlayScriptSound("effect\\wizard_sightrasher.wav");
        const std::array<const char*, 1> ring{kShowRingYellow};
        LaunchTexturedShowPrim(*this, 12, 30, ring);
    }
    if (m_stateCnt > 15 || m_stateCnt % 5 != 0) return;
    for (int32_t i = 0; i < 8; ++i) LaunchSightWithShadow(*this, 45 * i);
}

bool CMorEffect::ShowSignum() {
    ProjectShowOwner(*this);
    if (m_stateCnt == 30) {
        PlayScriptSound("effect\\EF_Signum.wav");
        PlayScriptSound("effect\\EF_Bash.wav");
        const std::array<const char*, 1> column{kShowAlphaDown};
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 4, 40, column)) prim->m_relPos.y = -40.0f;
        const std::array<const char*, 1> spark{"EFFECT\\alpha_center.tga"};
        for (int32_t i = 0; i < 20; ++i) {
            CEffectPrim* prim = LaunchTexturedShowPrim(*this, 3, 35, spark);
            if (prim == nullptr) continue;
            prim->m_relPos.y = -40.0f;
            prim->m_yaw = ShowRandomF(360);
        }
    }
    return StepStrClip(0.0f, -80.0f, 0.0f);
}

void CMorEffect::ShowSnowFall() {
    const CWorld* world = g_liveGameMode != nullptr ? g_liveGameMode->m_world : nullptr;
    if (world != nullptr && world->GetPlayer() != nullptr) m_pos = world->GetPlayer()->m_pos;
    if (GetDuration() - m_stateCnt < 161) return;
    for (int32_t i = 0; i < 2; ++i) {
        CEffectPrim* prim = LaunchSpriteShowPrim(*this, 21, 320, "이팩트\\ef_snow");
        if (prim == nullptr) continue;
        // A flake high above a random point up to 300 units around the player.
        PlaceShowPrimOnCircle(*prim, RandomBelow(360), ShowRandomF(300) - 300.0f, -100.0f);
        prim->m_speed = -0.5f;
        prim->m_scale = (ShowRandomF(15) + 25.0f) / 50.0f;
        prim->m_alpha = 0.0f;
        prim->m_alphaSpeed = prim->m_alphaMax / 10.0f;
        prim->m_fadeOutFrame = prim->m_lifeTime - prim->m_lifeTime / 5;
        prim->FillTrail();
    }
}

void CMorEffect::ShowSonicBlow() { RunShowShape(*this, kSonicBlowShape); }

void CMorEffect::ShowSoulStrike(int32_t spriteSet) {
    RefreshFromOwner();
    if (spriteSet != 0 && spriteSet != 1) return;
    const SoulBoltRow* bolts = ShowRow(kSoulBolts, m_level);
    if (bolts == nullptr || (m_stateCnt + 5) % 11 != 0) return;
    const int32_t bolt = (m_stateCnt + 5) / 11;
    if (bolt > bolts->count) return;
    PlayScriptSound("effect\\EF_SoulStrike.wav");
    const float roll = static_cast<float>(bolt * bolts->rollStep + bolts->rollBase);
    LaunchSpiralShowSprite(*this, spriteSet == 0 ? "이팩트\\particle1" : "이팩트\\particle5", roll, 2.75f);
}

void CMorEffect::ShowFireBallLance() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_FireBall.wav");
    CEffectPrim* prim = LaunchSpriteShowPrim(*this, 5, 15, "이팩트\\창", 1);
    if (prim == nullptr) return;
    prim->m_relPos = C3dVector{0.0f, -15.0f, 0.0f};
    prim->SetDirFromPos(m_param.x, m_param.z);
    prim->m_yaw = -prim->m_rotation;
    prim->m_speed = -(prim->GetDistanceTo(m_param.x, m_param.z) / 15.0f);
    prim->FillTrail();
}

void CMorEffect::ShowParticleSpray() {
    RefreshFromOwner();
    if (m_stateCnt % 10 != 0) return;
    m_duration = 500 - m_stateCnt;
    CEffectPrim* prim = LaunchSpriteShowPrim(*this, 7, 300, kShowParticleSprite);
    if (prim == nullptr) return;
    prim->m_radius = 0.1f;
    prim->m_radiusSpeed = 0.15f;
    prim->m_riseSpeed = 0.15f;
    prim->m_yawSpeed = 8.0f;
    prim->m_scale = 1.2f;
    PlaceShowPrimOnCircle(*prim, 2, prim->m_radius, -30.0f);
    prim->FillTrail();
}

void CMorEffect::ShowPondWater() {
    const std::array<const char*, 1> water{"effect\\pond_water.bmp"};
    const std::array<const char*, 1> ripple{kShowAlphaDown};
    const std::array<const char*, 1> centre{kShowAlphaCenter};
    for (int32_t angle = 0; angle < 360 && m_stateCnt == 0; angle += 45) {
        CEffectPrim* prim = LaunchTexturedShowPrim(*this, 15, 130, water);
        if (prim == nullptr) continue;
        PlaceShowPrimOnCircle(*prim, angle + 22, 12.2f, -2.0f);
        prim->m_alpha = 120.0f;
        prim->m_width = 5.0f;
        prim->m_height = 2.7f;
    }
    for (int32_t angle = 0; angle < 360 && m_stateCnt % 10 == 0; angle += 45) {
        CEffectPrim* prim = LaunchTexturedShowPrim(*this, 15, 30, ripple);
        if (prim == nullptr) continue;
        PlaceShowPrimOnCircle(*prim, angle + 22, 13.8f, 0.0f);
        prim->m_alpha = 100.0f;
        prim->m_width = 5.5f;
        prim->m_height = 1.0f;
    }
    if (m_stateCnt % 20 == 0) {
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 12, 25, centre)) {
            prim->m_radius = 13.0f;
            prim->m_radiusSpeed = 0.25f;
            prim->m_alpha = 100.0f;
        }
    }
}

void CMorEffect::ShowWhiteFlash() {
    if (m_stateCnt == kShowRestartFrame) m_stateCnt = 0;
    if (m_level != 0) {
        // A changed state list: the old badges go and the column is rebuilt.
        m_level = 0;
        m_stateCnt = 0;
        SendMsg(nullptr, kMsgPrimGone, 100, 0, 0, 0);
    }
    if (m_stateCnt != 0) return;
    constexpr int32_t kMaxBadges = 99;
    constexpr int32_t kRowHeight = 35;
    constexpr int32_t kColumnWidth = 45;
    constexpr int32_t kTop = 150;
    const int32_t screenWidth = g_renderer != nullptr ? g_renderer->GetWidth() : 640;
    const int32_t screenHeight = g_renderer != nullptr ? g_renderer->GetHeight() : 480;
    const int32_t limit = screenHeight - 50;
    std::array<int32_t, kMaxBadges> shown{};
    shown.fill(-1);
    int32_t x = 0;
    int32_t y = 0;
    int32_t row = 0;
    int32_t count = 0;
    CClientState& state = GetClientState();
    for (int32_t pass = 1; pass <= 4; ++pass) {
        for (const PlayerStatusRecord& record : state.GetPlayerStatusList().GetRecords()) {
            const char* name = state.GetStatusIconImageName(record.type, pass);
            const int32_t storedId = record.type == 42 ? 12 : record.type;
            if (name == nullptr ||
                std::find(shown.begin(), shown.begin() + count, storedId) != shown.begin() + count)
                continue;
            if (row * kRowHeight + kTop < limit) {
                y += kRowHeight;
            } else {
                row = 0;
                y = kRowHeight;
                x -= kColumnWidth;
            }
            CEffectPrim* prim = LaunchShowPrim(*this, 0, kShowEndlessDuration);
            if (prim != nullptr) {
                prim->m_renderFlags = 0x201;
                prim->m_useRenderFlags = 1;
                prim->m_flags = 4;
                prim->m_fadeOutFrame = -1;
                prim->m_width = 16.0f;
                prim->m_height = 16.0f;
                prim->m_relPos =
                    C3dVector{static_cast<float>(screenWidth - 32 + x), static_cast<float>(y + kTop), 0.0f};
                prim->m_layer[0].state = 98;
                prim->m_layer[0].angle = static_cast<int16_t>(storedId);
                prim->AddTexture(name);
                prim->AddTexture("effect\\white02.bmp");
            }
            if (count < kMaxBadges) {
                shown[static_cast<size_t>(count)] = storedId;
                ++count;
                ++row;
            }
        }
    }
}

void CMorEffect::ShowSteal() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_Steal.wav");
    for (int32_t i = 0; i < 10; ++i) {
        CEffectPrim* prim = LaunchSpriteShowPrim(*this, 6, m_duration, "이팩트\\particle7");
        if (prim == nullptr) continue;
        PlaceShowPrimOnCircle(*prim, RandomBelow(360), ShowRandomF(4) + 4.0f, -10.0f);
        prim->m_speed = (ShowRandomF(50) + 50.0f) / 100.0f;
        prim->m_riseSpeed = (ShowRandomF(90) + 60.0f) / -100.0f;
        prim->FillTrail();
    }
}

bool CMorEffect::ShowStormGust() {
    if (m_stateCnt == 0) {
        PlayScriptSound("effect\\wizard_stormgust.wav");
        const std::array<const char*, 1> ice{"effect\\ice.tga"};
        for (int32_t i = 0; i < 2; ++i) {
            CEffectPrim* prim = LaunchTexturedShowPrim(*this, 9, 150, ice);
            if (prim == nullptr) continue;
            PlaceShowPrimOnCircle(*prim, RandomBelow(360), ShowRandomF(25) + 3.0f, 20.0f);
            prim->m_scale = (ShowRandomF(100) + 400.0f) / 100.0f;
            prim->m_height = 20.0f;
            prim->m_speed = 1.5f;
            prim->m_alpha = 250.0f;
        }
    }
    return StepStrClip(0.0f, -80.0f, 0.0f);
}

void CMorEffect::ShowCenterSpark() { RunShowShape(*this, kCenterSparkShape); }

void CMorEffect::ShowBashRings() {
    ProjectShowOwner(*this);
    if (m_stateCnt == 37) PlayScriptSound("effect\\EF_Bash.wav");
    if (m_stateCnt == 0) {
        const std::array<const char*, 1> shock{kShowAlphaDown};
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 4, 20, shock)) {
            prim->m_radius = 370.0f;
            prim->m_radiusSpeed = -18.5f;  // the ring shrinks to nothing in its 20 frames
            prim->m_relPos.y = -40.0f;
        }
        const std::array<const char*, 1> arc{"EFFECT\\alpha_center.tga"};
        for (int32_t i = 0; i < 5; ++i) {
            CEffectPrim* prim = LaunchTexturedShowPrim(*this, 3, 20, arc);
            if (prim == nullptr) continue;
            prim->m_relPos.y = -40.0f;
            prim->m_yaw = ShowRandomF(360);
        }
    }
    RefreshFromOwner();
    if (m_stateCnt == 50) {
        const std::array<const char*, 1> band{"effect\\ring_liner.tga"};
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 15, 30, band)) {
            prim->m_roll = 90.0f;
            prim->m_widthSpeed = 1.5f;
            prim->m_heightSpeed = 1.5f;
            prim->m_relPos.y = -7.0f;
        }
    }
}

void CMorEffect::ShowTwoHandQuicken() {
    RefreshFromOwner();
    if (m_stateCnt == 0) {
        m_duration = 9999;
        PlayScriptSound("effect\\knight_twohandquicken.wav");
    }
    StepStrClip(0.0f, -80.0f, 0.0f);
}

void CMorEffect::ShowYellowRingParticles() {
    RefreshFromOwner();
    if (m_stateCnt % 20 == 0) {
        const std::array<const char*, 1> ring{"EFFECT\\RING_YELLOW.TGA"};
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 12, m_duration, ring)) {
            prim->m_radius = 2.0f;
            prim->m_radiusSpeed = 1.25f;
        }
    }
    if (m_stateCnt % 2 == 0) LaunchOrbitingParticle(*this, 40, 1.0f);
}

void CMorEffect::ShowBlueRingParticles() {
    RefreshFromOwner();
    if (m_stateCnt == 145) m_stateCnt = 0;
    if (m_stateCnt == 0) {
        const std::array<const char*, 1> glow{kShowAlphaDown};
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 12, 158, glow)) prim->m_radius = 15.0f;
    }
    if (m_stateCnt % 28 == 0 && m_stateCnt < 117) {
        const std::array<const char*, 1> ring{kShowRingBlue};
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 12, 80, ring)) {
            prim->m_radius = 14.0f;
            prim->m_radiusSpeed = -0.15f;
        }
    }
    if (m_stateCnt % 10 == 0) LaunchOrbitingParticle(*this, 130, 5.0f);
}

void CMorEffect::ShowWaterBallSprite() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\wizard_waterball_chulung.wav");
    LaunchSpiralShowSprite(*this, "이팩트\\Waterball", 0.0f, 0.75f);
}

void CMorEffect::ShowShockwaveTrap(int32_t textureFlag) {
    RefreshFromOwner();
    if (m_stateCnt != 0 || (textureFlag != 0 && textureFlag != 1)) return;
    PlayScriptSound("effect\\hunter_shockwavetrap.wav");
    const std::array<const char*, 1> core{"effect\\thunder_center.bmp"};
    const std::span<const char* const> ball =
        textureFlag == 0 ? std::span<const char* const>(kThunderBallTextures) : kSoftTwirlTextures;
    for (std::span<const char* const> textures : {std::span<const char* const>(core), ball}) {
        CEffectPrim* prim = LaunchTexturedShowPrim(*this, 15, 20, textures);
        if (prim == nullptr) continue;
        // Flies to the target point in its 20 frames.
        prim->m_relPos.y = -5.0f;
        prim->SetDirFromPos(m_param.x, m_param.z);
        prim->m_yaw = -prim->m_rotation;
        prim->m_speed = -(prim->GetDistanceTo(m_param.x, m_param.z) / 20.0f);
    }
}

void CMorEffect::ShowThunderBlast(int32_t textureFlag) {
    RefreshFromOwner();
    const ThunderBlastLook* look = ShowRow(kThunderBlastLooks, textureFlag);
    if (look == nullptr) return;
    if (m_stateCnt % 20 == 0) {
        const std::array<const char*, 1> flash{look->flash};
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 15, 10, flash)) {
            prim->m_relPos.y = -5.0f;
            prim->m_widthSpeed = 2.5f;
            prim->m_heightSpeed = 2.5f;
        }
    }
    if (m_stateCnt == 10) {
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 15, 300, look->blast)) {
            prim->m_relPos.y = -5.0f;
            prim->m_width = 7.5f;
            prim->m_height = 7.5f;
            prim->m_animDelay = 1;
        }
    }
}

void CMorEffect::ShowBlueSpellRings() { ShowTwoSpellRings(*this, kShowRingBlue, 0, kShowBeginSpellSound); }

void CMorEffect::ShowGrandCross(int32_t unused, int32_t variant) {
    (void)unused;
    if (const ShowShape* shape = ShowRow(kGrandCrossShapes, variant)) RunShowShape(*this, *shape);
}

void CMorEffect::ShowSoulChange() { RunShowShape(*this, kSoulChangeShape); }

void CMorEffect::ShowSoulChange2() { RunShowShape(*this, kSoulChangeShape); }

void CMorEffect::PlayMagicRodSound() { RunShowShape(*this, kMagicRodShape); }

void CMorEffect::ShowPokBurst() { RunShowShape(*this, kPokBurstShape); }

void CMorEffect::ShowSakuraPetals() {
    RefreshFromOwner();
    if (m_stateCnt == kShowRestartFrame) {
        m_stateCnt = 0;
        m_duration = kShowEndlessDuration;
    }
    if (m_stateCnt >= 300 || m_stateCnt % 2 != 0) return;
    CEffectPrim* prim = LaunchSpriteShowPrim(*this, 40, m_duration, "이팩트\\sakura01");
    if (prim == nullptr) return;
    // A petal anywhere within 150 units of the effect, falling from above.
    prim->m_relPos = C3dVector{ShowRandomF(301) - 150.0f, -200.0f, ShowRandomF(301) - 150.0f};
    prim->m_scale = (ShowRandomF(6) + 35.0f) / 100.0f;
    prim->FillTrail();
}

void CMorEffect::ShowBlueIvyBurst() { RunShowShape(*this, kBlueIvyShape); }

void CMorEffect::ShowSharpShooting() { RunShowShape(*this, kSharpShootingShape); }

void CMorEffect::ShowArrowVulcan() { RunShowShape(*this, kArrowVulcanShape); }

void CMorEffect::NotifyWindowAtStart(int32_t value) {
    constexpr int kWindowMsgEffectStart = 165;
    if (m_stateCnt == 0) g_windowMgr.SendMsg(kWindowMsgEffectStart, static_cast<intptr_t>(value), 0, 0, 0);
}

void CMorEffect::ShowHealCloud() { RunShowShape(*this, kHealCloudShape); }

bool CMorEffect::ShowCenterBurst() {
    constexpr int32_t kOwnerMsgBurstStart = 127;
    constexpr int32_t kOwnerMsgBurstEnd = 128;
    constexpr int32_t kEndFrame = 151;
    RefreshFromOwner();
    if (m_stateCnt == 0) SendShowOwnerMsg(*this, kOwnerMsgBurstStart);
    if (m_stateCnt >= 13 && m_stateCnt <= 109 && (m_stateCnt - 13) % 4 == 0) {
        const std::array<const char*, 1> glow{kShowCenterGlow};
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 16, 50, glow)) prim->m_speed = 0.5f;
    }
    if (m_stateCnt == 18 && g_liveGameMode != nullptr)
        g_liveGameMode->SendMsg(CGameMode::kMsgCameraShake, 1, 0, 0, 0);
    StepStrClip(0.0f, -80.0f, 0.0f);
    if (m_stateCnt < kEndFrame) return true;
    SendShowOwnerMsg(*this, kOwnerMsgBurstEnd);
    return false;
}

void CMorEffect::ShowWaterBall() { RunShowShape(*this, kWaterBallShape); }

void CMorEffect::ShowWhiteYellowRings() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    LaunchSpellRing(45, "effect\\ring_white.tga", 22);
    LaunchSpellRing(45, kShowRingYellow, 22);
}

void CMorEffect::ShowAsuraCast(int32_t kind) {
    (void)kind;  // both callers show the same cast
    ShowTwoSpellRings(*this, "effect\\ring_white.tga", 2, kShowBeginSpellSound);
    if (m_stateCnt == 0) LaunchTexturedShowPrim(*this, 68, m_duration, kAsuraTextures);
}

void CMorEffect::ShowStrikeSprite(int32_t variant) {
    RefreshFromOwner();
    const ShowSpriteRow* row = ShowRow(kStrikeSprites, variant);
    if (m_stateCnt != 0 || row == nullptr || row->sprite == nullptr) return;
    if (row->sound != nullptr) PlayScriptSound(row->sound);
    if (CEffectPrim* prim = LaunchSpriteShowPrim(*this, 46, m_duration, row->sprite, variant == 0 ? 2 : 6))
        prim->SetAction(0, 16, 1);
}

void CMorEffect::ShowRisingGlow(int32_t variant) {
    ProjectShowOwner(*this);
    RefreshFromOwner();
    if (m_stateCnt == 0) PlayScriptSound("effect\\EF_IncAgility.wav");
    if (m_stateCnt % 2 != 0) return;
    const std::array<const char*, 1> glow{kShowCenterGlow};
    CEffectPrim* prim = LaunchTexturedShowPrim(*this, 16, 50, glow);
    if (prim == nullptr) return;
    PlaceShowPrimOnCircle(*prim, RandomBelow(360), ShowRandomF(7) + 2.0f, 0.0f);
    // The later variants rise faster.
    prim->m_speed = (variant >= 2 ? 40.0f : 20.0f) / 100.0f;
}

void CMorEffect::ShowColourSpellRings(const char* textureName) {
    ShowTwoSpellRings(*this, textureName, 3, kShowBeginSpellSound);
}

void CMorEffect::ShowBlackSpellRings(int32_t kind) {
    (void)kind;  // the ring kind is fixed
    ShowTwoSpellRings(*this, "effect\\ring_black.tga", 6, kShowBeginSpellSound);
}

void CMorEffect::ShowDemonstrationSprite() {
    RefreshFromOwner();
    if (m_stateCnt == 0) LaunchSpriteShowPrim(*this, 51, m_duration, "이팩트\\데몬스트레이션");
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

void CMorEffect::ShowPortal() { RunShowShape(*this, kPortalShape); }

void CMorEffect::ShowTeleport(const char* textureName) { RunShowShape(*this, kTeleportShape, textureName); }

void CMorEffect::ShowSparkleHeal() { RunShowShape(*this, kSparkleHealShape); }

bool CMorEffect::ShowGlassWall(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt == 0) {
        PlayScriptSound("effect\\EF_GlassWall.wav");
        const std::array<const char*, 1> wall{textureName};
        LaunchTexturedShowPrim(*this, 60, m_duration, wall);
    }
    if (m_stateCnt == m_duration) return false;
    StepStrClip(0.0f, -80.0f, 0.0f);
    return true;
}

bool CMorEffect::ShowGlassWalls(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt == 0) {
        PlayScriptSound("effect\\EF_GlassWall.wav");
        // Kind 1 stands a ring of four walls around the effect, kind 0 one wall.
        const int32_t walls = kind == 1 ? 4 : 1;
        const std::array<const char*, 1> wall{textureName};
        for (int32_t i = 0; i < walls; ++i) {
            CEffectPrim* prim = LaunchTexturedShowPrim(*this, 60, m_duration, wall);
            if (prim != nullptr && walls > 1) PlaceShowPrimOnCircle(*prim, 90 * i, 20.0f, 0.0f);
        }
    }
    return m_stateCnt != m_duration;
}

void CMorEffect::ShowPowerSword(const char* textureName) {
    RunShowShape(*this, kPowerSwordShape, textureName);
}

void CMorEffect::ShowGuardShield(const char* textureName, int32_t kind) {
    (void)kind;  // every caller's shield looks the same
    RunShowShape(*this, kGuardShieldShape, textureName);
}

void CMorEffect::ShowHealColumn(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (kind < 0 || kind > 2) return;
    if (m_stateCnt == 0) {
        CEffectPrim* column = LaunchRingWallPrim(*this, 60, textureName, kind == 2 ? 4.0f : 9.0f);
        if (column != nullptr) {
            const int16_t fade = kind == 0 ? 60 : 40;
            const float lowHeight = kind == 0 ? 12.0f : 18.0f;
            SetRingWall(*column, 0, {60.0f, 0, 4.6f, 90, fade, 0});
            SetRingWall(*column, 1, {60.0f, 180, 5.0f, 90, fade, 0});
            SetRingWall(*column, 2, {lowHeight, ShowRandomDegree(), 5.0f, 50, fade, 0});
            SetRingWall(*column, 3, {lowHeight, ShowRandomDegree(), 5.2f, 48, fade, 0});
        }
        if (kind != 2) PlayScriptSound(kShowHealSound);
    }
    if (kind == 2) return;
    if (m_stateCnt >= 6 && m_stateCnt <= 48 && m_stateCnt % 6 == 0)
        LaunchSparkleBurst(*this, 2.0f, kind == 0 ? 0.4f : 0.6f, 1);
    if (kind != 1) return;
    if (m_stateCnt == 1) {
        CEffectPrim* inner = LaunchRingWallPrim(*this, 60, kShowAlphaDown, 9.0f);
        if (inner != nullptr) {
            SetRingWall(*inner, 0, {90.0f, 0, 4.2f, 90, 40, 0});
            SetRingWall(*inner, 1, {90.0f, 90, 4.3f, 90, 40, 0});
            SetRingWall(*inner, 2, {10.0f, ShowRandomDegree(), 5.3f, 46, 30, 0});
            SetRingWall(*inner, 3, {10.0f, ShowRandomDegree(), 5.4f, 44, 30, 0});
        }
    }
    if (m_stateCnt <= 50 && m_stateCnt % 9 == 2) LaunchSparkleBurst(*this, 2.4f, 0.4f, 1);
}

void CMorEffect::ShowHealBurst(const char* textureName, int32_t kind) {
    (void)kind;
    RunShowShape(*this, kHealBurstShape, textureName);
}

void CMorEffect::ShowCherryArrows() {
    RefreshFromOwner();
    if (m_stateCnt >= 12 && m_stateCnt <= 15) {
        const std::string sound = "effect\\EF_FireArrow" + std::to_string(RandomBelow(3) + 1) + ".wav";
        PlayScriptSound(sound.c_str());
    }
    if (m_stateCnt >= 20) return;
    CEffectPrim* prim = LaunchSpriteShowPrim(*this, 124, m_duration, "이팩트\\sakura01");
    if (prim != nullptr) PlaceShowPrimOnCircle(*prim, RandomBelow(360), ShowRandomF(20), -20.0f);
}

void CMorEffect::ShowMagnumRing(const char* textureName) {
    RunShowShape(*this, kMagnumRingShape, textureName);
}

void CMorEffect::MakeBlueAfterImage() { MakeTintedAfterImage(*this, 155, 155, 255); }

void CMorEffect::MakePaleAfterImage() { MakeTintedAfterImage(*this, 225, 225, 255); }

void CMorEffect::ShowMapleLeaves() {
    RefreshFromOwner();
    if (m_stateCnt == kShowRestartFrame) m_stateCnt = 0;
    if (m_stateCnt >= 200 || m_stateCnt % 2 != 0) return;
    CEffectPrim* prim = LaunchSpriteShowPrim(*this, 40, m_duration, "이팩트\\단풍");
    if (prim == nullptr) return;
    prim->m_relPos = C3dVector{ShowRandomF(300) - 150.0f, -200.0f, ShowRandomF(300) - 150.0f};
    prim->m_scale = (ShowRandomF(6) + 35.0f) / 100.0f;
    prim->FillTrail();
}

void CMorEffect::ShowConfineSprite(int32_t variant) {
    RefreshFromOwner();
    const ShowSpriteRow* row = ShowRow(kConfineSprites, variant);
    if (m_stateCnt != 0 || row == nullptr || row->sprite == nullptr) return;
    LaunchSpriteShowPrim(*this, 51, m_duration, row->sprite, variant == 2 ? 12 : 4);
}

void CMorEffect::PlayFireworkSound() { RunShowShape(*this, kFireworkShape); }

void CMorEffect::ShowColourRingSet(int32_t variant) {
    // Variant 3 is all red and larger; the others violet, blue and a cloud.
    const bool red = variant == 3;
    if (m_stateCnt != 0) RefreshFromOwner();
    const float scale = red ? 10.0f : 4.0f;
    std::array<const char*, 1> texture{};
    int32_t primId = 0;
    if (m_stateCnt == 0) {
        texture[0] = red ? "effect\\ring_red.tga" : "effect\\magic_violet.tga";
        primId = 60;
    } else if (m_stateCnt == 1) {
        texture[0] = red ? "effect\\ring_red.tga" : kShowRingBlue;
        primId = 63;
    } else if (m_stateCnt == 2) {
        texture[0] = kShowCloud;
        primId = 62;
    } else {
        return;
    }
    if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, primId, m_duration, texture)) prim->m_scale = scale;
}

void CMorEffect::ShowRedVioletRings(int32_t variant) {
    (void)variant;  // both variants show the violet ring and the cloud
    if (m_stateCnt != 0) RefreshFromOwner();
    std::array<const char*, 1> texture{};
    int32_t primId = 0;
    if (m_stateCnt == 0) {
        texture[0] = "effect\\magic_violet.tga";
        primId = 60;
    } else if (m_stateCnt == 2) {
        texture[0] = kShowCloud;
        primId = 62;
    } else {
        return;
    }
    if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, primId, m_duration, texture)) prim->m_scale = 4.0f;
}

void CMorEffect::ShowReadyPortal() { RunShowShape(*this, kReadyPortalShape); }

void CMorEffect::ThrowShieldBoomerang(const char* textureName) {
    RunShowShape(*this, kShieldBoomerangShape, textureName);
}

void CMorEffect::ThrowBoomerang(const char* textureName) {
    RunShowShape(*this, kBoomerangShape, textureName);
}

void CMorEffect::ShowAngelSprites(int32_t variant, int32_t kind) {
    (void)kind;  // every caller passes 0
    RefreshFromOwner();
    const ShowSpriteRow* row = ShowRow(kAngelSprites, variant);
    if (row == nullptr || row->sprite == nullptr) return;
    // The wings (1 and 11) are launched again every third frame up to frame 18.
    const bool wings = variant == 1 || variant == 11;
    const bool launch = m_stateCnt == 0 || (wings && m_stateCnt <= 18 && m_stateCnt % 3 == 0);
    if (launch) {
        if (CEffectPrim* prim = LaunchSpriteShowPrim(*this, 85, m_duration, row->sprite)) {
            prim->m_relPos.y = variant >= 10 ? -30.0f : -40.0f;
            prim->m_alpha = 0.0f;
            prim->m_animLoop = 1;
            prim->SetAction(0, 16, 1);
        }
    }
    // The angel itself (0 and 10) is crowned by two blue rings at frames 65 and 66.
    if ((variant == 0 || variant == 10) && (m_stateCnt == 65 || m_stateCnt == 66)) {
        const std::array<const char*, 1> ring{kShowRingBlue};
        if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 75, m_duration, ring)) prim->m_scale = 4.0f;
    }
}

void CMorEffect::ShowTeleportColumn(const char* textureName, int32_t kind) {
    (void)kind;
    RunShowShape(*this, kTeleportColumnShape, textureName);
}

void CMorEffect::ShowHitCloud() { ShowHitCloudShape(*this); }

void CMorEffect::ThrowItem(const char* textureName, int32_t kind) {
    (void)kind;  // the item's picture is all that differs
    RunShowShape(*this, kThrowItemShape, textureName);
}

void CMorEffect::ThrowPotion(int32_t variant) {
    const CWorld* world = g_liveGameMode != nullptr ? g_liveGameMode->m_world : nullptr;
    if (world != nullptr && world->GetPlayer() != nullptr) m_pos = world->GetPlayer()->m_pos;
    if (m_stateCnt != 0) return;
    const char* const* potion = ShowRow(kThrownPotions, variant);
    if (variant == 2) potion = &kThrownBottles[static_cast<size_t>(RandomBelow(3))];
    if (potion == nullptr) return;
    const std::array<const char*, 1> texture{*potion};
    CEffectPrim* prim = LaunchTexturedShowPrim(*this, 123, m_duration, texture);
    // Scattered up to 80 units around the player, falling from above.
    if (prim != nullptr)
        prim->m_relPos =
            C3dVector{ShowRandomF(160) - 80.0f, -5.0f - ShowRandomF(66), ShowRandomF(160) - 80.0f};
}

void CMorEffect::ShowEventSprite(int32_t variant) {
    RefreshFromOwner();
    const ShowSpriteRow* row = ShowRow(kEventSprites, variant);
    if (m_stateCnt != 0 || row == nullptr) return;
    if (row->sound != nullptr) PlayScriptSound(row->sound);
    CEffectPrim* prim = LaunchSpriteShowPrim(*this, 5, m_duration, row->sprite, variant >= 3 ? 4 : 2);
    if (prim == nullptr) return;
    prim->m_animLoop = 0;
    prim->SetAction(variant <= 1 ? variant : 0, 16, 1);
}

void CMorEffect::ShowDownLight(const char* textureName, int32_t kind) {
    (void)kind;
    RunShowShape(*this, kDownLightShape, textureName);
    if (m_stateCnt == 0) LaunchOrbitingParticle(*this, m_duration, 5.0f);
}

void CMorEffect::CloakOwner() {
    RunShowShape(*this, kCloakShape);
    if (m_owner != nullptr) m_owner->SetARGB(50, 0, 0, 0);
}

void CMorEffect::ShowCenterGlow(int32_t variant) {
    (void)variant;
    ShowOwnerGlow(*this, 0.5f);
}

void CMorEffect::ShowTetraVortex(int32_t variant) {
    RefreshFromOwner();
    if (m_stateCnt == 0) PlayScriptSound("effect\\wizard_meteo.wav");
    if (m_stateCnt == 10 || m_stateCnt == 20 || m_stateCnt == 50 || m_stateCnt == 80)
        PlayScriptSound("effect\\wl_tetravortex.wav");
    if (m_stateCnt > 80 || m_stateCnt % 25 != 0) return;
    // Only the vortex variant (4) has the screen textures.
    const std::span<const char* const> textures =
        variant == 4 ? std::span<const char* const>(kTetraVortexTextures) : std::span<const char* const>();
    if (CEffectPrim* prim = LaunchTexturedShowPrim(*this, 140, m_duration, textures)) prim->m_radius = 30.0f;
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

void CMorEffect::ShowAbsorbSparkle(const char* textureName, int32_t kind) {
    // The drain sound belongs to the absorbing kinds (0 and 1).
    if (m_stateCnt == 0 && (kind == 0 || kind == 1)) PlayScriptSound("effect\\흡기.wav");
    RunShowShape(*this, kAbsorbSparkleShape, textureName);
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

void CMorEffect::ShowHitCloudB() { ShowHitCloudShape(*this); }

void CMorEffect::ShowHitCloudC() { ShowHitCloudShape(*this); }
