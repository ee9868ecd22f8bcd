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

// Rings of primitive 107 on frames 1 and 2: angle, radius, tilt per layer.
constexpr std::array<std::array<RingLayerLook, 4>, 2> kBlackRingPairLooks{{
    {{{2.5f, 270, 2.5f, 53}, {5.0f, 0, 5.0f, 60}, {7.5f, 90, 7.5f, 55}, {10.0f, 180, 10.0f, 50}}},
    {{{2.7f, 271, 2.7f, 52}, {5.2f, 1, 5.2f, 59}, {7.7f, 91, 7.7f, 54}, {10.2f, 181, 10.2f, 49}}},
}};

}  // namespace

void CMorEffect::LaunchMagneticArc(int32_t value, int32_t angle) {
    LaunchElecSpokes(*this, {0, 5.0f, 3}, value, angle);
}

void CMorEffect::LaunchParticleSprite(int32_t variant) {
    // Three particles (rolls -90, 0, 90) on each of frames 0 to 4, coloured by variant.
    if (m_stateCnt < 0 || m_stateCnt > 4 || variant < 0 || variant > 2) return;
    constexpr int32_t kLifeTime = 60;
    for (const float roll : {-90.0f, 0.0f, 90.0f}) {
        CEffectPrim* prim = LaunchPrim(8, 0.0f, 0.0f, 0.0f);
        m_lastPrim = prim;
        if (prim == nullptr) return;
        prim->m_lifeTime = kLifeTime;
        prim->m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
        const float offsetZ = RandomF(7) - 3.0f;
        const float offsetX = RandomF(7) - 3.0f;
        if (offsetX != 0.0f || offsetZ != 0.0f)
            prim->SetDirFromPos(prim->m_pos.x + offsetX, prim->m_pos.z + offsetZ);
        prim->m_yaw = -prim->m_rotation;
        prim->m_riseSpeed = 2.0f;
        prim->m_riseAccel = prim->m_riseSpeed / static_cast<float>(kLifeTime) * -2.0f;
        prim->m_pitchSpeed = -2.0f;
        prim->m_pitchAccel = prim->m_pitchSpeed / static_cast<float>(kLifeTime) * -2.0f;
        prim->m_roll = roll;
        spritescript::SetYawFrame(*prim);
        prim->m_axis = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, 1.0f});
        prim->m_drift = prim->m_axis;
        if (variant == 0) {
            prim->m_red = RandomBelow(81) + 160;
            prim->m_green = 255;
            prim->m_blue = RandomBelow(81) + 160;
        } else {
            const int32_t grey = variant == 1 ? RandomBelow(55) + 200 : RandomBelow(100) + 20;
            prim->m_red = grey;
            prim->m_green = grey;
            prim->m_blue = grey;
        }
        prim->m_scale = RandomSteps(6, 0.1f) + 1.0f;
        spritescript::SetSprite(*prim, "particle1");
        prim->m_trailCount = 7;
        prim->FillTrail();
    }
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

void CMorEffect::LaunchElectricArc(int32_t value, int32_t angle) {
    LaunchElecSpokes(*this, {11, 0.0f, 0}, value, angle);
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
