#include "effect/prim/FlowingBandPrims.h"

#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kFlowingBandFullCircle = 360;
constexpr int16_t kFlowingBandBlendAdditive = 0;
constexpr int16_t kFlowingBandBlendAlpha = 1;

// Layer values of the flowing band.
constexpr size_t kFlowingBandHeightValue = 0;
constexpr size_t kFlowingBandTextureFrameValue = 1;
constexpr size_t kFlowingBandScrollSpeedValue = 2;
constexpr size_t kFlowingBandDeepColorValue = 3;
constexpr size_t kFlowingBandScrollValue = 9;
// The band's colour is (c, c, 255): deep when values[3] is exactly 1.0, else pale.
constexpr int32_t kFlowingBandDeepShade = 30;
constexpr int32_t kFlowingBandPaleShade = 155;
// Each segment bends this many degrees further than the one before.
constexpr int32_t kFlowingBandBendDegrees = 20;

// One segment of the band: how far it runs at the end of the base line
// that lies along +A and at the end along -A.
struct FlowingBandSegment {
    float plusLength;
    float minusLength;
};
// The first segment runs straight out; the two after it are longer on the
// -A side, so the band fans out.
constexpr std::array<FlowingBandSegment, 3> kFlowingBandSegments{
    {{24.0f, 24.0f}, {32.0f, 40.0f}, {32.0f, 40.0f}}};

// Layer values of the flat squares.
constexpr size_t kFlowingSquareHeightValue = 0;
constexpr size_t kFlowingSquareTextureFrameValue = 1;
constexpr size_t kFlowingSquareStillValue = 2;
// 143: a still square's values[2]; a spinning one has 0.0.
constexpr float kFlowingSquareStill = 1.0f;
constexpr float kFlowingSquareSpinning = 0.0f;
// 143: the texture steps every this many frames.
constexpr int32_t kFlowingSquareTextureFrames = 4;
// 148: the alphas of the two textures see-saw over this many frames.
constexpr int32_t kFlowingCrossFadePeriod = 256;

// A whole degree brought into 0..359.
int32_t FlowingBandWrap(int32_t angle) {
    return ((angle % kFlowingBandFullCircle) + kFlowingBandFullCircle) % kFlowingBandFullCircle;
}

// The horizontal unit vector (cos a, 0, sin a).
C3dVector FlowingBandDirection(int32_t angle) { return {CosDeg(angle), 0.0f, SinDeg(angle)}; }

C3dVector FlowingBandPoint(const C3dVector& flat, float height) { return {flat.x, height, flat.z}; }

void FlowingBandFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// Texture `frame` truncated, its low 8 bits as an index into m_texture.
uint8_t FlowingBandTextureIndex(float frame) { return static_cast<uint8_t>(TruncateScriptValue(frame)); }

// One band quad: corners relative to m_pos, v 1 on the first two corners and
// 0 on the last two, u from `uFirst` (first and fourth corner) to `uSecond`.
void AddFlowingBandQuad(CEffectPrim& prim, int32_t& faces, const PrimLayer& layer, const C3dMatrix& view,
                        const std::array<C3dVector, 4>& corners, float uFirst, float uSecond, int32_t shade) {
    const float height = layer.values[kFlowingBandHeightValue];
    prim.AddQuad(faces, layer.alpha, FlowingBandPoint(corners[0], height),
                 FlowingBandPoint(corners[1], height), FlowingBandPoint(corners[2], height),
                 FlowingBandPoint(corners[3], height), view, kFlowingBandBlendAdditive,
                 FlowingBandTextureIndex(layer.values[kFlowingBandTextureFrameValue]), false, shade, shade,
                 255, 0.0f, 1.0f, uFirst, uSecond, 0);
}

// The four corners of a flat square of half-diagonal `size` turned by
// `turn`, `height` above m_pos, kept in the layer's points (point[2] at
// `turn`, point[0] a quarter turn on, then point[1], point[3]).
void PlaceFlowingBandSquare(PrimLayer& layer, float size, int32_t turn, float height) {
    const std::array<size_t, 4> slots{2, 0, 1, 3};
    for (size_t i = 0; i < slots.size(); ++i) {
        const int32_t angle = FlowingBandWrap(turn + 90 * static_cast<int32_t>(i));
        layer.point[slots[i]] = C3dVector{CosDeg(angle) * size, height, SinDeg(angle) * size};
    }
}

// The square's size breathes between 0.8 and 1.0 of fvalue with the pulse angle `word`.
float FlowingBandSquareSize(const PrimLayer& layer) {
    const float base = layer.fvalue;
    return (SinDeg(layer.word) + 1.0f) * base * 0.1f + base * 0.8f;
}

void AddFlowingBandSquare(CEffectPrim& prim, int32_t& faces, const PrimLayer& layer, const C3dMatrix& view,
                          int16_t alpha, int16_t blendKind, uint8_t textureIndex) {
    prim.AddQuad(faces, alpha, layer.point[2], layer.point[0], layer.point[1], layer.point[3], view,
                 blendKind, textureIndex, false, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
}

}  // namespace

bool StepFlowingBand(CEffectPrim& prim) {
    FlowingBandFollowOwner(prim);
    const auto textureCount = static_cast<float>(prim.m_numTexture);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        if (layer.frame <= 0) continue;
        float& textureFrame = layer.values[kFlowingBandTextureFrameValue];
        textureFrame += 1.0f;
        if (textureFrame >= textureCount) textureFrame = 0.0f;
        float& scroll = layer.values[kFlowingBandScrollValue];
        scroll += layer.values[kFlowingBandScrollSpeedValue];
        if (scroll >= 1.0f) scroll -= 1.0f;
    }
    return true;
}

void DrawFlowingBand(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const int32_t shade =
            layer.values[kFlowingBandDeepColorValue] == 1.0f ? kFlowingBandDeepShade : kFlowingBandPaleShade;
        const float halfLength = layer.fvalue;
        const C3dVector along = FlowingBandDirection(layer.word);
        const float s = layer.values[kFlowingBandScrollValue];
        const float t = 1.0f - s;
        // The segment's inner edge: the base line, then each outer edge in turn.
        C3dVector innerPlus = along * halfLength;
        C3dVector innerMinus = along * -halfLength;
        int32_t heading = FlowingBandWrap(layer.word + 90);
        for (const FlowingBandSegment& segment : kFlowingBandSegments) {
            const C3dVector out = FlowingBandDirection(heading);
            const C3dVector seamPlus = innerPlus + out * (segment.plusLength * t);
            const C3dVector seamMinus = innerMinus + out * (segment.minusLength * t);
            const C3dVector outerPlus = innerPlus + out * segment.plusLength;
            const C3dVector outerMinus = innerMinus + out * segment.minusLength;
            AddFlowingBandQuad(prim, faces, layer, view, {innerPlus, seamPlus, seamMinus, innerMinus}, s,
                               1.0f, shade);
            AddFlowingBandQuad(prim, faces, layer, view, {seamPlus, outerPlus, outerMinus, seamMinus}, 0.0f,
                               s, shade);
            innerPlus = outerPlus;
            innerMinus = outerMinus;
            heading = FlowingBandWrap(heading - kFlowingBandBendDegrees);
        }
    }
}

bool StepSpinningTexturedSquares(CEffectPrim& prim) {
    FlowingBandFollowOwner(prim);
    const auto textureCount = static_cast<float>(prim.m_numTexture);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        if (layer.values[kFlowingSquareStillValue] == kFlowingSquareSpinning) {
            layer.angle = static_cast<int16_t>(FlowingBandWrap(layer.angle + 6));
            layer.word = static_cast<int16_t>(FlowingBandWrap(layer.word + 3));
        }
        if (layer.frame % kFlowingSquareTextureFrames == 0) {
            float& textureFrame = layer.values[kFlowingSquareTextureFrameValue];
            textureFrame += 1.0f;
            if (textureFrame >= textureCount) textureFrame -= textureCount;
        }
    }
    return true;
}

void DrawSpinningTexturedSquares(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        PlaceFlowingBandSquare(layer, FlowingBandSquareSize(layer), layer.angle,
                               layer.values[kFlowingSquareHeightValue]);
        const int16_t blendKind = layer.values[kFlowingSquareStillValue] == kFlowingSquareStill
                                      ? kFlowingBandBlendAlpha
                                      : kFlowingBandBlendAdditive;
        AddFlowingBandSquare(prim, faces, layer, view, layer.alpha, blendKind,
                             FlowingBandTextureIndex(layer.values[kFlowingSquareTextureFrameValue]));
    }
}

bool StepCrossFadingSquares(CEffectPrim& prim) {
    FlowingBandFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state == 1) layer.frame += 1;
    }
    return true;
}

void DrawCrossFadingSquares(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        PlaceFlowingBandSquare(layer, FlowingBandSquareSize(layer), layer.angle,
                               layer.values[kFlowingSquareHeightValue]);
        // Texture 0 fades in over 128 frames while texture 1 fades out, then back.
        const int32_t twice = 2 * (layer.frame % kFlowingCrossFadePeriod);
        const int32_t firstAlpha =
            twice < kFlowingCrossFadePeriod ? twice : 2 * kFlowingCrossFadePeriod - 1 - twice;
        AddFlowingBandSquare(prim, faces, layer, view, static_cast<int16_t>(firstAlpha),
                             kFlowingBandBlendAlpha, 0);
        AddFlowingBandSquare(prim, faces, layer, view, static_cast<int16_t>(255 - firstAlpha),
                             kFlowingBandBlendAlpha, 1);
    }
}

void RegisterFlowingBandPrims(PrimKindTable& table) {
    table.SetStep(166, StepFlowingBand);
    table.SetDrawing(166, DrawFlowingBand);
    table.SetStep(143, StepSpinningTexturedSquares);
    table.SetDrawing(143, DrawSpinningTexturedSquares);
    table.SetStep(148, StepCrossFadingSquares);
    table.SetDrawing(148, DrawCrossFadingSquares);
}
