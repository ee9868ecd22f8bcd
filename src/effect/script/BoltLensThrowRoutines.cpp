// Bolts, lens flashes, arrow streaks, thrown items, coloured rings and small
// sprite bursts: routines that launch their primitives on fixed frames and
// fill the primitives' layers, after which the primitives play by themselves.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "3dlib/C3dMath.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "resource/C3dAttr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

using routinekit::LaunchAtEffect;
using routinekit::LaunchStandard;

constexpr int32_t kBoltModeMsgSayRandomLine = 165;
// Several tables below hold four entries and are indexed up to this count, so it must not grow
// past four without widening them.
constexpr size_t kBoltLayers = CEffectPrim::kLayerRecords;

// The horizontal distance from the effect to its target point.
float BoltTargetDistance(const CMorEffect& effect) {
    // Here m_param is read as a point in the world. Height is left out, so a target straight above
    // the effect has distance 0.
    const float dx = effect.m_param.x - effect.m_pos.x;
    const float dz = effect.m_param.z - effect.m_pos.z;
    return SqrtF(dx * dx + dz * dz);
}

// The climb per unit of travel toward the target at `step` units a frame;
// 0 when the target stands on the effect's own ground position.
float BoltClimbPerUnit(const CMorEffect& effect, float step, float distance) {
    // The negated comparison also catches a NaN distance, which `distance <= 0` would let through
    // to the division.
    if (!(distance > 0.0f)) return 0.0f;
    // For a step of 2, a distance of 40 and a target whose y is 10 greater, the result is 2 / 40 *
    // 10 = 0.5 a frame, which adds up to the full 10 over the 20 frames of travel.
    return step / distance * (effect.m_param.y - effect.m_pos.y);
}

// rand() % span * step + base.
float BoltRandomScaled(int32_t span, float step, float base) {
    // The largest result is base + (span - 1) * step, so a span of 100 with step 0.08 and base -4
    // gives -4 to 3.92.
    return static_cast<float>(RandomBelow(span)) * step + base;
}

int16_t BoltRandomAngle() { return static_cast<int16_t>(RandomBelow(360)); }

// The ivy bolt that grows from the effect toward the target.
void LaunchIvyBoltPrim(CMorEffect& effect, int32_t primId) {
    CEffectPrim* prim = LaunchStandard(effect, primId, "effect\\blue_ivy.bmp");
    if (prim == nullptr) return;
    const float distance = BoltTargetDistance(effect);
    prim->m_scale = 0.0f;
    prim->m_offset = effect.m_param;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    // The bolt starts 15 frames below zero, unlike the boomerang layers, which start at 0.
    layer.frame = -15;
    layer.size = distance;
    // The radius grows with the effect's level: level 1 gives 2.4 and level 10 gives 6.
    layer.fvalue = static_cast<float>(effect.m_level) * 0.4f + 2.0f;
    layer.values[8] = 0.0f;
    layer.alpha = 5;
    layer.point[0] = C3dVector{effect.m_pos.x, effect.m_pos.y - 8.0f, effect.m_pos.z};
    layer.angle = 0;
    // This step and the 2.0 handed to BoltClimbPerUnit below must stay equal, or the climb would
    // no longer match the distance covered.
    layer.values[1] = 2.0f;
    layer.values[2] = BoltClimbPerUnit(effect, 2.0f, distance);
    layer.spin = 0;
    layer.bytes[0] = 0;
    layer.bytes[1] = 0;
    // ThrowBoomerang launches the same primitive number 42 as IvyFlick but stores 0 in this byte,
    // so the value separates the two uses.
    layer.bytes[2] = 1;
    layer.values[7] = 0.0f;
    // The remaining layers are turned on with alpha 0, and only layer 0 carries the bolt's values.
    for (size_t k = 1; k < kBoltLayers; ++k) {
        prim->m_layer[k].state = 1;
        prim->m_layer[k].alpha = 0;
    }
}

// The layer values of a lens primitive that differ between the flash and the burst.
struct BoltLensLook {
    // The flash draws start frames from -10 down to -34, the burst from -20 down to -29.
    int32_t frameBase;  // each layer starts at frameBase - rand() % frameSpan
    int32_t frameSpan;
    float growth;  // values[0]
    float speed;   // values[1]
    uint8_t life;  // bytes[1]
};

constexpr BoltLensLook kBoltLensFlash{-10, 25, 3.0f, 0.7f, 24};
constexpr BoltLensLook kBoltLensBurst{-20, 10, 2.0f, 1.0f, 16};

void LaunchLensPrim(CMorEffect& effect, const char* textureName, int32_t kind, const BoltLensLook& look) {
    CEffectPrim* prim = LaunchStandard(effect, 44, textureName);
    // The effect itself stands 9 units higher until it follows its owner again.
    effect.m_pos.y -= 9.0f;
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        // Drawn inside the loop, so the layers of one lens begin on different frames, as do their
        // two random angles below.
        layer.frame = look.frameBase - RandomBelow(look.frameSpan);
        layer.fvalue = -10.0f;
        layer.values[0] = look.growth;
        layer.word = BoltRandomAngle();
        layer.spin = BoltRandomAngle();
        layer.values[1] = look.speed;
        layer.alpha = 0;
        layer.bytes[0] = static_cast<uint8_t>(kind);
        layer.bytes[1] = look.life;
    }
}

// The arrow and cloud streaks that fly from around the effect toward the target.
struct BoltStreakLook {
    const char* texture;
    int32_t lastFrame;  // one primitive on each frame from 0 to this
    // The sign picks the direction of the random part: the arrow looks use -1 and count further
    // below zero, the cloud uses 1 and starts between 0 and 19.
    int32_t frameBase;  // layer frame = frameBase + frameSign * rand() % frameSpan
    int32_t frameSign;
    int32_t frameSpan;
    float spreadStep;  // start x and z = effect + rand() % 100 * spreadStep - spreadHalf
    float spreadHalf;
    int32_t sizeSpan;  // size = rand() % sizeSpan * sizeStep + sizeBase (no draw when 0)
    float sizeStep;
    float sizeBase;
    float speedStep;  // values[0] = rand() % 100 * speedStep + speedBase
    float speedBase;
    // With reachAddsDistance set, the shower's radius is the target distance plus 0 to 59.4. The
    // cloud ignores the distance and draws 20 to 39.8.
    float reachStep;  // radius = rand() % 100 * reachStep + reachBase (+ the distance)
    float reachBase;
    bool reachAddsDistance;
    float tail;  // values[4]
};

// The entries follow the field order of BoltStreakLook. This look launches on frames 0 to 3, four
// primitives, with start frames from -64 to -45.
constexpr BoltStreakLook kBoltArrowShower{"effect\\alpha_center.tga",
                                          3,
                                          -45,
                                          -1,
                                          20,
                                          0.08f,
                                          4.0f,
                                          0,
                                          0.0f,
                                          0.05f,
                                          0.04f,
                                          8.0f,
                                          0.6f,
                                          0.0f,
                                          true,
                                          2.0f};
// Launches on frames 0 to 8, nine primitives. Its start frames spread from -139 to -30, much wider
// than the shower's, and it is the one look here that draws a random size, 0.02 to 0.1.
constexpr BoltStreakLook kBoltArrowVolley{"effect\\alpha_center.tga",
                                          8,
                                          -30,
                                          -1,
                                          110,
                                          0.08f,
                                          4.0f,
                                          11,
                                          0.008f,
                                          0.02f,
                                          0.06f,
                                          4.0f,
                                          0.3f,
                                          0.0f,
                                          true,
                                          3.0f};
constexpr BoltStreakLook kBoltCloudShot{
    "effect\\cloud11.tga", 1, 0, 1, 20, 0.06f, 3.0f, 0, 0.0f, 0.25f, 0.04f, 8.0f, 0.2f, 20.0f, false, 0.0f};

void LaunchStreakPrim(CMorEffect& effect, const BoltStreakLook& look) {
    // The launch window. Within it each call makes one more primitive, so the density of a look is
    // set by lastFrame; outside it nothing is drawn from the random generator.
    if (effect.m_stateCnt < 0 || effect.m_stateCnt > look.lastFrame) return;
    CEffectPrim* prim = LaunchStandard(effect, 69, look.texture);
    if (prim == nullptr) return;
    const float distance = BoltTargetDistance(effect);
    prim->m_scale = 0.0f;
    prim->m_offset = effect.m_param;
    const C3dVector& at = effect.m_pos;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = look.frameBase + look.frameSign * RandomBelow(look.frameSpan);
        const int16_t heading = static_cast<int16_t>(effect.HeadingToTarget());
        layer.angle = heading;
        layer.alpha = 0;
        layer.point[0].x = at.x + BoltRandomScaled(100, look.spreadStep, -look.spreadHalf);
        layer.point[0].z = at.z + BoltRandomScaled(100, look.spreadStep, -look.spreadHalf);
        layer.point[0].y = at.y;
        // Moves the start back by up to 14.85 units against the heading, so that the streaks do
        // not set off from one line. The amount is kept in values[1].
        const float back = BoltRandomScaled(100, 0.15f, 0.0f);
        layer.values[1] = back;
        layer.point[0].x -= CosDeg(heading) * back;
        layer.point[0].z -= SinDeg(heading) * back;
        // Records the start point in a second slot. It has to follow the two shifts above, or the
        // copy would miss the scatter and the move back.
        layer.point[1] = C3dVector{layer.point[0].x, at.y, layer.point[0].z};
        // The test keeps a span of 0 away from RandomBelow, and sizeBase is then used unchanged.
        layer.size =
            look.sizeSpan > 0 ? BoltRandomScaled(look.sizeSpan, look.sizeStep, look.sizeBase) : look.sizeBase;
        layer.values[0] = BoltRandomScaled(100, look.speedStep, look.speedBase);
        layer.fvalue = BoltRandomScaled(100, look.reachStep, look.reachBase) +
                       (look.reachAddsDistance ? distance : 0.0f);
        layer.values[4] = look.tail;
    }
}

// The ring layers shared by the yellow ring and the coloured rings.
void FillBoltRingLayers(CEffectPrim& prim, float height, int16_t tilt, int32_t kind) {
    for (size_t k = 0; k < kBoltLayers; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 360;
        layer.size = height;
        // Places the layers at 0, 90, 180 and 270 degrees, with radii 1, 2, 3 and 4 two lines
        // below.
        layer.angle = static_cast<int16_t>(90 * k);
        layer.alpha = 0;
        layer.fvalue = static_cast<float>(k) + 1.0f;
        layer.word = tilt;
        // This field carries the caller's kind number here, not an angle.
        layer.viewAngle = static_cast<int16_t>(kind);
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer);
    }
}

// The items that rain around the player.
constexpr std::array<const char*, 3> kBoltRainBottles = {
    "유저인터페이스\\item\\화염병.bmp",
    "유저인터페이스\\item\\염산병.bmp",
    "유저인터페이스\\item\\알코올.bmp",
};

const char* BoltRainTexture(int32_t kind) {
    switch (kind) {
        case 0:
            return "유저인터페이스\\item\\하얀허브.bmp";
        case 1:
            return "유저인터페이스\\item\\화이트슬림포션.bmp";
        case 2:
            // The bottle is drawn once per call. ItemRain calls this once per launch, so the items
            // of one rain share a texture.
            return kBoltRainBottles[static_cast<size_t>(RandomBelow(3))];
        default:
            return nullptr;
    }
}

// The ground height under (x, z); `fallback` in a world without ground.
float BoltGroundHeight(float x, float z, float fallback) {
    const CWorld* world = LiveWorld();
    const C3dAttr* ground = world != nullptr ? world->GetAttr() : nullptr;
    // Both the world and its ground may be missing, and each is tested before use.
    return ground != nullptr ? ground->GetHeight(x, z) : fallback;
}

int16_t BoltClampToInt16(int32_t value) {
    // A plain cast would wrap: 39950 would turn into -25586, while the clamp holds it at 32767.
    return static_cast<int16_t>(
        std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The thrown item's look by kind: the launch frame, the radius, the step per
// frame (0: a 25th of the distance), the arc and the spin kind.
struct BoltThrowLook {
    int32_t launchFrame;
    float radius;
    // Kinds 2 and 3 travel at a fixed step, so a farther target takes longer. With 0 the step
    // scales with the distance, and the travel time stays about the same.
    float step;
    int16_t arc;
    uint8_t spin;
};

// Kinds 10 and 11 differ only in their launch frame, 5 and 10, and otherwise share the look of
// kind 1. Unlisted kinds launch on frame 0 with spin 0.
BoltThrowLook BoltThrowLookOf(int32_t kind) {
    switch (kind) {
        case 0:
            return {0, 3.0f, 0.0f, 0, 8};
        case 1:
            return {0, 3.0f, 0.0f, 0, 9};
        case 2:
            return {0, 2.0f, 2.0f, 0, 0};
        case 3:
            return {0, 4.0f, 3.0f, 330, 15};
        case 10:
            return {5, 3.0f, 0.0f, 0, 9};
        case 11:
            return {10, 3.0f, 0.0f, 0, 9};
        default:
            return {0, 3.0f, 0.0f, 0, 0};
    }
}

// The smallest number of steps (below 100) that covers the distance; 0 when none does.
uint8_t BoltTravelFrames(float step, float distance) {
    for (int32_t n = 0; n < 100; ++n) {
        // The comparison is strict: a step of 2 over a distance of 10 gives 6, since 5 * 2 only
        // equals it. At step 2 a distance of 198 or more finds no count and gives 0, as does a
        // step of 0.
        if (static_cast<float>(n) * step > distance) return static_cast<uint8_t>(n);
    }
    return 0;
}

// One ring of the rising column: a layer table per launch frame.
struct BoltColumnRing {
    float scale[2];  // by kind 0 and 1
    std::array<int16_t, 4> angle;
    std::array<float, 4> radius;
    std::array<int16_t, 4> tilt;
};

// The second ring's layers are turned one degree further, are 0.2 larger in radius and have a tilt
// one less. For kind 0 the scale drops from 11 to 4, while kind 1 uses 18 for both rings.
constexpr BoltColumnRing kBoltColumnRings[2] = {
    {{11.0f, 18.0f}, {270, 0, 90, 180}, {2.5f, 5.0f, 7.5f, 10.0f}, {53, 60, 55, 50}},
    {{4.0f, 18.0f}, {271, 1, 91, 181}, {2.7f, 5.2f, 7.7f, 10.2f}, {52, 59, 54, 49}},
};

void LaunchColumnRing(CMorEffect& effect, const char* textureName, int32_t kind, const BoltColumnRing& ring) {
    CEffectPrim* prim = LaunchStandard(effect, 65, textureName);
    if (prim == nullptr) return;
    // Kinds other than 1 take the first scale, which also keeps the index inside the two entries.
    prim->m_scale = ring.scale[kind == 1 ? 1 : 0];
    for (size_t k = 0; k < kBoltLayers; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 360;
        layer.angle = ring.angle[k];
        layer.alpha = 0;
        // The same table value sets both the radius and the size, so the outer layers are also the
        // larger ones.
        layer.fvalue = ring.radius[k];
        layer.size = ring.radius[k];
        layer.word = ring.tilt[k];
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer);
    }
}

// One particle that circles up the ring column.
void LaunchColumnParticle(CMorEffect& effect) {
    CEffectPrim* prim = LaunchAtEffect(effect, 7);
    if (prim == nullptr) return;
    // The division is between integers, so it gives 0 or 1 and the radius is either 4.5 or 5.25,
    // with nothing in between.
    prim->m_radius = 4.5f + 0.75f * static_cast<float>(RandomBelow(200) / 100);
    prim->m_radiusSpeed = 0.0005f;
    // Set before the rise acceleration and the fade frame, which are both computed from it.
    prim->m_lifeTime = 70;
    prim->m_yaw = static_cast<float>(RandomBelow(360));
    // A coin toss picks the turning direction; the speed is then 1.5 to 2.5 in steps of 0.1, with
    // the sign of that direction.
    if (RandomBelow(2) == 0)
        prim->m_yawSpeed = 2.5f - static_cast<float>(RandomBelow(11)) * 0.1f;
    else
        prim->m_yawSpeed = static_cast<float>(RandomBelow(11)) * 0.1f - 2.5f;
    prim->m_riseSpeed = -0.3f;
    // The result is positive, against the upward -0.3: -0.3 / 70 / -1.5 is about 0.00286. Added
    // once a frame for 70 frames it takes away 0.2, so the particle slows to about -0.1 but still
    // rises.
    prim->m_riseAccel = prim->m_riseSpeed / static_cast<float>(prim->m_lifeTime) / -1.5f;
    routinekit::SetYaw(*prim, prim->m_yaw);
    // Places the particle on the circle at its radius. The radius and the yaw have to be set by
    // now, since the offset is built from both.
    prim->m_relPos = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, prim->m_radius});
    // One draw that the particle's look does not use.
    (void)RandomBelow(2);
    prim->m_scale = 0.7f;
    // Integer division gives 70 - 23 = 47, so the fade takes up the last third of the life.
    prim->m_fadeOutFrame = prim->m_lifeTime - prim->m_lifeTime / 3;
    prim->SetSprRes("이팩트\\particle1.spr");
    prim->SetActRes("이팩트\\particle1.act");
    prim->FillTrail();
}

}  // namespace

void CMorEffect::IvyBolt() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    LaunchIvyBoltPrim(*this, 97);
}

void CMorEffect::IvyFlick() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\mon_탄지신통.wav");
    LaunchIvyBoltPrim(*this, 42);
}

void CMorEffect::LensFlash(const char* textureName, int32_t kind) {
    // This refresh runs on every call, so the 9-unit lift made by the launch lasts only until the
    // next one.
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    LaunchLensPrim(*this, textureName, kind, kBoltLensFlash);
}

void CMorEffect::LensBurst(const char* textureName, int32_t kind) {
    if (m_stateCnt != 0) return;
    // Follows the frame test, so the position is read once on frame 0. No later call here undoes
    // the 9-unit lift.
    RefreshFromOwner();
    LaunchLensPrim(*this, textureName, kind, kBoltLensBurst);
}

void CMorEffect::ThunderSparks() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 45, "effect\\thunder_center.bmp");
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    prim->m_offset = m_param;
    prim->m_pos = m_pos;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        // Start frames from -40 to -31, drawn for each layer, so the sparks begin at different
        // moments.
        layer.frame = RandomBelow(10) - 40;
        layer.fvalue = BoltRandomScaled(16, 0.05f, 0.1f);
        layer.values[8] = 0.0f;
        layer.alpha = 0;
        // The sparks start 8 units above the target point and not at the effect, although the
        // primitive itself is placed at m_pos.
        layer.point[0] = C3dVector{m_param.x, m_param.y - 8.0f, m_param.z};
        layer.angle = 0;
        layer.values[1] = BoltRandomScaled(50, 0.01f, 0.75f);
        // Between -1 and 0.99, so some sparks drift one way in this value and some the other.
        layer.values[2] = BoltRandomScaled(200, 0.01f, -1.0f);
        layer.spin = 0;
        layer.bytes[0] = 0;
        layer.bytes[1] = 0;
        layer.bytes[2] = 2;
        layer.values[7] = 0.0f;
    }
}

void CMorEffect::TeleportRings(const char* textureName, int32_t step) {
    // Tested before the refresh, so the rings stay where the owner stood on frame 0 even if the
    // owner moves on.
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    PlayScriptSound("effect\\EF_Teleportation.wav");
    CEffectPrim* prim = LaunchStandard(*this, 57, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 4.0f;
    const float s = static_cast<float>(step);
    // Only the first height depends on the step: step 0 gives 100 and step 1 gives 160.
    const std::array<float, 4> heights = {60.0f * s + 100.0f, 70.0f, 40.0f, 15.0f};
    constexpr std::array<int16_t, 4> kAngles = {180, 270, 0, 90};
    constexpr std::array<int16_t, 4> kAlphas = {100, 80, 60, 40};
    constexpr std::array<float, 4> kRadii = {1.5f, 3.0f, 4.0f, 5.0f};
    constexpr std::array<int16_t, 4> kTilts = {90, 89, 88, 87};
    for (size_t k = 0; k < kBoltLayers; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 360;
        layer.size = heights[k];
        layer.angle = kAngles[k];
        layer.alpha = kAlphas[k];
        // A higher step narrows the rings by 2 units each: step 1 turns 1.5, 3, 4 and 5 into -0.5,
        // 1, 2 and 3.
        layer.fvalue = kRadii[k] - 2.0f * s;
        layer.word = kTilts[k];
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer);
        // Keeps the whole part of the height in one byte, which holds up to 255. Step 2, with 220,
        // is the last whole step whose first height fits.
        layer.bytes[1] = static_cast<uint8_t>(TruncateScriptValue(layer.size));
    }
}

void CMorEffect::ArrowShower() {
    RefreshFromOwner();
    LaunchStreakPrim(*this, kBoltArrowShower);
}

void CMorEffect::ArrowVolley() {
    RefreshFromOwner();
    LaunchStreakPrim(*this, kBoltArrowVolley);
}

void CMorEffect::CloudShot() {
    RefreshFromOwner();
    LaunchStreakPrim(*this, kBoltCloudShot);
    // The hits are timed by the count alone. The clouds launch on frames 0 and 1, so the sounds on
    // 10, 20 and 30 play whether or not a launch succeeded.
    if (m_stateCnt == 10 || m_stateCnt == 30) PlayScriptSound("effect\\EF_hit2.wav");
    if (m_stateCnt == 20) PlayScriptSound("effect\\EF_hit4.wav");
}

void CMorEffect::SayRandomLine(int32_t which) {
    if (m_stateCnt != 0) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    // Without a current mode the line is dropped, and later frames do not try again.
    if (mode != nullptr) mode->SendMsg(kBoltModeMsgSayRandomLine, which, 0, 0, 0);
}

void CMorEffect::ThrowItem(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    const BoltThrowLook look = BoltThrowLookOf(kind);
    // The launch frame depends on the kind, so the look is read first. The refresh above has
    // already run, so an item of kind 11 starts from where the owner is on frame 10.
    if (m_stateCnt != look.launchFrame) return;
    CEffectPrim* prim = LaunchStandard(*this, 53, textureName);
    if (prim == nullptr) return;
    const float distance = BoltTargetDistance(*this);
    prim->m_scale = 0.0f;
    prim->m_offset = m_param;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.size = distance;
    layer.fvalue = look.radius;
    layer.values[8] = 0.0f;
    layer.alpha = 255;
    // The y of the start point stays 0 here; the start height, 8 units above the effect, goes into
    // point[2] instead.
    layer.point[0] = C3dVector{m_pos.x, 0.0f, m_pos.z};
    layer.point[2].y = m_pos.y - 8.0f;
    layer.angle = 0;
    // With no fixed step, a target 50 units away gets 50 / 25 = 2 a frame. BoltTravelFrames then
    // returns 26, because 25 steps only equal the distance.
    const float step = look.step > 0.0f ? look.step : distance / 25.0f;
    layer.values[1] = step;
    layer.values[2] = BoltClimbPerUnit(*this, step, distance);
    layer.spin = look.arc;
    layer.bytes[0] = 0;
    layer.values[7] = 0.0f;
    layer.bytes[2] = look.spin;
    // This byte is written for kinds 1, 10 and 11 only; the others keep what the launch left in
    // it.
    if (kind == 1) layer.bytes[3] = static_cast<uint8_t>(m_level);
    if (kind == 10 || kind == 11) layer.bytes[3] = 4;
    layer.bytes[1] = BoltTravelFrames(step, distance);
    for (size_t k = 1; k < kBoltLayers; ++k) {
        prim->m_layer[k].state = 1;
        prim->m_layer[k].alpha = 0;
    }
}

void CMorEffect::ItemRain(int32_t kind) {
    const CWorld* world = LiveWorld();
    // The rain follows the player instead of the effect's owner, also on the frames after the
    // launch. Without a world or a player the effect keeps its position.
    if (world != nullptr && world->GetPlayer() != nullptr) m_pos = world->GetPlayer()->m_pos;
    if (m_stateCnt != 0) return;
    const char* texture = BoltRainTexture(kind);
    // An unknown kind has no texture and launches nothing.
    if (texture == nullptr) return;
    CEffectPrim* prim = LaunchStandard(*this, 123, texture);
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.values[7] = 3.0f;
        layer.spin = BoltRandomAngle();
        layer.alpha = 0;
        layer.bytes[0] = 0;
        // Derived from the effect's duration, so a duration of 300 stores 250. One shorter than 50
        // stores a negative number.
        layer.angle = BoltClampToInt16(m_duration - 50);
        const float offsetX = static_cast<float>(RandomBelow(160) - 80);
        const float offsetZ = static_cast<float>(RandomBelow(160) - 80);
        const float lift = static_cast<float>(RandomBelow(66));
        const float x = m_pos.x + offsetX;
        const float z = m_pos.z + offsetZ;
        // The ground is looked up at the item's own x and z, so items over a slope start at
        // different heights. Each begins 5 to 70 units above the ground below it.
        layer.point[0] = C3dVector{x, BoltGroundHeight(x, z, m_pos.y) - 5.0f - lift, z};
        for (size_t i = 0; i < 4; ++i) layer.values[i] = static_cast<float>(RandomBelow(360));
        layer.fvalue = BoltRandomScaled(11, 0.1f, 3.0f);
        layer.values[8] = static_cast<float>(RandomBelow(360));
        layer.bytes[2] = 7;
    }
}

void CMorEffect::YellowRing(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 31, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    // Apart from this value, the ring is the same as ColourRing makes for kinds other than 2 and
    // 3.
    prim->m_speedAccel = 99.0f;
    FillBoltRingLayers(*prim, 25.0f, 80, kind);
}

void CMorEffect::ColourRing(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 31, textureName);
    if (prim == nullptr) return;
    prim->m_scale = kind == 3 ? 17.0f : 0.0f;
    // Kind 2 is the lower ring, 15 high with tilt 70. Kind 3 keeps the usual 25 and 80 and differs
    // by its scale alone.
    FillBoltRingLayers(*prim, kind == 2 ? 15.0f : 25.0f, kind == 2 ? 70 : 80, kind);
}

void CMorEffect::SpriteBurst(int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\vallentine.wav");
    CEffectPrim* prim = LaunchAtEffect(*this, 5);
    if (prim == nullptr) return;
    prim->m_flags |= 0x200;
    prim->m_lifeTime = m_duration;
    prim->m_relPos.y = 0.0f;
    // The common delay. Kinds 3 and 4 raise it to 4 in the switch, so this assignment has to stay
    // ahead of it.
    prim->m_animDelay = 2;
    prim->m_animLoop = 0;
    int32_t action = 0;
    switch (kind) {
        case 2:
            prim->SetSprRes("이팩트\\05vallentine.spr");
            prim->SetActRes("이팩트\\05vallentine.act");
            break;
        case 3:
            prim->SetSprRes("이팩트\\fast.spr");
            prim->SetActRes("이팩트\\fast.act");
            prim->m_animDelay = 4;
            break;
        case 4:
            // Adds the bit and keeps the flags the launch has already set.
            prim->m_renderFlags |= 0x200;
            prim->SetSprRes("이팩트\\mv2effect.spr");
            prim->SetActRes("이팩트\\mv2effect.act");
            prim->m_animDelay = 4;
            break;
        default:
            prim->SetSprRes("이팩트\\vallentine.spr");
            prim->SetActRes("이팩트\\vallentine.act");
            // The kind doubles as the action number here, so kinds 0 and 1 play two different
            // actions of the same sprite. The other cases stay at action 0.
            action = kind;
            break;
    }
    prim->SetAction(action, 16, 1);
    prim->FillTrail();
}

void CMorEffect::HealCloud() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 62, "effect\\cloud11.tga");
    if (prim != nullptr) {
        prim->m_scale = 4.0f;
        // From layer to layer the arc shrinks from 90 to 30 degrees while the start angle and
        // radius grow, so the inner layers are the longest.
        constexpr std::array<int16_t, 4> kArcs = {90, 70, 50, 30};
        constexpr std::array<int16_t, 4> kAngles = {0, 10, 20, 30};
        constexpr std::array<float, 4> kRadii = {3.0f, 3.2f, 3.4f, 3.6f};
        constexpr std::array<float, 4> kSegmentHeights = {3.0f, 2.5f, 2.0f, 1.5f};
        for (size_t k = 0; k < kBoltLayers; ++k) {
            PrimLayer& layer = prim->m_layer[k];
            layer.state = 1;
            layer.frame = 0;
            layer.spin = kArcs[k];
            layer.size = 8.0f;
            layer.angle = kAngles[k];
            layer.alpha = 0;
            layer.fvalue = kRadii[k];
            layer.word = 90;
            routinekit::ClearSegments(layer, kSegmentHeights[k], 0);
            layer.viewAngle = 0;
        }
    }
    // Placed after the block and not inside it, so the heal is heard even when the cloud could not
    // be launched.
    PlayScriptSound("_heal_effect.wav");
}

void CMorEffect::RingColumn(const char* textureName, int32_t kind) {
    // Setting the count back to 0 makes this same call launch the glow and a particle again, and
    // the two rings follow when the count reaches 1 and 2.
    if (m_stateCnt == routinekit::kRestartMarkerFrame) m_stateCnt = 0;
    if (m_stateCnt == 1 || m_stateCnt == 2) {
        // The position is refreshed only on the two ring frames; the glow and the particles use
        // the position the effect already holds.
        RefreshFromOwner();
        // The test above limits the count to 1 or 2, which keeps the index at 0 or 1.
        LaunchColumnRing(*this, textureName, kind, kBoltColumnRings[m_stateCnt - 1]);
    }
    if (m_stateCnt == 0) routinekit::LaunchGroundGlow(*this, routinekit::kEndlessDuration, 1.5f);
    // Frame 0 counts too, so the first particle comes with the glow, and one more follows on
    // frames 10, 20, 30 and so on for as long as the routine is called.
    if (m_stateCnt % 10 == 0) LaunchColumnParticle(*this);
}
