#include "actor/SpriteQuads.h"

#include <algorithm>

#include "3dlib/C3dMath.h"
#include "actor/CRenderObject.h"

namespace {

constexpr int32_t kBobStatesFloat[] = {0, 1};
constexpr int32_t kBobStateHigh = 6;
constexpr uint8_t kBobFloatHeight = 20;
constexpr uint8_t kBobHighHeight = 100;

uint8_t StepToward(uint8_t value, uint8_t target) {
    if (value < target) return static_cast<uint8_t>(value + 1);
    if (value > target) return static_cast<uint8_t>(value - 1);
    return value;
}

bool FloatsLow(const CRenderObject& object) {
    return std::find(std::begin(kBobStatesFloat), std::end(kBobStatesFloat), object.m_state) !=
               std::end(kBobStatesFloat) ||
           (object.m_drawFlags & CRenderObject::kDrawRedTint) != 0;
}

}  // namespace

float EffectUnit(float distance) { return distance > 0.0f ? 400.0f / distance : 0.0f; }

void UnionDrawRect(float rect[4], const ScreenQuad& quad) {
    rect[0] = std::min({rect[0], quad.left, quad.right});
    rect[1] = std::min(rect[1], quad.top);
    rect[2] = std::max({rect[2], quad.left, quad.right});
    rect[3] = std::max(rect[3], quad.bottom);
}

void ApplyPulseScale(const CRenderObject& object, float& value) {
    if ((object.m_drawFlags & CRenderObject::kDrawShrinkPulse) != 0) {
        const int32_t pulse = object.m_shrinkPulse;
        value *= pulse > 44 ? 0.5f : (CosDeg(4 * pulse) + 1.0f) * 0.25f + 0.5f;
    }
    if ((object.m_drawFlags & CRenderObject::kDrawGrowPulse) != 0) {
        const int32_t pulse = object.m_growPulse;
        value *= pulse > 44 ? 1.5f : 1.5f - (CosDeg(4 * pulse) + 1.0f) * 0.25f;
    }
}

float SpinAngle(int32_t step) {
    if (step > 36) return 0.0f;
    float angle = 180.0f - CosDeg(5 * step) * 180.0f;
    if (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

void SpinOffset(const CRenderObject& object, int32_t mode, float& x, float& y, float& outX, float& outY) {
    if ((object.m_drawFlags & CRenderObject::kDrawSpin) == 0 || mode <= 0) return;
    const float radius = mode == 1 ? 40.0f : 10.0f;
    const auto angle = static_cast<int32_t>(SpinAngle(object.m_effectStep));
    x += SinDeg(angle) * radius;
    y += -(CosDeg(angle) * radius - radius);
    outX = x;
    outY = y;
}

uint16_t BobOffset(CRenderObject& object, float unit) {
    object.m_bobAngle = static_cast<int16_t>((object.m_bobAngle + 2) % 360);
    const bool onBeat = object.m_bobAngle % 30 == 0;
    if (FloatsLow(object)) {
        if (onBeat) object.m_bobHeight = StepToward(object.m_bobHeight, kBobFloatHeight);
    } else if (object.m_state == kBobStateHigh) {
        if (onBeat) object.m_bobHeight = StepToward(object.m_bobHeight, kBobHighHeight);
    } else if (object.m_bobHeight > 0) {
        --object.m_bobHeight;
    }
    const auto height = static_cast<int16_t>(SinDeg(object.m_bobAngle) * 4.0f + object.m_bobHeight);
    const float offset = unit * static_cast<float>(height);
    if (offset < 0.0f) return 0;
    return static_cast<uint16_t>(std::min(offset, 65535.0f));
}

float HopLift(int32_t step) {
    if (step <= 18) return SinDeg(5 * step) * 0.3f;
    if (step <= 20) return 0.3f;
    if (step <= 23) return static_cast<float>(23 - step) * 0.1f;
    return 0.0f;
}

float SquashFactor(int32_t step, int32_t randomValue) {
    if (step <= 3) return static_cast<float>(100 - 20 * step) * 0.01f;
    if (step <= 33) {
        const int32_t r = std::max(randomValue % 6, 0);
        return 0.4f - static_cast<float>(r) * 0.01f;
    }
    return 1.0f;
}

std::optional<uint8_t> FlashAlpha(int32_t step) {
    constexpr uint8_t kFadingAlpha[3] = {175, 95, 15};
    if (step < 0 || step > 11) return std::nullopt;
    if (step <= 5) return static_cast<uint8_t>(50 * step);
    if (step <= 8) return uint8_t{255};
    return kFadingAlpha[step - 9];
}

std::optional<uint8_t> TintAlpha(int32_t level) {
    if (level < 0 || level > 50) return std::nullopt;
    if (level <= 10) return static_cast<uint8_t>(15 * level);
    if (level <= 20) return uint8_t{160};
    return static_cast<uint8_t>(255 - 5 * level);
}

uint8_t HaloAlpha(int32_t step, int32_t k) {
    const int32_t alpha = step <= 130 ? step - (5 * k + 50) : 245 - 10 * k - step;
    return static_cast<uint8_t>(std::clamp(alpha, 0, 200));
}

float RingGrowth(int32_t phase, int32_t offset) {
    float growth = static_cast<float>(phase) * 0.1f + static_cast<float>(offset);
    if (growth >= 20.0f) growth -= 20.0f;
    return growth;
}
