// The steps that many primitive kinds share: alpha, animation, owner colour,
// trail records and the small vector helpers.
#include <algorithm>

#include "3dlib/CRenderer.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "effect/prim/CEffectPrim.h"
#include "resource/CActRes.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

// Entry `index` of a key table, or false when the table has none.
bool PrimKeyAt(const std::vector<float>& table, int32_t index, float& out) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return false;
    out = table[static_cast<size_t>(index)];
    return true;
}

}  // namespace

uint32_t CEffectPrim::PackColor(float alpha, int32_t red, int32_t green, int32_t blue) {
    // Alpha is cut to a whole number and the channels keep just their low byte, so they wrap
    // rather than clamp: alpha 127.9 with 255, 128, 0 gives 0x7FFF8000.
    return static_cast<uint32_t>(TruncateScriptValue(alpha)) << 24 |
           (static_cast<uint32_t>(red) & 0xFFu) << 16 | (static_cast<uint32_t>(green) & 0xFFu) << 8 |
           (static_cast<uint32_t>(blue) & 0xFFu);
}

void CEffectPrim::StepAlpha() {
    // 1. Keys: one key per frame that matches its frame number exactly.
    if (m_useAlphaKeys != 0 || m_useAlphaSpeedKeys != 0) {
        if (m_keyIndex < 0 || static_cast<size_t>(m_keyIndex) >= m_keyFrame.size()) m_keyIndex = 0;
        float keyFrame = 0.0f;
        // Only the current key is compared and the index advances on a match, so keys must be in
        // rising frame order: one whose frame has already gone by holds back those after it.
        if (PrimKeyAt(m_keyFrame, m_keyIndex, keyFrame) && static_cast<float>(m_frame) == keyFrame) {
            float valueA = 0.0f;
            float valueB = 0.0f;
            if (m_useAlphaKeys != 0) {
                if (PrimKeyAt(m_keyValueA, m_keyIndex, valueA) &&
                    PrimKeyAt(m_keyValueB, m_keyIndex, valueB)) {
                    m_alpha = valueA;
                    m_alphaMax = valueB;
                    m_keyIndex += 1;
                }
            } else if (PrimKeyAt(m_keyValueA, m_keyIndex, valueA)) {
                m_alphaSpeed = valueA;
                m_keyIndex += 1;
            }
        }
    }
    // 2. Ping-pong between the two limits.
    if ((m_flags & kFlagAlphaPingPong) != 0 &&
        ((m_alphaSpeed < 0.0f && m_alpha <= m_alphaMin) || (m_alphaSpeed >= 0.0f && m_alpha >= m_alphaMax))) {
        // The sign was tested together with the limit, so the speed turns once on arrival: at an
        // upper limit of 255 a speed of 5 becomes -5, and this same step ends at 250.
        m_alphaSpeed = -m_alphaSpeed;
    }
    // 3. A primitive that would outlive its owner effect fades out with it.
    if (m_fadingWithOwner == 0 && m_owner != nullptr) {
        const int32_t ownerRemaining = m_owner->m_duration - m_owner->m_stateCnt;
        // With 10 owner frames left and 30 of its own, 30 > 11 starts the fade, and an alpha of
        // 200 then falls by 20 a frame.
        if (m_lifeTime - m_frame > ownerRemaining + 1) {
            m_flags &= ~kFlagAlphaPingPong;
            m_fadingWithOwner = 1;
            // An owner at or past its end leaves one frame to fade in.
            m_alphaSpeed = -m_alpha / static_cast<float>(std::max(ownerRemaining, 1));
        }
    }
    // 4. The linear fade-out to the end of life.
    if (m_frame == m_fadeOutFrame) {
        m_flags &= ~kFlagAlphaPingPong;
        // Comes after the owner fade and so replaces its speed when both fall on one frame. Alpha
        // 180 with 30 frames left and a rate of 1 loses 6 a frame.
        const int32_t remaining = std::max(m_lifeTime - m_frame, 1);
        m_alphaSpeed = -(m_alpha / static_cast<float>(remaining)) * m_fadeOutRate;
    }
    // 5. and 6.
    m_alpha = std::min(m_alphaMax, std::max(m_alphaMin, m_alpha + m_alphaSpeed));
    m_color = PackColor(m_alpha, m_red, m_green, m_blue);
}

// False means that a non-looping animation ran past its last motion without kFlagHoldLastMotion;
// otherwise the answer is true.
bool CEffectPrim::StepSpriteMotion() {
    const int32_t delay = std::max(m_animDelay, 1);
    if (m_frame % delay != 0) return true;
    const CActRes* act = GetActRes();
    const int32_t count = act != nullptr ? std::max(act->GetMotionCount(m_curAction), 1) : 1;
    m_curMotion += 1;
    if (m_animLoop != 0) {
        m_curMotion %= count;
        return true;
    }
    if (m_curMotion < count) return true;
    if ((m_flags & kFlagHoldLastMotion) == 0) return false;
    m_curMotion = count - 1;
    return true;
}

bool CEffectPrim::StepTextureFrame() {
    const int32_t delay = std::max(m_animDelay, 1);
    if (m_frame % delay != 0) return true;
    const int32_t count = std::max(m_numTexture, 1);
    m_curMotion += 1;
    if (m_animLoop != 0) {
        m_curMotion %= count;
        return true;
    }
    return m_curMotion < count;
}

// Puts the yaw in layer 0 and the pitch in layer 1, where CameraFacingSquare reads them; without a
// live view the previous angles stay.
void CEffectPrim::StepCameraAngles() {
    const CView* view = LiveView();
    if (view == nullptr) return;
    m_layer[0].viewAngle = static_cast<int16_t>(360 - static_cast<int32_t>(view->GetLongitude()));
    int32_t pitchAngle = 450 - static_cast<int32_t>(view->GetLatitude());
    if (pitchAngle >= 360) pitchAngle -= 360;
    m_layer[1].viewAngle = static_cast<int16_t>(pitchAngle);
}

uint8_t CEffectPrim::OwnerColorByte(int32_t component, uint8_t color) const {
    if (m_owner == nullptr) return color;
    const int32_t value = m_owner->m_msgValue[static_cast<size_t>(component)];
    // -1 marks a component the owner leaves alone; other values are cut to their low byte.
    return value == -1 ? color : static_cast<uint8_t>(value);
}

void CEffectPrim::GetOwnerColor(uint8_t& red, uint8_t& green, uint8_t& blue) const {
    red = OwnerColorByte(0, red);
    green = OwnerColorByte(1, green);
    blue = OwnerColorByte(2, blue);
}

// The lower bound of 1 keeps ShiftTrail from dividing by zero and ensures that record 0 is in use.
int32_t CEffectPrim::UsedTrailRecords() const { return std::clamp(m_trailCount, 1, kTrailRecords); }

void CEffectPrim::FillTrail() {
    const uint32_t color = PackColor(m_alpha, m_red, m_green, m_blue);
    for (int32_t i = 0; i < UsedTrailRecords(); ++i) {
        PrimTrail& record = m_trail[static_cast<size_t>(i)];
        record.pos = m_pos;
        record.corner = m_corner;
        record.radius = m_radius;
        record.scale = m_scale;
        record.yaw = m_yaw;
        record.matrix = m_matrix;
        // ShiftTrail does not touch these three, so a record keeps the channels it gets here.
        record.red = m_red;
        record.green = m_green;
        record.blue = m_blue;
        record.alpha = m_alpha;
        record.color = color;
    }
}

void CEffectPrim::ShiftTrail() {
    const int32_t count = UsedTrailRecords();
    const auto countF = static_cast<float>(count);
    // Goes from the oldest record to the newest, so each one takes its neighbour's values before
    // they are overwritten; the other direction would copy record 0's old state into all of them.
    for (int32_t i = count - 1; i >= 1; --i) {
        PrimTrail& record = m_trail[static_cast<size_t>(i)];
        const PrimTrail& newer = m_trail[static_cast<size_t>(i - 1)];
        const auto iF = static_cast<float>(i);
        record.pos = newer.pos;
        record.corner = newer.corner;
        record.radius = newer.radius;
        record.yaw = newer.yaw;
        record.matrix = newer.matrix;
        // Alpha and scale come from the present state, not from the newer record: with 4 records,
        // alpha 200 gives 150, 100 and 50, and scale 1 gives 0.875, 0.75 and 0.625.
        record.alpha = m_alpha - m_alpha / countF * iF;
        record.color = PackColor(record.alpha, m_red, m_green, m_blue);
        record.scale = m_scale - m_scale / countF * iF * 0.5f;
    }
    PrimTrail& newest = m_trail[0];
    newest.pos = m_pos;
    newest.corner = m_corner;
    newest.radius = m_radius;
    newest.scale = m_scale;
    newest.yaw = m_yaw;
    newest.matrix = m_matrix;
    newest.alpha = m_alpha;
    newest.color = m_color;
}

int16_t AngleFromVector(float x, float y) {
    const float length = SqrtF(x * x + y * y);
    if (!(length > 0.0f)) return 180;
    const float cosine = x / length;
    // The cosine falls from 1 to -1 over this range, so the first hit is the angle rounded up to a
    // whole degree; a negative y mirrors it, so (0, -1) finds 90 and returns 270.
    for (int32_t i = 0; i <= 180; ++i) {
        if (cosine >= CosDeg(i)) return static_cast<int16_t>(y / length >= 0.0f ? i : 360 - i);
    }
    return 180;
}

void WanderAngle(float& angle, float& target, float stepUp, float stepDown) {
    if (target > angle) {
        angle = std::min(angle + stepUp, 359.0f);
        if (angle > target) {
            const int32_t whole = TruncateScriptValue(angle);
            target = static_cast<float>(whole != 0 ? EffectRandom() % whole : 0);
        }
        return;
    }
    angle = std::max(angle - stepDown, 0.0f);
    if (target >= angle) {
        const int32_t whole = TruncateScriptValue(angle);
        // Counts down from 359: at angle 40 the new target lies above 319.
        target = static_cast<float>(whole != 0 ? 359 - EffectRandom() % whole : 359);
    }
}

void RotateCorners(C3dVector& a, C3dVector& b, C3dVector& c, C3dVector& d, int16_t yaw, int16_t pitch) {
    const float pitchSin = SinDeg(pitch);
    const float pitchCos = CosDeg(pitch);
    const float yawSin = SinDeg(yaw);
    const float yawCos = CosDeg(yaw);
    for (C3dVector* point : {&a, &b, &c, &d}) {
        // Both pitch lines need the old z, and the yaw turn must follow with the pitched one; with
        // pitch 90 and yaw 0, (0, 0, 1) becomes (0, 1, 0).
        const float z = point->z;
        point->z = pitchCos * z - pitchSin * point->y;
        point->y = pitchCos * point->y + pitchSin * z;
        const float x = point->x;
        point->x = yawCos * x - yawSin * point->z;
        point->z = yawCos * point->z + yawSin * x;
    }
}

TLVertex& MakeProjectedVertex(TLVertex& out, const C3dMatrix& view, float x, float y, float z) {
    out = TLVertex{};
    if (g_renderer != nullptr) g_renderer->ProjectVertex(C3dVector{x, y, z}, view, out);
    return out;
}

int32_t TruncateScriptValue(float value) {
    // Converting a float outside the int range is undefined in C++, so such values give 0; NaN
    // fails both comparisons and gives 0 too.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<int32_t>(value);
}

int32_t RandomBelow(int32_t bound) {
    if (bound <= 0) return 0;
    return EffectRandom() % bound;
}

// halfDiagonal is the distance to a corner, so 10 gives sides of about 14.1. The corners stay
// relative to the origin, and StepCameraAngles must have set the two angles first.
std::array<C3dVector, 4> CameraFacingSquare(const CEffectPrim& prim, float halfDiagonal) {
    std::array<C3dVector, 4> corners{};
    const std::array<int32_t, 4> angles{45, 135, 225, 315};
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = C3dVector{CosDeg(angles[i]) * halfDiagonal, 0.0f, SinDeg(angles[i]) * halfDiagonal};
    RotateCorners(corners[0], corners[1], corners[2], corners[3], prim.m_layer[0].viewAngle,
                  prim.m_layer[1].viewAngle);
    return corners;
}
