#include "effect/prim/WalledAreaPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kFenceId = 90;
constexpr int32_t kPulseBoxId = 64;

constexpr int16_t kWallAdditive = 0;
constexpr int16_t kWallAlphaBlend = 1;
// The ground corners lie just above the primitive's ground level.
constexpr float kWallGroundY = -1.0f;
// The fence's layer frame stops here.
constexpr int32_t kFenceFrameLimit = 29000;
// A fade frame above this waits for the owner to walk away.
constexpr int32_t kFenceWaitingFadeFrame = 2000;
// The owner may walk away without the fence sinking until this layer frame.
constexpr int32_t kFenceSettleFrames = 200;
// The swinging colour value of the box's mode 4 runs between 0 and this.
constexpr float kPulseBoxSwingTop = 200.0f;

struct WallColour {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// The four ground corners p0..p3 of a rectangle.
using WallCorners = std::array<C3dVector, 4>;

C3dVector WallTop(const C3dVector& ground, float height) {
    return C3dVector{ground.x, kWallGroundY - height, ground.z};
}

// One upright wall from `from` to `to`, bottom edge on the ground.
void AddWall(CEffectPrim& prim, int32_t& faceCount, const C3dMatrix& view, const C3dVector& from,
             const C3dVector& to, float height, int16_t alpha, int16_t blendKind, const WallColour& colour) {
    prim.AddQuad(faceCount, alpha, from, to, WallTop(to, height), WallTop(from, height), view, blendKind, 0,
                 false, colour.red, colour.green, colour.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
}

// The four walls p2-p0, p0-p1, p1-p3 and p3-p2.
void AddFourWalls(CEffectPrim& prim, int32_t& faceCount, const C3dMatrix& view, const WallCorners& p,
                  float height, int16_t alpha, int16_t blendKind, const WallColour& colour) {
    AddWall(prim, faceCount, view, p[2], p[0], height, alpha, blendKind, colour);
    AddWall(prim, faceCount, view, p[0], p[1], height, alpha, blendKind, colour);
    AddWall(prim, faceCount, view, p[1], p[3], height, alpha, blendKind, colour);
    AddWall(prim, faceCount, view, p[3], p[2], height, alpha, blendKind, colour);
}

WallCorners FenceCorners(float halfX, float halfZ) {
    return {C3dVector{halfX, kWallGroundY, -halfZ}, C3dVector{-halfX, kWallGroundY, -halfZ},
            C3dVector{halfX, kWallGroundY, halfZ}, C3dVector{-halfX, kWallGroundY, halfZ}};
}

// The angle k of the fence's sinking sine for its kind, from the fade
// frame e and the layer frame c, clamped to 0..90.
int32_t FenceSinkAngle(float kind, int32_t fadeFrame, int32_t c) {
    int32_t k = 0;
    if (kind >= 20.0f)
        k = ((fadeFrame - c) + 18) * 5;
    else if (kind >= 10.0f)
        k = (fadeFrame - c) + 90;
    else if (kind != 0.0f)
        k = 2475 - c;
    else
        k = 2505 - c;
    return std::clamp(k, 0, 90);
}

// The running stretch of a fence layer: the part of the wall of length w
// placed at t along the perimeter (every side measured with the x
// half-size a), and the part that runs over onto the next side.
struct FenceStretch {
    C3dVector behind;
    C3dVector ahead;
    float overflow = 0.0f;
    C3dVector nextCorner;
    C3dVector overflowPoint;
};

FenceStretch FenceStretchAt(float t, float w, float a, float b) {
    FenceStretch stretch;
    if (t < 2.0f * a) {  // p2 to p0, x = a
        const float behind = b - t;
        const float ahead = behind - w;
        stretch.behind = {a, kWallGroundY, behind};
        stretch.ahead = {a, kWallGroundY, std::max(ahead, -b)};
        stretch.overflow = -b - ahead;
        stretch.nextCorner = {a, kWallGroundY, -b};
        stretch.overflowPoint = {a - stretch.overflow, kWallGroundY, -b};
    } else if (t < 4.0f * a) {  // p0 to p1, z = -b
        const float behind = a - (t - 2.0f * a);
        const float ahead = behind - w;
        stretch.behind = {behind, kWallGroundY, -b};
        stretch.ahead = {std::max(ahead, -a), kWallGroundY, -b};
        stretch.overflow = -a - ahead;
        stretch.nextCorner = {-a, kWallGroundY, -b};
        stretch.overflowPoint = {-a, kWallGroundY, -b + stretch.overflow};
    } else if (t < 6.0f * a) {  // p1 to p3, x = -a
        const float behind = (t - 4.0f * a) - b;
        const float ahead = behind + w;
        stretch.behind = {-a, kWallGroundY, behind};
        stretch.ahead = {-a, kWallGroundY, std::min(ahead, b)};
        stretch.overflow = ahead - b;
        stretch.nextCorner = {-a, kWallGroundY, b};
        stretch.overflowPoint = {-a + stretch.overflow, kWallGroundY, b};
    } else {  // p3 to p2, z = b
        const float behind = (t - 6.0f * a) - a;
        const float ahead = behind + w;
        stretch.behind = {behind, kWallGroundY, b};
        stretch.ahead = {std::min(ahead, a), kWallGroundY, b};
        stretch.overflow = ahead - a;
        stretch.nextCorner = {a, kWallGroundY, b};
        stretch.overflowPoint = {a, kWallGroundY, b - stretch.overflow};
    }
    return stretch;
}

void StepFenceLayer(PrimLayer& layer, bool runsStretch, bool ownerMoved) {
    int32_t c = layer.frame + 1;
    if (c > kFenceFrameLimit) c = kFenceFrameLimit;
    layer.frame = c;
    if (c <= 0) return;
    const float kind = layer.values[4];
    if (runsStretch) {
        const float lap = 8.0f * layer.values[0];
        layer.fvalue += 0.5f;
        if (layer.fvalue > lap) layer.fvalue -= lap;
    }
    if (kind >= 20.0f && c > kFenceSettleFrames && ownerMoved && layer.viewAngle > kFenceWaitingFadeFrame)
        layer.viewAngle = static_cast<int16_t>(c);
    const int32_t fadeFrame = layer.viewAngle;
    if (c > fadeFrame)
        layer.values[2] = SinDeg(FenceSinkAngle(kind, fadeFrame, c)) * layer.size;
    else if (c < 90)
        layer.values[2] = layer.size * SinDeg(c);
    else
        layer.values[2] = layer.size;
}

// The colour and blend kind of the box's walls by mode; false for a mode
// without a defined look (its walls are not drawn).
bool PulseBoxLook(const PrimLayer& layer, WallColour& colour, int16_t& blendKind) {
    const float mode = layer.values[3];
    if (mode == 0.0f) {
        colour = {255, 255, 255};
        blendKind = kWallAdditive;
    } else if (mode == 1.0f) {
        colour = {235, 255, 235};
        blendKind = kWallAlphaBlend;
    } else if (mode == 2.0f) {
        colour = {80, 80, 80};
        blendKind = kWallAlphaBlend;
    } else if (mode == 4.0f) {
        const int32_t blue = TruncateScriptValue(layer.values[4] + layer.values[5]) & 0xFF;
        colour = {255, 255, blue};
        blendKind = kWallAlphaBlend;
    } else {
        return false;
    }
    return true;
}

// The rectangle of half-sizes hx, hz turned by `angle` degrees.
WallCorners PulseBoxCorners(float hx, float hz, int32_t angle) {
    const float cosA = CosDeg(angle);
    const float sinA = SinDeg(angle);
    return {C3dVector{hx * cosA + hz * sinA, kWallGroundY, hx * sinA - hz * cosA},
            C3dVector{-hx * cosA + hz * sinA, kWallGroundY, -hx * sinA - hz * cosA},
            C3dVector{hx * cosA - hz * sinA, kWallGroundY, hz * cosA + hx * sinA},
            C3dVector{-hx * cosA - hz * sinA, kWallGroundY, -hx * sinA + hz * cosA}};
}

// Mode 4's swinging value: by 1 toward 200 and back to 0.
void SwingPulseBoxValue(PrimLayer& layer) {
    float& value = layer.values[5];
    float& direction = layer.values[6];
    if (direction == 0.0f) {
        value += 1.0f;
        if (value > kPulseBoxSwingTop) {
            value = kPulseBoxSwingTop;
            direction = 1.0f;
        }
    } else if (direction == 1.0f) {
        value -= 1.0f;
        if (value < 0.0f) {
            value = 0.0f;
            direction = 0.0f;
        }
    }
}

}  // namespace

bool ProcessFence(CEffectPrim& prim) {
    const C3dVector ownerPos = prim.m_owner != nullptr ? prim.m_owner->m_pos : prim.m_pos;
    const bool ownerMoved = prim.m_pos.x != ownerPos.x || prim.m_pos.z != ownerPos.z;
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = prim.m_layer[i];
        if (layer.state != 1) continue;
        StepFenceLayer(layer, i >= 2, ownerMoved);
    }
    prim.m_pos = ownerPos;
    return true;
}

void DrawFence(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (size_t i = 0; i < 2; ++i) {
        const PrimLayer& layer = prim.m_layer[i];
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const WallColour colour =
            layer.values[4] >= 10.0f ? WallColour{100, 100, 250} : WallColour{200, 250, 200};
        AddFourWalls(prim, faceCount, view, FenceCorners(layer.values[0], layer.values[1]), layer.values[2],
                     layer.alpha, kWallAdditive, colour);
    }
    for (size_t i = 2; i < prim.m_layer.size(); ++i) {
        const PrimLayer& layer = prim.m_layer[i];
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const WallColour colour =
            layer.values[4] >= 10.0f ? WallColour{50, 50, 250} : WallColour{150, 250, 150};
        const float height = layer.values[2];
        const FenceStretch stretch =
            FenceStretchAt(layer.fvalue, layer.values[3], layer.values[0], layer.values[1]);
        AddWall(prim, faceCount, view, stretch.behind, stretch.ahead, height, layer.alpha, kWallAdditive,
                colour);
        if (stretch.overflow > 0.0f)
            AddWall(prim, faceCount, view, stretch.nextCorner, stretch.overflowPoint, height, layer.alpha,
                    kWallAdditive, colour);
    }
}

bool ProcessPulseBox(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const int32_t c = layer.frame + 1;
        layer.frame = c;
        if (c <= 0) continue;
        layer.spin = static_cast<int16_t>(layer.spin + 1);
        if (layer.spin >= 360) layer.spin = static_cast<int16_t>(layer.spin - 360);
        if (c > layer.viewAngle) layer.alpha = static_cast<int16_t>(std::max(layer.alpha - 2, 0));
        float height = layer.size * 0.65f + SinDeg(layer.spin) * layer.size * 0.35f;
        if (c < 90) height *= SinDeg(c);
        layer.values[2] = height;
        if (layer.values[3] == 4.0f) SwingPulseBoxValue(layer);
    }
    return true;
}

void DrawPulseBox(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        WallColour colour{};
        int16_t blendKind = kWallAdditive;
        if (!PulseBoxLook(layer, colour, blendKind)) continue;
        const WallCorners p = PulseBoxCorners(layer.values[0], layer.values[1], layer.angle);
        const float height = layer.values[2];
        AddFourWalls(prim, faceCount, view, p, height, layer.alpha, blendKind, colour);
        if (layer.values[3] == 2.0f) {
            const auto diagonalAlpha = static_cast<int16_t>(std::min(2 * layer.alpha, 255));
            AddWall(prim, faceCount, view, p[2], p[1], height, diagonalAlpha, blendKind, colour);
            AddWall(prim, faceCount, view, p[0], p[3], height, diagonalAlpha, blendKind, colour);
        }
    }
}

void RegisterWalledAreaPrims(PrimKindTable& table) {
    table.SetStep(kFenceId, ProcessFence);
    table.SetDrawing(kFenceId, DrawFence);
    table.SetStep(kPulseBoxId, ProcessPulseBox);
    table.SetDrawing(kPulseBoxId, DrawPulseBox);
}
