#include "effect/prim/SpriteLinePrims.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kSpriteLineFullCircle = 360;
// The quads hang this far above m_pos (negative y is up).
constexpr float kSpriteLineLift = 12.0f;
// values[8]: the size angle; values[10]: the shape of the quads.
constexpr size_t kSpriteLineSizeAngle = 8;
constexpr size_t kSpriteLineShape = 10;
// Layer 0's bytes[2]: the look of every layer; bytes[5]: the travel time of the train.
constexpr size_t kSpriteLineStyleByte = 2;
constexpr size_t kSpriteTrainTimeByte = 5;
// The quads of the line: i runs from kSpriteLineFirst to kSpriteLineLast.
constexpr int32_t kSpriteLineFirst = 4;
constexpr int32_t kSpriteLineLast = 17;
constexpr int32_t kSpriteTrainQuads = 5;
// Each quad of the train is this many units behind the one before.
constexpr float kSpriteTrainGap = 2.0f;

int16_t SpriteLineClampAlpha(int32_t alpha) { return static_cast<int16_t>(std::clamp(alpha, 0, 255)); }

// The corner angles of a quad shape, from the corner angle a: the offsets
// below a of its second, third and fourth corners.
std::array<int32_t, 4> SpriteLineCornerOffsets(float shape) {
    if (shape == 0.0f) return {0, 90, 180, 270};
    if (shape == 1.0f) return {0, 60, 180, 240};
    if (shape == 2.0f) return {0, 130, 180, 310};
    return {0, 0, 0, 0};
}

// The four corners of a quad of size `size` around the origin, turned to
// the camera by the angles of layers 0 and 1.
std::array<C3dVector, 4> SpriteLineShape(const CEffectPrim& prim, const PrimLayer& layer, float size) {
    const std::array<int32_t, 4> offsets = SpriteLineCornerOffsets(layer.values[kSpriteLineShape]);
    std::array<C3dVector, 4> corners{};
    for (size_t k = 0; k < corners.size(); ++k) {
        int32_t angle = layer.spin - offsets[k];
        if (angle < 0) angle += kSpriteLineFullCircle;
        corners[k] = C3dVector{CosDeg(angle) * size, 0.0f, SinDeg(angle) * size};
    }
    RotateCorners(corners[0], corners[1], corners[2], corners[3], prim.m_layer[0].viewAngle,
                  prim.m_layer[1].viewAngle);
    return corners;
}

// The 5 per cent breathing of a size with the layer's size angle.
float SpriteLineBreath(const PrimLayer& layer) {
    return 0.05f * layer.fvalue * SinDeg(TruncateScriptValue(layer.values[kSpriteLineSizeAngle]));
}

// Horizontal distance from m_pos to the layer's target point.
float SpriteLineDistance(const CEffectPrim& prim, const PrimLayer& layer) {
    const float dx = layer.point[0].x - prim.m_pos.x;
    const float dz = layer.point[0].z - prim.m_pos.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The corners of a quad whose centre is t units along the layer's line.
std::array<C3dVector, 4> SpriteLinePlaced(const CEffectPrim& prim, const PrimLayer& layer,
                                          const std::array<C3dVector, 4>& shape, float t) {
    const C3dVector centre{prim.m_pos.x + CosDeg(layer.word) * t, prim.m_pos.y - kSpriteLineLift,
                           prim.m_pos.z + SinDeg(layer.word) * t};
    std::array<C3dVector, 4> corners{};
    for (size_t k = 0; k < corners.size(); ++k) corners[k] = centre + shape[k];
    return corners;
}

// The texture entry + 1 as a signed byte, back to 0 on reaching the texture count.
void SpriteLineAdvanceTexture(const CEffectPrim& prim, PrimLayer& layer) {
    const int32_t next = static_cast<int8_t>(layer.bytes[0]) + 1;
    const auto entry = static_cast<int8_t>(next);
    layer.bytes[0] = entry >= prim.m_numTexture ? 0 : static_cast<uint8_t>(entry);
}

// The blue of the train by layer 0's colour kind 0..3; false for other kinds.
bool SpriteTrainColour(uint8_t kind, int32_t& redGreen) {
    constexpr std::array<int32_t, 4> kRedGreen{55, 105, 75, 85};
    if (kind >= kRedGreen.size()) return false;
    redGreen = kRedGreen[kind];
    return true;
}

}  // namespace

bool StepSpriteLine(CEffectPrim& prim) {
    prim.StepCameraAngles();
    PrimLayer& layer = prim.m_layer[0];
    if (layer.state != 1) return true;
    layer.frame += 1;
    if (layer.frame % 4 == 0) SpriteLineAdvanceTexture(prim, layer);
    int32_t alpha = layer.alpha;
    if (layer.frame < 30) alpha += 10;
    if (layer.frame >= 81) alpha -= 3;
    layer.alpha = SpriteLineClampAlpha(alpha);
    return true;
}

bool StepSpriteTrain(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        layer.spin = static_cast<int16_t>(layer.spin + 1);
        if (layer.spin >= kSpriteLineFullCircle)
            layer.spin = static_cast<int16_t>(layer.spin - kSpriteLineFullCircle);
        int32_t alpha = layer.alpha;
        if (layer.frame < 10) alpha += 25;
        if (layer.frame >= 41) alpha -= 5;
        layer.alpha = SpriteLineClampAlpha(alpha);
    }
    return true;
}

void DrawSpriteLine(CEffectPrim& prim, const C3dMatrix& view) {
    const uint8_t style = prim.m_layer[0].bytes[kSpriteLineStyleByte];
    const bool plain = style == 0 || style == 3;
    const bool mirrored = style == 4;
    if (!plain && !mirrored) return;
    // A texture count below 1 would leave the modulo without a divisor.
    const int32_t textureCount = std::max(prim.m_numTexture, 1);
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const float spacing = SpriteLineDistance(prim, layer) / 12.0f;
        for (int32_t i = kSpriteLineFirst; i <= kSpriteLineLast; ++i) {
            const auto step = static_cast<float>(i);
            const float size =
                step * layer.fvalue / 14.0f * static_cast<float>(i + 46) / 50.0f + SpriteLineBreath(layer);
            const std::array<C3dVector, 4> p =
                SpriteLinePlaced(prim, layer, SpriteLineShape(prim, layer, size), spacing * step);
            if (plain) {
                prim.AddQuad(faceCount, layer.alpha, p[0], p[1], p[2], p[3], view, 1, layer.bytes[0], true,
                             255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
            } else {
                const auto entry = static_cast<uint8_t>((layer.bytes[0] + i) % textureCount);
                prim.AddQuad(faceCount, layer.alpha, p[1], p[0], p[3], p[2], view, 0, entry, true, 255, 150,
                             150, 0.0f, 1.0f, 0.0f, 1.0f, 0);
            }
        }
    }
}

void DrawSpriteTrain(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t redGreen = 0;
    if (!SpriteTrainColour(prim.m_layer[0].bytes[kSpriteLineStyleByte], redGreen)) return;
    // A travel time below one frame would divide by zero: the train then
    // arrives on its first frame.
    const int32_t travelTime =
        std::max<int32_t>(static_cast<int8_t>(prim.m_layer[0].bytes[kSpriteTrainTimeByte]), 1);
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const std::array<C3dVector, 4> shape =
            SpriteLineShape(prim, layer, layer.fvalue + SpriteLineBreath(layer));
        const float lead = SpriteLineDistance(prim, layer) / static_cast<float>(travelTime) *
                           static_cast<float>(layer.frame);
        for (int32_t k = 0; k < kSpriteTrainQuads; ++k) {
            const float t = std::max(0.0f, lead - kSpriteTrainGap * static_cast<float>(k));
            const std::array<C3dVector, 4> p = SpriteLinePlaced(prim, layer, shape, t);
            const int32_t alpha = k == 0 ? layer.alpha : std::max(layer.alpha - 100 - 20 * k, 0);
            prim.AddQuad(faceCount, static_cast<int16_t>(alpha), p[1], p[0], p[3], p[2], view, 0,
                         layer.bytes[0], true, redGreen, redGreen, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}

void RegisterSpriteLinePrims(PrimKindTable& table) {
    table.SetStep(133, StepSpriteLine);
    table.SetStep(134, StepSpriteTrain);
    table.SetDrawing(133, DrawSpriteLine);
    table.SetDrawing(134, DrawSpriteTrain);
}
