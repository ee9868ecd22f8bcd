// Discs, guards and flashes: sparkling heal discs, footprints, crosses and
// rings on the ground, target marks, blasts and thunder balls, guard
// shells, turning magic circles and white flashes. Each routine launches one
// flat or single-layer primitive and fills its layers slot by slot; the
// primitive kind reads them its own way.

#include <algorithm>
#include <array>
#include <cstdint>

#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"

namespace {

// Layer 0 on, layers 1 to 3 off; returns layer 0.
PrimLayer& DiscSingleLayer(CEffectPrim& prim) {
    routinekit::SetLayersOn(prim, true, false, false, false);
    return prim.m_layer[0];
}

// A shell of primitive 61 round the owner: the routine's texture and
// `secondTexture`, scale 11, one layer of height `height` fading in.
void LaunchDiscShell(CMorEffect& effect, const char* textureName, const char* secondTexture, float height,
                     uint8_t segmentKind) {
    CEffectPrim* prim = routinekit::LaunchStandard(effect, 61, textureName);
    if (prim == nullptr) return;
    prim->AddTexture(secondTexture);
    prim->m_scale = 11.0f;
    PrimLayer& layer = DiscSingleLayer(*prim);
    layer.frame = 0;
    layer.size = height;
    layer.alpha = 0;
    layer.fvalue = 1.0f;
    layer.values[0] = 0.0f;
    layer.bytes[0] = segmentKind;
}

// The colour preset of a blast by kind; other kinds keep the constructed 1.0.
float DiscBlastScale(int8_t kind, float current) {
    switch (kind) {
        case 1:
            return 101.0f;
        case 2:
            return 102.0f;
        case 3:
            return 111.0f;
        case 4:
            return 113.0f;
        case 10:
            return 114.0f;
        default:
            return current;
    }
}

// The angle and the first two segment kinds of each arm of the ground cross.
struct DiscCrossArm {
    int16_t angle;
    uint8_t kind0;
    uint8_t kind1;
};
constexpr std::array<DiscCrossArm, 4> kDiscCrossArms{
    {{180, 23, 23}, {90, 23, 233}, {0, 233, 233}, {270, 233, 23}}};

// Four quarter rings of a magic circle, turned from `angle` by 90 degrees
// per layer, each `height` high.
void DiscQuarterCircle(CEffectPrim& prim, int32_t angle, float height) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.size = height;
        layer.angle = static_cast<int16_t>(90 * static_cast<int32_t>(k) + angle);
        layer.alpha = 0;
        layer.fvalue = 2.0f;
        layer.values[0] = 1.0f;
        layer.bytes[0] = 0;
    }
}

// The four points of a star-burst ray as the routine fills them: the depth
// slot of each point, then the four angle slots of its point.
float DiscStarDepth() { return -static_cast<float>(RandomBelow(10)); }

void DiscStarAngles(PrimLayer& layer, size_t first, float sweep) {
    layer.values[first] = 10.0f;
    layer.values[first + 1] = sweep;
    layer.values[first + 2] = routinekit::RandomFloat(5);
    layer.values[first + 3] = routinekit::RandomFloat(360);
}

}  // namespace

void CMorEffect::HealSparkleDisc() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSoundAt("_heal_effect.wav", 150.0f);
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 58, "effect\\pikapika2.bmp");
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.fvalue = 10.0f;
    layer.alpha = 0;
    layer.point[0] = C3dVector{m_pos.x, m_pos.y - 12.0f, m_pos.z};
    layer.values[6] = 0.02f;
    layer.spin = static_cast<int16_t>(RandomBelow(360));
    layer.bytes[0] = 0;
    layer.bytes[2] = 1;
    layer.values[8] = routinekit::RandomFloat(360);
    for (size_t k = 1; k < prim->m_layer.size(); ++k) {
        prim->m_layer[k].state = 0;
        prim->m_layer[k].alpha = 0;
    }
}

void CMorEffect::Footprint(const char* textureName, int8_t large) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 67, textureName);
    if (prim == nullptr) return;
    prim->m_renderFlags = 1;
    prim->m_scale = large == 1 ? 100.0f : 0.0f;
    PrimLayer& layer = DiscSingleLayer(*prim);
    layer.frame = 0;
    layer.fvalue = large == 1 ? 6.0f : 5.0f;
    layer.word = 0;
    // The step's heading arrives in the target point's x.
    layer.angle = static_cast<int16_t>(TruncateScriptValue(m_param.x));
    layer.alpha = 150;
    layer.values[0] = -0.2f;
}

void CMorEffect::GroundRing(int8_t dark) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(
        *this, 37, dark != 0 ? "effect\\ring_black.tga" : "effect\\ring_yellow.tga");
    if (prim == nullptr) return;
    prim->m_scale = 1.0f;
    routinekit::SetLayersOn(*prim, true, true, false, false);
    for (size_t k = 0; k < 2; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.frame = 0;
        layer.size = 60.0f;
        layer.angle = static_cast<int16_t>(90 * k);
        layer.alpha = 0;
        layer.values[0] = 24.0f;
        layer.values[1] = 3.2f;
        layer.values[2] = 0.0f;
    }
}

void CMorEffect::GroundCross(int16_t alpha, int8_t dark) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\cru_grand cross.wav");
    CEffectPrim* prim = routinekit::LaunchStandard(
        *this, 34, dark != 0 ? "effect\\ring_black.tga" : "effect\\ring_white.tga");
    if (prim == nullptr) return;
    prim->m_scale = dark != 0 ? 12.0f : 1.0f;
    for (size_t k = 0; k < prim->m_layer.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 90;
        layer.size = 120.0f;
        layer.alpha = alpha;
        layer.fvalue = 19.9f;
        layer.word = 90;
        layer.bytes[4] = static_cast<uint8_t>(dark);
        layer.angle = kDiscCrossArms[k].angle;
        layer.bytes[0] = kDiscCrossArms[k].kind0;
        layer.bytes[1] = kDiscCrossArms[k].kind1;
    }
}

void CMorEffect::TargetMark() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 112, "effect\\magic_target.tga");
    if (prim == nullptr) return;
    DiscSingleLayer(*prim).angle = 0;
}

void CMorEffect::Blast(const char* textureName, int32_t startFrame, int8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 88, textureName);
    if (prim == nullptr) return;
    prim->m_scale = DiscBlastScale(kind, prim->m_scale);
    PrimLayer& layer = DiscSingleLayer(*prim);
    // A negative start frame holds the layer back until its counter passes 0.
    layer.frame = startFrame;
    if (kind == 3) {
        layer.fvalue = 13.0f;
        layer.values[0] = static_cast<float>(-5 - RandomBelow(6));
    } else {
        layer.fvalue = 15.0f;
        layer.values[0] = -5.0f;
    }
    layer.word = 0;
    layer.alpha = 0;
}

void CMorEffect::HolyShell(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\black_maximize_power_sword_bic.wav");
    LaunchDiscShell(*this, textureName, "effect\\a01.bmp", 10.0f, 1);
}

void CMorEffect::GuardShell(const char* textureName, int8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\kyrie_guard.wav");
    LaunchDiscShell(*this, textureName, "effect\\guardK2.tga", 7.8f,
                    kind >= 2 && kind <= 5 ? static_cast<uint8_t>(kind) : 0);
}

void CMorEffect::StarBurst(int8_t layers, int8_t mark) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 35, "effect\\super1.bmp");
    if (prim == nullptr) return;
    routinekit::AddTextures(
        *prim, {"effect\\super2.bmp", "effect\\super3.bmp", "effect\\super4.bmp", "effect\\super5.bmp"});
    routinekit::SetLayersOn(*prim, false, false, false, false);
    // A primitive has four layers; a larger count fills them all.
    const int32_t count = std::min<int32_t>(layers, CEffectPrim::kLayerRecords);
    for (int32_t k = 0; k < count; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.fvalue = 3.5f;
        routinekit::LayerPointA(layer).y = DiscStarDepth();
        DiscStarAngles(layer, 0, 70.0f);
        routinekit::LayerPointB(layer).y = DiscStarDepth();
        DiscStarAngles(layer, 4, 130.0f);
        routinekit::LayerPointC(layer).y = DiscStarDepth();
        DiscStarAngles(layer, 8, 190.0f);
        routinekit::LayerPointD(layer).y = DiscStarDepth();
        DiscStarAngles(layer, 12, 250.0f);
        layer.bytes[4] = static_cast<uint8_t>(mark);
    }
}

void CMorEffect::WhiteFlash(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 104, textureName);
    if (prim == nullptr) return;
    prim->m_renderFlags = 513;
    prim->m_scale = 0.0f;
    PrimLayer& layer = DiscSingleLayer(*prim);
    layer.frame = 0;
    layer.size = 8.0f;
    layer.alpha = 0;
    layer.fvalue = 8.0f;
    layer.spin = 180;
}

bool CMorEffect::GreenCircle(int32_t angle) {
    RefreshFromOwner();
    if (m_stateCnt == 5) {
        if (CEffectPrim* prim = routinekit::LaunchStandard(*this, 75, "effect\\magic_green.tga")) {
            prim->m_scale = 9.0f;
            DiscQuarterCircle(*prim, angle, 2.0f);
        }
    }
    // The first of the paired calls also plays the effect's clip.
    if (angle == 0) return PlayClip(0.0f, 0.0f, 0.0f);
    return true;
}

void CMorEffect::BlueCircle(int32_t angle) {
    RefreshFromOwner();
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 75, "effect\\magic_blue.tga");
    if (prim == nullptr) return;
    prim->m_scale = 4.0f;
    DiscQuarterCircle(*prim, angle, 1.5f);
}
