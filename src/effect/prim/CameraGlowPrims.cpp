#include "effect/prim/CameraGlowPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr float kCameraGlowFullCircle = 360.0f;
constexpr int16_t kCameraGlowBlendAdditive = 0;
constexpr int16_t kCameraGlowBlendAlpha = 1;

// Layer 0 values of the orb and the glow.
constexpr size_t kCameraGlowWanderX = 0;
constexpr size_t kCameraGlowWanderXTarget = 1;
constexpr size_t kCameraGlowWanderZ = 2;
constexpr size_t kCameraGlowWanderZTarget = 3;
constexpr size_t kCameraGlowWanderY = 4;
constexpr size_t kCameraGlowWanderYTarget = 5;
constexpr size_t kCameraGlowOrbitAngle = 6;
constexpr size_t kCameraGlowOrbitHeight = 7;
constexpr size_t kCameraGlowPulseAngle = 8;
// 171: 0.0 while the alpha rises, 1.0 while it falls.
constexpr size_t kCameraGlowFalling = 9;
// 145, every layer: the side of its light plane.
constexpr size_t kCameraGlowOrbPlaneSide = 12;

// The orb's centre circles the owner at this radius; the glow's at its own.
constexpr float kCameraGlowOrbOrbitRadius = 7.0f;
constexpr float kCameraGlowOrbitRadius = 15.0f;
// The orb's alpha grows by one a frame for this many frames.
constexpr int32_t kCameraGlowOrbFadeInFrames = 200;
// A light plane grows by this factor a frame from its restart size; past
// the fade size it fades by 3 a frame and restarts at alpha 200.
constexpr float kCameraGlowOrbPlaneGrowth = 1.02f;
constexpr float kCameraGlowOrbPlaneRestartSize = 3.0f;
constexpr float kCameraGlowOrbPlaneFadeSize = 6.0f;
constexpr int16_t kCameraGlowOrbPlaneRestartAlpha = 200;

struct CameraGlowColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

constexpr CameraGlowColor kCameraGlowOrbOuterColor{68, 42, 255};
constexpr CameraGlowColor kCameraGlowOrbInnerColor{155, 155, 255};
// The light planes of layers 0 to 3.
constexpr std::array<CameraGlowColor, 4> kCameraGlowOrbPlaneColors{
    {{105, 105, 255}, {35, 35, 255}, {75, 75, 255}, {5, 5, 255}}};
constexpr CameraGlowColor kCameraGlowOuterColor{180, 180, 180};
constexpr CameraGlowColor kCameraGlowCoreColor{255, 255, 255};

// The glow's grey square is drawn with its own flags, just behind the white core.
constexpr int32_t kCameraGlowOuterFlags = 5;
constexpr int32_t kCameraGlowCoreFlags = 257;
constexpr float kCameraGlowOuterDepthShift = 0.01f;

// Half the side of the flash, and its height above the position.
constexpr float kCameraFlashHalfSide = 200.0f;
constexpr float kCameraFlashHeight = -10.0f;

// The sine of a float angle, truncated to whole degrees.
float CameraGlowSin(float degrees) { return SinDeg(TruncateScriptValue(degrees)); }
float CameraGlowCos(float degrees) { return CosDeg(TruncateScriptValue(degrees)); }

// A float angle less 360 when it is 360 or more.
float CameraGlowWrap(float degrees) {
    return degrees >= kCameraGlowFullCircle ? degrees - kCameraGlowFullCircle : degrees;
}

int16_t CameraGlowWrapDegrees(int32_t degrees) {
    return static_cast<int16_t>(degrees >= 360 ? degrees - 360 : degrees);
}

void CameraGlowFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// Adds the quad A B C D (relative to m_pos) with the whole texture.
void AddCameraGlowQuad(CEffectPrim& prim, int32_t& faces, int16_t alpha,
                       const std::array<C3dVector, 4>& corners, const C3dMatrix& view, int16_t blendKind,
                       uint8_t textureIndex, const CameraGlowColor& color) {
    prim.AddQuad(faces, alpha, corners[0], corners[1], corners[2], corners[3], view, blendKind, textureIndex,
                 false, color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
}

// Turns the four corners to the camera (the angles of layers 0 and 1).
void TurnCameraGlowCorners(const CEffectPrim& prim, std::array<C3dVector, 4>& corners) {
    RotateCorners(corners[0], corners[1], corners[2], corners[3], prim.m_layer[0].viewAngle,
                  prim.m_layer[1].viewAngle);
}

// The square with corners at 0, 90, 180 and 270 degrees, `reach` from its
// centre, turned to the camera and moved to `centre`.
std::array<C3dVector, 4> CameraGlowOrbSquare(const CEffectPrim& prim, float reach, const C3dVector& centre) {
    std::array<C3dVector, 4> corners{};
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto angle = static_cast<int32_t>(90 * i);
        corners[i] = C3dVector{CosDeg(angle) * reach, 0.0f, SinDeg(angle) * reach};
    }
    TurnCameraGlowCorners(prim, corners);
    for (C3dVector& corner : corners) corner += centre;
    return corners;
}

// The camera-facing square at 45, 135, 225 and 315 degrees moved to `centre`.
std::array<C3dVector, 4> CameraGlowSquare(const CEffectPrim& prim, float reach, const C3dVector& centre) {
    std::array<C3dVector, 4> corners = CameraFacingSquare(prim, reach);
    for (C3dVector& corner : corners) corner += centre;
    return corners;
}

// The wobble of the centre: the sines of the three wandering angles.
C3dVector CameraGlowWobble(const PrimLayer& layer) {
    return {CameraGlowSin(layer.values[kCameraGlowWanderX]), CameraGlowSin(layer.values[kCameraGlowWanderY]),
            CameraGlowSin(layer.values[kCameraGlowWanderZ])};
}

// The size R pulsing by 5 % with the pulse angle, at `share` of R.
float CameraGlowPulsedSize(const PrimLayer& layer, float share) {
    const float size = layer.fvalue;
    return share * size + size * 0.05f * CameraGlowSin(layer.values[kCameraGlowPulseAngle]);
}

// One light plane of the orb: it spins, grows from 3 and fades once past 6,
// then restarts facing a random way.
void StepCameraGlowPlane(PrimLayer& layer) {
    if (layer.frame > 0) {
        layer.spin = CameraGlowWrapDegrees(layer.spin + 1);
        layer.size *= kCameraGlowOrbPlaneGrowth;
        if (layer.size > kCameraGlowOrbPlaneFadeSize) {
            layer.word = static_cast<int16_t>(layer.word - 3);
            if (layer.word < 1) {
                layer.size = kCameraGlowOrbPlaneRestartSize;
                layer.angle = static_cast<int16_t>(RandomBelow(360));
                layer.word = kCameraGlowOrbPlaneRestartAlpha;
            }
        }
    }
    const float side = layer.size * 0.9f + layer.size * 0.1f * SinDeg(layer.spin);
    layer.values[kCameraGlowOrbPlaneSide] = std::max(side, 0.0f);
}

}  // namespace

bool StepWanderingGlowOrb(CEffectPrim& prim) {
    prim.StepCameraAngles();
    CameraGlowFollowOwner(prim);
    PrimLayer& orb = prim.m_layer[0];
    if (orb.state == 1) {
        const int32_t previous = orb.frame;
        orb.frame += 1;
        if (previous < kCameraGlowOrbFadeInFrames) orb.alpha = static_cast<int16_t>(orb.alpha + 1);
    }
    WanderAngle(orb.values[kCameraGlowWanderX], orb.values[kCameraGlowWanderXTarget], 1.0f, 1.0f);
    WanderAngle(orb.values[kCameraGlowWanderZ], orb.values[kCameraGlowWanderZTarget], 1.0f, 1.0f);
    WanderAngle(orb.values[kCameraGlowWanderY], orb.values[kCameraGlowWanderYTarget], 1.0f, 1.0f);
    if (orb.frame % 2 == 0)
        orb.values[kCameraGlowOrbitAngle] = CameraGlowWrap(orb.values[kCameraGlowOrbitAngle] + 1.0f);

    C3dVector centre = CameraGlowWobble(orb);
    if (orb.bytes[0] != 0) centre = centre * 0.5f;
    const float orbit = orb.values[kCameraGlowOrbitAngle];
    centre.x += kCameraGlowOrbOrbitRadius * CameraGlowSin(orbit);
    centre.z += kCameraGlowOrbOrbitRadius * CameraGlowCos(orbit);
    centre.y += orb.values[kCameraGlowOrbitHeight];
    orb.point[0] = centre;

    const auto pulseStep = static_cast<float>(5 + RandomBelow(5));
    orb.values[kCameraGlowPulseAngle] = CameraGlowWrap(orb.values[kCameraGlowPulseAngle] + pulseStep);

    // The planes animate whether or not their layer is active.
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (k > 0) layer.frame += 1;
        StepCameraGlowPlane(layer);
    }
    return true;
}

void DrawWanderingGlowOrb(CEffectPrim& prim, const C3dMatrix& view) {
    PrimLayer& orb = prim.m_layer[0];
    if (orb.state != 1 || orb.alpha <= 0) return;
    int32_t faces = 0;
    const C3dVector centre = orb.point[0];
    AddCameraGlowQuad(prim, faces, orb.alpha,
                      CameraGlowOrbSquare(prim, CameraGlowPulsedSize(orb, 1.0f), centre), view,
                      kCameraGlowBlendAdditive, 0, kCameraGlowOrbOuterColor);
    AddCameraGlowQuad(prim, faces, orb.alpha,
                      CameraGlowOrbSquare(prim, CameraGlowPulsedSize(orb, 0.5f), centre), view,
                      kCameraGlowBlendAdditive, 0, kCameraGlowOrbInnerColor);
    // The planes stand upright around the centre, turned by their own angle.
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        const int32_t turn = layer.angle;
        const float half = layer.values[kCameraGlowOrbPlaneSide] / 2.0f;
        const C3dVector a = C3dVector{CosDeg(turn) * half, half, SinDeg(turn) * half} + centre;
        const C3dVector b = C3dVector{CosDeg(turn + 180) * half, half, SinDeg(turn + 180) * half} + centre;
        layer.point[3] = a;
        layer.point[1] = b;
        const C3dVector drop{0.0f, 2.0f * half, 0.0f};
        if (layer.values[kCameraGlowOrbPlaneSide] > 0.0f) {
            AddCameraGlowQuad(prim, faces, layer.word, {a, b, b - drop, a - drop}, view,
                              kCameraGlowBlendAdditive, 1, kCameraGlowOrbPlaneColors[k]);
        }
    }
}

bool StepBreathingGlow(CEffectPrim& prim) {
    PrimLayer& glow = prim.m_layer[0];
    if (glow.state != 1) return true;
    prim.StepCameraAngles();
    CameraGlowFollowOwner(prim);
    glow.frame += 1;
    if (glow.values[kCameraGlowFalling] == 0.0f) {
        glow.alpha = static_cast<int16_t>(glow.alpha + 4);
        if (glow.alpha > 255) {
            glow.alpha = 255;
            glow.values[kCameraGlowFalling] = 1.0f;
        }
    } else {
        glow.alpha = static_cast<int16_t>(glow.alpha - 2);
        if (glow.alpha < 0) {
            glow.alpha = 0;
            glow.values[kCameraGlowFalling] = 0.0f;
        }
    }
    const float orbit = glow.values[kCameraGlowOrbitAngle];
    const C3dVector wobble = CameraGlowWobble(glow);
    glow.point[0] = C3dVector{wobble.x + kCameraGlowOrbitRadius * CameraGlowSin(orbit),
                              wobble.y + glow.values[kCameraGlowOrbitHeight],
                              wobble.z + kCameraGlowOrbitRadius * CameraGlowCos(orbit)};
    return true;
}

void DrawBreathingGlow(CEffectPrim& prim, const C3dMatrix& view) {
    const PrimLayer& glow = prim.m_layer[0];
    if (glow.state != 1) return;
    int32_t faces = 0;
    const C3dVector centre = glow.point[0];
    // The grey square is up to a fifth larger at full alpha.
    const float size = glow.fvalue;
    const float grown = (static_cast<float>(glow.alpha) / 255.0f * 0.2f + 1.0f) * size +
                        size * 0.05f * CameraGlowSin(glow.values[kCameraGlowPulseAngle]);
    prim.m_renderFlags = kCameraGlowOuterFlags;
    C3dMatrix shifted = view;
    shifted.AppendTranslate(C3dVector{0.0f, 0.0f, kCameraGlowOuterDepthShift});
    AddCameraGlowQuad(prim, faces, glow.alpha, CameraGlowSquare(prim, grown, centre), shifted,
                      kCameraGlowBlendAdditive, 0, kCameraGlowOuterColor);
    prim.m_renderFlags = kCameraGlowCoreFlags;
    AddCameraGlowQuad(prim, faces, 255, CameraGlowSquare(prim, CameraGlowPulsedSize(glow, 1.0f), centre),
                      view, kCameraGlowBlendAdditive, 0, kCameraGlowCoreColor);
}

void DrawCameraFlash(CEffectPrim& prim, const C3dMatrix& view) {
    const PrimLayer& flash = prim.m_layer[0];
    if (flash.state != 1 || flash.alpha <= 0) return;
    std::array<C3dVector, 4> corners{
        C3dVector{-kCameraFlashHalfSide, kCameraFlashHeight, -kCameraFlashHalfSide},
        C3dVector{kCameraFlashHalfSide, kCameraFlashHeight, -kCameraFlashHalfSide},
        C3dVector{kCameraFlashHalfSide, kCameraFlashHeight, kCameraFlashHalfSide},
        C3dVector{-kCameraFlashHalfSide, kCameraFlashHeight, kCameraFlashHalfSide}};
    TurnCameraGlowCorners(prim, corners);
    // The colour's bytes are taken low to high: the quad's red is m_color's blue.
    const uint32_t color = prim.m_color;
    const CameraGlowColor swapped{static_cast<int32_t>(color & 0xFFu),
                                  static_cast<int32_t>((color >> 8) & 0xFFu),
                                  static_cast<int32_t>((color >> 16) & 0xFFu)};
    int32_t faces = 0;
    AddCameraGlowQuad(prim, faces, flash.alpha, corners, view, kCameraGlowBlendAlpha, 0, swapped);
}

void RegisterCameraGlowPrims(PrimKindTable& table) {
    table.SetStep(145, StepWanderingGlowOrb);
    table.SetDrawing(145, DrawWanderingGlowOrb);
    table.SetStep(171, StepBreathingGlow);
    table.SetDrawing(171, DrawBreathingGlow);
    // 172 moves with the tile screen's step (primitive 72) and has this drawing.
    table.SetDrawing(172, DrawCameraFlash);
}
