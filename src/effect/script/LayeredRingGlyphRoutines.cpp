// Layered rings and glyphs: one primitive whose four layers are rings, arcs,
// walls or glyph discs that the primitive grows, turns and fades itself.
// These routines only fill the layers on their launch frames.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "actor/CAbleToMakeEffect.h"
#include "data/CSkillInfo.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"

namespace {

constexpr int32_t kLrgCircleMinFrames = 70;
constexpr int32_t kLrgAsuraMinFrames = 350;
constexpr uint8_t kLrgWideCircleKind = 33;

int16_t LrgToInt16(int32_t value) { return static_cast<int16_t>(value); }

// The standard launch with its four layers off.
CEffectPrim* LrgLaunchLayered(CMorEffect& effect, int32_t primId, const char* textureName) {
    CEffectPrim* prim = routinekit::LaunchStandard(effect, primId, textureName);
    if (prim != nullptr) routinekit::SetLayersOn(*prim, false, false, false, false);
    return prim;
}

// One ring wall of a layer: arc, height, start angle, base radius and tilt.
struct LrgRingWall {
    int16_t arc;
    float height;
    int16_t angle;
    float radius;
    int16_t tilt;
};

// Turns the layer on as a ring wall that starts now, fading in from alpha 0
// (the caller may set another), with its segments cleared.
void LrgSetRingWall(PrimLayer& layer, const LrgRingWall& wall) {
    layer.state = 1;
    layer.frame = 0;
    layer.alpha = 0;
    layer.spin = wall.arc;
    layer.size = wall.height;
    layer.angle = wall.angle;
    layer.fvalue = wall.radius;
    layer.word = wall.tilt;
    layer.point[0].y = 0.0f;
    routinekit::ClearSegments(layer);
}

// The glyph discs of the asura casting and the soul letters: layer k shows
// texture k, rising from `firstHeight` by `heightStep` per layer and
// starting `frameStep` frames after the layer before.
struct LrgGlyphRow {
    int32_t firstFrame;
    int32_t frameStep;
    float firstHeight;
    float heightStep;
    float radius;
    uint8_t motion;  // the fifth segment kind
};

void LrgSetGlyphLayer(PrimLayer& layer, int32_t k, const LrgGlyphRow& row) {
    layer.state = 1;
    layer.frame = row.firstFrame + row.frameStep * k;
    layer.alpha = 0;
    layer.bytes[0] = static_cast<uint8_t>(k);
    layer.fvalue = row.radius;
    layer.values[0] = row.firstHeight + row.heightStep * static_cast<float>(k);
    layer.bytes[4] = row.motion;
    std::fill(layer.values.begin() + 1, layer.values.begin() + 11, 0.0f);
}

CEffectPrim* LrgLaunchGlyphs(CMorEffect& effect, std::initializer_list<const char*> textures, int32_t layers,
                             const LrgGlyphRow& row) {
    CEffectPrim* prim = LrgLaunchLayered(effect, 68, nullptr);
    if (prim == nullptr) return nullptr;
    routinekit::AddTextures(*prim, textures);
    prim->m_scale = 0.0f;
    for (int32_t k = 0; k < layers; ++k) LrgSetGlyphLayer(prim->m_layer[static_cast<size_t>(k)], k, row);
    return prim;
}

// The looks of the layered walls by kind: 0, 10 and 20 are wide, 1, 11 and
// 21 narrow. Kinds 10 and 11 fade with the effect's end in place of their
// fade frames.
struct LrgWallKind {
    int32_t kind;
    bool wide;
    bool fadesWithDuration;
    int16_t innerFade;  // layers 0 and 1
    float innerHeight;  // segment height of layer 0; layer 1 is 0.4 higher
    float outerRadiusStep;
    float outerRadiusBase;
    float outerHeight;
    float outerSeg3;
    int16_t outerFade;  // layers 2 and 3
};

constexpr std::array<LrgWallKind, 6> kLrgWallKinds{{
    {0, true, false, 2415, 12.5f, 53.2f, 0.0f, 13.3f, 26.6f, 2415},
    {1, false, false, 2385, 14.0f, 53.2f, 26.6f, 14.8f, 26.6f, 2415},
    {10, true, true, 0, 7.0f, 30.2f, 0.0f, 7.8f, 18.6f, 0},
    {11, false, true, 0, 8.5f, 30.2f, 15.1f, 9.3f, 18.6f, 0},
    {20, true, false, 2170, 7.0f, 30.2f, 0.0f, 7.8f, 18.6f, 2170},
    {21, false, false, 2140, 8.5f, 30.2f, 15.1f, 9.3f, 18.6f, 2170},
}};

// The skill icon "유저인터페이스\item\<id name>.bmp". The resource layer
// resolves such a name only inside the client's archives and folder.
std::string LrgSkillIconPath(int32_t skillId) {
    return "유저인터페이스\\item\\" + GetSkillIdNameById(skillId) + ".bmp";
}

// Four closed rings of height and radius 8, tilted 45 degrees apart,
// fading in, with first segment height `segmentHeight`.
void LrgFillTiltedRings(CEffectPrim& prim, float segmentHeight) {
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim.m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.frame = 0;
        layer.size = 8.0f;
        layer.alpha = 0;
        layer.fvalue = 8.0f;
        layer.spin = 360;
        layer.values[0] = segmentHeight;
        layer.word = LrgToInt16(45 * k);
    }
}

}  // namespace

// The magic circle under a caster: three tilted ring walls a quarter turn
// apart and a tall, almost upright fourth one. Kind 33 takes the wide
// primitive (25) and the first colour preset.
void CMorEffect::MagicCircle(const char* textureName, uint8_t kind) {
    m_duration = std::max(m_duration, kLrgCircleMinFrames);
    RefreshFromOwner();
    int32_t primId = 23;
    if (kind == kLrgWideCircleKind) {
        primId = 25;
        kind = 0;
    }
    CEffectPrim* prim = routinekit::LaunchStandard(*this, primId, textureName);
    if (prim == nullptr) return;
    prim->m_scale = static_cast<float>(kind);
    constexpr std::array<LrgRingWall, 4> kWalls{{{315, 25.0f, 0, 4.5f, 70},
                                                 {315, 22.0f, 90, 5.0f, 57},
                                                 {315, 19.0f, 180, 5.5f, 45},
                                                 {360, 250.0f, 0, 4.0f, 89}}};
    constexpr std::array<int16_t, 4> kAlphas{180, 180, 180, 70};
    for (size_t k = 0; k < kWalls.size(); ++k) {
        LrgSetRingWall(prim->m_layer[k], kWalls[k]);
        prim->m_layer[k].alpha = kAlphas[k];
    }
}

// Two casting rings, then three glyphs (frame 1) and three more (frame 21)
// that rise and fall about the caster.
void CMorEffect::AsuraGlyphs(int32_t flag) {
    RefreshFromOwner();
    const bool second = flag != 0;
    if (m_stateCnt == 0) {
        m_duration = std::max(m_duration, kLrgAsuraMinFrames);
        PlayScriptSound("effect\\EF_BeginSpell.wav");
        CastingCircle(45, "effect\\ring_white.tga", 2);
        CastingCircle(25, "effect\\ring_white.tga", 2);
    }
    const float radius = second ? 24.0f : 18.0f;
    const float step = second ? 16.0f : 12.0f;
    const float first = second ? 8.0f : 6.0f;
    const uint8_t motion = second ? 3 : 0;
    if (m_stateCnt == 1) {
        const LrgGlyphRow row{-40, 20, -first, -step, radius, motion};
        if (second) {
            LrgLaunchGlyphs(*this, {"effect\\asura13.tga", "effect\\asura12.tga", "effect\\asura11.tga"}, 3,
                            row);
        } else {
            LrgLaunchGlyphs(*this, {"effect\\asura3.tga", "effect\\asura2.tga", "effect\\asura1.tga"}, 3,
                            row);
        }
    }
    if (m_stateCnt == 21) {
        const LrgGlyphRow row{-40, -20, first, step, radius, motion};
        if (second) {
            LrgLaunchGlyphs(*this, {"effect\\asura14.tga", "effect\\asura15.tga", "effect\\asura16.tga"}, 3,
                            row);
        } else {
            LrgLaunchGlyphs(*this, {"effect\\asura4.tga", "effect\\asura5.tga", "effect\\asura6.tga"}, 3,
                            row);
        }
    }
}

// A glowing disc on the ground; `n` 1 to 10 makes it smaller step by step.
void CMorEffect::GlowDisc(int32_t n) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 71);
    if (prim == nullptr) return;
    prim->m_renderFlags = static_cast<int32_t>(static_cast<uint32_t>(prim->m_renderFlags) | 0x200u);
    prim->m_lifeTime = m_duration;
    routinekit::AddTextures(*prim, {"effect\\fullb.tga", "effect\\white02.bmp"});
    // Only the effect sinks, until its next copy from the owner.
    m_pos.y -= 9.0f;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.fvalue = n == 0 ? 65.0f : static_cast<float>(140 - 10 * n);
    layer.bytes[0] = n == 0 ? 0 : 1;
    layer.alpha = 0;
}

// Four arcs spinning about the owner, a quarter turn apart; call `i` turns
// them on by 22 degrees (7 for kind 3). Kinds 2, 3 and 6 start at once.
void CMorEffect::SpinArcs(const char* textureName, int32_t i, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 89, textureName);
    if (prim == nullptr) return;
    const bool atOnce = kind == 2 || kind == 3 || kind == 6;
    const int32_t spread = i * (kind == 3 ? 7 : 22);
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.state = 1;
        layer.values[4] = static_cast<float>(kind);
        layer.frame = atOnce ? 0 : -24;
        layer.fvalue = 2.0f;
        layer.word = LrgToInt16(k * 90 + spread);
        layer.angle = LrgToInt16(RandomBelow(360));
        layer.alpha = 0;
        layer.values[0] = -12.0f;
    }
}

// A white and a yellow casting ring.
void CMorEffect::TwinCastingCircles() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CastingCircle(45, "effect\\ring_white.tga", 22);
    CastingCircle(25, "effect\\ring_yellow.tga", 22);
}

// Four walls: two bands close about the owner and two wider rings. Kinds
// 10 and 11 fade with the effect's end; other kinds at a fixed frame.
void CMorEffect::WallLayers(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    const auto row = std::find_if(kLrgWallKinds.begin(), kLrgWallKinds.end(),
                                  [kind](const LrgWallKind& look) { return look.kind == kind; });
    if (row == kLrgWallKinds.end()) return;
    CEffectPrim* prim = LrgLaunchLayered(*this, 90, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.values[4] = static_cast<float>(kind);
        layer.values[1] = layer.values[0];
    }
    const int16_t durationFade = LrgToInt16(m_duration > 30000 ? 30000 : m_duration - 90);
    const int16_t innerFade = row->fadesWithDuration ? durationFade : row->innerFade;
    const int16_t outerFade = row->fadesWithDuration ? durationFade : row->outerFade;
    const float heightBase = row->wide ? 30.0f : 20.0f;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim->m_layer[static_cast<size_t>(k)];
        layer.size = static_cast<float>(k) + heightBase;
        if (k < 2) {
            layer.alpha = row->wide ? 65 : 32;
            layer.viewAngle = innerFade;
            layer.values[0] = 0.4f * static_cast<float>(k) + row->innerHeight;
        } else {
            const float j = static_cast<float>(k - 2);
            layer.fvalue = row->outerRadiusStep * j + row->outerRadiusBase;
            layer.values[0] = row->outerHeight;
            layer.values[3] = row->outerSeg3;
            layer.alpha = 15;
            layer.viewAngle = outerFade;
        }
    }
}

// An electric shock line from the effect to the target point.
void CMorEffect::ShockLine(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 98, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.fvalue = 5.0f;
    layer.alpha = 0;
    layer.point[0] = m_param;
    layer.spin = LrgToInt16(RandomBelow(360));
    int32_t tilt = AngleFromVector(m_param.x - m_pos.x, m_param.z - m_pos.z) + 90;
    if (tilt >= 360) tilt -= 360;
    layer.word = LrgToInt16(tilt);
    for (size_t k = 1; k < prim->m_layer.size(); ++k) {
        prim->m_layer[k].state = 0;
        prim->m_layer[k].alpha = 0;
    }
}

// Four closed rings tilted 45 degrees apart: a globe.
void CMorEffect::RingGlobe(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 105, textureName);
    if (prim == nullptr) return;
    prim->m_renderFlags = 0x201;
    prim->m_scale = 100.0f;
    LrgFillTiltedRings(*prim, 20.0f);
}

// Two spheres of four tilted rings (frames 0 and 4).
void CMorEffect::RingSphere(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0 && m_stateCnt != 4) return;
    CEffectPrim* prim = LrgLaunchLayered(*this, 106, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 4.0f;
    LrgFillTiltedRings(*prim, 10.0f);
    for (size_t k = 0; k < prim->m_layer.size(); ++k) prim->m_layer[k].values[1] = static_cast<float>(22 * k);
}

// A glyph disc at frame `start`: the given texture at frame 0, a random
// skill icon later, or always the icon of skill 2285 in mode 2.
void CMorEffect::SymbolDisc(const char* textureName, int32_t start, int32_t mode) {
    RefreshFromOwner();
    if (m_stateCnt != start) return;
    std::string texture = textureName != nullptr ? textureName : "";
    if (mode == 2) {
        texture = LrgSkillIconPath(2285);
    } else if (start > 0) {
        const int32_t skillId = RandomBelow(2) == 0 ? RandomBelow(12) + 9 : RandomBelow(13) + 80;
        texture = LrgSkillIconPath(skillId);
    }
    CEffectPrim* prim = LrgLaunchLayered(*this, 68, texture.c_str());
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    const bool late = start > 0;
    layer.fvalue = late ? 5.0f : 18.0f;
    layer.values[0] = late ? 1.0f : 0.0f;
    layer.bytes[4] = late ? 4 : 1;
    layer.alpha = 0;
    layer.bytes[0] = 0;
    std::fill(layer.values.begin() + 1, layer.values.end(), 0.0f);
    layer.bytes[5] = 0;
}

// A funnel of four rings on frame 1 and a second, turned by a degree, on frame 2.
void CMorEffect::RingFunnel(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 1 && m_stateCnt != 2) return;
    struct FunnelRing {
        int16_t angle;
        float radius;
        int16_t tilt;
    };
    constexpr std::array<std::array<FunnelRing, 4>, 2> kFunnels{{
        {{{270, 2.5f, 53}, {0, 5.0f, 60}, {90, 7.5f, 55}, {180, 10.0f, 50}}},
        {{{271, 2.7f, 52}, {1, 5.2f, 59}, {91, 7.7f, 54}, {181, 10.2f, 49}}},
    }};
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 107, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 12.0f;
    const std::array<FunnelRing, 4>& funnel = kFunnels[static_cast<size_t>(m_stateCnt - 1)];
    for (size_t k = 0; k < funnel.size(); ++k) {
        LrgSetRingWall(prim->m_layer[k],
                       {360, funnel[k].radius, funnel[k].angle, funnel[k].radius, funnel[k].tilt});
    }
}

// The letters of two words rising one after the other (frames 1 and 21).
void CMorEffect::SoulLetters() {
    RefreshFromOwner();
    if (m_stateCnt == 1) {
        LrgLaunchGlyphs(
            *this, {"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga", "effect\\soul_s.tga"},
            4, {-60, 20, -4.0f, -6.0f, 5.0f, 2});
    }
    if (m_stateCnt == 21) {
        LrgLaunchGlyphs(
            *this, {"effect\\soul_k.tga", "effect\\soul_n.tga", "effect\\soul_i.tga", "effect\\soul_l.tga"},
            4, {-120, 20, 22.0f, -6.0f, 5.0f, 2});
    }
}

// The fire wall sound and a circle of four burning ring walls.
void CMorEffect::FireWallRings(const char* textureName) {
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_FireWall.wav");
    RefreshFromOwner();
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 118, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 13.0f;
    constexpr std::array<LrgRingWall, 4> kWalls{{{315, 25.0f, 0, 2.4f, 70},
                                                 {315, 22.0f, 90, 2.7f, 57},
                                                 {315, 19.0f, 180, 3.0f, 45},
                                                 {360, 30.0f, 0, 2.2f, 90}}};
    for (size_t k = 0; k < kWalls.size(); ++k) LrgSetRingWall(prim->m_layer[k], kWalls[k]);
}
