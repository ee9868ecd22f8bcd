#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>

#include "3dlib/CView.h"
#include "3dlib/CWorld.h"
#include "actor/CGameActor.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/SpriteScriptSupport.h"
#include "mode/CGameMode.h"
#include "resource/CActRes.h"

// Launch routines of the script tables: each launches one kind of effect
// primitive (rings, walls, sparks, flames, sheets) on the frames it tests for
// and fills the primitive's layers; the primitive does the rest.
//
// Layer fields as these routines use them: state (on), frame, alpha, size
// (height), fvalue (radius), angle, word (tilt), spin (arc), viewAngle (the
// fade frame or a variant), values (segment heights), bytes (segment kinds),
// point[0] (a layer point), point[1..3] (three auxiliary points).

namespace {

constexpr int32_t kStandardRenderFlags = 5;
constexpr uint32_t kGroundMarkRenderBit = 0x200;
constexpr int32_t kNoFrame = -1;

// Four ring layers of one look: size, angle, radius and tilt per layer.
struct RingLayerLook {
    float size;
    int16_t angle;
    float radius;
    int16_t tilt;
};

// The casting rings of primitive 75: four quarter rings from `startAngle`.
struct QuarterRingLook {
    int32_t launchFrame;  // kNoFrame: on every call
    const char* texture;
    float scale;
    float size;
    uint8_t kind;
};


// Rings of primitive 107 on frames 1 and 2: angle, radius, tilt per layer.
constexpr std::array<std::array<RingLayerLook, 4>, 2> kBlackRingPairLooks{{
    {{{2.5f, 270, 2.5f, 53}, {5.0f, 0, 5.0f, 60}, {7.5f, 90, 7.5f, 55}, {10.0f, 180, 10.0f, 50}}},
    {{{2.7f, 271, 2.7f, 52}, {5.2f, 1, 5.2f, 59}, {7.7f, 91, 7.7f, 54}, {10.2f, 181, 10.2f, 49}}},
}};

}  // namespace

