#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

// The steps that the effect routines share. A routine follows its owner,
// restarts on the marker frame, launches a primitive with the standard
// set-up and then writes its fields and layers.
namespace routinekit {

// The frame value that restarts an effect which runs until it is ended from
// outside, and the duration it then takes.
constexpr int32_t kRestartMarkerFrame = 99999998;
constexpr int32_t kEndlessDuration = 99999999;
// The shorter form: 9998 restarts an effect of 9999 frames.
constexpr int32_t kShortRestartMarkerFrame = 9998;

// When the frame counter holds the restart marker, the effect starts again
// at frame 0 and lasts until it is ended from outside. True when it did.
bool ApplyRestartMarker(CMorEffect& effect);

// Launches primitive `primId` at the effect (offset 0, 0, 0) and keeps it as
// the effect's last primitive; null when it cannot be made.
CEffectPrim* LaunchAtEffect(CMorEffect& effect, int32_t primId);

// The standard set-up: render flags 5, living as long as the effect, with
// `textureName` as its first texture (none when null).
CEffectPrim* LaunchStandard(CMorEffect& effect, int32_t primId, const char* textureName);

// The standard set-up with scale 0 and only layer 0 on, from frame 0.
CEffectPrim* LaunchFirstLayerOnly(CMorEffect& effect, int32_t primId, const char* textureName);

// Appends each named texture in order.
void AddTextures(CEffectPrim& prim, std::initializer_list<const char*> textureNames);

// Every segment height of the layer becomes `height` and every segment kind `kind`.
void ClearSegments(PrimLayer& layer, float height = 0.0f, uint8_t kind = 0);

// Layer on/off flags of the four layers, in order.
void SetLayersOn(CEffectPrim& prim, bool on0, bool on1, bool on2, bool on3);

// The four points of a layer as the routines name them: A is the second
// auxiliary point, B the layer's own point, C the third auxiliary point and
// D the first.
C3dVector& LayerPointA(PrimLayer& layer);
C3dVector& LayerPointB(PrimLayer& layer);
C3dVector& LayerPointC(PrimLayer& layer);
C3dVector& LayerPointD(PrimLayer& layer);

// The layers from `first` on are switched off.
void LayersOffFrom(CEffectPrim& prim, size_t first);

// values[first] to values[first + count - 1] of the layer each take
// rand() % bound, in order.
void RandomValues(PrimLayer& layer, size_t first, size_t count, int32_t bound = 360);

// Layer 0 of a light pillar: on from frame 0, radius 2.5, reaching up to
// `topY`, four random angles, point D's x `pointDx` and point A (-30, -40, 0).
void FillLightPillarLayer(PrimLayer& layer, float topY, float pointDx);

// A whole number from `low` to `high`, drawn as one rand() % count + low.
int32_t RandomInRange(int32_t low, int32_t high);
// rand() % bound as a float.
float RandomFloat(int32_t bound);

// The owner's position projected through the game mode's view into
// m_screenPos (x, y pixels, z the reciprocal depth); unchanged without an
// owner or a view.
void ProjectOwnerToScreen(CMorEffect& effect);

// Four quarter rings of primitive 75 a quarter turn apart from `baseAngle`
// (scale 4, radius 2, first segment height 1), fading in, with layer height
// `height` and first segment kind `segmentKind`; null when not made.
CEffectPrim* LaunchQuarterRings(CMorEffect& effect, const char* textureName, int32_t baseAngle, float height,
                                uint8_t segmentKind);

// Three thin closed rings of primitive 63 rising from the ground `delay`
// frames after one another, as a portal shows them, each fading by
// `ringFade`; the fourth layer is off with fade frame `lastLayerFade`.
CEffectPrim* LaunchRisingRings(CMorEffect& effect, const char* textureName, float scale, int32_t delay,
                               int16_t ringFade, int16_t lastLayerFade);

// The soft glow of primitive 12 lying flat under the owner, `lowering`
// below its follow point, fading in over 10 frames and out over its last
// 10 of `lifetime`.
CEffectPrim* LaunchGroundGlow(CMorEffect& effect, int32_t lifetime, float lowering);

// A bolt of 40 frames (its lifetime set by the caller) that flies from 10
// above the effect to `target` on an arc: rising, then falling, and pitching
// over, rolled by `roll` degrees.
void AimArcingBolt(CEffectPrim& prim, const C3dVector& target, float roll);

// A mark of primitive `primId` drawn in its owner's own sprite colours for as
// long as the effect lasts; the effect moves 9 up. Only layer 0 is on (frame
// 0, height 0, alpha 0). Null when not made.
CEffectPrim* LaunchOwnColourMark(CMorEffect& effect, int32_t primId, const char* textureName);

// m_matrix becomes a turn of `degrees` (cut to whole degrees) about the vertical axis.
void SetYaw(CEffectPrim& prim, float degrees);

}  // namespace routinekit
