#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "3dlib/C3dMath.h"
#include "3dlib/CWorld.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "mode/CGameMode.h"

// Launch routines of the scripts (second half). Each launches one kind of
// primitive with fixed textures and settings; the kinds and variants pick
// rows of small tables, and a kind outside its table launches nothing.
// Nearly all of them act on the effect's first frame only, so the scripts
// that call them every frame get one burst.

namespace {

// Render-list flags of a newly launched script primitive.
constexpr int32_t kLaunchRenderFlags = 5;
// The frame counter value at which looping effects restart their frame 0.
constexpr int32_t kLaunchRestartFrame = 99999998;
constexpr int32_t kLaunchLoopDuration = 99999999;

// The layer settings shared by the plain launches: the first `count` layers
// are switched on with these values, layer k with its angle, tilt and first
// frame stepped by k.
struct LaunchLayerLook {
    int32_t count = 4;
    int16_t alpha = 0;
    int16_t arc = 0;       // arc of the layer in degrees (layer spin)
    float height = 0.0f;   // layer size
    float radius = 0.0f;   // layer fvalue
    int16_t tilt = 0;      // layer word of layer 0
    int16_t tiltStep = 0;  // added per layer
    int16_t angleStep = 0;
    int32_t frameStep = 0;  // negative steps start the later layers later
};

// The index of `kind` in `kinds`, or -1.
template <size_t N>
int32_t KindIndex(const std::array<int32_t, N>& kinds, int32_t kind) {
    const auto found = std::find(kinds.begin(), kinds.end(), kind);
    return found == kinds.end() ? -1 : static_cast<int32_t>(found - kinds.begin());
}

// ---- Shared shapes ----

// Sparkle motes around a point (primitive 59): the textures, the anchor of
// the motes, their radius (base + random steps), the scatter around the
// anchor and the motes' motion kind.
struct MoteLook {
    C3dVector anchor;
    float radiusBase;
    int32_t radiusSteps;
    float radiusStep;
    int32_t scatter;  // the motes start within +-scatter of the anchor
    float lift;       // added to the anchor's y
    uint8_t motion;
};

}  // namespace

namespace {

}  // namespace

