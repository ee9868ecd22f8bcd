/*
 * Flies sprites through the world and draws them with their trail of after-images. A step updates
 * speeds, builds m_pos from an origin and an offset, and ends in StepSpriteTrailTail, which steps
 * the alpha, shifts the trail and advances the animation. DrawTrailSprites then projects each
 * trail record to an anchor, places the motion's clips around it and gives them depth, colour and
 * turn. The wandering motion, the tail and the anchor helpers are open to other primitive kinds as
 * well.
 */
#include "effect/prim/SpriteTrailPrims.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CPlayer.h"
#include "actor/SpriteQuads.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "framework/CSoundMgr.h"
#include "resource/C3dAttr.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Bits of m_flags (masks).
constexpr uint32_t kTrailFlagMoveAtOnce = 0x1;
// Adds a random sideways push in x that is drawn anew when the period comes round.
constexpr uint32_t kTrailFlagDrift = 0x2;
// Large random turns of up to 40 degrees, with a new speed.
constexpr uint32_t kTrailFlagSteer = 0x4;
// Small random turns of up to 5 degrees; the speed is left alone.
constexpr uint32_t kTrailFlagWobble = 0x8;
constexpr uint32_t kTrailFlagFaceCamera = 0x20;
constexpr uint32_t kTrailFlagHoming = 0x100;
// Clips take their own colour instead of the trail record's.
constexpr uint32_t kTrailFlagClipColor = 0x200;
// Flight by m_velocity and m_accel instead of along m_matrix.
constexpr uint32_t kTrailFlagFreeFlight = 0x400;

// The distance to the owner's target point at which a homing spark ends.
constexpr float kTrailArrivalDistance = 3.0f;
// A bouncing coin leaves the ground with two thirds of its arrival speed.
constexpr float kCoinBounceDivisor = -1.5f;
// Depth of a trail sprite's edge: view depth plus its height on the screen times this slope.
constexpr float kTrailDepthSlope = 0.16f;
// Added to the reciprocal depth, so a sprite counts as slightly nearer than its computed depth.
constexpr float kTrailDepthBias = 0.0001f;

// Whole degrees for the angle functions, truncated toward zero; a NaN or a value too large for
// int32_t counts as 0.
int32_t TrailDegrees(float angle) {
    return angle > -2147483520.0f && angle < 2147483520.0f ? static_cast<int32_t>(angle) : 0;
}

// True on the frames that are multiples of the period; a period of 0 (never
// set by the script) never comes round rather than dividing by zero.
bool TrailPeriodDue(const CEffectPrim& prim) {
    // Callers draw a new period when one is due, and the next due frame is a multiple of the new
    // one: a period of 15 drawn on frame 12 comes round on frame 15, not on frame 27.
    return prim.m_period > 0 && prim.m_frame % prim.m_period == 0;
}

// Forward is the z axis: the vector (0, 0, length) turned by the matrix.
C3dVector TrailForward(const C3dMatrix& matrix, float length) {
    return matrix.TransformPoint(C3dVector{0.0f, 0.0f, length});
}

// Without a world or its ground data the ground counts as height 0.
float TrailGroundHeight(float x, float z) {
    const CWorld* world = LiveWorld();
    const C3dAttr* ground = world != nullptr ? world->GetAttr() : nullptr;
    return ground != nullptr ? ground->GetHeight(x, z) : 0.0f;
}

void PlayCoinSound(const CEffectPrim& prim) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    const CWorld* world = LiveWorld();
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    // The number is drawn before the null test, so the random sequence advances by the same amount
    // whether or not a sound can be played.
    const int32_t variant = 1 + EffectRandom() % 3;
    if (sound == nullptr || player == nullptr) return;
    char name[32];
    std::snprintf(name, sizeof(name), "effect\\EF_Coin%d.wav", variant);
    // The position is given relative to the player, with the height left at 0.
    sound->PlayWave(name, prim.m_pos.x - player->m_pos.x, 0.0f, prim.m_pos.z - player->m_pos.z, 250, 40,
                    1.0f);
}

}  // namespace

void StepWanderingSpriteMotion(CEffectPrim& prim) {
    // The new velocity and acceleration matter to free flight only; flight along the matrix
    // overwrites m_velocity from m_speed. The swap comes before the motion so that it acts on the
    // same frame.
    if (prim.m_frame == prim.m_changeFrame) {
        prim.m_velocity = prim.m_chgVelocity;
        prim.m_accel = prim.m_chgAccel;
    }
    // Both speeds build up even while the sprite still waits for its start frame: ten waiting
    // frames at an acceleration of 0.1 add 1.0 to the speed it sets off with.
    prim.m_speed += prim.m_speedAccel;
    prim.m_scaleSpeed += prim.m_scaleAccel;

    bool moves = true;
    // Free flight does not look at the start frame or at m_matrix.
    if ((prim.m_flags & kTrailFlagFreeFlight) != 0) {
        prim.m_velocity += prim.m_accel;
        prim.m_offset += prim.m_velocity;
    } else if ((prim.m_flags & kTrailFlagMoveAtOnce) != 0 || prim.m_frame > prim.m_moveStartFrame) {
        prim.m_velocity = TrailForward(prim.m_matrix, prim.m_speed);
        prim.m_offset += prim.m_velocity;
    } else {
        moves = false;
    }
    // Turning and scaling wait until the sprite moves.
    if (moves) {
        prim.m_roll += prim.m_rollSpeed;
        prim.m_scale += prim.m_scaleSpeed;
    }

    if ((prim.m_flags & kTrailFlagDrift) != 0) {
        // The period becomes 12 to 19 frames and the push 0.05 to 0.09 units a frame, to either
        // side. Drift, steering and wobble share m_period, so with several flags set a later block
        // tests the period that an earlier one has just drawn.
        if (TrailPeriodDue(prim)) {
            prim.m_period = 12 + EffectRandom() % 8;
            prim.m_drift.x = static_cast<float>(5 + EffectRandom() % 5) / 100.0f;
            if (EffectRandom() % 2 == 0) prim.m_drift.x = -prim.m_drift.x;
        }
        prim.m_offset.x += prim.m_drift.x;
    }
    if ((prim.m_flags & kTrailFlagSteer) != 0 && TrailPeriodDue(prim)) {
        // Speed 0.15 to 0.49 units a frame; yaw and pitch each change by -40 to 39 degrees.
        prim.m_speed = static_cast<float>(15 + EffectRandom() % 35) / 100.0f;
        prim.m_yaw += static_cast<float>(EffectRandom() % 80 - 40);
        prim.m_pitch += static_cast<float>(EffectRandom() % 80 - 40);
        // The matrix is rebuilt from the summed angles, not turned further. This frame's move is
        // already done, so the new heading acts from the next frame.
        prim.m_matrix.MakeRotateY(DegToRad(TrailDegrees(prim.m_yaw)));
        prim.m_matrix.AppendRotateX(DegToRad(TrailDegrees(prim.m_pitch)));
        prim.m_period = 5 + EffectRandom() % 10;
    }
    if ((prim.m_flags & kTrailFlagWobble) != 0 && TrailPeriodDue(prim)) {
        prim.m_yaw += static_cast<float>(EffectRandom() % 10 - 5);
        prim.m_pitch += static_cast<float>(EffectRandom() % 10 - 5);
        // Wobble turns about x first and then y, the reverse of steering; swapping the order would
        // change the heading for the same two angles.
        prim.m_matrix.MakeRotateX(DegToRad(TrailDegrees(prim.m_pitch)));
        prim.m_matrix.AppendRotateY(DegToRad(TrailDegrees(prim.m_yaw)));
        prim.m_period = 5 + EffectRandom() % 15;
    }
}

bool ProjectSpriteAnchor(const C3dVector& pos, const C3dMatrix& view, SpriteAnchor& anchor) {
    if (g_renderer == nullptr) return false;
    float rhw = 0.0f;
    float viewDepth = 0.0f;
    if (!g_renderer->ProjectPointWithViewZ(pos, view, anchor.screenX, anchor.screenY, rhw, viewDepth))
        return false;
    // The depth and the scale are written on success only, so an anchor from a failed call must
    // not be used.
    anchor.viewDepth = viewDepth;
    anchor.pixelScale = g_renderer->ScaleToScreen(rhw);
    return true;
}

bool PlaceSpriteClip(const CEffectPrim& prim, const SpriteAnchor& anchor, float scale, const CSprClip& clip,
                     const CSprRes& sprite, ScreenQuad& quad) {
    // An index of -1 marks a clip without an image.
    if (clip.spriteIndex == -1) return false;
    const CSprImage* image = sprite.GetImage(clip.spriteType, clip.spriteIndex);
    if (image == nullptr) return false;
    if (g_renderer == nullptr) return false;
    ClipPlacement placement;
    // World scale times pixels per unit: a scale of 0.5 where a unit covers 4 pixels draws the
    // image at 2.
    placement.scale = scale * anchor.pixelScale;
    placement.screenX = anchor.screenX;
    placement.screenY = anchor.screenY;
    placement.viewZ = anchor.viewDepth;
    const ClipEdges edges =
        PlaceClipEdges(placement, prim.m_zoom, clip, image->DrawnWidth(), image->DrawnHeight());
    // Tested on the bare edges, before any work goes into shaping the quad.
    if (LiesOffScreen(edges, RendererClipScreen())) return false;
    // The callers set the depths, the colour and the turn themselves.
    ShapeClipQuad(prim, placement, *image, edges, quad);
    return true;
}

namespace {

// The sprite clips of the motion drawn at one trail record.
void DrawTrailRecord(CEffectPrim& prim, const PrimTrail& record, const C3dMatrix& view, const CMotion& motion,
                     const CSprRes& sprite, const uint32_t* palette) {
    SpriteAnchor anchor;
    if (!ProjectSpriteAnchor(record.pos, view, anchor)) return;
    for (const CSprClip& clip : motion.clips) {
        ScreenQuad quad;
        if (!PlaceSpriteClip(prim, anchor, record.scale, clip, sprite, quad)) continue;
        // The depth follows the screen height, so the sprite leans toward the viewer at the top.
        // An edge 100 pixels above an anchor at depth 200 gets depth 200 - 16 = 184; an edge below
        // the anchor gets a greater depth. The result is stored as a reciprocal.
        quad.rhwTop =
            1.0f / ((quad.top - anchor.screenY) * kTrailDepthSlope + anchor.viewDepth) + kTrailDepthBias;
        quad.rhwBottom =
            1.0f / ((quad.bottom - anchor.screenY) * kTrailDepthSlope + anchor.viewDepth) + kTrailDepthBias;
        if ((prim.m_flags & kTrailFlagClipColor) != 0) {
            // Packs alpha, red, green and blue from the top byte down; the clip stores its alpha
            // last, in colour[3].
            quad.color = static_cast<uint32_t>(clip.colour[3]) << 24 |
                         static_cast<uint32_t>(clip.colour[0]) << 16 |
                         static_cast<uint32_t>(clip.colour[1]) << 8 | clip.colour[2];
        } else {
            quad.color = record.color;
        }
        // The roll is the primitive's present one, not one kept in the record, so the after-images
        // turn together with the newest sprite.
        quad.rotation = static_cast<float>(clip.angle) + prim.m_roll;
        DrawSpriteImageQuad(prim, quad, palette, static_cast<uint32_t>(prim.m_renderFlags), 0.0f, 0.0f);
    }
}

}  // namespace

float SpriteTrailFacingRoll(const CEffectPrim& prim) {
    const CView* view = LiveView();
    return prim.m_rotation - (view != nullptr ? view->GetLongitude() : 0.0f);
}

// The result is that of StepSpriteMotion. Steps that should live out their full lifetime ignore
// it.
bool StepSpriteTrailTail(CEffectPrim& prim) {
    prim.StepAlpha();
    prim.ShiftTrail();
    return prim.StepSpriteMotion();
}

bool StepWanderingSprite(CEffectPrim& prim) {
    // Taken from the owner on each frame, so the whole flight moves along with the owner.
    prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    StepWanderingSpriteMotion(prim);
    prim.m_pos = prim.m_origin + prim.m_offset;
    // Arrival is judged in x and z only. It ends the spark before the tail, so alpha, trail and
    // animation are not stepped on that frame.
    if ((prim.m_flags & kTrailFlagHoming) != 0 &&
        prim.GetDistanceTo(prim.m_owner->m_param.x, prim.m_owner->m_param.z) <= kTrailArrivalDistance) {
        return false;
    }
    if ((prim.m_flags & kTrailFlagFaceCamera) != 0) prim.m_roll = SpriteTrailFacingRoll(prim);
    return StepSpriteTrailTail(prim);
}

bool StepBouncingCoin(CEffectPrim& prim) {
    prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    prim.m_riseSpeed += prim.m_riseAccel;
    // Held at 0, so a braking coin stops instead of flying backward.
    prim.m_speed = std::max(prim.m_speed + prim.m_speedAccel, 0.0f);
    prim.m_velocity = TrailForward(prim.m_matrix, prim.m_speed);
    prim.m_offset.x += prim.m_velocity.x;
    prim.m_offset.z += prim.m_velocity.z;
    // The height comes from the rise speed alone; the y part of the forward velocity is left out.
    prim.m_offset.y += prim.m_riseSpeed;
    prim.m_pos = prim.m_origin + prim.m_offset;
    prim.m_scale += prim.m_scaleSpeed;
    // y grows downward: below the ground while falling, the coin bounces.
    if (prim.m_riseSpeed > 0.0f && prim.m_pos.y > TrailGroundHeight(prim.m_pos.x, prim.m_pos.z)) {
        // A fall of 6 units a frame becomes a climb of 4. The climb makes the speed negative, so
        // the coin does not bounce again while it is still below the ground on its way up.
        prim.m_riseSpeed = prim.m_riseSpeed / kCoinBounceDivisor;
        if (prim.m_soundDone == 1) PlayCoinSound(prim);
    }
    return StepSpriteTrailTail(prim);
}

bool StepCirclingLight(CEffectPrim& prim) {
    prim.m_radiusSpeed += prim.m_radiusAccel;
    prim.m_yawSpeed += prim.m_yawAccel;
    prim.m_riseSpeed += prim.m_riseAccel;
    prim.m_radius += prim.m_radiusSpeed;
    prim.m_yaw += prim.m_yawSpeed;
    // The climb is summed in m_relPos, so it has to come before the origin is formed from it.
    prim.m_relPos.y += prim.m_riseSpeed;
    prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    prim.m_roll += prim.m_rollSpeed;
    // This frame's climb is already applied, so the new rise speed shows from the next frame.
    if (prim.m_frame == prim.m_changeFrame) {
        prim.m_riseSpeed = prim.m_chgSpeed;
        prim.m_riseAccel = prim.m_chgSpeedAccel;
    }
    if (prim.m_useRadiusKeys != 0) {
        const auto keyCount = static_cast<int32_t>(prim.m_keyFrame.size());
        // After the last key the index returns to 0, where it waits for that key's frame again.
        if (prim.m_keyIndex < 0 || prim.m_keyIndex >= keyCount) prim.m_keyIndex = 0;
        const auto index = static_cast<size_t>(prim.m_keyIndex);
        // A key needs its frame and both values; short tables stop the keys.
        if (index < prim.m_keyFrame.size() && index < prim.m_keyValueA.size() &&
            index < prim.m_keyValueB.size() && static_cast<float>(prim.m_frame) == prim.m_keyFrame[index]) {
            // Keys fire on an exact frame match and strictly in turn, so their frames must ascend.
            // With keys at 10 and 20, frame 10 loads the first pair and moves on to the second; a
            // key whose frame has already passed would hold up the ones behind it.
            prim.m_radiusSpeed = prim.m_keyValueA[index];
            prim.m_radiusAccel = prim.m_keyValueB[index];
            prim.m_keyIndex += 1;
        }
    }
    // The degree tables hold SinF and CosF of the very radians DegToRad
    // answers, so this is MakeRotateY(DegToRad(degrees)) without working the
    // sine and cosine out again.
    const int32_t yawDegrees = TrailDegrees(prim.m_yaw);
    prim.m_matrix.MakeRotateY(SinDeg(yawDegrees), CosDeg(yawDegrees));
    // The offset is worked out afresh from yaw and radius, not summed: yaw 0 with radius 50 puts
    // the light 50 units along z from the origin.
    prim.m_offset = TrailForward(prim.m_matrix, prim.m_radius);
    prim.m_pos = prim.m_origin + prim.m_offset;
    prim.m_scale += prim.m_scaleSpeed;
    prim.m_pitch += prim.m_pitchSpeed;
    return StepSpriteTrailTail(prim);
}

bool StepSpiralSprite(CEffectPrim& prim) {
    prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    // m_pitch is the spiral's radius here.
    prim.m_pitch += prim.m_pitchSpeed;
    // Added after the radius has used the speed, so this acceleration acts one frame later than
    // the others in this step.
    prim.m_pitchSpeed += prim.m_pitchAccel;
    prim.m_speed += prim.m_speedAccel;
    prim.m_riseSpeed += prim.m_riseAccel;
    // The flight speed is what remains of m_speed after the rise speed. The vector is subtracted
    // from m_offset below, so a positive remainder moves the particle against the matrix's forward
    // direction.
    prim.m_velocity = TrailForward(prim.m_matrix, prim.m_speed - prim.m_riseSpeed);
    prim.m_matrix2.MakeAxisRotation(prim.m_axis, DegToRad(TrailDegrees(prim.m_roll)));
    // The arm from the flight path to the particle: the radius along x, turned about m_axis by
    // m_roll. It is added to m_pos but not to m_offset, so the circling does not pile up in the
    // path.
    prim.m_drift = prim.m_matrix2.TransformPoint(C3dVector{prim.m_pitch, 0.0f, 0.0f});
    prim.m_scale += prim.m_scaleSpeed;
    prim.m_offset -= prim.m_velocity;
    prim.m_pos = prim.m_origin + prim.m_offset + prim.m_drift;
    // The animation's end does not end the spiral: the drawing falls back to motion 0.
    StepSpriteTrailTail(prim);
    return true;
}

void DrawTrailSprites(CEffectPrim& prim, const C3dMatrix& view) {
    const CActRes* act = prim.GetActRes();
    const CSprRes* sprite = prim.GetSprRes();
    if (g_renderer == nullptr || act == nullptr || sprite == nullptr) return;
    // Every record draws the same motion with the same palette.
    const CMotion& motion = act->GetMotion(prim.m_curAction, prim.m_curMotion);
    const uint32_t* palette = sprite->GetPalette().data();
    // Read only: a record never written reads as a fresh one without storage made for it.
    const auto& trail = std::as_const(prim.m_trail);
    // At least one record is drawn, even with a count of 0, and no more than the trail can hold.
    const int32_t records = std::clamp(prim.m_trailCount, 1, CEffectPrim::kTrailRecords);
    for (int32_t i = 0; i < records; ++i)
        DrawTrailRecord(prim, trail[static_cast<size_t>(i)], view, motion, *sprite, palette);
}

void RegisterSpriteTrailPrims(PrimKindTable& table) {
    table.SetStep(5, StepWanderingSprite);
    table.SetStep(6, StepBouncingCoin);
    table.SetStep(7, StepCirclingLight);
    table.SetStep(8, StepSpiralSprite);
    // The drawing is shared more widely than the steps: ids 21, 40, 46 and 51 get their steps from
    // RegisterSpriteMoverPrims.
    for (const int32_t primId : {5, 6, 7, 8, 21, 40, 46, 51, 84, 85, 124})
        table.SetDrawing(primId, DrawTrailSprites);
}
