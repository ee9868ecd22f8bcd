#pragma once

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

// A whole number from `low` to `high`, drawn as one rand() % count + low.
int32_t RandomInRange(int32_t low, int32_t high);
// rand() % bound as a float.
float RandomFloat(int32_t bound);

// m_matrix becomes a turn of `degrees` (cut to whole degrees) about the vertical axis.
void SetYaw(CEffectPrim& prim, float degrees);

}  // namespace routinekit
