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

}  // namespace

// ---- Routines ----

