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


// The motes of primitives 96 and 170 and the note flights of 155 share the
// launch frames 0, 10 and 20.
bool IsTenFrameBurstFrame(int32_t frame) { return frame >= 0 && frame < 30 && frame % 10 == 0; }

// Rings of primitive 107 on frames 1 and 2: angle, radius, tilt per layer.
constexpr std::array<std::array<RingLayerLook, 4>, 2> kBlackRingPairLooks{{
    {{{2.5f, 270, 2.5f, 53}, {5.0f, 0, 5.0f, 60}, {7.5f, 90, 7.5f, 55}, {10.0f, 180, 10.0f, 50}}},
    {{{2.7f, 271, 2.7f, 52}, {5.2f, 1, 5.2f, 59}, {7.7f, 91, 7.7f, 54}, {10.2f, 181, 10.2f, 49}}},
}};

}  // namespace

