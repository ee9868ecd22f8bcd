/*
 * Steps and draws five kinds of camera-facing effect primitive, whose lasting state sits in the
 * layer records of the primitive. A step first moves the primitive onto its owner and refreshes
 * the camera angles, then advances the layers with state 1; the drawing reads those records,
 * builds squares or bars around the origin, turns them toward the camera, moves them into place
 * and hands them to AddQuad. The values[] slots mean something different for each kind, so a step
 * and its drawing must agree on the indices. Drawing is not free of side effects: the glow trail
 * launches effects and the helix pass can reset a layer value. The registration at the end ties
 * each step and drawing to its id.
 */
#include "effect/prim/FacingOrbBarPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kGlowTrailPrimId = 109;
constexpr int32_t kNestedSquaresPrimId = 131;
constexpr int32_t kHelixPrimId = 136;
constexpr int32_t kOrbitOrbPrimId = 138;
constexpr int32_t kGrowBarPrimId = 141;

// AddQuad's blend kinds: additive and alpha blended.
constexpr int16_t kOrbBarBlendAdditive = 0;
constexpr int16_t kOrbBarBlendAlpha = 1;

struct OrbBarColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

using OrbBarCorners = std::array<C3dVector, 4>;

// ---- Shared ----

// Every kind of the family stands on its owner effect and faces the camera.
void FollowOwnerFacingCamera(CEffectPrim& prim) {
    prim.StepCameraAngles();
    // Without an owner the primitive keeps its last position and goes on stepping.
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// Counts a frame of an active layer; false while the layer has not started
// (its frame counter still 0 or below).
bool CountOrbBarLayerFrame(PrimLayer& layer) {
    // A counter that starts below zero works as a start delay: from -5, five calls return false
    // and the sixth brings the frame to 1 and returns true.
    layer.frame += 1;
    return layer.frame > 0;
}

// The % operator keeps the sign of the dividend, so a negative angle needs the extra turn: -90
// stays -90 after the reduction and becomes 270.
int32_t OrbBarWrap360(int32_t degrees) {
    const int32_t reduced = degrees % 360;
    return reduced < 0 ? reduced + 360 : reduced;
}

// Four corners at the angles first, first + 90, + 180, + 270 (whole
// degrees, wrapped), `distance` from the centre in the horizontal plane,
// turned toward the camera.
OrbBarCorners FacingSquareFrom(const CEffectPrim& prim, int32_t firstAngle, float distance) {
    OrbBarCorners corners{};
    for (size_t i = 0; i < corners.size(); ++i) {
        const int32_t angle = OrbBarWrap360(firstAngle + 90 * static_cast<int32_t>(i));
        corners[i] = C3dVector{CosDeg(angle) * distance, 0.0f, SinDeg(angle) * distance};
    }
    // The two camera angles sit in layers 0 and 1 of the primitive, whichever layer is being
    // drawn. The corners are still centred on the origin here, so the square turns about its own
    // centre; callers add the position afterwards.
    RotateCorners(corners[0], corners[1], corners[2], corners[3], prim.m_layer[0].viewAngle,
                  prim.m_layer[1].viewAngle);
    return corners;
}

// Every quad of one drawing goes through the same faceCount, which the drawing starts at 0 and
// passes by reference through all its layers and passes.
void AddOrbBarQuad(CEffectPrim& prim, int32_t& faceCount, const OrbBarCorners& corners, const C3dMatrix& view,
                   int16_t alpha, int16_t blendKind, uint8_t texture, bool absolute, const OrbBarColor& color,
                   uint8_t depthMode) {
    prim.AddQuad(faceCount, alpha, corners[0], corners[1], corners[2], corners[3], view, blendKind, texture,
                 absolute, color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f, 1.0f, depthMode);
}

// Works on a copy, so a square that has been turned once can be placed many times, as the helix
// does.
OrbBarCorners MovedOrbBarCorners(const OrbBarCorners& corners, const C3dVector& by) {
    OrbBarCorners moved = corners;
    for (C3dVector& corner : moved) corner += by;
    return moved;
}

// ---- Id 109 ----

constexpr size_t kGlowAlphaValue = 13;
constexpr size_t kGlowReceiverValue = 10;
// The launches of effect 506 stop at this layer frame.
constexpr int32_t kGlowLaunchFrames = 180;
constexpr int32_t kGlowTrailEffectId = 506;
constexpr float kGlowSwayLimit = 359.0f;

// The account id of the character that receives effect 506: the exact id
// when the script gave one, else the float copy in values[10]; 0 when that
// names no account (not a positive number an account id can hold).
uint32_t GlowReceiverAid(const PrimLayer& layer) {
    // The exact id goes first because a float holds only 24 significant bits: 16777217 stored in
    // values[10] would come back as 16777216 and name another account.
    if (layer.targetAid != 0) return layer.targetAid;
    const float id = layer.values[kGlowReceiverValue];
    // Written as a negated range so that NaN fails it too. The upper bound is 2 to the power 32,
    // beyond which the conversion to uint32_t is undefined. A fraction such as 0.5 passes but
    // truncates to 0, which the caller also takes as no account.
    if (!(id > 0.0f && id < 4294967296.0f)) return 0;
    return static_cast<uint32_t>(id);
}

// The receiver: the player object for the player's own id (compared as
// integers, so that no large id passes for the player's), else the world's
// actor of that id; null when there is none.
CGameActor* FindGlowReceiver(const PrimLayer& layer) {
    const uint32_t accountId = GlowReceiverAid(layer);
    if (accountId == 0) return nullptr;
    CWorld* world = LiveWorld();
    if (world == nullptr) return nullptr;
    if (accountId == static_cast<uint32_t>(GetClientState().m_aid)) return world->GetPlayer();
    return world->GetActor(accountId);
}

// Effect 506 on the receiver, told to play at the square's offset `offset`.
void LaunchGlowTrailEffect(const PrimLayer& layer, const C3dVector& offset) {
    // The receiver is looked up anew for each launch and no pointer to it is kept, so a character
    // that has left the world just ends the launch here.
    CGameActor* receiver = FindGlowReceiver(layer);
    if (receiver == nullptr) return;
    CMorEffect* effect = receiver->LaunchEffect(kGlowTrailEffectId, 0.0f, 0.0f, 0.0f, 0.0f);
    if (effect == nullptr) return;
    // The message carries the address of the caller's local offset as an integer. That address is
    // valid only until the drawing moves on, so the vector has to be read during this call.
    effect->SendMsg(nullptr, CMorEffect::kMsgSetParams, reinterpret_cast<intptr_t>(&offset), 0, 0, 0);
}

// Alpha gains 20 on each of frames 1 to 10, which makes 200 from a start of 0, and loses 5 a frame
// from 171 on, so it is back at 0 on frame 210. Between those it holds.
void StepGlowTrailLayer(PrimLayer& layer) {
    if (!CountOrbBarLayerFrame(layer)) return;
    float& alpha = layer.values[kGlowAlphaValue];
    if (layer.frame <= 10) alpha += 20.0f;
    if (layer.frame >= 171) alpha = std::max(alpha - 5.0f, 0.0f);
    // The sway speeds up with the frame and stops at its far side.
    float& sway = layer.point[1].x;
    // Each frame adds frame / 30 degrees, so after n frames a sway that began at 0 stands at n(n +
    // 1) / 60 and meets the limit on frame 147.
    sway += static_cast<float>(layer.frame) / 10.0f / 3.0f;
    if (sway >= kGlowSwayLimit) sway = kGlowSwayLimit;
    // The whole-degree angle gives both coordinates. The integer division by 6 takes x from -30 at
    // 0 through 0 at 180 to 29 at 359, while y runs from -40 up to -60 at 90 and down to -20 at
    // 270; smaller y is higher.
    const int32_t swayAngle = TruncateScriptValue(sway);
    layer.point[2] =
        C3dVector{static_cast<float>(swayAngle / 6 - 30), -(20.0f * SinDeg(swayAngle)) - 40.0f, 0.0f};
}

// ---- Id 131 ----

constexpr size_t kNestedCount = 10;
// Entry i caps values[i + 1], since values[0] is the sideways shift. The last entry belongs to the
// core, the first to the outermost square.
constexpr std::array<float, kNestedCount> kNestedAlphaCaps{70.0f,  90.0f,  110.0f, 130.0f, 150.0f,
                                                           170.0f, 190.0f, 210.0f, 230.0f, 250.0f};
constexpr float kNestedGrowth = 1.01f;
// bytes[4]: 2 nests the squares 1 unit apart (else 3) and lifts them 40 units (else 30).
constexpr size_t kNestedModeByte = 4;
constexpr uint8_t kNestedTight = 2;

void StepNestedSquaresLayer(PrimLayer& layer) {
    if (!CountOrbBarLayerFrame(layer)) return;
    // Starting from 0, the outermost square meets its cap of 70 on frame 6, while the core gets 19
    // steps of 13 and ends at 247, just under its cap of 250.
    if (layer.frame < 20) {
        for (size_t i = 0; i < kNestedCount; ++i)
            layer.values[i + 1] = std::min(layer.values[i + 1] + 13.0f, kNestedAlphaCaps[i]);
    } else {
        // The loop stops before values[10], so the core holds its alpha while the nine outer
        // squares fade. The brightest of them, at 230, needs 46 frames and is gone on frame 65.
        for (size_t i = 1; i < kNestedCount; ++i) layer.values[i] = std::max(layer.values[i] - 5.0f, 0.0f);
        if (layer.frame >= 101) {
            // The core fades last, and while it does the squares grow faster.
            float& core = layer.values[kNestedCount];
            core -= 5.0f;
            if (core > 0.0f) {
                layer.fvalue *= kNestedGrowth;
            } else if (core < 0.0f) {
                // Once the core is spent, each later frame takes it to -5 and back to 0 here,
                // without the second growth factor.
                core = 0.0f;
            }
        }
    }
    // Applied on every counted frame, so the growth compounds: about 2.7 times the size after 100
    // frames. While the core fades the factor is used twice, 1.0201 a frame.
    layer.fvalue *= kNestedGrowth;
}

void DrawNestedSquaresLayer(CEffectPrim& prim, const PrimLayer& layer, int32_t& faceCount,
                            const C3dMatrix& view) {
    const bool tight = layer.bytes[kNestedModeByte] == kNestedTight;
    // Goes from the core outward: i = 10 has rank 0 and the plain size, i = 1 has rank 9 and is
    // larger by 9 when tight, else by 27.
    for (int32_t i = static_cast<int32_t>(kNestedCount); i >= 1; --i) {
        const auto rank = static_cast<float>(kNestedCount - static_cast<size_t>(i));
        const float distance = tight ? layer.fvalue + rank : layer.fvalue + 3.0f * rank;
        OrbBarCorners corners{};
        // These angles walk round the outline of the square. values[0] is added to x before the
        // turn toward the camera, so the shift turns with the square instead of following the
        // world's x axis.
        const std::array<int32_t, 4> angles{135, 45, 315, 225};
        for (size_t k = 0; k < corners.size(); ++k)
            corners[k] =
                C3dVector{CosDeg(angles[k]) * distance + layer.values[0], 0.0f, SinDeg(angles[k]) * distance};
        RotateCorners(corners[0], corners[1], corners[2], corners[3], prim.m_layer[0].viewAngle,
                      prim.m_layer[1].viewAngle);
        // The lift comes after the turn, so it stays straight up whatever the camera angles are.
        for (C3dVector& corner : corners) corner.y -= tight ? 40.0f : 30.0f;
        const int32_t alpha = TruncateScriptValue(layer.values[static_cast<size_t>(i)]);
        if (alpha <= 0) continue;
        const OrbBarColor color =
            i == static_cast<int32_t>(kNestedCount) ? OrbBarColor{55, 55, 255} : OrbBarColor{5, 5, 255};
        AddOrbBarQuad(prim, faceCount, corners, view, static_cast<int16_t>(alpha), kOrbBarBlendAdditive,
                      layer.bytes[0], false, color, 0);
    }
}

// ---- Id 136 ----

constexpr size_t kHelixWobbleValue = 8;
constexpr int32_t kHelixSquares = 36;

// Nine frames of 10 bring alpha from 0 to 90, where it holds until frame 100. It then loses 1 a
// frame and falls below 0 on frame 191, which clears the state so that neither the step nor the
// drawing touches the layer again.
void StepHelixLayer(PrimLayer& layer) {
    if (!CountOrbBarLayerFrame(layer)) return;
    layer.spin = static_cast<int16_t>(layer.spin - 10);
    if (layer.spin < 0) layer.spin = static_cast<int16_t>(layer.spin + 360);
    if (layer.frame >= 2 && layer.frame <= 10) layer.alpha = static_cast<int16_t>(layer.alpha + 10);
    if (layer.frame >= 101) {
        layer.alpha = static_cast<int16_t>(layer.alpha - 1);
        if (layer.alpha < 0) {
            layer.alpha = 0;
            layer.state = 0;
        }
    }
}

// ---- Id 138 ----

constexpr size_t kOrbOrbitValue = 6;
constexpr size_t kOrbHeightValue = 7;
constexpr size_t kOrbWobbleValue = 8;
constexpr size_t kOrbTightValue = 10;

struct OrbitOrbPass {
    OrbBarColor color;
    int16_t blendKind;
    uint8_t texture;
};

// The core's and the halo's colour, blend and texture by the colour kind bytes[0].
std::array<OrbitOrbPass, 2> OrbitOrbPasses(uint8_t kind) {
    // The first entry is the core and the second the halo. Kind 10 is the one case where the two
    // differ in blend and texture.
    switch (kind) {
        case 10:
            return {{{{255, 255, 255}, kOrbBarBlendAlpha, 0}, {{255, 20, 20}, kOrbBarBlendAdditive, 1}}};
        case 11:
            return {{{{200, 200, 50}, kOrbBarBlendAdditive, 0}, {{200, 200, 50}, kOrbBarBlendAdditive, 0}}};
        case 12:
            return {{{{50, 50, 255}, kOrbBarBlendAdditive, 0}, {{50, 50, 255}, kOrbBarBlendAdditive, 0}}};
        case 13:
            return {{{{100, 150, 100}, kOrbBarBlendAdditive, 0}, {{100, 150, 100}, kOrbBarBlendAdditive, 0}}};
        default:
            return {{{{0, 0, 255}, kOrbBarBlendAdditive, 0}, {{255, 255, 0}, kOrbBarBlendAdditive, 0}}};
    }
}

// Whether the orbit angle moves on this layer frame: every frame for speed 0,
// every (speed - 9)th frame for 10 and above, else (1 to 9, or negative as a
// signed byte) every second frame.
bool OrbitOrbAdvances(int32_t speed, int32_t frame) {
    // For speeds from 10 up the divisor is at least 1: 10 moves on every frame, 11 on every
    // second, 13 on every fourth. As the same byte picks the colours, the colour kinds 10 to 13
    // also fix these rates.
    if (speed == 0) return true;
    if (speed >= 10) return frame % (speed - 9) == 0;
    return frame % 2 == 0;
}

// Sets point[0] relative to the owner: a horizontal circle that starts on the +z side at orbit 0
// and reaches +x at 90, plus a small independent sway on each axis. The flag in values[10]
// replaces both the sway and the radius, whatever the speed.
void PlaceOrbitOrb(PrimLayer& orb, int32_t speed) {
    const auto sine = [](float degrees) { return SinDeg(TruncateScriptValue(degrees)); };
    const int32_t orbit = TruncateScriptValue(orb.values[kOrbOrbitValue]);
    float wobble = speed == 0 ? 1.0f : 0.5f;
    float radius = 7.0f;
    if (orb.values[kOrbTightValue] == 1.0f) {
        wobble = 0.7f;
        radius = 5.5f;
    }
    orb.point[0] =
        C3dVector{wobble * sine(orb.values[0]) + radius * SinDeg(orbit), wobble * sine(orb.values[4]),
                  wobble * sine(orb.values[2]) + radius * CosDeg(orbit)};
    orb.point[0].y += orb.values[kOrbHeightValue];
}

// ---- Id 141 ----

// The bar is drawn in front of everything.
constexpr uint8_t kGrowBarDepthMode = 1;

}  // namespace

bool ProcessGlowTrail(CEffectPrim& prim) {
    FollowOwnerFacingCamera(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state == 1) StepGlowTrailLayer(layer);
    }
    return true;
}

void DrawGlowTrail(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    const int32_t facing = prim.m_layer[0].viewAngle;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const OrbBarCorners square = CameraFacingSquare(prim, layer.fvalue);
        // point[2].x is a signed distance along the camera angle, split here into world x and z:
        // -30 at an angle of 90 gives x 0 and z -30. The height is taken over unchanged.
        const C3dVector offset{CosDeg(facing) * layer.point[2].x, layer.point[2].y,
                               SinDeg(facing) * layer.point[2].x};
        // A square that reaches below the ground plane is left out.
        if (square[0].y + offset.y > 0.0f) continue;
        // Stands after the ground test, so a square that is left out launches nothing either.
        if (layer.frame < kGlowLaunchFrames) LaunchGlowTrailEffect(layer, offset);
        AddOrbBarQuad(prim, faceCount, MovedOrbBarCorners(square, offset), view,
                      static_cast<int16_t>(TruncateScriptValue(layer.values[kGlowAlphaValue])),
                      kOrbBarBlendAdditive, 0, false, OrbBarColor{125, 125, 255}, 0);
    }
}

bool ProcessNestedSquares(CEffectPrim& prim) {
    FollowOwnerFacingCamera(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state == 1) StepNestedSquaresLayer(layer);
    }
    return true;
}

void DrawNestedSquares(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state == 1) DrawNestedSquaresLayer(prim, layer, faceCount, view);
    }
}

bool ProcessHelix(CEffectPrim& prim) {
    FollowOwnerFacingCamera(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state == 1) StepHelixLayer(layer);
    }
    return true;
}

void DrawHelixPass(CEffectPrim& prim, const C3dMatrix& view, int32_t& faceCount, float sizeFactor,
                   int16_t layerIndex, int16_t blendKind, int32_t red, int32_t green, int32_t blue) {
    // The function is declared in the header and takes a bare index, so it checks the range itself
    // before touching the layer array.
    if (layerIndex < 0 || layerIndex >= CEffectPrim::kLayerRecords) return;
    PrimLayer& layer = prim.m_layer[static_cast<size_t>(layerIndex)];
    float& wobble = layer.values[kHelixWobbleValue];
    // The reference writes the reset back into the layer, so an angle out of range is corrected
    // for later passes too.
    if (wobble >= 360.0f || wobble < 0.0f) wobble = 0.0f;
    // The wobble is 5 per cent of the plain size and is not scaled by sizeFactor: with fvalue 10
    // and a wobble angle of 90 the core gets 10.5 and the halo 20.5.
    const float distance =
        sizeFactor * layer.fvalue + SinDeg(TruncateScriptValue(wobble)) * layer.fvalue * 0.05f;
    const OrbBarCorners square = MovedOrbBarCorners(FacingSquareFrom(prim, layer.spin, distance), layer.point[0]);
    for (int32_t i = 0; i < kHelixSquares; ++i) {
        // Four and a half turns of radius 10, two units higher per square.
        const int32_t turn = (45 * i + layer.frame) % 360;
        // Eight squares make one turn, so square 8 stands 16 units straight above square 0. The
        // layer frame added to the angle turns the whole spiral by one degree a frame.
        const C3dVector step{10.0f * CosDeg(turn), -2.0f * static_cast<float>(i), 10.0f * SinDeg(turn)};
        AddOrbBarQuad(prim, faceCount, MovedOrbBarCorners(square, step), view, layer.alpha, blendKind,
                      layer.bytes[0], true, OrbBarColor{red, green, blue}, 0);
    }
}

void DrawHelix(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (int16_t index = 0; index < CEffectPrim::kLayerRecords; ++index) {
        const PrimLayer& layer = prim.m_layer[static_cast<size_t>(index)];
        if (layer.state != 1 || layer.alpha <= 0) continue;
        // The core goes in before the additive halo, and both passes share faceCount, so one layer
        // adds 72 quads.
        DrawHelixPass(prim, view, faceCount, 1.0f, index, kOrbBarBlendAlpha, 55, 55, 255);
        DrawHelixPass(prim, view, faceCount, 2.0f, index, kOrbBarBlendAdditive, 25, 25, 255);
    }
}

bool ProcessOrbitOrb(CEffectPrim& prim) {
    FollowOwnerFacingCamera(prim);
    PrimLayer& orb = prim.m_layer[0];
    if (orb.state != 1) return true;
    const int32_t previousFrame = orb.frame;
    // Counted directly, without the start delay the other kinds of this file have: a negative
    // counter does not hold this orb back.
    orb.frame += 1;
    // Tests the count from before the increment, so starting from frame 0 exactly 100 calls add 2
    // and alpha goes from 0 to 200.
    if (previousFrame < 100) orb.alpha = static_cast<int16_t>(std::min(orb.alpha + 2, 255));
    // The even slots are the sway angles that PlaceOrbitOrb reads, so they have to move before it
    // is called; the odd slot beside each is handed to WanderAngle along with it.
    WanderAngle(orb.values[0], orb.values[1], 1.0f, 1.0f);
    WanderAngle(orb.values[2], orb.values[3], 1.0f, 1.0f);
    WanderAngle(orb.values[4], orb.values[5], 1.0f, 1.0f);
    // Read as signed here but unsigned for the colours: a byte of 200 is speed -56, which moves
    // the orbit every second frame, and takes the default colours.
    const int32_t speed = static_cast<int8_t>(orb.bytes[0]);
    if (OrbitOrbAdvances(speed, orb.frame)) {
        float& orbit = orb.values[kOrbOrbitValue];
        // One degree per move makes a full circle in 360 frames at speed 0 or 10, and in 720 at
        // speed 11.
        orbit += 1.0f;
        if (orbit >= 360.0f) orbit -= 360.0f;
    }
    PlaceOrbitOrb(orb, speed);
    float& wobble = orb.values[kOrbWobbleValue];
    wobble += static_cast<float>(5 + RandomBelow(5));
    if (wobble >= 360.0f) wobble -= 360.0f;
    return true;
}

// The squares turn 2 degrees a frame. The halo factor follows a quarter sine, so it swells and
// then drops straight back: 1 at frame 0, 2 at frame 6 (30 degrees), nearly 3 at frame 17, and 1
// again at frame 18.
void DrawOrbitOrb(CEffectPrim& prim, const C3dMatrix& view) {
    const PrimLayer& orb = prim.m_layer[0];
    if (orb.state != 1 || orb.alpha <= 0) return;
    int32_t faceCount = 0;
    const int32_t cornerAngle = OrbBarWrap360(2 * orb.frame);
    const float wobble = 0.05f * orb.fvalue * SinDeg(TruncateScriptValue(orb.values[kOrbWobbleValue]));
    const float coreDistance = orb.fvalue + wobble;
    // The halo pulses between 1 and 3 times the core every 18 frames.
    const float haloDistance = orb.fvalue * (1.0f + 2.0f * SinDeg((5 * orb.frame) % 90)) + wobble;
    const std::array<OrbitOrbPass, 2> passes = OrbitOrbPasses(orb.bytes[0]);
    const std::array<float, 2> distances{coreDistance, haloDistance};
    for (size_t pass = 0; pass < passes.size(); ++pass) {
        const OrbBarCorners corners =
            MovedOrbBarCorners(FacingSquareFrom(prim, cornerAngle, distances[pass]), orb.point[0]);
        AddOrbBarQuad(prim, faceCount, corners, view, orb.alpha, passes[pass].blendKind, passes[pass].texture,
                      false, passes[pass].color, 0);
    }
}

bool ProcessGrowBar(CEffectPrim& prim) {
    FollowOwnerFacingCamera(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || !CountOrbBarLayerFrame(layer)) continue;
        // angle is no direction here but the growth in per cent, 5 a frame. From 0 it reaches 100
        // on frame 20; from frame 21 on it overshoots to 105, which costs 2 alpha and puts it back
        // to 100.
        layer.angle = static_cast<int16_t>(layer.angle + 5);
        if (layer.angle > 100) {
            layer.alpha = static_cast<int16_t>(layer.alpha - 2);
            layer.angle = 100;
        }
        layer.alpha = std::clamp<int16_t>(layer.alpha, 0, 255);
        // x and z follow the owner while the height comes from point[2]. This makes point[0] a
        // world position, which is why the drawing passes true for absolute.
        layer.point[0] = C3dVector{prim.m_pos.x, layer.point[2].y, prim.m_pos.z};
    }
    return true;
}

void DrawGrowBar(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const int32_t heading = layer.spin;
        const float length = layer.fvalue;
        // The near end runs from the far end (angle 0) through the centre (50) to -f (100).
        const float nearEnd = length - static_cast<float>(layer.angle) * length / 50.0f;
        const auto along = [](int32_t degrees, float distance) {
            return C3dVector{CosDeg(degrees) * distance, 0.0f, SinDeg(degrees) * distance};
        };
        const float halfWidth = 0.5f * length;
        C3dVector nearLeft = along(heading, nearEnd) + along(heading - 90, halfWidth);
        C3dVector nearRight = along(heading, nearEnd) + along(heading + 90, halfWidth);
        C3dVector farLeft = along(heading, length) + along(heading - 90, halfWidth);
        C3dVector farRight = along(heading, length) + along(heading + 90, halfWidth);
        RotateCorners(nearLeft, nearRight, farLeft, farRight, prim.m_layer[0].viewAngle,
                      prim.m_layer[1].viewAngle);
        // The far corners change places here, so that the four run round the outline; in the order
        // given to RotateCorners two edges would cross.
        const OrbBarCorners corners =
            MovedOrbBarCorners(OrbBarCorners{nearLeft, nearRight, farRight, farLeft}, layer.point[0]);
        AddOrbBarQuad(prim, faceCount, corners, view, layer.alpha, kOrbBarBlendAdditive, layer.bytes[0], true,
                      OrbBarColor{100, 100, 255}, kGrowBarDepthMode);
    }
}

// Every id needs both entries: the step keeps the layer state moving and the drawing turns it into
// quads.
void RegisterFacingOrbBarPrims(PrimKindTable& table) {
    table.SetStep(kGlowTrailPrimId, ProcessGlowTrail);
    table.SetDrawing(kGlowTrailPrimId, DrawGlowTrail);
    table.SetStep(kNestedSquaresPrimId, ProcessNestedSquares);
    table.SetDrawing(kNestedSquaresPrimId, DrawNestedSquares);
    table.SetStep(kHelixPrimId, ProcessHelix);
    table.SetDrawing(kHelixPrimId, DrawHelix);
    table.SetStep(kOrbitOrbPrimId, ProcessOrbitOrb);
    table.SetDrawing(kOrbitOrbPrimId, DrawOrbitOrb);
    table.SetStep(kGrowBarPrimId, ProcessGrowBar);
    table.SetDrawing(kGrowBarPrimId, DrawGrowBar);
}
