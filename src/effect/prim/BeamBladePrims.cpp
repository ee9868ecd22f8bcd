/*
 * Steps and draws six kinds of beam and blade primitive, entered in the kind table by id. A kind's
 * step ages the active layers and changes their alpha, offsets or angles; its drawing later reads
 * the same layer fields and turns them into flat quads, which go through AddBeamQuad. Apart from
 * the blades, the shapes are built from TiltedBeamPoint, which puts a point on a tilted circle.
 * Several layer fields change meaning from kind to kind, so a step and its drawing must be changed
 * together.
 */
#include "effect/prim/BeamBladePrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kBeamFullCircle = 360;
constexpr int16_t kBeamAlphaMax = 255;
// Blend kinds of AddQuad.
constexpr int16_t kBeamBlendAdditive = 0;
constexpr int16_t kBeamBlendAlpha = 1;
// Depth modes of AddQuad.
constexpr uint8_t kBeamDepthPlain = 0;
constexpr uint8_t kBeamDepthFront = 1;

// values[1]: the texture frame of 163, 164 and 165; the flight speed of 159.
constexpr size_t kBeamTextureFrame = 1;
constexpr size_t kNeedleSpeed = 1;
// values[10]: the offset of 165's second chain.
constexpr size_t kBentChainBOffset = 10;
// bytes of 154 and 159.
constexpr size_t kBladeColorMode = 0;
constexpr size_t kNeedlePhase = 0;
constexpr size_t kNeedleTurns = 1;
constexpr size_t kNeedleColorMode = 2;

// The blades lie this far above the position (y grows downward).
constexpr float kBladeLift = -6.0f;
// Chains end beyond this distance from the position.
constexpr float kChainReach = 100.0f;
// The bent path: the lengths of its segments, each turned this much further.
constexpr std::array<float, 6> kBentPathSegments{20.0f, 13.0f, 13.0f, 13.0f, 12.0f, 13.0f};
// The joints lie 20, 33, 46, 59, 71 and 84 units along the path, so beyond 84 it runs 30 degrees
// off its first direction.
constexpr int32_t kBentPathTurn = 5;

// The needle turns for this many frames once it comes within this distance.
constexpr float kNeedleTurnDistance = 12.0f;
constexpr int32_t kNeedleTurnFrames = 9;
constexpr float kNeedleShrink = 0.99f;

// The remainder keeps the sign of its operand, hence the second step: -25 stays -25 and becomes
// 335, while 360 becomes 0.
int32_t BeamWrap(int32_t degrees) {
    const int32_t reduced = degrees % kBeamFullCircle;
    return reduced < 0 ? reduced + kBeamFullCircle : reduced;
}

bool BeamLayerActive(const PrimLayer& layer) { return layer.state == 1; }

void BeamFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// The sum is made in 32 bits and capped before it is narrowed, so the result never exceeds 255.
int16_t BeamRaiseAlpha(int16_t alpha, int32_t gain) {
    return static_cast<int16_t>(std::min<int32_t>(alpha + gain, kBeamAlphaMax));
}

int16_t BeamLowerAlpha(int16_t alpha, int32_t loss) {
    return static_cast<int16_t>(std::max<int32_t>(alpha - loss, 0));
}

// The texture frame steps on by one and starts over at the texture count.
void AdvanceBeamTextureFrame(PrimLayer& layer, int32_t textureCount) {
    // With 4 textures the frame runs 0, 1, 2, 3, 0. A count of 0 keeps it at 0.
    float& frame = layer.values[kBeamTextureFrame];
    frame += 1.0f;
    if (frame >= static_cast<float>(textureCount)) frame = 0.0f;
}

uint8_t BeamTextureIndex(const PrimLayer& layer) {
    return static_cast<uint8_t>(TruncateScriptValue(layer.values[kBeamTextureFrame]));
}

// A chain offset creeps toward the position and starts over one spacing out.
void CreepChainOffset(float& offset, float step, float spacing) {
    // The drawings put link i at i x spacing + offset, so a jump of one spacing lands the links on
    // places of the same row and does not show: 0.5 less 1 is -0.5, which becomes 19.5 at spacing
    // 20. Only one spacing is added, so the step must not be larger than the spacing.
    offset -= step;
    if (offset < 0.0f) offset += spacing;
}

struct BeamColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

void AddBeamQuad(CEffectPrim& prim, int32_t& faceCount, int16_t alpha,
                 const std::array<C3dVector, 4>& corners, const C3dMatrix& view, int16_t blendKind,
                 uint8_t texture, const BeamColor& color, uint8_t depthMode) {
    prim.AddQuad(faceCount, alpha, corners[0], corners[1], corners[2], corners[3], view, blendKind, texture,
                 false, color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f, 1.0f, depthMode);
}

// Four tilted corners of radius r at the direction plus the four turns.
std::array<C3dVector, 4> TiltedCorners(const PrimLayer& layer, float r, int32_t direction,
                                       const std::array<int32_t, 4>& turns) {
    std::array<C3dVector, 4> corners{};
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = TiltedBeamPoint(layer, r, BeamWrap(direction + turns[i]));
    return corners;
}

// The corners come by value, so a caller can move the same set again for the next link.
std::array<C3dVector, 4> MovedCorners(std::array<C3dVector, 4> corners, const C3dVector& by) {
    for (C3dVector& corner : corners) corner += by;
    return corners;
}

// ---- 154 ----

BeamColor BladeGlowColor(uint8_t mode) {
    return mode == 1 ? BeamColor{255, 89, 182} : BeamColor{255, 255, 255};
}

BeamColor BladeSolidColor(uint8_t mode) {
    if (mode == 1) return {255, 25, 25};
    if (mode == 2) return {255, 255, 255};
    return {25, 25, 255};
}

void DrawBlade(CEffectPrim& prim, int32_t& faceCount, const PrimLayer& layer, int32_t bladeAngle,
               const C3dMatrix& view) {
    // The side stands square to the blade at its tip: at blade angle 0, length 100 and side 10,
    // the tip is at x 100 and the third point 10 further along negative z.
    const int32_t edgeAngle = BeamWrap(bladeAngle - 90);
    const float length = layer.values[0];
    const float side = layer.size;
    const C3dVector origin{0.0f, kBladeLift, 0.0f};
    const C3dVector tip{length * CosDeg(bladeAngle), kBladeLift, length * SinDeg(bladeAngle)};
    const C3dVector edge = tip + C3dVector{side * CosDeg(edgeAngle), 0.0f, side * SinDeg(edgeAngle)};
    // Giving the origin twice folds the quad into a triangle.
    const std::array<C3dVector, 4> corners{origin, edge, tip, origin};
    const uint8_t mode = layer.bytes[kBladeColorMode];
    // Both quads share the same corners: first a glow at a quarter of the alpha (200 gives 50),
    // blended by alpha, then the full-strength colour added over it.
    AddBeamQuad(prim, faceCount, static_cast<int16_t>(layer.alpha / 4), corners, view, kBeamBlendAlpha, 0,
                BladeGlowColor(mode), kBeamDepthFront);
    AddBeamQuad(prim, faceCount, layer.alpha, corners, view, kBeamBlendAdditive, 0, BladeSolidColor(mode),
                kBeamDepthFront);
}

// ---- 165 ----

std::array<C3dVector, 4> BentChainCorners(const PrimLayer& layer, int32_t beamDirection, float d,
                                          int32_t nearTurn, int32_t farTurn) {
    // The link takes the path's direction at its own distance, so it turns with the bends instead
    // of keeping the beam's first direction.
    const int32_t direction = BentBeamPathDirection(beamDirection, d);
    const C3dVector along = BentBeamPathPoint(beamDirection, d);
    // Turns of 15 and 165 make a rectangle about 1.93 sizes long and 0.52 wide. Links stand one
    // size apart, so neighbours overlap by nearly half their length.
    const std::array<C3dVector, 4> corners =
        TiltedCorners(layer, layer.size, direction, {-farTurn, -nearTurn, nearTurn, farTurn});
    // The height is left at 0 here because TiltedBeamPoint has already added it to the corners.
    return MovedCorners(corners, C3dVector{along.x, 0.0f, along.z});
}

void DrawBentChain(CEffectPrim& prim, int32_t& faceCount, const PrimLayer& layer, float offset,
                   int32_t nearTurn, int32_t farTurn, const BeamColor& color, const C3dMatrix& view) {
    const int32_t direction = layer.word;
    for (int32_t i = 0; i <= 6; ++i) {
        const float d = static_cast<float>(i) * layer.size + offset;
        // The distance grows with i, so the first link out of reach ends the chain: size 20 and
        // offset 5 give links at 5, 25, 45, 65 and 85, and 105 stops it. A link at or behind the
        // position is only skipped, as later ones may still show.
        if (d > kChainReach) break;
        if (d <= 0.0f) continue;
        AddBeamQuad(prim, faceCount, layer.alpha, BentChainCorners(layer, direction, d, nearTurn, farTurn),
                    view, kBeamBlendAdditive, BeamTextureIndex(layer), color, kBeamDepthPlain);
    }
}

// ---- 159 ----

// The needle circles: it turns 9 degrees a frame and loses alpha and length.
void TurnNeedle(PrimLayer& layer) {
    layer.word = static_cast<int16_t>(BeamWrap(layer.word + 9));
    layer.angle = static_cast<int16_t>(BeamWrap(layer.angle));
    layer.bytes[kNeedleTurns] = static_cast<uint8_t>(layer.bytes[kNeedleTurns] + 1);
    // The count is raised before the test, so the tenth call brings it to 10 and ends the turn, 90
    // degrees on from where it began.
    if (layer.bytes[kNeedleTurns] > kNeedleTurnFrames) layer.bytes[kNeedlePhase] = 2;
    layer.alpha = BeamLowerAlpha(layer.alpha, 2);
    layer.fvalue *= kNeedleShrink;
}

// Turning back 3 degrees a frame closes a full circle in 120 frames, while the plane of the circle
// tilts by 1 degree a frame. After frame 300 the needle fades and shrinks, but its layer stays
// active; at alpha 0 the drawing passes it over.
void CircleNeedle(PrimLayer& layer) {
    layer.word = static_cast<int16_t>(BeamWrap(layer.word - 3));
    layer.angle = static_cast<int16_t>(BeamWrap(layer.angle + 1));
    if (layer.frame > 300) {
        layer.alpha = BeamLowerAlpha(layer.alpha, 1);
        layer.fvalue *= kNeedleShrink;
    }
}

void FlyNeedle(PrimLayer& layer) {
    const float speed = layer.values[kNeedleSpeed];
    const int32_t elevation = layer.word;
    const int32_t azimuth = layer.angle;
    C3dVector& centre = layer.point[0];
    // This is the direction TiltedBeamPoint gives for the same two angles, with its sign reversed,
    // so the needle flies along its own length toward its 180-degree end. The direction has length
    // 1, so a frame covers exactly the speed.
    centre.x -= CosDeg(azimuth) * CosDeg(elevation) * speed;
    centre.y -= SinDeg(azimuth) * CosDeg(elevation) * speed;
    centre.z -= SinDeg(elevation) * speed;
}

struct NeedleLook {
    BeamColor core;
    BeamColor halo;
};

// Indexed by the layer's colour mode; the drawing checks the mode against the size of this table
// first.
constexpr std::array<NeedleLook, 4> kNeedleLooks{{
    {{0, 250, 250}, {250, 0, 0}},
    {{250, 250, 250}, {250, 250, 0}},
    {{250, 100, 100}, {255, 166, 210}},
    {{200, 200, 255}, {5, 5, 255}},
}};

// fvalue is the radius of the corners, so the needle is about twice that long and shrinks about
// its centre, point[0].
std::array<C3dVector, 4> NeedleCorners(const PrimLayer& layer, const std::array<int32_t, 4>& turns) {
    return MovedCorners(TiltedCorners(layer, layer.fvalue, layer.word, turns), layer.point[0]);
}

}  // namespace

// A point on a flat circle is tipped about the z axis, so only its x part turns into height. Tilt
// 0 leaves the circle level at values[0]; tilt 90 stands it upright in the y-z plane.
C3dVector TiltedBeamPoint(const PrimLayer& layer, float r, int32_t a) {
    const int32_t tilt = layer.angle;
    const float height = layer.values[0];
    return {r * CosDeg(a) * CosDeg(tilt), r * CosDeg(a) * SinDeg(tilt) + height, r * SinDeg(a)};
}

// Walks the segments until the distance is used up: direction 0 and d 25 give 20 units at 0
// degrees and 5 units at 5 degrees, about (24.98, 0, 0.44). What is left after the last segment
// goes straight on.
C3dVector BentBeamPathPoint(int32_t direction, float d) {
    C3dVector point;
    float remaining = d;
    int32_t heading = direction;
    for (const float segment : kBentPathSegments) {
        const float step = std::min(remaining, segment);
        point += C3dVector{step * CosDeg(BeamWrap(heading)), 0.0f, step * SinDeg(BeamWrap(heading))};
        remaining -= step;
        if (remaining <= 0.0f) return point;
        heading += kBentPathTurn;
    }
    return point +
           C3dVector{remaining * CosDeg(BeamWrap(heading)), 0.0f, remaining * SinDeg(BeamWrap(heading))};
}

// Counts the joints strictly before d, which matches BentBeamPathPoint: at 20 the direction is
// still the first one, at 25 it is 5 degrees further, at 100 it is 30 degrees further.
int32_t BentBeamPathDirection(int32_t direction, float d) {
    int32_t joints = 0;
    float joint = 0.0f;
    for (const float segment : kBentPathSegments) {
        joint += segment;
        if (joint < d) joints += 1;
    }
    return BeamWrap(direction + kBentPathTurn * joints);
}

bool StepBladePair(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (!BeamLayerActive(layer)) continue;
        const int32_t previous = layer.frame;
        layer.frame += 1;
        // From frame 0 and alpha 0, 15 steps of 13 reach 195, which holds until frame 20. From
        // frame 21 it loses 3 a step, reaching 0 at frame 85; the layer ends only at frame 86,
        // when alpha would fall below 0.
        if (previous < 15) {
            layer.alpha = BeamRaiseAlpha(layer.alpha, 13);
        } else if (layer.frame > 20) {
            layer.alpha = static_cast<int16_t>(layer.alpha - 3);
            if (layer.alpha < 0) {
                layer.state = 0;
                layer.alpha = 0;
            }
        }
    }
    return true;
}

void DrawBladePair(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!BeamLayerActive(layer) || layer.alpha <= 0) continue;
        // The blades stand 50 degrees apart. Both have their side at the blade angle less 90, so
        // they are turned copies of each other, not mirror images.
        DrawBlade(prim, faceCount, layer, BeamWrap(layer.word - 25), view);
        DrawBlade(prim, faceCount, layer, BeamWrap(layer.word + 25), view);
    }
}

bool StepThinWedge(CEffectPrim& prim) {
    BeamFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        // Only the frame moves on; this step neither fades nor ends the wedge.
        if (BeamLayerActive(layer)) layer.frame += 1;
    }
    return true;
}

void DrawThinWedge(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!BeamLayerActive(layer) || layer.alpha <= 0) continue;
        const float length = layer.fvalue;
        // The apex is at the height TiltedBeamPoint gives for radius 0, so it lies in the plane of
        // the other two corners. The wedge opens 10 degrees, about 17 units across at length 100.
        const C3dVector apex{0.0f, layer.values[0], 0.0f};
        const std::array<C3dVector, 4> corners{TiltedBeamPoint(layer, length, BeamWrap(layer.word - 5)),
                                               TiltedBeamPoint(layer, length, BeamWrap(layer.word + 5)), apex,
                                               apex};
        AddBeamQuad(prim, faceCount, layer.alpha, corners, view, kBeamBlendAdditive, 0, {0, 0, 255},
                    kBeamDepthFront);
    }
}

bool StepTaperedBeam(CEffectPrim& prim) {
    BeamFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (!BeamLayerActive(layer)) continue;
        layer.frame += 1;
        // A layer that starts at a negative frame holds its texture until the frame passes 0, but
        // the drawing tests only state and alpha, so it can show before then.
        if (layer.frame > 0) AdvanceBeamTextureFrame(layer, prim.m_numTexture);
    }
    return true;
}

void DrawTaperedBeam(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!BeamLayerActive(layer) || layer.alpha <= 0) continue;
        const float length = layer.fvalue;
        // The near end is 14 units wide, from radius 7 on either side, and the far end about 24 at
        // length 100. The corners go round the outline; in another order the quad could cross
        // itself.
        const std::array<C3dVector, 4> corners{TiltedBeamPoint(layer, 7.0f, BeamWrap(layer.word + 270)),
                                               TiltedBeamPoint(layer, length, BeamWrap(layer.word - 7)),
                                               TiltedBeamPoint(layer, length, BeamWrap(layer.word + 7)),
                                               TiltedBeamPoint(layer, 7.0f, BeamWrap(layer.word + 90))};
        AddBeamQuad(prim, faceCount, layer.alpha, corners, view, kBeamBlendAdditive, BeamTextureIndex(layer),
                    {105, 105, 255}, kBeamDepthPlain);
    }
}

bool StepRectangleChain(CEffectPrim& prim) {
    BeamFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (!BeamLayerActive(layer)) continue;
        layer.frame += 1;
        if (layer.frame <= 0) continue;
        AdvanceBeamTextureFrame(layer, prim.m_numTexture);
        CreepChainOffset(layer.fvalue, 1.0f, layer.size);
    }
    return true;
}

void DrawRectangleChain(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!BeamLayerActive(layer) || layer.alpha <= 0) continue;
        const float spacing = layer.size;
        const int32_t direction = layer.word;
        // The direction is the same along the whole chain, so one set of corners serves all its
        // links.
        const std::array<C3dVector, 4> corners =
            TiltedCorners(layer, spacing, direction, {-160, -20, 20, 160});
        for (int32_t i = 0; i <= 5; ++i) {
            const float d = static_cast<float>(i) * spacing + layer.fvalue;
            if (d > kChainReach) break;
            if (d <= 0.0f) continue;
            // The chain runs along the untilted direction.
            const C3dVector along{d * CosDeg(direction), 0.0f, d * SinDeg(direction)};
            AddBeamQuad(prim, faceCount, layer.alpha, MovedCorners(corners, along), view, kBeamBlendAdditive,
                        BeamTextureIndex(layer), {105, 105, 255}, kBeamDepthPlain);
        }
    }
}

bool StepBentChains(CEffectPrim& prim) {
    BeamFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (!BeamLayerActive(layer)) continue;
        layer.frame += 1;
        if (layer.frame <= 0) continue;
        layer.alpha = BeamRaiseAlpha(layer.alpha, 2);
        AdvanceBeamTextureFrame(layer, prim.m_numTexture);
        // The two chains creep at different speeds, so their links drift past each other instead
        // of moving as one.
        CreepChainOffset(layer.fvalue, 0.66f, layer.size);
        CreepChainOffset(layer.values[kBentChainBOffset], 1.0f, layer.size);
    }
    return true;
}

void DrawBentChains(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!BeamLayerActive(layer) || layer.alpha <= 0) continue;
        // The first chain is the narrower one, about 0.52 sizes across against 0.85 for the
        // second.
        DrawBentChain(prim, faceCount, layer, layer.fvalue, 15, 165, {65, 65, 255}, view);
        DrawBentChain(prim, faceCount, layer, layer.values[kBentChainBOffset], 25, 155, {35, 35, 255}, view);
    }
}

bool StepCirclingNeedle(CEffectPrim& prim) {
    BeamFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (!BeamLayerActive(layer)) continue;
        layer.frame += 1;
        if (layer.frame <= 0) continue;
        // Frames 1 to 19 raise alpha by 5 each, 95 in all.
        if (layer.frame < 20) layer.alpha = BeamRaiseAlpha(layer.alpha, 5);
        const float distance = layer.point[0].Length();
        // The phase must stay a reference, because TurnNeedle changes it through the layer. The
        // tests follow one another without else, so the frame that comes within 12 units already
        // turns, and the frame that ends the turn already circles.
        uint8_t& phase = layer.bytes[kNeedlePhase];
        if (phase == 0 && distance < kNeedleTurnDistance) {
            phase = 1;
            layer.bytes[kNeedleTurns] = 0;
        }
        if (phase == 1) TurnNeedle(layer);
        if (phase == 2) CircleNeedle(layer);
        FlyNeedle(layer);
    }
    return true;
}

void DrawCirclingNeedle(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        const uint8_t mode = layer.bytes[kNeedleColorMode];
        // The mode is tested before it picks a look, so a layer with mode 4 or more is not drawn.
        if (!BeamLayerActive(layer) || layer.alpha <= 0 || mode >= kNeedleLooks.size()) continue;
        const NeedleLook& look = kNeedleLooks[mode];
        // The core spreads 2 degrees to either side of the axis and the halo 8, so at equal length
        // the halo is about four times as wide.
        AddBeamQuad(prim, faceCount, layer.alpha, NeedleCorners(layer, {-2, 2, 178, 182}), view,
                    kBeamBlendAdditive, 0, look.core, kBeamDepthPlain);
        AddBeamQuad(prim, faceCount, layer.alpha, NeedleCorners(layer, {-8, 8, 172, 188}), view,
                    kBeamBlendAdditive, 0, look.halo, kBeamDepthPlain);
    }
}

// Step and drawing go in under the same id, since each drawing relies on the meaning its own step
// gives the layer fields.
void RegisterBeamBladePrims(PrimKindTable& table) {
    table.SetStep(154, StepBladePair);
    table.SetDrawing(154, DrawBladePair);
    table.SetStep(162, StepThinWedge);
    table.SetDrawing(162, DrawThinWedge);
    table.SetStep(163, StepTaperedBeam);
    table.SetDrawing(163, DrawTaperedBeam);
    table.SetStep(164, StepRectangleChain);
    table.SetDrawing(164, DrawRectangleChain);
    table.SetStep(165, StepBentChains);
    table.SetDrawing(165, DrawBentChains);
    table.SetStep(159, StepCirclingNeedle);
    table.SetDrawing(159, DrawCirclingNeedle);
}
