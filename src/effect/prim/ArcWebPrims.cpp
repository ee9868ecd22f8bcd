#include "effect/prim/ArcWebPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kArcWebPrimId = 135;
// The arch profile has one angle per arch point in values[0..n]: n is at most 20.
constexpr int32_t kArcMaxSegments = 20;
constexpr size_t kArcPoints = kArcMaxSegments + 1;
// Only these segments get a cross-section (and so a tube or a ribbon).
constexpr int32_t kArcFirstDrawnSegment = 1;
constexpr int32_t kArcLastDrawnSegment = 18;
constexpr int16_t kArcBlendAdditive = 0;
constexpr int16_t kArcTurnsUp = 1;
constexpr int16_t kArcVioletTube = 3;

using ArcPoints = std::array<C3dVector, kArcPoints>;

// The number of arch segments of a layer: point[1].y truncated, kept within
// 0..20 so that the profile and the jitter stay inside their arrays.
int32_t ArcSegmentCount(const PrimLayer& layer) {
    return std::clamp(TruncateScriptValue(layer.point[1].y), 0, kArcMaxSegments);
}

void TurnArcLayer(PrimLayer& layer) {
    int32_t turn = layer.word;
    if (layer.viewAngle == kArcTurnsUp) {
        turn += 2;
        if (turn >= 360) turn -= 360;
    } else {
        turn -= 2;
        if (turn < 0) turn += 360;
    }
    layer.word = static_cast<int16_t>(turn);
}

// 21 rounds of: values[0] + 9; at most 180 (the round then ends there),
// else the profile values[0..n] (and bytes[0..n] with it) moves up by one.
void BuildArcProfile(PrimLayer& layer) {
    const int32_t segments = ArcSegmentCount(layer);
    for (int32_t round = 0; round < 21; ++round) {
        layer.values[0] += 9.0f;
        if (layer.values[0] > 180.0f) {
            layer.values[0] = 180.0f;
            continue;
        }
        for (int32_t j = segments; j >= 1; --j) {
            layer.values[static_cast<size_t>(j)] = layer.values[static_cast<size_t>(j - 1)];
            layer.bytes[static_cast<size_t>(j)] = layer.bytes[static_cast<size_t>(j - 1)];
        }
    }
}

// One shake of -0.3 to 0.3 in steps of 0.1.
float ArcJitter() { return static_cast<float>(RandomBelow(7)) * 0.1f - 0.3f; }

// The shake of every arch point 0..segments, drawn y, x, z per point.
ArcPoints DrawArcJitter(int32_t segments) {
    ArcPoints jitter{};
    for (int32_t j = 0; j <= segments; ++j) {
        C3dVector& shake = jitter[static_cast<size_t>(j)];
        shake.y = ArcJitter();
        shake.x = ArcJitter();
        shake.z = ArcJitter();
    }
    return jitter;
}

// Arch point `j` relative to the base point: out along the turn angle by
// theta / 90 of the scale L, up by sin(theta) L h, shaken by `shake`.
C3dVector ArcPoint(const PrimLayer& layer, int32_t j, const C3dVector& shake) {
    const float theta = layer.values[static_cast<size_t>(j)];
    const float scale = layer.fvalue;
    const float reach = theta > 0.0f ? theta / 90.0f * scale : 0.0f;
    const float rise = SinDeg(TruncateScriptValue(theta)) * scale * layer.point[1].x;
    return C3dVector{CosDeg(layer.word) * reach + shake.x, shake.y - 2.0f - rise,
                     SinDeg(layer.word) * reach + shake.z};
}

// The cross-section point m (0..3, at 120 m degrees) of an arch point whose
// segment runs across the horizontal direction `across`.
C3dVector ArcSectionPoint(const C3dVector& centre, int32_t across, int32_t m, float radius) {
    const float sideways = CosDeg(120 * m) * radius;
    const float up = SinDeg(120 * m) * radius;
    return centre + C3dVector{CosDeg(across) * sideways, up, SinDeg(across) * sideways};
}

// Layer 0's tube colour of segment j: red fading to white toward the tip,
// or a random violet.
void ArcTubeColor(const PrimLayer& layer0, int32_t j, int32_t& red, int32_t& green, int32_t& blue) {
    red = 255;
    if (layer0.spin == kArcVioletTube) {
        blue = 100 + RandomBelow(26);
        green = RandomBelow(51);
        return;
    }
    green = 3 * j;
    blue = 3 * j;
}

int16_t ArcRibbonAlpha(int32_t layerIndex, int16_t alpha) {
    if (layerIndex == 1) return static_cast<int16_t>(alpha / 3);
    if (layerIndex == 2) return static_cast<int16_t>(alpha / 2);
    return alpha;
}

// The edge of layer 0's tube that the ribbons of layers 1 to 3 run to, per
// segment, for the current drawing call.
struct ArcWebEdge {
    std::array<C3dVector, kArcMaxSegments> start{};
    std::array<C3dVector, kArcMaxSegments> end{};
    std::array<bool, kArcMaxSegments> saved{};
};

void DrawArcLayer(CEffectPrim& prim, int32_t layerIndex, const ArcPoints& jitter, ArcWebEdge& edge,
                  const C3dMatrix& view, int32_t& faceCount) {
    const PrimLayer& layer = prim.m_layer[static_cast<size_t>(layerIndex)];
    const int32_t segments = ArcSegmentCount(layer);
    for (int32_t j = 0; j < segments; ++j) {
        const C3dVector near = ArcPoint(layer, j, jitter[static_cast<size_t>(j)]);
        const C3dVector far = ArcPoint(layer, j + 1, jitter[static_cast<size_t>(j + 1)]);
        int32_t across = AngleFromVector(near.x - far.x, near.z - far.z) + 90;
        if (across >= 360) across -= 360;
        if (j < kArcFirstDrawnSegment || j > kArcLastDrawnSegment) continue;

        std::array<C3dVector, 4> nearSection{};
        std::array<C3dVector, 4> farSection{};
        for (int32_t m = 0; m < 4; ++m) {
            nearSection[static_cast<size_t>(m)] =
                ArcSectionPoint(layer.point[0] + near, across, m, layer.size);
            farSection[static_cast<size_t>(m)] = ArcSectionPoint(layer.point[0] + far, across, m, layer.size);
        }
        const auto segment = static_cast<size_t>(j);
        if (layerIndex == 0) {
            const int32_t tubeAlpha = layer.alpha - 5 * j;
            for (size_t m = 1; m < 4 && tubeAlpha > 0; ++m) {
                int32_t red = 0;
                int32_t green = 0;
                int32_t blue = 0;
                ArcTubeColor(layer, j, red, green, blue);
                prim.AddQuad(faceCount, static_cast<int16_t>(tubeAlpha), nearSection[m], farSection[m],
                             farSection[m - 1], nearSection[m - 1], view, kArcBlendAdditive, 0, true, red,
                             green, blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
            }
            edge.start[segment] = nearSection[3];
            edge.end[segment] = farSection[3];
            edge.saved[segment] = true;
        } else if (edge.saved[segment]) {
            // Only toward a segment layer 0 drew in this call: without it the
            // ribbon would run to the world's origin.
            prim.AddQuad(faceCount, ArcRibbonAlpha(layerIndex, layer.alpha), nearSection[3], farSection[3],
                         edge.end[segment], edge.start[segment], view, kArcBlendAdditive, 0, true, 255, 0, 0,
                         0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}

}  // namespace

bool ProcessArcWeb(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        PrimLayer& layer = prim.m_layer[static_cast<size_t>(k)];
        if (layer.state != 1) continue;
        layer.frame += 1;
        layer.point[0] = C3dVector{prim.m_pos.x, prim.m_pos.y - 10.0f, prim.m_pos.z};
        if (layer.frame <= 0) continue;
        // Layer k starts turning 10 k frames after layer 0.
        if (layer.frame > 10 * k) TurnArcLayer(layer);
        if (layer.frame >= 61) layer.alpha = static_cast<int16_t>(layer.alpha - 6);
        if (layer.alpha < 0) layer.alpha = 0;
        if (layer.frame == 1) BuildArcProfile(layer);
    }
    return true;
}

void DrawArcWeb(CEffectPrim& prim, const C3dMatrix& view) {
    ArcWebEdge edge;
    int32_t faceCount = 0;
    for (int32_t k = 0; k < CEffectPrim::kLayerRecords; ++k) {
        const PrimLayer& layer = prim.m_layer[static_cast<size_t>(k)];
        const int32_t segments = ArcSegmentCount(layer);
        if (segments <= 0) continue;
        // Every layer with an arch shakes, drawn or not.
        const ArcPoints jitter = DrawArcJitter(segments);
        if (layer.state != 1 || layer.alpha <= 0 || layer.frame <= 0) continue;
        DrawArcLayer(prim, k, jitter, edge, view, faceCount);
    }
}

void RegisterArcWebPrims(PrimKindTable& table) {
    table.SetStep(kArcWebPrimId, ProcessArcWeb);
    table.SetDrawing(kArcWebPrimId, DrawArcWeb);
}
