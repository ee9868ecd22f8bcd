#include "effect/prim/SparkScreenGlowPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/ParticleClusterPrims.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int16_t kScreenBlendAdditive = 0;
constexpr int16_t kScreenBlendAlpha = 1;
constexpr uint8_t kScreenDepthPulled = 2;

// Width of the frame around the dark square.
constexpr float kDarkFrameWidth = 100.0f;
// Height of the tile screen's plane.
constexpr float kTileScreenHeight = -10.0f;
// Frames a hopping spark moves (its half sine runs over 2 x 90 degrees).
constexpr int32_t kHopFrames = 90;
// Sideways drift of a rising spark per unit of sine.
constexpr float kDriftSparkStep = 0.03f;
// Radius of the circle the glow squares sit on.
constexpr float kGlowSquareRadius = 4.0f;

struct ScreenColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// Turns the quad toward the camera and adds it relative to m_pos with the whole texture.
void AddFacingScreenQuad(CEffectPrim& prim, int32_t& faces, int16_t alpha, std::array<C3dVector, 4> corners,
                         const C3dMatrix& view, int16_t blendKind, uint8_t textureIndex,
                         const ScreenColor& color) {
    RotateCorners(corners[0], corners[1], corners[2], corners[3], prim.m_layer[0].viewAngle,
                  prim.m_layer[1].viewAngle);
    prim.AddQuad(faces, alpha, corners[0], corners[1], corners[2], corners[3], view, blendKind, textureIndex,
                 false, color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
}

void AddMovedScreenSquare(CEffectPrim& prim, int32_t& faces, int16_t alpha,
                          const std::array<C3dVector, 4>& corners, const C3dVector& at, const C3dMatrix& view,
                          int16_t blendKind, uint8_t textureIndex, const ScreenColor& color,
                          uint8_t depthMode) {
    prim.AddQuad(faces, alpha, corners[0] + at, corners[1] + at, corners[2] + at, corners[3] + at, view,
                 blendKind, textureIndex, false, color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f, 1.0f,
                 depthMode);
}

void FollowScreenOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

int16_t ScreenAlphaAdd(int16_t alpha, int32_t delta) { return static_cast<int16_t>(alpha + delta); }

// The colours of the three glow passes by the layer's colour set (bytes[4]).
std::array<ScreenColor, 3> GlowPassColors(uint8_t colorSet) {
    if (colorSet == 0) return {{{100, 100, 255}, {0, 0, 120}, {0, 0, 120}}};
    if (colorSet == 1) return {{{90, 90, 80}, {60, 60, 50}, {30, 30, 20}}};
    return {{{255, 100, 100}, {120, 0, 0}, {120, 0, 0}}};
}

}  // namespace

bool StepDarkFrame(CEffectPrim& prim) {
    prim.StepCameraAngles();
    FollowScreenOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        if (layer.alpha < 255) layer.alpha = ScreenAlphaAdd(layer.alpha, 1);
    }
    return true;
}

void DrawDarkFrame(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const ScreenColor color = layer.bytes[0] == 1 ? ScreenColor{30, 30, 30} : ScreenColor{10, 10, 10};
        const float s = layer.fvalue;
        const float o = s + kDarkFrameWidth;
        // Four quadrants mirroring the texture about the centre, then four frame strips.
        const std::array<std::array<C3dVector, 4>, 8> quads{{
            {{{0, 0, 0}, {0, 0, s}, {s, 0, s}, {s, 0, 0}}},
            {{{0, 0, 0}, {0, 0, -s}, {s, 0, -s}, {s, 0, 0}}},
            {{{0, 0, 0}, {0, 0, s}, {-s, 0, s}, {-s, 0, 0}}},
            {{{0, 0, 0}, {0, 0, -s}, {-s, 0, -s}, {-s, 0, 0}}},
            {{{s, 0, -s}, {o, 0, -s}, {o, 0, o}, {s, 0, o}}},
            {{{s, 0, s}, {s, 0, o}, {-o, 0, o}, {-o, 0, s}}},
            {{{-s, 0, s}, {-o, 0, s}, {-o, 0, -o}, {-s, 0, -o}}},
            {{{-s, 0, -s}, {-s, 0, -o}, {o, 0, -o}, {o, 0, -s}}},
        }};
        for (size_t q = 0; q < quads.size(); ++q) {
            const uint8_t textureIndex = q < 4 ? 0 : 1;
            AddFacingScreenQuad(prim, faces, layer.alpha, quads[q], view, kScreenBlendAlpha, textureIndex,
                                color);
        }
    }
}

bool ProcessTileScreen(CEffectPrim& prim) {
    prim.StepCameraAngles();
    FollowScreenOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        // The grid scrolls by its own offset, kept below 30.
        if (layer.size >= 30.0f) layer.size -= 30.0f;
        if (layer.bytes[10] == 1) {
            if (layer.frame < 10 && layer.alpha < 46) layer.alpha = ScreenAlphaAdd(layer.alpha, 10);
            if (layer.frame > 65 && layer.alpha > 9) layer.alpha = ScreenAlphaAdd(layer.alpha, -10);
        } else if (layer.alpha < 46) {
            layer.alpha = ScreenAlphaAdd(layer.alpha, 5);
        }
    }
    return true;
}

void DrawTileScreen(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const uint8_t colorKind = layer.bytes[10];
        ScreenColor color{0, 0, 255};
        if (colorKind == 0 || colorKind == 3) color = ScreenColor{255, 255, 255};
        if (colorKind == 1) color = ScreenColor{255, 0, 0};
        const float s = layer.size;
        const float g = layer.fvalue;
        const float y = kTileScreenHeight;
        for (int32_t u = -150; u <= 120; u += 30) {
            for (int32_t v = -90; v <= 60; v += 30) {
                const float x0 = s + static_cast<float>(u);
                const float z0 = s + static_cast<float>(v);
                const std::array<C3dVector, 4> tile{
                    {{x0, y, z0}, {x0 + g, y, z0}, {x0 + g, y, z0 + g}, {x0, y, z0 + g}}};
                AddFacingScreenQuad(prim, faces, layer.alpha, tile, view, kScreenBlendAlpha, 0, color);
            }
        }
    }
}

bool StepHopSparks(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        const int32_t c = layer.frame;
        if (c <= 0) continue;
        if (c <= kHopFrames) {
            C3dVector& spark = layer.point[2];
            spark.x += CosDeg(layer.word) * layer.size;
            spark.z += SinDeg(layer.word) * layer.size;
            spark.y = layer.point[0].y - SinDeg(2 * c) * layer.size * 50.0f;
        }
        if (c <= 25) layer.alpha = ScreenAlphaAdd(layer.alpha, 2);
        if (c > 70) layer.alpha = ScreenAlphaAdd(layer.alpha, -1);
        if (layer.alpha < 0) layer.alpha = 0;
    }
    return true;
}

void DrawHopSquare(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const std::array<C3dVector, 4> corners = CameraFacingSquare(prim, layer.fvalue);
        AddMovedScreenSquare(prim, faces, layer.alpha, corners, layer.point[2], view, kScreenBlendAlpha, 0,
                             ScreenColor{255, 255, 255}, 0);
    }
}

bool ProcessDriftSparks(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        const int32_t c = layer.frame;
        if (c <= 0) continue;
        layer.alpha = ScreenAlphaAdd(layer.alpha, c <= 29 ? 5 : -2);
        if (layer.alpha < 0) layer.alpha = 0;
        WanderAngle(layer.values[0], layer.values[1], 3.0f, 2.0f);
        WanderAngle(layer.values[2], layer.values[3], 3.0f, 2.0f);
        C3dVector& spark = layer.point[2];
        // The spark drifts only once it is above the ground; it always rises.
        if (spark.y < 0.0f) {
            spark.x += SinDeg(TruncateScriptValue(layer.values[0])) * kDriftSparkStep;
            spark.z += SinDeg(TruncateScriptValue(layer.values[2])) * kDriftSparkStep;
        }
        spark.y -= layer.size;
    }
    return true;
}

void DrawSparkSquare(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const std::array<C3dVector, 4> corners = CameraFacingSquare(prim, layer.fvalue);
        const C3dVector& spark = layer.point[2];
        if (corners[0].y + spark.y > 0.0f) continue;
        ScreenColor color{255, 255, 255};
        if (layer.bytes[0] == 2) color = ScreenColor{105, 105, 225};
        if (layer.bytes[0] == 3) color = ScreenColor{55, 55, 55};
        AddMovedScreenSquare(prim, faces, layer.alpha, corners, spark, view, kScreenBlendAdditive, 0, color,
                             0);
    }
}

void DrawGlowSquares(CEffectPrim& prim, const C3dMatrix& view) {
    constexpr std::array<float, 3> kPassScales{1.0f, 1.2f, 2.0f};
    int32_t faces = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const std::array<ScreenColor, 3> passColors = GlowPassColors(layer.bytes[4]);
        for (size_t pass = 0; pass < kPassScales.size(); ++pass) {
            for (size_t item = 0; item < kClusterParticlePoints.size(); ++item) {
                const int32_t angle = TruncateScriptValue(layer.values[4 * item + 3]);
                C3dVector& point = layer.point[kClusterParticlePoints[item]];
                point.x = kGlowSquareRadius * CosDeg(angle);
                point.z = kGlowSquareRadius * SinDeg(angle);
            }
            const std::array<C3dVector, 4> corners =
                CameraFacingSquare(prim, kPassScales[pass] * layer.fvalue);
            for (size_t item = 0; item < kClusterParticlePoints.size(); ++item) {
                const int32_t itemAlpha = TruncateScriptValue(layer.values[4 * item + 1]);
                const int32_t textureIndex = TruncateScriptValue(layer.values[4 * item + 2]);
                const int32_t angle = TruncateScriptValue(layer.values[4 * item + 3]);
                std::array<C3dVector, 4> drawn = corners;
                if (ClusterSparkMirrored(textureIndex, angle - prim.m_layer[0].viewAngle)) {
                    std::swap(drawn[0], drawn[1]);
                    std::swap(drawn[2], drawn[3]);
                }
                C3dVector at = layer.point[kClusterParticlePoints[item]];
                at.y -= layer.values[20];
                // The glow fades in with the layer's frame count.
                const auto alpha = static_cast<int16_t>(std::min(itemAlpha, layer.frame));
                AddMovedScreenSquare(prim, faces, alpha, drawn, at, view, kScreenBlendAdditive,
                                     static_cast<uint8_t>(textureIndex), passColors[pass],
                                     kScreenDepthPulled);
            }
        }
    }
}

void RegisterSparkScreenGlowPrims(PrimKindTable& table) {
    table.SetStep(71, StepDarkFrame);
    table.SetDrawing(71, DrawDarkFrame);
    table.SetStep(72, ProcessTileScreen);
    table.SetDrawing(72, DrawTileScreen);
    // Id 172 moves like the tile screen and has a drawing of its own.
    table.SetStep(172, ProcessTileScreen);
    table.SetStep(94, StepHopSparks);
    table.SetDrawing(94, DrawHopSquare);
    table.SetStep(96, ProcessDriftSparks);
    table.SetDrawing(96, DrawSparkSquare);
    table.SetStep(99, StepAuraSparks);
    table.SetDrawing(99, DrawGlowSquares);
}
