/*
 * Draws pulsing cores and pointed streaks that fade out by age. Init creates both and colours them
 * by m_effectId, which must be set by then. Process works out the camera tilt once and hands it to
 * MoveCore, which builds a matrix, while MoveStreak writes the streak's corners directly. User
 * data holds angles as whole numbers and heights as float bits, so a slot must be read back the
 * way it was written. The fading drives alpha to 0, which is what IsAlive looks at.
 */
#include "effect/CLightSphereEffect.h"

#include <algorithm>
#include <array>
#include <bit>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kLightSphereRenderFlags = 5;

constexpr const char* kLightSphereCoreTexture = "effect\\thunder_center.bmp";
constexpr float kLightSphereCoreScale = 3.5f;
constexpr float kLightSphereCoreHeight = -10.0f;
constexpr int32_t kLightSphereCorePulseStep = 2;
constexpr float kLightSphereCorePulse = 0.05f;
// Cores brighten while their age is at most this, then fade.
constexpr int32_t kLightSphereCoreBrightenAge = 299;

constexpr const char* kLightSphereStreakTexture = "effect\\white02.bmp";
constexpr int32_t kLightSphereStreakAlpha = 40;
constexpr float kLightSphereStreakHeight = 10.0f;
constexpr float kLightSphereStreakMaxScale = 10.0f;
constexpr float kLightSphereStreakGrowth = 1.02f;
// Streaks fade from this age on.
constexpr int32_t kLightSphereStreakFadeAge = 501;
constexpr float kLightSphereStreakHalfBase = 0.5f;

// The colours of one effect id: the cores, and the streaks by coin toss.
struct LightSphereColours {
    int32_t effectId;
    std::array<int32_t, 3> core;
    std::array<int32_t, 3> streakHeads;  // coin 1
    std::array<int32_t, 3> streakTails;  // coin 0
};

constexpr std::array<LightSphereColours, 3> kLightSphereColours = {{
    {1197, {255, 124, 128}, {255, 74, 78}, {255, 124, 128}},
    {1198, {255, 255, 55}, {255, 255, 55}, {255, 255, 155}},
    {1199, {59, 204, 255}, {109, 154, 255}, {59, 204, 255}},
}};

// Null for an id without colours (the particles stay white).
const LightSphereColours* LightSphereColoursOf(int32_t effectId) {
    for (const LightSphereColours& colours : kLightSphereColours) {
        if (colours.effectId == effectId) return &colours;
    }
    return nullptr;
}

void SetLightSphereColour(CParticle* particle, const std::array<int32_t, 3>& colour) {
    particle->SetColor(colour[0], colour[1], colour[2]);
}

float LightSphereCameraPitch() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

int32_t LightSphereInt(const CParticle* particle, size_t slot) {
    return static_cast<int32_t>(particle->userData[slot]);
}

void SetLightSphereInt(CParticle* particle, size_t slot, int32_t value) {
    particle->userData[slot] = static_cast<uint32_t>(value);
}

}  // namespace

CLightSphereEffect::CLightSphereEffect() : CEffect(-1) {}

CLightSphereEffect::~CLightSphereEffect() { CLightSphereEffect::Release(); }

void CLightSphereEffect::Init() {
    const LightSphereColours* colours = LightSphereColoursOf(m_effectId);
    for (int32_t i = 0; i < kCoreCount; ++i) {
        CParticle* core = GetParticle(m_pos.x, m_pos.y, m_pos.z, kLightSphereRenderFlags);
        if (core == nullptr) continue;
        core->SetTexture(kLightSphereCoreTexture);
        core->effectId = m_effectId;
        core->index = i;
        core->subIndex = 0;
        core->type = 1;
        core->scale = kLightSphereCoreScale;
        // Alpha starts at 1 instead of 0, so a new core already counts as lit in IsAlive.
        core->alpha = 1;
        core->userData[kCoreHeightSlot] = std::bit_cast<uint32_t>(kLightSphereCoreHeight);
        SetLightSphereInt(core, kCorePulseSlot, 0);
        if (colours != nullptr) SetLightSphereColour(core, colours->core);
        CParticle::SetUnitQuad(core->corners);
        m_cores.push_back(core);
    }
    SpawnStreaks(kStreakKindX);
    SpawnStreaks(kStreakKindZ);
}

void CLightSphereEffect::SpawnStreaks(int32_t kind) {
    const LightSphereColours* colours = LightSphereColoursOf(m_effectId);
    for (int32_t group = 0; group < kStreakGroups; ++group) {
        for (int32_t i = 0; i < kStreaksPerGroup; ++i) {
            CParticle* streak = GetParticle(m_pos.x, m_pos.y, m_pos.z, kLightSphereRenderFlags);
            if (streak == nullptr) continue;
            streak->SetTexture(kLightSphereStreakTexture);
            streak->effectId = m_effectId;
            streak->index = i;
            streak->subIndex = group;
            streak->type = 1;
            streak->alpha = kLightSphereStreakAlpha;
            streak->scale = 1.0f;
            // Elevation and direction are drawn once and stay fixed; MoveStreak changes the length
            // along that line. The random start pulse keeps the streaks from swelling in step.
            SetLightSphereInt(streak, kStreakElevationSlot, EffectRandom() % 360);
            streak->angle = static_cast<float>(EffectRandom() % 360);
            SetLightSphereInt(streak, kStreakPulseSlot, EffectRandom() % 360);
            streak->userData[kStreakHeightSlot] = std::bit_cast<uint32_t>(kLightSphereStreakHeight);
            SetLightSphereInt(streak, kStreakKindSlot, kind);
            // The coin is tossed even when the id has no colours, so a streak uses up four random
            // draws in either case.
            const bool heads = EffectRandom() % 2 == 1;
            if (colours != nullptr)
                SetLightSphereColour(streak, heads ? colours->streakHeads : colours->streakTails);
            CParticle::SetUnitQuad(streak->corners);
            m_streaks.push_back(streak);
        }
    }
}

void CLightSphereEffect::Process() {
    C3dMatrix pitchTurn;
    // The latitude is in degrees, hence the conversion to radians. One matrix serves all cores, as
    // the pitch is the same for them within a frame.
    pitchTurn.MakeRotateX(LightSphereCameraPitch() / 180.0f * kPi);
    for (CParticle* core : m_cores) MoveCore(core, pitchTurn);
    for (CParticle* streak : m_streaks) MoveStreak(streak);
}

void CLightSphereEffect::MoveCore(CParticle* core, const C3dMatrix& pitchTurn) const {
    core->pos = m_pos;
    // Counted from age 0, alpha reaches 255 after 254 calls, holds there up to age 299, and then
    // loses 1 a call, which brings it to 0 at age 554.
    if (core->age <= kLightSphereCoreBrightenAge) {
        core->alpha = std::min(core->alpha + 1, 255);
    } else {
        core->alpha = std::max(core->alpha - 1, 0);
    }
    const int32_t pulse = (LightSphereInt(core, kCorePulseSlot) + kLightSphereCorePulseStep) % 360;
    SetLightSphereInt(core, kCorePulseSlot, pulse);
    // Swings 5 percent around the unchanged base scale: 3.325 to 3.675, in a cycle of 180 frames.
    const float size = core->scale + core->scale * kLightSphereCorePulse * SinDeg(pulse);

    C3dMatrix scale;
    scale.MakeScale(size, size, 1.0f);
    C3dMatrix lift;
    lift.MakeTranslate(0.0f, std::bit_cast<float>(core->userData[kCoreHeightSlot]), 0.0f);
    C3dMatrix turned;
    turned.MakeProduct(scale, pitchTurn);
    // Scale, then tilt, then lift: with the lift last, its 10 units are neither scaled nor tilted
    // along with the quad.
    core->matrix.MakeProduct(turned, lift);
    ++core->age;
}

void CLightSphereEffect::MoveStreak(CParticle* streak) const {
    streak->pos = m_pos;
    // The test comes before the step, so the scale ends slightly over the limit: 1.02 to the 117th
    // power is about 10.14, and after that it stays.
    if (streak->scale < kLightSphereStreakMaxScale) streak->scale *= kLightSphereStreakGrowth;
    // From alpha 40 the streak reaches 0 at age 540, a little before the cores do.
    if (streak->age >= kLightSphereStreakFadeAge) streak->alpha = std::max(streak->alpha - 1, 0);
    // Moves on by 1 or 2 degrees at random, so the streaks' rhythms drift apart.
    const int32_t pulse = (LightSphereInt(streak, kStreakPulseSlot) + EffectRandom() % 2 + 1) % 360;
    SetLightSphereInt(streak, kStreakPulseSlot, pulse);

    // The length runs from 0 at pulse 270, where the tip falls back onto the base, to twice the
    // scale at pulse 90.
    const float length = streak->scale + streak->scale * SinDeg(pulse);
    const int32_t elevation = LightSphereInt(streak, kStreakElevationSlot);
    const auto direction = static_cast<int32_t>(streak->angle);
    const float height = std::bit_cast<float>(streak->userData[kStreakHeightSlot]);
    // Turns elevation and direction into a point around the base centre, which lies at -height.
    // Elevation 30, direction 0 and length 8 give about (6.9, -6, 0).
    const float tipX = CosDeg(direction) * CosDeg(elevation) * length;
    const float tipY = SinDeg(elevation) * length - height;
    const float tipZ = SinDeg(direction) * CosDeg(elevation) * length;
    // Corners 0 and 1 get the same point, which turns the quad into a triangle with corners 2 and
    // 3 as its base.
    for (int32_t i = 0; i < 2; ++i) {
        streak->corners[i].x = tipX;
        streak->corners[i].y = tipY;
        streak->corners[i].z = tipZ;
    }
    // A one-unit base under the tip; the two kinds cross at right angles so
    // that the streaks stay visible from every side.
    const bool acrossX = LightSphereInt(streak, kStreakKindSlot) == kStreakKindX;
    const float halfX = acrossX ? kLightSphereStreakHalfBase : 0.0f;
    const float halfZ = acrossX ? 0.0f : kLightSphereStreakHalfBase;
    streak->corners[2].x = -halfX;
    streak->corners[2].y = -height;
    streak->corners[2].z = -halfZ;
    streak->corners[3].x = halfX;
    streak->corners[3].y = -height;
    streak->corners[3].z = halfZ;
    ++streak->age;
}

void CLightSphereEffect::Render() {
    for (CParticle* core : m_cores) core->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    for (CParticle* streak : m_streaks) streak->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CLightSphereEffect::Release() {
    ReleaseParticles(m_cores);
    ReleaseParticles(m_streaks);
}

bool CLightSphereEffect::IsAlive() {
    // One lit particle is enough. With both lists empty, as after a failed Init, the searches find
    // nothing and the effect counts as not alive.
    const auto lit = [](const CParticle* particle) { return particle->alpha >= 1; };
    return std::any_of(m_cores.begin(), m_cores.end(), lit) ||
           std::any_of(m_streaks.begin(), m_streaks.end(), lit);
}
