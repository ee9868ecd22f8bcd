/*
 * Moves sprites that hang about or stand at a chosen point, and draws one kind as a flat screen
 * image. A step settles m_pos for the frame first and then runs the shared alpha, trail and
 * animation tail; the billboard kind hands its whole motion to StepBillboardMotionFrom instead.
 * The held kinds use m_offset or layer 0's point as a world position, not as a distance from the
 * owner. Registration ties the functions to their ids.
 */
#include "effect/prim/SpriteMoverPrims.h"

#include <algorithm>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "effect/prim/BillboardPrims.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "effect/prim/SpriteTrailPrims.h"

namespace {

constexpr uint32_t kMoverFlagFaceCamera = 0x20;
constexpr uint8_t kMoverLayerActive = 1;
// Layer 0's point[2]: the world position of a flake or a held sprite.
constexpr size_t kMoverPointSlot = 2;
constexpr size_t kMoverStayOnOwnerByte = 4;

// The flake's screen image: fixed depth, in front of the scene's far part.
constexpr float kScreenImageZ = 0.8f;
constexpr float kScreenImageRhw = 1.0f;
constexpr uint32_t kScreenImageSrcAlpha = 5;
constexpr uint32_t kScreenImageDestOne = 2;

// A flake starts again 200 units above its owner, within 150 either way in x and z.
constexpr float kFlakeRespawnHeight = 200.0f;
constexpr int32_t kFlakeRespawnSpread = 300;

// Truncates toward zero. 2147483520 is the largest float below 2^31, so a value that passes fits
// int32_t; a NaN fails both comparisons and gives 0.
int32_t MoverDegrees(float angle) {
    return angle > -2147483520.0f && angle < 2147483520.0f ? static_cast<int32_t>(angle) : 0;
}

void StepFlakeLayer(CEffectPrim& prim) {
    PrimLayer& layer = prim.m_layer[0];
    // Two wandering angles: up by 3, down by 2.
    WanderAngle(layer.values[0], layer.values[1], 3.0f, 2.0f);
    WanderAngle(layer.values[2], layer.values[3], 3.0f, 2.0f);
    C3dVector& point = layer.point[kMoverPointSlot];
    point.y += layer.size;
    // A zero byte sways twice as far as any other value: 0.24 against 0.12 in x, 0.3 against 0.15
    // in z.
    const bool wide = layer.bytes[0] == 0;
    point.x += SinDeg(MoverDegrees(layer.values[0])) * (wide ? 0.24f : 0.12f);
    point.z += SinDeg(MoverDegrees(layer.values[2])) * (wide ? 0.3f : 0.15f);
    // y grows downward: past the owner's feet the flake starts again above it.
    if (point.y > prim.m_pos.y) {
        // A remainder of 0 gives 150 units below the owner's x and one of 299 gives 149 above it;
        // z is drawn the same way with a number of its own.
        point.x =
            prim.m_pos.x + static_cast<float>(EffectRandom() % kFlakeRespawnSpread - kFlakeRespawnSpread / 2);
        point.y = prim.m_pos.y - kFlakeRespawnHeight;
        point.z =
            prim.m_pos.z + static_cast<float>(EffectRandom() % kFlakeRespawnSpread - kFlakeRespawnSpread / 2);
    }
    // m_offset keeps the world position, so the flake stays where it was on frames when the layer
    // is not active.
    prim.m_offset = point;
}

// The tail of ids 40, 46 and 51: they end by lifetime only.
bool HeldSpriteTail(CEffectPrim& prim) {
    if ((prim.m_flags & kMoverFlagFaceCamera) != 0) prim.m_roll = SpriteTrailFacingRoll(prim);
    // The result is dropped: a sprite animation that has run out does not end these kinds.
    StepSpriteTrailTail(prim);
    return true;
}

void SetScreenImageVertex(TLVertex& vertex, float x, float y, uint32_t color, float u, float v) {
    vertex.x = x;
    vertex.y = y;
    vertex.z = kScreenImageZ;
    vertex.rhw = kScreenImageRhw;
    vertex.diffuse = color;
    vertex.tu = u;
    vertex.tv = v;
}

}  // namespace

bool StepStillMover(CEffectPrim& prim) {
    StepWanderingSpriteMotion(prim);
    // m_origin is not taken from the owner here, unlike in StepWanderingSprite, so the sprite does
    // not follow an owner that walks on. m_relPos is added because this origin does not include
    // it.
    prim.m_pos = prim.m_origin + prim.m_relPos + prim.m_offset;
    if ((prim.m_flags & kMoverFlagFaceCamera) != 0) prim.m_roll = SpriteTrailFacingRoll(prim);
    return StepSpriteTrailTail(prim);
}

bool StepStillBillboardMover(CEffectPrim& prim) {
    return StepBillboardMotionFrom(prim, BillboardAnchor::LaunchPoint);
}

bool StepFallingFlake(CEffectPrim& prim) {
    // StepFlakeLayer reads m_pos as the owner's feet, both for the fall test and as the centre of
    // the new start, so this must come before it. The flake's own position replaces it afterwards.
    prim.m_pos = prim.m_owner->m_pos;
    if (prim.m_layer[0].state == kMoverLayerActive) StepFlakeLayer(prim);
    prim.m_pos = prim.m_offset;
    return HeldSpriteTail(prim);
}

bool StepHeldSprite(CEffectPrim& prim) {
    prim.m_pos = prim.m_owner->m_pos;
    // Without an active layer the last point taken over stays in m_offset.
    if (prim.m_layer[0].state == kMoverLayerActive) prim.m_offset = prim.m_layer[0].point[kMoverPointSlot];
    prim.m_pos = prim.m_offset;
    return HeldSpriteTail(prim);
}

bool StepOwnerHeldSprite(CEffectPrim& prim) {
    prim.m_pos = prim.m_owner->m_pos;
    PrimLayer& layer = prim.m_layer[0];
    if (layer.state == kMoverLayerActive) {
        layer.frame += 1;
        // Byte 4 equal to 1 keeps the sprite on the moving owner; any other value pins it to the
        // layer's point.
        prim.m_pos =
            layer.bytes[kMoverStayOnOwnerByte] == 1 ? prim.m_owner->m_pos : layer.point[kMoverPointSlot];
    }
    return HeldSpriteTail(prim);
}

void DrawScreenImage(CEffectPrim& prim, const C3dMatrix& view) {
    if (g_renderer == nullptr) return;
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
    if (!g_renderer->ProjectPoint(prim.m_pos, view, x, y, rhw)) return;
    const float scale = g_renderer->ScaleToScreen(rhw);
    // The projected point is the image's lower left corner. Screen y grows downward, so the top
    // edge is found by subtracting: with height 30 and scale 2 it lies 60 pixels above the point.
    const float right = x + prim.m_width * scale;
    const float top = y - prim.m_height * scale;
    const uint32_t color = prim.m_color;
    PrimFace& first = prim.m_face[0];
    SetScreenImageVertex(first.vertices[0], x, y, color, 0.0f, 0.0f);
    SetScreenImageVertex(first.vertices[1], right, y, color, 1.0f, 0.0f);
    SetScreenImageVertex(first.vertices[2], x, top, color, 0.0f, 1.0f);
    // The second triangle shares the diagonal from lower right to upper left with the first, which
    // closes the rectangle.
    PrimFace& second = prim.m_face[1];
    SetScreenImageVertex(second.vertices[0], right, y, color, 1.0f, 0.0f);
    SetScreenImageVertex(second.vertices[1], x, top, color, 0.0f, 1.0f);
    SetScreenImageVertex(second.vertices[2], right, top, color, 1.0f, 1.0f);
    for (PrimFace* face : {&first, &second}) {
        face->texture = prim.TextureAt(prim.m_curMotion);
        face->srcBlend = kScreenImageSrcAlpha;
        face->destBlend = kScreenImageDestOne;
        g_renderer->AddTriangle(face, static_cast<uint32_t>(prim.m_renderFlags));
    }
}

// Ids 21, 40, 46 and 51 get only their steps here; RegisterSpriteTrailPrims enters their drawing,
// so both registrations are needed for them to show.
void RegisterSpriteMoverPrims(PrimKindTable& table) {
    table.SetStep(21, StepStillMover);
    table.SetStep(22, StepStillBillboardMover);
    table.SetStep(40, StepFallingFlake);
    table.SetStep(46, StepHeldSprite);
    table.SetStep(51, StepOwnerHeldSprite);
    table.SetDrawing(22, DrawScreenImage);
}
