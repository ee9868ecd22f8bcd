// Cloud rings, ring walls, scatters, marks and wind: routines that launch
// their primitives on fixed frames and fill the primitives' layers.

#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {


constexpr int32_t kQuadRingTallPrim = 41;
constexpr int32_t kScatterPrim = 43;
constexpr int32_t kCloudRingPrim = 62;
constexpr int32_t kCameraDiscPrim = 93;
constexpr int32_t kRisingColumnPrim = 120;
constexpr int32_t kTargetRingPrim = 121;
constexpr int32_t kWindSpiralPrim = 122;
constexpr int32_t kWindSealPrim = 125;
constexpr int32_t kWindBurstPrim = 126;
constexpr int32_t kColourMarkPrim = 172;

// Items flung from the effect (lowered by 12) toward the target point.
void LaunchCloudScatter(CMorEffect& effect, const char* texture, float spin, float value, uint8_t look) {
    // Scatters do all their work on frame 0, the refresh from the owner included, so this routine
    // does not refresh the position again later.
    if (effect.m_stateCnt != 0) return;
    effect.RefreshFromOwner();
    CEffectPrim* prim = routinekit::LaunchStandard(effect, kScatterPrim, texture);
    if (prim == nullptr) return;
    // Moves the effect itself, not just the primitive. It happens after the launch and is skipped
    // when the launch fails; the frame test above keeps it from adding up over later frames.
    effect.m_pos.y -= 12.0f;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        routinekit::LayerPointB(layer) = effect.m_param;
        // Start frames run from -18 down to -47, drawn separately for each layer so that the items
        // do not start together.
        layer.frame = -18 - RandomBelow(30);
        layer.fvalue = 12.0f;
        layer.values[0] = spin;
        layer.word = static_cast<int16_t>(RandomBelow(360));
        layer.spin = static_cast<int16_t>(RandomBelow(360));
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        layer.values[2] = routinekit::RandomFloat(360);
        layer.values[1] = value;
        layer.alpha = 0;
        layer.bytes[0] = look;
    }
}

// Three tilted rings at the target point that travel to the second point;
// null when nothing could be launched.
CEffectPrim* LaunchCloudTargetRings(CMorEffect& effect, const char* texture) {
    // There is no frame test here: callers must check m_stateCnt themselves, or a new set would be
    // launched on each call.
    CEffectPrim* prim = routinekit::LaunchStandard(effect, kTargetRingPrim, texture);
    if (prim == nullptr) return nullptr;
    prim->m_scale = 4.0f;
    prim->m_offset = effect.m_param;
    prim->m_relPos = effect.m_param2;
    // A second point with a height of exactly 0 gives the wider rings, with radii 3.4, 3.6 and
    // 3.8; any other height gives 2.4, 2.6 and 2.8.
    const float radiusBase = effect.m_param2.y == 0.0f ? 3.4f : 2.4f;
    constexpr std::array<float, 3> kHeights{13.0f, 11.0f, 9.0f};
    constexpr std::array<int16_t, 3> kTilts{55, 50, 45};
    for (size_t k = 0; k < 3; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 315;
        layer.alpha = 0;
        layer.point[0].y = 0.0f;
        layer.size = kHeights[k];
        layer.angle = static_cast<int16_t>(90 * k);
        layer.word = kTilts[k];
        layer.fvalue = radiusBase + 0.2f * static_cast<float>(k);
        routinekit::ClearSegments(layer);
    }
    // Only three layers carry rings, so the fourth is switched off explicitly.
    prim->m_layer[3].state = 0;
    return prim;
}

// A wind primitive at the effect that blows toward the target point.
CEffectPrim* LaunchCloudWind(CMorEffect& effect, int32_t primId, const char* texture) {
    // Sets up only the primitive as a whole. Its layers are left to the caller, which must also
    // have refreshed m_pos beforehand, since it is copied here.
    CEffectPrim* prim = routinekit::LaunchStandard(effect, primId, texture);
    if (prim == nullptr) return nullptr;
    prim->m_scale = 0.0f;
    prim->m_offset = effect.m_param;
    prim->m_pos = effect.m_pos;
    return prim;
}

// Heights and radii of the four cloud arcs by kind (kinds 1, 2 and 3; any
// other kind has the look of kind 0). A random radius is base + rand() % 101 x step.
struct CloudRingArcLook {
    // Layer k gets the height heightBase + k x heightStep. Row 0 gives heights 5, 7, 9 and 11 with
    // radii drawn between 4.5 and 7.5; row 2 gives heights 48, 43, 38 and 33 with fixed radii 14,
    // 12, 10 and 8.
    float scale;
    float heightBase;
    float heightStep;
    float radiusBase;
    float radiusStep;  // per layer for a fixed radius
    float randomStep;  // 0: a fixed radius
    int16_t fadeFrame;
};

constexpr std::array<CloudRingArcLook, 4> kCloudRingArcLooks{{
    {5.0f, 5.0f, 2.0f, 4.5f, 0.0f, 0.03f, 1},
    {8.0f, 3.0f, 2.0f, 2.5f, 0.0f, 0.01f, 1},
    {5.0f, 48.0f, -5.0f, 14.0f, -2.0f, 0.0f, 2},
    {5.0f, 28.0f, -5.0f, 6.0f, -1.0f, 0.0f, 2},
}};

}  // namespace

void CMorEffect::CloudRings(int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // The range test keeps the index inside the table: kinds such as -1 or 4 use row 0 instead of
    // reading past it.
    const CloudRingArcLook& look = kCloudRingArcLooks[kind >= 1 && kind <= 3 ? static_cast<size_t>(kind) : 0];
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kCloudRingPrim, "effect\\cloud11.tga");
    if (prim == nullptr) return;
    prim->m_scale = look.scale;
    for (size_t k = 0; k < 4; ++k) {
        const float i = static_cast<float>(k);
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 30;
        layer.size = look.heightBase + look.heightStep * i;
        layer.angle = static_cast<int16_t>(90 * k);
        layer.alpha = 0;
        layer.viewAngle = look.fadeFrame;
        // An exact comparison is enough, because the fixed rows store a literal 0. Those rows draw
        // no random number for the radius, and radiusStep is ignored in the random ones.
        if (look.randomStep != 0.0f) {
            layer.fvalue = routinekit::RandomFloat(101) * look.randomStep + look.radiusBase;
        } else {
            layer.fvalue = look.radiusBase + look.radiusStep * i;
        }
        // A random value from 80 to 100, drawn for each layer whatever the kind.
        layer.word = static_cast<int16_t>(RandomBelow(21) + 80);
        routinekit::ClearSegments(layer, 1.0f, 0);
    }
}

void CMorEffect::QuadRingTall(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kQuadRingTallPrim, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 5.0f;
    // Other kinds still launch the primitive with its texture and scale, but leave its layers as
    // the launch set them.
    if (kind != 0) return;
    for (size_t k = 0; k < 4; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 200;
        layer.spin = 360;
        layer.size = 120.0f;
        layer.angle = static_cast<int16_t>(90 * k);
        layer.alpha = 40;
        // Each next layer is wider and has a smaller word value: 6.0 with 83, 6.5 with 82, 7.0
        // with 81 and 7.5 with 80.
        layer.fvalue = 6.0f + 0.5f * static_cast<float>(k);
        layer.word = static_cast<int16_t>(83 - static_cast<int32_t>(k));
        layer.viewAngle = 1;
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer);
    }
}

void CMorEffect::ScatterIcons(const char* textureName, float value, int32_t mode) {
    // Modes other than 1 and 7 get look 2. CoinScatter passes look 1, which no mode selects here.
    uint8_t look = 2;
    if (mode == 1) look = 6;
    if (mode == 7) look = 7;
    LaunchCloudScatter(*this, textureName, 1.0f, value, look);
}

void CMorEffect::CoinScatter(const char* textureName) {
    LaunchCloudScatter(*this, textureName, 1.5f, 3.5f, 1);
}

void CMorEffect::CameraDisc(const char* textureName, int32_t /*value*/) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kCameraDiscPrim, textureName);
    if (prim == nullptr) return;
    const CView* view = LiveView();
    // Without a view the heading counts as 0, so the disc gets 360. With a longitude of 90 it gets
    // 270. The value is taken once at launch and does not follow later camera turns.
    const float heading = view != nullptr ? view->GetLongitude() : 0.0f;
    const auto facing = static_cast<int16_t>(TruncateScriptValue(360.0f - heading));
    prim->m_layer[0].viewAngle = facing;
    // This must come before the state of layer 0 is set below, as it switches all four layers off.
    routinekit::SetLayersOn(*prim, false, false, false, false);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.alpha = 0;
    layer.fvalue = 50.0f;
    layer.spin = 180;
    layer.angle = 0;
    layer.word = facing;
}

void CMorEffect::PortalReady() {
    // Position and sound are renewed on frames 0, 14, 28 and so on; between them the effect is not
    // refreshed from its owner here. On frame 0 the refresh comes before the rings are launched.
    if (m_stateCnt % 14 == 0) {
        RefreshFromOwner();
        PlayScriptSound("effect\\EF_ReadyPortal.wav");
    }
    if (m_stateCnt == 0) routinekit::LaunchRisingRings(*this, "effect\\ring_blue.tga", 5.0f, 10, 100, 1);
}

void CMorEffect::WhiteRingPulse() {
    // A new set is launched on frames 0, 100, 200 and so on, for as long as the routine is called.
    if (m_stateCnt % 100 == 0) routinekit::LaunchRisingRings(*this, "effect\\ring_white.tga", 16.0f, 10, 100, 1);
}

void CMorEffect::QuarterRings(int32_t baseAngle) {
    RefreshFromOwner();
    if (m_stateCnt == 0) routinekit::LaunchQuarterRings(*this, "effect\\magic_blue.tga", baseAngle, 0.0f, 1);
}

void CMorEffect::ColourMark(int32_t index, int32_t blue, int32_t green, int32_t red) {
    RefreshFromOwner();
    // Runs before the frame test, so that test reads the counter as this call leaves it.
    routinekit::ApplyRestartMarker(*this);
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchOwnColourMark(*this, kColourMarkPrim, "effect\\white02.bmp");
    if (prim == nullptr) return;
    // The parameters arrive as blue, green, red but are packed with red highest: red 255, green
    // 128 and blue 0 give 0x00FF8000. The masks keep a value above 255 from spilling into the
    // neighbouring channel, so 300 becomes 44.
    prim->m_color = static_cast<uint32_t>((red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF));
    prim->m_layer[0].bytes[10] = static_cast<uint8_t>(index);
}

void CMorEffect::TargetRingSet(const char* textureName) {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchCloudTargetRings(*this, textureName);
    // The helper clears the segments of the three rings only; this also clears those of the
    // switched-off fourth layer.
    if (prim != nullptr) routinekit::ClearSegments(prim->m_layer[3]);
}

void CMorEffect::TargetRingSetBlue() {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchCloudTargetRings(*this, "effect\\ring_blue.tga");
    if (prim == nullptr) return;
    // Applied after the helper has filled the rings, as it leaves viewAngle alone. Layer 3 stays
    // off and is not touched.
    for (size_t k = 0; k < 3; ++k) prim->m_layer[k].viewAngle = 99;
}

void CMorEffect::RisingColumn(int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, kRisingColumnPrim);
    if (prim == nullptr) return;
    // This launch takes no texture, so the life time and the texture count are set by hand here.
    prim->m_lifeTime = m_duration;
    prim->m_numTexture = 0;
    prim->m_scale = 0.0f;
    prim->m_offset = m_param;
    prim->m_pos = m_pos;
    for (size_t k = 0; k < 4; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        // Start frames are -3, -2, -1 and 0, so the last layer leads. The cast comes before the
        // subtraction because k is unsigned and 0 - 3 would wrap.
        layer.frame = static_cast<int32_t>(k) - 3;
        layer.alpha = 0;
        layer.point[0].x = m_pos.x;
        layer.point[0].z = m_pos.z;
        layer.point[0].y = m_pos.y - 10.0f + routinekit::RandomFloat(5);
        layer.angle = 0;
        layer.values[1] = 0.8f;
        layer.bytes[0] = static_cast<uint8_t>(kind);
    }
}

void CMorEffect::WindSpiral(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchCloudWind(*this, kWindSpiralPrim, textureName);
    if (prim == nullptr) return;
    const bool narrow = kind == 2 || kind == 3;
    // Kinds 2 and 3 give spread 2 with the narrow radius 6, kinds 4 and 5 give spread 3 with
    // radius 25, and other kinds give spread 0 with radius 25.
    uint8_t spread = 0;
    if (kind == 4 || kind == 5) spread = 3;
    if (narrow) spread = 2;
    for (size_t k = 0; k < 4; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = narrow ? 6.0f : 25.0f;
        layer.bytes[3] = spread;
        layer.alpha = 0;
        layer.point[0] = C3dVector{m_pos.x, m_pos.y - 10.0f, m_pos.z};
        layer.angle = 0;
        layer.word = static_cast<int16_t>(k);
        layer.values[1] = 2.0f;
        layer.bytes[0] = 0;
        layer.bytes[1] = 0;
        // Within each pair of kinds the odd one sets this flag: 2 and 3 differ only here. Testing
        // against 0 rather than 1 also covers negative odd kinds, whose remainder is -1.
        layer.bytes[2] = kind % 2 != 0 ? 1 : 0;
        layer.bytes[4] = narrow ? 1 : 0;
    }
}

void CMorEffect::WindSeal(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchCloudWind(*this, kWindSealPrim, textureName);
    if (prim == nullptr) return;
    for (size_t k = 0; k < 4; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        // From 10 to 15 in steps of 0.5, drawn anew for each layer.
        layer.fvalue = routinekit::RandomFloat(11) * 0.5f + 10.0f;
        layer.alpha = 0;
        layer.point[0] = C3dVector{m_pos.x, m_pos.y - 10.0f, m_pos.z};
        layer.angle = 0;
        layer.word = static_cast<int16_t>(k);
        // From 1.0 to 3.0 in steps of 0.1, independent of the radius drawn above.
        layer.values[1] = routinekit::RandomFloat(21) * 0.1f + 1.0f;
        layer.bytes[0] = 0;
        layer.bytes[1] = 0;
        layer.bytes[2] = static_cast<uint8_t>(kind);
        layer.bytes[3] = 1;
    }
}

void CMorEffect::WindBurst(const char* textureName) {
    RefreshFromOwner();
    // Unlike the other wind routines this one launches on five frames in a row, one primitive
    // each. The test also keeps the counter a valid index into kShifts.
    if (m_stateCnt < 0 || m_stateCnt > 4) return;
    // Frame 0 blows from the effect itself, frames 1..4 from 5 units to each side.
    constexpr std::array<std::array<float, 2>, 5> kShifts{
        {{0.0f, 0.0f}, {5.0f, 0.0f}, {-5.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, -5.0f}}};
    const std::array<float, 2>& shift = kShifts[static_cast<size_t>(m_stateCnt)];
    CEffectPrim* prim = LaunchCloudWind(*this, kWindBurstPrim, textureName);
    // A failed launch loses only this frame's burst; the next frames still try theirs.
    if (prim == nullptr) return;
    for (size_t k = 0; k < 4; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = static_cast<int32_t>(k) - 3;
        layer.fvalue = 20.0f;
        layer.alpha = 0;
        // The shift moves the layers' start points in x and z, while the primitive itself stays at
        // the effect. On frame 3 the shift is {0, 5}, so only z changes.
        layer.point[0].x = m_pos.x + shift[0];
        layer.point[0].z = m_pos.z + shift[1];
        layer.point[0].y = m_pos.y - 10.0f + routinekit::RandomFloat(5);
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        layer.word = static_cast<int16_t>(k);
        layer.values[1] = 1.5f;
        layer.bytes[0] = 0;
        layer.bytes[3] = 1;
    }
}
