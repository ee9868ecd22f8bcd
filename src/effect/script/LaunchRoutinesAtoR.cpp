#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>

#include "3dlib/CView.h"
#include "3dlib/CWorld.h"
#include "actor/CGameActor.h"
#include "data/CSkillInfo.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/SpriteScriptSupport.h"
#include "mode/CGameMode.h"
#include "resource/CActRes.h"

// Launch routines of the script tables: each launches one kind of effect
// primitive (rings, walls, sparks, flames, sheets) on the frames it tests for
// and fills the primitive's layers; the primitive does the rest.
//
// Layer fields as these routines use them: state (on), frame, alpha, size
// (height), fvalue (radius), angle, word (tilt), spin (arc), viewAngle (the
// fade frame or a variant), values (segment heights), bytes (segment kinds),
// point[0] (a layer point), point[1..3] (three auxiliary points).

namespace {

constexpr int32_t kStandardRenderFlags = 5;
constexpr uint32_t kGroundMarkRenderBit = 0x200;
constexpr int32_t kNoFrame = -1;
constexpr const char* kElecTexture = "effect\\elec1.tga";
constexpr const char* kBubbleSeriesPrefix = "effect\\W_bubble";

// The launch shared by these routines: a primitive at the effect, drawn with
// render flags 5 and living as long as the effect, with `textures` in order.
// Its layers start off. Null when nothing could be launched.
CEffectPrim* LaunchStandard(CMorEffect& effect, int32_t primId, std::initializer_list<const char*> textures) {
    CEffectPrim* prim = effect.LaunchPrim(primId, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = prim;
    if (prim == nullptr) return nullptr;
    prim->m_renderFlags = kStandardRenderFlags;
    prim->m_lifeTime = effect.m_duration;
    for (const char* texture : textures) prim->AddTexture(texture);
    return prim;
}

PrimLayer& LayerOn(CEffectPrim& prim, int32_t index) {
    PrimLayer& layer = prim.m_layer[static_cast<size_t>(index)];
    layer.state = 1;
    return layer;
}

int16_t ToInt16(int32_t value) { return static_cast<int16_t>(value); }
int16_t RandomDegree() { return ToInt16(RandomBelow(360)); }
// rand() % bound times `step`, as a float.
float RandomSteps(int32_t bound, float step) { return static_cast<float>(RandomBelow(bound)) * step; }
float RandomF(int32_t bound) { return static_cast<float>(RandomBelow(bound)); }
int32_t WrapDegree(int32_t angle) { return angle >= 360 ? angle - 360 : angle; }

// The item icon of a skill's id name.
std::string SkillItemIconPath(int32_t skillId) {
    return "유저인터페이스\\item\\" + GetSkillIdNameById(skillId) + ".bmp";
}

// The actor (or the player) whose account id a script passes as a float;
// `aid` keeps the id as an integer. Null for no id or no such actor.
const CGameActor* FindScriptTarget(float id, uint32_t& aid) {
    constexpr float kIdLimit = 4294967296.0f;
    aid = 0;
    const CWorld* world = g_liveGameMode != nullptr ? g_liveGameMode->m_world : nullptr;
    if (world == nullptr || !(id > 0.0f) || id >= kIdLimit) return nullptr;
    aid = static_cast<uint32_t>(id);
    return world->GetActorOrPlayer(aid);
}

// Where a sheet stands: the radius from the first message-46 value when
// that is 5 or more (else 20), the heading from the second when it is a
// whole degree 0..359 (else 45).
void SetSheetPlacement(const CMorEffect& effect, PrimLayer& layer) {
    const float radius = effect.AuxValueAsFloat(0);
    const float heading = effect.AuxValueAsFloat(1);
    layer.fvalue = radius >= 5.0f ? radius : 20.0f;
    layer.angle = heading >= 0.0f && heading < 360.0f ? ToInt16(static_cast<int32_t>(heading)) : 45;
}

// Four ring layers of one look: size, angle, radius and tilt per layer.
struct RingLayerLook {
    float size;
    int16_t angle;
    float radius;
    int16_t tilt;
};

void SetRingLayers(CEffectPrim& prim, std::span<const RingLayerLook> looks, int16_t alpha, int16_t arc) {
    for (size_t k = 0; k < looks.size() && k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = LayerOn(prim, static_cast<int32_t>(k));
        layer.frame = 0;
        layer.alpha = alpha;
        layer.spin = arc;
        layer.size = looks[k].size;
        layer.angle = looks[k].angle;
        layer.fvalue = looks[k].radius;
        layer.word = looks[k].tilt;
    }
}

// The ground mark launches (glow disc, poison band, colour flash): render
// bit 0x200 on top of the default flags, one texture list, the effect's own
// height lowered by 9 until the next copy from the owner.
CEffectPrim* LaunchGroundMark(CMorEffect& effect, int32_t primId,
                              std::initializer_list<const char*> textures) {
    CEffectPrim* prim = effect.LaunchPrim(primId, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = prim;
    if (prim == nullptr) return nullptr;
    prim->m_renderFlags =
        static_cast<int32_t>(static_cast<uint32_t>(prim->m_renderFlags) | kGroundMarkRenderBit);
    prim->m_lifeTime = effect.m_duration;
    for (const char* texture : textures) prim->AddTexture(texture);
    effect.m_pos.y -= 9.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.alpha = 0;
    return prim;
}

// The electric spokes of primitive 101: eight arc layers every 45 degrees
// around the effect from `startAngle`, launched on four frames from `firstFrame`.
struct ElecSpokeLook {
    int32_t firstFrame;
    float lift;  // subtracted from the effect's y
    int16_t arc;
};

void LaunchElecSpokes(CMorEffect& effect, const ElecSpokeLook& look, int32_t variant, int32_t startAngle) {
    if (effect.m_stateCnt < look.firstFrame || effect.m_stateCnt > look.firstFrame + 3) return;
    CEffectPrim* prim = LaunchStandard(effect, 101, {kElecTexture});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = 0;
        layer.size = 0.1f;
        layer.alpha = 0;
        layer.word = ToInt16(startAngle + 45 * k);
        layer.fvalue = 0.0f;
        layer.point[1].x = RandomSteps(11, 0.01f);
        layer.point[0] = C3dVector{effect.m_pos.x, effect.m_pos.y - look.lift, effect.m_pos.z};
        layer.point[1].y = 20.0f;
        layer.viewAngle = ToInt16(variant);
        layer.spin = look.arc;
    }
}

// The ivy rings of primitives 91 and 77: four vines leaving the effect.
struct IvyLook {
    int32_t primId;
    float scale;
    bool randomStart;
    float sizeBase;
    float radius;
    float lift;
    int16_t alpha;
};

void LaunchIvyRing(CMorEffect& effect, const IvyLook& look, const char* textureName, int32_t startAngle) {
    if (effect.m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(effect, look.primId, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = look.scale;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = look.randomStart ? -RandomBelow(20) : 0;
        layer.size = RandomSteps(11, 0.2f) + look.sizeBase;
        layer.fvalue = look.radius;
        layer.values[0] = -look.lift;
        layer.angle = RandomDegree();
        layer.word = ToInt16(startAngle + 45 * k);
        layer.alpha = look.alpha;
        layer.spin = ToInt16(RandomBelow(91) + 180);
        layer.values[1] = RandomF(4) + 3.0f;
    }
}

// The lens flashes of primitive 44: four sparks thrown from the effect.
struct LensLook {
    int32_t frameBase;
    int32_t frameSpread;
    float lift;
    float fall;
    uint8_t style;
};

void LaunchLensSparks(CMorEffect& effect, const char* textureName, int32_t kind, const LensLook& look) {
    if (effect.m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(effect, 44, {textureName});
    if (prim == nullptr) return;
    effect.m_pos.y -= 9.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = look.frameBase - RandomBelow(look.frameSpread);
        layer.fvalue = -10.0f;
        layer.values[0] = look.lift;
        layer.word = RandomDegree();
        layer.spin = RandomDegree();
        layer.values[1] = look.fall;
        layer.alpha = 0;
        layer.bytes[0] = static_cast<uint8_t>(kind);
        layer.bytes[1] = look.style;
    }
}

// The casting rings of primitive 75: four quarter rings from `startAngle`.
struct QuarterRingLook {
    int32_t launchFrame;  // kNoFrame: on every call
    const char* texture;
    float scale;
    float size;
    uint8_t kind;
};

void LaunchQuarterRings(CMorEffect& effect, const QuarterRingLook& look, int32_t startAngle) {
    if (look.launchFrame != kNoFrame && effect.m_stateCnt != look.launchFrame) return;
    CEffectPrim* prim = LaunchStandard(effect, 75, {look.texture});
    if (prim == nullptr) return;
    prim->m_scale = look.scale;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = 0;
        layer.size = look.size;
        layer.angle = ToInt16(90 * k + startAngle);
        layer.alpha = 0;
        layer.fvalue = 2.0f;
        layer.values[0] = 1.0f;
        layer.bytes[0] = look.kind;
    }
}

// The bubble and cylinder walls of primitives 158, 144, 149 and 173: four
// ring walls standing around the effect.
struct BubbleWallLook {
    int32_t primId;
    int32_t minDuration;
    int16_t arc;
    std::array<float, 4> sizes;
    std::array<int16_t, 4> angles;
    std::array<int16_t, 4> tilts;
};

CEffectPrim* LaunchBubbleWall(CMorEffect& effect, const BubbleWallLook& look, float radius, int32_t variant) {
    if (effect.m_duration < look.minDuration) effect.m_duration = look.minDuration;
    CEffectPrim* prim = LaunchStandard(effect, look.primId, {});
    if (prim == nullptr) return nullptr;
    prim->m_scale = 0.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        const size_t i = static_cast<size_t>(k);
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = 0;
        layer.spin = look.arc;
        layer.size = look.sizes[i];
        layer.angle = look.angles[i];
        layer.alpha = 0;
        layer.fvalue = radius;
        layer.word = look.tilts[i];
        layer.viewAngle = ToInt16(variant);
    }
    return prim;
}

constexpr std::array<int16_t, 4> kBubbleWallAngles{180, 270, 0, 90};

// The bubble rings of primitives 158 and 144: four walls whose alphas step
// by 45 from `alphaBase`; variant 1 uses colour preset 4. The texture
// argument of the callers is not used.
void LaunchBubbleRings(CMorEffect& effect, int32_t primId, float radius, int32_t alphaBase, int32_t variant) {
    if (effect.m_stateCnt != 0) return;
    const BubbleWallLook look{primId,          100, 360, {30.0f, 29.0f, 28.0f, 27.0f}, kBubbleWallAngles,
                              {80, 80, 80, 80}};
    CEffectPrim* prim = LaunchBubbleWall(effect, look, radius, variant);
    if (prim == nullptr) return;
    prim->AddTextureSeries(kBubbleSeriesPrefix, ".tga", 1, 27);
    prim->m_scale = variant == 1 ? 4.0f : 0.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        prim->m_layer[static_cast<size_t>(k)].alpha = ToInt16(alphaBase + 45 * (3 - k));
    }
}

// The motes of primitives 96 and 170 and the note flights of 155 share the
// launch frames 0, 10 and 20.
bool IsTenFrameBurstFrame(int32_t frame) { return frame >= 0 && frame < 30 && frame % 10 == 0; }

// The elements of primitive 32: texture by kind.
const char* ElementTexture(int32_t kind) {
    switch (kind) {
        case 4:
            return "effect\\RL_richs_coin_B\\rcoin1.bmp";
        case 10:
            return "effect\\fire-1.bmp";
        case 11:
            return "effect\\lightning-1.bmp";
        case 12:
            return "effect\\water-1.bmp";
        case 13:
            return "effect\\stone-1.bmp";
        default:
            return "effect\\thunder_center.bmp";
    }
}

// The fields of one element sphere `index` of `total` (a float count) by kind.
void SetElementLayer(PrimLayer& layer, int32_t kind, int32_t index, float total) {
    const float remaining = total - static_cast<float>(index);
    if (kind == 1) {
        layer.values[6] = static_cast<float>(72 * index);
        layer.values[7] = -14.0f;
        layer.fvalue = 1.3f;
        layer.values[10] = 1.0f;
        layer.bytes[0] = 0;
    } else if (kind == 3 || kind == 4) {
        layer.values[6] =
            total <= 5.0f ? 360.0f * static_cast<float>(index) / total : static_cast<float>(72 * index);
        layer.values[7] = -15.0f;
        layer.fvalue = total > 5.0f && remaining >= 6.0f ? 2.0f : 1.0f;
        layer.values[10] = 0.0f;
        layer.bytes[0] = 1;
    } else {
        layer.values[6] = static_cast<float>(72 * index);
        layer.values[7] = -15.0f;
        layer.fvalue = 2.0f;
        layer.values[10] = 0.0f;
        layer.bytes[0] = 0;
        if (total > 10.0f) {
            layer.bytes[0] = remaining >= 11.0f ? 21 : 20;
        } else if (total > 5.0f && remaining >= 6.0f) {
            layer.bytes[0] = 20;
        }
        if (kind >= 10) {
            float angle = layer.values[6] + RandomF(360);
            if (angle >= 360.0f) angle -= 360.0f;
            layer.values[6] = angle;
            layer.bytes[0] = static_cast<uint8_t>(kind);
            layer.fvalue = 6.0f;
        }
    }
}

// One row of the marker table of primitive 82: radius, height below the
// effect, look, segment height and arc (-1: random).
struct MarkerLook {
    int32_t kind;
    float radius;
    float radiusPerParam;  // > 0: the radius is this times the message-46 value when that is above 0
    float lift;
    uint8_t look;
    float segment;
    int16_t arc;
};

constexpr int16_t kRandomArc = -1;
constexpr MarkerLook kOtherMarker{-1, 5.0f, 0.0f, 10.0f, 2, 0.0f, 135};
constexpr std::array<MarkerLook, 19> kMarkerLooks{{
    {1, 8.0f, 0.0f, 30.0f, 0, 1.0f, 120},
    {2, 10.0f, 0.0f, 10.0f, 2, 0.0f, 135},
    {3, 8.0f, 0.0f, 30.0f, 3, 2.0f, 155},
    {4, 6.0f, 0.0f, 30.0f, 0, 0.0f, 135},
    {10, 70.0f, 0.7f, 0.0f, 10, 0.0f, kRandomArc},
    {11, 70.0f, 0.7f, 0.0f, 10, 0.0f, kRandomArc},
    {12, 120.0f, 1.2f, 0.0f, 12, 0.0f, kRandomArc},
    {13, 300.0f, 3.0f, 0.0f, 12, 0.0f, kRandomArc},
    {14, 30.0f, 1.0f, 0.0f, 4, 0.0f, kRandomArc},
    {15, 30.0f, 1.0f, 0.0f, 15, 0.0f, kRandomArc},
    {16, 9.5f, 0.9f, 0.0f, 5, 0.0f, kRandomArc},
    {17, 9.5f * 0.85f, 0.9f * 0.85f, 0.0f, 5, 0.0f, kRandomArc},
    {18, 9.0f, 0.9f, 0.0f, 5, 0.0f, kRandomArc},
    {19, 8.0f, 0.0f, 30.0f, 15, 0.0f, kRandomArc},
    {20, 2.4f, 0.0f, 27.0f, 0, 0.0f, 135},
    {21, 24.0f, 0.0f, 10.0f, 4, 0.0f, 90},
    {30, 24.0f, 0.0f, 30.0f, 19, 0.0f, 135},
    {31, 2.0f, 0.0f, 30.0f, 0, 0.0f, 135},
    {32, 8.0f, 0.0f, 30.0f, 32, 0.0f, kRandomArc},
}};
constexpr int32_t kStatusMarkerKind = 22;

const MarkerLook& FindMarkerLook(int32_t kind) {
    for (const MarkerLook& look : kMarkerLooks) {
        if (look.kind == kind) return look;
    }
    return kOtherMarker;
}

// How far below the effect a status marker floats: from the vertical offset
// of the owner's first sprite clip, 30 when the owner has none.
float StatusMarkerHeight(const CMorEffect& effect) {
    const CActRes* act = effect.m_owner != nullptr ? effect.m_owner->GetActRes() : nullptr;
    if (act == nullptr) return -30.0f;
    const float offset = static_cast<float>(act->GetMotion(0, 0).GetClip(0).y) * 0.29f;
    return offset != 0.0f ? offset - 4.0f : -30.0f;
}

// The flame sets of primitive 128 by variant: prefix, count, alpha.
struct TorchLook {
    const char* prefix;
    int32_t count;
    int16_t alpha;
};

constexpr std::array<TorchLook, 4> kTorchLooks{{
    {"effect\\dust", 9, 100},
    {"effect\\torch_red", 13, 130},
    {"effect\\torch_green", 13, 130},
    {"effect\\torch_violet", 13, 130},
}};

// Rings of primitive 107 on frames 1 and 2: angle, radius, tilt per layer.
constexpr std::array<std::array<RingLayerLook, 4>, 2> kBlackRingPairLooks{{
    {{{2.5f, 270, 2.5f, 53}, {5.0f, 0, 5.0f, 60}, {7.5f, 90, 7.5f, 55}, {10.0f, 180, 10.0f, 50}}},
    {{{2.7f, 271, 2.7f, 52}, {5.2f, 1, 5.2f, 59}, {7.7f, 91, 7.7f, 54}, {10.2f, 181, 10.2f, 49}}},
}};

// The comfort ring of primitive 108 by variant (size = height, radius, tilt).
constexpr std::array<std::array<RingLayerLook, 3>, 2> kComfortRingLooks{{
    {{{27.0f, 0, 4.5f, 85}, {28.0f, 90, 5.0f, 80}, {29.0f, 180, 5.5f, 70}}},
    {{{30.0f, 90, 5.5f, 50}, {29.0f, 180, 6.0f, 55}, {28.0f, 270, 6.5f, 65}}},
}};

}  // namespace

void CMorEffect::LaunchReflectCloud(const char* textureName) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 106, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 4.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.size = 8.0f;
        layer.fvalue = 8.0f;
        layer.spin = 360;
        layer.values[0] = 10.0f;
        layer.word = ToInt16(45 * k);
        layer.values[1] = static_cast<float>(22 * k);
    }
}

void CMorEffect::LaunchPerformanceRing(const char* textureName, int32_t variant) {
    if (m_stateCnt != 0 || variant < 0 || variant > 4) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 48, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.frame = 0;
        layer.spin = RandomDegree();
        layer.values[0] = static_cast<float>(variant);
        if (variant == 0) {
            layer.state = 1;
            layer.point[2].x = RandomF(40) - 20.0f;
            layer.point[2].z = RandomF(40) - 20.0f;
            layer.alpha = 15;
        } else if (variant <= 2) {
            layer.state = 1;
            if (k < 2) {
                layer.point[2] = C3dVector{RandomF(7) - 3.0f, 0.0f, -3.0f};
                layer.point[0] = C3dVector{-layer.point[2].x, 0.0f, 3.0f};
            } else {
                layer.point[2] = C3dVector{-3.0f, 0.0f, RandomF(7) - 3.0f};
                layer.point[0] = C3dVector{3.0f, 0.0f, -layer.point[2].z};
            }
            layer.alpha = 50;
        } else {
            layer.state = k < 2 ? 1 : 0;
            layer.point[2] = k == 0 ? C3dVector{6.0f, 0.0f, 0.0f} : C3dVector{0.0f, 0.0f, -6.0f};
            layer.point[0] = k == 0 ? C3dVector{-6.0f, 0.0f, 0.0f} : C3dVector{0.0f, 0.0f, 6.0f};
            layer.alpha = 100;
        }
    }
}

void CMorEffect::LaunchProvidenceRing(const char* textureName, int32_t variant) {
    // Only the first look exists.
    if (m_stateCnt != 0 || variant != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 41, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 5.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = 200;
        layer.spin = 360;
        layer.size = 120.0f;
        layer.angle = ToInt16(90 * k);
        layer.alpha = 40;
        layer.fvalue = 6.0f + 0.5f * static_cast<float>(k);
        layer.word = ToInt16(83 - k);
        layer.viewAngle = 1;
    }
}

void CMorEffect::LaunchPurpleSlash(int32_t angleDegrees) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 92, {"effect\\purpleslash.tga"});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    const int32_t delay = RandomBelow(6);
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = k - 28 - delay;
        layer.fvalue = 20.0f;
        layer.alpha = 0;
        layer.point[0] = C3dVector{m_pos.x, m_pos.y - 10.0f + RandomF(5), m_pos.z};
        layer.angle = ToInt16(angleDegrees);
        layer.values[1] = 0.8f;
    }
}

void CMorEffect::LaunchQuadBurst(const char* textureName, int32_t value1, int32_t value2, int32_t value3) {
    // One growing ring on each of frames 0 to 3; the first value is the colour preset.
    (void)value2;
    (void)value3;
    if (m_stateCnt < 0 || m_stateCnt > 3) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 169, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = static_cast<float>(value1);
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = 0;
        layer.spin = 360;
        layer.size = static_cast<float>(15 + k);
        layer.angle = RandomDegree();
        layer.alpha = ToInt16(RandomBelow(100));
        const float radius = 2.0f * static_cast<float>(m_stateCnt) + 0.5f * static_cast<float>(k + 1);
        layer.point[1].x = radius;
        const float jitter = RandomSteps(21, 0.1f);
        layer.fvalue = k % 2 == 0 ? radius - jitter : radius + jitter;
        layer.word = 80;
    }
}

void CMorEffect::LaunchMagneticArc(int32_t value, int32_t angle) {
    LaunchElecSpokes(*this, {0, 5.0f, 3}, value, angle);
}

void CMorEffect::LaunchRedTorch(int32_t variant) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 133, {});
    if (prim == nullptr) return;
    prim->AddTextureSeries("effect\\torch_red", ".bmp", 1, 13);
    prim->m_scale = 0.0f;
    prim->m_offset = m_param;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.fvalue = 12.0f;
    layer.point[2].y = m_pos.y - 12.0f;
    layer.bytes[2] = 4;
    layer.spin = 135;
    layer.alpha = 0;
    layer.word = ToInt16(WrapDegree(AngleFromVector(m_pos.x - m_param.x, m_pos.z - m_param.z) + 180));
    layer.point[0] = C3dVector{m_param.x, layer.point[2].y, m_param.z};
    layer.angle = RandomDegree();
    layer.bytes[4] = static_cast<uint8_t>(variant);
}

void CMorEffect::LaunchMagicTarget() {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 112, {"effect\\magic_target.tga"});
    if (prim == nullptr) return;
    LayerOn(*prim, 0).angle = 0;
}

void CMorEffect::LaunchMagicCircle(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 26, {textureName});
    if (prim == nullptr) return;
    const bool sized = kind == 4 || kind == 14;
    prim->m_scale = sized ? 111.0f : (kind == 5 ? 112.0f : 110.0f);
    PrimLayer& layer = LayerOn(*prim, 0);
    const float sizeParam = AuxValueAsFloat(0);
    if (kind == 2 || kind == 3) {
        layer.fvalue = 40.0f;
    } else if (sized) {
        layer.fvalue = sizeParam > 0.0f ? sizeParam : 40.0f;
    } else {
        layer.fvalue = 30.0f;
    }
    if (sized || kind == 5) {
        layer.angle = 0;
        layer.alpha = 250;
        layer.values[0] = -0.5f;
    } else if (kind == 1 || kind == 3) {
        layer.angle = 358;
        layer.alpha = 50;
        layer.values[0] = -0.4f;
    } else {
        layer.angle = 0;
        layer.alpha = 200;
        layer.values[0] = -0.5f;
    }
    layer.values[4] = static_cast<float>(kind);
}

void CMorEffect::LaunchPoisonBand(int32_t kind) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchGroundMark(*this, 72, {"effect\\poison_f.bmp", "effect\\white02.bmp"});
    if (prim == nullptr) return;
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = 30.0f;
    layer.size = 0.0f;
    layer.bytes[10] = static_cast<uint8_t>(kind);
}

void CMorEffect::LaunchPillarLight(const char* textureName, int32_t kind) {
    // Flares of the fire pillar, thrown when the pillar rises (frame 30).
    (void)kind;
    RefreshFromOwner();
    if (m_stateCnt != 30) return;
    CEffectPrim* prim = LaunchStandard(*this, 115, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.size = 1.0f;
        layer.fvalue = RandomSteps(6, 0.1f) + 2.5f;
        layer.frame = 0;
        for (size_t corner = 0; corner < 3; ++corner) {
            layer.values[corner * 4] = RandomF(360);
            layer.values[corner * 4 + 2] = RandomF(180);
            layer.values[12 + corner] = 230.0f;
        }
        layer.values[15] = RandomF(3) + 1.0f;
    }
}

void CMorEffect::LaunchPeongPuff(const char* textureName, int32_t angle, int32_t kind) {
    // Kind 0 bursts when its skill lands (frame 35), kind 1 at once.
    if (kind < 0 || kind > 1 || m_stateCnt != (kind == 0 ? 35 : 0)) return;
    CEffectPrim* prim = LaunchStandard(*this, 94, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.fvalue = RandomSteps(11, 0.2f) + 2.5f;
        layer.alpha = 0;
        const int32_t heading = WrapDegree(angle + RandomBelow(90));
        layer.frame = -RandomBelow(11);
        layer.word = ToInt16(heading);
        layer.size = 0.03f;
        layer.point[0] = C3dVector{4.0f * CosDeg(heading), -4.0f, 4.0f * SinDeg(heading)};
        for (size_t i = 0; i < 4; ++i) layer.values[i] = RandomF(360);
    }
}

void CMorEffect::LaunchMusicNote(const char* textureName, int32_t kind) {
    if (!IsTenFrameBurstFrame(m_stateCnt)) return;
    CEffectPrim* prim = LaunchStandard(*this, 170, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.size = RandomSteps(21, 0.001f) + 0.4f;
        layer.fvalue = kind == 3 ? RandomSteps(41, 0.1f) + 1.0f : RandomSteps(21, 0.1f) + 3.0f;
        layer.frame = 0;
        const int32_t heading = HeadingToTarget();
        layer.word = ToInt16(heading);
        layer.point[2] = C3dVector{0.0f, -5.0f, 0.0f};
        layer.values[0] = static_cast<float>(heading);
        layer.values[1] = static_cast<float>(heading + RandomBelow(360));
        layer.values[2] = static_cast<float>(heading + RandomBelow(360));
        layer.values[3] = 180.0f;
        layer.values[4] = 180.0f;
        layer.point[0] = C3dVector{0.0f, -5.0f, 0.0f};
        layer.alpha = 0;
    }
}

void CMorEffect::LaunchRainCylinder(int32_t size, const char* textureName, int32_t variant, int32_t scale) {
    // The wall radius is the scale argument; size and texture are not used.
    (void)size;
    (void)textureName;
    if (m_stateCnt != 0) return;
    PlayScriptSoundAt("effect\\EF_BeginSpell.wav", -100.0f);
    const BubbleWallLook look{
        173, 120, 120, {20.0f, 20.0f, 20.0f, 20.0f}, {0, 90, 180, 270}, {60, 55, 65, 70}};
    CEffectPrim* prim = LaunchBubbleWall(*this, look, static_cast<float>(scale), variant);
    if (prim != nullptr) {
        prim->AddTextureSeries("effect\\new_severerainstorm\\new_severerainstorm_cylinder\\music_", ".tga", 1,
                               9);
    }
}

void CMorEffect::LaunchMelody(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 156, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.fvalue = 6.0f;
    layer.alpha = 120;
    layer.point[0] = C3dVector{m_pos.x, 0.0f, m_pos.z};
    layer.point[2].y = m_pos.y - 6.0f;
    layer.angle = RandomDegree();
    layer.spin = 45;
    layer.bytes[1] = static_cast<uint8_t>(kind);
}

void CMorEffect::LaunchMetalParticle(const char* textureName, int32_t kind) {
    if (!IsTenFrameBurstFrame(m_stateCnt)) return;
    CEffectPrim* prim = LaunchStandard(*this, 155, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.size = RandomSteps(21, 0.01f) + 0.8f;
    layer.fvalue = RandomSteps(21, 0.1f) + 3.0f;
    layer.frame = 0;
    const int32_t heading = HeadingToTarget();
    layer.word = ToInt16(heading);
    layer.point[2] = C3dVector{0.0f, -5.0f, 0.0f};
    layer.values[0] = static_cast<float>(heading);
    layer.values[1] = static_cast<float>(heading - 45 + RandomBelow(91));
    layer.values[2] = static_cast<float>(heading - 45 + RandomBelow(91));
    layer.values[3] = 180.0f;
    layer.values[4] = 180.0f;
    layer.point[0] = m_pos;
    layer.alpha = 0;
    layer.bytes[1] = static_cast<uint8_t>(kind);
}

void CMorEffect::LaunchEmpShock(const char* textureName) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 98, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.fvalue = 5.0f;
    layer.alpha = 0;
    layer.point[0] = m_param;
    layer.spin = RandomDegree();
    layer.word = ToInt16(WrapDegree(HeadingToTarget() + 90));
}

void CMorEffect::LaunchBlackRingPair(const char* textureName) {
    // One funnel of rings on frame 1 and a second, slightly turned, on frame 2.
    if (m_stateCnt != 1 && m_stateCnt != 2) return;
    CEffectPrim* prim = LaunchStandard(*this, 107, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 12.0f;
    SetRingLayers(*prim, kBlackRingPairLooks[static_cast<size_t>(m_stateCnt - 1)], 0, 360);
}

void CMorEffect::LaunchFloorRing(const char* textureName) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 24, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    const std::array<RingLayerLook, 4> looks{
        {{40.0f, 180, 8.0f, 90}, {39.0f, 270, 7.9f, 90}, {38.0f, 0, 7.8f, 90}, {37.0f, 90, 7.7f, 90}}};
    SetRingLayers(*prim, looks, 0, 360);
}

void CMorEffect::LaunchElectricArcs(int32_t variant, int32_t angle) {
    // The arcs run from the effect toward its target; the angle is not used.
    (void)angle;
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 102, {kElecTexture});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    const int16_t heading = ToInt16(HeadingToTarget());
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = 0;
        layer.size = 0.1f;
        layer.alpha = 0;
        layer.word = heading;
        layer.fvalue = 0.0f;
        layer.values[0] = k % 2 == 0 ? 0.0f : 180.0f;
        layer.point[1].x = RandomSteps(6, 0.01f) + 0.2f;
        layer.point[0] = m_pos;
        layer.point[1].y = 20.0f;
        layer.viewAngle = ToInt16(variant);
    }
}

void CMorEffect::LaunchElectricBolt(int32_t variant, int32_t angleDegrees) {
    LaunchElecSpokes(*this, {20, 0.0f, 0}, variant, angleDegrees);
}

void CMorEffect::LaunchComfortRing(const char* textureName, int32_t size, int32_t variant) {
    if (m_stateCnt != 0 || variant < 0 || variant >= static_cast<int32_t>(kComfortRingLooks.size())) return;
    CEffectPrim* prim = LaunchStandard(*this, 108, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = static_cast<float>(size);
    SetRingLayers(*prim, kComfortRingLooks[static_cast<size_t>(variant)], 0, 315);
}

void CMorEffect::LaunchGrandCrossRing(int32_t variant) {
    if (m_stateCnt != 0 || variant < 0 || variant > 1) return;
    CEffectPrim* prim =
        LaunchStandard(*this, 37, {variant == 1 ? "effect\\ring_black.tga" : "effect\\ring_yellow.tga"});
    if (prim == nullptr) return;
    prim->m_scale = 1.0f;
    for (int32_t k = 0; k < 2; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = 0;
        layer.size = 60.0f;
        layer.angle = ToInt16(90 * k);
        layer.alpha = 0;
        layer.values[0] = 24.0f;
        layer.values[1] = 3.2f;
    }
}

void CMorEffect::LaunchAuraSpark(const char* textureName, int32_t variant) {
    (void)variant;
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 93, {textureName});
    if (prim == nullptr) return;
    // The disc faces the camera as it stands now.
    const CView* view = g_liveGameMode != nullptr ? g_liveGameMode->m_view : nullptr;
    const int16_t facing = ToInt16(360 - (view != nullptr ? static_cast<int32_t>(view->GetLongitude()) : 0));
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.viewAngle = facing;
    layer.frame = 0;
    layer.alpha = 0;
    layer.fvalue = 50.0f;
    layer.spin = 180;
    layer.angle = 0;
    layer.word = facing;
}

void CMorEffect::LaunchBlueMagicCircle(int32_t startAngleDegrees) {
    RefreshFromOwner();
    LaunchQuarterRings(*this, {0, "effect\\magic_blue.tga", 4.0f, 0.0f, 1}, startAngleDegrees);
}

void CMorEffect::LaunchIvyBlessing(const char* textureName, int32_t angleOffset, int32_t variant) {
    (void)variant;
    LaunchIvyRing(*this, {91, 10.0f, true, 2.0f, 5.0f, 10.0f, 0}, textureName, angleOffset);
}

void CMorEffect::LaunchBlueIvy() {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 97, {"effect\\blue_ivy.bmp"});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    prim->m_offset = m_param;
    const float distance = std::hypot(m_param.x - m_pos.x, m_param.z - m_pos.z);
    PrimLayer& bolt = LayerOn(*prim, 0);
    bolt.frame = -15;
    bolt.size = distance;
    bolt.fvalue = static_cast<float>(m_level) * 0.4f + 2.0f;
    bolt.alpha = 5;
    bolt.point[0] = C3dVector{m_pos.x, m_pos.y - 8.0f, m_pos.z};
    bolt.angle = 0;
    bolt.values[1] = 2.0f;
    // The climb per step; a target on the spot gives none (no division by zero).
    bolt.values[2] = distance > 0.0f ? 2.0f / distance * (m_param.y - m_pos.y) : 0.0f;
    bolt.bytes[2] = 1;
    for (int32_t k = 1; k < CEffectPrim::kLayerRecords; ++k) LayerOn(*prim, k).alpha = 0;
}

void CMorEffect::LaunchLensFlare(const char* textureName, int32_t variant) {
    if (m_stateCnt == 0) RefreshFromOwner();
    LaunchLensSparks(*this, textureName, variant, {-20, 10, 2.0f, 1.0f, 16});
}

void CMorEffect::LaunchAlphaBeam(const char* textureName, int32_t index, int32_t kind) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 89, {textureName});
    if (prim == nullptr) return;
    const bool startsAtOnce = kind == 2 || kind == 3 || kind == 6;
    const int32_t spread = index * (kind == 3 ? 7 : 22);
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.values[4] = static_cast<float>(kind);
        layer.frame = startsAtOnce ? 0 : -24;
        layer.fvalue = 2.0f;
        layer.word = ToInt16(k * 90 + spread);
        layer.angle = RandomDegree();
        layer.alpha = 0;
        layer.values[0] = -12.0f;
    }
}

void CMorEffect::LaunchBodyGlow(int32_t kind) {
    // Kinds 1 to 10 shrink the glow step by step; the radius would turn negative past 14.
    if (m_stateCnt != 0 || kind < 0 || kind > 10) return;
    CEffectPrim* prim = LaunchGroundMark(*this, 71, {"effect\\fullb.tga", "effect\\white02.bmp"});
    if (prim == nullptr) return;
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = kind == 0 ? 65.0f : static_cast<float>(140 - 10 * kind);
    layer.bytes[0] = kind == 0 ? 0 : 1;
}

void CMorEffect::LaunchItemIconOrbit(const char* textureName, int32_t angle, int32_t kind) {
    // `angle` is the frame of the launch; later launches show a random item icon.
    if (m_stateCnt != angle) return;
    std::string texture = textureName != nullptr ? textureName : "";
    if (kind == 2) {
        texture = SkillItemIconPath(2285);
    } else if (angle > 0) {
        const int32_t id = RandomBelow(2) == 0 ? RandomBelow(12) + 9 : RandomBelow(13) + 80;
        texture = SkillItemIconPath(id);
    }
    CEffectPrim* prim = LaunchStandard(*this, 68, {texture.c_str()});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.fvalue = angle > 0 ? 5.0f : 18.0f;
    layer.values[0] = angle > 0 ? 1.0f : 0.0f;
    layer.bytes[4] = angle > 0 ? 4 : 1;
    layer.alpha = 0;
}

void CMorEffect::LaunchFireWall(const char* textureName, int32_t kind) {
    (void)kind;
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_FireWall.wav");
    CEffectPrim* prim = LaunchStandard(*this, 118, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 13.0f;
    const std::array<RingLayerLook, 4> looks{
        {{25.0f, 0, 2.4f, 70}, {22.0f, 90, 2.7f, 57}, {19.0f, 180, 3.0f, 45}, {30.0f, 0, 2.2f, 90}}};
    SetRingLayers(*prim, looks, 0, 315);
    prim->m_layer[3].spin = 360;
}

void CMorEffect::LaunchFlashTexture(const char* textureName) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 114, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 5.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.fvalue = 1.6f;
    layer.word = RandomDegree();
    layer.angle = RandomDegree();
    layer.alpha = 0;
    layer.values[0] = -12.0f;
    layer.bytes[0] = static_cast<uint8_t>(RandomBelow(31));
}

void CMorEffect::LaunchGemstones(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    static constexpr std::array<const char*, 3> kGems{"effect\\레드젬스톤.bmp", "effect\\블루젬스톤.bmp",
                                                      "effect\\옐로우젬스톤.bmp"};
    std::string texture = textureName != nullptr ? textureName : "";
    if (kind == 5) {
        texture = kGems[static_cast<size_t>(RandomBelow(3))];
    } else if (kind == 2) {
        texture = RandomBelow(32768) % 2 == 1 ? "effect\\melody_b.bmp" : "effect\\melody_a.bmp";
    } else if (kind == 8) {
        texture = "effect\\spell_0" + std::to_string(RandomBelow(8) + 1) + ".bmp";
    }
    CEffectPrim* prim = LaunchStandard(*this, 47, {texture.c_str()});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    switch (kind) {
        case 1:
            layer.fvalue = 5.0f;
            break;
        case 4:
            layer.fvalue = 15.0f;
            break;
        case 6:
            layer.fvalue = 8.0f;
            break;
        case 9:
            layer.fvalue = 1.5f;
            break;
        default:
            layer.fvalue = 3.0f;
            break;
    }
    layer.alpha = 200;
    layer.point[0] = C3dVector{m_pos.x, 0.0f, m_pos.z};
    layer.point[2].y = m_pos.y - 6.0f;
    layer.angle = RandomDegree();
    layer.spin = 45;
    layer.bytes[2] = 2;
    if (kind == 2) {
        for (int32_t k = 1; k < CEffectPrim::kLayerRecords; ++k) LayerOn(*prim, k).alpha = 0;
    } else if (kind == 3 || kind == 7) {
        layer.bytes[2] = static_cast<uint8_t>(kind);
    } else if (kind == 4) {
        layer.values[9] = 10.0f;
    } else if (kind == 5 || kind == 6) {
        layer.bytes[2] = 4;
    } else if (kind == 9) {
        layer.bytes[2] = 9;
        layer.bytes[3] = 6;
    }
}

void CMorEffect::LaunchGroundRing(const char* textureName, int32_t kind, int32_t value1, int32_t value2) {
    // The kind is the ring's colour preset; the two values are not used.
    (void)value1;
    (void)value2;
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 36, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = static_cast<float>(kind);
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.spin = 360;
    layer.size = 15.0f;
    layer.angle = RandomDegree();
    layer.alpha = ToInt16(RandomBelow(100));
    layer.fvalue = 2.6f;
    layer.word = 80;
}

void CMorEffect::LaunchElementOrb(int32_t variant) {
    // Up to five spheres around the caster; their count arrives in m_param.x.
    constexpr float kMostSpheres = 5.0f;
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    const float total = m_param.x;
    const int32_t count = total >= kMostSpheres ? 5 : static_cast<int32_t>(std::max(total, 0.0f));
    for (int32_t i = 0; i < count; ++i) {
        CEffectPrim* prim = LaunchStandard(*this, 32, {ElementTexture(variant)});
        if (prim == nullptr) return;
        PrimLayer& layer = LayerOn(*prim, 0);
        for (size_t v = 0; v < 6; ++v) layer.values[v] = RandomF(360);
        SetElementLayer(layer, variant, i, total);
        layer.values[8] = RandomF(360);
        layer.alpha = 0;
        layer.frame = 0;
    }
}

void CMorEffect::LaunchConfetti(const char* textureName, int32_t kind) {
    // Kind 0 celebrates with the wedding tune; other kinds are silent.
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    if (kind == 0) PlayScriptSound("effect\\wedding.wav");
    CEffectPrim* prim = LaunchStandard(*this, 78, {textureName});
    if (prim == nullptr) return;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = 0;
        layer.size = 0.3f + RandomSteps(31, 0.01f);
        layer.angle = RandomDegree();
        layer.word = ToInt16(45 * k);
        layer.alpha = 0;
        for (size_t v = 0; v < 3; ++v) layer.values[v] = RandomF(360);
        layer.point[0].x = RandomF(101) - 50.0f;
        layer.point[0].y = -110.0f - RandomF(50);
        layer.point[0].z = RandomF(101) - 50.0f;
        layer.fvalue = 0.25f + RandomSteps(26, 0.01f);
        layer.spin = 0;
    }
}

void CMorEffect::LaunchBillboard(const char* textureName, int32_t style) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 82, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    const MarkerLook& look = FindMarkerLook(style);
    const float sizeParam = AuxValueAsFloat(0);
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.fvalue =
        look.radiusPerParam > 0.0f && sizeParam > 0.0f ? look.radiusPerParam * sizeParam : look.radius;
    layer.point[2].y = style == kStatusMarkerKind ? m_pos.y + StatusMarkerHeight(*this) : m_pos.y - look.lift;
    layer.bytes[2] = style == kStatusMarkerKind ? 16 : look.look;
    layer.values[10] = look.segment;
    layer.spin = look.arc == kRandomArc ? RandomDegree() : look.arc;
    layer.alpha = 0;
    layer.point[0] = C3dVector{m_pos.x, 0.0f, m_pos.z};
    layer.angle = RandomDegree();
    layer.bytes[4] = static_cast<uint8_t>(style == 4 ? 1 : style);
}

void CMorEffect::LaunchDustTorch(int32_t variant) {
    if (m_stateCnt != 0 || variant < 0 || variant >= static_cast<int32_t>(kTorchLooks.size())) return;
    RefreshFromOwner();
    const TorchLook& look = kTorchLooks[static_cast<size_t>(variant)];
    CEffectPrim* prim = LaunchStandard(*this, 128, {});
    if (prim == nullptr) return;
    prim->AddTextureSeries(look.prefix, ".bmp", 1, look.count);
    prim->m_scale = 0.0f;
    const float sizeParam = AuxValueAsFloat(0);
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.fvalue = sizeParam > 0.0f ? sizeParam : 20.0f;
    layer.point[2].y = m_pos.y - 10.0f;
    layer.bytes[2] = 4;
    layer.spin = 135;
    layer.alpha = look.alpha;
    layer.point[0] = C3dVector{m_pos.x, 0.0f, m_pos.z};
    layer.angle = RandomDegree();
    layer.bytes[4] = static_cast<uint8_t>(variant);
}

void CMorEffect::LaunchElectricArc(int32_t value, int32_t angle) {
    LaunchElecSpokes(*this, {11, 0.0f, 0}, value, angle);
}

void CMorEffect::LaunchFootprint(const char* textureName, int32_t kind) {
    // Kind 1 is the large print.
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchPrim(67, 0.0f, 0.0f, 0.0f);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_renderFlags = 1;
    prim->m_lifeTime = m_duration;
    prim->AddTexture(textureName);
    prim->m_scale = kind == 1 ? 100.0f : 0.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.fvalue = kind == 1 ? 6.0f : 5.0f;
    layer.word = 0;
    layer.angle = ToInt16(TruncateScriptValue(m_param.x));
    layer.alpha = 150;
    layer.values[0] = -0.2f;
}

void CMorEffect::LaunchCloudPuff(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 66, {textureName});
    if (prim == nullptr) return;
    const bool thin = kind == 2 || kind == 12 || kind == 13;
    const bool tall = kind == 1 || kind == 11;
    const int16_t alpha = thin ? 30 : (kind == 10 ? 25 : (kind == 11 ? 0 : 40));
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        const auto step = static_cast<float>(k < 3 ? k : 0);
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = k < 3 ? 0 : 180;
        layer.alpha = alpha;
        layer.fvalue = 0.0f;
        layer.size = tall ? 4.0f + 2.0f * step : (thin ? 1.0f + 0.5f * step : 2.0f + step);
        layer.values[0] = layer.size;
        layer.angle = ToInt16(25 * k);
        layer.point[1] = m_pos;
    }
}

void CMorEffect::LaunchBlueRingPulse(const char* textureName) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 113, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 4.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = 0;
        layer.spin = 315;
        layer.size = 15.0f;
        layer.angle = RandomDegree();
        layer.alpha = 0;
        layer.fvalue = 20.0f - 0.5f * static_cast<float>(k);
        layer.word = 50;
    }
}

void CMorEffect::LaunchHeartPoint(const char* textureName, float offsetX, float offsetZ) {
    // Two rings at one point of the outline; the caller picks the frame.
    CEffectPrim* prim = LaunchStandard(*this, 110, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 10.0f;
    const std::array<RingLayerLook, 2> looks{{{12.0f, 0, 2.3f, 86}, {25.0f, 0, 2.0f, 90}}};
    SetRingLayers(*prim, looks, 0, 360);
    for (int32_t k = 0; k < 2; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.angle = RandomDegree();
        layer.viewAngle = ToInt16(m_duration - 25);
        // y 1234.5 tells the ring to stand on the ground under the point.
        layer.point[0] = C3dVector{offsetX, 1234.5f, offsetZ};
    }
}

void CMorEffect::LaunchGreenCircle(int32_t startAngle) {
    LaunchQuarterRings(*this, {5, "effect\\magic_green.tga", 9.0f, 2.0f, 0}, startAngle);
}

void CMorEffect::LaunchBlueCircle(int32_t startAngle) {
    // No frame test: the caller picks the frame.
    LaunchQuarterRings(*this, {kNoFrame, "effect\\magic_blue.tga", 4.0f, 1.5f, 0}, startAngle);
}

void CMorEffect::LaunchCloudOnActor(int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 38, {"effect\\cloud11.tga"});
    if (prim == nullptr) return;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.alpha = 45;
    layer.fvalue = 0.0f;
    layer.size = 0.4f;
    layer.values[4] = kind == 2 ? 4.0f : 0.0f;
    layer.point[1] = m_pos;
    // The cloud links the effect to the actor whose id arrives in m_param.y;
    // without such an actor the layer stays off.
    const float targetId = m_param.y;
    layer.values[0] = targetId;
    const CGameActor* target = FindScriptTarget(targetId, layer.targetAid);
    if (target != nullptr) {
        layer.point[3] = target->m_pos;
    } else {
        layer.state = 0;
    }
}

void CMorEffect::LaunchCastingDisc(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 23, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = kind == 1 ? 7.0f : 4.0f;
    const std::array<RingLayerLook, 3> looks{
        {{15.0f, 0, 3.9f, 55}, {13.0f, 90, 4.1f, 50}, {11.0f, 180, 4.3f, 45}}};
    SetRingLayers(*prim, looks, 120, 315);
}

void CMorEffect::LaunchCastingPulse(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 28, {textureName});
    if (prim == nullptr) return;
    prim->m_renderFlags = 13;
    static constexpr std::array<float, 4> kScales{4.0f, 15.0f, 17.0f, 18.0f};
    prim->m_scale = kind >= 0 && kind <= 3 ? kScales[static_cast<size_t>(kind)] : 4.0f;
    for (int32_t k = 0; k < 2; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.fvalue = kind == 3 ? 24.0f : 15.0f;
        layer.alpha = 200;
        layer.values[0] = -1.0f;
        layer.word = ToInt16(180 * k);
    }
}

void CMorEffect::LaunchGhostCircle(int32_t variant) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    const char* texture = variant == 3   ? "effect\\ghost.bmp"
                          : variant == 0 ? "effect\\freezing_circle.bmp"
                                         : "effect\\whitelight.tga";
    CEffectPrim* prim = LaunchStandard(*this, 29, {texture});
    if (prim == nullptr) return;
    prim->m_scale = variant == 2 ? 7.0f : 0.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = (variant == 3 && k >= 1) || (variant == 7 && k >= 2) ? 0 : 1;
        layer.size = variant == 3 ? 0.6f : 0.15f;
        if (variant == 1 || variant == 4 || variant == 5 || variant == 6) {
            layer.fvalue = 2.4f;
        } else {
            layer.fvalue = variant == 3 ? 3.2f : 0.8f;
        }
        // Points A, B, C, D with four angles each.
        const std::array<C3dVector*, 4> points{&layer.point[2], &layer.point[0], &layer.point[3],
                                               &layer.point[1]};
        for (size_t p = 0; p < points.size(); ++p) {
            C3dVector& point = *points[p];
            if (variant == 3) {
                point.x = RandomF(15) - 8.0f;
                point.z = RandomF(15) - 8.0f;
            } else if (variant == 6) {
                point.x = RandomF(35) - 17.0f;
                point.z = 0.0f;
            }
            point.y = RandomF(100);
            for (size_t a = 0; a < 4; ++a) layer.values[p * 4 + a] = RandomF(360);
        }
    }
}

void CMorEffect::LaunchCircleRay(const char* textureName, int32_t index, int32_t kind) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 27, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    const C3dVector spot{0.0f, -2.0f * static_cast<float>(index), 0.0f};
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.size = 0.15f;
        layer.fvalue = 1.0f;
        for (size_t a = 0; a < 8; ++a) layer.values[a] = RandomF(360);
        layer.point[2] = spot;
        layer.point[0] = spot;
        layer.point[3] = spot;
        layer.point[1] = spot;
        layer.bytes[0] = 1;
        layer.bytes[1] = kind == 2 ? 2 : 0;
    }
}

void CMorEffect::LaunchCirclePulse(const char* textureName) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 28, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 4.0f;
    for (int32_t k = 0; k < 2; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.fvalue = 46.0f;
        layer.word = ToInt16(180 * k);
        layer.alpha = 25;
        layer.values[0] = -1.0f;
    }
}

void CMorEffect::LaunchLightSpray(const char* textureName, int32_t kind) {
    // Kind 0 sprays when its skill lands (frame 35) from one layer; kind 1 at
    // once from all four, wider.
    if (kind < 0 || kind > 1 || m_stateCnt != (kind == 0 ? 35 : 0)) return;
    CEffectPrim* prim = LaunchStandard(*this, 96, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    const int32_t layers = kind == 0 ? 1 : CEffectPrim::kLayerRecords;
    for (int32_t k = 0; k < layers; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.size = kind == 0 ? RandomSteps(16, 0.01f) + 0.1f : RandomSteps(11, 0.005f) + 0.08f;
        layer.fvalue = kind == 0 ? RandomSteps(11, 0.1f) + 3.0f : RandomSteps(11, 0.05f) + 2.0f;
        layer.frame = -RandomBelow(26);
        layer.alpha = 0;
        layer.point[2].y = -RandomF(8);
        const int32_t heading = RandomBelow(360);
        const float reach = kind == 0 ? 2.5f : 3.5f;
        layer.point[2].x = reach * CosDeg(heading);
        layer.point[2].z = reach * SinDeg(heading);
        for (size_t a = 0; a < 4; ++a) layer.values[a] = RandomF(360);
        layer.bytes[0] = static_cast<uint8_t>(kind + 1);
    }
}

void CMorEffect::LaunchColourFlash(int32_t kind, int32_t red, int32_t green, int32_t blue) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchGroundMark(*this, 172, {"effect\\white02.bmp"});
    if (prim == nullptr) return;
    prim->m_layer[0].size = 0.0f;
    prim->m_red = red;
    prim->m_green = green;
    prim->m_blue = blue;
    prim->m_color = CEffectPrim::PackColor(0.0f, red, green, blue);
    prim->m_layer[0].bytes[10] = static_cast<uint8_t>(kind);
}

void CMorEffect::LaunchEnergyBurst(int32_t variant) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchPrim(120, 0.0f, 0.0f, 0.0f);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    // Drawn without a texture.
    prim->m_lifeTime = m_duration;
    prim->m_numTexture = 0;
    prim->m_scale = 0.0f;
    prim->m_offset = m_param;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = k - 3;
        layer.alpha = 0;
        layer.point[0] = C3dVector{m_pos.x, m_pos.y - 10.0f + RandomF(5), m_pos.z};
        layer.angle = 0;
        layer.values[1] = 0.8f;
        layer.bytes[0] = static_cast<uint8_t>(variant);
    }
}

void CMorEffect::LaunchBlueWaveRing() {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 121, {"effect\\ring_blue.tga"});
    if (prim == nullptr) return;
    prim->m_scale = 4.0f;
    prim->m_offset = m_param;
    prim->m_relPos = m_param2;
    const bool raised = m_param2.y != 0.0f;
    const std::array<RingLayerLook, 3> looks{{{13.0f, 0, raised ? 2.4f : 3.4f, 55},
                                              {11.0f, 90, raised ? 2.6f : 3.6f, 50},
                                              {9.0f, 180, raised ? 2.8f : 3.8f, 45}}};
    SetRingLayers(*prim, looks, 0, 315);
}

void CMorEffect::LaunchLightShaft(const char* textureName) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 109, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.fvalue = 2.5f;
    layer.values[10] = m_param.y;
    for (size_t a = 0; a < 4; ++a) layer.values[a] = RandomF(360);
    layer.point[2] = C3dVector{-30.0f, -40.0f, 0.0f};
}

void CMorEffect::LaunchLightPillar(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 111, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (int32_t k = 0; k < 2; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.size = 0.07f;
        layer.fvalue = RandomSteps(11, 0.1f) + 1.0f;
        layer.frame = 0;
        layer.point[2] = m_param;
        layer.point[0] = m_param;
        layer.point[3] = m_param;
        for (size_t a = 0; a < 12; ++a) layer.values[a + a / 4] = RandomF(360);
        layer.values[15] = kind == 2 ? 4.0f : (kind == 3 ? RandomF(3) + 1.0f : 0.0f);
    }
}

void CMorEffect::LaunchIvy(const char* textureName, int32_t angle, int32_t kind) {
    // Kind 1 is the large ring of vines.
    LaunchIvyRing(*this, {77, kind == 1 ? 10.0f : 4.0f, false, 4.0f, 14.0f, 14.0f, 100}, textureName, angle);
}

void CMorEffect::LaunchDragonAura(const char* textureName, int32_t kind) {
    LaunchLensSparks(*this, textureName, kind, {-10, 25, 3.0f, 0.7f, 24});
}

void CMorEffect::LaunchCounterDial(const char* textureName, int32_t kind, int32_t value) {
    (void)value;
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 147, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.fvalue = kind == 1 || kind == 2 ? 21.0f : 13.0f;
    layer.bytes[4] = kind == 1 ? 6 : (kind == 2 ? 7 : 5);
    layer.alpha = 0;
}

void CMorEffect::LaunchBubbleSphere(int32_t size, const char* textureName, int32_t variant) {
    (void)textureName;
    LaunchBubbleRings(*this, 158, 3.5f, size, variant);
}

void CMorEffect::LaunchBubbleTop(int32_t size, const char* textureName, int32_t variant) {
    (void)textureName;
    LaunchBubbleRings(*this, 144, 4.1f, size, variant);
}

void CMorEffect::LaunchFireBubble(int32_t size, const char* textureName, int32_t variant) {
    // Variant 10 burns (four fire frames); the others bubble.
    (void)size;
    (void)textureName;
    if (m_stateCnt != 0) return;
    PlayScriptSoundAt("effect\\EF_BeginSpell.wav", -100.0f);
    const BubbleWallLook look{
        149, 120, 360, {23.0f, 23.0f, 23.0f, 23.0f}, kBubbleWallAngles, {75, 63, 52, 40}};
    CEffectPrim* prim = LaunchBubbleWall(*this, look, 4.3f, variant);
    if (prim == nullptr) return;
    if (variant == 10) {
        prim->AddTextureSeries("effect\\YBfire_", ".bmp", 1, 4);
    } else {
        prim->AddTextureSeries(kBubbleSeriesPrefix, ".tga", 1, 27);
    }
}

void CMorEffect::LaunchFrameColumn(const char* textureName, int32_t variant, int32_t angle) {
    (void)textureName;
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 143, {});
    if (prim == nullptr) return;
    if (variant == 1) {
        prim->AddTextureSeries("effect\\torch_red", ".bmp", 1, 13);
    } else if (variant == 2) {
        prim->AddTextureSeries("effect\\W_c_", ".tga", 0, 50);
    } else {
        prim->AddTextureSeries("effect\\dust", ".bmp", 1, 9);
    }
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    if (variant == 2) {
        SetSheetPlacement(*this, layer);
        layer.values[2] = 1.0f;
    } else {
        layer.fvalue = 18.0f;
        layer.angle = ToInt16(angle);
    }
    layer.alpha = 200;
    layer.word = RandomDegree();
    layer.values[0] = -2.0f;
}

void CMorEffect::LaunchCompositeRing(const char* textureName, const char* secondTextureName, int32_t kind) {
    (void)kind;
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 148, {textureName, secondTextureName});
    if (prim == nullptr) return;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    SetSheetPlacement(*this, layer);
    layer.word = RandomDegree();
    layer.values[0] = -2.0f;
}

void CMorEffect::LaunchDamageLine(int32_t kind, const char* textureName) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 154, {textureName});
    if (prim == nullptr) return;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.fvalue = 100.0f;
    layer.values[0] = 50.0f;
    layer.size = 5.0f;
    layer.values[2] = 80.0f;
    // The line points from the effect toward its target.
    layer.word = ToInt16(HeadingToTarget());
    layer.alpha = 0;
    layer.bytes[0] = static_cast<uint8_t>(kind);
}

void CMorEffect::LaunchFreezeTexture(const char* textureName, int32_t kind) {
    // Two rounds of frost rings, on frames 0 and 10.
    if (m_stateCnt != 0 && m_stateCnt != 10) return;
    CEffectPrim* prim = LaunchStandard(*this, 132, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 1.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = -20 * k;
        layer.spin = RandomDegree();
        layer.size = 10.0f;
        layer.angle = RandomDegree();
        layer.alpha = 100;
        layer.values[4] = 10.0f;
        layer.values[3] = static_cast<float>(k);
        layer.values[5] = static_cast<float>(kind);
    }
}

void CMorEffect::LaunchCenterRay(const char* textureName, int32_t value1, int32_t value2) {
    (void)value1;
    (void)value2;
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 162, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.fvalue = 100.0f;
    layer.alpha = 255;
}

void CMorEffect::LaunchEpiTree(const char* textureName, int32_t kind) {
    // The tree stands at the effect for its whole life; the kind is its height.
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 160, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = LayerOn(*prim, 0);
    layer.frame = 0;
    layer.size = static_cast<float>(kind);
    layer.fvalue = static_cast<float>(kind);
    layer.alpha = 0;
}

void CMorEffect::LaunchBubbleRing(const char* textureName, int32_t kind) {
    // Bubbles of the even frames 2..26; the texture argument is not used.
    (void)textureName;
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 146, {});
    if (prim == nullptr) return;
    prim->AddTextureSeries(kBubbleSeriesPrefix, ".tga", 2, 26, 2);
    const int16_t heading = ToInt16(WrapDegree(HeadingToTarget() + 195));
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = -8 * k;
        layer.size = 30.0f;
        layer.angle = heading;
        layer.spin = 315;
        layer.alpha = 0;
        layer.fvalue = 3.0f - 0.1f * static_cast<float>(k);
        layer.word = ToInt16((14 - k) * 5);
        layer.point[3].x = kind == 1 ? 7.0f : 0.0f;
    }
}

void CMorEffect::LaunchBandingBeam(const char* textureName, int32_t kind, int32_t value) {
    (void)value;
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 159, {textureName});
    if (prim == nullptr) return;
    constexpr float kSphereRadius = 70.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = -RandomBelow(101);
        layer.fvalue = 4.0f;
        layer.alpha = 0;
        layer.word = RandomDegree();
        layer.angle = RandomDegree();
        layer.values[0] = -5.0f;
        layer.values[1] = 0.5f;
        layer.bytes[2] = static_cast<uint8_t>(kind);
        // A point on a sphere of radius 70 about the effect.
        const int32_t tilt = layer.word;
        const int32_t turn = layer.angle;
        layer.point[0].z = SinDeg(tilt) * kSphereRadius;
        layer.point[0].x = CosDeg(turn) * CosDeg(tilt) * kSphereRadius;
        layer.point[0].y = SinDeg(turn) * CosDeg(tilt) * kSphereRadius + layer.values[0];
    }
}

void CMorEffect::LaunchCrashTexture(const char* textureName, int32_t kind) {
    // A shower of shards every tenth frame.
    (void)kind;
    constexpr int32_t kShowerEnd = 1000;
    if (m_stateCnt < 0 || m_stateCnt >= kShowerEnd || m_stateCnt % 10 != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 157, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.size = RandomSteps(51, 0.01f) + 2.5f;
        layer.fvalue = RandomSteps(31, 0.1f) + 7.0f;
        layer.frame = 0;
        layer.spin = RandomDegree();
        layer.values[0] = RandomF(33);
        layer.point[0].y = RandomF(21) - 80.0f;
        layer.alpha = 0;
        layer.bytes[0] = static_cast<uint8_t>(RandomBelow(3));
    }
}

void CMorEffect::LaunchFreezingStick(const char* textureName, int32_t kind) {
    // Four icicles rising one after the other, 10 frames apart.
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 141, {textureName});
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = LayerOn(*prim, k);
        layer.frame = -10 * k;
        layer.fvalue = 20.0f;
        layer.bytes[2] = 2;
        layer.point[2].y = m_pos.y - static_cast<float>(30 - 10 * k);
        layer.spin = 215;
        layer.alpha = 255;
        layer.point[0] = C3dVector{m_pos.x, 0.0f, m_pos.z};
        layer.angle = 0;
        layer.bytes[4] = static_cast<uint8_t>(kind);
    }
}
