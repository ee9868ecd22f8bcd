#include "effect/prim/MagicCirclePrims.h"

#include <cstdint>

#include "3dlib/C3dGround.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CTextureCache.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kGroundCirclePrimId = 112;
constexpr const char* kGroundCircleTexture = "effect\\magic_target.tga";
// The circle covers this many cells on a side, centred on the primitive's cell.
constexpr int32_t kGroundCircleCells = 7;
constexpr float kGroundCircleHalf = 3.5f;
// Alpha 170 and 85, red and green 153, blue 255.
constexpr uint32_t kGroundCircleColor = 0xAA9999FFu;
constexpr uint32_t kGroundCircleFaintColor = 0x559999FFu;
// The fainter copy is zoomed this much further.
constexpr float kGroundCircleFaintZoom = 0.1f;

// The texture coordinates of cell (column, row) of the block: the block is
// one copy of the texture at zoom 1, turned by the angle whose sine and
// cosine are given; a larger zoom shrinks the image toward the centre.
// Corners in the order (row, column), (row, column + 1), (row + 1, column),
// (row + 1, column + 1).
QuadUV GroundCircleCellUV(int32_t column, int32_t row, float sine, float cosine, float zoom) {
    QuadUV uv;
    for (int32_t k = 0; k < 4; ++k) {
        const float a = static_cast<float>(row + (k >> 1)) - kGroundCircleHalf;
        const float b = static_cast<float>(column + (k & 1)) - kGroundCircleHalf;
        uv.u[k] =
            (zoom * (a * sine + b * cosine) + kGroundCircleHalf) / static_cast<float>(kGroundCircleCells);
        uv.v[k] =
            (zoom * (a * cosine - b * sine) + kGroundCircleHalf) / static_cast<float>(kGroundCircleCells);
    }
    return uv;
}

void DrawGroundCircleLayer(C3dGround15& ground, const LiveScene& scene, const CEffectPrim& prim,
                           const PrimLayer& layer, const C3dMatrix& view) {
    int32_t cellX = 0;
    int32_t cellY = 0;
    scene.WorldToCell(prim.m_pos.x, prim.m_pos.z, cellX, cellY);
    cellX -= kGroundCircleCells / 2;
    cellY -= kGroundCircleCells / 2;
    const float sine = SinDeg(layer.angle);
    const float cosine = CosDeg(layer.angle);
    for (int32_t row = 0; row < kGroundCircleCells; ++row) {
        for (int32_t column = 0; column < kGroundCircleCells; ++column) {
            CTexture* texture = CTextureCache::GetInstance().GetTexture(kGroundCircleTexture, false, false);
            ground.DrawCellTexture(view, cellX + column, cellY + row, kGroundCircleColor, texture,
                                   GroundCircleCellUV(column, row, sine, cosine, layer.size));
            texture = CTextureCache::GetInstance().GetTexture(kGroundCircleTexture, false, false);
            ground.DrawCellTexture(
                view, cellX + column, cellY + row, kGroundCircleFaintColor, texture,
                GroundCircleCellUV(column, row, sine, cosine, layer.size + kGroundCircleFaintZoom));
        }
    }
}

}  // namespace

bool ProcessGroundCircle(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        int32_t angle = layer.angle + 1;
        if (angle >= 360) angle -= 360;
        layer.angle = static_cast<int16_t>(angle);
        layer.size = 0.5f * SinDeg(angle) + 1.5f;
    }
    return true;
}

void DrawGroundCircle(CEffectPrim& prim, const C3dMatrix& view) {
    const LiveScene* scene = GetLiveScene();
    CWorld* world = scene != nullptr ? scene->GetSceneWorld() : nullptr;
    C3dGround15* ground = world != nullptr ? world->GetGround() : nullptr;
    if (ground == nullptr) return;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state == 1) DrawGroundCircleLayer(*ground, *scene, prim, layer, view);
    }
}

void RegisterMagicCirclePrims(PrimKindTable& table) {
    table.SetStep(kGroundCirclePrimId, ProcessGroundCircle);
    table.SetDrawing(kGroundCirclePrimId, DrawGroundCircle);
}
