// Waterfalls with spray, light shafts, streams of notes, flat signs, bubble
// and music rings, dust sheets, fans of lines and orbiting orbs. Each
// routine launches its primitives on frame 0 (a few on later frames too) and
// fills their layers; the primitives then play by themselves.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"

namespace {

using routinekit::LaunchAtEffect;
using routinekit::LaunchStandard;

// WaterRingLayers holds four entries per array and is indexed up to this count, so kLayerRecords
// must not exceed 4 unless those arrays grow with it.
constexpr size_t kWaterLayers = CEffectPrim::kLayerRecords;

int16_t WaterRandomAngle() { return static_cast<int16_t>(RandomBelow(360)); }

// The top value is (span - 1) * step + base, so a span of 21 with step 0.001 and base 0.4 gives
// 0.400 to 0.420.
float WaterRandomScaled(int32_t span, float step, float base) {
    return static_cast<float>(RandomBelow(span)) * step + base;
}

// One point of a spray layer: x across the fall, y down it, z in depth; a
// turned fall swaps x and z.
void WaterSprayPoint(C3dVector& point, PrimLayer& layer, size_t firstAngle, int32_t turned, int32_t narrow) {
    // Whole steps of -11 to 11 for a narrow fall and -22 to 22 for a wide one; the depth below
    // stays within -5 to 5 in both cases.
    float x =
        narrow == 1 ? static_cast<float>(RandomBelow(23) - 11) : static_cast<float>(RandomBelow(45) - 22);
    const float y = static_cast<float>(RandomBelow(30));
    float z = static_cast<float>(RandomBelow(11) - 5);
    routinekit::RandomValues(layer, firstAngle, 4);
    // Swapped after both ranges are drawn, so a turned fall keeps its width and depth and just
    // lies along the other axis.
    if (turned == 1) std::swap(x, z);
    point = C3dVector{x, y, z};
}

// One light shaft point: x and z of -20..20 (0 for the first point of a
// single shaft), its four angles and two cleared kind bytes.
void WaterShaftPoint(C3dVector& point, PrimLayer& layer, size_t firstAngle, size_t kindA, size_t kindB,
                     bool centred) {
    // The height is left untouched in both branches; LightShafts sets y to zero itself after the
    // calls.
    if (!centred) {
        point.x = static_cast<float>(RandomBelow(41) - 20);
        point.z = static_cast<float>(RandomBelow(41) - 20);
    } else {
        point.x = 0.0f;
        point.z = 0.0f;
    }
    routinekit::RandomValues(layer, firstAngle, 4);
    layer.bytes[kindA] = 0;
    layer.bytes[kindB] = 0;
}

// An angle brought once into 0..360.
float WaterWrapOnce(float degrees) {
    // A single correction is enough for -360 up to but not including 720: 500 becomes 140 and -30
    // becomes 330. Anything further out stays outside the range.
    if (degrees < 0.0f) return degrees + 360.0f;
    if (degrees >= 360.0f) return degrees - 360.0f;
    return degrees;
}

// The radius of a sheet from the first message-46 value, and its angle
// from the second.
float WaterSheetRadius(const CMorEffect& effect) {
    const float radius = effect.AuxValueAsFloat(0);
    // A radius below 5, including an unset zero, falls back to 20. A value that is no number fails
    // the comparison and gets 20 as well.
    return radius >= 5.0f ? radius : 20.0f;
}
int16_t WaterSheetAngle(const CMorEffect& effect) {
    const float angle = effect.AuxValueAsFloat(1);
    // Zero is a valid angle here, unlike for the radius. 359.9 is truncated to 359, while 360, a
    // negative angle or a value that is no number becomes 45.
    return angle >= 0.0f && angle < 360.0f ? static_cast<int16_t>(TruncateScriptValue(angle)) : 45;
}

void WaterRaiseDuration(CMorEffect& effect, int32_t frames) {
    // Lengthens a short effect but never cuts a longer one: 60 with a request of 100 becomes 100,
    // and 200 stays 200.
    effect.m_duration = std::max(effect.m_duration, frames);
}

// The ring layers of the bubble and music rings.
struct WaterRingLayers {
    // One value for all layers, written to spin: 360 for the bubble rings and 120 for the music
    // cylinder.
    int16_t arc;
    // Entry k of this array and of those below describes layer k. The names differ from the layer
    // fields they fill: height goes to size, radius to fvalue and tilt to word.
    std::array<float, 4> height;
    std::array<int16_t, 4> angle;
    std::array<int16_t, 4> alpha;
    std::array<float, 4> radius;
    std::array<int16_t, 4> tilt;
};

void FillWaterRingLayers(CEffectPrim& prim, const WaterRingLayers& rings, int32_t kind) {
    for (size_t k = 0; k < kWaterLayers; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = rings.arc;
        layer.size = rings.height[k];
        layer.angle = rings.angle[k];
        layer.alpha = rings.alpha[k];
        layer.fvalue = rings.radius[k];
        layer.word = rings.tilt[k];
        // The ring kind travels in viewAngle, so that field carries no angle here and must not be
        // reused for one.
        layer.viewAngle = static_cast<int16_t>(kind);
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer);
    }
}

// Bubble rings that rise in four stacked walls, fading in from the top.
void LaunchWaterBubbleRings(CMorEffect& effect, int32_t primId, float radius, int32_t step, int32_t kind) {
    // Raised before the launch, so the primitive is created with the longer duration already in
    // place. It stays raised if the launch fails.
    WaterRaiseDuration(effect, 100);
    CEffectPrim* prim = LaunchStandard(effect, primId, nullptr);
    if (prim == nullptr) return;
    prim->AddTextureSeries("effect\\W_bubble", ".tga", 1, 27);
    prim->m_scale = kind == 1 ? 4.0f : 0.0f;
    // The step shifts the alpha of all four walls, 45 apart: a step of 45 gives 180, 135, 90 and
    // 45. The casts are needed because brace initialisation rejects narrowing a run-time int32_t
    // to int16_t.
    const WaterRingLayers rings{360,
                                {30.0f, 29.0f, 28.0f, 27.0f},
                                {180, 270, 0, 90},
                                {static_cast<int16_t>(step + 135), static_cast<int16_t>(step + 90),
                                 static_cast<int16_t>(step + 45), static_cast<int16_t>(step)},
                                {radius, radius, radius, radius},
                                {80, 80, 80, 80}};
    FillWaterRingLayers(*prim, rings, kind);
}

// The look of a fan of lines.
struct WaterLineFanLook {
    uint32_t renderFlags;
    // The highest size is sizeBase + (sizeSpan - 1) * 0.1, so a span of 4 on 0.3 reaches 0.6.
    // speedSpan and speedBase work the same way.
    int32_t sizeSpan;  // size = rand() % sizeSpan * 0.1 + sizeBase
    float sizeBase;
    float reachBase;    // values[2] = rand() % 31 + reachBase
    // Covers three neighbouring codes. The looks below use 30 to 32, 10 to 12 and 0 to 2, so their
    // ranges do not overlap.
    int32_t kindBase;   // bytes[0] = rand() % 3 + kindBase
    int32_t speedSpan;  // values[3] = rand() % speedSpan * 0.1 + speedBase
    float speedBase;
};

constexpr WaterLineFanLook kWaterLineFan{5, 4, 0.3f, 20.0f, 30, 21, 1.5f};
constexpr WaterLineFanLook kWaterLineFanTextured{0x201, 6, 0.5f, 40.0f, 10, 11, 1.0f};
// Shares its sizes, reach and speeds with kWaterLineFan; the render flags and the kind base are
// what set the two apart.
constexpr WaterLineFanLook kWaterLineFanYellow{0x201, 4, 0.3f, 20.0f, 0, 21, 1.5f};

// `leftSide`: the lines open to the left (-15..-25 degrees), else to the right.
void LaunchWaterLineFan(CMorEffect& effect, const char* textureName, bool leftSide,
                        const WaterLineFanLook& look) {
    CEffectPrim* prim = LaunchStandard(effect, 56, textureName);
    if (prim == nullptr) return;
    // Replaces whatever flags the launch left instead of adding to them.
    prim->m_renderFlags = look.renderFlags;
    routinekit::LayersOffFrom(*prim, 0);
    // Taken once ahead of the loop, so all lines of the fan share one heading and differ by their
    // own opening angle.
    const int16_t heading = static_cast<int16_t>(effect.HeadingToTarget());
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = 100.0f;
        // Both sides draw 11 whole steps: -15 down to -25 on the left, 15 up to 25 on the right.
        // The gap around zero keeps the two halves of a fan apart.
        layer.values[0] =
            leftSide ? static_cast<float>(-15 - RandomBelow(11)) : static_cast<float>(RandomBelow(11) + 15);
        layer.values[1] = static_cast<float>(RandomBelow(200));
        layer.size = WaterRandomScaled(look.sizeSpan, 0.1f, look.sizeBase);
        layer.values[2] = static_cast<float>(RandomBelow(31)) + look.reachBase;
        layer.bytes[0] = static_cast<uint8_t>(RandomBelow(3) + look.kindBase);
        layer.values[3] = WaterRandomScaled(look.speedSpan, 0.1f, look.speedBase);
        layer.word = heading;
        layer.alpha = 0;
    }
}

constexpr int32_t kWaterMaxOrbs = 5;

}  // namespace

// The texture name is ignored; textureSet picks between two fixed sets. The owner is read after
// the frame check, so unlike in the ring routines later calls do not refresh the effect's position
// from here.
void CMorEffect::Waterfall(const char* textureName, int32_t turned, int32_t narrow, int32_t textureSet) {
    (void)textureName;
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchStandard(*this, 79, nullptr);
    if (prim == nullptr) return;
    if (textureSet == 1)
        routinekit::AddTextures(
            *prim, {"effect\\waterfall31.tga", "effect\\waterfall32.tga", "effect\\waterfall33.tga"});
    else
        routinekit::AddTextures(
            *prim, {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"});
    // The first auxiliary value is cut to a whole number and then to one byte, so it wraps above
    // 255: 260 would become 4. All layers get the same flow.
    const auto flow = static_cast<uint8_t>(TruncateScriptValue(AuxValueAsFloat(0)));
    for (size_t k = 0; k < kWaterLayers; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        const auto index = static_cast<float>(k);
        layer.state = 1;
        layer.frame = 0;
        layer.alpha = 80;
        layer.bytes[0] = static_cast<uint8_t>(turned);
        // Widths grow by 1 per layer, from 18 for a narrow fall and 36 for a wide one. This is the
        // same two-to-one split that WaterSprayPoint uses for its spread.
        layer.fvalue = index + (narrow == 1 ? 18.0f : 36.0f);
        layer.bytes[2] = flow;
        // Twenty offsets, 40 apart, from 0 to 760.
        for (size_t i = 0; i < 20; ++i) layer.values[i] = 40.0f * static_cast<float>(i);
        layer.point[0].z = index - 1.0f;
        // Layers further along are shorter and sit deeper: sizes 80, 67, 54 and 41 at depths -1,
        // 0, 1 and 2.
        layer.size = 80.0f - 13.0f * index;
        layer.bytes[1] = 0;
    }
}

void CMorEffect::WaterSpray(int32_t turned, int32_t narrow) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = LaunchAtEffect(*this, 80);
    if (prim == nullptr) return;
    prim->m_renderFlags = 5;
    prim->m_lifeTime = m_duration;
    // Nine times out of ten the small drop is chosen. Texture and width hang on this one draw, so
    // they stay matched for the whole primitive.
    const bool smallDrop = RandomBelow(10) > 0;
    prim->AddTexture(smallDrop ? "effect\\freeze_a_small.bmp" : "effect\\waterp1.tga");
    const float width = smallDrop ? 4.5f : 7.0f;
    prim->m_scale = 4.0f;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.size = 0.05f;
        // The same two switches that shape the start points are stored with the layer, in bytes 11
        // and 12, so they remain available once this call has ended.
        layer.bytes[11] = static_cast<uint8_t>(turned);
        layer.bytes[12] = static_cast<uint8_t>(narrow);
        layer.fvalue = width;
        // The first-angle index moves on by 4 per point, so the four points use values 0 to 15
        // without overwriting each other.
        WaterSprayPoint(routinekit::LayerPointA(layer), layer, 0, turned, narrow);
        WaterSprayPoint(routinekit::LayerPointB(layer), layer, 4, turned, narrow);
        WaterSprayPoint(routinekit::LayerPointC(layer), layer, 8, turned, narrow);
        WaterSprayPoint(routinekit::LayerPointD(layer), layer, 12, turned, narrow);
        layer.bytes[0] = 2;
    }
}

void CMorEffect::LightShafts(int32_t kind) {
    // Runs ahead of the frame check, so a change it makes to m_stateCnt already counts in this
    // call.
    routinekit::ApplyRestartMarker(*this);
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchAtEffect(*this, 130);
    if (prim == nullptr) return;
    // The three steps add up to a value of 5, since 5 already contains bit 1.
    prim->m_renderFlags = 0;
    prim->m_renderFlags |= 1;
    prim->m_renderFlags |= 5;
    prim->m_lifeTime = m_duration;
    prim->AddTexture("effect\\whitelight.tga");
    prim->m_scale = 0.0f;
    const bool single = kind == 1;
    for (size_t k = 0; k < kWaterLayers; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        // A single shaft leaves just the first layer switched on. The other layers are still
        // filled below but stay off.
        layer.state = single && k >= 1 ? 0 : 1;
        layer.size = 0.15f;
        layer.fvalue = 2.4f;
        // Only this point is centred for a single shaft; the other three are scattered in both
        // cases. The last two numbers name the bytes to clear, and the pairs 11/7, 12/8, 13/9 and
        // 14/10 do not collide.
        WaterShaftPoint(routinekit::LayerPointA(layer), layer, 0, 11, 7, single);
        WaterShaftPoint(routinekit::LayerPointB(layer), layer, 4, 12, 8, false);
        WaterShaftPoint(routinekit::LayerPointC(layer), layer, 8, 13, 9, false);
        WaterShaftPoint(routinekit::LayerPointD(layer), layer, 12, 14, 10, false);
        routinekit::LayerPointA(layer).y = 0.0f;
        routinekit::LayerPointB(layer).y = 0.0f;
        routinekit::LayerPointC(layer).y = 0.0f;
        routinekit::LayerPointD(layer).y = 0.0f;
        layer.bytes[0] = static_cast<uint8_t>(kind);
        // Stops at 4 and the next line sets 5, so bytes 7 to 14, written by the point calls, keep
        // their values.
        for (size_t i = 1; i <= 4; ++i) layer.bytes[i] = 0;
        layer.bytes[5] = kind == 2 ? 10 : 8;
    }
}

void CMorEffect::NoteStream(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    // Lets frames 0, 10 and 20 through, one primitive each. The lower bound matters because -10 %
    // 10 is also 0.
    if (m_stateCnt < 0 || m_stateCnt >= 30 || m_stateCnt % 10 != 0) return;
    CEffectPrim* prim = LaunchAtEffect(*this, 170);
    if (prim == nullptr) return;
    prim->m_renderFlags = 5;
    prim->m_lifeTime = m_duration;
    prim->AddTexture(textureName);
    prim->m_scale = 0.0f;
    routinekit::LayersOffFrom(*prim, 0);
    const auto heading = static_cast<float>(HeadingToTarget());
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.size = WaterRandomScaled(21, 0.001f, 0.4f);
        // Kind 3 spreads from 1.0 to 5.0, other kinds from 3.0 to 5.0, so the upper end is the
        // same.
        layer.fvalue = kind == 3 ? WaterRandomScaled(41, 0.1f, 1.0f) : WaterRandomScaled(21, 0.1f, 3.0f);
        layer.frame = 0;
        layer.word = static_cast<int16_t>(heading);
        routinekit::LayerPointA(layer) = C3dVector{0.0f, -5.0f, 0.0f};
        // Values 0 to 4 belong to point A and 5 to 9 to point B. Both points start at the same
        // place and heading, but their random angles are drawn separately.
        layer.values[0] = heading;
        layer.values[1] = heading + static_cast<float>(RandomBelow(360));
        layer.values[2] = heading + static_cast<float>(RandomBelow(360));
        layer.values[3] = 180.0f;
        layer.values[4] = 180.0f;
        layer.values[12] = 0.0f;
        routinekit::LayerPointB(layer) = C3dVector{0.0f, -5.0f, 0.0f};
        layer.values[5] = heading;
        layer.values[6] = heading + static_cast<float>(RandomBelow(360));
        layer.values[7] = heading + static_cast<float>(RandomBelow(360));
        layer.values[8] = 180.0f;
        layer.values[9] = 180.0f;
        // Must follow all ten assignments, as heading plus a random angle can pass 360: 300 + 200
        // becomes 140. Values 12 and 13 are not angles of this group and stay out of the loop.
        for (size_t i = 0; i <= 9; ++i) layer.values[i] = WaterWrapOnce(layer.values[i]);
        layer.values[13] = 0.0f;
        layer.bytes[0] = static_cast<uint8_t>(kind);
    }
}

void CMorEffect::FlatSign(const char* textureName, int32_t kind, int32_t unused) {
    (void)unused;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchFirstLayerOnly(*this, 147, textureName);
    if (prim == nullptr) return;
    PrimLayer& layer = prim->m_layer[0];
    // Kinds 1 and 2 share the large size and are told apart by byte 4, which is 6 or 7; any other
    // kind gets size 13 and code 5.
    layer.fvalue = kind == 1 || kind == 2 ? 21.0f : 13.0f;
    layer.bytes[4] = kind == 1 ? 6 : kind == 2 ? 7 : 5;
    layer.values[0] = 0.0f;
    layer.alpha = 0;
    layer.bytes[0] = 0;
    // Together with values[0] above this clears 21 entries, one more than Waterfall fills, so the
    // array must hold at least 21.
    for (size_t i = 1; i <= 20; ++i) layer.values[i] = 0.0f;
}

void CMorEffect::BubbleRings(int32_t step, const char* textureName, int32_t kind) {
    (void)textureName;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    LaunchWaterBubbleRings(*this, 158, 3.5f, step, kind);
}

void CMorEffect::BubbleRingsTall(int32_t step, const char* textureName, int32_t kind) {
    (void)textureName;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // Differs from BubbleRings in the primitive and in the radius, 4.1 against 3.5; the wall
    // heights come from the shared helper and are the same.
    LaunchWaterBubbleRings(*this, 144, 4.1f, step, kind);
}

void CMorEffect::BubbleColumn(int32_t step, const char* textureName, int32_t kind) {
    (void)step;
    (void)textureName;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // Played before the launch, so the sound is heard even if no primitive can be created.
    PlayScriptSoundAt("effect\\EF_BeginSpell.wav", -100.0f);
    WaterRaiseDuration(*this, 120);
    CEffectPrim* prim = LaunchStandard(*this, 149, nullptr);
    if (prim == nullptr) return;
    if (kind == 10)
        prim->AddTextureSeries("effect\\YBfire_", ".bmp", 1, 4);
    else
        prim->AddTextureSeries("effect\\W_bubble", ".tga", 1, 27);
    prim->m_scale = 0.0f;
    // All walls have the same height and radius here, so the tilts of 75, 63, 52 and 40 are what
    // separates them. Alpha starts at 0, and the step plays no part.
    const WaterRingLayers rings{360,          {23.0f, 23.0f, 23.0f, 23.0f}, {180, 270, 0, 90},
                                {0, 0, 0, 0}, {4.3f, 4.3f, 4.3f, 4.3f},     {75, 63, 52, 40}};
    FillWaterRingLayers(*prim, rings, kind);
}

void CMorEffect::MusicCylinder(int32_t step, const char* textureName, int32_t kind, float radius) {
    (void)step;
    (void)textureName;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSoundAt("effect\\EF_BeginSpell.wav", -100.0f);
    WaterRaiseDuration(*this, 120);
    CEffectPrim* prim = LaunchStandard(*this, 173, nullptr);
    if (prim == nullptr) return;
    prim->AddTextureSeries("effect\\new_severerainstorm\\new_severerainstorm_cylinder\\music_", ".tga", 1, 9);
    prim->m_scale = 0.0f;
    // An arc of 120 replaces the full 360 of the bubble rings, and the caller's radius applies to
    // all four layers. The tilts are deliberately not in order of layer: 60, 55, 65, 70.
    const WaterRingLayers rings{120,          {20.0f, 20.0f, 20.0f, 20.0f},     {0, 90, 180, 270},
                                {0, 0, 0, 0}, {radius, radius, radius, radius}, {60, 55, 65, 70}};
    FillWaterRingLayers(*prim, rings, kind);
}

void CMorEffect::DustSheet(const char* textureName, int32_t kind, int32_t angle) {
    (void)textureName;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 143, nullptr);
    if (prim == nullptr) return;
    if (kind == 1)
        prim->AddTextureSeries("effect\\torch_red", ".bmp", 1, 13);
    else if (kind == 2)
        prim->AddTextureSeries("effect\\W_c_", ".tga", 0, 50);
    else
        prim->AddTextureSeries("effect\\dust", ".bmp", 1, 9);
    routinekit::SetLayersOn(*prim, true, false, false, false);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 0;
    // Kind 2 ignores the angle argument and reads the effect's auxiliary values, so 3 and 400 end
    // up as radius 20 and angle 45. values[2] records which of the two sources was used.
    if (kind == 2) {
        layer.fvalue = WaterSheetRadius(*this);
        layer.angle = WaterSheetAngle(*this);
        layer.values[2] = 1.0f;
    } else {
        layer.fvalue = 18.0f;
        layer.angle = static_cast<int16_t>(angle);
        layer.values[2] = 0.0f;
    }
    layer.alpha = 200;
    layer.word = WaterRandomAngle();
    layer.values[0] = -2.0f;
    layer.values[1] = 0.0f;
}

void CMorEffect::CompassSheet(const char* firstTextureName, const char* secondTextureName, int32_t unused) {
    (void)unused;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 148, firstTextureName);
    if (prim == nullptr) return;
    // Added after the launch has been given the first name, so the order of the two arguments is
    // the order of the textures.
    prim->AddTexture(secondTextureName);
    routinekit::SetLayersOn(*prim, true, false, false, false);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 0;
    // Radius and angle come from the auxiliary values with the same fallbacks as kind 2 of
    // DustSheet; there is no fixed variant here.
    layer.fvalue = WaterSheetRadius(*this);
    layer.angle = WaterSheetAngle(*this);
    layer.word = WaterRandomAngle();
    layer.values[0] = -2.0f;
    layer.values[1] = 0.0f;
}

void CMorEffect::MelodyNote(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchFirstLayerOnly(*this, 156, textureName);
    if (prim == nullptr) return;
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = 6.0f;
    layer.values[8] = 0.0f;
    layer.alpha = 120;
    // Stores the effect's own position, not an offset as NoteStream does, so RefreshFromOwner has
    // to run first. The height is taken 6 above it, since smaller y is higher.
    layer.point[0].x = m_pos.x;
    layer.point[0].z = m_pos.z;
    routinekit::LayerPointA(layer).y = m_pos.y - 6.0f;
    layer.angle = WaterRandomAngle();
    layer.spin = 45;
    layer.bytes[0] = 0;
    layer.bytes[1] = static_cast<uint8_t>(kind);
}

void CMorEffect::LineFan(int32_t side) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    LaunchWaterLineFan(*this, "effect\\line3.tga", side == 0, kWaterLineFan);
}

void CMorEffect::LineFanTextured(int32_t side, const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // Looks at the last decimal digit of the side, so 0, 10 and 20 open to the left and 11 to the
    // right. The other two fans test the whole number.
    LaunchWaterLineFan(*this, textureName, side % 10 == 0, kWaterLineFanTextured);
}

void CMorEffect::LineFanYellow(int32_t side) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    LaunchWaterLineFan(*this, "effect\\line3y.tga", side == 0, kWaterLineFanYellow);
}

void CMorEffect::LineBeam(int32_t kind, const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchStandard(*this, 154, textureName);
    if (prim == nullptr) return;
    routinekit::LayersOffFrom(*prim, 0);
    PrimLayer& layer = prim->m_layer[0];
    // All layers were switched off just above and this one alone comes back on, so the beam is a
    // single line with fixed values where the fans draw random ones.
    layer.state = 1;
    layer.frame = 0;
    layer.fvalue = 100.0f;
    layer.values[0] = 50.0f;
    layer.size = 5.0f;
    layer.values[2] = 80.0f;
    layer.word = static_cast<int16_t>(HeadingToTarget());
    layer.alpha = 0;
    layer.bytes[0] = static_cast<uint8_t>(kind);
}

void CMorEffect::OrbitOrbs(int32_t unused) {
    (void)unused;
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // The count is cut to a whole number and capped at 5: 3.7 gives 3 orbs, 9 gives 5. Below 1 the
    // loop does not run, which also keeps the later division by m_param.x away from zero.
    const int32_t count = std::min(TruncateScriptValue(m_param.x), kWaterMaxOrbs);
    for (int32_t orb = 0; orb < count; ++orb) {
        CEffectPrim* prim = LaunchAtEffect(*this, 145);
        // Gives up on the remaining orbs as well; those already launched stay as they are.
        if (prim == nullptr) return;
        prim->m_renderFlags = 5;
        prim->m_lifeTime = m_duration;
        PrimLayer& first = prim->m_layer[0];
        first.state = 1;
        for (size_t i = 0; i <= 5; ++i) first.values[i] = static_cast<float>(RandomBelow(360));
        // The orbs share the circle evenly.
        first.values[6] = 360.0f * static_cast<float>(orb) / m_param.x;
        first.values[7] = -15.0f;
        first.fvalue = 1.0f;
        first.values[10] = 0.0f;
        first.bytes[0] = 1;
        first.values[8] = static_cast<float>(RandomBelow(360));
        first.alpha = 0;
        routinekit::AddTextures(*prim, {"effect\\thunder_center.bmp", "effect\\freeze_a.bmp"});
        for (size_t k = 0; k < kWaterLayers; ++k) {
            PrimLayer& layer = prim->m_layer[k];
            // Start counts are 20 apart, 0, -20, -40 and so on, so the layers of an orb do not run
            // in step.
            layer.frame = -20 * static_cast<int32_t>(k);
            layer.spin = WaterRandomAngle();
            layer.size = 3.0f;
            layer.angle = WaterRandomAngle();
            layer.word = 200;
        }
    }
}
